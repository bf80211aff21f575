// The tip list's print preview in this process, offscreen: a listing that
// cannot be written.
#include "ListRows.h"
#include "OpenList.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "WindowControls.h"

#include "core/Globals.h"
#include "platform/Modal.h"
#include "tiplist/FormTipplisteDruckvorschau.h"

#include <QPushButton>

#include <filesystem>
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
        EXPECT_NE(log.find("msgbox\tFehler\tDie Datei(en) konnten nicht erzeugt werden!\\n" + listing + "\\n" +
                           sperrung.reason),
                  std::string::npos)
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

} // namespace
} // namespace test_TipListPrintPreview_cases
