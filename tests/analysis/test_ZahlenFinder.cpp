// The number finder window driven offscreen over the 101 real draws: its
// first opening and what it keeps, the symbol font, the typing rules, the
// scoring, the choice of numbers, the ranking texts and the close.
#include "KeyDrive.h"
#include "WindowControls.h"
#include "NumberFinderWindow.h"

#include "analysis/ZahlenFinder.h"
#include "analysis/modRangfolgen.h"
#include "core/Lotterie.h"
#include "core/MadeFiles.h"
#include "core/Globals.h"
#include "draws/modComboLoader.h"
#include "platform/Modal.h"
#include "platform/OpenToRead.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "platform/profile.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Graph.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/WorkFile.h"
#include "tiplist/ResultFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <filesystem>
#include <set>

#include <sys/stat.h>
#include <gmock/gmock.h>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_ZahlenFinder_cases {
using analysis::ZahlenFinder;
using platform::modal::TestResponder;

namespace {

// the ranking frames' five inputs each, in frame order
const char* const kRankingEingaben[] = {"txtQuotenRanking", "txtZiehungsRanking", "txtWoche", "txtMonat",
                                        "txtQuartal",       "txtTierkreisz",      "txtMondp"};

// The checks run from the ranking inputs through the period to the panels and labels. Several
// expected values are computed with the same modRangfolgen functions rather than written out, so
// those lines test that the window passes on the right arguments and shows the result, not that
// the calculation itself is right.
TEST_F(NumberFinderWindow, FirstOpeningShowsTheDefaultsTheWholeHistoryAndTheNextDraw)
{
    auto w = open();
    // Row k belongs to kRankingEingaben[k] and column i to the control index, so the rows must
    // keep the order of that name array. For example defaults[3][2], "04", is expected in
    // txtMonat(2).
    const std::vector<std::vector<QString>> defaults = {{"05", "02", "01", "04", "03"}, {"02", "03", "01", "04", "05"},
                                                        {"04", "01", "05", "03", "02"}, {"05", "02", "04", "05", "01"},
                                                        {"05", "02", "04", "01", "03"}, {"05", "04", "02", "03", "01"},
                                                        {"05", "02", "03", "04", "01"}};
    for (int k = 0; k < 7; ++k)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(ctl::At<QLineEdit>(*w, kRankingEingaben[k], i)->text(), defaults[k][i]) << k << " " << i;
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtLastWeeksRanking", 0)->text(), "8");
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtLastWeeksRanking", 1)->text(), "1");
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtLastWeel")->text(), "1");
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtSteping")->text(), "1");
    // Thirteen push inputs exist, 0 to 12, and start at "0", but only 0 to 5 can be edited.
    for (int j = 0; j <= 12; ++j) {
        EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtPushExt", j)->text(), "0");
        EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtPushExt", j)->isEnabled(), j <= 5) << j;
    }
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtWZAnz")->text(), "24");
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtZhgAnz")->text(), "0");
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtAnzahl")->text(), "1");
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtVorgabe")->text(), "50,40,30,20,10");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbMenueItem")->currentText(), QString::fromUtf8("die höchsten 25"));
    // Button 2 needs chosen numbers and stays off until there are some; button 3 starts the
    // scoring and needs only draws.
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 3)->isEnabled());

    // the whole history; the newest draw ends the period, so panel 5 is empty
    ASSERT_EQ(ctl::Named<QComboBox>(*w, "cmbBis")->count(), 101);
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->currentIndex(), 0);
    // The box counts from 0 while record numbers count from 1: index 100 is record 101, and its
    // draw is draws[100].
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbBis")->currentIndex(), 100);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "");
    // 17.06.2022 + 7 days: 24.06.2022, Krebs, its moon phase by name and sign
    EXPECT_EQ(w->NaechsteZiehung(), "24.06.2022");
    EXPECT_EQ(ctl::Named<QLabel>(*w, "Label6")->text(), "Krebs");
    EXPECT_EQ(ctl::Named<QLabel>(*w, "Label7")->text().toStdString(), modRangfolgen::GetMondphase("24.06.2022", false));
    EXPECT_EQ(ctl::At<QLabel>(*w, "Label5", 0)->text(), QString(QChar(0x264B)));
    const int phase = modRangfolgen::MondphaseNummer("24.06.2022");
    // The eight moon symbols follow each other from U+1F311, and the phase number counts from 1,
    // hence the minus one: phase 1 gives U+1F311, phase 5 gives U+1F315. These code points do not
    // fit into one QChar, so the text is built from UTF-32, unlike the zodiac sign above.
    EXPECT_EQ(ctl::At<QLabel>(*w, "Label5", 1)->text(), QString::fromUcs4(std::u32string(1, U'\U0001F311' + (phase - 1)).c_str(), 1));
    // QFont::family gives the name that was asked for, not the font found for it, so this holds on
    // a machine without Symbola as well.
    EXPECT_EQ(ctl::At<QLabel>(*w, "Label5", 0)->font().family(), "Symbola");
    // panel 6: the most frequent successors of each of the end draw's numbers, once each
    std::set<int> folgen;
    // The expected panel text is collected in a set, which drops numbers that follow more than one
    // of the end draw's numbers and also puts the rest in ascending order. Both properties are
    // therefore part of what the panel must show.
    for (uint8_t n : draws[100].Zahlen) {
        const std::string r = modRangfolgen::Nachfolgezahlen(draws, n, 1, 101);
        // Only the part before the first semicolon counts, the numbers of the top group, separated
        // by blanks. Without a semicolon find gives npos and substr keeps the whole text.
        for (const QString& t : QString::fromStdString(r.substr(0, r.find(';'))).split(' ', Qt::SkipEmptyParts))
            folgen.insert(t.toInt());
    }
    QString panel6;
    // Two digits with a leading zero and a blank after each number, the last one included: 3 and
    // 17 become "03 17 ".
    for (int n : folgen)
        panel6 += QString("%1 ").arg(n, 2, 10, QChar('0'));
    // An empty set would let the next comparison pass with two empty texts and prove nothing.
    EXPECT_FALSE(folgen.empty());
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(6), panel6);

    // no symbol font: panel 1 and the hidden label; the message only when
    // the fallback font is missing too
    EXPECT_EQ(TestResponder::Pending(), 0u);
    // Two truth values are compared, so the line holds on both kinds of machine: the box must be
    // in the log where the fallback font is missing, and must not be there where it is installed.
    EXPECT_EQ(modalLog().find("Font fehlt") != std::string::npos, !FallbackFontInstalled());
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(1), "Die Schriftart Almanac MT wurde nicht gefunden.");
    // isVisibleTo tells whether the label would show if the window did. isVisible would be false
    // for a child of a window that is not on screen, whatever the label's own state.
    EXPECT_FALSE(ctl::Named<QLabel>(*w, "Label1")->isVisibleTo(w.get()));
}

TEST_F(NumberFinderWindow, TheFontFileOfTheProgramFolderIsLoadedForTheWindowsLife)
{
    // The loop below does not stop at a hit, so the last existing path wins: Symbola before DejaVu
    // when both are installed. Which font it is does not matter, since the window goes by the file
    // name.
    const char* kandidaten[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"};
    std::string font;
    for (const char* k : kandidaten)
        if (fs::exists(k))
            font = k;
    if (font.empty())
        GTEST_SKIP() << "no font file to stand in";
    // The file has to lie in the folder before the window opens, because the opening is when it is
    // looked for.
    fs::create_directories(home() + "/Fonts");
    fs::copy_file(font, home() + "/Fonts/almanac.ttf");
    auto w = open(false);
    EXPECT_TRUE(w->SchriftGeladen());
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(1), QString::fromUtf8("Die Schriftart Almanac MT wurde temporär geladen."));
    EXPECT_EQ(modalLog().find("Font fehlt"), std::string::npos);
    // the glyph letters: Krebs "d"
    EXPECT_EQ(ctl::At<QLabel>(*w, "Label5", 0)->text(), "d");
    close(w);
}

// What lies at the font's name and cannot be read as a font (a pipe, which
// would hold the window until someone writes into it; a font followed by a
// gigabyte; a folder) is refused before a byte is read, as no font there:
// the window opens with its fallback; where the font's box comes, it names
// the file and what lies there. What lies there is left as it is.
TEST_F(NumberFinderWindow, AFontThatCannotBeReadIsAsNone)
{
    // The fallback "x" keeps the large case going on machines without these fonts, or when the
    // read fails. Where a font is found, the file starts like a real one, so it cannot be turned
    // down for its first bytes alone.
    std::string kopf = "x";
    for (const char* k : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"})
        if (fs::exists(k))
            kopf = platform::ReadBounded(k, lesegrenzen::kKombinationsdatei).value_or("x");
    // One kind of thing lying at the font's name, with a piece of the wording expected in the box.
    // The field was also picks the branch that creates it and the one that checks it afterwards.
    struct Fall {
        const char* was;
        const char* worte;   // what the box says of it
    };
    const Fall faelle[] = {{"pipe", "sondern eine Pipe"}, {"large", "größer, als"}, {"folder", "Ordner"}};
    const std::string name = home() + "/Fonts/almanac.ttf";
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Each case starts without the leftovers of the one before. The log has to go too, or a
        // box from an earlier case would satisfy or break the searches in this one.
        fs::remove_all(home() + "/Fonts");
        fs::remove(tmp("modal.log"));
        fs::create_directories(home() + "/Fonts");
        const std::string was = f.was;
        if (was == "pipe") {
            // Opening a pipe to read waits for a writer, and none ever comes here. A window that
            // opened it would hang this test rather than fail it.
            ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
        } else if (was == "folder") {
            fs::create_directories(name);
        } else {
            testenv::WriteFile(name, kopf);
            // Growing the file fills it with zeros up to 1,073,741,824 bytes; on a file system
            // with sparse files this takes hardly any disk space.
            fs::resize_file(name, uint64_t{1} << 30);   // sparse
        }
        auto w = open();
        EXPECT_FALSE(w->SchriftGeladen());
        EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(1), "Die Schriftart Almanac MT wurde nicht gefunden.");
        EXPECT_EQ(TestResponder::Pending(), 0u);
        const std::string log = modalLog();
        // Which branch runs depends on the machine. With the fallback font the refusal is silent
        // and only panel 1 tells of it; without it the box must give the full path and the reason.
        if (FallbackFontInstalled()) {
            EXPECT_EQ(log.find("Font fehlt"), std::string::npos) << log;
            EXPECT_EQ(ctl::At<QLabel>(*w, "Label5", 0)->font().family(), "Symbola");
        } else {
            EXPECT_NE(log.find(name), std::string::npos) << log;
            EXPECT_NE(log.find(f.worte), std::string::npos) << log;
        }
        close(w);
        // status asks for the file's type without opening it, so this check does not block on the
        // pipe either.
        if (was == "pipe")
            EXPECT_EQ(fs::status(name).type(), fs::file_type::fifo);
        else if (was == "folder")
            EXPECT_TRUE(fs::is_directory(name));
        else
            EXPECT_EQ(fs::file_size(name), uint64_t{1} << 30);
    }
}

TEST_F(NumberFinderWindow, TypedWeekCodesTakeTheWeeksFridayDraw)
{
    auto w = open();
    // week 13/2022 holds the draws of Tuesday 29.03.2022 and Friday 01.04.2022
    ctl::Named<QComboBox>(*w, "cmbVON")->setEditText("");
    // The box is emptied first, as the digits would otherwise be added to the entry already there.
    // "1322" is read as week 13 of 2022, and the completed entry appears once the code is typed.
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbVON"), "1322");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->currentText().trimmed(), "F.13/2022");
    ctl::Named<QComboBox>(*w, "cmbBis")->setEditText("");
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbBis"), "1322");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbBis")->currentText().trimmed(), "F.13/2022");
    w->SetZeitraum();
    // Both ends name the same draw, so the period is a single record and the difference is 0.
    EXPECT_EQ(w->BisSatz() - w->VonSatz(), 0);
    // This tells the two draws of the week apart: Friday 01.04. plus 7 days is 08.04., while the
    // Tuesday draw would have led to 05.04.
    EXPECT_EQ(w->NaechsteZiehung(), "08.04.2022");
    // any other key is refused and explained
    TestResponder::Push("msgbox OK");
    // The answer is queued before the key because the box opens while the key is still being
    // handled. The earlier entry must survive the refused key.
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbVON"), "x");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->currentText().trimmed(), "F.13/2022");
    EXPECT_NE(modalLog().find("Info zur Eingabe der Ziehung"), std::string::npos);
}

TEST_F(NumberFinderWindow, ValuesComeBackAtTheNextOpeningButNotTheRankingTexts)
{
    auto w = open();
    ctl::At<QLineEdit>(*w, "txtMonat", 2)->setText("33");
    ctl::At<QLineEdit>(*w, "txtPushExt", 1)->setText("7");
    ctl::Named<QLineEdit>(*w, "txtWZAnz")->setText("50");
    // Together with the end of this test this pins the limit: the button shows at 50 and hides at
    // 49. isHidden asks for the widget's own state, so it does not depend on the window being on
    // screen.
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdAnalyse", 6)->isHidden());
    ctl::Named<QLineEdit>(*w, "txtSteping")->setText("");   // emptied: the value stored before stays
    ctl::Named<ui::Frame>(*w, "sevFrame7")->SetValue(1);
    // Ticked here, yet stored as "0" and clear again after the reopening: this box is deliberately
    // not among the remembered values. The ranking text set on the next line is not brought back
    // either.
    ctl::Named<QCheckBox>(*w, "chkShowNum")->setChecked(true);
    ctl::At<QLineEdit>(*w, "sevText1", 2)->setText("(01 02");
    close(w);
    // Controls that share a name are stored under the name with the index in brackets, so each
    // element has its own key.
    EXPECT_EQ(platform::profile::GetString("Controls Numberfinder", "txtMonat(2)", "", gControlsIni), "33");
    EXPECT_EQ(platform::profile::GetString("Controls Numberfinder", "chkShowNum", "", gControlsIni), "0");

    // The first window has to be closed before this, as the close is what writes the values that
    // the new window reads.
    w = open();
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtMonat", 2)->text(), "33");
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtPushExt", 1)->text(), "7");
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtSteping")->text(), "1");
    EXPECT_EQ(ctl::Named<ui::Frame>(*w, "sevFrame7")->Value(), 1);
    EXPECT_FALSE(ctl::Named<QCheckBox>(*w, "chkShowNum")->isChecked());
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "sevText1", 2)->text(), "");
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdAnalyse", 6)->isHidden());
    ctl::Named<QLineEdit>(*w, "txtWZAnz")->setText("49");
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdAnalyse", 6)->isHidden());
}

TEST_F(NumberFinderWindow, RankingInputsTakeDigitsOnlyAndTheStepNeverFallsBelowOne)
{
    auto w = open();
    QLineEdit* e = ctl::At<QLineEdit>(*w, "txtQuotenRanking", 2);
    e->clear();
    keys(e, "a");
    EXPECT_EQ(e->text(), "");
    keys(e, "4");
    // Backspace has to pass the digit filter. If it were swallowed, the 4 would stay in front of
    // the digits typed next.
    key(e, Qt::Key_Backspace);
    keys(e, "72");
    EXPECT_EQ(e->text(), "72");
    // the push inputs take any key
    QLineEdit* push = ctl::At<QLineEdit>(*w, "txtPushExt", 0);
    push->clear();
    keys(push, "a1");
    EXPECT_EQ(push->text(), "a1");

    // The correction comes when the input loses the focus, not while typing, so it may be empty in
    // between. "0" and an empty input become "1"; 3 is left alone. A step of 0 would never move
    // forward.
    for (auto [eingabe, danach] : std::vector<std::pair<QString, QString>>{{"0", "1"}, {"", "1"}, {"3", "3"}}) {
        ctl::Named<QLineEdit>(*w, "txtSteping")->setText(eingabe);
        // The event is sent by hand, so the test does not depend on the input really having had
        // the focus.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(ctl::Named<QLineEdit>(*w, "txtSteping"), &out);
        EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtSteping")->text(), danach) << eingabe.toStdString();
    }
}

// The chart takes the ranking texts' room while none shows; a ranking text
// the pointer calls up gets its room below a smaller chart, not over it.
TEST_F(NumberFinderWindow, TheChartGivesRoomToARankingTextOnlyWhileOneShows)
{
    auto w = open();
    // Here the window is really shown and its events are handled, since the test compares
    // positions and uses isVisible, which is false for children of a hidden window.
    w->show();
    QApplication::processEvents();
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    QApplication::processEvents();
    auto* graph = ctl::Named<ui::Graph>(*w, "Graph1");
    auto* parameter = ctl::Named<QWidget>(*w, "sevFrame3");
    auto* text = ctl::At<QWidget>(*w, "sevFrame8", 2);
    ASSERT_FALSE(text->isVisible());
    // The chart may end at most 120 twips above the parameter frame, which is 8 pixels at 96 dpi.
    // A larger gap would mean that room is still held for a text nobody sees.
    EXPECT_GE(graph->geometry().bottom(), parameter->y() - Twips::ToPixels(120));

    // The enter event is sent straight to the ranking frame in place of a moving pointer. Frame
    // and text share the index: sevFrame4(2) calls up sevFrame8(2).
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(ctl::At<QWidget>(*w, "sevFrame4", 2), &enter);
    ASSERT_TRUE(text->isVisible());
    // From top to bottom the order must be chart, ranking text, parameter frame, with no shared
    // pixel row; hence the strict comparisons.
    EXPECT_LT(graph->geometry().bottom(), text->y());
    EXPECT_LT(text->geometry().bottom(), parameter->y());
    close(w);
}

TEST_F(NumberFinderWindow, AnalysisFillsTheScoreListTheRankingTextsAndTheChart)
{
    auto w = open();
    // Only the first push input gets a value. That is why label 0 has a tip after the scoring and
    // label 1, still at "0", has none.
    ctl::At<QLineEdit>(*w, "txtPushExt", 0)->setText("2");
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    const auto l3 = entries(ctl::Named<ui::ListBox>(*w, "List3"));
    ASSERT_EQ(l3.size(), 50u);
    // The entries are compared as text. The order also means that the highest scores stand at the
    // end of the list, which the choice of the "highest" numbers builds on.
    EXPECT_TRUE(std::is_sorted(l3.begin(), l3.end()));
    ASSERT_TRUE(w->Wertung());
    EXPECT_EQ(w->VonSatz(), 1);
    EXPECT_EQ(w->BisSatz(), 101);
    EXPECT_EQ(w->AnzahlZiehungen(), 101);
    // The number starts at position 5 of an entry. It is read back, its score is looked up, and
    // the entry is built anew from both; Wertung is indexed by the number itself, 1 to 50.
    for (const auto& t : l3)
        EXPECT_EQ(t, modZahlenFinder::Wertungseintrag((*w->Wertung())[std::stoi(t.substr(5))], std::stoi(t.substr(5))));
    // every ranking is ticked at first: six texts of 50 numbers; no quota ranking stored yet
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "sevText1", 0)->text(), "");
    // Text 1 is only held to at least one group, while the texts 2 to 6 must have exactly five
    // groups of ten.
    EXPECT_GE(ctl::At<QLineEdit>(*w, "sevText1", 1)->text().count('('), 1);
    for (int k = 2; k < 7; ++k)
        EXPECT_EQ(ctl::At<QLineEdit>(*w, "sevText1", k)->text().count('('), 5) << k;
    // the end draw 17.06.2022 (03 07 10 11 46): neighbours in the label's tip
    EXPECT_EQ(ctl::At<QLabel>(*w, "lblPushExt", 0)->toolTip().toStdString(),
              modRangfolgen::Nachbarzahlen(w->BisZahlen()));
    EXPECT_EQ(ctl::At<QLabel>(*w, "lblPushExt", 1)->toolTip(), "");
    // the chart: no following draw, nothing marked
    ASSERT_EQ(ctl::Named<ui::Graph>(*w, "Graph1")->PointCount(), 50);
    for (int n = 1; n <= 50; ++n) {
        // The chart draws the score plus one, so a number with score 0 still gets a bar of height
        // 1.
        EXPECT_EQ(ctl::Named<ui::Graph>(*w, "Graph1")->Value(1, n), (*w->Wertung())[n] + 1);
        EXPECT_EQ(ctl::Named<ui::Graph>(*w, "Graph1")->ValueText(1, n).contains('*'), false);
    }
    EXPECT_EQ(ctl::Named<ui::Graph>(*w, "Graph1")->Title(), QString::fromUtf8("Eurojackpot 5aus50 Ziehungs-Warscheinlichkeit jeder Zahl für die nächste Ziehung"));
    // the chart is titled by the lottery whose draws it shows
    {
        // The chosen lottery is shared by the whole program. It is put back right after the click,
        // before the check, so neither the later steps nor other tests run under the wrong one.
        // The title was set during the click and is not affected.
        const lotterie::Lotterie before = lotterie::Aktuell();
        lotterie::Waehle(lotterie::Lotterie::EuroMillions);
        ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
        lotterie::Waehle(before);
        EXPECT_EQ(ctl::Named<ui::Graph>(*w, "Graph1")->Title(),
                  QString::fromUtf8("EuroMillions 5aus50 Ziehungs-Warscheinlichkeit jeder Zahl für die nächste Ziehung"));
        // Scores once more under the original lottery, so that the rest of the test starts from
        // its results.
        ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    }

    // a quota ranking under the slip type's key orders the ties in List5
    std::string quoten;
    // Builds "01;02;03" and so on up to 50, with no separator before the first number.
    for (int n = 1; n <= 50; ++n)
        quoten += (n > 1 ? ";" : "") + std::string(n < 10 ? "0" : "") + std::to_string(n);
    platform::profile::WriteString("QUOTEN_RANKING", "Eurojackpot", quoten, gHauptIni);
    // The tick brings List5 into view at once. The scoring after it is needed for the content, as
    // the ranking was stored only after the last one.
    ctl::Named<QCheckBox>(*w, "chkQRsortiert")->click();
    EXPECT_TRUE(ctl::Named<ui::ListBox>(*w, "List5")->isVisibleTo(w.get()));
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    EXPECT_EQ(entries(ctl::Named<ui::ListBox>(*w, "List5")), modZahlenFinder::QuotenSortierung(entries(ctl::Named<ui::ListBox>(*w, "List3")), quoten));
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "sevText1", 0)->text().left(6), "(01 02");
}

TEST_F(NumberFinderWindow, APeriodEndingEarlierShowsTheEndDrawAndMarksTheFollowingOne)
{
    auto w = open();
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(98);   // record 99: 14.06.2022 is record 100
    const ZiehungSatz& ende = draws[98];
    std::string label = modComboLoader::GetKalenderwoche(ende.DatumText(), false) + ": ";
    // The numbers stand without a leading zero here, unlike in panel 6. to_string turns the
    // uint8_t into a number, where streaming it would give a character.
    for (uint8_t n : ende.Zahlen)
        label += std::to_string(n) + " ";
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5).toStdString(), label);
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    EXPECT_EQ(w->BisSatz(), 99);
    int sterne = 0;
    for (int n = 1; n <= 50; ++n)
        if (ctl::Named<ui::Graph>(*w, "Graph1")->ValueText(1, n).endsWith('*')) {
            // A star must belong to draws[99], the record after the end draw. As n runs over each
            // number once, five stars that all pass this check are exactly the five numbers of
            // that draw.
            ++sterne;
            EXPECT_NE(std::find(std::begin(draws[99].Zahlen), std::end(draws[99].Zahlen), n), std::end(draws[99].Zahlen));
        }
    EXPECT_EQ(sterne, 5);
}

TEST_F(NumberFinderWindow, ChoosingFromTheListAndItsPopUp)
{
    auto w = open();
    // before any scoring the pop-up chooses nothing, and fails not
    ctl::At<QAction>(*w, "mnuPopUP", 4)->trigger();
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(2), QString::fromUtf8("0 Zahlen gewählt"));
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());

    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    const auto l3 = entries(ctl::Named<ui::ListBox>(*w, "List3"));
    ctl::At<QAction>(*w, "mnuPopUP", 4)->trigger();
    EXPECT_EQ(ctl::Named<ui::ListBox>(*w, "List3")->SelCount(), 25);
    // The choice text starts with the highest score, so the expected text runs backwards from
    // entry 49 to 25. The last two characters of an entry are its number.
    std::string hoechste;
    for (int i = 49; i >= 25; --i)
        hoechste += l3[i].substr(l3[i].size() - 2) + " ";
    EXPECT_EQ(w->Wahlzahlen(), hoechste);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(2), QString::fromUtf8("25 Zahlen gewählt"));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4).toStdString(), hoechste);
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    // chosen bars colour 1, the others 7 (no following draw)
    int eins = 0, sieben = 0;
    // Each comparison adds 0 or 1. 25 and 25 make up all 50 bars, so none has a third colour.
    for (const QString& line : ctl::Named<ui::Graph>(*w, "Graph1")->Dump()) {
        eins += line.endsWith("\tcolour 1");
        sieben += line.endsWith("\tcolour 7");
    }
    EXPECT_EQ(eins, 25);
    EXPECT_EQ(sieben, 25);

    ctl::At<QAction>(*w, "mnuPopUP", 12)->trigger();
    EXPECT_EQ(ctl::Named<ui::ListBox>(*w, "List3")->SelCount(), 15);
    // Item 12 lists from the low end: the first number is that of entry 0, while item 4 began with
    // entry 49.
    EXPECT_EQ(w->Wahlzahlen().substr(0, 3), l3[0].substr(5) + " ");

    // clicks toggle one entry each; the last one off leaves no count
    ctl::At<QAction>(*w, "mnuPopUP", 0)->trigger();
    EXPECT_EQ(w->Wahlzahlen(), "");
    ctl::Named<ui::ListBox>(*w, "List3")->ScriptSelect(7);
    EXPECT_EQ(w->Wahlzahlen(), l3[7].substr(5) + " ");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(2), QString::fromUtf8("1 Zahlen gewählt"));
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    ctl::Named<ui::ListBox>(*w, "List3")->ScriptSelect(7);
    EXPECT_EQ(w->Wahlzahlen(), "");
    // After the last click the count is missing altogether, whereas the menu before any scoring
    // gives "0 Zahlen gewählt". The two texts differ on purpose of this check and must not be
    // merged.
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(2), QString::fromUtf8(" Zahlen gewählt"));
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());

    // a new scoring keeps the choice text
    ctl::Named<ui::ListBox>(*w, "List3")->ScriptSelect(3);
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    // The scoring refills the list and so loses the marks, but the choice text stays. Afterwards
    // the text and SelCount disagree, so neither may be worked out from the other.
    EXPECT_EQ(w->Wahlzahlen(), l3[3].substr(5) + " ");
    EXPECT_EQ(ctl::Named<ui::ListBox>(*w, "List3")->SelCount(), 0);

    // through List5 the choice lands in List3 too
    ctl::Named<QCheckBox>(*w, "chkQRsortiert")->click();
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    // The right click on List5 goes first, as the menu item is meant to act on the list the pop-up
    // was called from.
    ctl::Named<ui::ListBox>(*w, "List5")->ScriptClick("right");
    ctl::At<QAction>(*w, "mnuPopUP", 6)->trigger();
    EXPECT_EQ(ctl::Named<ui::ListBox>(*w, "List5")->SelCount(), 15);
    EXPECT_EQ(ctl::Named<ui::ListBox>(*w, "List3")->SelCount(), 15);
    for (int i = 0; i < ctl::Named<ui::ListBox>(*w, "List5")->count(); ++i)
        if (ctl::Named<ui::ListBox>(*w, "List5")->Selected(i)) {
            // Entries are matched by their text, not by their position, because the two lists may
            // order equal scores differently.
            EXPECT_TRUE(ctl::Named<ui::ListBox>(*w, "List3")->findItems(ctl::Named<ui::ListBox>(*w, "List5")->item(i)->text(), Qt::MatchExactly)[0]->isSelected());
        }
}

TEST_F(NumberFinderWindow, RankingListsLabelsAndGroupsOfTheRankingTexts)
{
    auto w = open();
    // a result entry sets the five inputs of its ranking and hides the list
    ctl::At<ui::ListBox>(*w, "List1", 3)->addItem("50,40,30,20,10");
    w->RankingListPopup(3);
    EXPECT_TRUE(ctl::At<ui::ListBox>(*w, "List1", 3)->isVisibleTo(w.get()));
    ctl::At<ui::ListBox>(*w, "List1", 3)->ScriptSelect(0);
    EXPECT_FALSE(ctl::At<ui::ListBox>(*w, "List1", 3)->isVisibleTo(w.get()));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtMonat", i)->text(), QString::number(50 - 10 * i));
    // an empty list is not shown
    w->RankingListPopup(2);
    EXPECT_FALSE(ctl::At<ui::ListBox>(*w, "List1", 2)->isVisibleTo(w.get()));

    // a label without numbers behind it says why
    TestResponder::Push("msgbox OK");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ctl::At<QLabel>(*w, "lblPushExt", 7), &press);
    EXPECT_NE(modalLog().find("Es liegen keine Zahlen für diesen Wertungsbereich vor!"), std::string::npos);

    // the group of ten that an input scores
    w->MarkRankingGruppe(6, 3);
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "sevText1", 6)->selectedText(), "");
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    w->MarkRankingGruppe(6, 3);
    const QString t = ctl::At<QLineEdit>(*w, "sevText1", 6)->text();
    // Input 3 counts from 0 and so means the fourth group. Section 0 lies before the first
    // bracket, so section 4 starts inside the fourth group, and the second cut ends it at its
    // closing bracket.
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "sevText1", 6)->selectedText(), t.section('(', 4).section(')', 0, 0));
    // Ten numbers of two digits and nine blanks between them: 20 + 9 = 29, without the brackets.
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "sevText1", 6)->selectedText().size(), 29);
}

TEST_F(NumberFinderWindow, AMissingOrShortDrawFileChangesNothing)
{
    auto w = open();
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    const auto vorher = entries(ctl::Named<ui::ListBox>(*w, "List3"));
    // the file loses its last draws
    fs::resize_file(gZiehungsDatei, 181 * 50);
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    EXPECT_EQ(entries(ctl::Named<ui::ListBox>(*w, "List3")), vorher);
    EXPECT_NE(modalLog().find("Die Ziehungsdatei fehlt"), std::string::npos);
    close(w);

    // an empty file: empty boxes, no analysis
    fs::resize_file(gZiehungsDatei, 0);
    w = open();
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbBis")->count(), 0);
    // With no draws there is no period to score, so the button is off from the start and no
    // message is needed.
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 3)->isEnabled());
}

TEST_F(NumberFinderWindow, CloseRemovesEmptyStepListsOnly)
{
    const std::string ordner = home() + "/ZAHLENFINDER";
    fs::create_directories(ordner);
    // Four files that differ in one respect each: only an empty file with the ending .txt in small
    // letters goes. The pair leer.txt and LEER.TXT needs a file system that tells the two apart.
    WriteFile(ordner + "/leer.txt", "");
    WriteFile(ordner + "/LEER.TXT", "");
    WriteFile(ordner + "/voll.txt", "x");
    WriteFile(ordner + "/leer.dat", "");
    auto w = open();
    close(w);
    EXPECT_FALSE(fs::exists(ordner + "/leer.txt"));
    EXPECT_TRUE(fs::exists(ordner + "/LEER.TXT"));
    EXPECT_TRUE(fs::exists(ordner + "/voll.txt"));
    EXPECT_TRUE(fs::exists(ordner + "/leer.dat"));
    // without the folder the values are saved all the same
    fs::remove_all(ordner);
    // The missing folder must not end the close early, or the value typed next would be lost.
    w = open();
    ctl::Named<QLineEdit>(*w, "txtLastWeel")->setText("9");
    close(w);
    EXPECT_EQ(platform::profile::GetString("Controls Numberfinder", "txtLastWeel", "", gControlsIni), "9");

    // with the note of made files kept: the program's empty result goes, an
    // empty file of the user's stays
    MadeFiles::Watch(tmp("gemacht.ini"));
    // The watch is shared by the whole program. The destructor ends it even when the ASSERT below
    // leaves the test early, so later tests do not run with this note.
    struct Unwatch {
        ~Unwatch() { MadeFiles::Watch(""); }
    } unwatch;
    fs::create_directories(ordner);
    {
        // The result is made through ResultFile, which is how it gets into the note; committing
        // without writing leaves it empty. The block ends both objects before the window closes.
        const tiplist::ResultFile door(ordner + "/Ergebnis.txt", "Test");
        platform::WorkFile f(door.Path());
        ASSERT_TRUE(f.Commit()) << f.Error();
    }
    // Written directly and so not in the note. Without a watch, leer.txt was removed above
    // although it was made the same way; with one, being empty is not enough.
    WriteFile(ordner + "/eigen.txt", "");
    w = open();
    close(w);
    EXPECT_FALSE(fs::exists(ordner + "/Ergebnis.txt"));
    EXPECT_TRUE(fs::exists(ordner + "/eigen.txt"));
}

} // namespace

} // namespace test_ZahlenFinder_cases
