// The HTML reports of the result and frequency grids, the report folder in
// the file list, and the sum protocols with their menu.
#include "analysis/tiplistcompare/TippsVergleichen.h"
#include "tiplist/ResultFile.h"
#include "tiplist/Entries.h"
#include "core/modDateiOperationen.h"
#include "platform/FileAt.h"
#include "platform/ui/QtText.h"

#include "analysis/Vergleichsfenster.h"
#include "analysis/modVergleichsergebnis.h"
#include "analysis/tiplistcompare/modVergleichsausgabe.h"
#include "core/Globals.h"
#include "core/modMain.h"
#include "core/modTXT2HTML.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridHtml.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/StatusBar.h"
#include "core/FileErrorBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <ctime>
#include <filesystem>

namespace analysis {

namespace va = modVergleichsausgabe;

namespace {

using ui::q;

// Exports the result or frequency grid as an HTML page and keeps the text protocol of the sums.
// Both report commands meet in exportReport, which takes the file name from the lists selected in
// the file list and the page length from the names in the grid. Showing the report folder
// redirects that same file list to the reports, and emptying the folder builds on this. The
// protocol state is set in OpenSumProtocol and handed by pointer to the shared menu routine for
// the other entries.
std::tm jetzt()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::string reportOrdner()
{
    return platform::ProgPath("REPORT");
}

} // namespace

void TippsVergleichen::buildReportMenus()
{
    // The order gives the item numbers 1 to 3 that reportMenuClick switches on.
    for (const char* c : {"Report erstellen", "Report-Ordner laden", "Report-Ordner leeren"})
        mnuReport->AddItem(QString::fromUtf8(c));
    connect(mnuReport, &ui::MenuButton::MenuClick, this, [this](int item, const QString&) { reportMenuClick(item); });
    connect(mnuProtokoll, &ui::MenuButton::MenuClick, this,
            [this](int item, const QString&) { protocolMenuClick(item); });
}

// ---------------------------------------------------------------- reports

void TippsVergleichen::reportMenuClick(int item)
{
    switch (item) {
    case 1:
        // The visible grid decides: the frequency grid goes first, and the result grid is exported
        // only once a comparison file is set. With neither, the click does nothing.
        if (Grid3->isVisible())
            ExportFrequencyReport();
        else if (!mVergleichsDatei.empty())
            ExportResultReport();
        break;
    case 2:
        showReportFolder();
        break;
    case 3: {
        // Must come before the list is read: every file listed goes into the trash, selected or
        // not. Without the switch to the report folder and its *.htm pattern, that would be
        // whatever files the list shows at the moment.
        showReportFolder();
        // unasked, so into the trash: the folder may hold reports the user keeps
        std::vector<std::string> reports;
        for (int i = 0; i < File1->ListCount(); ++i)
            reports.push_back((File1->Path() + "/" + File1->List(i)).toStdString());
        const auto stayed = modDateiOperationen::TrashFiles(reports);
        File1->Refresh();
        FileErrorBox::ShowFiles("Berichte löschen", "Diese Berichte konnten nicht gelöscht werden:", stayed);
        break;
    }
    default:
        break;
    }
}

void TippsVergleichen::showReportFolder()
{
    // The folder is made first so that the file list has something to open on the first use.
    platform::EnsureFolder(reportOrdner());
    File1->SetPattern("*.htm");
    setFileListFolder(q(reportOrdner()));
}

void TippsVergleichen::ExportResultReport()
{
    exportReport(Grid1, true);
}

void TippsVergleichen::ExportFrequencyReport()
{
    exportReport(Grid3, false);
}

// Builds the file name, page length and page header, then writes the grid and opens the page. The
// flag says which records belong to the grid, so it must match the grid passed in.
void TippsVergleichen::exportReport(ui::Grid* grid, bool result)
{
    std::vector<std::string> chosen;
    for (int i = 0; i < File1->ListCount(); ++i)
        if (File1->Selected(i))
            chosen.push_back(File1->List(i).toStdString());
    const std::tm now = jetzt();
    std::string namen = va::ReportNamen(chosen);
    const std::string vorschlag = va::ReportVorschlag(now);
    // Many selected lists can make the joined names too long for a file name, so the user is asked
    // for one. A cancelled box leaves the name empty, and the suggestion is passed along to
    // ReportPfad as well.
    if (va::ReportNamenZuLang(namen))
        namen = platform::modal::InputBox(va::ReportNamenFrage(namen, vorschlag), "Report-Datei benennen", vorschlag)
                    .value_or("");
    const tiplist::ResultFile bericht(va::ReportPfad(reportOrdner(), namen, vorschlag), "Report");
    if (!bericht)
        return;
    const std::string& path = bericht.Path();
    // the names as shown
    std::vector<std::string> first;
    for (int r = 1; r <= grid->Rows(); ++r) {
        if (result) {
            first.push_back(zeile(r).Name());
            continue;
        }
        const TippsVergleichenHaeufigkeit& h = haeufigkeit_.Shown(r);
        // The spacer records between the frequency lines have no fields and count as an empty
        // name.
        first.push_back(h.felder.empty() ? std::string() : h.felder.front());
    }
    const int rows = result ? va::ReportZeilenErgebnis(static_cast<int>(chosen.size()), first)
                            : va::ReportZeilenHaeufigkeit(first);
    // The page length is kept in 16 bits, so it is cut to 1 to 32767; a result of 0 becomes one
    // row per page.
    mReportZeilen = static_cast<int16_t>(std::clamp(rows, 1, 32767));

    ui::WaitCursor wait;
    // a folder that cannot be made is the reason the report fails
    int err = 0;
    platform::EnsureFolder(reportOrdner(), &err);
    ui::GridHtmlReport r;
    r.path = path;
    r.title = q(modMain::ExeName());
    r.headline = r.title;
    r.subline = q(va::ReportUntertitel(namen, now));
    r.rowsPerPage = mReportZeilen;
    r.colors = true;
    r.footerLine = true;
    // Frequency pages get their own header, result pages the chosen period, and pseudo draws with
    // single evaluation the list's name. Pseudo draws without it have no page header. The texts
    // are captured by value, so the header does not depend on the controls during the export.
    if (!result) {
        r.pageHeader = [now](int, int) { return q(va::SeitentitelHaeufigkeit(now)); };
    } else if (!chkPseudo->isChecked()) {
        const std::string von = cmbVON->currentText().toStdString(), bis = cmbBis->currentText().toStdString();
        r.pageHeader = [von, bis, now](int, int) { return q(va::SeitentitelZeitraum(von, bis, now)); };
    } else if (chkEinzelauswertung->isChecked()) {
        const std::string titel = va::SeitentitelEinzel(mEinzelListe, Grid2->Rows());
        r.pageHeader = [titel](int, int) { return q(titel); };
    }
    std::string fehler;
    // If making the folder has already failed, the export gets no place for its error, so the
    // first cause is the one reported. The reason text is used only when there is no error number.
    const ui::GridHtmlResult ergebnis = ui::ExportHtml(*grid, r, &fehler, err != 0 ? nullptr : &err);
    if (ergebnis == ui::GridHtmlResult::Written) {
        modTXT2HTML::ShellOpenFile(path);
    } else if (ergebnis == ui::GridHtmlResult::Failed) {
        FileErrorBox::Show("Report", path, err, err != 0 ? std::string() : fehler);
    }
}

// ---------------------------------------------------------------- sum protocols

void TippsVergleichen::protocolMenuClick(int item)
{
    if (item == 1) {
        OpenSumProtocol();
        return;
    }
    // The routine gets pointers to the file name and the active flag, so its entries can change
    // the state that OpenSumProtocol has set.
    vergleichsfenster::ProtokollMenue(item, {&mProtokollDatei, &mProtokollAktiv, txtProtokoll,
                                             ui::at(cmdButton, TippsVergleichenButton::Abbrechen), StatusBar1,
                                             "Tippvergleich-Protokollierung deaktiviert!"});
}

void TippsVergleichen::OpenSumProtocol()
{
    mProtokollOrdner = platform::ProgPath(va::kProtokollOrdner);
    platform::EnsureFolder(mProtokollOrdner);
    const std::string path = vergleichsfenster::ProtokollWaehlen(mProtokollOrdner, "Tipp-Dateien (*.txt)|*.txt| ");
    // A cancelled choice returns before the protocol's file, head and flag change, so a protocol
    // already running goes on as it was.
    if (path.empty())
        return;
    mProtokollDatei = path;
    mProtokollKopf = modVergleichsergebnis::ProtokollKopf(lotterie());
    va::DateiAnlegen(mProtokollDatei);
    // Only an empty file gets the head lines. One that already has content is continued without a
    // second head.
    if (platform::SizeOf(mProtokollDatei) == 0)
        for (const std::string& line : va::ProtokollKopfzeilen(mProtokollDatei, jetzt(), lotterie()))
            appendProtocolLine(line);
    mProtokollAktiv = true;
    StatusBar1->SetText(5, "Tippvergleich-Protokollierung aktiviert!");
}

} // namespace analysis
