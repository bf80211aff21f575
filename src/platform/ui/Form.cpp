#include "platform/ui/Form.h"

#include <QCloseEvent>

namespace ui {

Form::Form(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
}

void Form::EnsureLoaded()
{
    if (loaded_)
        return;
    loaded_ = true;
    Form_Load();
}

void Form::SetBusy(bool busy, QWidget* stopButton)
{
    busy_ = busy;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != stopButton)
            w->setEnabled(!busy);
    if (stopButton)
        stopButton->setEnabled(true);
}

void Form::closeEvent(QCloseEvent* e)
{
    if (busy_) {
        e->ignore();
        return;
    }
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (!cancel)
        Form_Unload(cancel);
    if (cancel)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void Form::reject()
{
    // Esc and the close button go through the same unload path
    close();
}

} // namespace ui
