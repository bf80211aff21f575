/*
 * Gathers a form's inputs into a snapshot, has modRcExport check and save it, and shows the
 * messages that come back. A refusal ends the run before the reminder and the save.
 */
#include "rcexport/RcExportForm.h"

#include "core/modSevMsgbox.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "rcexport/modRcExport.h"

#include <QComboBox>
#include <QLineEdit>

#include <optional>
#include <string>

namespace rcexport {

void SaveFromForm(QWidget* form)
{
    modRcExport::Snapshot snapshot;
    if (auto* land = form->findChild<QComboBox*>("cmbLand"))
        snapshot.land = land->currentText().toStdString();
    // The search covers nested children too; boxes sharing a name would leave just the last one's
    // text.
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        const QString name = box->objectName();
        if (name.startsWith("txt"))
            snapshot.boxes[name.toStdString()] = box->text().toStdString();
    }
    // Declared outside the block so that the status bar is written after the RunScope has ended;
    // the early return ends that scope too.
    std::optional<std::string> status;
    {
        ui::RunScope run(form);
        auto zeige = [](const modRcExport::Meldung& m) { modSevMsgbox::ShowMsgBox(m.text, m.flags, m.titel); };
        if (auto ablehnung = modRcExport::Ablehnung(snapshot)) {
            zeige(*ablehnung);
            return;
        }
        zeige(modRcExport::Erinnerung());
        auto e = modRcExport::Do_SAVE_RC(snapshot);
        if (e.fehler)
            zeige(*e.fehler);
        status = e.status;
    }
    if (status)
        if (auto* bar = form->findChild<ui::StatusBar*>("StatusBar1"))
            bar->SetText(1, QString::fromStdString(*status));
}

} // namespace rcexport
