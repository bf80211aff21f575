#include "platform/ui/RunScope.h"

#include "platform/Turning.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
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

// A user's mouse input on a control a run locked: a click that came in
// while the window was busy is carried out once the window is free again,
// not lost (a short run may lock and free a control before it ever looked
// locked).
struct HeldClick {
    QPointer<QWidget> target;
    QEvent::Type type;
    QPointF pos;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
};

struct HeldClicks {
    QPointer<QWidget> window;
    std::vector<HeldClick> clicks;
};

std::vector<HeldClicks>& runScopeHeldClicks()
{
    static std::vector<HeldClicks> v;
    return v;
}

// Takes mouse presses and releases meant for a locked control of a window a
// run holds; they reach the control, in their order, after the run.
class RunScopeClickHold : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
            return false;
        if (runScopeWindows().empty() || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (w->isEnabled() || w->isWindow() || !RunScope::Active(w))
            return false;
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
        const auto* m = static_cast<QMouseEvent*>(e);
        auto& held = runScopeHeldClicks();
        auto it = std::find_if(held.begin(), held.end(), [w](const HeldClicks& h) { return h.window == w->window(); });
        if (it == held.end())
            it = held.insert(held.end(), HeldClicks{w->window(), {}});
        it->clicks.push_back({w, t, m->position(), m->button(), m->buttons(), m->modifiers()});
        return true;
    }

private:
    QPointer<QWidget> afterDouble_;
};

// After the code that ended the run has put the window in order: a click
// the user made meanwhile then wins over what the run's end set.
void runScopeReplayClicks(QWidget* window)
{
    auto& held = runScopeHeldClicks();
    auto it = std::find_if(held.begin(), held.end(), [window](const HeldClicks& h) { return h.window == window; });
    if (it == held.end())
        return;
    std::vector<HeldClick> clicks = std::move(it->clicks);
    held.erase(it);
    QMetaObject::invokeMethod(
        window,
        [clicks = std::move(clicks)] {
            std::vector<QPointer<QWidget>> pressed;
            // a control disabled still refuses it, as it looks; one a new run
            // locked holds it again until that run's end
            for (const HeldClick& c : clicks) {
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
                if (press && was == pressed.end())
                    pressed.push_back(c.target);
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
    // one watch for every window, made with the application it watches
    static QPointer<RunScopeClickHold> holds;
    if (QCoreApplication* app = QCoreApplication::instance(); app && !holds) {
        holds = new RunScopeClickHold(app);
        app->installEventFilter(holds);
    }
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
        runScopeReplayClicks(window_);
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
