#include "platform/ui/RunScope.h"

#include "platform/TestLog.h"
#include "platform/Turning.h"
#include "platform/ui/DeliverKey.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStyleHints>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <optional>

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
    // when the input that started the run and the first paint of the lock
    // were made, in the input clock (-1: not known)
    int64_t startMade = -1;
    int64_t shownAt = -1;
};

// When a key or click was made, in the program's steady clock (ms): the
// window system stamps each event in its own clock, which is mapped onto
// ours by the smallest gap seen between a stamp and its reading (an event is
// never read before it is made). Without stamps (no window system, or input
// the program makes itself) it is not known, and input counts as it is read.
class InputClock {
public:
    static int64_t Now()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    std::optional<int64_t> MadeAt(const QInputEvent* e)
    {
        if (!e->spontaneous() || e->timestamp() == 0 || !stamped())
            return std::nullopt;
        const auto stamp = static_cast<int64_t>(e->timestamp());
        const int64_t gap = Now() - stamp;
        // the window system's clock wraps (32 bits of milliseconds): anew then
        if (!known_ || gap < gap_ || gap > gap_ + (int64_t(1) << 31)) {
            gap_ = gap;
            known_ = true;
        }
        return stamp + gap_;
    }

private:
    static bool stamped()
    {
        // the test platforms make stamps of their own, in no clock
        static const bool real = QGuiApplication::platformName() == "xcb" ||
                                 QGuiApplication::platformName().startsWith("wayland");
        return real;
    }
    int64_t gap_ = 0;
    bool known_ = false;
};

InputClock& runScopeInputClock()
{
    static InputClock c;
    return c;
}

// The made-time of the last key or click the program read: a run that
// starts now was started by it.
int64_t& runScopeLastMade()
{
    static int64_t t = -1;
    return t;
}

// Presses of the mouse, each with when it was made: the last one the
// program read (a run that starts now by a button's click was started by
// it), and the one whose click started the latest run on its button. The
// second press of a double click there (within the desktop's double-click
// time) belongs to that click: it neither stops the run nor starts another.
struct RunScopePress {
    QPointer<QWidget> control;
    int64_t made = -1;
};
struct RunScopePresses {
    RunScopePress last, start;
};

RunScopePresses& runScopePresses()
{
    static RunScopePresses p;
    return p;
}

bool runScopeSecondPressOfStart(const QWidget* w, int64_t made)
{
    const RunScopePress& start = runScopePresses().start;
    return start.control && start.control == w && made >= start.made &&
           made - start.made <= QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// Runs that have ended, with when the input that started them was made and
// when they ended: input made in between and read only now is dropped, in
// whatever window reads it (the window of the run may have closed since).
struct EndedRun {
    int64_t startMade = -1;
    int64_t end = -1;
};

std::vector<EndedRun>& runScopeEnded()
{
    static std::vector<EndedRun> v;
    return v;
}

// Windows shown while a run went (a box or dialog of the run), with when:
// input made on them after that is theirs.
std::vector<std::pair<QPointer<QWidget>, int64_t>>& runScopeShownDuring()
{
    static std::vector<std::pair<QPointer<QWidget>, int64_t>> v;
    return v;
}

std::vector<RunScopeEntry>& runScopeWindows()
{
    static std::vector<RunScopeEntry> v;
    return v;
}

void runScopeNoteShown(QWidget* window)
{
    auto& shown = runScopeShownDuring();
    std::erase_if(shown, [window](const auto& s) { return !s.first || s.first == window; });
    shown.emplace_back(window, InputClock::Now());
}

RunScope::StepWatcher& runScopeStepWatcher()
{
    static RunScope::StepWatcher w;
    return w;
}

RunScope::EndWatcher& runScopeEndWatcher()
{
    static RunScope::EndWatcher w;
    return w;
}

bool runScopeHolds(const QWidget* outer, const QWidget* inner)
{
    for (const QWidget* w = inner; w; w = w->parentWidget())
        if (w == outer)
            return true;
    return false;
}

// Disables every control below `node` but the stop button and the controls
// kept live; a panel that holds one of them stays enabled and only its other
// controls are disabled. Each control's own state (not the one inherited
// from its panel) is kept.
void runScopeLock(QWidget* node, const std::vector<QWidget*>& live,
                  std::vector<std::pair<QPointer<QWidget>, bool>>& before)
{
    for (QWidget* c : node->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c->isWindow())
            continue;
        before.emplace_back(c, !c->testAttribute(Qt::WA_ForceDisabled));
        if (std::find(live.begin(), live.end(), c) != live.end()) {
            c->setEnabled(true);
        } else if (std::any_of(live.begin(), live.end(), [c](QWidget* l) { return runScopeHolds(c, l); })) {
            c->setEnabled(true);
            runScopeLock(c, live, before);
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

// The control a run took the focus from that could not take it back at the
// run's end (the code that ended the run shows or enables it only then):
// the window keeps the focus itself, so that its first tool button does not
// get it, and hands it on once the control can take it.
std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>>& runScopeFocusBacks()
{
    static std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> v;
    return v;
}

QWidget* runScopeFocusBack(const QWidget* window)
{
    for (const auto& [w, control] : runScopeFocusBacks())
        if (w == window)
            return control;
    return nullptr;
}

void runScopeGiveFocusBackLater(QWidget* window, QWidget* control)
{
    auto& backs = runScopeFocusBacks();
    std::erase_if(backs, [window](const auto& b) { return !b.first || b.first == window; });
    backs.emplace_back(window, control);
}

// Hands the focus back to a control that can take it now, `changed` having
// been enabled or shown; a run that came meanwhile gives it back at its end.
void runScopeTryFocusBack(const QWidget* changed)
{
    auto& backs = runScopeFocusBacks();
    for (auto it = backs.begin(); it != backs.end(); ++it) {
        QWidget* window = it->first;
        QWidget* control = it->second;
        if (!window || !control || (changed != control && !changed->isAncestorOf(control)))
            continue;
        if (RunScope::Active(window) || !control->isEnabled() || !control->isVisible())
            return;
        QWidget* now = window->focusWidget();
        backs.erase(it);
        if (!now || now == window)
            control->setFocus(Qt::OtherFocusReason);
        return;
    }
}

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

// The control the user acted on last, in a window still shown: the one
// whose click or key started a run that starts now.
QWidget* runScopeLastActed()
{
    const auto& acts = runScopeActs();
    for (auto it = acts.rbegin(); it != acts.rend(); ++it)
        if (*it && (*it)->window()->isVisible())
            return *it;
    return nullptr;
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
        if (e.window == top && !e.shown) {
            e.shown = true;
            e.shownAt = InputClock::Now();
        }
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

// Input on `aimed` (a control of `window`, or null) made before the input
// that started the run, which no run may carry out: the window showed its
// lock when it was made, or it is on the button whose run is going. Without
// the time it was made, the window's look when it is read counts.
bool runScopeDrops(const QWidget* window, const QWidget* aimed, std::optional<int64_t> made)
{
    return (!made && runScopeShown(window)) || (aimed && runScopeStartedHere(aimed));
}

// True when `top` was shown after the input that started a run and before
// `made` (and the run's end): the run showed it, and input made on it then
// is its own.
bool runScopeShownBy(const QWidget* top, int64_t startMade, int64_t end, int64_t made)
{
    return std::any_of(runScopeShownDuring().begin(), runScopeShownDuring().end(), [&](const auto& s) {
        return s.first == top && s.second > startMade && s.second <= end && s.second < made;
    });
}

// Whether input to `top` made at `made` was made during a run (after the
// input that started it, before its end), whichever window the run held:
// 1 a run of `top` still going (its stop may take it, also while a run it
// started holds another window), 0 a run that drops it, -1 none.
int runScopeMadeDuring(const QWidget* top, int64_t made)
{
    const auto& open = runScopeWindows();
    auto covers = [made](const RunScopeEntry& e) { return e.window && e.startMade >= 0 && made > e.startMade; };
    if (std::any_of(open.begin(), open.end(), [&](const RunScopeEntry& e) { return e.window == top && covers(e); }))
        return 1;
    const int64_t now = InputClock::Now();
    for (const RunScopeEntry& e : open)
        if (covers(e) && !runScopeShownBy(top, e.startMade, now, made))
            return 0;
    for (const EndedRun& r : runScopeEnded())
        if (made > r.startMade && made <= r.end && !runScopeShownBy(top, r.startMade, r.end, made))
            return 0;
    return -1;
}

// Input made during a going run that is aimed at its stop: Esc (the window
// says what it does), a key on the stop button that has the focus, a click
// on the stop (on a start that turned into it, once the window showed the
// stop's word). A key on the start button was meant for the start.
bool runScopeAimedAtStop(QWidget* w, const QEvent* e, int64_t made)
{
    const QWidget* top = w->window();
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        if (static_cast<const QKeyEvent*>(e)->key() == Qt::Key_Escape)
            return true;
        const QWidget* to = w->isWindow() ? w->focusWidget() : w;
        return to && to != top && to->isEnabled() && !runScopeStartedHere(to);
    }
    if (w->isWindow() || !w->isEnabled())
        return false;
    for (const RunScopeEntry& e : runScopeWindows())
        if (e.window == top && e.scope && e.scope->KeepsLive(w))
            return true;
    for (const RunScopeEntry& e : runScopeWindows())
        if (e.window == top && e.scope && e.scope->StopButton() && runScopeHolds(e.scope->StopButton(), w))
            return !runScopeStartedHere(w) || (e.shownAt >= 0 && made > e.shownAt);
    return false;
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
        std::optional<int64_t> made;
        if (key || mouse) {
            made = runScopeInputClock().MadeAt(static_cast<const QInputEvent*>(e));
            if ((t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) && made &&
                runScopeSecondPressOfStart(w, *made)) {
                // its release goes with it
                if (std::find(pressesDropped_.begin(), pressesDropped_.end(), w) == pressesDropped_.end())
                    pressesDropped_.emplace_back(w);
                return true;
            }
            if (dropsMadeDuring(w, e, made))
                return true;
            if (made)
                runScopeLastMade() = std::max(runScopeLastMade(), *made);
            if (made && t == QEvent::MouseButtonPress)
                runScopePresses().last = {w, *made};
        }
        if ((key || mouse) && w->isEnabled() && !w->isWindow())
            runScopeNoteAct(w);
        if (t == QEvent::Show && w->isWindow() && !runScopeWindows().empty())
            runScopeNoteShown(w);
        if ((t == QEvent::EnabledChange || t == QEvent::ShowToParent) && !runScopeFocusBacks().empty())
            runScopeTryFocusBack(w);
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
            return holdKey(w, static_cast<const QKeyEvent*>(e), made);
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
        else if (runScopeDrops(w, w, made))
            return true;
        else if (t == QEvent::MouseButtonPress)
            pressesHeld_.emplace_back(w);
        const auto* m = static_cast<QMouseEvent*>(e);
        runScopeHeldFor(w->window())
            .push_back({w, t, m->position(), m->button(), m->buttons(), m->modifiers(), 0, {}, false});
        return true;
    }

private:
    // Input made after the input that started a run of its window and
    // before the run's end acts only on the run's stop and is dropped
    // elsewhere, however late the window reads it. A release goes as its
    // press went.
    bool dropsMadeDuring(QWidget* w, const QEvent* e, std::optional<int64_t> made)
    {
        const QEvent::Type t = e->type();
        const bool key = t == QEvent::KeyPress || t == QEvent::KeyRelease;
        if (t == QEvent::KeyRelease || t == QEvent::MouseButtonRelease) {
            if (key) {
                const int code = static_cast<const QKeyEvent*>(e)->key();
                auto it = std::find(keysDropped_.begin(), keysDropped_.end(), code);
                if (it == keysDropped_.end())
                    return false;
                keysDropped_.erase(it);
                return true;
            }
            auto it = std::find(pressesDropped_.begin(), pressesDropped_.end(), w);
            if (it == pressesDropped_.end())
                return false;
            pressesDropped_.erase(it);
            return true;
        }
        if (!made)
            return false;
        const int during = runScopeMadeDuring(w->window(), *made);
        if (during < 0 || (during > 0 && runScopeAimedAtStop(w, e, *made)))
            return false;
        if (key)
            keysDropped_.push_back(static_cast<const QKeyEvent*>(e)->key());
        else
            pressesDropped_.emplace_back(w);
        return true;
    }

    bool holdKey(QWidget* w, const QKeyEvent* k, std::optional<int64_t> made)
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
        else if (runScopeDrops(w, aimed, made))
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
    // presses and keys made during a run and dropped, whose release is dropped too
    std::vector<QPointer<QWidget>> pressesDropped_;
    std::vector<int> keysDropped_;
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

namespace {

// Work on a helper thread turns the loop for the innermost run; set as the
// program loads, so a wait outside any run finds it too.
[[maybe_unused]] const bool kTurnHookSet = [] {
    platform::SetTurnHook({// only the window's own thread turns its loop
                           [] {
                               const QCoreApplication* app = QCoreApplication::instance();
                               return app && QThread::currentThread() == app->thread() &&
                                      !runScopeWindows().empty();
                           },
                           [] {
                               QCoreApplication::processEvents(QEventLoop::AllEvents);
                               const auto& open = runScopeWindows();
                               return !open.empty() && open.back().scope && open.back().scope->Stopped();
                           },
                           [](const std::function<void()>& fn) {
                               const QCoreApplication* app = QCoreApplication::instance();
                               QWidget* window = QApplication::activeWindow();
                               if (!app || QThread::currentThread() != app->thread() || RunScope::Depth() > 0 ||
                                   !window) {
                                   fn();
                                   return;
                               }
                               const RunScope lock(window);
                               fn();
                           }});
    return true;
}();

} // namespace

RunScope::RunScope(QWidget* window, QWidget* stopButton) : RunScope(window, stopButton, Flag::Scope) {}

RunScope::RunScope(QWidget* window, QWidget* stopButton, ConfirmStop confirmStop)
    : RunScope(window, stopButton, Flag::Scope, std::move(confirmStop))
{
}

RunScope::RunScope(QWidget* window, QWidget* stopButton, Flag flag, ConfirmStop confirmStop)
    : window_(window ? window->window() : nullptr), stop_(stopButton), ownsFlag_(flag == Flag::Scope)
{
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
    bool outermost = true;
    for (auto it = runScopeWindows().rbegin(); it != runScopeWindows().rend(); ++it)
        if (it->window == window_) {
            e = *it;
            outermost = false;
            break;
        }
    // the test driver counts the runs a window starts
    static const bool logRuns = qEnvironmentVariableIsSet("TIRVO_TEST_LOG_RUNS");
    if (outermost && window_ && logRuns && platform::TestLogActive())
        platform::AppendTestLog("run", window_->objectName().toStdString(), "");
    if (outermost)
        e.startMade = runScopeLastMade();
    e.scope = this;
    runScopeWindows().push_back(e);
    // The lock (or the window's activation) would hand the focus on to the
    // next control that can act, the stop button at last, and keys typed
    // ahead would stop the run: the window itself keeps it while it runs and
    // gives it back after.
    QWidget* f = window_ ? window_->focusWidget() : nullptr;
    // the start locked its own control before the run (the focus then moved
    // on to the next one, the first tool button at last): it is the
    // control the focus goes back to
    if (QWidget* acted = runScopeLastActed(); window_ && acted && acted != f && acted->window() == window_ &&
                                              acted != stopButton && (acted->focusPolicy() & Qt::ClickFocus) &&
                                              (!acted->isEnabled() || !acted->isVisible()))
        f = acted;
    startedBy_ = runScopeStartedBy(f);
    if (const RunScopePress& press = runScopePresses().last;
        press.control && press.control == runScopeLastActed() && qobject_cast<QAbstractButton*>(press.control) &&
        press.control->window() == window_)
        runScopePresses().start = press;
    if (window_ && f != window_ && (!f || f != stopButton) &&
        !(f && stopButton && (runScopeHolds(stopButton, f) || runScopeHolds(f, stopButton)))) {
        focusTaken_ = f;
        tookFocus_ = true;
        window_->setFocus(Qt::OtherFocusReason);
    } else if (QWidget* back = runScopeFocusBack(window_); window_ && f == window_ && back) {
        // a run right after one whose control is not back yet gives it back at its end
        focusTaken_ = back;
        tookFocus_ = true;
    }
    // locked once the run is known: a stop-only button may then turn live
    if (window_)
        runScopeLock(window_, stopButton ? std::vector<QWidget*>{stopButton} : std::vector<QWidget*>{},
                     enabledBefore_);
}

void RunScope::KeepLive(QWidget* control)
{
    if (!window_ || !control || control->window() != window_)
        return;
    live_.emplace_back(control);
    // locked anew, the live controls left out: first back as they were
    for (auto it = enabledBefore_.rbegin(); it != enabledBefore_.rend(); ++it)
        if (it->first)
            it->first->setEnabled(it->second);
    enabledBefore_.clear();
    std::vector<QWidget*> live;
    if (stop_)
        live.push_back(stop_);
    for (const QPointer<QWidget>& l : live_)
        if (l)
            live.push_back(l);
    runScopeLock(window_, live, enabledBefore_);
    if (tookFocus_ && focusTaken_ == control && control->isEnabled()) {
        control->setFocus(Qt::OtherFocusReason);
        tookFocus_ = false;
    }
}

bool RunScope::KeepsLive(const QWidget* w) const
{
    return std::any_of(live_.begin(), live_.end(), [w](const QPointer<QWidget>& l) { return l && runScopeHolds(l, w); });
}

RunScope::~RunScope()
{
    if (window_ && runScopeEndWatcher() &&
        std::count_if(runScopeWindows().begin(), runScopeWindows().end(),
                      [this](const RunScopeEntry& e) { return e.window == window_; }) == 1)
        runScopeEndWatcher()(window_);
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
        else if (focusTaken_)
            runScopeGiveFocusBackLater(window_, focusTaken_);
        else
            window_->clearFocus();
    }
    if (stopConnection_)
        QObject::disconnect(stopConnection_);
    auto& open = runScopeWindows();
    auto it = std::find_if(open.rbegin(), open.rend(), [this](const RunScopeEntry& e) { return e.scope == this; });
    const int64_t startMade = it != open.rend() ? it->startMade : -1;
    if (it != open.rend())
        open.erase(std::next(it).base());
    if (window_ && !Active(window_) && startMade >= 0) {
        auto& ended = runScopeEnded();
        if (ended.size() >= 16)
            ended.erase(ended.begin());
        ended.push_back({startMade, InputClock::Now()});
    }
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

void RunScope::SetEndWatcher(EndWatcher watcher)
{
    runScopeEndWatcher() = std::move(watcher);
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

void AtNextTurn(QObject* owner, std::function<void()> then)
{
    auto* timer = new QTimer(owner);
    timer->setSingleShot(true);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, owner, [timer, then = std::move(then)] {
        timer->deleteLater();
        then();
    });
    timer->start();
}

} // namespace ui
