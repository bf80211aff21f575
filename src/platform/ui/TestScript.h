#pragma once
// TIRVO_TEST_SCRIPT: once start-up is complete, the lines of a file are
// performed in order as a user would, each on the control with that
// objectName in the active window (the top modal window, else the main
// window). Modals met on the way take their answers from TIRVO_TEST_ANSWERS.
// After the last line the main window is closed through its normal unload.
// An unknown name or a failed step is logged and ends the program with exit
// code 4; so does a script that ends while a modal window it did not close
// stays open, unless the next answer is that window's close ("window NAME
// close"); any other answer there is a misfit (exit code 3). A click, a key
// or a value on a control no user could see (hidden, outside its window, in
// a window not shown; for keys also the widget with the focus) is a misfit
// too, logged with the control and why. When for
// TIRVO_TEST_WATCHDOG seconds (default 60, 0 = never) no step, no progress
// step of a run and no modal came, what the screen shows is logged and the
// program ends with exit code 6.
//
//   click NAME | click NAME/ITEM       header GRID COL [right]
//   cell GRID ROW COL [right]          type GRID ROW COL TEXT
//   set NAME TEXT                      select LIST INDEX
//   dump NAME FILE                     key NAME KEY
//   typekeys NAME TEXT                 dblclick LIST INDEX
//   copy FROM TO   (a file as it is at that step)
//   hover NAME (the pointer enters it)
//   shot NAME FILE (what the control shows, as a PNG picture)
//   during WINDOW step N STEP (once the run in the window named WINDOW has
//   made N progress steps, STEP is performed in it at that step, e.g.
//   "click cmdStop"; a script that ends before is a failed step)
//   during WINDOW MS STEP (the same once the run has lasted MS milliseconds,
//   for where a time is the point)
// A multi-line text box takes "\n" and "\t" in TEXT as line break and tab.
// KEY is pressed and released on the control: "F8", "V", "Ctrl+V", "Ctrl".
#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace ui {

class TestScript {
public:
    // duringStartup: until StartupComplete the lines act only on a modal
    // window start-up shows.
    static void Start(const std::string& scriptFile, std::function<QWidget*()> mainWindow,
                      bool duringStartup = false);
    static void StartupComplete();
    // True from Start until the last line is done: tool windows are then
    // driven by the script, not closed by queued answers.
    static bool Running();
    // Performs one line on `window`; the reason of a failure, or "" when the
    // step was done. A click, key or value meant for a control that is not
    // on the screen is refused and sets `unseen`.
    static QString Perform(QWidget* window, const QString& line, bool* unseen = nullptr);
};

} // namespace ui
