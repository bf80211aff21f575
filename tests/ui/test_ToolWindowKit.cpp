// What every tool window keeps: balloon tips, the frame with a tick box in
// its title, control values in Controls.ini, locking the controls, the
// gradient bands and message boxes with their own button captions.
#include "TestEnv.h"

#include "platform/Modal.h"
#include "platform/profile.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/EnableControls.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ModFarbverlauf.h"
#include "platform/ui/TestScript.h"
#include "platform/ui/clsToolTipDeluxe.h"

#include <QApplication>
#include <QCursor>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>

namespace test_ToolWindowKit_cases {
namespace {

using testenv::ReadFile;

// Fixture for the tests that need the program folder's test environment. The gradient test does
// without it, as it only calculates.
class ToolWindowKit : public testenv::ProgramFolderTest {
protected:
    // Saving, reading back and restoring within a test all go through this path, so they meet in
    // the same file.
    std::string ini() const { return tmp("Controls.ini"); }
};

// A window with one control of each stored kind, and some that are not stored.
struct Window : QWidget {
    // Filled in the constructor's body, after the members below with initialisers have already
    // become children. That is why the text boxes come last in the saved file.
    QLineEdit* txtMin[2];
    QScrollBar* hsb = new QScrollBar(Qt::Horizontal, this);
    QRadioButton* optSegment[2];
    QCheckBox* chkAlle = new QCheckBox("alle", this);
    // Parent of the option buttons, so it must exist before the constructor's body runs. A walk
    // over the children reaches the buttons right after the frame and before the slider.
    ui::Frame* fraAuswahl = new ui::Frame("Auswahl", this);
    QSlider* sldTempo = new QSlider(Qt::Horizontal, this);
    QComboBox* cmbVON = new QComboBox(this);
    QLabel* lblInfo = new QLabel("Info", this);
    QPushButton* cmdOK = new QPushButton("OK", this);
    Window()
    {
        // The object names matter: a control's name is its key in the ini file and its address in
        // a test script. Members of a control array carry their index, as in txtMin(1).
        setObjectName("frmTest");
        for (int i = 0; i < 2; ++i) {
            txtMin[i] = new QLineEdit(this);
            txtMin[i]->setObjectName(QString("txtMin(%1)").arg(i));
            optSegment[i] = new QRadioButton(fraAuswahl);
            optSegment[i]->setObjectName(QString("optSegment(%1)").arg(i));
        }
        hsb->setObjectName("hsbWert");
        // The bounds decide what a restore accepts: 33 goes in, 99 is refused and leaves the old
        // value.
        hsb->setRange(0, 50);
        chkAlle->setObjectName("chkAlle");
        fraAuswahl->setObjectName("fraAuswahl");
        fraAuswahl->SetHeaderCheck(true);
        sldTempo->setObjectName("sldTempo");
        sldTempo->setRange(1, 10);
        cmbVON->setObjectName("cmbVON");
        // The list has no entries, so a text such as "F.52/2021" can only be set and restored
        // while the box is editable.
        cmbVON->setEditable(true);
        lblInfo->setObjectName("lblInfo");
        cmdOK->setObjectName("cmdOK");
    }
};

TEST_F(ToolWindowKit, ControlValuesRoundTripByKindAndKey)
{
    {
        // This window is gone before the second one is built, so what the second one shows can
        // only have come through the file.
        Window w;
        w.txtMin[0]->setText("12");
        w.txtMin[1]->setText("Hallo Welt");
        w.hsb->setValue(33);
        w.optSegment[1]->setChecked(true);
        w.chkAlle->setChecked(true);
        w.fraAuswahl->SetValue(1);
        w.sldTempo->setValue(7);
        w.cmbVON->setEditText("F.52/2021");
        ASSERT_TRUE(modSaveRestore::SaveControlValues(&w, "Controls Test", ini()));
    }
    // in the window's control order (the text boxes were made last)
    EXPECT_EQ(ReadFile(ini()), "[Controls Test]\r\nhsbWert=33\r\nchkAlle=1\r\nfraAuswahl=1\r\n"
                               "optSegment(0)=False\r\noptSegment(1)=True\r\nsldTempo=7\r\n"
                               "cmbVON=F.52/2021\r\ntxtMin(0)=12\r\ntxtMin(1)=Hallo Welt\r\n")
        << "labels, buttons and the frame's own tick box are not stored";

    // A fresh window starts with empty boxes, nothing ticked and the scroll bar at 0, so each
    // stored value differs from what it finds.
    Window w;
    modSaveRestore::RestoreControlValues(&w, "Controls Test", ini());
    EXPECT_EQ(w.txtMin[0]->text(), "12");
    EXPECT_EQ(w.txtMin[1]->text(), "Hallo Welt");
    EXPECT_EQ(w.hsb->value(), 33);
    EXPECT_TRUE(w.optSegment[1]->isChecked());
    EXPECT_FALSE(w.optSegment[0]->isChecked());
    EXPECT_TRUE(w.chkAlle->isChecked());
    EXPECT_EQ(w.fraAuswahl->Value(), 1);
    EXPECT_TRUE(w.fraAuswahl->HeaderCheck()->isChecked());
    EXPECT_EQ(w.sldTempo->value(), 7);
    EXPECT_EQ(w.cmbVON->currentText(), "F.52/2021");

    // a cleared text box keeps its stored value
    w.txtMin[0]->clear();
    // Saving skips the empty box instead of writing an empty value, so the 12 of the first save
    // survives. The "-" is the default and would come back if the key were gone.
    ASSERT_TRUE(modSaveRestore::SaveControlValues(&w, "Controls Test", ini()));
    EXPECT_EQ(platform::profile::GetString("Controls Test", "txtMin(0)", "-", ini()), "12");
}

TEST_F(ToolWindowKit, RestoringSkipsValuesAControlCannotTake)
{
    // Apart from Wahr and the overlong text, these values are unusable in different ways: out of
    // range, no number, no boolean, or empty. Each must be passed over without stopping the
    // entries after it.
    testenv::WriteFile(ini(), "[Controls Test]\r\nhsbWert=99\r\nsldTempo=abc\r\nchkAlle=5\r\n"
                              "optSegment(0)=vielleicht\r\noptSegment(1)=Wahr\r\nfraAuswahl=\r\ntxtMin(0)=\r\n"
                              "txtMin(1)=" + std::string(300, 'x') + "\r\n");
    Window w;
    // Start values other than the controls' own defaults (0 for the bar, 1 for the slider), so
    // that a reset would show up as well as a wrongly accepted value.
    w.hsb->setValue(4);
    w.sldTempo->setValue(2);
    w.txtMin[0]->setText("bleibt");
    modSaveRestore::RestoreControlValues(&w, "Controls Test", ini());
    EXPECT_EQ(w.hsb->value(), 4) << "out of range";
    EXPECT_EQ(w.sldTempo->value(), 2) << "no number";
    EXPECT_FALSE(w.chkAlle->isChecked());
    EXPECT_TRUE(w.optSegment[1]->isChecked()) << "Wahr";
    EXPECT_EQ(w.txtMin[0]->text(), "bleibt") << "an empty value leaves the control";
    // Of the 300 stored characters 255 arrive, one less than the buffer's size; the rest is cut
    // without refusing the value.
    EXPECT_EQ(w.txtMin[1]->text().size(), 255) << "read with a 256-character buffer";

    // Three outcomes, not two: an unknown word such as "ja" gives no value, which a caller can
    // tell apart from False. English and German words both count, in differing case, as do -1 and
    // 0.
    struct Case { const char* text; std::optional<bool> value; } cases[] = {
        {"True", true}, {"FALSE", false}, {"Wahr", true}, {"falsch", false}, {"-1", true}, {"0", false},
        {"ja", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(modSaveRestore::ParseBoolean(c.text), c.value) << c.text;
}

TEST_F(ToolWindowKit, ClearToolTipsOnlyWhenTipsAreOff)
{
    Window w;
    w.cmdOK->setToolTip("Übernehmen");
    w.cmdOK->setProperty("ToolTipTitle", "OK");
    // -1 means tips are on and nothing is touched; 0 means off and clears both the tip and its
    // title property.
    modSaveRestore::ClearToolTips(&w, -1);
    EXPECT_EQ(w.cmdOK->toolTip(), QString::fromUtf8("Übernehmen"));
    modSaveRestore::ClearToolTips(&w, 0);
    EXPECT_TRUE(w.cmdOK->toolTip().isEmpty());
    EXPECT_EQ(w.cmdOK->property("ToolTipTitle").toString(), "");
}

TEST_F(ToolWindowKit, EnableControlsLocksAndUnlocksEveryControl)
{
    Window w;
    // Plays the part of a run that has set the wait pointer. The override cursor belongs to the
    // whole application, so the test has to take it back itself at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    modDateiOperationen::EnableControls(&w, false);
    for (QWidget* c : std::initializer_list<QWidget*>{w.txtMin[0], w.hsb, w.chkAlle, w.fraAuswahl, w.optSegment[0],
                                                     w.cmdOK, w.lblInfo, w.cmbVON})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_NE(QApplication::overrideCursor(), nullptr) << "locking does not touch the pointer";
    modDateiOperationen::EnableControls(&w, true);
    // The option button also vouches for its frame: in Qt a child is not enabled while its parent
    // is disabled.
    for (QWidget* c : std::initializer_list<QWidget*>{w.txtMin[0], w.hsb, w.optSegment[0], w.cmdOK, w.cmbVON})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_NE(QApplication::overrideCursor(), nullptr) << "the pointer is the run scope's, unlocking leaves it";
    QApplication::restoreOverrideCursor();
    // A null window must be accepted; there is nothing to check but that the call returns.
    modDateiOperationen::EnableControls(nullptr, true);
}

TEST_F(ToolWindowKit, FrameTickBoxIsItsValueAndScriptable)
{
    Window w;
    w.show();   // a script acts only on what is on the screen
    int clicks = 0;
    // Counts Click signals, to tell a value set by the program (none) from one set by a script
    // (one, as for a user's click).
    QObject::connect(w.fraAuswahl, &ui::Frame::Click, [&] { ++clicks; });
    w.fraAuswahl->SetValue(1);
    EXPECT_EQ(clicks, 0) << "the program's own setting is no click";
    // Perform returns an empty text on success and a message otherwise, so isEmpty() is the
    // success check throughout.
    EXPECT_TRUE(ui::TestScript::Perform(&w, "set fraAuswahl 0").isEmpty());
    EXPECT_EQ(w.fraAuswahl->Value(), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(w.optSegment[0]->isEnabled()) << "the frame's controls stay usable when it is clear";
    const std::string out = tmp("frame.txt");
    EXPECT_TRUE(ui::TestScript::Perform(&w, QString::fromStdString("dump fraAuswahl " + out)).isEmpty());
    // A dump of the frame is its value, a tab and its title; the 0 is what the script set just
    // before.
    EXPECT_EQ(ReadFile(out), "0\tAuswahl\r\n");
    w.fraAuswahl->SetHeaderCheck(false);
    EXPECT_EQ(w.fraAuswahl->title(), "Auswahl");
    EXPECT_FALSE(ui::TestScript::Perform(&w, "set fraAuswahl 1").isEmpty()) << "no tick box, nothing to set";
}

TEST_F(ToolWindowKit, BalloonTipsClampTheirTimesAndApplyTheWidthAtCreate)
{
    Window w;
    w.show();
    ui::clsToolTipDeluxe tips;
    tips.VisibleTime(1000);   // before Create: no window, no effect
    tips.ToolTipBackColor(0xC0FFFF);
    tips.MaxWidth(450);       // kept for Create
    EXPECT_FALSE(tips.IsCreated());
    tips.Create(&w, true, true);
    // Of the three calls made before Create only the width was kept. The time still reads -1 and
    // the colour has no value, which is how Applied() shows a setting that never took effect.
    EXPECT_EQ(tips.Applied().maxWidth, 450);
    EXPECT_EQ(tips.Applied().visibleTime, -1);
    EXPECT_FALSE(tips.Applied().backColor.has_value());
    // Times are held to 0 to 32767: 100000 becomes the upper bound, -5 the lower one.
    tips.VisibleTime(100000);
    tips.DelayTime(-5);
    EXPECT_EQ(tips.Applied().visibleTime, 32767);
    EXPECT_EQ(tips.Applied().delayTime, 0);
    tips.MaxWidth(600);
    EXPECT_EQ(tips.Applied().maxWidth, 600) << "after Create at once";
    // Set a second time because the call before Create was dropped.
    tips.ToolTipBackColor(0xC0FFFF);
    tips.ToolTipTextColor(0);
    tips.SetToolTipTitle("Speichern", 1);
    tips.AddControl(w.cmdOK, "der Liste.");
    tips.AddControl(w.lblInfo, "nie zu sehen");

    EXPECT_FALSE(tips.ShowTipFor(w.lblInfo)) << "a label has no window of its own";
    ASSERT_TRUE(tips.ShowTipFor(w.cmdOK));
    auto* tip = qobject_cast<QLabel*>(tips.TipWindow());
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->text().contains("<b>")) << tip->text().toStdString();
    EXPECT_TRUE(tip->text().contains("Speichern"));
    EXPECT_TRUE(tip->text().contains("der Liste."));
    EXPECT_LE(tip->maximumWidth(), 600);
    // The colour number has blue in its high byte and red in its low one, so C0 FF FF turns round
    // into #ffffc0 in the style sheet.
    EXPECT_TRUE(tip->styleSheet().contains("#ffffc0")) << "light yellow from &HC0FFFF";
    tips.Destroy();
    EXPECT_FALSE(tips.IsCreated());
    EXPECT_EQ(tips.TipWindow(), nullptr);
}

// A tip lies on the screen wherever its control or the pointer is: in a
// corner of the screen it lies beside the edge it would run over, above the
// control where there is no room below it.
TEST_F(ToolWindowKit, BalloonTipsLieOnTheScreen)
{
    Window w;
    w.resize(300, 200);
    // Both controls sit 10 pixels above the window's lower edge, so a window in a bottom corner
    // leaves no room for a tip below them.
    w.cmdOK->setGeometry(200, 160, 90, 30);
    w.cmbVON->setGeometry(10, 160, 90, 30);
    w.show();
    const QRect area = w.screen()->availableGeometry();
    ui::clsToolTipDeluxe tips;
    tips.Create(&w, true, true);
    tips.SetToolTipTitle("Speichern", 1);
    const QString text = "Speichert die Spielscheinnummern in jede Tippreihe ihres Spielscheins der Tippliste.";
    tips.AddControl(w.cmdOK, text, true);   // under the control's middle
    tips.AddControl(w.cmbVON, text);        // under the pointer
    struct Case {
        const char* where;
        QPoint windowAt;
        QWidget* control;
    } cases[] = {
        {"under a button at the bottom right", area.bottomRight() - QPoint(300, 200), w.cmdOK},
        {"under a button at the top right", QPoint(area.right() - 300, area.top()), w.cmdOK},
        {"under the pointer at the bottom right", area.bottomRight() - QPoint(300, 200), w.cmbVON},
        {"under the pointer at the top left", area.topLeft(), w.cmbVON},
    };
    for (const Case& c : cases) {
        w.move(c.windowAt);
        // Lets the move take effect before the control's position is mapped to the screen.
        QApplication::processEvents();
        // Two pixels inside the control's lower right corner. For the combo box that is (98, 188)
        // in the window, so without a window frame the pointer stands 12 pixels above the area's
        // bottom in the bottom right case.
        QCursor::setPos(c.control->mapToGlobal(QPoint(c.control->width() - 2, c.control->height() - 2)));
        ASSERT_TRUE(tips.ShowTipFor(c.control)) << c.where;
        const QRect tip = tips.TipWindow()->frameGeometry();
        EXPECT_TRUE(area.contains(tip)) << c.where << ": " << tip.x() << "," << tip.y() << " " << tip.width() << "x"
                                        << tip.height();
        // Hidden before the next round, so that each case has its tip placed anew.
        tips.HideTip();
    }
}

TEST(Gradient, ColoursAndBands)
{
    using namespace ModFarbverlauf;
    // Red is the low byte, blue the third one; QColor(1, 2, 3) therefore packs to 0x030201.
    EXPECT_EQ(GetRed(0xC0FFFF), 0xFF);
    EXPECT_EQ(GetGreen(0xC0FFFF), 0xFF);
    EXPECT_EQ(GetBlue(0xC0FFFF), 0xC0);
    EXPECT_EQ(FromQColor(QColor(1, 2, 3)), 0x030201u);

    struct Depth { int depth, bands; } depths[] = {{4, 64}, {8, 64}, {15, 32}, {16, 256}, {24, 256}, {32, 256}, {1, 64}};
    for (const auto& d : depths)
        EXPECT_EQ(BandCountForDepth(d.depth), d.bands) << d.depth;
    // equal colours: the +1 term alone
    EXPECT_EQ(StepHundredths(100, 100, 256), 0);
    // The step is (difference + 1) * 100 / bands, cut to a whole number: 100 / 64 gives 1, 100 /
    // 32 gives 3 and 100 / 256 gives 0. A full difference of 255 over 64 bands gives 400.
    EXPECT_EQ(StepHundredths(100, 100, 64), 1);
    EXPECT_EQ(StepHundredths(100, 100, 32), 3);
    // the first call fixes the band count for the run
    const int first = BandCount(15);
    // Depth 24 alone would give 256 bands. The result is compared with the first answer and not
    // with 32, since an earlier call in the same process may already have fixed the count.
    EXPECT_EQ(BandCount(24), first);

    // 64 bands over 128 pixels from black (bottom) towards white (top)
    auto bands = Bands(10, 128, 0xFFFFFF, 0x000000, 1, 64);
    // Passes 0 to 63 and the strip that remains. Each band is 128 / 64 = 2 pixels high and pass n
    // starts at 128 - 2n, so pass 63 starts at 2 and rows 0 and 1 are left for the last entry.
    ASSERT_EQ(bands.size(), 65u);
    EXPECT_EQ(bands[0].rect.height(), 0) << "pass 0 has no height";
    EXPECT_EQ(bands[1].rect, QRect(0, 126, 10, 2));
    EXPECT_EQ(bands[1].colour, 0x040404u) << "c2 + one step of 4 (400 hundredths)";
    EXPECT_EQ(bands[63].rect.top(), 2);
    EXPECT_EQ(bands.back().rect, QRect(0, 0, 10, 2)) << "the strip left at the top";
    // direction 2: vertical bands from the right edge
    auto cols = Bands(128, 10, 0xFFFFFF, 0x000000, 2, 64);
    // The same steps along x: pass 1 starts at 128 - 2 = 126 and takes the full height.
    EXPECT_EQ(cols[1].rect, QRect(126, 0, 2, 10));
}

TEST_F(ToolWindowKit, MessageBoxShowsTheCallersCaptionsInThePlacesOfTheButtons)
{
    // With the responder off a real message box opens, whose buttons can be inspected.
    platform::modal::TestResponder::Enable(false);
    platform::modal::MessageRequest req;
    req.prompt = "Was tun?";
    req.buttons = 3 + 32;
    req.title = "Frage";
    // Captions go by position: Yes, No, Cancel.
    req.buttonCaptions = {"Alle", "", "Keine"};
    QStringList captions;
    // Must be queued before ShowMessage, which blocks until the box closes; the timer fires inside
    // the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The object names follow the button's place, not its caption, so the buttons are found
        // whatever they say.
        for (const char* n : {"cmdYes", "cmdNo", "cmdCancel"})
            captions << box->findChild<QPushButton*>(n)->text();
        // Ends the modal loop; without a click ShowMessage would not return.
        box->findChild<QPushButton*>("cmdCancel")->click();
    });
    auto reply = platform::modal::ShowMessage(req);
    // Proves that the timer's function ran and found the box before the captions are indexed.
    ASSERT_EQ(captions.size(), 3);
    EXPECT_EQ(captions[0], "Alle");
    EXPECT_EQ(captions[2], "Keine");
    EXPECT_EQ(captions[1].remove('&'), "No") << "an empty caption keeps the standard one";
    EXPECT_EQ(reply.result, platform::modal::IDCANCEL) << "the place's standard code";

    // tests answer it by the place's standard word
    platform::modal::TestResponder::Enable(true);
    // The answer has to be waiting before the box is asked for, as ShowMessage takes it instead of
    // opening a window.
    platform::modal::TestResponder::Push("msgbox No");
    EXPECT_EQ(platform::modal::ShowMessage(req).result, platform::modal::IDNO);
}

} // namespace

} // namespace test_ToolWindowKit_cases
