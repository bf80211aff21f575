/*
 * Switches the program's language through the menu handler, the toolbar handler and the library
 * loader, and checks what each leaves behind. A choice has up to four effects: the check marks of
 * the menu items, the number stored in the main INI file, the global gSprachDLL object and, on
 * failure, one logged message box. The fixture installs the language libraries and points
 * gHauptIni into its own folder before a test runs, and releases the global object afterwards. A
 * last test, apart from the fixture, covers how a tool window and its outermost owner get the
 * program icon.
 */
#include "TestEnv.h"

#include "app/modSprache.h"
#include "core/Globals.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/com.h"
#include "platform/ui/Form.h"
#include "platform/ui/modXPIcon.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <filesystem>

namespace test_Sprache_cases {
namespace {

// The log keeps one box on one line: the doubled backslashes are the two characters \n as logged,
// and only the last \n is a real line end.
const char* const kMessage = "msgbox\tTIRVO2022\tWährend der Sprachumstellung ist ein Fehler aufgetreten.\\n"
                             "While the language conversion, an error has occurred.\\n"
                             "Bien que la conversion de langue, une erreur s'est produite.\n";

// Builds a menu of three checkable entries whose positions 0, 1 and 2 are the language numbers the
// handlers take.
class Sprache : public testenv::ProgramFolderTest {
protected:
    // The base set-up comes first because home() and tmp() are used right after it. A failed
    // ASSERT here makes googletest skip the test body, though TearDown still runs.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        std::string error;
        ASSERT_TRUE(testenv::InstallResourceLibraries(&error)) << error;
        platform::EnsureFolder(home() + "/INI");
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        ::setenv("TIRVO_TEST_LOG", tmp("log.txt").c_str(), 1);
        menu = std::make_unique<QMenu>("Sprache");
        for (const char* caption : {"deutsch", "englisch", "französisch"}) {
            QAction* a = menu->addAction(caption);
            a->setCheckable(true);
            // The menu owns its actions; this list only borrows them and must not be used once the
            // menu is gone.
            items.push_back(a);
        }
    }
    // gSprachDLL is global: left set, it would carry one test's language object into the next.
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        gSprachDLL.reset();
        ProgramFolderTest::TearDown();
    }
    std::vector<bool> checks() const
    {
        std::vector<bool> v;
        for (auto* a : items)
            v.push_back(a->isChecked());
        return v;
    }
    std::string sprache() const { return modSubroutinen::ReadIni("ALLGEMEIN", "Sprache", "<none>", gHauptIni); }
    std::string log() const { return testenv::ReadFile(tmp("log.txt")); }

    std::unique_ptr<QMenu> menu;
    std::vector<QAction*> items;
};

TEST_F(Sprache, EnglishIsCreatedAndStoredWhileTextsStayGerman)
{
    // German starts out checked, so the click has to clear the old mark as well as set the new
    // one.
    items[0]->setChecked(true);
    modSprache::smnuSprache_Click(1, items);
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(sprache(), "1");
    ASSERT_TRUE(gSprachDLL);
    // Text 204 is the name of the English entry: "english" from the English library, "englisch"
    // from the German one. It shows which library is loaded while the menu's own captions stay as
    // they were.
    EXPECT_EQ(gSprachDLL->LoadText(204), "english");
    EXPECT_EQ(menu->title(), "Sprache");
    EXPECT_EQ(items[1]->text(), "englisch");
    EXPECT_EQ(log(), "");

    modSprache::smnuSprache_Click(0, items);
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(sprache(), "0");
    EXPECT_EQ(gSprachDLL->LoadText(204), "englisch");
}

TEST_F(Sprache, MissingFrenchLibraryIsReportedAndTheChoiceStillStored)
{
    // English is loaded first, so that the empty gSprachDLL further down proves a release and not
    // just that nothing was ever created.
    modSprache::smnuSprache_Click(1, items);
    ASSERT_TRUE(gSprachDLL);
    std::filesystem::remove(platform::com::LibraryPath("RZfrance"));

    platform::modal::TestResponder::Push("msgbox OK");
    modSprache::smnuSprache_Click(2, items);
    EXPECT_EQ(log(), kMessage);
    EXPECT_FALSE(gSprachDLL); // the English object is released all the same
    EXPECT_EQ(checks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(sprache(), "2");
}

TEST_F(Sprache, ToolbarChoiceAndIndexOutsideTheThree)
{
    modSprache::ToolbarSprache_Click(2);
    ASSERT_TRUE(gSprachDLL);
    EXPECT_EQ(gSprachDLL->LoadText(201), "Langue");
    EXPECT_EQ(sprache(), "2");
    EXPECT_EQ(checks(), (std::vector<bool>{false, false, false})); // the menu is the menu's business

    platform::modal::TestResponder::Push("msgbox OK");
    // Only 0 to 2 have a library. Index 3 ends in the same message as a missing file, and the
    // French object loaded above is released.
    modSprache::CreateSprachbibliothek(3);
    EXPECT_FALSE(gSprachDLL);
    EXPECT_EQ(log(), kMessage);
}

// The value is read as a number from its start: "1x" gives 1, "1.6" rounds to 2 and "2e0" is 2.
// Text without a leading number gives 0, and so does 70000, which does not fit into an int16_t.
TEST_F(Sprache, ReadSpracheTakesTheNumericValue)
{
    const std::pair<const char*, int16_t> cases[] = {
        {"", 0}, {"1", 1}, {"2", 2}, {" 2 ", 2}, {"englisch", 0}, {"1x", 1}, {"-1", -1}, {"70000", 0},
        {"1.6", 2}, {"2e0", 2},
    };
    for (const auto& [value, want] : cases) {
        modSubroutinen::WriteIni("ALLGEMEIN", "Sprache", value, gHauptIni);
        EXPECT_EQ(modSprache::ReadSprache(), want) << '"' << value << '"';
    }
    // A missing key is a case apart from the empty value above, and reads as German too.
    modSubroutinen::DeleteIniKey("ALLGEMEIN", "Sprache", gHauptIni);
    EXPECT_EQ(modSprache::ReadSprache(), 0);
}

// The windows form a chain, main over tool over inner. Setting the icon on the innermost one must
// reach it and the outermost owner but leave out the one in between.
TEST(FormIcon, ToolWindowAndItsTopMostOwnerGetTheProgramIcon)
{
    QMainWindow main;
    ui::Form tool(&main);
    ui::Form inner(&tool);
    QIcon own(QPixmap(8, 8));
    tool.setWindowIcon(own);

    modXPIcon::SetFormIcon(&inner, "A00");
    // Copies of a QIcon share their cacheKey, so equal keys mean the same icon without comparing
    // pixels.
    EXPECT_EQ(inner.windowIcon().cacheKey(), modXPIcon::ProgramIcon().cacheKey());
    EXPECT_EQ(main.windowIcon().cacheKey(), modXPIcon::ProgramIcon().cacheKey());
    EXPECT_EQ(tool.windowIcon().cacheKey(), own.cacheKey()); // between the two: untouched
    auto sizes = modXPIcon::ProgramIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));

    modXPIcon::SetFormIcon(&tool, "B00"); // unknown: the icon stays
    EXPECT_EQ(tool.windowIcon().cacheKey(), own.cacheKey());
}

} // namespace

} // namespace test_Sprache_cases
