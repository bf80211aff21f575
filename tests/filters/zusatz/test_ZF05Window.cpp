// The window ZF05 driven offscreen: the stored ticks and limits, the input
// rules of the group boxes, the slider, the ticks of the frames, the
// analysis button and the rule for fifty recommended numbers.
#include "KeyDrive.h"
#include "WindowControls.h"
#include "OpenList.h"
#include "TenDraws.h"
#include "TestEnv.h"

#include "core/Globals.h"
#include "filters/zusatz/ZF05.h"
#include "core/Lotterie.h"
#include "core/VbRuntime.h"
#include "platform/Modal.h"
#include "platform/Twips.h"
#include "platform/profile.h"
#include "platform/ui/Frame.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using namespace testenv;
using platform::modal::TestResponder;
using namespace modNachbarzahlen;
using zusatzfilter::ZF05;

namespace {

// Points the program's global paths at a temporary folder, writes ten EuroJackpot draws there and
// runs the real window against them. Most tests call Form_Load, which takes ticks and limits from
// the main ini, and then Form_Activate, which analyses the draw file and fills the number boxes.
// Whatever a test wants the window to read must therefore be on disk before the call that reads
// it. Results are checked through the controls, looked up by name and index, and through the two
// ini files. Controls.ini and the main ini are separate, so a key has to be looked up in the right
// one.
class ZF05Window : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        TestResponder::Enable(true);
        gControlsIni = tmp("Controls.ini");
        gHauptIni = tmp("TIRVO2022.ini");
        testenv::NameOpenList(tmp("Liste.qxt"), tmp("Liste.ini"));
        gZiehungsDatei = tmp("EuroJackpot.dat");
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        WriteFile(gZiehungsDatei, RecordBytes(TenDraws()));
    }
    void TearDown() override
    {
        TestResponder::Clear();
        ProgramFolderTest::TearDown();
    }
    // The draw file is the records' memory laid end to end with no header, so its length must be a
    // whole multiple of sizeof(ZiehungSatz).
    static std::string RecordBytes(const std::vector<ZiehungSatz>& d)
    {
        return std::string(reinterpret_cast<const char*>(d.data()), d.size() * sizeof(ZiehungSatz));
    }
    static std::string text(const QLineEdit* e) { return e->text().toStdString(); }
};

// The stored text holds three numbers per group in the order Z, N, P, E: tick, minimum, maximum.
// "0 1 2 1 3 4 1 0 6 0 2 5" splits into 0 1 2, 1 3 4, 1 0 6 and 0 2 5, which gives the ticks 0 1 1
// 0, P's minimum 0 and E's maximum 5. A text that is too short is dropped as a whole, and the same
// defaults apply as for a missing one.
TEST_F(ZF05Window, StoredTicksAndLimits)
{
    struct Case {
        const char* stored;
        std::array<int, 4> ticks;
        const char* minP;
        const char* maxE;
    };
    // The row without a stored text must stay first: the cases share one ini file, and a value
    // written by an earlier case would still be there.
    const Case cases[] = {
        {nullptr, {1, 1, 0, 1}, "1", "3"},                     // missing
        {"1 0 1", {1, 1, 0, 1}, "1", "3"},                     // too short
        {"0 1 2 1 3 4 1 0 6 0 2 5", {0, 1, 1, 0}, "0", "5"},
    };
    for (const Case& c : cases) {
        if (c.stored)
            platform::profile::WriteString("Favoriten", "CheckStatus", std::string(c.stored), gHauptIni);
        ZF05 f;
        f.Form_Load();
        for (int g = 0; g < kGroups; ++g)
            EXPECT_EQ(f.GroupFrame(static_cast<Group>(g))->Value(), c.ticks[static_cast<size_t>(g)]) << g;
        EXPECT_EQ(text(ctl::At<QLineEdit>(f, "txtFavoriten", 1)), c.minP);
        EXPECT_EQ(text(ctl::At<QLineEdit>(f, "txtHNumber", 2)), c.maxE);
        EXPECT_EQ(ctl::Named<QSlider>(f, "Slider1")->value(), 3);
    }
}

TEST_F(ZF05Window, ActivationFillsTheGroups)
{
    // Deliberately out of order: loading shows the favourites as they were stored, and the
    // cleaning happens only when the box is left.
    platform::profile::WriteString("Favoriten", "persönliche", std::string("07 03"), gHauptIni);
    ZF05 f;
    f.Form_Load();
    f.Form_Activate();
    EXPECT_EQ(text(ctl::At<QLineEdit>(f, "txtZHG", 0)), " 38 01 17 24 50 ");
    // Neighbours wrap round at the ends of 1 to 50: 01 is here as the neighbour of 50, and 50 as
    // the neighbour of 01. The five draw numbers give ten different neighbours.
    EXPECT_EQ(text(ctl::At<QLineEdit>(f, "txtNachbar", 0)), " 01 02 16 18 23 25 37 39 49 50 ");
    EXPECT_EQ(text(ctl::At<QLineEdit>(f, "txtFavoriten", 0)), "07 03");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1).toStdString(), "10 / 04.06.2021");
    EXPECT_EQ(ctl::Named<ui::Frame>(f, "sevFrameIntens")->Caption().toStdString(), "Intensität 3");
    EXPECT_EQ(ctl::Named<ui::Frame>(f, "sevFrame5")->Caption().toStdString(),
              "(E) - Aufgrund aller bisherigen Ziehungen im EuroJackpot empfohlene Zahlen(45) - in die Filterung "
              "einbeziehen");
    EXPECT_TRUE(ctl::Named<ui::Frame>(f, "sevFrame5")->isEnabled());

    // the slider empties E and asks for a new analysis
    ctl::Named<QSlider>(f, "Slider1")->setValue(0);
    EXPECT_EQ(text(ctl::At<QLineEdit>(f, "txtHNumber", 0)), "");
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 2)->isEnabled());
    EXPECT_EQ(ctl::Named<ui::Frame>(f, "sevFrameIntens")->Caption().toStdString(), "Intensität 0");
    // Moving the slider only discards the old result; this button runs the analysis with the new
    // intensity. The list then holds 14 numbers from 03 to 16, 3 from 19 to 21 and 11 from 39 to
    // 49, the 28 named in the caption.
    ctl::At<QPushButton>(f, "cmdButton", 3)->click();
    EXPECT_EQ(text(ctl::At<QLineEdit>(f, "txtHNumber", 0)), "03 04 05 06 07 08 09 10 11 12 13 14 15 16 19 20 21 39 40 41 42 43 44 45 46 47 48 49");
    EXPECT_EQ(ctl::Named<ui::Frame>(f, "sevFrame5")->Caption().toStdString(),
              "Aufgrund aller bisherigen Ziehungen im EuroJackpot empfohlene Zahlen(28) - in die Filterung einbeziehen");
    EXPECT_EQ(ctl::Named<ui::Frame>(f, "sevFrame3")->Caption().toStdString(), "Nachbarzahlen der Ziehungszahlen(10} - in die Filterung einbeziehen");
    for (int i : {0, 2, 3})
        EXPECT_TRUE(ctl::At<QPushButton>(f, "cmdButton", static_cast<size_t>(i))->isEnabled()) << i;
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 1)->isEnabled());
}

TEST_F(ZF05Window, FiftyRecommendedNumbersLeaveE)
{
    // ten draws use every number once, the latest two hold none: at
    // intensity 1 every number's current gap is one of its two ranks
    std::vector<ZiehungSatz> d;
    // k = 0 gives 1 to 5 and k = 9 gives 46 to 50, so the ten draws cover each number exactly
    // once.
    for (int k = 0; k < 10; ++k)
        d.push_back(Draw("01.01.2021", "01/2021 ", {5 * k + 1, 5 * k + 2, 5 * k + 3, 5 * k + 4, 5 * k + 5}));
    d.push_back(Draw("01.01.2021", "01/2021 ", {0, 0, 0, 0, 0}));
    d.push_back(Draw("08.01.2021", "02/2021 ", {0, 0, 0, 0, 0}));
    WriteFile(gZiehungsDatei, RecordBytes(d));
    // Checks the made-up draws against the analysis itself first, so that a failure further down
    // points to the window and not to the data.
    EXPECT_EQ(CountEntries(TendenzAnalyse(gZiehungsDatei, 1, {}, tmp("T"))), 50);
    ZF05 f;
    f.Form_Load();
    // Has to come after Form_Load, which leaves the slider at 3, and before Form_Activate, which
    // analyses with the slider's value.
    ctl::Named<QSlider>(f, "Slider1")->setValue(1);
    f.Form_Activate();
    EXPECT_EQ(ctl::Named<ui::Frame>(f, "sevFrame5")->Value(), 0);
    EXPECT_EQ(text(ctl::At<QLineEdit>(f, "txtHNumber", 0)), "");
    EXPECT_FALSE(ctl::Named<ui::Frame>(f, "sevFrame5")->isEnabled());
    EXPECT_EQ(text(ctl::At<QLineEdit>(f, "txtZHG", 0)), " ");  // no number of the latest draw counts

    // with 49 (the latest draw holds one number) E stays
    d.back() = Draw("08.01.2021", "02/2021 ", {0, 0, 0, 0, 25});
    WriteFile(gZiehungsDatei, RecordBytes(d));
    EXPECT_EQ(CountEntries(TendenzAnalyse(gZiehungsDatei, 1, {}, tmp("T"))), 49);
    // A second window, because the ticks are read at loading and the first one has already lost
    // its tick for E.
    ZF05 g;
    g.Form_Load();
    ctl::Named<QSlider>(g, "Slider1")->setValue(1);
    g.Form_Activate();
    EXPECT_EQ(ctl::Named<ui::Frame>(g, "sevFrame5")->Value(), 1);
    EXPECT_TRUE(ctl::Named<ui::Frame>(g, "sevFrame5")->isEnabled());
    EXPECT_EQ(CountEntries(text(ctl::At<QLineEdit>(g, "txtHNumber", 0))), 49);
}

TEST_F(ZF05Window, InputRulesOfTheGroupBoxes)
{
    ZF05 f;
    f.Form_Load();
    f.Form_Activate();
    struct Case {
        QLineEdit* box;
        QString typed;
        std::string shown;
    };
    const Case cases[] = {
        {ctl::At<QLineEdit>(f, "txtFavoriten", 0), "5 12  49 x77", "5 12  49 77"},  // letters dropped, blanks kept
        {ctl::At<QLineEdit>(f, "txtZHG", 1), "a", ""},
        {ctl::At<QLineEdit>(f, "txtZHG", 1), " ", ""},
        {ctl::At<QLineEdit>(f, "txtZHG", 1), "6", ""},                               // minimum 0-5
        {ctl::At<QLineEdit>(f, "txtZHG", 1), "5", "5"},
        {ctl::At<QLineEdit>(f, "txtNachbar", 2), "0", ""},                           // maximum 1-6
        {ctl::At<QLineEdit>(f, "txtNachbar", 2), "6", "6"},
    };
    for (const Case& c : cases) {
        // Several cases type into the same box, so each must start empty; otherwise the "5" left
        // by one case would affect the next.
        c.box->clear();
        keys(c.box, c.typed);
        EXPECT_EQ(text(c.box), c.shown) << c.typed.toStdString();
    }
    // leaving the boxes: the list is cleaned and stored, empty limits refilled
    ctl::At<QLineEdit>(f, "txtFavoriten", 0)->setText("5 12  49 77");
    // setText does not emit textEdited, which Qt keeps for changes made by the user, so the signal
    // is sent by hand before the box is left.
    emit ctl::At<QLineEdit>(f, "txtFavoriten", 0)->textEdited(ctl::At<QLineEdit>(f, "txtFavoriten", 0)->text());
    emit ctl::At<QLineEdit>(f, "txtFavoriten", 0)->editingFinished();
    // Leaving the box pads 5 to 05, closes the double blank and drops 77, which lies above 50.
    EXPECT_EQ(text(ctl::At<QLineEdit>(f, "txtFavoriten", 0)), "05 12 49");
    EXPECT_EQ(platform::profile::GetString("Favoriten", "persönliche", "", gHauptIni), "05 12 49");
    // A blank limit gets the lowest value its kind accepts, 0 for a minimum and 1 for a maximum.
    // E's maximum therefore does not return to the 3 it was loaded with.
    for (auto [box, refill] : {std::pair{ctl::At<QLineEdit>(f, "txtZHG", 1), "0"}, std::pair{ctl::At<QLineEdit>(f, "txtHNumber", 2), "1"}}) {
        box->setText(" ");
        emit box->editingFinished();
        EXPECT_EQ(text(box), refill);
    }
}

TEST_F(ZF05Window, FrameTicksEnableFiltern)
{
    ZF05 f;
    f.Form_Load();
    f.Form_Activate();
    // A click toggles, so only ticked groups are clicked; clicking P, which is off by default,
    // would switch it on.
    for (Group g : {Z, N, P, E})
        if (f.GroupFrame(g)->Value() == 1)
            f.GroupFrame(g)->HeaderCheck()->click();
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 2)->isEnabled());
    // One ticked group is enough to enable the button again.
    ctl::Named<ui::Frame>(f, "sevFrame4")->HeaderCheck()->click();
    EXPECT_TRUE(ctl::At<QPushButton>(f, "cmdButton", 2)->isEnabled());
}

TEST_F(ZF05Window, UnloadKeepsBlankListsAndLayoutHoldsItsMinimum)
{
    ZF05 f;
    f.Form_Load();
    f.Form_Activate();
    bool cancel = false;
    f.Form_QueryUnload(cancel);
    EXPECT_FALSE(cancel);
    // Activation has filled some of these boxes, yet their lists are stored blank. The fallback
    // "x" tells a key that was written blank from one that was never written, which would fail
    // here.
    for (const char* key : {"txtZHG(0)", "txtNachbar(0)", "txtFavoriten(0)", "txtHNumber(0)"})
        EXPECT_EQ(vb::Trim(platform::profile::GetString("Controls ZF05", key, "x", gControlsIni)), "") << key;
    f.resize(100, 100);
    EXPECT_GE(f.width(), Twips::ToPixels(8000));
    EXPECT_GE(f.height(), Twips::ToPixels(6000));
}

} // namespace
