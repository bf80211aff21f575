// Windows that open with an empty pane say in it what to do first, naming
// controls the window shows by their captions, until there is content.
#include "ProgramWindows.h"

#include "generators/FormGruppen.h"
#include "generators/formTippeditor.h"
#include "platform/ui/EmptyHint.h"
#include "platform/ui/Grid.h"
#include "systems/formLottoGarantie.h"
#include "tools/FormImpExp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace test_EmptyHints_cases {
namespace {

// The hint a pane shows now: a text box's while it is empty, a grid's own.
QString shownHint(QWidget* pane)
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(pane))
        return edit->document()->isEmpty() ? edit->placeholderText() : QString();
    return ui::ShownEmptyHint(pane);
}

// What a user can read as a control's name in the window: the captions of
// its shown buttons and the headers of its shown grids. `usable` takes only
// the buttons that take a click now.
QStringList shownNames(QWidget* window, bool usable)
{
    QStringList names;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && (b->isEnabled() || !usable))
            names << QString(b->text()).remove('&');
    for (QHeaderView* h : window->findChildren<QHeaderView*>())
        if (h->isVisible() && h->model())
            for (int c = 0; c < h->count(); ++c)
                names << h->model()->headerData(c, Qt::Horizontal).toString();
    return names;
}

struct EmptyPane {
    const char* window;
    std::function<std::unique_ptr<ui::Form>()> make;
    const char* pane;
};

class EmptyHints : public testenv::ProgramWindowsTest {
protected:
    void SetUp() override
    {
        ProgramWindowsTest::SetUp();
        // the room under the main window's tool bar, in twips, as it sets it
        gChildTop = 1200;
        gChildLeft = 0;
        gChildHeight = 8000;
        gChildWidth = 15000;
    }
    // The window as its menu item opens it, with the pane that starts empty.
    QWidget* open(ui::Form& form, const char* pane)
    {
        form.EnsureLoaded();
        form.show();
        form.Form_Activate();
        // the queued layout, as the first paint would
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 100)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return form.findChild<QWidget*>(pane);
    }
};

TEST_F(EmptyHints, EmptyPanesNameWhatToDoFirst)
{
    const EmptyPane panes[] = {
        {"list import", [] { return std::make_unique<tools::FormImpExp>("2"); }, "txtImport"},
        {"system import", [] { return std::make_unique<tools::FormImpExp>("3"); }, "txtImport"},
        {"tip/system editor", [] { return std::make_unique<formTippeditor>(); }, "Grid2"},
        {"guarantee", [] { return std::make_unique<formLottoGarantie>(); }, "txtGarantie"},
        {"group play", [] { return std::make_unique<FormGruppen>(); }, "Grid1"},
    };
    const QRegularExpression quoted(QString::fromUtf8("„([^“]+)“"));
    for (const EmptyPane& p : panes) {
        SCOPED_TRACE(p.window);
        auto form = p.make();
        QWidget* pane = open(*form, p.pane);
        ASSERT_TRUE(pane && pane->isVisible());
        const QString hint = shownHint(pane);
        ASSERT_FALSE(hint.isEmpty());
        // the first step is one the user can take now, the later ones are
        // named as the window shows them
        const QStringList usable = shownNames(form.get(), true), shown = shownNames(form.get(), false);
        int named = 0;
        for (auto m = quoted.globalMatch(hint); m.hasNext(); ++named) {
            const QString name = m.next().captured(1);
            const QStringList& names = named == 0 ? usable : shown;
            EXPECT_TRUE(names.contains(name)) << "\"" << name.toStdString() << "\" is no control of the window: "
                                              << names.join(" | ").toStdString();
        }
        EXPECT_GT(named, 0) << hint.toStdString();
        form->close();
    }
}

// The group table's hint goes once a group has its numbers, typed as a user
// types them.
TEST_F(EmptyHints, TheGroupHintGoesWithTheFirstNumbers)
{
    FormGruppen groups;
    auto* grid = qobject_cast<ui::Grid*>(open(groups, "Grid1"));
    ASSERT_TRUE(grid);
    ASSERT_FALSE(ui::ShownEmptyHint(grid).isEmpty()) << "one group row without numbers";
    const int numbers = static_cast<int>(GruppenSpalte::Zahlen);
    groups.activateWindow();
    grid->setFocus();
    grid->SetCurrentCell(1, numbers);
    QApplication::processEvents();
    auto type = [](int key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    };
    ASSERT_TRUE(QApplication::focusWidget());
    for (const char* k : {"1", " ", "2", " ", "3"})
        type(k[0] == ' ' ? Qt::Key_Space : Qt::Key_0 + (k[0] - '0'), QString::fromLatin1(k));
    type(Qt::Key_Return, "\r");
    QApplication::processEvents();
    ASSERT_FALSE(grid->CellText(1, numbers).trimmed().isEmpty()) << "the typed numbers reach the cell";
    EXPECT_TRUE(ui::ShownEmptyHint(grid).isEmpty());
    groups.close();
}

} // namespace
} // namespace test_EmptyHints_cases
