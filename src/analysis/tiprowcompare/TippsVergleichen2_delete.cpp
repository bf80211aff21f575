// The file list's pop-up of the tip-row comparison: "Löschen" deletes the
// chosen tip lists after a question; their companion files stay.
#include "analysis/tiprowcompare/TippsVergleichen2.h"
#include "core/modDateiOperationen.h"

#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/modSevMsgbox.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Menus.h"

#include <QCursor>
#include <QMenu>

#include <filesystem>

namespace analysis {

namespace mb = modSevMsgbox;

void TippsVergleichen2::buildDeleteMenu()
{
    mnuLoeschen = new QMenu(QString::fromUtf8("mnuLöschen"), this);
    mnuLoeschen->setObjectName(QString::fromUtf8("mnuLöschen"));
    mnuDelete0 = ui::AddMenuItem(mnuLoeschen, ui::ElementName("mnuDelete", 0), QString::fromUtf8("Löschen"));
    connect(mnuDelete0, &QAction::triggered, this, [this] { DeleteChosenLists(); });
    // Every button except the left one opens the pop-up; the left one belongs to choosing a list
    // through onClick. The pointer position is taken in screen coordinates, which a pop-up menu
    // expects.
    File1->onMouseUp = [this](int button) {
        if (button == Qt::LeftButton)
            return;
        mnuDelete0->setEnabled(true);
        ui::PopupMenu(mnuLoeschen, QCursor::pos());
    };
}

void TippsVergleichen2::DeleteChosenLists()
{
    // The full paths are gathered before the question and before any file goes, because the later
    // Refresh reads the folder again and the list's indexes then no longer fit.
    std::vector<std::string> chosen;
    for (int i = 0; i < File1->ListCount(); ++i)
        if (File1->Selected(i))
            chosen.push_back((File1->Path() + "/" + File1->List(i)).toStdString());
    // No is the preset button, so a hasty Enter deletes nothing.
    const int antwort = mb::ShowMsgBox("Sie haben " + ModTools::FormatAnzahl(static_cast<int64_t>(chosen.size())) +
                                           " Tipplisten zum Löschen ausgewählt.\r\n\r\n"
                                           "Sind Sie sicher, dass Sie die Tipplisten löschen möchten?",
                                       mb::vbYesNo | mb::vbQuestion | mb::vbDefaultButton2,
                                       "Löschen von Tipplisten bestätigen");
    if (antwort == mb::vbNo)
        return;
    // into the trash; one that will not go is named
    const auto stayed = modDateiOperationen::TrashFiles(chosen);
    // Refreshed before the failures are reported, so that the list behind the message already
    // shows what is left.
    File1->Refresh();
    FileErrorBox::ShowFiles("Tipplisten löschen", "Diese Tipplisten konnten nicht gelöscht werden:", stayed);
}

} // namespace analysis
