// What the number finder makes of its results: the take-over to the number
// choice, the optimiser with its step list, the hit analysis and the tools
// of its grid, the spreadsheet export and the exclusion lists.
#include "tiplist/Document.h"
#include "core/Lesegrenzen.h"
#include "platform/FileAt.h"
#include "platform/ui/QtText.h"
#include "analysis/ZahlenFinder.h"
#include "analysis/modOptimierer.h"
#include "analysis/modRangfolgen.h"
#include "analysis/modStepliste.h"
#include "analysis/modTrefferanalyse.h"
#include "analysis/modZahlenfinderAusgaben.h"
#include "tiplist/ResultFile.h"
#include "tiplist/Entries.h"
#include "core/TipListSides.h"
#include "core/Quellkennung.h"
#include "core/DoEvents.h"
#include "core/ModTools.h"
#include "core/ModTools_progress.h"
#include "core/Globals.h"
#include "core/Zahlenwahl.h"
#include "core/RecordFile.h"
#include "core/VbRuntime.h"
#include "core/modFileInfo.h"
#include "core/modGruppenDatei.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modTXT2HTML.h"
#include "platform/Modal.h"
#include "platform/MoveFile.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridWorkbook.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/CurrentRun.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/WaitCursor.h"
#include "systems/Entries.h"
#include "tiplist/modDateiOperationen.h"
#include "core/FileErrorBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <filesystem>

namespace analysis {

// The grid code mixes column numbers from TrefferSpalte with modTrefferanalyse's kErstePosition,
// so the two numberings must meet at the first rank column. Counting from Zahlenreihe = 1, the
// enum puts ErstePosition at 12.
static_assert(ui::col(TrefferSpalte::ErstePosition) == modTrefferanalyse::kErstePosition);

namespace {
using ui::q;

namespace msg = modSevMsgbox;
namespace ta = modTrefferanalyse;
namespace aus = modZahlenfinderAusgaben;
namespace opt = modOptimierer;

// This colour is also state: a column counts as marked when its header background equals
// kMarkiert. GridHeaderClick and ExcelExport both test for it, so a header must be marked with
// this very constant. Rank cells that show row 1's own numbers take it as text colour.
const QColor kMarkiert(0, 0, 255);

using ZfSpalte = TrefferSpalte;
// Takes t from 0 to 7. The enum names just the two ends of the hit columns, so those between come
// from this sum: t = 0 gives column 3 and t = 7 gives column 10, which is Treffer7.
constexpr ZfSpalte zfTrefferSpalte(int t)
{
    return static_cast<ZfSpalte>(ui::col(ZfSpalte::Treffer0) + t);
}
// the hit grid's columns before its rank columns "01." .. (one per number of a row)
constexpr std::array<ui::ColumnDef<ZfSpalte>, 11> kZfTrefferSpalten{{
    {ZfSpalte::Zahlenreihe, "rh", "Zahlenreihe", 1440},  // as wide as a row's numbers once filled
    {ZfSpalte::TrennerTreffer, "sp1", " ", 150},
    {zfTrefferSpalte(0), "trf0", "0 T.", 490},
    {zfTrefferSpalte(1), "trf1", "1 T.", 490},
    {zfTrefferSpalte(2), "trf2", "2 T.", 490},
    {zfTrefferSpalte(3), "trf3", "3 T.", 490},
    {zfTrefferSpalte(4), "trf4", "4 T.", 490},
    {zfTrefferSpalte(5), "trf5", "5 T.", 490},
    {zfTrefferSpalte(6), "trf6", "6 T.", 490, ui::ColumnAlign::Left, ui::SortKind::None, ui::GridColumnType::Text,
     false},
    {zfTrefferSpalte(7), "trf7", "7 T.", 490, ui::ColumnAlign::Left, ui::SortKind::None, ui::GridColumnType::Text,
     false},
    {ZfSpalte::TrennerPositionen, "sp2", " ", 150},
}};
static_assert(ui::ColumnsInOrder(kZfTrefferSpalten));
// FillTrefferGrid appends the rank columns right after this table, so the last fixed column (11)
// has to sit directly before ErstePosition (12). A column added to the table without moving the
// enum stops the build here.
static_assert(kZfTrefferSpalten.back().id == ZfSpalte::TrennerPositionen &&
              ui::col(ZfSpalte::TrennerPositionen) + 1 == ui::col(ZfSpalte::ErstePosition));
// Column 3, the first one kept in TrefferZeile::marken. An index into that list is the column
// number minus this value.
constexpr int kZfErsteMarke = ui::col(ZfSpalte::Treffer0);

using ui::s;

double ergebnisWert(const QString& t)
{
    return vb::Val(t.toStdString());
}

// Either slash at the end of the folder counts as a separator, so none is doubled. An empty folder
// gives the bare name, not a path from the root.
std::string ordnerDatei(const std::string& ordner, const std::string& name)
{
    if (ordner.empty() || ordner.back() == '/' || ordner.back() == '\\')
        return ordner + name;
    return ordner + "/" + name;
}

// `flags` adds the default button: a question whose Yes deletes has No as default
bool ja(const std::string& frage, const std::string& titel, int flags = 0)
{
    // Every result other than vbYes counts as No, so callers may treat a false return as "change
    // nothing".
    return msg::ShowMsgBox(frage, msg::vbYesNo | msg::vbQuestion | flags, titel) == msg::vbYes;
}

} // namespace

// Connects the result controls to their methods. The controls must exist by now, since the
// pointers are used at once. The handlers capture this and read members such as mStepliste at the
// time of the click, not at the time of connecting.
void ZahlenFinder::buildErgebnisse()
{
    // the button bar's progress shows only while it runs
    connect(sevProgressBar1, &QProgressBar::valueChanged, this, [this](int v) { sevProgressBar1->setVisible(v > 0); });
    // valueChanged fires only when the value changes, so the bar has to be hidden once by hand.
    // From then on setValue(1) shows it and setValue(0) hides it.
    sevProgressBar1->setVisible(false);
    connect(cmdOptimizer, &QPushButton::clicked, this, [this] { Optimieren(); });
    using T = TrefferanalyseButton;
    // The cast is unchecked: the Analyse button must have been built as a ui::MenuButton.
    auto* analyse = static_cast<ui::MenuButton*>(cmd(T::Analyse));
    analyse->SetSplit(true);
    // A plain click marks hits with X and positions with Y. The menu entry writes "1" for both,
    // and GridHeaderClick can later turn that into X or Y for the marked columns.
    connect(analyse, &QPushButton::clicked, this, [this] { RunTrefferanalyse(mStepliste, "X", "Y"); });
    connect(analyse, &ui::MenuButton::MenuClick, this, [this](int, const QString&) { RunTrefferanalyse(mStepliste, "1", "1"); });
    connect(cmd(T::Oeffnen), &QPushButton::clicked, this, [this] { OpenStepliste(); });
    connect(cmd(T::Export), &QPushButton::clicked, this, [this] { ExcelExport(); });
    // cmd(T::Abbrechen) stops the export: its run scope asks first
    connect(cmd(T::Ausschlussliste), &QPushButton::clicked, this, [this] { AusschlusslistenErzeugen(); });
    // The grid's cells are drawn from the TrefferZeile records through trefferZellen. A tool
    // therefore changes the record and then calls Changed or ChangedAll; text set on the grid
    // directly would not be in the records.
    treffer_.Bind(sevGrid1, [this](const TrefferZeile& z, ui::GridRow& r) { trefferZellen(z, r); });
    connect(sevGrid1, &ui::Grid::CellClick, this, [this](int r, int k, Qt::MouseButton b) { GridCellClick(r, k, b); });
    connect(sevGrid1, &ui::Grid::HeaderClick, this, [this](int k, Qt::MouseButton b) { GridHeaderClick(k, b); });
    connect(sevGrid1, &ui::Grid::BodyRightClick, this, [this](int r, int k, const QPoint&) {
        // a right click on a number text or a rank column has its own question
        if (r < 1 || (k >= ui::col(TrefferSpalte::TrennerTreffer) && k < ta::kErstePosition))
            GridContext();
    });
    // The # key jumps to the last row and the $ key to row 1. The column stays as it is, but is at
    // least 1 so that a cell is current even if none was before.
    connect(sevGrid1, &ui::Grid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (sevGrid1->Rows() < 1 || (key != Qt::Key_NumberSign && key != Qt::Key_Dollar))
            return;
        const int r = key == Qt::Key_NumberSign ? sevGrid1->Rows() : 1;
        sevGrid1->SetCurrentCell(r, std::max(sevGrid1->CurrentCol(), 1));
        sevGrid1->ScrollToRow(r);
    });
}

// ---------------------------------------------------------------- take-over

void ZahlenFinder::ZahlenUebernehmen()
{
    // Turns the chosen numbers into a new tip list with a companion file and opens it in the main
    // window. Every question and the write of the companion come before the open list is closed,
    // so each early return leaves the open list and the number choice as they were.
    if (vb::Trim(mWahlzahlen).empty())
        return;
    const std::vector<std::string> zahlen = aus::Wahlzahlen(mWahlzahlen);
    const int c = static_cast<int>(zahlen.size());
    // nothing changes before the list has a usable name
    const std::string name(vb::Trim(msg::InputBox("Wie soll die Tippliste heißen?", "Datei benennen",
                                                   "ZF" + std::to_string(c))));
    if (name.empty())
        return;
    if (const std::string fehler = aus::PruefeName(name); !fehler.empty()) {
        msg::ShowMsgBox(fehler, msg::vbExclamation, "Datei benennen");
        return;
    }
    const std::string liste = TipListSides::TypedList(gTipplistenOrdner, name);
    // the companion of a list the user has keeps its filters unless they say otherwise
    if (platform::WhatLiesAt(liste).kind != platform::FileKind::Nothing &&
        msg::ShowMsgBox("Die Tippliste " + platform::FileNamePart(liste) +
                            " existiert bereits.\r\nSoll ihre Begleitdatei mit der neuen Zahlenauswahl "
                            "überschrieben werden?",
                        msg::vbYesNo + msg::vbQuestion + msg::vbDefaultButton2, "Datei benennen") != msg::vbYes)
        return;
    const std::string ini = TipListSides::Companion(liste);
    // One-digit numbers get a leading zero and a blank separates the numbers: 7, 12 and 3 become
    // "07 12 03". The same text goes into the companion file and into the global number choice.
    std::string systemzahlen;
    for (const std::string& z : zahlen)
        systemzahlen += (systemzahlen.empty() ? "" : " ") + std::string(z.size() < 2 ? "0" : "") + z;
    // The companion is written while the old list is still open. If that fails, the user keeps the
    // list and the choice they had.
    if (!aus::SchreibeBegleitdatei(ini, liste, systemzahlen, c)) {
        msg::ShowMsgBox("Die Begleitdatei " + ini + " konnte nicht geschrieben werden.", msg::vbCritical,
                        "Datei benennen");
        return;
    }
    // the main window's list would otherwise take the new choice
    if (!tiplist::Document::Instance().Path().empty())
        tiplist::Document::Instance().Close();
    // The order counts: the old list is closed, the new choice is set, and then the new list is
    // opened with the companion written above.
    SetzeZahlenwahl(Zahlenwahl(systemzahlen, ""));
    tiplist::Document::Instance().Open(liste, ini);
    hide();
    close();
    // The hook is optional and may be unset, hence the test. It is called after this window has
    // been hidden and closed, and nothing of the window is used afterwards.
    if (systems::entries::Systemauswahl)
        systems::entries::Systemauswahl();
}

// ---------------------------------------------------------------- optimiser

bool ZahlenFinder::WriteKombiDatei(const std::string& pfad, const std::string& werte)
{
    // RankingOptimierung splits the same text with the same KombiZeilen, so the lines of this file
    // stand in the order of the combinations it scores. No combinations give an empty file.
    std::vector<std::string> zeilen = opt::KombiZeilen(werte);
    return platform::WriteFileAtomic(pfad, zeilen.empty() ? std::string() : platform::JoinCrLf(zeilen));
}

// Outside a run run_ is null and the answer is false, so BuildStepliste can also work without the
// optimiser around it.
bool ZahlenFinder::angehalten() const
{
    // the stop belongs to the run scope the optimiser holds
    return run_ && run_->Stopped();
}

// Writes the step list that the optimiser and the hit analysis read. The nine frames (seven
// rankings, sevFrame5 and sevFrame7) are set to 0 while it is built and get their values back at
// the end. There must be no return between those two loops, or the user's settings would stay at
// 0. The result is true only when the file was written.
bool ZahlenFinder::BuildStepliste()
{
    ui::WaitCursor sanduhr;
    std::error_code ec;
    platform::EnsureFolder(platform::ProgPath("ZAHLENFINDER"));
    mStepliste = platform::ProgPath("ZAHLENFINDER/" + modStepliste::Dateiname(gSpielscheinTyp));
    // Nine places, one for each of the seven ranking frames plus the two pushed below. A further
    // frame in rahmen needs a larger array.
    std::array<int, 9> werte{};
    std::vector<ui::Frame*> rahmen(sevFrame4.begin(), sevFrame4.end());
    rahmen.push_back(sevFrame5);
    rahmen.push_back(sevFrame7);
    for (size_t i = 0; i < rahmen.size(); ++i) {
        werte[i] = rahmen[i]->Value();
        rahmen[i]->SetValue(0);
    }
    // The old list is read before it is overwritten, as its lines may be reused. A list that does
    // not exist or cannot be read counts as empty text.
    const std::string alt = platform::ReadTextFile(mStepliste, lesegrenzen::kSystemText).value_or("");
    const auto alle = AlleZiehungen();
    bool ok = false;
    if (alle) {
        // SetZeitraum has to come before the build, because mVonSatz is read from the window's
        // state just below.
        SetZeitraum();
        const auto bereich = modStepliste::BereichVon(cmbBis->count(), ergebnisWert(txtAnzahl->text()));
        // lines scored from other draws are not taken over
        const std::string ziehungen = platform::FileNamePart(gZiehungsDatei);
        // Old lines are reused only if the record kept beside the list fits the draw file's name,
        // the draws themselves and the old text. Otherwise Bauen gets an empty text and has
        // nothing to take over.
        const bool passt = modStepliste::Passt(quellkennung::Lies(mStepliste), ziehungen, *alle, alt);
        const auto ergebnis = modStepliste::Bauen(parameter(0), *alle, mVonSatz, bereich, passt ? alt : std::string(),
                                                  [this](int32_t e) {
            // the box follows the run; its draw information waits for the end
            const QSignalBlocker still(cmbBis);
            cmbBis->setCurrentIndex(e);
            // Handling events here lets a click on the stop button arrive while the list is being
            // built. Returning false then tells the build to stop, and what it has made so far is
            // still written below.
            DoEvents();
            return !angehalten();
        });
        std::string fehler;
        int err = 0;
        // The list is written first and its record second, and the record is made from exactly the
        // text written. If the record cannot be written it is removed, so that no older record
        // stays beside the new list. The error box gets the text in fehler only when there is no
        // error number.
        ok = platform::WriteFileAtomic(mStepliste, ergebnis.text, &fehler, &err);
        if (!ok)
            FileErrorBox::Show("Zahlenfinder", mStepliste, err, err != 0 ? std::string() : fehler);
        // without its record the next run scores every line anew
        else if (!quellkennung::Schreibe(mStepliste, modStepliste::Kennung(ziehungen, *alle, ergebnis.text)))
            quellkennung::Entferne(mStepliste);
    }
    for (size_t i = 0; i < rahmen.size(); ++i)
        rahmen[i]->SetValue(werte[i]);
    return ok;
}

// Runs the optimiser: check the input, claim both result files, build the step list, then work
// through the rankings that are switched on. All refusals come before the run starts, so they have
// no progress bar, stop button or global flag to put back.
void ZahlenFinder::Optimieren()
{
    const auto alle = AlleZiehungen();
    const int32_t a = vb::CLng(ergebnisWert(txtAnzahl->text()));
    const std::string vorgabe(vb::Trim(s(txtVorgabe->text())));
    // A draw file that cannot be read is passed on as zero draws. The loop over the rankings still
    // tests alle itself before using it.
    const std::string pruefung = opt::PruefeLauf(a, alle ? static_cast<int32_t>(alle->size()) : 0, vorgabe);
    if (!pruefung.empty()) {
        msg::ShowMsgBox(pruefung, msg::vbExclamation, "Zahlenfinder-Optimierung");
        return;
    }
    bool ranking = false;
    for (ui::Frame* f : sevFrame4)
        ranking |= f->Value() != 0;
    // 104 draws pass without a question and 105 ask. No does not cancel the run: it switches all
    // seven rankings off, so the step list is still built but no ranking is scored.
    if (ranking && ergebnisWert(txtAnzahl->text()) > 104 &&
        !ja("Ranking-Analysen über mehr als 104 Ziehungen sind sehr zeitaufwändig!\r\n"
            "Möchten Sie die Optimierung dennoch durchführen?",
            "Zahlenfinder-Optimierung"))
        for (ui::Frame* f : sevFrame4)
            f->SetValue(0);

    platform::EnsureFolder(platform::ProgPath("ZAHLENFINDER"));
    // The file name is made from the lottery, the target, the number of draws, the threshold and
    // the combinations. The same settings therefore lead to the same file, and a name that is not
    // granted ends the run before it begins.
    const tiplist::ResultFile ergebnis(
        platform::ProgPath("ZAHLENFINDER/" + opt::ErgebnisName(mLotterie, s(cmbMenueItem->currentText()),
                                                               s(txtAnzahl->text()), opt::kSchwelle,
                                                               s(txtVorgabe->text()))),
        "Zahlenfinder-Optimierung");
    if (!ergebnis)
        return;
    const tiplist::ResultFile kombi(platform::ProgPath("ZAHLENFINDER/5aus5Kombi.txt"), "Zahlenfinder-Optimierung");
    if (!kombi)
        return;
    const std::string& ergebnisDatei = ergebnis.Path();
    const std::string& kombiDatei = kombi.Path();

    setStatus(5, "", 1440);
    sevProgressBar1->move(cmd(ZahlenFinderButton::Analyse)->x(), sevProgressBar1->y());
    sevProgressBar1->setValue(1);
    cmdHalt->show();
    // Both objects are optionals so that they can be ended by hand before the function returns.
    // current makes the scope known through run_, which is how angehalten and the callbacks of the
    // other methods see a stop.
    std::optional<ui::RunScope> run(std::in_place, this, cmdHalt);
    std::optional<ui::CurrentRun> current(std::in_place, run_, *run);
    DoEvents();
    const auto start = std::chrono::steady_clock::now();

    std::error_code ec;
    // written only with a finished ranking: a run stopped before leaves an
    // earlier result of the same name as it was
    std::string ergebnisText;
    WriteKombiDatei(kombiDatei, vorgabe);
    // The global flag stays at -1 for the whole run and goes back to 0 in the last line. A return
    // added in between would leave it set.
    modRangfolgen::gOptimizerAktiv = -1;
    // Must run before the rankings: RankingOptimierung reads its standard values from the file
    // written here. If the list could not be written, the loop below does nothing.
    const bool stepliste = BuildStepliste();
    sevProgressBar1->setRange(0, 120);
    sevProgressBar1->setValue(1);
    // BuildStepliste has put the frame values back, so this test sees the user's own choice again.
    // A stop is looked at before each ranking; those already finished are in the result file.
    for (int k = 0; k < 7 && stepliste && alle; ++k) {
        if (sevFrame4[static_cast<size_t>(k)]->Value() == 0)
            continue;
        if (angehalten())
            break;
        RankingOptimierung(k, *alle, ergebnisDatei, ergebnisText);
        DoEvents();
    }

    const auto dauer = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    // Puts the box on its last entry, since the step list moved it along with signals blocked.
    // Here signals are live, so what hangs on the box can follow.
    if (cmbBis->count() > 0)
        cmbBis->setCurrentIndex(cmbBis->count() - 1);
    DoEvents();
    // current goes first because run_ refers to the scope held in run. The other way round, run_
    // would for a moment point to a scope that no longer exists.
    current.reset();
    run.reset();
    cmdHalt->hide();
    sevProgressBar1->setValue(0);
    const QString text = "Optimierungs-Dauer: " + q(ModTools::FormatDuration(static_cast<double>(dauer.count())));
    // The panel width is estimated from the text length: 30 characters give 30 * 100 + 200 = 3200.
    setStatus(5, text, static_cast<int>(text.size()) * 100 + 200);
    modRangfolgen::gOptimizerAktiv = 0;
}

// Scores every given combination for one ranking and adds the block to ergebnisText, which the
// caller keeps across all rankings. The file is rewritten with the whole text each time, so it
// holds all the blocks finished so far. A stop returns before the block is added.
void ZahlenFinder::RankingOptimierung(int index, const std::vector<ZiehungSatz>& ziehungen,
                                      const std::string& ergebnisDatei, std::string& ergebnisText)
{
    const auto start = std::chrono::steady_clock::now();
    const int32_t a = vb::CLng(ergebnisWert(txtAnzahl->text()));
    const std::string vorgabe(vb::Trim(s(txtVorgabe->text())));
    const std::string ziel = s(cmbMenueItem->currentText());
    const std::string wort(opt::RankingWort(index));
    StatusBar1->SetText(4, q(wort + "-Ranking Analyse läuft, bitte warten..."));

    opt::Pass p;
    // Comes from the step list at mStepliste, which BuildStepliste has just brought up to date. An
    // unreadable list is treated as empty text.
    p.standard = modStepliste::Standardwerte(platform::ReadTextFile(mStepliste, lesegrenzen::kSystemText).value_or(""), a);
    const std::vector<std::string> kombis = opt::KombiZeilen(vorgabe);
    // Each combination fills five point values. Places not given stay 0, so "3,2" becomes 3, 2, 0,
    // 0, 0, and parts after the fifth are ignored.
    for (const std::string& k : kombis) {
        std::array<int32_t, 5> punkte{};
        const auto teile = vb::Split(k, ',');
        for (size_t g = 0; g < 5 && g < teile.size(); ++g)
            punkte[g] = vb::ValLong(teile[g]);
        p.punkte.push_back(punkte);
    }
    const int w = static_cast<int>(ziehungen.size());
    // Walks back from the last record but one. With 10 draws and a = 3 the indexes are 8, 7 and 6.
    // The second condition ends the walk at index 0 when a is larger than the history: 3 draws and
    // a = 5 give just 1 and 0.
    for (int l = 1; l <= a && w - l >= 1; ++l)
        p.ziehungen.push_back(opt::Maske(ziehungen[static_cast<size_t>(w - l - 1)]));
    // the ranking the scoring weights, under the lottery in use
    p.rankings = opt::Rankings(index, ziehungen, a, modZahlenFinder::QuotenRanking(gSpielscheinTyp, gHauptIni));
    p.ziel = opt::ZielAus(ziel);
    p.schwelle = opt::kSchwelle;

    const std::string kopf = opt::Blockkopf(mLotterie, index, opt::Zeitstempel(std::time(nullptr)), ziel, a, vorgabe);
    // The callback moves the bar, lets events through and returns false once a stop was asked for.
    // The counts may then be incomplete, which is why angehalten is tested again before treffer is
    // used.
    const auto treffer = opt::Trefferzahlen(p, [this](int x) {
        sevProgressBar1->setValue(x);
        DoEvents();
        return !angehalten();
    });
    if (angehalten()) {
        // a ranking stopped half-way leaves the file with the finished ones
        sevProgressBar1->setValue(0);
        return;
    }
    // The text grows before the write. If the write fails the block stays in ergebnisText, so the
    // next ranking's write tries to save it again along with its own.
    ergebnisText += opt::Block(kopf, treffer, kombis, index);
    std::string fehler;
    int err = 0;
    const bool geschrieben = platform::WriteFileAtomic(ergebnisDatei, ergebnisText, &fehler, &err);
    sevProgressBar1->setValue(0);
    if (!geschrieben) {
        // nothing was saved: no word of a saved result after the failure
        FileErrorBox::Show("Zahlenfinder-Optimierung", ergebnisDatei, err, err != 0 ? std::string() : fehler);
        return;
    }

    const auto dauer = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    msg::MsgBoxExtras extras;
    // The time is that of this one ranking in whole seconds: 359 still gives 1, and 360 gives 5.
    extras.closeAfter = dauer.count() < 360 ? 1 : 5;
    msg::ShowMsgBox("Die Optimierungs-Ergebnisse wurden in folgender Datei gespeichert:\r\n\r\n\"" + ergebnisDatei +
                        "\"\r\n\r\nOptimierungsdauer in Sekunden: " +
                        ModTools::FormatAnzahl(static_cast<int64_t>(dauer.count())),
                    msg::vbInformation, "Optimierung " + wort + "-Ranking beendet", extras);
    StatusBar1->SetText(4, q(ergebnisDatei));
}

// A cancelled dialog changes nothing. The test for an empty path matters, because
// ShowOptimierungsDatei takes an empty path as the standard step list and would load that instead.
void ZahlenFinder::OpenOptimierungsDatei()
{
    platform::modal::FileRequest r;
    r.title = " - Optimierungs-Datei öffnen";
    r.initial = platform::ProgPath("ZAHLENFINDER");
    r.filter = "Optimierungs-Dateien (Zahlenfinder*.txt)|Z*.txt";
    if (auto pfad = platform::modal::ChooseFile(r); pfad && !pfad->empty())
        ShowOptimierungsDatei(*pfad);
}

// Loads the ranking lists from an optimiser file and makes the file the source of the next hit
// analysis. An empty path means the step list of the current gSpielscheinTyp. If no regular file
// lies there, the window stays as it is.
void ZahlenFinder::ShowOptimierungsDatei(const std::string& pfadIn)
{
    const std::string pfad =
        pfadIn.empty() ? platform::ProgPath("ZAHLENFINDER/" + modStepliste::Dateiname(gSpielscheinTyp)) : pfadIn;
    if (platform::WhatLiesAt(pfad).kind != platform::FileKind::Regular)
        return;
    const auto geladen = opt::Laden(platform::ReadTextFile(pfad, lesegrenzen::kSystemText).value_or(""));
    // A file without ranking blocks leaves the seven lists untouched. With blocks every list is
    // cleared first, so a ranking the file does not hold ends up empty.
    if (geladen.bloecke) {
        for (size_t k = 0; k < List1.size(); ++k) {
            List1[k]->clear();
            for (const std::string& e : geladen.listen[k])
                List1[k]->addItem(q(e));
        }
        // Runs after all the lists are filled and puts the first entry of each into the input
        // fields. Rankings with an empty list keep their inputs.
        for (int k = 0; k < 7; ++k)
            if (List1[static_cast<size_t>(k)]->count() > 0)
                RankingWerteSetzen(k, 0);
    }
    // Set with or without blocks: the next RunTrefferanalyse started from the button reads this
    // path.
    mStepliste = pfad;
    cmd(TrefferanalyseButton::Analyse)->setEnabled(true);
}

// The old analysis is cleared before the dialog opens. After a cancel the grid stays empty,
// mStepliste keeps its old path and the Analyse button is off until a file has been chosen.
void ZahlenFinder::OpenStepliste()
{
    sevGrid1->SetTitle("Trefferanalyse der Standardwerte");
    sevGrid1->Clear();
    treffer_.Clear();
    List4->clear();
    platform::modal::FileRequest r;
    r.title = " - Optimierungs-Datei öffnen";
    r.initial = platform::ProgPath("ZAHLENFINDER");
    r.filter = "Optimierungs-Dateien (Steplisten*.txt)|Step*.txt";
    const auto pfad = platform::modal::ChooseFile(r);
    const bool gewaehlt = pfad && !pfad->empty();
    if (gewaehlt)
        mStepliste = *pfad;
    cmd(TrefferanalyseButton::Analyse)->setEnabled(gewaehlt);
}

// ---------------------------------------------------------------- hit analysis

void ZahlenFinder::RunTrefferanalyse(const std::string& stepliste, const std::string& trefferMarke,
                                     const std::string& positionsMarke)
{
    using T = TrefferanalyseButton;
    // Analyse is off while the analysis runs and is switched on again at both exits. Export is
    // switched on by FillTrefferGrid, and only if there are rows.
    for (T k : {T::Export, T::Analyse})
        cmd(k)->setEnabled(false);
    // New rows start with marks in their rank cells, not with numbers, so the box must not stay
    // checked from the last analysis.
    chkShowNum->setChecked(false);
    const double w = ergebnisWert(txtWZAnz->text());
    // The first problem found is the one reported, as each later check runs only while fehler is
    // still empty. Past these checks both text and alle hold a value, which the unchecked
    // dereferences below rely on.
    std::string fehler = ta::PruefeAnzahl(w);
    const auto text = platform::ReadTextFile(stepliste, lesegrenzen::kSystemText);
    const auto alle = AlleZiehungen();
    if (fehler.empty() && (stepliste.empty() || !text))
        fehler = FileErrorBox::Unreadable("Die Stepliste", stepliste, 0, lesegrenzen::kSystemText);
    if (fehler.empty() && !alle)
        fehler = FileErrorBox::Unreadable("Die Ziehungsdatei", gZiehungsDatei, 0, lesegrenzen::kZiehungsSaetze);
    if (!fehler.empty()) {
        msg::ShowMsgBox(fehler + "\r\nDie Trefferanalyse wird nicht durchgeführt.", msg::vbExclamation, "Zahlenfinder");
        cmd(T::Analyse)->setEnabled(true);
        return;
    }
    // scores made from other draws (or by a version that kept no record of
    // them) are made anew from the draws as they are
    std::string werte = *text;
    if (!modStepliste::Passt(quellkennung::Lies(stepliste), platform::FileNamePart(gZiehungsDatei), *alle, werte)) {
        ui::WaitCursor sanduhr;
        SetZeitraum();
        // The renewed scores live only in werte; the step list on disk is not changed. An outdated
        // file is therefore renewed again at each analysis until BuildStepliste writes it anew.
        werte = modStepliste::Erneuern(parameter(0), *alle, mVonSatz, werte);
    }
    std::vector<int32_t> folgeSaetze;
    // zeilen and folgeSaetze belong together by index: entry i of the second is the record of the
    // draw that follows the end draw of line i.
    const auto zeilen = ta::Analysieren(werte, *alle, vb::CLng(w), ergebnisWert(txtZhgAnz->text()), trefferMarke, positionsMarke,
                                        &folgeSaetze);
    treffer_.Clear();
    List4->clear();
    for (const std::string& z : zeilen)
        List4->addItem(q(z));
    FillTrefferGrid("Eurojackpot", zeilen, folgeSaetze);
    // AusschlusslistenErzeugen switches its own button off, so a new analysis is what makes it
    // available again.
    cmd(T::Ausschlussliste)->setEnabled(true);
    cmd(T::Analyse)->setEnabled(true);
}

// Builds the columns anew, turns the TAB lines into TrefferZeile records and hands them to the
// grid. Every record gets a mark for each column from "0 T." on, and the other tools index into
// that list without checking.
void ZahlenFinder::FillTrefferGrid(const std::string& lotterie, const std::vector<std::string>& analyse,
                                   const std::vector<int32_t>& folgeSaetze)
{
    ui::WaitCursor sanduhr;
    const int w = vb::CLng(ergebnisWert(txtWZAnz->text()));
    sevGrid1->Clear();
    // Redrawing stays off until the columns, rows and footers are all in place.
    sevGrid1->SetRedraw(false);
    // The number column wants 280 twips per number but gets no more than the grid has left. With
    // 50 numbers it wants 14000; a grid 15000 twips wide leaves 15000 - 7140 = 7860. A narrower
    // grid never gives less than 0.
    int breite = vb::CLng(ergebnisWert(txtWZAnz->text()) * 280);
    const int rest = Twips::FromPixels(sevGrid1->width()) - 7140;
    if (rest < breite)
        breite = std::max(rest, 0);
    sevGrid1->SetTitle(q("Trefferanalyse der Standardwerte im " + lotterie));
    ui::AddColumns(sevGrid1, kZfTrefferSpalten);
    sevGrid1->SetColumnWidthTwips(ui::col(ZfSpalte::Zahlenreihe), breite);
    // The key and the caption both matter later: ShowPlatzhalter finds the column by "hz1", "hz2"
    // and so on, and spalteLoeschen finds its place by the caption "01.", "02.".
    for (int j = 1; j <= w; ++j)
        sevGrid1->AddColumn("hz" + QString::number(j), QString::asprintf("%02d.", j), 420);
    sevGrid1->SetFooterVisible(true);
    // Indexed by the grid's column numbers, which start at 1, hence the extra entry; place 0 is
    // unused. This also drops the block colours of the last analysis.
    trefferBloecke_.assign(static_cast<size_t>(sevGrid1->Cols()) + 1, -1);
    // the analysis's TAB lines: the numbers, a spacer, then the marks
    std::vector<TrefferZeile> zeilen;
    // With 50 numbers there are 11 + 50 = 61 columns, so 61 - 3 + 1 = 59 marks per row. Fields
    // count from 0 and columns from 1, so column 3 is field 2. value() gives an empty string for a
    // field the line does not have, which keeps all the lists at full length.
    const int marken = sevGrid1->Cols() - kZfErsteMarke + 1;
    for (size_t i = 0; i < analyse.size(); ++i) {
        const QStringList felder = q(analyse[i]).split('\t');
        TrefferZeile z;
        z.zahlen = felder.value(0);
        for (int k = 0; k < marken; ++k)
            z.marken << felder.value(kZfErsteMarke - 1 + k);
        // A row without a following draw gets 0, which ShowZielziehung takes as nothing to show.
        z.folgeSatz = i < folgeSaetze.size() ? folgeSaetze[i] : 0;
        zeilen.push_back(std::move(z));
    }
    treffer_.Set(std::move(zeilen));
    // The footers are counted from the records, so the rows must have been set before.
    CountTrefferMarken();
    sevGrid1->SetRedraw(true);
    sevGrid1->Refresh();
    if (sevGrid1->Rows() > 0)
        sevGrid1->SetCurrentCell(1, ui::col(TrefferSpalte::Zahlenreihe));
    cmd(TrefferanalyseButton::Export)->setEnabled(sevGrid1->Rows() > 0);
    StatusBar1->SetText(3, "FERTIG");
}

// col must lie between 3 and the last column: column 3 is entry 0 and column 12 is entry 9. There
// is no range check, so callers keep columns 1 and 2 away from here.
QString& ZahlenFinder::marke(TrefferZeile& z, int col)
{
    return z.marken[col - kZfErsteMarke];
}

const QString& ZahlenFinder::marke(const TrefferZeile& z, int col)
{
    return z.marken[col - kZfErsteMarke];
}

void ZahlenFinder::trefferZellen(const TrefferZeile& z, ui::GridRow& r) const
{
    r.Cell(ui::col(ZfSpalte::Zahlenreihe)).text = z.zahlen;
    const int spalten = static_cast<int>(r.cells.size());
    // Two limits apply, the cells of the grid row and the marks of the record, because the two
    // sizes come from different places.
    for (int k = kZfErsteMarke; k <= spalten && k - kZfErsteMarke < z.marken.size(); ++k)
        r.Cell(k).text = marke(z, k);
    const QColor knopf = palette().color(QPalette::Button);
    r.Cell(ui::col(ZfSpalte::TrennerTreffer)).back = knopf;
    r.Cell(ui::col(ZfSpalte::TrennerPositionen)).back = knopf;
    const QColor gelb(255, 255, 192), rot(255, 192, 192);
    // Runs after the separators got the button colour, so a block that covers one wins. Blocks
    // alternate by number: 0 is yellow, 1 is red, 2 is yellow again. A value of -1 leaves the
    // background alone.
    for (int k = 1; k <= spalten && k < static_cast<int>(trefferBloecke_.size()); ++k)
        if (const int m = trefferBloecke_[static_cast<size_t>(k)]; m >= 0)
            r.Cell(k).back = m % 2 == 0 ? gelb : rot;
    for (int j = 0; j < z.blau && ta::kErstePosition + j <= spalten; ++j)
        r.Cell(ta::kErstePosition + j).fore = kMarkiert;
}

void ZahlenFinder::CountTrefferMarken()
{
    std::vector<std::string> zeilen;
    // Puts each record back into the form of the analysis lines. The double TAB leaves an empty
    // field for the separator in column 2, so that field k - 1 again belongs to column k.
    for (const TrefferZeile& z : treffer_.Records())
        zeilen.push_back(s(z.zahlen + "\t\t" + z.marken.join('\t')));
    const auto fuss = ta::Fusstexte(zeilen, sevGrid1->Cols());
    for (int k = 1; k <= sevGrid1->Cols(); ++k)
        sevGrid1->SetFooterText(k, q(fuss[static_cast<size_t>(k - 1)]));
}

// The numbers of a row in its rank cells that hold a mark, or the marks
// again as "Y".
void ZahlenFinder::ShowPlatzhalter(bool zahlen)
{
    // Blank cells are passed over, so the pattern of hits stays the same while their text changes.
    // In a row "07 12 33" a mark under "02." becomes 12. Going back writes "Y" whatever the mark
    // was before, also where the analysis had put "1".
    const int n = vb::CLng(ergebnisWert(txtWZAnz->text()));
    for (TrefferZeile& z : treffer_.Records()) {
        const QStringList erste = z.zahlen.split(' ', Qt::SkipEmptyParts);
        for (int j = 1; j <= n; ++j) {
            const int c = sevGrid1->ColumnIndex("hz" + QString::number(j));
            if (c < kZfErsteMarke || marke(z, c).trimmed().isEmpty())
                continue;
            marke(z, c) = zahlen ? erste.value(j - 1) : QString("Y");
        }
    }
    treffer_.ChangedAll();
}

// ---------------------------------------------------------------- the grid's tools

void ZahlenFinder::ShowZielziehung(int row)
{
    // A grid row is looked up through Shown, which takes the row number as displayed. An invalid
    // row gives 0 and so ends in the empty status text below.
    const int32_t satz = treffer_.Valid(row) ? treffer_.Shown(row).folgeSatz : 0;
    RecordFile<ZiehungSatz> f;
    ZiehungSatz z;
    // the newest row's draw is not drawn yet
    if (satz < 1 || !f.Open(gZiehungsDatei, true) || satz > f.Count() || !f.Read(satz, z)) {
        StatusBar1->SetText(4, "");
        setStatus(5, "", 180);
        return;
    }
    const QString text = q(ta::Zielziehung(satz, z));
    StatusBar1->SetText(4, text);
    setStatus(5, text, static_cast<int>(text.size()) * 90 + 180);
}

int32_t ZahlenFinder::CountPositionsIdentische(int row)
{
    ui::WaitCursor sanduhr;
    // Turns the rank cells into a string of 0 and 1: marks under "01." and "03." of five columns
    // give "10100". Only blank or not blank counts, so rows compare the same whether they show
    // marks or numbers. Hidden columns are included.
    auto muster = [this](const TrefferZeile& z) {
        QString m;
        for (int k = ta::kErstePosition; k <= sevGrid1->Cols(); ++k)
            m += marke(z, k).trimmed().isEmpty() ? '0' : '1';
        return m;
    };
    if (!treffer_.Valid(row))
        return 0;
    const QString eigen = muster(treffer_.Shown(row));
    int32_t n = 0;
    // Looks only at the rows below the clicked one, so neither the row itself nor a match above it
    // is counted.
    for (int r = row + 1; r <= treffer_.Count(); ++r)
        n += muster(treffer_.Shown(r)) == eigen;
    StatusBar1->SetText(4, "Positions-Identische Ziehungen: " + QString::number(n));
    return n;
}

void ZahlenFinder::GridCellClick(int row, int col, Qt::MouseButton button)
{
    if (!treffer_.Valid(row))
        return;
    // Every click on a valid row shows the draw that follows it, whatever else the click sets off.
    // The cases below are not exclusive: a right click on the numbers of row 1 also switches its
    // rank cells and then asks about the groups.
    ShowZielziehung(row);
    if (row == 1 && col < ta::kErstePosition) {
        TrefferZeile& z = treffer_.Shown(1);
        // Once a column was deleted, the numbers of a row no longer stand in step with the rank
        // columns, so filling the cells by position would put them under the wrong heading.
        if (mSpalteGeloescht == -1) {
            msg::PlaySystemSound(1);
            const QString t = QString::fromUtf8("Funktionssperre durch gelöschte Spalte(n)");
            // The first rank cell decides which way the switch goes: if it holds something, all
            // the rank cells of row 1 are emptied, otherwise they are filled.
            setStatus(5, t, static_cast<int>(t.size()) * 90 + 180);
        } else if (sevGrid1->Cols() >= ta::kErstePosition && !marke(z, ta::kErstePosition).trimmed().isEmpty()) {
            for (int k = ta::kErstePosition; k <= sevGrid1->Cols(); ++k)
                marke(z, k).clear();
        } else {
            // row 1 shows its own numbers in its rank columns, in blue
            const QStringList zahlen = z.zahlen.split(' ', Qt::SkipEmptyParts);
            const int n = vb::CLng(ergebnisWert(txtWZAnz->text()));
            for (int j = 0; j < n && j < zahlen.size() && ta::kErstePosition + j <= sevGrid1->Cols(); ++j) {
                marke(z, ta::kErstePosition + j) = zahlen[j];
                z.blau = std::max(z.blau, j + 1);
            }
        }
        treffer_.Changed(1);
    }
    if (button == Qt::RightButton && col == ui::col(TrefferSpalte::Zahlenreihe))
        gruppenspiel(row);
    if (button == Qt::RightButton && col >= ta::kErstePosition &&
        ja("Möchten Sie Positions-Identische Ziehungen suchen?", "Zahlenfinder"))
        msg::ShowMsgBox(std::to_string(CountPositionsIdentische(row)) + " Positions-Identische Ziehungen gefunden.",
                        msg::vbInformation, "Zahlenfinder");
}

// The caller has already checked that row is valid. The groups are first saved as NONAME.txt and
// then moved to the name the user gives, so an unusable name does not cost the groups already
// made.
void ZahlenFinder::gruppenspiel(int row)
{
    if (!ja("Möchten Sie aus diesen Zahlen ein Gruppeneinstellung erzeugen?", "Gruppenspiel-Abfrage"))
        return;
    const std::string antwort(
        vb::Trim(msg::InputBox("Wie soll die Gruppenverteilung der Zahlen erfolgen?", "Gruppenspiel-Datei erzeugen", "3 2")));
    if (antwort.empty())
        return;
    const auto groessen = aus::Groessen(antwort);
    if (!groessen) {
        msg::ShowMsgBox("Die Gruppengrößen müssen ganze Zahlen ab 1 sein, getrennt durch Leerzeichen (z.B. 3 2).",
                        msg::vbExclamation, "Gruppenspiel-Datei erzeugen");
        return;
    }
    const std::string ordner = platform::ProgPath("Gruppenspiel");
    platform::EnsureFolder(ordner);
    tiplist::ResultFile gruppe(ordnerDatei(ordner, "NONAME.txt"), "Gruppenspiel-Datei erzeugen");
    if (!gruppe)
        return;
    const std::string noname = gruppe.Path();
    std::string fehler;
    if (!modGruppenDatei::Write(noname, aus::Gruppen(s(treffer_.Shown(row).zahlen), *groessen), &fehler)) {
        msg::ShowMsgBox("Die Gruppenspiel-Datei " + noname + " konnte nicht geschrieben werden.\r\n" + fehler,
                        msg::vbExclamation, "Gruppenspiel-Datei erzeugen");
        return;
    }
    const std::string name(vb::Trim(msg::InputBox("Wie soll die Datei heißen?", "Gruppenspiel benennen", "GRP")));
    if (name.empty())
        return;
    if (const std::string f = aus::PruefeName(name); !f.empty()) {
        msg::ShowMsgBox(f + "\r\nDie Datei bleibt als " + noname + " gespeichert.", msg::vbExclamation,
                        "Gruppenspiel benennen");
        return;
    }
    std::string ziel = ordnerDatei(ordner, name + ".txt");
    // An existing group file is not overwritten: the user is told the free name that is used
    // instead.
    if (platform::WhatLiesAt(ziel).kind != platform::FileKind::Nothing) {
        const std::string frei = modDateiOperationen::GetFreeFileName(ziel, 0);
        msg::ShowMsgBox("Die Datei " + ziel + " existiert bereits!\r\nDas Gruppenspiel wird wie folgt gespeichert:\r\n" +
                            frei,
                        msg::vbInformation, "Dateiname wird enumeriert");
        ziel = frei;
    }
    // a name taken meanwhile is not replaced
    if (!platform::MoveMadeFileNew(noname, ziel)) {
        msg::ShowMsgBox("Die Datei " + ziel + " konnte nicht angelegt werden.", msg::vbExclamation, "Gruppenspiel benennen");
        return;
    }
    // Called only after the move succeeded. Until then gruppe still stands for the file at
    // NONAME.txt.
    gruppe.MovedAway();
    StatusBar1->SetText(4, q("Gruppenspiel-Liste " + platform::FileNamePart(ziel) + " wurde erstellt!"));
}

// A left click on a separator rewrites the marks of its section, and on any other header it
// switches the marking. A right click on a fixed column changes the width of the number column,
// and on a rank column it offers to delete it.
void ZahlenFinder::GridHeaderClick(int col, Qt::MouseButton button)
{
    const int letzte = sevGrid1->Cols();
    if (col < 1 || col > letzte)
        return;
    auto markiert = [this](int k) { return sevGrid1->Column(k).headerBack == kMarkiert; };
    if (button == Qt::LeftButton) {
        using S = TrefferSpalte;
        const bool treffer = col == ui::col(S::TrennerTreffer);
        if (treffer || col == ui::col(S::TrennerPositionen)) {
            const QString zeichen = treffer ? "X" : "Y";
            const int von = treffer ? ui::col(S::Treffer0) : ta::kErstePosition;
            const int bis = treffer ? ui::col(S::Treffer7) : letzte;
            // In marked columns "1" becomes X or Y, and in unmarked ones X or Y goes back to "1".
            // Any other text, such as a number shown in place of a mark, is left alone. Clicking
            // twice with the same marking changes nothing more.
            for (int k = von; k <= bis; ++k)
                for (TrefferZeile& z : treffer_.Records()) {
                    QString& t = marke(z, k);
                    if (markiert(k) && t == "1")
                        t = zeichen;
                    else if (!markiert(k) && t == zeichen)
                        t = "1";
                }
            treffer_.ChangedAll();
        } else if (markiert(col)) {
            sevGrid1->SetHeaderColors(col, QColor(), QColor());
        } else {
            sevGrid1->SetHeaderColors(col, Qt::white, kMarkiert);
        }
        return;
    }
    if (col <= ui::col(TrefferSpalte::TrennerPositionen)) {
        constexpr int zahlen = ui::col(TrefferSpalte::Zahlenreihe);
        // Reckons 102 twips per character of the first row: 50 two-digit numbers with blanks are
        // 149 characters, so 15198. A column narrower than that is widened to it, otherwise it
        // goes back to 1440. Without rows the width is always 1440.
        const int l = treffer_.Count() > 0 ? static_cast<int>(treffer_.Shown(1).zahlen.size()) * 102 : 0;
        sevGrid1->SetColumnWidthTwips(zahlen, sevGrid1->ColumnWidthTwips(zahlen) < l ? l : 1440);
        sevGrid1->Refresh();
        return;
    }
    spalteLoeschen(col);
}

void ZahlenFinder::spalteLoeschen(int col)
{
    const QString caption = sevGrid1->Column(col).caption;
    if (!ja("Möchten Sie diese Spalte [" + s(caption) + "] löschen?", "Zahlenfinder", msg::vbDefaultButton2))
        return;
    // nr is the place among the rank columns still visible, since earlier deletions have already
    // shortened the number texts. With "03." gone, deleting "05." gives nr = 4. The count must be
    // made before this column is hidden, as it counts itself.
    int nr = 0;
    for (int k = ta::kErstePosition; k <= sevGrid1->Cols(); ++k) {
        if (sevGrid1->ColumnVisible(k))
            ++nr;
        if (sevGrid1->Column(k).caption == caption)
            break;
    }
    // The column is only hidden, so the column numbers, and with them the places in marken, stay
    // valid for all the rows.
    sevGrid1->SetColumnVisible(col, false);
    // Nothing here undoes the deletion. The flag blocks filling row 1 in GridCellClick and the
    // exclusion lists, both of which need the numbers and the rank columns in step.
    mSpalteGeloescht = -1;
    for (TrefferZeile& z : treffer_.Records())
        z.zahlen = q(aus::OhneZahl(s(z.zahlen), nr));
    treffer_.ChangedAll();
}

void ZahlenFinder::GridContext()
{
    // All header marks go before the question is asked, so they are lost even when the answer is
    // No. With them goes the choice of columns for the export.
    for (int k = 1; k <= sevGrid1->Cols(); ++k)
        sevGrid1->SetHeaderColors(k, QColor(), QColor());
    if (!ja("Möchten Sie Zahlenblöcke farbig hinterlegen?", "Blöcke einfärben"))
        return;
    BloeckeEinfaerben(
        std::string(vb::Trim(msg::InputBox("Wie soll die Blockverteilung der Zahlen erfolgen?", "Blöcke einfärben", "3 4"))));
}

void ZahlenFinder::BloeckeEinfaerben(const std::string& groessenText)
{
    if (treffer_.Count() < 1) {
        msg::ShowMsgBox("Die Blöcken können erst nach erfolgreicher Analyse eingefärbt werden!", msg::vbInformation,
                        "Anwenderfehler");
        return;
    }
    if (groessenText.empty())
        return;
    // Groessen yields no value for a text that is not a list of whole numbers from 1 on. The
    // colours already shown then stay as they are.
    const auto groessen = aus::Groessen(groessenText);
    if (!groessen) {
        msg::ShowMsgBox("Die Blockgrößen müssen ganze Zahlen ab 1 sein, getrennt durch Leerzeichen (z.B. 3 4).",
                        msg::vbExclamation, "Blöcke einfärben");
        return;
    }
    ui::WaitCursor sanduhr;
    const int n = vb::CLng(ergebnisWert(txtWZAnz->text()));
    // every row takes the same blocks
    trefferBloecke_ = aus::BlockFarben(sevGrid1->Cols(), n, *groessen);
    // The colours are not part of the records, so the rows have to be told to draw themselves
    // again.
    treffer_.ChangedAll();
    sevGrid1->SetCurrentCell(1, std::max(sevGrid1->CurrentCol(), ui::col(TrefferSpalte::Zahlenreihe)));
}

// ---------------------------------------------------------------- export

void ZahlenFinder::ExcelExport()
{
    // The workbook is named after the step list without its ending, so "Liste.txt" gives "Liste".
    // The ending is compared exactly, in lower case.
    std::string name = platform::FileNamePart(mStepliste);
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
        name.resize(name.size() - 4);
    // At least 1 as maximum: Qt shows a range from 0 to 0 as a busy bar without an end.
    sevProgressBar2->setRange(0, std::max(1, sevGrid1->Rows()));
    sevProgressBar2->setValue(0);
    ui::GridWorkbook w;
    // Columns whose headers the user marked go into the selection. With no header marked, the
    // selection handed to the export stays empty.
    for (int k = 1; k <= sevGrid1->Cols(); ++k)
        if (sevGrid1->Column(k).headerBack == kMarkiert)
            w.columns.push_back(k);
    w.path = modFileInfo::BuildExcelFileName(name, "", "");
    const tiplist::ResultFile mappe(w.path, "EXCEL-Export");
    // From here on the path is the one the result file settled on, and the export and the messages
    // both use it.
    w.path = mappe.Path();
    if (!mappe)
        return;
    std::string fehler;
    int err = 0;
    platform::WorkbookResult ergebnis;
    {
        // the window's cancel button asks before it stops the export
        ui::RunScope run(this, cmd(TrefferanalyseButton::Abbrechen),
                         [] { return ja("Exportvorgang abbrechen?", ""); });
        // The callback holds a reference to run and so must not be called after this block. The
        // block also ends the run scope before the closing question appears.
        w.progress = [this, &run](int row, int) {
            sevProgressBar2->setValue(row);
            DoEvents();
            return !run.Stopped();
        };
        ergebnis = ui::ExportWorkbook(*sevGrid1, w, &fehler, &err);
    }
    // A result that is neither Written nor Failed passes without a message; just the progress bar
    // is reset.
    if (ergebnis == platform::WorkbookResult::Written) {
        if (ja("Die angeforderte Tabelle wurde exportiert, Sie finden die Exel-Tabelle unter:\r\n\r\n" + w.path +
                   "\r\n\r\nMöchten Sie jetzt EXCEL starten und die Tabelle anzeigen?",
               "EXCEL-Export"))
            modTXT2HTML::ShellOpenFile(w.path);
    } else if (ergebnis == platform::WorkbookResult::Failed) {
        FileErrorBox::Show("EXCEL-Export", w.path, err, err != 0 ? std::string() : "Fehler beim Exportieren der Daten!");
    }
    sevProgressBar2->setValue(0);
}

// ---------------------------------------------------------------- exclusion lists

void ZahlenFinder::AusschlusslistenErzeugen()
{
    const std::string basis = aus::AusschlussBasis(gTipplistenOrdner, platform::FileNamePart(mStepliste));
    // Stays off until RunTrefferanalyse switches it on again, also when the lists are refused just
    // below.
    cmd(TrefferanalyseButton::Ausschlussliste)->setEnabled(false);
    const std::string zeile1 = treffer_.Count() > 0 ? s(treffer_.Shown(1).zahlen) : std::string();
    const std::vector<int> rang = aus::Rangfolge(zeile1);
    // Row 1 must supply a ranking of at least 50 numbers. A deleted column is refused as well,
    // because a column's position would no longer name the matching place in that ranking.
    if (rang.size() < 50 || mSpalteGeloescht == -1) {
        msg::ShowMsgBox(aus::kOhne50Zahlen, msg::vbExclamation | msg::vbOKOnly, "Analse-Bereich limitiert");
        return;
    }
    ui::WaitCursor sanduhr;
    const int spalten = sevGrid1->Cols();
    int geschrieben = 0;
    std::string letzte = basis;
    for (int n : aus::AusschlussGroessen(sevGrid1->Rows())) {
        const std::string pfad = aus::AusschlussPfad(basis, n);
        sevProgressBar2->setRange(0, sevGrid1->Rows());
        sevProgressBar2->setValue(1);
        StatusBar1->SetText(4, q("Auschluss-Tippliste " + pfad + " wird erzeugt, bitte warten..."));
        std::vector<TippSatz> tipps;
        // Row 1 supplies the ranking, so the tips come from the rows after it: n = 10 reads rows 2
        // to 11. The loop ends earlier if the grid has fewer rows.
        for (int r = 2; r <= n + 1 && treffer_.Valid(r); ++r) {
            sevProgressBar2->setValue(r);
            std::vector<int> positionen;
            // With 50 numbers there are 61 columns and the loop starts at max(11, 12) = 12. The
            // positions count from 0, so column 12 is 0 and column 61 is 49.
            for (int k = std::max(spalten - 50, ta::kErstePosition); k <= spalten; ++k)
                if (!marke(treffer_.Shown(r), k).trimmed().isEmpty())
                    positionen.push_back(k - ta::kErstePosition);
            // a row without its five marks has no tip to exclude
            if (auto t = aus::AusschlussTipp(rang, positionen))
                tipps.push_back(*t);
        }
        // a list of the user's at that name is asked about; No ends the series
        const tiplist::ResultFile liste(pfad, "Ausschlussliste");
        // Lists written in earlier rounds stay on disk; only the rest of the series is dropped.
        if (!liste) {
            sevProgressBar2->setValue(0);
            StatusBar1->SetText(4, "");
            return;
        }
        std::string fehler, datei;
        int err = 0;
        // datei receives the file the failure belongs to and feeds the message below, as it need
        // not be the path asked for.
        if (!aus::SchreibeAusschlussliste(liste.Path(), tipps, zeile1, &fehler, &datei, &err)) {
            sevProgressBar2->setValue(0);
            StatusBar1->SetText(4, "FEHLER: die Auschluss-Tipplisten konnten nicht erstellt werden!");
            msg::ShowMsgBox("Beim Erstellen der Ausschlußliste " + platform::FileNamePart(pfad) +
                                " ist ein Fehler aufgetreten.\r\nDie Ausschlußlisten konnten NICHT erstellt werden.\r\n" +
                                FileErrorBox::Describe(datei, err, fehler),
                            msg::vbCritical, "Fehler beim Auswerten");
            return;
        }
        // Moved on only after a successful write, so the closing message names a list that was
        // written in this series.
        letzte = pfad;
        ++geschrieben;
    }
    sevProgressBar2->setValue(0);
    StatusBar1->SetText(4, QString::number(geschrieben) + " Auschluss-Tipplisten erfolgreich erstellt.");
    msg::ShowMsgBox("Die Ausschlußlisten wurde erfolgreich gespeichert, z.B. \r\n\r\n" + letzte +
                        "\r\n\r\nZur Ansicht können Sie jede der " + std::to_string(geschrieben) +
                        " Ausschlußlisten als Tippliste öffen,\r\nsie sollten jedoch nicht (z.B. durch Filtern) verändert "
                        "werden.\r\nWICHTIG:\r\nErstellen Sie die Ausschlußlisten jede Woche neu!",
                    msg::vbInformation, "Hinweis zur Ausschlußliste");
}

} // namespace analysis
