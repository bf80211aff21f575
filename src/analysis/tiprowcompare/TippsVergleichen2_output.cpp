// What the tip-row comparison makes of its rows: joined and split lists,
// column sums in the sum protocol, the protocol's menu and printout, and the
// grid as an HTML report.
#include "analysis/Vergleichsfenster.h"
#include "core/modDateiOperationen.h"
#include "platform/FileAt.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/QtText.h"
#include "tiplist/ResultFile.h"
#include "analysis/tiprowcompare/TipRowJoin.h"
#include "analysis/tiprowcompare/TipRowSums.h"
#include "analysis/tiprowcompare/TippsVergleichen2.h"

#include "core/SaveOnName.h"
#include "core/TipListSides.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modFunktionen.h"
#include "core/modSevMsgbox.h"
#include "core/modTXT2HTML.h"
#include "platform/Paths.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridHtml.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "tiplist/Entries.h"
#include "tiplist/modDateiOperationen.h"
#include "core/FileErrorBox.h"
#include "platform/shell.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <cerrno>
#include <filesystem>
#include <optional>

namespace analysis {

namespace fs = std::filesystem;
namespace tr = tiprowcompare;
using modSevMsgbox::ShowMsgBox;

namespace {

using ui::q;

// Turns the rows held in Tips into new files, with CurrentListPath naming the list they came from.
// Joining and splitting pass record numbers from the grid together with that path, so the list on
// disk is the source of the new lists. Sums go to ProtocolFile only while ProtocolActive is set,
// which OpenSumProtocol does last, so a protocol has to be opened before the first sums can be
// written. Menu clicks arrive through buildOutput at ButtonMenuClick, which passes them to the
// protocol, the report or the folder change. The report takes its layout from Grid1 but its cell
// texts from Tips.
std::string ausgabeAnzahl(int64_t n)
{
    return ModTools::FormatAnzahl(n);
}


std::string reportFolder()
{
    return platform::ProgPath("REPORT");
}

} // namespace

// The numbers 1 and 11 must stay equal to Button::Report and Button::Protocol, because
// ButtonMenuClick compares its first argument with those values to tell the menus apart.
void TippsVergleichen2::buildOutput()
{
    connect(mnuReport, &ui::MenuButton::MenuClick, this, [this](int item, const QString&) { ButtonMenuClick(1, item); });
    connect(mnuProtokoll, &ui::MenuButton::MenuClick, this,
            [this](int item, const QString&) { ButtonMenuClick(11, item); });
}

// ---------------------------------------------------------------- join and split

void TippsVergleichen2::JoinSelectedRows()
{
    const std::string answer =
        modSevMsgbox::InputBox("Wie soll die Tippliste heißen?\r\nDie Dateierweiterung *.qxt wird automatisch vergeben!",
                               "Tippliste benennen", JoinNameSuggestion);
    const std::string name = tr::JoinName(answer);
    // A cancelled or blank answer ends the join before anything on screen or disk has changed.
    if (vb::Trim(name).empty())
        return;
    if (tr::NameHasFolder(name)) {
        ShowMsgBox(tr::kNameWithFolder, modSevMsgbox::vbExclamation, "Tippliste benennen");
        return;
    }
    // The new list goes into the folder File1 shows, which need not be the folder of
    // CurrentListPath.
    const std::string target = SaveOnName::Named(File1->Path().toStdString(), name, SaveOnName::kListe);
    // a list there is never replaced here
    if (platform::WhatLiesAt(target).kind != platform::FileKind::Nothing) {
        ShowMsgBox("Es existiert bereits einen Tippliste mit diesem Namen.\r\nBitte verwenden Sie einen anderen "
                   "Dateinamen.",
                   modSevMsgbox::vbExclamation, "Tipps verbinden abgebrochen!");
        return;
    }
    // Held in an optional so that the wait cursor can be dropped before a message box opens, on
    // the failure path as well as at the end.
    std::optional<ui::WaitCursor> wait(std::in_place);
    // Switched off for the length of the join; SelectionStatus sets the button again from the
    // number of selected rows, two being the least.
    ui::at(cmdButton, Button::Join)->setEnabled(false);
    StatusBar1->SetText(5, "Verbinde Tippreihen, bitte warten...");
    runStart_ = QDateTime::currentDateTime();
    const std::vector<int32_t> records = tr::GridRecords(Tips, true);
    // The integer division plus one below keeps the value passed to JoinRows at 1 or more: 29
    // records give 1, 300 give 11.
    const auto n = static_cast<int32_t>(records.size());
    std::string why;
    int err = 0;
    const bool ok = tr::JoinRows(CurrentListPath, records, target, n / 30 + 1, [this](int64_t i, int64_t total) {
        runSeconds_ = static_cast<int32_t>(runStart_.secsTo(QDateTime::currentDateTime()));
        const QString d = "Dauer: " + q(modFunktionen::FormatSekunden(runSeconds_));
        StatusBar1->SetText(3, d);
        // The panel grows with its text: 15 characters give a width of 100 * 15 + 200 = 1700.
        StatusBar1->SetWidth(3, 100 * static_cast<int>(d.size()) + 200);
        StatusBar1->SetText(5, q(ausgabeAnzahl(i) + "/" + ausgabeAnzahl(total) + " Tippreihen verbunden, bitte warten..."));
    }, &why, &err);
    if (!ok) {
        wait.reset();
        StatusBar1->SetText(5, "FEHLER BEIM VERBINDEN!!!");
        // a system error is the new list's; else the list read is named in why
        ShowMsgBox("Die Tipps konnten nicht verbunden werden!\r\nDies kann unterschiedliche Ursachen haben:\r\n"
                   "Eine Tippliste kann nicht eingelesen werden, da -\r\n- sie an anderer Stelle im Programm "
                   "geöffnet ist\r\n- sie leer bzw. defekt ist.\r\n- ihr Dateiname mit einem Leerzeichen beginnt."
                   "\r\n- andere, hier nicht gelistete Fehler aufweist.\r\n" +
                       (err != 0 ? FileErrorBox::Describe(target, err, why) : why),
                   modSevMsgbox::vbCritical, "Fehler beim Verbinden");
        StatusBar1->SetText(5, "");
        return;
    }
    // Reached only after a successful join, so a failed one gets no companion ini.
    std::string iniWhy;
    modDateiOperationen::WriteTipplisteIni(modDateiOperationen::TipplisteIniPath(target), "Verbundene Tippreihen", "",
                                           &iniWhy);
    StatusBar1->SetText(5, "");
    // Reads the folder again so that the new list shows up in File1.
    File1->Refresh();
    wait.reset();
    ShowMsgBox(ausgabeAnzahl(n) + " Tippreihen verbunden.\r\nDer neue Tipp wurde wie folgt gespeichert:\r\n" + target, 0,
               "Tipps erfolgreich verbunden");
}

void TippsVergleichen2::SplitTipRows()
{
    // Shared by the two ways to fail, a count out of range and a split that did not succeed, so
    // both leave the same box and status text.
    auto failed = [this] {
        ShowMsgBox("Beim Spitten ist ein Fehler aufgetreten!", modSevMsgbox::vbCritical, "Tippliste Splitten");
        StatusBar1->SetText(5, "Fehler beim Splitten!");
    };
    // The range is tested on the double, before CLng makes a whole number of it. A count of 0.6 is
    // therefore refused and not rounded up to 1, and a huge number cannot overflow the conversion.
    const double count = vb::Val(txtTippAnz->text().toStdString());
    // a count beyond what the field may hold is refused whole
    if (count > 32767 || count < 1) {
        failed();
        return;
    }
    const int32_t n = vb::CLng(count);
    const std::string base = modSevMsgbox::InputBox("Wie sollen die " + std::to_string(n) + " Split-Tipps heißen?",
                                                    "Split-Tipps benennen.", "");
    if (vb::Trim(base).empty())
        return;
    if (tr::NameHasFolder(base)) {
        ShowMsgBox(tr::kNameWithFolder, modSevMsgbox::vbExclamation, "Split-Tipps benennen.");
        return;
    }
    std::optional<ui::WaitCursor> wait(std::in_place);
    StatusBar1->SetText(5, "Splitting läuft, bitte warten...");
    // Lets the window paint the status text before the split begins.
    DoEvents();
    // The parts are written beside the list they come from, whatever folder File1 shows.
    const std::string folder = fs::path(CurrentListPath).parent_path().string();
    std::string why;
    // Set inside mayWrite and read after SplitRows. It separates a refusal, which the user has
    // already seen or made, from a real failure that still needs its message.
    bool declined = false;
    // a list of that name is replaced only through the door: asked, never
    // when write-protected, what it held (with its companion) into the trash
    auto mayWrite = [&declined](const std::string& path) {
        const SaveOnName::Target t = SaveOnName::Decide(path, SaveOnName::kListe);
        declined = !tiplist::entries::MayWrite(t, SaveOnName::kListe, "Tippliste Splitten");
        // Once one file cannot be moved, the rest are skipped: if the list itself stays, its
        // companion is not taken away from it. The false returned then tells SplitRows not to
        // write that path.
        for (const std::string& f : t.existing) {
            std::string grund;
            if (declined || platform::shell::MoveToTrash(f, &grund))
                continue;
            FileErrorBox::Show("Tippliste Splitten", f, errno, grund);
            declined = true;
        }
        return !declined;
    };
    // Without a chosen list the && stops before SplitRows, ok is false and the user gets the
    // general failure message.
    const bool ok = !CurrentListPath.empty() && tr::SplitRows(CurrentListPath, tr::GridRecords(Tips, false), n,
                                                             folder, base, nullptr, &why, mayWrite);
    // Done for every outcome, since parts may have been written or old files moved before a split
    // ended early.
    File1->Refresh();
    wait.reset();
    // Must come before the test of ok, otherwise a No from the user would be reported as an error.
    if (declined) {
        StatusBar1->SetText(5, "");
        return;
    }
    if (!ok) {
        failed();
        return;
    }
    StatusBar1->SetText(5, "Fertig, Splitting erfolgreich beendet.");
}

// ---------------------------------------------------------------- sums and protocol

void TippsVergleichen2::AppendColumnSums()
{
    // With no protocol active, the call only opens one and returns. The sums are written by the
    // next call, not by this one.
    if (!ProtocolActive) {
        OpenSumProtocol();
        return;
    }
    // Index 0 stands for the Hits5 column and the last index used for Hits3, so these columns may
    // span no more than three places. The test against Cols comes first, so ColumnVisible is not
    // asked about a column the grid lacks; such a column counts as hidden.
    std::array<bool, 3> visible{};
    const int first = ui::col(tr::TipColumn::Hits5);
    for (int c = first; c <= ui::col(tr::TipColumn::Hits3); ++c)
        visible[static_cast<size_t>(c - first)] = c <= Grid1->Cols() && Grid1->ColumnVisible(c);
    const auto block = tr::ColumnSums(Tips, visible);
    if (!block)
        return;
    // The pattern found with the sums is offered as the label, and SumLines has the last word on
    // what was typed: without a result nothing is appended.
    const std::string label = modSevMsgbox::InputBox(
        "Was soll im Protokoll unter 'AUSWAHL-BEZEICHNER' protokolliert werden?\r\nMaximal 24 Zeichen.",
        "AUSWAHL-BEZEICHNER benennen", block->pattern);
    const auto lines = tr::SumLines(*block, label);
    if (!lines)
        return;
    for (const std::string& l : *lines)
        AppendProtocolLine(l);
}

// Used for the sums and for the head of a new protocol. In the second case OpenSumProtocol
// replaces the status text set here with its own.
void TippsVergleichen2::AppendProtocolLine(const std::string& text)
{
    if (tr::AppendProtocolLine(ProtocolFile, text)) {
        StatusBar1->SetText(5, "Spaltensummen zum Protokoll hinzugefügt.");
        return;
    }
    ShowMsgBox("Die Summenzeile konnte nicht zum Protokoll hinzugefügt werden!", 0x30, "PRotokoll-Fehler");
}

void TippsVergleichen2::OpenSumProtocol()
{
    ProtocolFolder = platform::ProgPath("TippvergleichsProtokolle");
    platform::EnsureFolder(ProtocolFolder);
    const std::string chosen =
        vergleichsfenster::ProtokollWaehlen(ProtocolFolder, "Protokoll-Dateien (*.TRV)|*.TRV| ");
    // A cancelled choice leaves ProtocolFile and ProtocolActive as they were, so a protocol
    // already running goes on.
    if (chosen.empty())
        return;
    ProtocolFile = chosen;
    // The head is written only into a missing or empty file. An existing protocol is continued
    // below its last line without a second head.
    if (platform::WhatLiesAt(ProtocolFile).kind == platform::FileKind::Nothing ||
        platform::SizeOf(ProtocolFile) == 0) {
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        for (const std::string& l : tr::ProtocolHead(ProtocolFile, tm))
            AppendProtocolLine(l);
    }
    // Set after the head, so sums can only follow it; from here on AppendColumnSums writes instead
    // of asking for a file.
    ProtocolActive = true;
    StatusBar1->SetText(5, "Tippreihenvergleich-Protokollierung aktiviert!");
}

void TippsVergleichen2::ButtonMenuClick(int button, int item)
{
    if (button == ui::col(Button::Protocol)) {
        if (item == 1) {
            OpenSumProtocol();
            return;
        }
        // The file name and the active flag go in as pointers, so the shared menu code works on
        // this window's own state.
        vergleichsfenster::ProtokollMenue(item, {&ProtocolFile, &ProtocolActive, txtProtokoll,
                                                 ui::at(cmdButton, Button::Stop), StatusBar1,
                                                 "Tippvergleich2-Protokollierung deaktiviert!"});
        return;
    }
    if (button == ui::col(Button::Report)) {
        switch (item) {
        case 1:
            // A report needs both a chosen list and at least one row; otherwise the click does
            // nothing.
            if (!CurrentListPath.empty() && Grid1->Rows() >= 1)
                CreateHtmlReport();
            break;
        case 2:
        // Items 2 and 3 both turn File1 to the report folder. Item 2 stops there, while item 3
        // goes on to remove what File1 now lists, so the path, pattern and refresh must come
        // first.
        case 3: {
            platform::EnsureFolder(reportFolder());
            File1->SetPath(q(reportFolder()));
            File1->SetPattern("*.htm");
            File1->Refresh();
            if (item == 2)
                break;
            // unasked, so into the trash: the folder may hold reports the user keeps
            std::vector<std::string> reports;
            // Full paths are collected before anything is moved, so the list cannot shift under
            // the loop. Only files matching *.htm are in it.
            for (int i = File1->ListCount() - 1; i >= 0; --i)
                reports.push_back((fs::path(reportFolder()) / File1->List(i).toStdString()).string());
            const auto stayed = modDateiOperationen::TrashFiles(reports);
            File1->Refresh();
            FileErrorBox::ShowFiles("Berichte löschen", "Diese Berichte konnten nicht gelöscht werden:", stayed);
            break;
        }
        default:
            break;
        }
        return;
    }
    if (button == 3 && item == 1)
        ChangeTipFolder();
}

// ---------------------------------------------------------------- report

void TippsVergleichen2::CreateHtmlReport()
{
    std::string names;
    for (int i = 0; i < File1->ListCount(); ++i)
        if (File1->Selected(i)) {
            const std::string f = File1->List(i).toStdString();
            // Cuts each name at its first dot: Test.qxt and Neu.qxt give "Test Neu ", and a.b.qxt
            // gives only "a ". A name without a dot is kept whole.
            names += f.substr(0, f.find('.')) + " ";
        }
    const QDateTime now = QDateTime::currentDateTime();
    // The time uses hyphens because a colon is not allowed in Windows file names.
    const std::string proposal = "Vergleich " + now.toString("dd-MM-yyyy_hh-mm-ss").toStdString() + ".htm";
    if (vb::CharCount(names) > 100)
        names = modSevMsgbox::InputBox(
            "Der durch die Auswahl mehrerer Dateien erzeugte Dateiname ist zu lang (" +
                std::to_string(vb::CharCount(names)) +
                " Zeichen).\r\nBitte vergeben Sie einen eindeutigen Namen für die Reportdatei oder bestätigen Sie den "
                "Namensvorschlag.\r\n" + proposal,
            "Report-Datei benennen", proposal);
    // Checked after the prompt, so a name typed there is covered too.
    if (tr::NameHasFolder(names)) {
        ShowMsgBox(tr::kNameWithFolder, modSevMsgbox::vbExclamation, "Report-Datei benennen");
        return;
    }
    const std::string folder = reportFolder();
    platform::EnsureFolder(folder);
    ui::GridHtmlReport r;
    // A confirmed proposal is used alone. Otherwise it is added behind the names, which supplies
    // the .htm ending and keeps reports made in different seconds apart.
    r.path = folder + "/" + (names == proposal ? proposal : names + " " + proposal);
    const tiplist::ResultFile bericht(r.path, "Report erstellen");
    if (!bericht)
        return;
    // From here on the path given back by ResultFile counts, for the export as well as for opening
    // the report.
    r.path = bericht.Path();
    r.title = QFileInfo(QApplication::applicationFilePath()).completeBaseName();
    if (r.title.isEmpty())
        r.title = "TIRVO2022";
    r.headline = q(names) + " vom: " + now.toString("dd.MM.yyyy hh:mm:ss");
    r.rowsPerPage = 60;
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    QString pageTitle;
    // Three cases: real draws show the chosen period, pseudo draws evaluated singly show how many
    // rows Grid2 holds, and other pseudo draws show the grid's own title.
    if (!chkPseudo->isChecked())
        pageTitle = "Auswertungszeitraum: " + cmbVon->currentText() + " - " + cmbBis->currentText() + "|>Stand: " + today;
    else if (chkEinzelauswertung->isChecked())
        pageTitle = QString(" - Treffer in folgenden %1 Pseudo-Ziehungsreihen.").arg(Grid2->Rows());
    else
        pageTitle = Grid1->Title();
    r.pageHeader = [pageTitle](int, int) { return pageTitle; };
    r.pageFooter = [today](int page, int pages) {
        return QString("Seite %1 von %2|>Stand: %3").arg(page).arg(pages).arg(today);
    };
    r.closing = [](int rows) { return q("Anzahl Tippreihen: " + ausgabeAnzahl(rows)); };
    // rows come from the table, not cell by cell from the grid
    r.rowCells = [this](int row, std::string& html) {
        for (int c = 1; c <= Grid1->Cols(); ++c)
            if (Grid1->ColumnVisible(c))
                ui::AppendHtmlCell(html, Tips.CellText(row, c));
    };
    std::optional<Lauf> lauf(std::in_place, *this);
    const int rows = Grid1->Rows();
    // Spaces out the bar updates: 60 rows give a step of 1, 1000 rows a step of 11 and so about 90
    // updates.
    const int step = rows / 100 + 1;
    sevProgressBar1->setMaximum(std::max(1, rows));
    r.progress = [this, step](int row, int) {
        if (row % step == 0) {
            sevProgressBar1->setValue(row);
            DoEvents();
        }
        // Asked at every row, but a click on stop is only taken in by DoEvents, so it may wait up
        // to one step.
        return !runStopped();
    };
    std::string why;
    int err = 0;
    const ui::GridHtmlResult result = ui::ExportHtml(*Grid1, r, &why, &err);
    sevProgressBar1->setValue(0);
    // Ends the run before the report is opened or an error box appears.
    lauf.reset();
    // Any result other than Written or Failed ends without a message and without opening a file.
    if (result == ui::GridHtmlResult::Written) {
        modTXT2HTML::ShellOpenFile(r.path);
    } else if (result == ui::GridHtmlResult::Failed) {
        FileErrorBox::Show("Report erstellen", r.path, err, err != 0 ? std::string() : why);
    }
}

} // namespace analysis
