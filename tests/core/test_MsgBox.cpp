/*
 * Runs message, input and file boxes without a user: a test pushes an answer to TestResponder, and
 * the box opened next takes it and returns at once. An answer must therefore be queued before the
 * call that needs it, and the tests look at Pending to see that none is left over. The fixture
 * records the names of the sounds played, which is how the tests tell the kinds of box apart.
 * Answers that don't fit, are lacking or stay unused are followed through the failure callback and
 * the log file.
 */
#include "TestEnv.h"
#include "core/modSevMsgbox.h"
#include "platform/Modal.h"
#include "platform/sound.h"

#include <filesystem>
#include <functional>

namespace test_MsgBox_cases {
namespace {

using namespace modSevMsgbox;
using platform::modal::TestResponder;

class MsgBox : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The listener holds this fixture's address, so TearDown has to take it out again before
        // the fixture goes away.
        platform::sound::SetListener([this](const std::string& s) { sounds.push_back(s); });
    }
    void TearDown() override
    {
        platform::sound::SetListener(nullptr);
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> sounds;
};

// The sound hangs on the whole flag word, with no bits masked off: 36 sounds as a question, but
// 292, which is 256 + 36, only beeps. In the same way 64 has its sound while 70 and 4096 + 64
// beep.
TEST_F(MsgBox, SoundFollowsTheExactFlagWord)
{
    struct Case { int buttons; const char* sound; };
    const Case cases[] = {
        {36, "SystemQuestion"}, {32, "SystemQuestion"}, {37, "SystemQuestion"},
        {292, "beep"},  // question with a default-button flag
        {64, "SystemExclamation"}, {68, "SystemExclamation"}, {69, "SystemExclamation"},
        {48, "SystemHand"}, {53, "SystemHand"}, {16, "SystemHand"}, {20, "SystemHand"},
        {0, "beep"}, {4, "beep"}, {70, "beep"}, {54, "beep"}, {22, "beep"}, {4096 + 64, "beep"},
    };
    for (const auto& c : cases) {
        sounds.clear();
        // The low four bits choose the buttons, and the answer must name one the box has: 292
        // gives 4 and is answered Yes, 37 gives 5 and is answered Retry, the rest take OK.
        const int set = c.buttons & 0x0F;
        TestResponder::Push(set == 4 ? "msgbox Yes" : set == 5 ? "msgbox Retry" : "msgbox OK");
        ShowMsgBox("Text", c.buttons, "Titel");
        EXPECT_EQ(sounds, std::vector<std::string>{c.sound}) << c.buttons;
    }
}

TEST_F(MsgBox, SoundTableIndexes)
{
    for (int i : {-1, 11, 16})
        PlaySystemSound(i);
    EXPECT_TRUE(sounds.empty()) << "out of range, and the unknown alias of entry 11, play nothing";
    // Entry 15 is the last one in the table, as 16 above is already out of range.
    PlaySystemSound(1);
    PlaySystemSound(2);
    PlaySystemSound(15);
    EXPECT_EQ(sounds, (std::vector<std::string>{"SystemExclamation", "SystemHand", "SystemStart"}));
}

TEST_F(MsgBox, AnswersCheckBoxAndDefaultResults)
{
    TestResponder::Push("msgbox No");
    EXPECT_EQ(ShowMsgBox("Frage?", vbYesNo + vbQuestion, "T"), vbNo);
    // The box before has played its sound; without this the check for silence below would find it.
    sounds.clear();

    bool checked = false;
    TestResponder::Push("msgbox-check Yes");
    MsgBoxExtras ex{kNichtErneutNachfragen, 0, &checked};
    EXPECT_EQ(ShowComponentMsgBox("Löschen?", vbYesNo + vbQuestion, "T", ex), vbYes);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(sounds.empty()) << "the component called directly stays silent";

    // checked is still true from the box before, so false here shows that the box writes the state
    // back through the pointer even when the tick is missing and the answer is No.
    TestResponder::Push("msgbox No");
    ShowComponentMsgBox("Löschen?", vbYesNo + vbQuestion, "T", ex);
    EXPECT_FALSE(checked);

    // A box with a self-close time closes by itself with its default button.
    struct Case { int buttons; int want; };
    for (auto c : {Case{vbInformation, vbOK}, Case{vbYesNo + vbDefaultButton2, vbNo},
                   Case{vbYesNoCancel + vbDefaultButton3, vbCancel}, Case{vbAbortRetryIgnore, vbAbort}}) {
        // No answer is pushed for these boxes. The result comes from the default button alone: the
        // first one if no flag names another, so OK and Abort, the second for vbDefaultButton2 and
        // the third for vbDefaultButton3.
        MsgBoxExtras timed;
        timed.closeAfter = 2;
        EXPECT_EQ(ShowMsgBox("Sie müssen nichts weiter unternehmen, bitte warten...", c.buttons, "T", timed), c.want);
    }
    EXPECT_EQ(TestResponder::Pending(), 0u);
}

TEST_F(MsgBox, InputBoxGivesTheTextOrEmptyOnCancel)
{
    TestResponder::Push("input 12 3");
    EXPECT_EQ(InputBox("Wie oft soll gemischt werden?", "Mehrfach Mischen"), "12 3");
    // A cancel gives the empty text and not the preset "5".
    TestResponder::Push("cancel");
    EXPECT_EQ(InputBox("Wie oft soll gemischt werden?", "Mehrfach Mischen", "5"), "");
}

TEST_F(MsgBox, SystemBoxSoundsByIcon)
{
    TestResponder::Push("msgbox OK");
    // This box has a sound table of its own: vbInformation plays SystemAsterisk here, while
    // ShowMsgBox plays SystemExclamation for 64.
    EXPECT_EQ(modSevMsgbox::MsgBox("Die Liste konnte nicht sortiert werden", vbCritical, "Zugriffsfehler"), vbOK);
    TestResponder::Push("msgbox OK");
    modSevMsgbox::MsgBox("i", vbInformation, "T");
    EXPECT_EQ(sounds, (std::vector<std::string>{"SystemHand", "SystemAsterisk"}));
}

TEST_F(MsgBox, AnAnswerMustFitTheModalThatTakesIt)
{
    namespace pm = platform::modal;
    const std::string log = tmp("testlog.txt");
    ::setenv("TIRVO_TEST_LOG", log.c_str(), 1);
    std::vector<std::string> failures;
    TestResponder::SetUnanswered([&](const std::string& what) { failures.push_back(what); });

    auto yesNo = [] { return ShowMsgBox("Löschen?", vbYesNo + vbQuestion, "Frage"); };
    // A cancelled file choice comes back without a value; the "-" makes it visible to the
    // comparison below.
    auto save = [] { return pm::ChooseFile({pm::FileKind::Save, "Speichern unter", "", ""}).value_or("-"); };
    auto input = [] { return InputBox("Anzahl?", "Eingabe"); };
    struct Case {
        const char* answer;
        std::function<void()> modal;
        const char* logged; // the failure's line in the test log
    };
    // In turn: an answer for another kind of box, twice, a misspelt button, a real button this box
    // lacks, a window command, and an empty queue, which is logged as unanswered instead of
    // mismatch.
    const Case cases[] = {
        {"open liste.qxt", yesNo, "mismatch\tFrage\texpected msgbox answer (msgbox|msgbox-check), got \"open liste.qxt\""},
        {"msgbox Yes", save, "mismatch\tSpeichern unter\texpected save answer (save|cancel), got \"msgbox Yes\""},
        {"msgbox Yse", yesNo, "mismatch\tFrage\texpected msgbox answer: unknown button \"Yse\" in \"msgbox Yse\""},
        {"msgbox OK", yesNo, "mismatch\tFrage\texpected msgbox answer: the box has no button OK in \"msgbox OK\""},
        {"window frmX close", input, "mismatch\tEingabe\texpected input answer (input|cancel), got \"window frmX close\""},
        {nullptr, yesNo, "unanswered\tFrage\tmsgbox: Löschen?"},
    };
    for (const auto& c : cases) {
        // Log and list start empty for each case, so the line found and the count of one belong to
        // this answer.
        std::filesystem::remove(log);
        failures.clear();
        if (c.answer)
            TestResponder::Push(c.answer);
        c.modal();
        EXPECT_EQ(failures.size(), 1u) << (c.answer ? c.answer : "none");
        EXPECT_NE(testenv::ReadFile(log).find(std::string(c.logged) + "\n"), std::string::npos)
            << testenv::ReadFile(log);
        EXPECT_EQ(TestResponder::Pending(), 0u) << "a mismatched answer is used up";
    }

    // fitting answers pass, whatever the case of the button word
    failures.clear();
    TestResponder::Push("msgbox yes");
    EXPECT_EQ(yesNo(), vbYes);
    TestResponder::Push("save /x/neu.qxt");
    EXPECT_EQ(save(), "/x/neu.qxt");
    TestResponder::Push("cancel");
    EXPECT_EQ(save(), "-");
    EXPECT_TRUE(failures.empty()) << failures.front();

    // what no modal took is reported at the end, one line each
    std::filesystem::remove(log);
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("open /x/a.qxt");
    // Reporting also empties the queue, and the lines follow the order of pushing.
    EXPECT_EQ(TestResponder::ReportUnused(), 2u);
    EXPECT_EQ(testenv::ReadFile(log), "unused\tmsgbox Yes\nunused\topen /x/a.qxt\n");
    EXPECT_EQ(TestResponder::Pending(), 0u);
    ::unsetenv("TIRVO_TEST_LOG");
}

} // namespace

} // namespace test_MsgBox_cases
