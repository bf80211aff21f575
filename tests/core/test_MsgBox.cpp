#include "TestEnv.h"
#include "core/modSevMsgbox.h"
#include "platform/Modal.h"
#include "platform/sound.h"

namespace {

using namespace modSevMsgbox;
using platform::modal::TestResponder;

class MsgBox : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        platform::sound::SetListener([this](const std::string& s) { sounds.push_back(s); });
    }
    void TearDown() override
    {
        platform::sound::SetListener(nullptr);
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> sounds;
};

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
        TestResponder::Push("msgbox OK");
        ShowMsgBox("Text", c.buttons, "Titel");
        EXPECT_EQ(sounds, std::vector<std::string>{c.sound}) << c.buttons;
    }
}

TEST_F(MsgBox, SoundTableIndexes)
{
    for (int i : {-1, 11, 16})
        PlaySystemSound(i);
    EXPECT_TRUE(sounds.empty()) << "out of range, and the unknown alias of entry 11, play nothing";
    PlaySystemSound(1);
    PlaySystemSound(2);
    PlaySystemSound(15);
    EXPECT_EQ(sounds, (std::vector<std::string>{"SystemExclamation", "SystemHand", "SystemStart"}));
}

TEST_F(MsgBox, AnswersCheckBoxAndDefaultResults)
{
    TestResponder::Push("msgbox No");
    EXPECT_EQ(ShowMsgBox("Frage?", vbYesNo + vbQuestion, "T"), vbNo);
    sounds.clear();

    bool checked = false;
    TestResponder::Push("msgbox-check Yes");
    MsgBoxExtras ex{kNichtErneutNachfragen, 0, &checked};
    EXPECT_EQ(ShowComponentMsgBox("Löschen?", vbYesNo + vbQuestion, "T", ex), vbYes);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(sounds.empty()) << "the component called directly stays silent";

    TestResponder::Push("msgbox No");
    ShowComponentMsgBox("Löschen?", vbYesNo + vbQuestion, "T", ex);
    EXPECT_FALSE(checked);

    // A box with a self-close time closes by itself with its default button.
    struct Case { int buttons; int want; };
    for (auto c : {Case{vbInformation, vbOK}, Case{vbYesNo + vbDefaultButton2, vbNo},
                   Case{vbYesNoCancel + vbDefaultButton3, vbCancel}, Case{vbAbortRetryIgnore, vbAbort}}) {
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
    TestResponder::Push("cancel");
    EXPECT_EQ(InputBox("Wie oft soll gemischt werden?", "Mehrfach Mischen", "5"), "");
}

TEST_F(MsgBox, SystemBoxSoundsByIcon)
{
    TestResponder::Push("msgbox OK");
    EXPECT_EQ(modSevMsgbox::MsgBox("Die Liste konnte nicht sortiert werden", vbCritical, "Zugriffsfehler"), vbOK);
    TestResponder::Push("msgbox OK");
    modSevMsgbox::MsgBox("i", vbInformation, "T");
    EXPECT_EQ(sounds, (std::vector<std::string>{"SystemHand", "SystemAsterisk"}));
}

} // namespace
