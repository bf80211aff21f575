#include "platform/ui/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <algorithm>

namespace ui {

namespace {
std::vector<Form*>& loaded()
{
    static std::vector<Form*> v;
    return v;
}
} // namespace

Form::Form(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
}

Form::~Form()
{
    std::erase(loaded(), this);
}

std::vector<Form*> Form::LoadedForms()
{
    return loaded();
}

void Form::UnloadAll()
{
    std::vector<Form*> forms = loaded();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        // a form closed by an earlier one is gone already
        if (std::find(loaded().begin(), loaded().end(), *it) == loaded().end())
            continue;
        (*it)->busy_ = false;
        (*it)->close();
        std::erase(loaded(), *it);
    }
}

void Form::EnsureLoaded()
{
    if (loaded_)
        return;
    loaded_ = true;
    loaded().push_back(this);
    Form_Load();
}

void Form::SetBusy(bool busy, QWidget* stopButton)
{
    if (busy && !busy_) {
        // what each control was before, so the end of the run puts it back
        enabledBefore_.clear();
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            enabledBefore_.emplace_back(w, w->isEnabled());
    }
    if (busy) {
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != stopButton)
                w->setEnabled(false);
        if (stopButton)
            stopButton->setEnabled(true);
    } else if (busy_) {
        for (auto& [w, on] : enabledBefore_)
            if (w)
                w->setEnabled(on);
        enabledBefore_.clear();
    }
    busy_ = busy;
    if (!busy)
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}

bool Form::CloseAsAsked()
{
    closeRefusedBusy_ = false;
    close();
    return !closeRefusedBusy_;
}

void Form::closeEvent(QCloseEvent* e)
{
    if (busy_) {
        closeRefusedBusy_ = true;
        e->ignore();
        return;
    }
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (!cancel)
        Form_Unload(cancel);
    if (cancel) {
        e->ignore();
        return;
    }
    // ends a modal run too; QDialog's own handler would come back here
    // through reject()
    e->accept();
    if (isVisible())
        done(QDialog::Rejected);
}

void Form::reject()
{
    // Esc and the close button go through the same unload path
    close();
}

} // namespace ui
