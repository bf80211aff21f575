#include "platform/ui/Form.h"

#include "platform/ui/FitTexts.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/TabOrder.h"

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
    KeepTextsFitting(this);
    KeepTabOrder(this);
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
        (*it)->unloading_ = true;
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
    if (busy) {
        // a second call while busy names the stop button of the part now running
        busyLock_.reset();
        busyLock_.reset(new RunScope(this, stopButton, RunScope::Flag::Window));
    } else {
        // gives back the wait cursor it set, no other
        busyLock_.reset();
    }
}

bool Form::IsBusy() const
{
    return RunScope::Active(this);
}

void Form::RunsEnded()
{
    if (!closeAfterRuns_)
        return;
    closeAfterRuns_ = false;
    // after the code that ended the run has shown its outcome
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

bool Form::CloseAsAsked()
{
    closeRefusedBusy_ = false;
    close();
    return !closeRefusedBusy_;
}

void Form::closeEvent(QCloseEvent* e)
{
    if (IsBusy() && !unloading_) {
        if (stopThenClose_) {
            RunScope::StopRunsOf(this);
            closeAfterRuns_ = true;
        } else {
            closeRefusedBusy_ = true;
        }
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

bool Form::focusNextPrevChild(bool next)
{
    return FocusNextByPosition(this, next) || QDialog::focusNextPrevChild(next);
}

void Form::reject()
{
    // Esc and the close button go through the same unload path
    close();
}

} // namespace ui
