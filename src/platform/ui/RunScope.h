#pragma once
// One long run of a window, from its start to its end (also an early return
// or an exception): every control of the window but the stop button is
// disabled (the panel that holds the button stays usable for it), closing is
// refused, the wait cursor shows. The scope holds the run's stop: the stop
// button handed to it stops the run, and the run learns of it only through
// Progress() (a window asks Stopped()). At the end each control and the
// cursor are as they were before; a run inside another one has a stop of its
// own, so the outer run keeps its state. A click or key made after the input
// that started the run and before its end (by the window system's stamp on
// it, however late the window reads it) acts only on the run's stop (Esc
// goes to the window at once: it closes or stops as the window says) and is
// dropped elsewhere, in whatever window reads it (the main window once a tool
// window has closed, a window shown after the run); a box or dialog the run
// showed takes what was made on it once shown. Input made before, read
// during the run, counts as the control looked when it was made: held and
// carried out after the run, in the order the user made it, unless it is
// on the button whose run is going. The second press of a double click on
// the button whose click started the run (within the desktop's double-click
// time of the first) is part of that click: it neither stops the run nor
// starts another. Without stamps (input the program makes itself) the
// window's look when it is read counts. The focus the run took
// goes back to its control, also to the control that started the run when
// the start had locked it, once it can take it again.
#include "platform/RunProgress.h"
#include "platform/ui/WaitCursor.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QProgressBar;
class QWidget;

namespace ui {

// What a window shows at once when its stop is clicked, before the run has
// put back what it changed.
inline constexpr const char* kWirdAbgebrochen = "Wird abgebrochen …";

class RunScope {
public:
    // `window` or the window it sits in is locked; stopButton may be null
    // (a run without stop) and may sit in any panel of the window.
    explicit RunScope(QWidget* window, QWidget* stopButton = nullptr);
    // A stop that asks first: a click on the stop button stops the run only
    // when `confirmStop` (the window's own question) answers true.
    using ConfirmStop = std::function<bool()>;
    RunScope(QWidget* window, QWidget* stopButton, ConfirmStop confirmStop);
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    // A button that does nothing but stop runs: disabled now and whenever
    // no run holds it, live only while a scope takes it as its stop. (A start
    // button that turns into the stop keeps its own state instead.)
    static void StopOnly(QWidget* button);

    // A control of the window that stays usable while the run goes, as the
    // stop does (the window carries out what it is given after the run);
    // it keeps the focus when the run took it from it.
    void KeepLive(QWidget* control);

    QWidget* StopButton() const { return stop_; }
    bool KeepsLive(const QWidget* w) const;
    // The button whose click or key started this run (it had the focus and
    // was the last control acted on); null for a run started otherwise.
    QWidget* StartedBy() const { return startedBy_; }

    // True once the stop button (or Stop) asked this run to end.
    bool Stopped() const;
    void Stop();
    // Lets queued events run (a click on the stop button among them); true
    // when the run is to stop.
    bool YieldStopped();
    // The progress callback for a module: shows done/total on `bar` (when
    // given), runs `each` (when given), yields, and answers false on a stop.
    RunProgress Progress(QProgressBar* bar = nullptr, std::function<void(int64_t, int64_t)> each = {});

    // Stops every run that holds `window` (a window closed during its run,
    // see Form::SetStopThenClose); false when none does.
    static bool StopRunsOf(const QWidget* window);

    // One progress step of the innermost run: the step watcher sees it
    // first, then queued events run. The program's DoEvents() comes here
    // too, so a run that yields through it counts its steps as well.
    static void YieldStep();
    // Told of every progress step: the window of the innermost run, the
    // steps that window's run has made (from 1) and its milliseconds so far.
    // The test driver acts here, at a point of the run and not at a time.
    using StepWatcher = std::function<void(QWidget* window, int64_t steps, int64_t ms)>;
    static void SetStepWatcher(StepWatcher watcher);
    // Told when the outermost run of a window is about to end, while it
    // still holds the window (the test driver lets a person's timed input
    // be made before the end).
    using EndWatcher = std::function<void(QWidget* window)>;
    static void SetEndWatcher(EndWatcher watcher);

    // The control that had the focus of `window` (or the window it sits in)
    // when a run now holding it took the focus away; null when none did.
    // Keys typed meanwhile reach the window, which holds them for after the
    // run, as it holds clicks.
    static QWidget* FocusTaken(const QWidget* window);

    // True while a run scope holds `window` (or the window it sits in).
    static bool Active(const QWidget* window);
    // Runs scopes currently open, innermost last.
    static int Depth();

private:
    friend class Form;
    // who takes the stop button: a lock for windows that keep their own stop
    // leaves it to them
    enum class Flag { Scope, Window };
    RunScope(QWidget* window, QWidget* stopButton, Flag flag, ConfirmStop confirmStop = {});

    QPointer<QWidget> window_;
    QPointer<QWidget> stop_;
    std::vector<QPointer<QWidget>> live_;
    bool ownsFlag_ = true;
    // shared with the button's handler, which may outlive a disconnect in flight
    std::shared_ptr<bool> stopped_ = std::make_shared<bool>(false);
    std::vector<std::pair<QPointer<QWidget>, bool>> enabledBefore_;
    QPointer<QWidget> focusTaken_;
    QPointer<QWidget> startedBy_;
    bool tookFocus_ = false;
    WaitCursor cursor_;
    QMetaObject::Connection stopConnection_;
};

// Calls `then` at the event loop's next turn, by a timer of its own owned by
// `owner`: what a handler showed is painted first. Not a posted call: inside
// one the paints asked for would wait until `then` returned.
void AtNextTurn(QObject* owner, std::function<void()> then);

} // namespace ui
