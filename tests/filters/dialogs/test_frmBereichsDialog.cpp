// The number-sum and bandwidth windows driven offscreen: opening over the
// real draws, the two views, zooming by buttons and keys, the typed range,
// the selection menu, typing into the list, saving and loading the macro,
// and the closing question.
#include "ListRows.h"
#include "WindowControls.h"
#include "RealDraws.h"
#include "TestEnv.h"

#include "core/Globals.h"
#include "filters/dialogs/frmBereichsDialog.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/Graph.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;
using filterdialogs::frmBereichsDialog;
using platform::modal::TestResponder;

namespace {

// The events go straight to the given widget with sendEvent, so the call returns only after press
// and release have been handled, and the widget needs neither the focus nor a visible window.
void key(QWidget* w, int k, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(w, &release);
}

// The list box, named after what it lists.
QLineEdit* liste(const frmBereichsDialog& f)
{
    // The box has a different object name in each window, so the name comes from the dialog's own
    // definition: txtZahlensummen for filter 7, txtBandbreiten for 13.
    return ctl::Named<QLineEdit>(f, f.Def().liste);
}

// Types into the list box as a user would: through the key filter, then
// the edit itself.
void tippe(frmBereichsDialog& f, const QString& text)
{
    for (QChar c : text) {
        // Qt's key codes for letters are those of the capitals and the digit codes run on from
        // Key_0, so 'a' becomes Key_A and '7' becomes Key_7. The event also carries the character
        // as typed, since the edit inserts the text and not the code.
        const int k = c.isDigit() ? Qt::Key_0 + c.digitValue() : c == ' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(c));
        QApplication::sendEvent(liste(f), &press);
    }
}

// What each window must show when it opens. punkte counts both ends of the range: 240 - 15 + 1 =
// 226 sums, 50 - 5 + 1 = 46 bandwidths.
struct Config {
    int filter;
    const char* caption;
    const char* titel;       // title of the full range
    int punkte;
    const char* liste;
};
// The sums run from 1+2+3+4+5 = 15 to 46+47+48+49+50 = 240.
const Config kConfigs[] = {
    {7, "Filter F07 - Zahlensummen", "Zahlensumme: 15 - 240", 226, "txtZahlensummen"},
    {13, "Filter F13 - Bandbreite", "Bandbreite: 5 - 50", 46, "txtBandbreiten"},
};

// Gives each test its own macro path and a draws file holding the real draws, and has modal
// windows answered from a queue. A test pushes its answers before the action that opens the modal,
// in the order the windows appear, and then checks that Pending() is 0 to prove that each one was
// asked for.
class BereichsFenster : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/DAT");
        fs::create_directories(home() + "/Makro");
        // Both globals must be set before a dialog is built. The macro file itself is not written
        // here, so a test without its own WriteFile starts with no macro at all.
        gMakroDatei = home() + "/Makro/MAIN.mak";
        gZiehungsDatei = home() + "/DAT/EuroJackpot.dat";
        draws = RealDraws();
        // The draws also stay in memory, so that a test can write a reduced set over this file.
        WriteFile(gZiehungsDatei, RecordBytes(draws));
        TestResponder::Enable(true);
    }
    void TearDown() override
    {
        TestResponder::Clear();
        ProgramFolderTest::TearDown();
    }
    // Reads the range shown from the two sliders: index 0 holds the lower end, index 1 the upper,
    // both inclusive.
    static std::pair<int, int> bereich(frmBereichsDialog& f)
    {
        return {ctl::At<QSlider>(f, "Slider1", 0)->value(), ctl::At<QSlider>(f, "Slider1", 1)->value()};
    }
    std::vector<ZiehungSatz> draws;
};

TEST_F(BereichsFenster, OpensWithTheStandardViewOverEveryDraw)
{
    // The macro lists its values with commas, while the boxes show them with blanks. The expected
    // texts below also pin the difference that F07 closes its list with a blank and F13 does not.
    WriteFile(gMakroDatei, "[Einstellungen]\r\nZahlensummen=112,113\r\nBandbreiten=12,13\r\n");
    for (const auto& c : kConfigs) {
        frmBereichsDialog f(c.filter);
        f.EnsureLoaded();
        EXPECT_EQ(f.objectName(), c.filter == 7 ? "F07" : "F13");
        EXPECT_EQ(f.windowTitle(), c.caption);
        // isVisibleTo asks whether the graph would be seen if the window were. Plain isVisible
        // would be false for both graphs here, because the window is never shown.
        EXPECT_TRUE(ctl::Named<ui::Graph>(f, "Graph1")->isVisibleTo(&f));
        EXPECT_FALSE(ctl::Named<ui::Graph>(f, "Graph2")->isVisibleTo(&f));
        EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->Title(), c.titel);
        EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->Footer(), "Stand: 17.06.2022");
        ASSERT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->PointCount(), c.punkte);
        // Every draw falls on exactly one bar, so the bars must add up to the number of draws in
        // the file, 101. A draw dropped or counted twice would show here.
        int summe = 0;
        for (int p = 1; p <= c.punkte; ++p)
            summe += static_cast<int>(ctl::Named<ui::Graph>(f, "Graph1")->Value(1, p));
        EXPECT_EQ(summe, 101) << c.caption;
        // the sums and bandwidths of the stored list, as each dialog shows it
        EXPECT_EQ(ctl::Named<QLineEdit>(f, c.liste)->text(), c.filter == 7 ? "112 113 " : "12 13");
        EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1), "MAIN.mak");
        EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(4),
                  c.filter == 7 ? "Rechtsklick auf die Grafik zur Vorgabe des Anzeigebereiches" : "");
        EXPECT_EQ(ctl::Named<ui::MenuButton>(f, "cmdSelect")->ItemCount(), c.filter == 7 ? 13 : 15);
        EXPECT_FALSE(f.OptionenUngespeichert());
    }
    frmBereichsDialog f(7);
    f.EnsureLoaded();
    // point k: label on multiples of 15, colour by the last digit of k, hint
    EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->Label(1), "15");
    EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->Label(2), "");
    EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->Label(16), "30");
    // The dump starts with three lines for title, footer and series, so point k is at index k + 2:
    // dump[3] is sum 15, dump[12] is point 10, sum 24. That one has no label, as 24 is no multiple
    // of 15, and colour 0, as 10 ends in 0.
    const QStringList dump = ctl::Named<ui::Graph>(f, "Graph1")->Dump();
    EXPECT_EQ(dump[3], "point\t1\t15\t0\t\t15: 0 x\tcolour 1");
    EXPECT_TRUE(dump[12].startsWith("point\t10\t\t")) << dump[12].toStdString();
    EXPECT_TRUE(dump[12].endsWith("colour 0")) << dump[12].toStdString();
    // Ist() counts from 0 at the lowest sum and the graph's points from 1, so sum 127 is index 112
    // here and point 113 below.
    const int ist127 = static_cast<int>(f.Ist()[127 - 15]);
    EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->Hint(1, 113), QString("127: %1 x").arg(ist127));

    // the Soll/Ist view: IST first, SOLL second
    ctl::Named<ui::MenuButton>(f, "cmdOptions")->ChooseItem(1);
    EXPECT_TRUE(ctl::Named<ui::Graph>(f, "Graph2")->isVisibleTo(&f));
    EXPECT_FALSE(ctl::Named<ui::Graph>(f, "Graph1")->isVisibleTo(&f));
    EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph2")->Legend(1), "IST");
    EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph2")->Legend(2), "SOLL");
    EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph2")->Hint(1, 113), QString("IST 127 : %1 x").arg(ist127));
    // 2,118,760 is the number of ways to take 5 numbers out of 50. The quotient is about 1.26, and
    // the hint shows the whole number 1.
    EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph2")->Hint(2, 113), "SOLL 127 : 1 x");   // 26,476 x 101 / 2,118,760
    ctl::Named<ui::MenuButton>(f, "cmdOptions")->ChooseItem(2);
    EXPECT_TRUE(ctl::Named<ui::Graph>(f, "Graph1")->isVisibleTo(&f));
    EXPECT_FALSE(ctl::Named<ui::Graph>(f, "Graph2")->isVisibleTo(&f));
}

// The bars' colours come back every tenth bar: the legend names the values
// of each colour in the range shown, in the colour of those very bars.
TEST_F(BereichsFenster, TheBarColoursHaveALegend)
{
    // Three expected entries stand for the first, second and last of a longer legend; one or two
    // are the complete legend. The check tells the cases apart by the size of the list.
    struct Case {
        int filter;
        QStringList voll;   // the legend of the full range
        QStringList ende;   // after End
    } cases[] = {
        {7,
         {QString::fromUtf8("15, 25, …"), QString::fromUtf8("16, 26, …"), QString::fromUtf8("24, 34, …")},
         {"127", "128"}},
        {13, {QString::fromUtf8("5, 15, …"), QString::fromUtf8("6, 16, …"), QString::fromUtf8("14, 24, …")}, {"24"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        frmBereichsDialog f(c.filter);
        f.EnsureLoaded();
        // The window gets a real size and its pending events are worked off before the legend is
        // read, so the checks run against a graph that has been laid out.
        f.resize(1300, 700);
        f.show();
        QApplication::processEvents();
        // "text<TAB>colour" of each entry, against the colour of its first bar
        auto check = [&](const QStringList& expected, int lo) {
            const QStringList entries = ctl::Named<ui::Graph>(f, "Graph1")->LegendEntries();
            // There are ten colours, so ten entries at most, and fewer when fewer bars are shown:
            // two for 127 - 128, one for 24 - 24. A failing ASSERT leaves just this lambda; the
            // test itself goes on.
            ASSERT_EQ(entries.size(), std::min<qsizetype>(10, ctl::Named<ui::Graph>(f, "Graph1")->PointCount()));
            QStringList texts;
            for (const QString& e : entries) {
                const QString text = e.section('\t', 0, 0), colour = e.section('\t', 1, 1);
                texts << text;
                // The first value names the bar to compare with: "24, 34, …" gives 24, and an
                // entry without a comma, such as "127", is taken whole.
                const int first = text.section(',', 0, 0).toInt();
                // title, footer, series, then the points
                const QString bar = ctl::Named<ui::Graph>(f, "Graph1")->Dump()[3 + first - lo];
                const int index = bar.section("colour ", 1).toInt();
                EXPECT_EQ(colour, ui::Graph::PaletteColor(index).name()) << text.toStdString();
            }
            EXPECT_EQ(texts.front(), expected.front());
            if (expected.size() > 2) {
                EXPECT_EQ(texts[1], expected[1]);
                EXPECT_EQ(texts.back(), expected.back());
            } else {
                EXPECT_EQ(texts, expected);
            }
        };
        check(c.voll, c.filter == 7 ? 15 : 5);
        // End narrows the range, so the colours are now counted from the new first bar and lo has
        // to change with it.
        key(ctl::Named<ui::MenuButton>(f, "cmdSelect"), Qt::Key_End);
        QApplication::processEvents();
        check(c.ende, c.filter == 7 ? 127 : 24);
        // Hiding sends no close event, so the dialog's closing path is not run here.
        f.hide();
    }
}

TEST_F(BereichsFenster, MissingDrawsOpenEmpty)
{
    // Takes away the file SetUp wrote. The window must still open with all 46 bars at zero and no
    // date in the footer, and must not create the file by looking for it.
    fs::remove(gZiehungsDatei);
    frmBereichsDialog f(13);
    f.EnsureLoaded();
    EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->Footer(), "Stand: ");
    EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->PointCount(), 46);
    // Point 35 is bandwidth 39, as point 1 is bandwidth 5.
    EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->Value(1, 35), 0);
    EXPECT_FALSE(fs::exists(gZiehungsDatei));
}

TEST_F(BereichsFenster, ZoomButtonsKeysAndSliders)
{
    // One zoom step moves both ends inward by 15 for the sums (15 - 240 becomes 30 - 225) and by 5
    // for the bandwidths (5 - 50 becomes 10 - 45). ende is the narrowest range, the one End jumps
    // to.
    struct Case {
        int filter;
        std::pair<int, int> nachZoomIn, nachZoomOut, ende;
        const char* titel;
    } cases[] = {
        {7, {30, 225}, {15, 240}, {127, 128}, "Zahlensumme: 127 - 128"},
        {13, {10, 45}, {5, 50}, {24, 24}, "Bandbreite: 24 - 24"},
    };
    for (const auto& c : cases) {
        frmBereichsDialog f(c.filter);
        f.EnsureLoaded();
        // Button 3 zooms in and button 4 zooms out. Each step below starts from the range the step
        // before it left, so the order of the calls matters.
        ctl::At<QPushButton>(f, "cmdButton", 3)->click();
        EXPECT_EQ(bereich(f), c.nachZoomIn);
        EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->PointCount(), c.nachZoomIn.second - c.nachZoomIn.first + 1);
        ctl::At<QPushButton>(f, "cmdButton", 4)->click();
        EXPECT_EQ(bereich(f), c.nachZoomOut);
        // keys reach the window from whichever control has them
        key(ctl::At<QPushButton>(f, "cmdButton", 0), Qt::Key_PageUp);
        EXPECT_EQ(bereich(f), c.nachZoomIn);
        // The list box would otherwise take these as characters; the keypad's minus and plus have
        // to zoom even while it receives the keys.
        key(liste(f), Qt::Key_Minus, "-", Qt::KeypadModifier);
        EXPECT_EQ(bereich(f), c.nachZoomOut);
        key(liste(f), Qt::Key_Plus, "+", Qt::KeypadModifier);
        EXPECT_EQ(bereich(f), c.nachZoomIn);
        key(ctl::Named<ui::MenuButton>(f, "cmdSelect"), Qt::Key_End);
        EXPECT_EQ(bereich(f), c.ende);
        EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->Title(), c.titel);
        key(ctl::At<QSlider>(f, "Slider1", 0), Qt::Key_Home);
        EXPECT_EQ(bereich(f), c.nachZoomOut);
        // Home has already restored the full range, so a further zoom out must stop at the limits
        // and change nothing.
        key(ctl::At<QSlider>(f, "Slider1", 1), Qt::Key_PageDown);
        EXPECT_EQ(bereich(f), c.nachZoomOut);
        // the slider redraws the visible graph, also in the Soll/Ist view
        ctl::Named<ui::MenuButton>(f, "cmdOptions")->ChooseItem(1);
        // Moving just the lower slider leaves the upper end at its limit: 240 - 127 + 1 = 114 bars
        // for the sums, 50 - 24 + 1 = 27 for the bandwidths.
        ctl::At<QSlider>(f, "Slider1", 0)->setValue(c.ende.first);
        EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph2")->PointCount(), c.nachZoomOut.second - c.ende.first + 1);
        EXPECT_FALSE(ctl::Named<ui::Graph>(f, "Graph1")->isVisibleTo(&f));
    }
}

TEST_F(BereichsFenster, TypedRangeFromARightClick)
{
    frmBereichsDialog f(7);
    f.EnsureLoaded();
    ModalLog log(tmp("modals.txt"));
    // The cases share one dialog, so each starts from the range the last one left. In the second
    // the 130 is not taken as lower end but the 140 is as upper, giving 67 - 140. An answer of two
    // numbers empties the list even if neither end moves, as with 300-100; a single number or a
    // cancel leaves list and range alone.
    struct Case {
        const char* liste;
        const char* antwort;
        std::pair<int, int> bereich;
        const char* listeDanach;
    } cases[] = {
        {"112 113 127", "input 67-177", {67, 177}, ""},
        {"112 113 127", "input 130-140", {67, 140}, ""},
        {"120 121", "input 300-100", {67, 140}, ""},
        {"120 121", "input 67", {67, 140}, "120 121"},
        {"120 121", "cancel", {67, 140}, "120 121"},
    };
    for (const auto& c : cases) {
        liste(f)->setText(c.liste);
        // setText sends no signal that the user has edited, so leaving the box is signalled by
        // hand.
        liste(f)->editingFinished();
        // The answer must be queued first: the signal below returns only after the question has
        // been asked and answered.
        TestResponder::Push(c.antwort);
        emit ctl::Named<ui::Graph>(f, "Graph1")->MouseDown(Qt::RightButton);
        EXPECT_EQ(TestResponder::Pending(), 0u) << c.antwort;
        EXPECT_EQ(bereich(f), c.bereich) << c.antwort;
        EXPECT_EQ(liste(f)->text(), c.listeDanach) << c.antwort;
    }
    const auto lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Auswertungsbereich der Grafik"), std::string::npos) << lines[0];
    // a right click on a slider redraws and asks too
    ctl::Named<ui::MenuButton>(f, "cmdOptions")->ChooseItem(1);
    TestResponder::Push("input 100-200");
    QMouseEvent rechts(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(ctl::At<QSlider>(f, "Slider1", 1), &rechts);
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_EQ(bereich(f), std::make_pair(100, 200));
    EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph2")->Title(), "Zahlensumme: 100 - 200");
    // Nothing is queued from here on, so a question asked by mistake would show as an additional
    // line in the log. The count must stay the same to the end.
    const size_t gefragt = log.Lines().size();
    // a left click asks nothing; F13 has no typed range
    emit ctl::Named<ui::Graph>(f, "Graph1")->MouseDown(Qt::LeftButton);
    QMouseEvent links(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(ctl::At<QSlider>(f, "Slider1", 0), &links);
    frmBereichsDialog g(13);
    g.EnsureLoaded();
    emit ctl::Named<ui::Graph>(g, "Graph1")->MouseDown(Qt::RightButton);
    QApplication::sendEvent(ctl::At<QSlider>(g, "Slider1", 1), &rechts);
    EXPECT_EQ(log.Lines().size(), gefragt);
}

TEST_F(BereichsFenster, SelectionMenuFillsTheList)
{
    frmBereichsDialog f(7);
    f.EnsureLoaded();
    ASSERT_TRUE(ctl::Named<ui::MenuButton>(f, "cmdSelect")->ChooseItem(1));
    EXPECT_EQ(modBereichsDialog::Eintraege(liste(f)->text().toStdString()), 226);
    // 226 entries are too many to be saved, so the save button goes off; the 46 bandwidths further
    // down leave it on.
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 1)->isEnabled());
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(2), "226 Zahlensumme übertragen ");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Width(2), 3000);
    EXPECT_TRUE(f.OptionenUngespeichert());
    ctl::At<QPushButton>(f, "cmdButton", 3)->click();   // a redraw enables saving again
    EXPECT_TRUE(ctl::At<QPushButton>(f, "cmdButton", 1)->isEnabled());
    // With the click above this makes seven steps of 15 at each end: 15 + 105 = 120 and 240 - 105
    // = 135.
    for (int i = 0; i < 6; ++i)
        ctl::At<QPushButton>(f, "cmdButton", 3)->click();
    ASSERT_EQ(bereich(f), std::make_pair(120, 135));
    // The second item takes the even values, and just those inside the range shown: eight between
    // 120 and 135.
    ctl::Named<ui::MenuButton>(f, "cmdSelect")->ChooseItem(2);
    EXPECT_EQ(liste(f)->text(), "120 122 124 126 128 130 132 134 ");
    // "more than 8 times" takes IST >= 9
    ctl::Named<ui::MenuButton>(f, "cmdSelect")->ChooseItem(13);
    // The expected list is built from the dialog's own counts and not written out, so it holds
    // whatever draws are loaded. Each entry ends in a blank, as F07 sets it.
    std::string erwartet;
    for (int s = 120; s <= 135; ++s)
        if (f.Ist()[static_cast<size_t>(s - 15)] >= 9)
            erwartet += std::to_string(s) + " ";
    EXPECT_EQ(liste(f)->text().toStdString(), erwartet);

    frmBereichsDialog g(13);
    g.EnsureLoaded();
    ctl::Named<ui::MenuButton>(g, "cmdSelect")->ChooseItem(1);
    EXPECT_EQ(modBereichsDialog::Eintraege(liste(g)->text().toStdString()), 46);
    EXPECT_TRUE(ctl::At<QPushButton>(g, "cmdButton", 1)->isEnabled());
    EXPECT_EQ(ctl::Named<ui::StatusBar>(g, "StatusBar1")->Text(2), "46 Bandbreiten gewählt");
    // F13 leaves the menu's list as set (no closing blank)
    EXPECT_FALSE(liste(g)->text().endsWith(' '));
    ASSERT_TRUE(ctl::Named<ui::MenuButton>(g, "cmdSelect")->ChooseItem(15));
    // Blanks go between the entries and not after them, as F13 sets its list.
    std::string ueber10;
    for (int w = 5; w <= 50; ++w)
        if (g.Ist()[static_cast<size_t>(w - 5)] > 10)
            ueber10 += (ueber10.empty() ? "" : " ") + std::to_string(w);
    EXPECT_EQ(liste(g)->text().toStdString(), ueber10);
    // When no bandwidth qualifies, the status text of the earlier fill stays.
    if (ueber10.empty()) {
        EXPECT_EQ(ctl::Named<ui::StatusBar>(g, "StatusBar1")->Text(2), "46 Bandbreiten gewählt");
    }
    EXPECT_EQ(ctl::Named<ui::MenuButton>(g, "cmdSelect")->ItemCaption(15), "mehr als 10 mal gezogen");
}

TEST_F(BereichsFenster, TypingIsFilteredNormalisedAndCountsAsAChange)
{
    frmBereichsDialog g(13);
    g.EnsureLoaded();
    // The blank completes a number, and one outside 5 to 50 is then dropped: 4 and 51 go, 12 stays
    // together with its blank.
    tippe(g, "4 51 12 ");
    EXPECT_EQ(liste(g)->text(), "12 ");
    EXPECT_TRUE(g.OptionenUngespeichert());
    // With the a and the x refused, the 1 and the 2 join to a second 12. Duplicates are kept.
    tippe(g, "1a2x ");   // letters are refused
    EXPECT_EQ(liste(g)->text(), "12 12 ");

    frmBereichsDialog f(7);
    f.show();
    f.EnsureLoaded();
    // The focus events are sent by hand, so the hint in the status bar can be tested without the
    // window really being active.
    QFocusEvent hinein(QEvent::FocusIn);
    QApplication::sendEvent(liste(f), &hinein);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(2),
              "Wichtig: Bitte nur Zahlen zwischen 15 und 240 durch Leerzeichen getrennt eingeben.");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Width(2), 8400);
    tippe(f, "1");   // a number being typed stays
    EXPECT_EQ(liste(f)->text(), "1");
    // These follow the 1 already in the box, making "15 3 250 16". 3 and 250 fall out of the
    // range; 16 has no blank after it yet, so it still counts as being typed.
    tippe(f, "5 3 250 16");
    EXPECT_EQ(liste(f)->text(), "15 16");
    // pasted text: line breaks never stay in the one-line box
    liste(f)->setText("");
    liste(f)->insert("112\n113 7 ");
    emit liste(f)->textEdited(liste(f)->text());
    EXPECT_EQ(liste(f)->text(), "112 113 ");
    // leaving the box normalises what was typed
    liste(f)->setText("15 3 250 16");
    emit liste(f)->editingFinished();
    EXPECT_EQ(liste(f)->text(), "15 16 ");
    QFocusEvent hinaus(QEvent::FocusOut);
    QApplication::sendEvent(liste(f), &hinaus);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(2), "");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Width(2), 200);
    // Both windows hold unsaved changes, so each close asks once and uses up one answer.
    TestResponder::Push("msgbox No");
    f.close();
    TestResponder::Push("msgbox No");
    g.close();
    EXPECT_EQ(TestResponder::Pending(), 0u);
}

TEST_F(BereichsFenster, SavingWritesTheMacroAndConfirms)
{
    ModalLog log(tmp("modals.txt"));
    {
        frmBereichsDialog f(7);
        f.EnsureLoaded();
        // textEdited is what marks the list as changed, and setText does not send it, so the pair
        // stands in for typing.
        liste(f)->setText("112 112 113 ");
        emit liste(f)->textEdited(liste(f)->text());
        // Saving opens two windows in turn: the question, then the confirmation.
        TestResponder::Push("msgbox Yes");
        TestResponder::Push("msgbox OK");
        ctl::At<QPushButton>(f, "cmdButton", 1)->click();
        EXPECT_EQ(TestResponder::Pending(), 0u);
        EXPECT_FALSE(f.OptionenUngespeichert());
        f.close();   // nothing unsaved: no question
    }
    // The list is stored twice, with blanks under Einstellungen and with commas under FLAG. The
    // duplicate 112 survives in both, and the file is created, as there was none before.
    EXPECT_EQ(ReadFile(gMakroDatei), "[Einstellungen]\r\nZahlensummen=112 112 113\r\n[FLAG]\r\nF007=112,112,113\r\n");
    auto lines = log.Lines();
    // Two entries, the question and the confirmation, also prove that closing after the save asked
    // nothing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Möchten Sie die gewählten Werte speichern?"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(" - Zahlensumme"), std::string::npos) << lines[0];
    // The log keeps each modal on one line with its line breaks written as a backslash and an n,
    // hence the doubled backslash.
    EXPECT_NE(lines[1].find("Die gewählten Zahlensummen wurden in folgender Datei gespeichert.\\n\\n" +
                            gMakroDatei),
              std::string::npos)
        << lines[1];

    // "No" writes nothing; an empty list in the standard view is filled
    const std::string vorher = ReadFile(gMakroDatei);
    frmBereichsDialog g(13);
    g.EnsureLoaded();
    ctl::At<QPushButton>(g, "cmdButton", 4)->click();
    TestResponder::Push("msgbox No");
    ctl::At<QPushButton>(g, "cmdButton", 1)->click();
    EXPECT_EQ(ReadFile(gMakroDatei), vorher);
    // The upper end goes from 50 to 25 in five steps of 5, while the lower end stops at 20 and
    // does not run past it. The list box is empty, so the save takes the six values of this range.
    for (int i = 0; i < 5; ++i)
        ctl::At<QPushButton>(g, "cmdButton", 3)->click();   // 20..25
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(g, "cmdButton", 1)->click();
    EXPECT_NE(ReadFile(gMakroDatei).find("F013=20,21,22,23,24,25\r\n"), std::string::npos) << ReadFile(gMakroDatei);
    EXPECT_NE(ReadFile(gMakroDatei).find("Bandbreiten=20 21 22 23 24 25\r\n"), std::string::npos);
    EXPECT_EQ(TestResponder::Pending(), 0u);
}

TEST_F(BereichsFenster, AListThatCannotBeSavedLeavesTheMacro)
{
    WriteFile(gMakroDatei, "[FLAG]\r\nF007=100\r\n");
    const std::string vorher = ReadFile(gMakroDatei);
    // draws of no sum 127 or 128
    std::vector<ZiehungSatz> ohne;
    // Leaves out the draws whose five numbers add up to 127 or 128, so that both bars of the
    // narrowest range are empty.
    for (const ZiehungSatz& z : draws)
        if (const int s = z.Zahlen[0] + z.Zahlen[1] + z.Zahlen[2] + z.Zahlen[3] + z.Zahlen[4]; s != 127 && s != 128)
            ohne.push_back(z);
    // Makes sure the real draws held such sums at all; otherwise the filter would have changed
    // nothing.
    ASSERT_LT(ohne.size(), draws.size());
    WriteFile(gZiehungsDatei, RecordBytes(ohne));
    ModalLog log(tmp("modals.txt"));
    frmBereichsDialog f(7);
    f.EnsureLoaded();
    // the Soll/Ist view over a range where nothing beats SOLL: the fill
    // takes nothing, and an empty list is never written
    ctl::Named<ui::MenuButton>(f, "cmdOptions")->ChooseItem(1);
    // In this order the lower end never passes the upper one on the way to 127 - 128.
    ctl::At<QSlider>(f, "Slider1", 0)->setValue(15);
    ctl::At<QSlider>(f, "Slider1", 1)->setValue(128);
    ctl::At<QSlider>(f, "Slider1", 0)->setValue(127);
    ASSERT_EQ(bereich(f), std::make_pair(127, 128));
    ASSERT_EQ(f.Ist()[127 - 15] + f.Ist()[128 - 15], 0);
    // The second answer is for the message that no sums are chosen, which takes the place of the
    // confirmation.
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(f, "cmdButton", 1)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_EQ(ReadFile(gMakroDatei), vorher);
    EXPECT_NE(log.Lines().back().find("Es sind keine Zahlensummen gewählt."), std::string::npos) << log.Lines().back();
    // The save was agreed to but nothing was written, so the change must still count as unsaved.
    EXPECT_TRUE(f.OptionenUngespeichert());

    // a list longer than the macro keeps: saving is off until a redraw
    QString lang;
    // 300 entries of four characters make a list of 1,200.
    for (int i = 0; i < 300; ++i)
        lang += "240 ";
    liste(f)->setText(lang);
    emit liste(f)->textEdited(lang);
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 1)->isEnabled());
    // The range is redrawn, which switches saving on again although the list is as long as before.
    // The save itself must therefore check the length too, and the macro must stay untouched.
    ctl::At<QPushButton>(f, "cmdButton", 4)->click();
    ASSERT_TRUE(ctl::At<QPushButton>(f, "cmdButton", 1)->isEnabled());
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(f, "cmdButton", 1)->click();
    EXPECT_EQ(ReadFile(gMakroDatei), vorher);
    EXPECT_NE(log.Lines().back().find("zu lang"), std::string::npos) << log.Lines().back();

    // a macro that cannot be written says so instead of the confirmation
    const std::string ordner = home() + "/Makro/Ordner.mak";
    // A folder bearing the macro's name can be chosen but not written as a file, which makes the
    // save fail without any change to permissions.
    fs::create_directories(ordner);
    TestResponder::Push("open " + ordner);
    ctl::At<QPushButton>(f, "cmdButton", 2)->click();
    ASSERT_EQ(f.Makro(), ordner);
    liste(f)->setText("120 ");
    emit liste(f)->textEdited("120 ");
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(f, "cmdButton", 1)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u);
    // the file, the system's reason, what was not saved
    EXPECT_NE(log.Lines().back().find("\t" + ordner + "\\n"), std::string::npos) << log.Lines().back();
    EXPECT_NE(log.Lines().back().find("konnten nicht gespeichert werden"), std::string::npos) << log.Lines().back();
    EXPECT_TRUE(f.OptionenUngespeichert());
    // The failed save left the list unsaved, so closing asks and needs an answer.
    TestResponder::Push("msgbox No");
    f.close();
}

TEST_F(BereichsFenster, LoadButtonPicksAnotherMacroAndCancelRestores)
{
    WriteFile(gMakroDatei, "[Einstellungen]\r\nZahlensummen=112 113\r\n");
    const std::string andere = home() + "/Makro/Andere.mak";
    WriteFile(andere, "[Einstellungen]\r\nZahlensummen=200,201\r\n");
    frmBereichsDialog f(7);
    f.EnsureLoaded();
    // Answers the file window with a path. The dialog then works on that macro by itself; the
    // global path is checked at the end to be unchanged.
    TestResponder::Push("open " + andere);
    ctl::At<QPushButton>(f, "cmdButton", 2)->click();
    EXPECT_EQ(f.Makro(), andere);
    EXPECT_EQ(liste(f)->text(), "200 201 ");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1), "Andere.mak");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Width(1), 1200);
    // saving goes into the chosen macro; gMakroDatei stays
    ctl::Named<ui::MenuButton>(f, "cmdSelect")->ChooseItem(4);
    // The save takes what stands in the box at that moment, so this replaces what the menu choice
    // put there and F007 becomes 150.
    liste(f)->setText("150 ");
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(f, "cmdButton", 1)->click();
    EXPECT_NE(ReadFile(andere).find("F007=150\r\n"), std::string::npos);
    EXPECT_EQ(ReadFile(gMakroDatei), "[Einstellungen]\r\nZahlensummen=112 113\r\n");
    // cancel: the previous macro's list comes back over an unsaved one
    liste(f)->setText("130 ");
    // Cancelling keeps the chosen macro but reads its list again, so the 130 set above gives way
    // to the 150 saved before.
    TestResponder::Push("cancel");
    ctl::At<QPushButton>(f, "cmdButton", 2)->click();
    EXPECT_EQ(f.Makro(), andere);
    EXPECT_EQ(liste(f)->text(), "150 ");
    EXPECT_EQ(gMakroDatei, home() + "/Makro/MAIN.mak");
}

TEST_F(BereichsFenster, ClosingAfterAMenuFillAsksTwice)
{
    ModalLog log(tmp("modals.txt"));
    {
        frmBereichsDialog f(13);
        f.EnsureLoaded();
        ctl::Named<ui::MenuButton>(f, "cmdSelect")->ChooseItem(2);
        // Yes to the first question, that the options have changed, leads on to the save question;
        // No to that one closes the window without writing.
        TestResponder::Push("msgbox Yes");
        TestResponder::Push("msgbox No");
        ctl::At<QPushButton>(f, "cmdButton", 0)->click();
        EXPECT_EQ(TestResponder::Pending(), 0u);
    }
    // Nothing was saved, so the macro that did not exist before must not have been created.
    EXPECT_FALSE(fs::exists(gMakroDatei));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Die Filteroptionen wurden geändert."), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Möchten Sie die gewählten Werte speichern?"), std::string::npos) << lines[1];
    {
        frmBereichsDialog f(13);
        f.EnsureLoaded();
        ctl::Named<ui::MenuButton>(f, "cmdSelect")->ChooseItem(2);
        // This time both questions are agreed to, so a third window follows, the confirmation of
        // the save.
        TestResponder::Push("msgbox Yes");
        TestResponder::Push("msgbox Yes");
        TestResponder::Push("msgbox OK");
        f.close();
        EXPECT_EQ(TestResponder::Pending(), 0u);
    }
    // The even bandwidths start at 6, as the range begins with the odd 5.
    EXPECT_NE(ReadFile(gMakroDatei).find("F013=6,8,10,"), std::string::npos) << ReadFile(gMakroDatei);
}

} // namespace
