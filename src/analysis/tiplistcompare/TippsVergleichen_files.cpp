// The context menu "Löschen" of the file list: deleting the chosen files,
// adding their frequency lines, and the source lists of a joined list read
// from its companion file's join log.
#include "analysis/tiplistcompare/TippsVergleichen.h"
#include "core/Lesegrenzen.h"
#include "core/modDateiOperationen.h"

#include "analysis/modVergleichsergebnis.h"
#include "analysis/tiprowcompare/FormDIALOG.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/modSevMsgbox.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ToolHost.h"
#include "tiplist/modDateiOperationen.h"
#include "platform/ui/QtText.h"

#include <QAction>
#include <cerrno>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMenu>

#include <filesystem>

namespace analysis {

namespace tv = modTipplistenVerbinden;
namespace ve = modVergleichsergebnis;
using modSevMsgbox::ShowMsgBox;

// Drives the context menu of the file list from click to effect. Releasing a mouse button other
// than the left one decides which entries show, and the picked entry reaches ApplyFileMenuEntry as
// an index from 0 to 3. Entry 0 trashes the selected lists, entry 1 counts them into the frequency
// grid, and entries 2 and 3 read a joined list's companion log. That log fills gTipplistenAuswahl,
// the shared selection that the 2-number window then works from or that is marked in the file
// list.
void TippsVergleichen::buildFileMenu()
{
    mnuLoeschen = new QMenu(this);
    mnuLoeschen->setObjectName(QString::fromUtf8("mnuLöschen"));
    const char* const captions[] = {"Löschen", "Hinzufügen", "2er-Kombis", "Tippliste"};
    // The loop index is also the case number in ApplyFileMenuEntry, so the captions and that
    // switch must keep the same order. It is captured by value because the loop is over when an
    // action fires.
    for (int i = 0; i < 4; ++i) {
        QAction* a = ui::AddMenuItem(mnuLoeschen, ui::ElementName("mnuDelete", i), QString::fromUtf8(captions[i]));
        mnuDelete.Set(i, a);
        connect(a, &QAction::triggered, this, [this, i] { ApplyFileMenuEntry(i); });
    }
}

void TippsVergleichen::fileListMouseUp(int button)
{
    if (button == Qt::LeftButton)
        return;
    int chosen = 0;
    for (int i = 0; i < File1->ListCount(); ++i)
        chosen += File1->Selected(i) ? 1 : 0;
    mnuDelete(0)->setEnabled(chosen > 0);
    mnuDelete(1)->setEnabled(chosen > 0);
    mnuDelete(1)->setVisible(Grid3->isVisible());
    // The pair listing works on a single joined list. Entry 3 stays visible for other counts too,
    // and there ApplyFileMenuEntry goes by the current row.
    mnuDelete(2)->setVisible(chosen == 1);
    ui::PopupMenu(mnuLoeschen, QCursor::pos());
}

void TippsVergleichen::ApplyFileMenuEntry(int index)
{
    switch (index) {
    case 0: {
        const std::vector<std::string> chosen = selectedLists();
        const int antwort = ShowMsgBox("Sie haben " + ModTools::FormatAnzahl(static_cast<int64_t>(chosen.size())) +
                                           " Tipplisten zum Löschen ausgewählt.\r\n\r\n"
                                           "Sind Sie sicher, dass Sie die Tipplisten löschen möchten?",
                                       modSevMsgbox::vbYesNo + modSevMsgbox::vbQuestion + modSevMsgbox::vbDefaultButton2,
                                       "Löschen von Tipplisten bestätigen");
        if (antwort != modSevMsgbox::vbYes)
            return;
        // The frequency lines may come from lists about to go, so all of them are dropped once the
        // user has agreed, even if some files then stay.
        Grid3->Clear();
        haeufigkeit_.Clear();
        // into the trash; one that will not go is named
        const auto stayed = modDateiOperationen::TrashFiles(chosen);
        File1->Refresh();
        FileErrorBox::ShowFiles("Tipplisten löschen", "Diese Tipplisten konnten nicht gelöscht werden:", stayed);
        break;
    }
    case 1:
        AddListsToFrequencyGrid();
        break;
    case 2:
    case 3: {
        const int cur = File1->ListIndex();
        // Only a current row that is also selected gives a name. Otherwise the path ends in "/"
        // and ShowJoinedSourceLists reports a missing log.
        const std::string name = cur >= 0 && File1->Selected(cur) ? File1->List(cur).toStdString() : std::string();
        ShowJoinedSourceLists(File1->Path().toStdString() + "/" + name, index == 2);
        break;
    }
    default:
        break;
    }
}

// Appends two records per selected list, an empty one as spacer and then the counts under the file
// name, so three countable lists add six records. The first list that cannot be counted ends the
// loop, and those after it are not tried.
void TippsVergleichen::AddListsToFrequencyGrid()
{
    ui::WaitCursor wait;
    for (const std::string& path : selectedLists()) {
        ve::Wahlzahlen w;
        if (!ve::ZaehleWahlzahlen(path, w))
            break;  // the lines so far stay
        haeufigkeit_.Append({});
        haeufigkeit_.Append(TippsVergleichenHaeufigkeit::Von(std::filesystem::path(path).filename().string(), w));
    }
    Grid3->Refresh();
    fitFrequencyColumns();
}

void TippsVergleichen::fitFrequencyColumns()
{
    const QFontMetrics fm(Grid3->font());
    for (int c = ui::col(TippsVergleichenWahlzahlen::ErsteZahl); c <= Grid3->Cols(); ++c) {
        int px = fm.horizontalAdvance(Grid3->Column(c).caption);
        // Columns count from 1 and fields from 0, so column 3 reads felder[2]. The size test
        // passes over the empty spacer records, which have no fields.
        for (const TippsVergleichenHaeufigkeit& h : haeufigkeit_.Records())
            if (static_cast<size_t>(c) <= h.felder.size())
                px = std::max(px, fm.horizontalAdvance(ui::q(h.felder[static_cast<size_t>(c - 1)])));
        // Twelve pixels of air are added to the widest text; the floor of 360 twips, a quarter
        // inch, keeps columns of single digits readable.
        Grid3->SetColumnWidthTwips(c, std::max(360, Twips::FromPixels(px + 12)));
    }
    constexpr int tipps = ui::col(TippsVergleichenWahlzahlen::Tipps);
    if (Grid3->Cols() >= tipps && Grid3->ColumnWidthTwips(tipps) < 640)
        Grid3->SetColumnWidthTwips(tipps, 640);
}

void TippsVergleichen::ShowJoinedSourceLists(const std::string& path, bool showPairs)
{
    const std::string ini = modDateiOperationen::TipplisteIniPath(path);
    // Preset because a path ending in "/" is never read: it then takes the same branch as a log
    // that does not exist, while other read errors are named further down.
    int err = ENOENT;
    const auto text = path.ends_with("/") ? std::nullopt : platform::ReadTextFile(ini, lesegrenzen::kBegleiter, &err);
    if (!text && err == ENOENT) {
        ShowMsgBox("Die Logdatei zur Tippliste konnte nicht gefunden werden.", modSevMsgbox::vbExclamation,
                   "Dateifehler");
        return;
    }
    if (!text) {
        ShowMsgBox(FileErrorBox::Unreadable("Die Logdatei", ini, err, lesegrenzen::kBegleiter),
                   modSevMsgbox::vbExclamation, "Dateifehler");
        return;
    }
    const tv::VerbundLog log = tv::LiesVerbundLog(*text, File1->Path().toStdString());
    if (!log.labelZeilen) {
        ShowMsgBox("Keine Angaben zu den verbundenen Tipplisten gefunden!", modSevMsgbox::vbCritical,
                   "Fehlende Daten");
        return;
    }
    gTipplistenAuswahl = log.eintraege;
    // The selection ends with an empty entry, as it does when JoinSelectedTipLists fills it; the
    // loop below skips it.
    gTipplistenAuswahl.emplace_back();
    EvaluateJoinedSourceLists();
    ui::at(cmdButton, TippsVergleichenButton::Verbinden)->setEnabled(true);
    if (showPairs) {
        showFormDialog();
        return;
    }
    File1->clearSelection();
    for (const std::string& e : gTipplistenAuswahl) {
        if (e.empty())
            continue;
        // The entries are matched by file name alone and the first equal row wins. A source that
        // is not in the folder shown selects nothing.
        const QString name = QString::fromStdString(std::filesystem::path(e).filename().string());
        for (int i = 0; i < File1->ListCount(); ++i)
            if (File1->List(i) == name) {
                File1->SetSelected(i, true);
                break;
            }
    }
}

void TippsVergleichen::showFormDialog()
{
    // the 2-number listing window takes the lists from gTipplistenAuswahl
    FormDIALOG dialog(this, [this](const QString& name) { return UntickList(name); });
    ui::ToolHost::showModal(dialog);
}

} // namespace analysis
