// The main window's size and place between runs, asked for on closing.
#include "TestEnv.h"

#include "app/ModPositionSave.h"
#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/Twips.h"
#include "platform/profile.h"
#include "platform/ui/ToolPlacement.h"

#include <QWidget>

namespace test_WindowPosition_cases {
namespace {

using platform::profile::GetString;
namespace pm = platform::modal;

// Holds a window of known size and place, which ModPositionSave stores in the ini file and sets
// again from there. Both sides get the path from the global gHauptIni, so a test writes that file,
// calls save or restore and then reads the file or the window. Saving asks a question first: its
// answer must be queued in TestResponder before the call, unless the file already holds
// DontAscSave=1.
class WindowPosition : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gHauptIni = tmp("TIRVO2022.ini");
        w.setObjectName("frmMain");
        w.move(Twips::ToPixels(900), Twips::ToPixels(600));
        // A twip is 1/1440 inch, so at 96 dpi a pixel is 15 of them: 12000 x 7500 becomes 800 x
        // 500 pixels and converts back without a remainder, as the exact comparisons need.
        w.resize(Twips::ToPixels(12000), Twips::ToPixels(7500));
    }
    // A missing key reads as "-", so one that was not written can be told from one stored as 0.
    std::string get(const char* key) { return GetString("FRMMAIN", key, "-", gHauptIni); }
    QWidget w;
};

TEST_F(WindowPosition, TheAnswerDecidesWhatIsStored)
{
    // Yes stores the size in twips, No stores zeros in its place, and the ticked box adds
    // DontAscSave=1. Without the tick that key is not written.
    struct Case {
        const char* answer;
        const char* save;
        const char* height;
        const char* width;
        const char* dontAsk;
    } cases[] = {
        {"msgbox Yes", "1", "7500", "12000", "-"},
        {"msgbox No", "0", "0", "0", "-"},
        {"msgbox-check Yes", "1", "7500", "12000", "1"},
    };
    for (const auto& c : cases) {
        testenv::WriteFile(gHauptIni, "");
        pm::TestResponder::Push(c.answer);
        ModPositionSave::SaveFensterposition(&w);
        EXPECT_EQ(pm::TestResponder::Pending(), 0u);
        EXPECT_EQ(get("SAVE"), c.save) << c.answer;
        EXPECT_EQ(get("HEIGHT"), c.height) << c.answer;
        EXPECT_EQ(get("WIDTH"), c.width) << c.answer;
        EXPECT_EQ(get("DontAscSave"), c.dontAsk) << c.answer;
    }
    // the keys in their order, the position too
    testenv::WriteFile(gHauptIni, "");
    pm::TestResponder::Push("msgbox Yes");
    ModPositionSave::SaveFensterposition(&w);
    EXPECT_EQ(testenv::ReadFile(gHauptIni), "[FRMMAIN]\r\nSAVE=1\r\nHEIGHT=7500\r\nWIDTH=12000\r\nTOP=" +
                                                std::to_string(Twips::FromPixels(w.y())) + "\r\nLEFT=" +
                                                std::to_string(Twips::FromPixels(w.x())) + "\r\n");
}

TEST_F(WindowPosition, TickedNoStopsTheQuestionAndKeepsTheStoredPlace)
{
    testenv::WriteFile(gHauptIni, "[FRMMAIN]\r\nSAVE=1\r\nHEIGHT=6000\r\nWIDTH=10500\r\nTOP=300\r\nLEFT=450\r\n");
    pm::TestResponder::Push("msgbox-check No");
    ModPositionSave::SaveFensterposition(&w);
    EXPECT_EQ(get("SAVE"), "0");
    EXPECT_EQ(get("DontAscSave"), "1");
    // from now on nothing is asked (no answer is queued) and nothing written
    testenv::WriteFile(gHauptIni, "[FRMMAIN]\r\nSAVE=1\r\nHEIGHT=6000\r\nWIDTH=10500\r\nTOP=300\r\nLEFT=450\r\n"
                                  "DontAscSave=1\r\n");
    const std::string before = testenv::ReadFile(gHauptIni);
    // The window measures 12000 x 7500 and the file says 10500 x 6000, so a save that went through
    // would change the text.
    ModPositionSave::SaveFensterposition(&w);
    EXPECT_EQ(testenv::ReadFile(gHauptIni), before);
    ModPositionSave::RestoreFensterposition(&w);
    EXPECT_EQ(Twips::FromPixels(w.width()), 10500);
    EXPECT_EQ(Twips::FromPixels(w.height()), 6000);
}

TEST_F(WindowPosition, ASmallOrDamagedSizeGivesTheCentredDefault)
{
    // The lower limit is 3000 twips: a height of 2999 is refused, 3000 x 3000 is taken. A width
    // that is no number is refused as well. With SAVE=0 the stored size is not applied, so 2999
    // has no effect there. That case has to stay last, because the check after the loop reads the
    // width it leaves.
    struct Case {
        const char* ini;
        bool centred;
    } cases[] = {
        {"SAVE=1\r\nHEIGHT=2999\r\nWIDTH=12000\r\nTOP=0\r\nLEFT=0\r\nDontAscSave=1\r\n", true},
        {"SAVE=1\r\nHEIGHT=5000\r\nWIDTH=abc\r\nTOP=0\r\nLEFT=0\r\nDontAscSave=1\r\n", true},
        {"SAVE=1\r\nHEIGHT=3000\r\nWIDTH=3000\r\nTOP=15\r\nLEFT=30\r\nDontAscSave=1\r\n", false},
        {"SAVE=0\r\nHEIGHT=2999\r\nWIDTH=12000\r\nTOP=0\r\nLEFT=0\r\nDontAscSave=1\r\n", false},
    };
    // the centred default is 15000 x 9000 twips where the work area holds
    // it, else the work area
    const QRect area = ui::ClientWorkArea(&w);
    const int centredW = std::min(Twips::ToPixels(15000), area.width());
    const int centredH = std::min(Twips::ToPixels(9000), area.height());
    for (const auto& c : cases) {
        testenv::WriteFile(gHauptIni, std::string("[FRMMAIN]\r\n") + c.ini);
        w.setWindowState(Qt::WindowNoState);
        // A centred case leaves the window at the default size, so it is set back first; the
        // SAVE=0 case needs the 12000 to compare with.
        w.resize(Twips::ToPixels(12000), Twips::ToPixels(7500));
        ModPositionSave::RestoreFensterposition(&w);
        if (c.centred) {
            EXPECT_EQ(w.width(), centredW) << c.ini;
            EXPECT_EQ(w.height(), centredH) << c.ini;
            EXPECT_TRUE(area.contains(w.geometry())) << c.ini;
            // A damaged size also takes DontAscSave from 1 back to 0, the value 1 being the one
            // that keeps the question away.
            EXPECT_EQ(get("DontAscSave"), "0") << c.ini;
        } else {
            EXPECT_NE(Twips::FromPixels(w.width()), 15000) << c.ini;
            EXPECT_EQ(get("DontAscSave"), "1") << c.ini;
        }
    }
    EXPECT_EQ(Twips::FromPixels(w.width()), 12000) << "SAVE=0 keeps the window's own size";
}

// The saved place is the frame's (title bar and borders included): a frame
// that would not lie wholly on the screen gives the centred window. At
// 1366 x 768 with a panel of 28 pixels.
TEST(WindowPlace, TheFrameGoesWhereItWasSaved)
{
    const QRect area(0, 0, 1366, 740);
    const QSize standard(1000, 600);
    // (1366 - 1000) / 2 = 183 and (740 - 600) / 2 = 70.
    const QRect mitte(183, 70, 1000, 600);   // 1000 x 600 centred
    // A frame equal to the area still counts as inside. The third sticks out by one pixel at the
    // left and 20 at the top; the fifth ends at 1000 + 600 = 1600, beyond 1366.
    struct Case {
        const char* what;
        QRect saved;
        bool gespeichert;
        QRect frame;
    } cases[] = {
        {"a window that filled the screen", {0, 0, 1366, 740}, true, {0, 0, 1366, 740}},
        {"a smaller one", {40, 30, 802, 521}, true, {40, 30, 802, 521}},
        {"its title bar above the screen", {-1, -20, 1368, 745}, false, mitte},
        {"saved on a larger screen", {0, 0, 1920, 1080}, false, mitte},
        {"partly off at the right", {1000, 100, 600, 400}, false, mitte},
        {"on another screen, gone now", {1500, 100, 600, 400}, false, mitte},
        {"nothing saved", {}, false, mitte},
    };
    for (const auto& c : cases) {
        const ModPositionSave::Platz p = ModPositionSave::FensterPlatz(c.saved, area, standard);
        EXPECT_EQ(p.gespeichert, c.gespeichert) << c.what;
        EXPECT_EQ(p.frame, c.frame) << c.what;
        EXPECT_TRUE(area.contains(p.frame)) << c.what << ": the whole frame on the screen";
    }
    // a screen smaller than the standard window: the frame fills it
    const auto klein = ModPositionSave::FensterPlatz({-5, 0, 500, 400}, QRect(0, 0, 800, 560), standard);
    // The -5 puts the saved frame outside, and 1000 x 600 is then cut in both directions, which
    // leaves no margin to centre in.
    EXPECT_EQ(klein.frame, QRect(0, 0, 800, 560));
}

// Saved on closing and put back at the next start: the same place and size;
// one off the work area or larger than it gives the centred window.
TEST_F(WindowPosition, AStoredPlaceComesBackWhole)
{
    const QRect area = ui::ClientWorkArea(&w);
    w.setGeometry(area.x() + 40, area.y() + 30, 700, 450);
    testenv::WriteFile(gHauptIni, "");
    pm::TestResponder::Push("msgbox Yes");
    ModPositionSave::SaveFensterposition(&w);
    const QRect saved = w.geometry();
    w.setGeometry(area.x(), area.y(), 400, 300);
    ModPositionSave::RestoreFensterposition(&w);
    EXPECT_EQ(w.geometry(), saved);
    // The window is not shown in this test, so it has no title bar or borders, and frame and
    // content start at the same point.
    EXPECT_EQ(w.frameGeometry().topLeft(), saved.topLeft());

    // These sizes pass the 3000 limit, so it is the place or the excess that gets them refused. At
    // 96 dpi the first starts 200 pixels left of zero, the second about 100 pixels before the far
    // corner though it is 400 wide, and the third is 200 pixels too large each way.
    struct Case {
        int left, top, width, height;
    } cases[] = {
        {-3000, -1500, 6000, 4500},
        {Twips::FromPixels(area.right()) - 1500, Twips::FromPixels(area.bottom()) - 1500, 6000, 4500},
        {0, 0, Twips::FromPixels(area.width()) + 3000, Twips::FromPixels(area.height()) + 3000},
    };
    for (const Case& c : cases) {
        testenv::WriteFile(gHauptIni, "[FRMMAIN]\r\nSAVE=1\r\nHEIGHT=" + std::to_string(c.height) + "\r\nWIDTH=" +
                                          std::to_string(c.width) + "\r\nTOP=" + std::to_string(c.top) +
                                          "\r\nLEFT=" + std::to_string(c.left) + "\r\nDontAscSave=1\r\n");
        ModPositionSave::RestoreFensterposition(&w);
        EXPECT_TRUE(area.contains(w.frameGeometry())) << c.left << "," << c.top;
        EXPECT_EQ(w.width(), std::min(Twips::ToPixels(15000), area.width())) << c.left << "," << c.top;
        EXPECT_EQ(get("DontAscSave"), "1") << "a place off the screen is no damaged entry";
    }
}

} // namespace

} // namespace test_WindowPosition_cases
