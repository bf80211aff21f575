// How soon a stop lands in two more runs over every combination, measured as
// bench_StopGaps measures its runs (its baseline, the list streamed with a
// step at the runs' interval, runs in the same program): the guarantee
// computation of the full base list as a system (reading it, its tables and
// the 2,368,660 subsets of its 50 numbers), and the macro run of five filters
// over the full list open in the main window (one pass that a stop undoes).
#include "StopGaps.h"

#include "app/frmMain.h"
#include "core/TipListStream.h"
#include "filters/modGetFilterFile.h"
#include "platform/Paths.h"
#include "platform/profile.h"
#include "platform/ui/FileList.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TestScript.h"
#include "systems/formLottoGarantie.h"
#include "tiplist/Document.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

using namespace stopgaps;

void BM_GuaranteeGaps(benchmark::State& state)
{
    StopGapFolder& f = stopGapFolder();
    platform::profile::WriteString("Garantieberechnung", "Ordner", f.tips, platform::ProgPath("Pfade.ini"));
    auto w = stopGapWindow<formLottoGarantie>();
    auto* files = w->findChild<ui::FileList*>("fileDateiLaden");
    // as a user: "Liste" shows the systems, then the list is picked
    QString why = ui::TestScript::Perform(w.get(), "click cmdButton(4)");
    for (int i = 0; why.isEmpty() && i < files->ListCount(); ++i)
        if (files->List(i) == "Basis.qxt")
            why = ui::TestScript::Perform(w.get(), QString("select fileDateiLaden %1").arg(i));
    if (!why.isEmpty())
        return state.SkipWithError(why.toStdString().c_str());
    stopGapRun(state, w->findChild<QPushButton*>("cmdButton(1)"),
               [&] { w->cmdButton_Click(static_cast<int>(formLottoGarantie::Button::Berechnen)); });
    // the work named: the guarantee table shown
    const bool shown = w->findChild<QPlainTextEdit*>("txtGarantie")->toPlainText().contains(QString::fromUtf8("Garantie-Verhältnisse"));
    if (state.range(0) == 0 && !shown)
        state.SkipWithError("no guarantee table shown");
    w->close();
}
// no stop; a stop while the list is read, one while its tables are built
// (steps 33 to 64) and one among the subsets of five
BENCHMARK(BM_GuaranteeGaps)->Arg(0)->Arg(2)->Arg(40)->Arg(90)->Unit(benchmark::kMillisecond)->Iterations(3);

// FILTER.DAT of every combination and a macro of five filters, made once.
void macroFolder(const StopGapFolder& f)
{
    static const bool made = [&f] {
        std::filesystem::create_directories(f.folder.dir + "/Makro");
        std::string why;
        if (!modGetFilterFile::BuildFilterFile(modGetFilterFile::kStandardMaske, &why))
            throw std::runtime_error("FILTER.DAT: " + why);
        gMakroDatei = f.folder.dir + "/Makro/MAIN.mak";
        std::ofstream(gMakroDatei) << "[FLAG]\r\nF001=-1,1,2,3,-1,-1\r\nF005=-1,-1,-1,3,4,5\r\n"
                                      "F007=100,101,102,103,104,105,106,107,108,109,110,120,130,140\r\n"
                                      "F009=-1,1,2,-1,-1,-1\r\nF014=0,1,2,-1,-1,-1\r\n"
                                      "USEFILTER=100010101000010\r\n";
        return true;
    }();
    (void)made;
}

void BM_MacroPassGaps(benchmark::State& state)
{
    StopGapFolder& f = stopGapFolder();
    macroFolder(f);
    MainWithList main(f.list);
    frmMain& w = main.w;
    auto* status = w.findChild<ui::StatusBar*>("StatusBar1");
    const auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string rows = bytes(f.list), companion = bytes(tiplist::Document::Instance().Companion());
    // a stop is answered by the status bar while the rows go back
    stopGapRun(
        state, w.findChild<QPushButton*>("cmdAbbrechen"), [&] { w.RunMakro(); },
        // the rows a stop puts back go in beside the window after its end shows
        [] { tiplist::Document::Instance().FinishPending(); },
        [status] { return status->Text(4).contains(QString::fromUtf8("zurückgesetzt")); });
    tiplist::Document::Instance().FinishPending();
    // the work named: the rows each filter passed counted, the last of
    // them F14; a pass marks rows and keeps them all, a stopped one leaves
    // list and companion byte for byte as they were
    if (TipListStream::CountRows(f.list).rows != 2118760)
        state.SkipWithError("the pass changed the list's rows");
    else if (state.range(0) == 0 && tiplist::Document::Instance().Filter().anzahl[14] <= 0)
        state.SkipWithError("no count of the last filter");
    else if (state.range(0) != 0 &&
             (bytes(f.list) != rows || bytes(tiplist::Document::Instance().Companion()) != companion))
        state.SkipWithError("the stopped pass changed the list or its companion");
}
// no stop; a stop in the first filter and one in the third (eleven steps a
// filter): the time to the status text that says the rows go back, to the
// end shown, and to the rows, values and journal put back and flushed
// (stop_to_settled_ms)
BENCHMARK(BM_MacroPassGaps)->Arg(0)->Arg(2)->Arg(28)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
