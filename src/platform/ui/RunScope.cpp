#include "platform/ui/RunScope.h"

#include "platform/Turning.h"
#include "platform/ui/DeliverKey.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QThread>
#include <QWidget>
#include <algorithm>

namespace ui {

namespace {

// The windows of the open scopes, innermost last, each with the steps and
// the time of its window's run (a scope inside another of the same window
// goes on counting the outer run's steps).
struct RunScopeEntry {
    QPointer<QWidget> window;
    int64_t steps = 0;
    QElapsedTimer since;
    RunScope* scope = nullptr;
    // the window has painted since its controls were locked: input from
    // then on was made on controls that looked locked
    bool shown = false;
};

std::vector<RunScopeEntry>& runScopeWindows()
{
    static std::vector<RunScopeEntry> v;
    return v;
}

RunScope::StepWatcher& runScopeStepWatcher()
{
    static RunScope::StepWatcher w;
    return w;
}

bool runScopeHolds(const QWidget* outer, const QWidget* inner)
{
    for (const QWidget* w = inner; w; w = w->parentWidget())
        if (w == outer)
            return true;
    return false;
}

// Disables every control below `node` but the stop button; a panel that
// holds the button stays enabled and only its other controls are disabled.
// Each control's own state (not the one inherited from its panel) is kept.
void runScopeLock(QWidget* node, QWidget* stop, std::vector<std::pair<QPointer<QWidget>, bool>>& before)
{
    for (QWidget* c : node->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c->isWindow())
            continue;
        before.emplace_back(c, !c->testAttribute(Qt::WA_ForceDisabled));
        if (stop && c == stop) {
            c->setEnabled(true);
        } else if (stop && runScopeHolds(c, stop)) {
            c->setEnabled(true);
            runScopeLock(c, stop, before);
        } else {
            c->setEnabled(false);
        }
    }
}

constexpr const char* kRunScopeStopOnly = "tirvoStopOnly";

bool runScopeHoldsStop(const QWidget* button)
{
    return std::any_of(runScopeWindows().begin(), runScopeWindows().end(),
                       [button](const RunScopeEntry& e) { return e.scope && e.scope->StopButton() == button; });
}

// Turns a stop-only button off again whenever code enables it with no run
// holding it: the window's own enable calls need not know the rule.
class RunScopeStopGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::EnabledChange)
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->testAttribute(Qt::WA_ForceDisabled) && !runScopeHoldsStop(w))
                w->setEnabled(false);
        return false;
    }
};

// A user's input meant for a control a run locked counts as the control
// looked when the input was made: a click or a key made while it still
// looked free (the window had not painted the lock yet) is carried out once
// the window is free again, not lost; one made on a control that looked
// locked is dropped, as Qt drops input to a disabled control, and so is one
// on the button whose run is going. A held key goes where the window's keys
// go then, as a typed-ahead key would.
struct HeldInput {
    QPointer<QWidget> target;  // the control clicked; null for a key
    QEvent::Type type;
    QPointF pos;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    int key = 0;
    QString text;
    bool autoRepeat = false;
};

struct HeldInputs {
    QPointer<QWidget> window;
    std::vector<HeldInput> inputs;
};

// The last controls the user acted on (pressed, focused by a click, typed
// on), newest last: the button whose click started a run is the last one
// acted on in a window still shown (a box or a file dialog asked between
// click and run has gone again).
std::vector<QPointer<QWidget>>& runScopeActs()
{
    static std::vector<QPointer<QWidget>> v;
    return v;
}

void runScopeNoteAct(QWidget* w)
{
    auto& acts = runScopeActs();
    if (!acts.empty() && acts.back() == w)
        return;
    acts.erase(std::remove(acts.begin(), acts.end(), nullptr), acts.end());
    if (acts.size() >= 8)
        acts.erase(acts.begin());
    acts.emplace_back(w);
}

QWidget* runScopeStartedBy(QWidget* focus)
{
    if (!qobject_cast<QAbstractButton*>(focus))
        return nullptr;
    const auto& acts = runScopeActs();
    for (auto it = acts.rbegin(); it != acts.rend(); ++it)
        if (*it && (*it)->window()->isVisible())
            return *it == focus ? focus : nullptr;
    return nullptr;
}

void runScopeMarkShown(const QWidget* painted)
{
    const QWidget* top = painted->window();
    for (RunScopeEntry& e : runScopeWindows())
        if (e.window == top)
            e.shown = true;
}

// True when `w` is the button whose run is going: a start button that turns
// into the run's stop keeps the focus its click gave.
bool runScopeStartedHere(const QWidget* w)
{
    const QWidget* top = w->window();
    return std::any_of(runScopeWindows().begin(), runScopeWindows().end(), [w, top](const RunScopeEntry& e) {
        return e.window == top && e.scope && e.scope->StartedBy() == w;
    });
}

bool runScopeShown(const QWidget* w)
{
    const QWidget* top = w->window();
    return std::any_of(runScopeWindows().begin(), runScopeWindows().end(),
                       [top](const RunScopeEntry& e) { return e.window == top && e.shown; });
}

// Input on `aimed` (a control of `window`, or null) that no run may carry
// out: the window showed its lock when it was made, or it is on the button
// whose run is going.
bool runScopeDrops(const QWidget* window, const QWidget* aimed)
{
    return runScopeShown(window) || (aimed && runScopeStartedHere(aimed));
}

std::vector<HeldInputs>& runScopeHeldInputs()
{
    static std::vector<HeldInputs> v;
    return v;
}

std::vector<HeldInput>& runScopeHeldFor(QWidget* window)
{
    auto& held = runScopeHeldInputs();
    auto it = std::find_if(held.begin(), held.end(), [window](const HeldInputs& h) { return h.window == window; });
    if (it == held.end())
        it = held.insert(held.end(), HeldInputs{window, {}});
    return it->inputs;
}

// Takes mouse presses and releases meant for a locked control of a window a
// run holds, and the keys the window gets while its focus is on no control
// that can act; those made while the window still looked free reach it, in
// their order, after the run, the others are dropped. It also notes what the
// user acted on and when a locked window has painted.
class RunScopeInputHold : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        const bool key = t == QEvent::KeyPress || t == QEvent::KeyRelease;
        const bool mouse =
            t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick;
        if (!o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (t == QEvent::FocusIn && static_cast<const QFocusEvent*>(e)->reason() == Qt::MouseFocusReason)
            runScopeNoteAct(w);
        if ((key || mouse) && w->isEnabled() && !w->isWindow())
            runScopeNoteAct(w);
        if (runScopeWindows().empty()) {
            // a press or key whose release never came in a run is no longer held
            pressesHeld_.clear();
            keysHeld_.clear();
            return false;
        }
        if (t == QEvent::Paint) {
            runScopeMarkShown(w);
            return false;
        }
        if (key)
            return holdKey(w, static_cast<const QKeyEvent*>(e));
        if (!mouse || w->isWindow() || !RunScope::Active(w))
            return false;
        // a start that turned into the stop: a click made while it still
        // showed the start does not start it again; one on the stop it shows stops
        if (w->isEnabled())
            return runScopeStartedHere(w) && !runScopeShown(w);
        // the second click of a double click on the control that started
        // the run is no click of its own: the run does not start again
        if (t == QEvent::MouseButtonDblClick) {
            afterDouble_ = w;
            return true;
        }
        if (t == QEvent::MouseButtonRelease && afterDouble_ == w) {
            afterDouble_ = nullptr;
            return true;
        }
        // a release goes as its press went: a click is carried out whole or not at all
        const bool pressHeld = std::find(pressesHeld_.begin(), pressesHeld_.end(), w) != pressesHeld_.end();
        if (t == QEvent::MouseButtonRelease && pressHeld)
            pressesHeld_.erase(std::remove(pressesHeld_.begin(), pressesHeld_.end(), w), pressesHeld_.end());
        else if (runScopeDrops(w, w))
            return true;
        else if (t == QEvent::MouseButtonPress)
            pressesHeld_.emplace_back(w);
        const auto* m = static_cast<QMouseEvent*>(e);
        runScopeHeldFor(w->window())
            .push_back({w, t, m->position(), m->button(), m->buttons(), m->modifiers(), 0, {}, false});
        return true;
    }

private:
    bool holdKey(QWidget* w, const QKeyEvent* k)
    {
        // Esc closes or stops as the window says, at once
        if (k->key() == Qt::Key_Escape || !RunScope::Active(w))
            return false;
        const QWidget* aimed = w;
        if (w->isWindow()) {
            // passed on by a control that can act (the stop button): as ever
            if (const QWidget* f = w->focusWidget(); f && f != w && f->isEnabled())
                return false;
            // the key was typed on the control the run took the focus from
            aimed = RunScope::FocusTaken(w);
        } else if (w->isEnabled()) {
            // a start that turned into the stop kept the focus its click gave:
            // a key meant for the start neither starts nor stops the run
            return runScopeStartedHere(w);
        }
        const bool pressHeld = std::find(keysHeld_.begin(), keysHeld_.end(), k->key()) != keysHeld_.end();
        if (k->type() == QEvent::KeyRelease && pressHeld)
            keysHeld_.erase(std::remove(keysHeld_.begin(), keysHeld_.end(), k->key()), keysHeld_.end());
        else if (runScopeDrops(w, aimed))
            return true;
        else if (k->type() == QEvent::KeyPress && !k->isAutoRepeat())
            keysHeld_.push_back(k->key());
        runScopeHeldFor(w->window())
            .push_back({nullptr, k->type(), {}, Qt::NoButton, Qt::NoButton, k->modifiers(), k->key(), k->text(),
                        k->isAutoRepeat()});
        return true;
    }

    QPointer<QWidget> afterDouble_;
    // presses and keys held, whose release is held with them
    std::vector<QPointer<QWidget>> pressesHeld_;
    std::vector<int> keysHeld_;
};

void runScopeReplayKey(QWidget* window, const HeldInput& k)
{
    QWidget* to = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent ev(k.type, k.key, k.modifiers, k.text, k.autoRepeat);
    if (k.type == QEvent::KeyPress)
        DeliverKeyPress(to, ev);
    else
        QApplication::sendEvent(to, &ev);
}

// One watch for every window, made with the application it watches: it
// knows what the user acted on before any run starts.
void runScopeWatchInput()
{
    static QPointer<RunScopeInputHold> holds;
    if (QCoreApplication* app = QCoreApplication::instance(); app && !holds) {
        holds = new RunScopeInputHold(app);
        app->installEventFilter(holds);
    }
}
Q_COREAPP_STARTUP_FUNCTION(runScopeWatchInput)

// After the code that ended the run has put the window in order: a click or
// key the user made meanwhile then wins over what the run's end set.
void runScopeReplayInputs(QWidget* window)
{
    auto& held = runScopeHeldInputs();
    auto it = std::find_if(held.begin(), held.end(), [window](const HeldInputs& h) { return h.window == window; });
    if (it == held.end())
        return;
    std::vector<HeldInput> inputs = std::move(it->inputs);
    held.erase(it);
    QMetaObject::invokeMethod(
        window,
        [window = QPointer<QWidget>(window), inputs = std::move(inputs)] {
            std::vector<QPointer<QWidget>> pressed;
            // a control disabled still refuses it, as it looks; one a new run
            // locked holds it again until that run's end
            for (const HeldInput& c : inputs) {
                if (c.type == QEvent::KeyPress || c.type == QEvent::KeyRelease) {
                    if (window)
                        runScopeReplayKey(window, c);
                    continue;
                }
                if (!c.target)
                    continue;
                const QPointF global = c.target->mapToGlobal(c.pos);
                const bool press = c.type != QEvent::MouseButtonRelease;
                auto was = std::find(pressed.begin(), pressed.end(), c.target);
                // pressed before the run: the lock let the press go
                if (!press && was == pressed.end()) {
                    QMouseEvent down(QEvent::MouseButtonPress, c.pos, global, c.button, c.buttons | c.button,
                                     c.modifiers);
                    QApplication::sendEvent(c.target, &down);
                }
                if (press && was == pressed.end()) {
                    // the click held came to a control that could not take the focus then
                    GiveClickFocus(c.target);
                    pressed.push_back(c.target);
                }
                else if (!press && was != pressed.end())
                    pressed.erase(was);
                if (!c.target)
                    continue;
                QMouseEvent ev(c.type, c.pos, global, c.button, c.buttons, c.modifiers);
                QApplication::sendEvent(c.target, &ev);
            }
        },
        Qt::QueuedConnection);
}

} // namespace

void RunScope::StopOnly(QWidget* button)
{
    if (!button || button->property(kRunScopeStopOnly).toBool())
        return;
    button->setProperty(kRunScopeStopOnly, true);
    button->installEventFilter(new RunScopeStopGuard(button));
    button->setEnabled(false);
}

RunScope::RunScope(QWidget* window, QWidget* stopButton) : RunScope(window, stopButton, Flag::Scope) {}

RunScope::RunScope(QWidget* window, QWidget* stopButton, ConfirmStop confirmStop)
    : RunScope(window, stopButton, Flag::Scope, std::move(confirmStop))
{
}

RunScope::RunScope(QWidget* window, QWidget* stopButton, Flag flag, ConfirmStop confirmStop)
    : window_(window ? window->window() : nullptr), stop_(stopButton), ownsFlag_(flag == Flag::Scope)
{
    // work on a helper thread turns the loop for the innermost run
    static const bool turns = [] {
        // only the window's own thread turns its loop
        platform::SetTurnHook({[] {
                                   const QCoreApplication* app = QCoreApplication::instance();
                                   return app && QThread::currentThread() == app->thread() &&
                                          !runScopeWindows().empty();
                               },
                               [] {
                                   QCoreApplication::processEvents(QEventLoop::AllEvents);
                                   const auto& open = runScopeWindows();
                                   return !open.empty() && open.back().scope && open.back().scope->Stopped();
                               }});
        return true;
    }();
    (void)turns;
    runScopeWatchInput();
    if (ownsFlag_) {
        if (auto* b = qobject_cast<QAbstractButton*>(stopButton)) {
            // the handler holds the state, not the scope: a click that came in
            // before the end is handled after it
            stopConnection_ = QObject::connect(b, &QAbstractButton::clicked,
                                               [stopped = stopped_, confirm = std::move(confirmStop)] {
                                                   // the run waits for the answer in the click
                                                   if (*stopped || (confirm && !confirm()))
                                                       return;
                                                   *stopped = true;
                                               });
        }
    }
    RunScopeEntry e{window_, 0, {}};
    e.since.start();
    for (auto it = runScopeWindows().rbegin(); it != runScopeWindows().rend(); ++it)
        if (it->window == window_) {
            e = *it;
            break;
        }
    e.scope = this;
    runScopeWindows().push_back(e);
    // The lock (or the window's activation) would hand the focus on to the
    // next control that can act, the stop button at last, and keys typed
    // ahead would stop the run: the window itself keeps it while it runs and
    // gives it back after.
    startedBy_ = runScopeStartedBy(window_ ? window_->focusWidget() : nullptr);
    if (QWidget* f = window_ ? window_->focusWidget() : nullptr;
        window_ && f != window_ && (!f || f != stopButton) &&
        !(f && stopButton && (runScopeHolds(stopButton, f) || runScopeHolds(f, stopButton)))) {
        focusTaken_ = f;
        tookFocus_ = true;
        window_->setFocus(Qt::OtherFocusReason);
    }
    // locked once the run is known: a stop-only button may then turn live
    if (window_)
        runScopeLock(window_, stopButton, enabledBefore_);
}

RunScope::~RunScope()
{
    // a stopped run leaves no panel saying it still runs or still stops
    if (*stopped_ && window_)
        for (StatusBar* bar : window_->findChildren<StatusBar*>())
            for (int i = 1; i <= bar->PanelCount(); ++i)
                if (bar->Text(i).contains(QString::fromUtf8("läuft")) || bar->Text(i) == kWirdAbgebrochen)
                    bar->SetText(i, "abgebrochen");
    // the last one locked first: a control met twice gets its first state
    for (auto it = enabledBefore_.rbegin(); it != enabledBefore_.rend(); ++it)
        if (it->first)
            it->first->setEnabled(it->second);
    if (tookFocus_ && window_ && (!window_->focusWidget() || window_->focusWidget() == window_)) {
        if (focusTaken_ && focusTaken_->isEnabled() && focusTaken_->isVisible())
            focusTaken_->setFocus(Qt::OtherFocusReason);
        else
            window_->clearFocus();
    }
    if (stopConnection_)
        QObject::disconnect(stopConnection_);
    auto& open = runScopeWindows();
    auto it = std::find_if(open.rbegin(), open.rend(), [this](const RunScopeEntry& e) { return e.scope == this; });
    if (it != open.rend())
        open.erase(std::next(it).base());
    // a stop-only button stays live while an outer run still holds it
    if (stop_ && stop_->property(kRunScopeStopOnly).toBool() && !runScopeHoldsStop(stop_))
        stop_->setEnabled(false);
    if (window_ && !Active(window_))
        runScopeReplayInputs(window_);
    if (auto* form = qobject_cast<Form*>(window_.data()); form && !Active(form))
        form->RunsEnded();
}

bool RunScope::Stopped() const
{
    return *stopped_;
}

void RunScope::Stop()
{
    *stopped_ = true;
}

bool RunScope::StopRunsOf(const QWidget* window)
{
    if (!window)
        return false;
    const QWidget* top = window->window();
    bool any = false;
    for (const RunScopeEntry& e : runScopeWindows())
        if (e.window == top && e.scope) {
            e.scope->Stop();
            any = true;
        }
    return any;
}

bool RunScope::YieldStopped()
{
    YieldStep();
    return Stopped();
}

void RunScope::YieldStep()
{
    auto& open = runScopeWindows();
    if (!open.empty()) {
        QPointer<QWidget> window = open.back().window;
        int64_t steps = 0, ms = 0;
        for (RunScopeEntry& e : open)
            if (e.window == window) {
                steps = ++e.steps;
                ms = e.since.elapsed();
            }
        if (window && runScopeStepWatcher())
            runScopeStepWatcher()(window, steps, ms);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void RunScope::SetStepWatcher(StepWatcher watcher)
{
    runScopeStepWatcher() = std::move(watcher);
}

RunProgress RunScope::Progress(QProgressBar* bar, std::function<void(int64_t, int64_t)> each)
{
    QPointer<QProgressBar> shown(bar);
    return [this, shown, each = std::move(each)](int64_t done, int64_t total) {
        if (shown) {
            const int max = static_cast<int>(std::clamp<int64_t>(total, 1, INT32_MAX));
            const int value = static_cast<int>(std::clamp<int64_t>(done, 0, max));
            if (shown->maximum() != max)
                shown->setRange(0, max);
            shown->setValue(value);
        }
        if (each)
            each(done, total);
        return !YieldStopped();
    };
}

QWidget* RunScope::FocusTaken(const QWidget* window)
{
    const QWidget* top = window ? window->window() : nullptr;
    for (const RunScopeEntry& e : runScopeWindows())
        if (top && e.window == top && e.scope && e.scope->focusTaken_)
            return e.scope->focusTaken_;
    return nullptr;
}

bool RunScope::Active(const QWidget* window)
{
    if (!window)
        return false;
    const QWidget* top = window->window();
    return std::any_of(runScopeWindows().begin(), runScopeWindows().end(),
                       [top](const RunScopeEntry& e) { return e.window == top; });
}

int RunScope::Depth()
{
    return static_cast<int>(runScopeWindows().size());
}

} // namespace ui
