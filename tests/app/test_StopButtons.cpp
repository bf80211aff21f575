// The stop buttons of the real windows are off while nothing runs: after the
// window opened and after what a user does there between runs.
#include "ProgramWindows.h"
#include "TabWalk.h"
#include "platform/ui/ToggleButton.h"

#include <QAbstractButton>
#include <QApplication>

#include <functional>

namespace test_StopButtons_cases {
namespace {

class StopButtons : public testenv::ProgramWindowsTest {};

// Searches all descendants of the window by object name; the index is part of the name, as in
// cmdButton(1). A name no button carries gives null, and the steps below click the result
// unchecked.
QAbstractButton* stopButtonsFind(QWidget* w, const QString& name)
{
    return w->findChild<QAbstractButton*>(name);
}

TEST_F(StopButtons, AreOffWhileNothingRuns)
{
    namespace fe = filters::entries;
    struct Case {
        const char* what;
        // The address is the key for WindowsByEntry, so it has to be that of the very entry
        // registered there.
        const actions::Window* entry;
        const char* stop;
        // Left empty when the window is only checked once open; the loop tests for that before
        // calling, since calling an empty std::function throws.
        std::function<void(ui::Form&)> between;  // what a user does between runs
    };
    const auto choose = [](ui::Form& f) {
        for (int n : {23, 5, 41, 17, 9})
            stopButtonsFind(&f, QString("btnZahl(%1)").arg(n))->click();
    };
    const Case cases[] = {
        {"GEWINN-ERMITTLUNG", &analysis::entries::FormGEWINNE, "cmdButton(1)", {}},
        {"Renner und Penner", &analysis::entries::TopFlop, "cmdButton(1)",
         [](ui::Form& f) { stopButtonsFind(&f, "cmdButton(2)")->click(); }},
        {"ZF05", &fe::ZF05, "cmdButton(1)", [](ui::Form& f) { stopButtonsFind(&f, "cmdButton(3)")->click(); }},
        {"number choice, numbers chosen", &systems::entries::Systemauswahl, "cmdButton(1)", choose},
        {"number choice, taken as a row", &systems::entries::Systemauswahl, "cmdButton(1)",
         [&](ui::Form& f) {
             choose(f);
             stopButtonsFind(&f, "cmdButton(8)")->click();
         }},
        {"F30", &fe::F30, "cmdButton(1)", {}},
        // a run ends by turning every button of the bar on again
        {"Zahlen im Tipp, open cancelled", &analysis::entries::ZahlenImTipp, "cmdButton(4)",
         [](ui::Form& f) {
             // The answer is queued before the click because click() runs the button's handlers
             // before it returns, so a box they open needs its answer by then.
             platform::modal::TestResponder::Push("cancel");
             stopButtonsFind(&f, "cmdButton(2)")->click();
         }},
        {"Zahlen im Tipp vergleichen, lists shown", &analysis::entries::ZahlenImTippVergleichen, "cmdButton(4)",
         [](ui::Form& f) { stopButtonsFind(&f, "cmdButton(2)")->click(); }},
        {"number finder's analysis panel", &analysis::entries::ZahlenFinder, "cmdAnalyse(5)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ui::Form> f = testenv::WindowsByEntry().at(c.entry)();
        f->EnsureLoaded();
        f->show();
        testenv::tabWalkSettle();
        QAbstractButton* stop = stopButtonsFind(f.get(), c.stop);
        ASSERT_NE(stop, nullptr);
        // Checks the label too: a wrong index could hit some other button that happens to be off,
        // and the test would pass without having looked at the stop.
        ASSERT_TRUE(stop->text().contains("Ab")) << stop->text().toStdString();
        EXPECT_FALSE(stop->isEnabled()) << "once open";
        if (c.between) {
            c.between(*f);
            // Lets events posted by the step run first, so a button turned on by a delayed handler
            // is still noticed.
            QApplication::processEvents();
            EXPECT_FALSE(stop->isEnabled()) << "after the user's step";
        }
        f->close();
    }
}

} // namespace
} // namespace test_StopButtons_cases
