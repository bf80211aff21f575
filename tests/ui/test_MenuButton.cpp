// The command button with a drop-down menu: numbered items with keys, items
// that are disabled or hidden, one menu event, the pressed state, the
// balloon tip, and test scripts that choose items by number, key or caption.
#include "TestEnv.h"

#include "platform/TestLog.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/TestScript.h"

#include <QAction>
#include <QMenu>

#include <vector>

namespace test_MenuButton_cases {
namespace {

struct Window : QWidget {
    ui::MenuButton* cmdSelect = new ui::MenuButton(this);
    std::vector<std::pair<int, QString>> clicks;
    Window()
    {
        cmdSelect->setObjectName("cmdSelect");
        cmdSelect->AddItem("alle Zahlen", "btnALL");
        cmdSelect->AddItem("&gerade Zahlen", "btnEven");
        cmdSelect->AddItem("bisher nicht gezogen");
        cmdSelect->AddItem("mehr als 0 mal gezogen");
        connect(cmdSelect, &ui::MenuButton::MenuClick, this,
                [this](int n, const QString& key) { clicks.push_back({n, key}); });
    }
};

class MenuButtonTest : public testenv::ProgramFolderTest {};

TEST_F(MenuButtonTest, ItemsAreChosenByNumberKeyOrCaption)
{
    Window w;
    w.show();   // a script acts only on what is on the screen
    EXPECT_EQ(w.cmdSelect->ItemCount(), 4);
    EXPECT_EQ(w.cmdSelect->Menu()->actions().size(), 4);
    const struct {
        const char* line;
        int item;   // 0: the step fails
    } cases[] = {
        {"click cmdSelect/1", 1},
        {"click cmdSelect/btnEven", 2},
        {"click cmdSelect/gerade", 0},   // a caption up to its first blank is no item
        {"click cmdSelect/3", 3},
        {"click cmdSelect/9", 0},
        {"click cmdSelect/btnOdd", 0},
    };
    for (const auto& c : cases) {
        w.clicks.clear();
        const QString err = ui::TestScript::Perform(&w, c.line);
        if (c.item) {
            EXPECT_TRUE(err.isEmpty()) << c.line << ": " << err.toStdString();
            ASSERT_EQ(w.clicks.size(), 1u) << c.line;
            EXPECT_EQ(w.clicks[0].first, c.item) << c.line;
            EXPECT_EQ(w.clicks[0].second, w.cmdSelect->ItemKey(c.item)) << c.line;
        } else {
            EXPECT_FALSE(err.isEmpty()) << c.line;
            EXPECT_TRUE(w.clicks.empty()) << c.line;
        }
    }
    // a caption without blanks is found without its accelerator mark
    w.cmdSelect->SetItemCaption(3, "&Keine");
    w.clicks.clear();
    EXPECT_TRUE(w.cmdSelect->ScriptClick("Keine"));
    ASSERT_EQ(w.clicks.size(), 1u);
    EXPECT_EQ(w.clicks[0], std::make_pair(3, QString()));
    // choosing through the menu's own action gives the same event
    w.clicks.clear();
    w.cmdSelect->Item(4)->trigger();
    ASSERT_EQ(w.clicks.size(), 1u);
    EXPECT_EQ(w.clicks[0].first, 4);
}

TEST_F(MenuButtonTest, DisabledAndHiddenItemsGiveNoEvent)
{
    Window w;
    w.cmdSelect->SetItemEnabled(2, false);
    w.cmdSelect->SetItemVisible(3, false);
    EXPECT_FALSE(w.cmdSelect->ItemEnabled(2));
    EXPECT_FALSE(w.cmdSelect->ItemVisible(3));
    EXPECT_FALSE(w.cmdSelect->ChooseItem(2));
    EXPECT_FALSE(w.cmdSelect->ChooseItem(3));
    EXPECT_FALSE(ui::TestScript::Perform(&w, "click cmdSelect/btnEven").isEmpty());
    EXPECT_TRUE(w.clicks.empty());
    EXPECT_EQ(*w.cmdSelect->ScriptDump(), (QStringList{"1\talle Zahlen\tbtnALL", "2\t&gerade Zahlen\tbtnEven\tdisabled",
                                                       "3\tbisher nicht gezogen\t\thidden",
                                                       "4\tmehr als 0 mal gezogen\t"}));
    w.cmdSelect->SetItemEnabled(2, true);
    EXPECT_TRUE(w.cmdSelect->ChooseItem(2));
    // a disabled button gives no item either
    w.cmdSelect->setEnabled(false);
    EXPECT_FALSE(w.cmdSelect->ChooseItem(1));
    EXPECT_EQ(w.clicks.size(), 1u);
}

TEST_F(MenuButtonTest, AClickOpensTheMenuWhichAScriptOnlyLogs)
{
    Window w;
    w.show();
    w.cmdSelect->Menu()->setObjectName("mnuSelect");
    // outside a script run the menu pops up without waiting
    EXPECT_TRUE(ui::TestScript::Perform(&w, "click cmdSelect").isEmpty());
    EXPECT_TRUE(w.cmdSelect->Menu()->isVisible());
    w.cmdSelect->Menu()->hide();
    EXPECT_TRUE(w.clicks.empty());
}

TEST_F(MenuButtonTest, PressedStateAndBalloon)
{
    Window w;
    EXPECT_FALSE(w.cmdSelect->Pressed());
    w.cmdSelect->SetPressed(true);
    EXPECT_TRUE(w.cmdSelect->Pressed());
    EXPECT_TRUE(w.cmdSelect->isChecked());
    // a click opens the menu and leaves the state as set
    w.cmdSelect->click();
    w.cmdSelect->Menu()->hide();
    EXPECT_TRUE(w.cmdSelect->Pressed());
    w.cmdSelect->SetPressed(false);
    EXPECT_FALSE(w.cmdSelect->isChecked());
    EXPECT_FALSE(w.cmdSelect->isCheckable());

    w.cmdSelect->SetBalloon("Übertrag", "der sichtbaren <Werte>\r\nzweite Zeile", 1);
    EXPECT_EQ(w.cmdSelect->BalloonTitle(), "Übertrag");
    EXPECT_EQ(w.cmdSelect->BalloonText(), "der sichtbaren <Werte>\r\nzweite Zeile");
    EXPECT_EQ(w.cmdSelect->BalloonIcon(), 1);
    EXPECT_EQ(w.cmdSelect->toolTip(), "<b>&#x2139; Übertrag</b><br>der sichtbaren &lt;Werte&gt;<br>zweite Zeile");
    ui::SetBalloonTip(w.cmdSelect, "", "nur Text");
    EXPECT_EQ(w.cmdSelect->toolTip(), "nur Text");
}

} // namespace

} // namespace test_MenuButton_cases
