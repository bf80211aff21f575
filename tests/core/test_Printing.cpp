// The printer dialog, the current printer of the run and what every
// text printout shares.
#include "PrintRecorder.h"
#include "TestEnv.h"
#include "core/Globals.h"
#include "core/VbRuntime.h"
#include "core/modDruckerKontext.h"
#include "platform/Modal.h"
#include "platform/sound.h"

#include <regex>

namespace test_Printing_cases {
namespace {

namespace pp = platform::printer;
using platform::modal::TestResponder;
using modDruckerKontext::ShowDruckerDialog;

class Printing : public testenv::ProgramFolderTest {
protected:
    // The tests install callbacks that refer to their own local variables, so both are removed
    // here before another test can open a dialog.
    void TearDown() override
    {
        pp::SetDialogHandler({});
        pp::SetCancelNotice({});
        ProgramFolderTest::TearDown();
    }
};

TEST_F(Printing, AChosenPrinterStaysCurrentUntilAnotherIsChosen)
{
    TestResponder::Push("printer /tmp/erste.pdf");
    // The reply is the page range as "from,to"; with one page at most it is "1,1".
    EXPECT_EQ(ShowDruckerDialog(1), "1,1");
    EXPECT_EQ(pp::Current().outputFile, "/tmp/erste.pdf");
    EXPECT_FALSE(pp::Current().followsDefault);

    // a cancel leaves the printer as it was; the module shows no box of its
    // own (one would find no answer queued), the dialog's notice tells it
    int notices = 0;
    pp::SetCancelNotice([&] { ++notices; });
    TestResponder::Push("cancel");
    EXPECT_EQ(ShowDruckerDialog(1), "ABBRUCH");
    EXPECT_EQ(pp::Current().outputFile, "/tmp/erste.pdf");
    EXPECT_EQ(notices, 1);

    TestResponder::Push("printer /tmp/zweite.pdf");
    EXPECT_EQ(ShowDruckerDialog(1), "1,1");
    EXPECT_EQ(pp::Current().outputFile, "/tmp/zweite.pdf");
}

TEST_F(Printing, DialogRepliesAndTheSettingsTakenOver)
{
    // With the scripted answers switched off, the request goes to the handler installed in the
    // loop.
    TestResponder::Enable(false);
    pp::Settings chosen;
    chosen.deviceName = "Buero";
    chosen.copies = 3;
    chosen.orientation = pp::kLandscape;
    chosen.colorMode = 1;
    chosen.duplex = 2;
    chosen.paperSize = pp::kPaperA5;
    chosen.printQuality = 600;
    struct Case {
        pp::DialogReply::Kind kind;
        int from, to;
        const char* result;
        bool takesSettings;
        int notices;
    };
    // Cancelled and Failed give the caller the same "ABBRUCH"; only the notice tells them apart.
    // NoChoice gives an empty text and no notice.
    const Case cases[] = {
        {pp::DialogReply::Chosen, 2, 3, "2,3", true, 0},
        {pp::DialogReply::NoChoice, 0, 0, "", false, 0},
        {pp::DialogReply::Cancelled, 0, 0, "ABBRUCH", false, 1},
        {pp::DialogReply::Failed, 0, 0, "ABBRUCH", false, 0}, // silently: no box is shown
    };
    int notices = 0;
    pp::SetCancelNotice([&] { ++notices; });
    for (const Case& c : cases) {
        // Starts from default settings, otherwise those taken over in the Chosen case would still
        // be there and look as if the next reply had brought them.
        pp::Current() = {};
        notices = 0;
        int pages = 0;
        pp::SetDialogHandler([&](const pp::DialogRequest& r, const pp::Settings&) {
            pages = r.maxPage;
            pp::DialogReply reply;
            reply.kind = c.kind;
            // Filled in for every kind of reply, so it is the kind that must decide whether the
            // settings are taken over.
            reply.chosen = chosen;
            reply.fromPage = c.from;
            reply.toPage = c.to;
            return reply;
        });
        EXPECT_EQ(ShowDruckerDialog(4), c.result);
        EXPECT_EQ(pages, 4);
        const pp::Settings& s = pp::Current();
        // The seven values are joined into one answer, which must be true for the Chosen reply and
        // false for the other three.
        EXPECT_EQ(s.deviceName == "Buero" && s.copies == 3 && s.orientation == pp::kLandscape && s.colorMode == 1
                      && s.duplex == 2 && s.paperSize == pp::kPaperA5 && s.printQuality == 600,
                  c.takesSettings)
            << c.result;
        EXPECT_EQ(notices, c.notices) << c.result;
    }
}

TEST_F(Printing, CancelNoticeAndFooter)
{
    std::vector<std::string> sounds;
    platform::sound::SetListener([&](const std::string& s) { sounds.push_back(s); });
    testenv::PanelRecorder panels;
    modDruckerKontext::AusdruckAbgebrochen(&panels);
    // The listener writes to the local list, so it is removed as soon as the notice has sounded.
    platform::sound::SetListener(nullptr);
    EXPECT_EQ(panels.text[1], "Ausdruck abgebrochen!");
    EXPECT_EQ(panels.width[1], 2200);
    EXPECT_EQ(sounds, std::vector<std::string>{"beep"});

    gVersion = "22.1.0";
    // Two digits, a month of any length without point or underscore, and a year of four digits;
    // the month may be a word or a number.
    const std::regex date(R"(\d\d\.[^._]+\.\d{4})");
    for (int width : {78, 120}) {
        const std::string f = modDruckerKontext::Fusszeile(width);
        // The footer is one character longer than the width asked for, so 78 gives 79. It begins
        // with a blank, the program name and the version set above, and underscores fill the space
        // up to the date at the end.
        EXPECT_EQ(vb::CharCount(f), static_cast<size_t>(width + 1)) << f;
        EXPECT_EQ(f.rfind(" TIRVO2022 22.1.0___", 0), 0u) << f;
        EXPECT_TRUE(std::regex_search(f, std::regex("_" + modDruckerKontext::DruckDatum() + "$"))) << f;
        EXPECT_TRUE(std::regex_match(modDruckerKontext::DruckDatum(), date));
    }
}

} // namespace

} // namespace test_Printing_cases
