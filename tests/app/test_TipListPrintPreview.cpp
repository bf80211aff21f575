// The tip list's print preview in this process, offscreen: a listing that
// cannot be written.
#include "ListRows.h"
#include "OpenList.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "WindowControls.h"

#include "core/Globals.h"
#include "core/MadeFiles.h"
#include "platform/WorkFile.h"
#include "platform/Modal.h"
#include "tiplist/FormTipplisteDruckvorschau.h"

#include <QPushButton>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace test_TipListPrintPreview_cases {
namespace {

namespace fs = std::filesystem;
using namespace testenv;
using platform::modal::TestResponder;

class TipListPrintPreview : public ProgramFolderTest {};

// The listing written into a disk that takes no more when the window opens:
// one box naming the listing and the reason in words; the folder, the old
// listing included, as it was.
TEST_F(TipListPrintPreview, AListingThatCannotBeWrittenNamesTheFileOnce)
{
    const std::string platte = tmp("Platte");
    SmallDisk disk(platte, 256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    const std::string liste = platte + "/Liste.qxt";
    const std::string listing = platte + "/Liste.lst";
    std::vector<TippSatz> rows;
    for (int i = 1; i <= 30; ++i)
        rows.push_back(RowOf({i, i + 1, i + 2, i + 3, i + 4}));
    WriteRows(liste, rows);
    WriteFile(listing, "alte Zeile\r\n");
    ModalLog protokoll(tmp("modal.log"));
    for (const WriteBlock& sperrung : WriteBlocks(disk, listing)) {
        SCOPED_TRACE(sperrung.what);
        testenv::NameOpenList(liste, testenv::OpenCompanion());
        const auto davor = FolderFiles(platte);
        fs::remove(tmp("modal.log"));
        const bool gesperrt = UnderBlock(disk, sperrung, [] {
            TestResponder::Push("msgbox OK");
            FormTipplisteDruckvorschau w;
            w.EnsureLoaded();
            EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", FormTipplisteDruckvorschauButton::Drucken)->isEnabled());
        });
        ASSERT_TRUE(gesperrt) << "the file system keeps no immutable flag";
        EXPECT_EQ(TestResponder::Pending(), 0u);
        const std::string log = ReadFile(tmp("modal.log"));
        EXPECT_EQ(Occurrences(log, "msgbox\t"), 1u) << log;
        // a listing that may not be rewritten is refused before a byte is
        // written; any other block fails the write
        const bool refused = log.rfind("msgbox\tTippreihen-Auflistung\t" + listing + "\\nDie Datei ist ", 0) == 0;
        EXPECT_TRUE(refused || log.find("msgbox\tFehler\tDie Datei(en) konnten nicht erzeugt werden!\\n" + listing +
                                        "\\n" + sperrung.reason) != std::string::npos)
            << log;
        // the desktop's trash on that disk, made by the refused move: no
        // file in it
        const std::string papierkorb = platte + "/.Trash-" + std::to_string(::getuid());
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(papierkorb, ec))
            EXPECT_TRUE(e.is_directory()) << e.path();
        fs::remove_all(papierkorb, ec);
        EXPECT_EQ(FolderFiles(platte), davor);
    }
}

// A listing the program made is replaced at once; a file of the user's at
// the listing's name only after the question (No keeps it byte for byte), and
// a read-only one is refused in one box naming it.
TEST_F(TipListPrintPreview, AUsersListingIsReplacedOnlyThroughTheSaveDoor)
{
    struct NoteKept {
        explicit NoteKept(const std::string& ini) { MadeFiles::Watch(ini); }
        ~NoteKept()
        {
            MadeFiles::Watch("");
            platform::SetMadeFileHook(nullptr);
        }
    } note(tmp("gemacht.ini"));
    const std::string liste = tmp("Woche.qxt");
    const std::string listing = tmp("Woche.lst");
    std::vector<TippSatz> rows;
    for (int i = 1; i <= 12; ++i)
        rows.push_back(RowOf({i, i + 1, i + 2, i + 3, i + 4}));
    WriteRows(liste, rows);
    ModalLog protokoll(tmp("modal.log"));
    auto open = [&](std::initializer_list<const char*> answers) {
        fs::remove(tmp("modal.log"));
        for (const char* a : answers)
            TestResponder::Push(a);
        testenv::NameOpenList(liste, testenv::OpenCompanion());
        FormTipplisteDruckvorschau w;
        w.EnsureLoaded();
        EXPECT_EQ(TestResponder::Pending(), 0u);
        return ctl::At<QPushButton>(w, "cmdButton", FormTipplisteDruckvorschauButton::Drucken)->isEnabled();
    };
    const std::string users = "meine Auflistung\r\n";
    struct Case {
        const char* what;
        mode_t mode;
        const char* answer;   // nullptr: no question, one refusal
        bool replaced;
    };
    const Case cases[] = {
        {"No keeps it", 0644, "msgbox No", false},
        {"read-only is refused", 0444, nullptr, false},
        {"Yes replaces it", 0644, "msgbox Yes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(listing);
        WriteFile(listing, users);
        fs::permissions(listing, static_cast<fs::perms>(c.mode));
        const bool written = c.answer ? open({c.answer}) : open({"msgbox OK"});
        EXPECT_EQ(written, c.replaced);
        const std::string log = ReadFile(tmp("modal.log"));
        EXPECT_EQ(Occurrences(log, "msgbox\t"), 1u) << log;
        EXPECT_NE(log.find("Woche.lst"), std::string::npos) << log;
        if (!c.answer) {
            EXPECT_NE(log.find("schreibgeschützt"), std::string::npos) << log;
        }
        EXPECT_EQ(ReadFile(listing) == users, !c.replaced);
        EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(listing)));
    }
    // now the program's own: made anew without a question
    const std::string made = ReadFile(listing);
    EXPECT_TRUE(open({}));
    EXPECT_EQ(ReadFile(tmp("modal.log")), "");
    EXPECT_EQ(ReadFile(listing), made);
}

} // namespace
} // namespace test_TipListPrintPreview_cases
