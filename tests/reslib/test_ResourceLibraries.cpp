/*
 * Checks the resource libraries from outside: language libraries, slip layouts and the picture
 * library are installed into a program folder, opened by name through CreateObject and asked for
 * texts, pictures and icons by id. Texts of the layouts go through ParsePosition into coordinates,
 * which are compared with computed cell positions and fed to TableauSize. The remaining tests look
 * at failure and at the files themselves: ids of the wrong kind, names that cannot be created, and
 * copying over old or foreign files.
 */
#include "TestEnv.h"

#include "platform/com.h"
#include "reslib/SlipPositions.h"

#include <QColor>
#include <QImage>
#include <filesystem>
#include <optional>
#include <set>

namespace fs = std::filesystem;
namespace test_ResourceLibraries_cases {
using platform::com::CreateObject;
using platform::com::Object;

namespace {

class ResourceLibraries : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-filled folder.
        ASSERT_TRUE(testenv::InstallResourceLibraries(&error)) << error;
    }
    static std::shared_ptr<Object> lib(const std::string& name) { return CreateObject(name + ".LanguageRes"); }
};

struct TextCase {
    const char* library;
    int32_t id;
    std::optional<std::string> text; // nothing = the call fails
};

TEST_F(ResourceLibraries, TextsByIdAndMissingIdsFail)
{
    // The layout entries trace the numbering: the tenth number of PLACOR1 starts its second column
    // at 600;60, the seventh of PLACOR4 its second row at 60;600. Pairs such as 1154 and 1155 sit
    // on both sides of the last id.
    const TextCase cases[] = {
        {"RZgerman", 1025, "F01 - hoch/tief Zahlen"},
        {"RZgerman", 201, "Sprache"},
        {"RZgerman", 203, "fanzösisch"},
        {"RZgerman", 4147, "Möchten Sie die Größe und Position des Fensters speichern?"},
        {"RZgerman", 5000, "Schli&eßen"},
        {"RZgerman", 1054, "F30 - "},
        {"RZgerman", 1055, std::nullopt},
        {"RZgerman", 5015, std::nullopt},
        {"RZenglish", 201, "Language"},
        {"RZenglish", 1025, "F01 - high/low number's"},
        {"RZenglish", 3004, "The font [FONTNAME] was not found."},
        {"RZenglish", 8000, "group A"},
        {"RZfrance", 201, "Langue"},
        {"RZfrance", 1025, "F01 - Numéro de haut / bas"},
        {"RZfrance", 3004, "Die Schriftart [FONTNAME] wurde nicht gefunden."},
        {"RZfrance", 5000, "Fer&mer"},
        {"RZfrance", 8000, "Groupe A"},
        {"RZfrance", 4147, std::nullopt},
        {"RZfrance", 1061, std::nullopt},
        {"PLACOR8", 1201, "1780;2880"},
        {"PLACOR8", 1309, std::nullopt},
        {"PLACOR1", 1010, "600;60"},    // down the columns, nine per column
        {"PLACOR4", 1007, "60;600"},    // across, six per row
        {"PLACOR1", 1154, "1605;2550"}, // the 54th preview cell
        {"PLACOR1", 1155, std::nullopt},
        {"PLACOR2", 1151, std::nullopt},
        {"PLACOR3", 1213, "0;0"},
        {"PLACOR3", 1214, std::nullopt},
        {"PLACOR3", 1308, "1170;3735"},
        {"PLACOR6", 1207, "120:11877"},
        {"PLACOR7", 1000, "4440;3900"},
        {"PLACOR7", 1213, "930;5200"},
        {"PLACOR8", 1203, "3120;120"},
        {"PLACOR8", 1213, "3120;9620"},
        {"PLACOR8", 1308, "2505;1485"},
        {"PLACOR5", 1301, std::nullopt},
        {"RZBMP", 1000, "TEXT"},
        {"RZBMP", 1001, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.library) + " " + std::to_string(c.id));
        auto o = lib(c.library);
        if (c.text) {
            EXPECT_EQ(o->LoadText(c.id), *c.text);
        } else {
            try {
                // LoadText reports a missing id by throwing; reaching the next line means that it
                // returned something.
                o->LoadText(c.id);
                ADD_FAILURE() << "no error";
            } catch (const platform::com::Error& e) {
                EXPECT_EQ(e.Number(), platform::com::ErrResourceNotFound);
            }
            EXPECT_FALSE(o->TryLoadText(c.id));
        }
    }
}

// Both ends belong to a range, so {1000, 1054} adds 55 ids, and a pair with equal ends adds one.
// Overlapping ranges would merge silently in the set.
std::set<int32_t> ranges(std::initializer_list<std::pair<int32_t, int32_t>> list)
{
    std::set<int32_t> s;
    for (auto [a, b] : list)
        for (int32_t i = a; i <= b; ++i)
            s.insert(i);
    return s;
}

// Finds the ids by asking for every number from -5 to 12000; an id outside that span would go
// unseen. An entry that exists must also have a text that is not empty.
std::set<int32_t> textIds(const Object& o)
{
    std::set<int32_t> ids;
    for (int32_t id = -5; id <= 12000; ++id)
        if (auto t = o.TryLoadText(id)) {
            ids.insert(id);
            EXPECT_FALSE(t->empty()) << id;
        }
    return ids;
}

// Every id the language libraries have, and no other.
TEST_F(ResourceLibraries, LanguageLibrariesHoldExactlyTheirIds)
{
    const std::set<int32_t> full = ranges({{100, 102}, {110, 110}, {120, 122}, {130, 130}, {140, 140}, {150, 150},
        {155, 155}, {160, 163}, {170, 208}, {210, 218}, {220, 220}, {230, 230}, {300, 303}, {400, 400}, {500, 500},
        {510, 512}, {520, 520}, {524, 524}, {600, 600}, {610, 610}, {620, 620}, {900, 902}, {910, 910}, {920, 920},
        {940, 950}, {960, 980}, {990, 998}, {1000, 1054}, {1061, 1061}, {1100, 1108}, {3000, 3029}, {4000, 4005},
        {4010, 4111}, {4114, 4126}, {4129, 4170}, {5000, 5014}, {5016, 5020}, {6000, 6045}, {6500, 6501},
        {7000, 7007}, {7010, 7014}, {8000, 8007}, {9000, 9010}});
    const std::set<int32_t> frenchLacks = ranges({{122, 122}, {162, 163}, {179, 179}, {197, 199}, {207, 208},
        {980, 980}, {1061, 1061}, {1100, 1108}, {3021, 3029}, {4104, 4111}, {4114, 4126}, {4129, 4170},
        {5016, 5020}, {6036, 6045}, {6500, 6501}});
    // Checks the typed ranges themselves before a library is compared with them: 483 ids in all,
    // less the 109 absent in French, leaves 374.
    ASSERT_EQ(full.size(), 483u);
    std::set<int32_t> french;
    for (int32_t id : full)
        if (!frenchLacks.count(id))
            french.insert(id);
    ASSERT_EQ(french.size(), 374u);

    EXPECT_EQ(textIds(*lib("RZgerman")), full);
    EXPECT_EQ(textIds(*lib("RZenglish")), full);
    EXPECT_EQ(textIds(*lib("RZfrance")), french);
}

// The tableau cells of each slip layout: 540 twips apart from 60, numbered
// down the columns or across the rows.
TEST_F(ResourceLibraries, SlipLayoutsPlaceTheirCells)
{
    // perLine counts the cells of one column when down is true, of one row otherwise; the last
    // three members are the lengths of id runs that begin at 1101, 1202 and 1301.
    struct Case {
        const char* library;
        bool down;
        int perLine;
        int previewCells;
        int tipFields;
        int euroCells;
    };
    const Case cases[] = {
        {"PLACOR1", true, 9, 54, 5, 0},  {"PLACOR2", true, 10, 50, 5, 0}, {"PLACOR3", false, 5, 50, 12, 8},
        {"PLACOR4", false, 6, 50, 5, 0}, {"PLACOR5", false, 7, 50, 5, 0}, {"PLACOR6", true, 7, 50, 6, 0},
        {"PLACOR7", true, 10, 50, 12, 0}, {"PLACOR8", false, 10, 50, 12, 8},
    };
    // Length of the unbroken run of ids from first on. It stops at the first gap, so 54 for
    // PLACOR1 means that 1101 to 1154 exist and 1155 does not.
    auto count = [](const Object& o, int32_t first) {
        int n = 0;
        while (o.TryLoadText(first + n))
            ++n;
        return n;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        auto o = lib(c.library);
        for (int k = 1; k <= 50; ++k) {
            // For k = 10 in PLACOR1, nine down, along is 0 and line is 1, which gives 600;60. In
            // PLACOR4, six across, k = 7 gives the same pair of indexes and, with the axes
            // swapped, 60;600.
            int along = (k - 1) % c.perLine, line = (k - 1) / c.perLine;
            reslib::Position want = c.down ? reslib::Position{60 + 540 * line, 60 + 540 * along}
                                           : reslib::Position{60 + 540 * along, 60 + 540 * line};
            EXPECT_EQ(reslib::ParsePosition(o->LoadText(1000 + k)), want) << k;
        }
        EXPECT_FALSE(o->TryLoadText(1051));
        EXPECT_EQ(count(*o, 1101), c.previewCells);
        EXPECT_EQ(count(*o, 1202), c.tipFields);
        EXPECT_EQ(count(*o, 1301), c.euroCells);
        // Starts one id before the tip fields, so for five fields it parses 1201 to 1206.
        for (int32_t id = 1201; id < 1202 + c.tipFields; ++id)
            EXPECT_TRUE(reslib::ParsePosition(o->LoadText(id))) << id;
    }
}

TEST(SlipPositions, ParsePositionReadsTheEvidentPair)
{
    // Semicolon and colon both separate; blanks around a number and a minus sign are accepted.
    // Anything but exactly two numbers gives nothing, not half a position.
    const std::pair<const char*, std::optional<reslib::Position>> cases[] = {
        {"120;11877", reslib::Position{120, 11877}},
        {"120:11877", reslib::Position{120, 11877}},
        {" 60 ; 60 ", reslib::Position{60, 60}},
        {"0;0", reslib::Position{0, 0}},
        {"-15;30", reslib::Position{-15, 30}},
        {"", std::nullopt},
        {"1780", std::nullopt},
        {"12;", std::nullopt},
        {";5", std::nullopt},
        {"1;2;3", std::nullopt},
        {"a;b", std::nullopt},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(reslib::ParsePosition(text), want) << text;
}

// The size of a tableau comes from its cells; it matches the libraries' size
// entries except where an entry contradicts the cells.
TEST_F(ResourceLibraries, TableauSizeFollowsTheCells)
{
    // Every size here is the largest cell position plus 600. PLACOR1 has six columns and nine
    // rows, so its last column is at 60 + 540 * 5 = 2760 and its last row at 60 + 540 * 8 = 4380,
    // giving 3360 and 4980.
    const std::pair<const char*, reslib::Position> cases[] = {
        {"PLACOR1", {3360, 4980}}, {"PLACOR2", {2820, 5520}}, {"PLACOR3", {2820, 5520}},
        {"PLACOR4", {3360, 4980}}, {"PLACOR5", {3900, 4440}}, {"PLACOR6", {4440, 3900}},
        {"PLACOR7", {2820, 5520}}, // its entry 1000 says 4440;3900
    };
    for (const auto& [name, want] : cases) {
        auto o = lib(name);
        std::vector<reslib::Position> cells;
        for (int32_t id = 1001; id <= 1050; ++id)
            cells.push_back(*reslib::ParsePosition(o->LoadText(id)));
        EXPECT_EQ(reslib::TableauSize(cells), want) << name;
    }
}

QImage image(const std::string& png)
{
    return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG");
}

TEST_F(ResourceLibraries, PicturesAndIconsAreRealPngsOfTheirSizes)
{
    enum Kind { Bitmap, Icon };
    struct Case {
        const char* library;
        Kind kind;
        int32_t id;
        int width, height;
    };
    const Case cases[] = {
        {"RZBMP", Bitmap, 9000, 256, 256}, {"RZBMP", Bitmap, 9001, 24, 24}, {"RZBMP", Bitmap, 9050, 24, 24},
        {"RZBMP", Icon, 8000, 32, 32},     {"RZBMP", Icon, 8500, 32, 32},   {"RZBMP", Icon, 8609, 32, 32},
        {"RZgerman", Bitmap, 11000, 150, 100}, {"RZenglish", Icon, 10000, 32, 32},
        {"RZfrance", Icon, 10000, 32, 32}, {"PLACOR5", Bitmap, 9900, 150, 100}, {"PLACOR5", Icon, 9800, 32, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.library) + " " + std::to_string(c.id));
        auto o = lib(c.library);
        QImage img = image(c.kind == Bitmap ? o->LoadPicture(c.id) : o->LoadIcon(c.id));
        // Stops here for a null image, whose size would only report 0 by 0.
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.width(), c.width);
        EXPECT_EQ(img.height(), c.height);
    }
    // the six number-field layouts: wide ones for numbering across in long rows
    auto bmp = lib("RZBMP");
    for (int32_t id = 10001; id <= 10006; ++id)
        EXPECT_FALSE(image(bmp->LoadPicture(id)).isNull()) << id;
    EXPECT_GT(image(bmp->LoadPicture(10006)).width(), image(bmp->LoadPicture(10002)).width());
}

TEST_F(ResourceLibraries, PictureIdsOfTheWrongKindOrOutOfRangeFail)
{
    // The neighbours of valid ids are here, 9051 after picture 9050 and 8610 after icon 8609, and
    // ids that exist as another kind: in RZBMP 8500 is an icon and 9001 a picture. RZgerman does
    // not answer for RZBMP's picture 9001 either.
    const std::tuple<const char*, const char*, int32_t> cases[] = {
        {"RZBMP", "picture", 9051}, {"RZBMP", "picture", 8500}, {"RZBMP", "icon", 8510},
        {"RZBMP", "icon", 8610},    {"RZBMP", "icon", 9001},    {"RZBMP", "cursor", 8000},
        {"RZgerman", "picture", 9001}, {"RZgerman", "icon", 9800}, {"PLACOR1", "picture", 11000},
    };
    for (const auto& [name, kind, id] : cases) {
        auto o = lib(name);
        std::string k = kind;
        EXPECT_THROW(k == "picture" ? o->LoadPicture(id) : k == "icon" ? o->LoadIcon(id) : o->LoadCursor(id),
                     platform::com::Error)
            << name << " " << kind << " " << id;
    }
}

TEST_F(ResourceLibraries, PictureContents)
{
    auto bmp = lib("RZBMP");
    auto de = lib("RZgerman"), en = lib("RZenglish"), fr = lib("RZfrance");
    // one ball per number, one star per digit and colour
    EXPECT_NE(bmp->LoadPicture(9001), bmp->LoadPicture(9002));
    EXPECT_NE(bmp->LoadIcon(8500), bmp->LoadIcon(8501));
    // Samples one point on the middle column, in the upper part of the 32 by 32 icon, and checks
    // colour limits instead of exact values, which leaves room for small differences in tone.
    QColor yellow = image(bmp->LoadIcon(8500)).pixelColor(16, 8);
    QColor green = image(bmp->LoadIcon(8600)).pixelColor(16, 8);
    EXPECT_GT(yellow.red(), 200);
    EXPECT_GT(yellow.green(), 150);
    EXPECT_LT(yellow.blue(), 80);
    EXPECT_GT(green.green(), green.red() + 60);

    // the same logo everywhere, the flag of each language
    EXPECT_EQ(de->LoadPicture(11000), en->LoadPicture(11000));
    EXPECT_EQ(de->LoadPicture(11000), fr->LoadPicture(11000));
    EXPECT_EQ(lib("PLACOR3")->LoadPicture(9900), de->LoadPicture(11000));
    EXPECT_EQ(lib("PLACOR3")->LoadIcon(9800), de->LoadIcon(10000));
    EXPECT_NE(en->LoadIcon(10000), de->LoadIcon(10000));
    QImage german = image(de->LoadIcon(10000));
    // Three points down the middle column fall into the three horizontal bands; the French flag
    // below is read across row 16, because its bands are vertical.
    EXPECT_EQ(german.pixelColor(16, 9), QColor(0, 0, 0));
    EXPECT_EQ(german.pixelColor(16, 16), QColor(221, 0, 0));
    EXPECT_EQ(german.pixelColor(16, 23), QColor(255, 206, 0));
    QImage french = image(fr->LoadIcon(10000));
    EXPECT_EQ(french.pixelColor(4, 16), QColor(0, 35, 149));
    EXPECT_EQ(french.pixelColor(16, 16), QColor(255, 255, 255));
    EXPECT_EQ(french.pixelColor(28, 16), QColor(237, 41, 57));
}

TEST_F(ResourceLibraries, CreationFailsForMissingOrForeignLibraries)
{
    // This file has a fitting name and place but cannot be loaded, which must end in the same
    // error as a name that does not exist.
    testenv::WriteFile(home() + "/DLL/RZbroken.so", "not a library");
    // The name with a path would lead to an installed library if it were followed; it is refused
    // all the same.
    const char* cases[] = {
        "RZitalian.LanguageRes", // not installed
        "RZgerman",              // no class
        "RZgerman.Other",        // no such class
        "../DLL/RZgerman.LanguageRes",
        "RZgerman.Language Res",
        ".LanguageRes",
        "RZbroken.LanguageRes",
    };
    for (const char* id : cases) {
        try {
            CreateObject(id);
            ADD_FAILURE() << id << " was created";
        } catch (const platform::com::Error& e) {
            EXPECT_EQ(e.Number(), platform::com::ErrCannotCreate) << id;
        }
    }
    // names without regard to case, as on Windows
    EXPECT_EQ(CreateObject("rzGERMAN.languageres")->LoadText(201), "Sprache");
}

TEST_F(ResourceLibraries, ObjectsOfOneLibraryLiveApart)
{
    auto a = lib("RZenglish");
    auto b = lib("RZenglish");
    // Releasing the first object must not take the library or its data away from the second.
    a.reset();
    EXPECT_EQ(b->LoadText(201), "Language");
    EXPECT_EQ(image(b->LoadIcon(10000)).width(), 32);
}

TEST_F(ResourceLibraries, CopyingShippedLibrariesKeepsOtherFilesAndRenewsOldCopies)
{
    std::string dll = home() + "/DLL";
    // Sets up three situations for the copy: a foreign file that must stay, a shipped library with
    // an old date that must be renewed, and a missing one that must come back.
    testenv::WriteFile(dll + "/QX_ESP.so", "state library of the user");
    testenv::WriteFile(dll + "/RZgerman.so", "old copy");
    // 24 * 365 * 20 hours put the file about twenty years back, so its date marks it as the older
    // copy.
    fs::last_write_time(dll + "/RZgerman.so", fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20));
    fs::remove(dll + "/RZfrance.so");

    std::string error;
    ASSERT_TRUE(testenv::InstallResourceLibraries(&error)) << error;
    EXPECT_EQ(testenv::ReadFile(dll + "/QX_ESP.so"), "state library of the user");
    EXPECT_EQ(lib("RZgerman")->LoadText(201), "Sprache");
    EXPECT_EQ(lib("RZfrance")->LoadText(201), "Langue");
    for (const auto& e : fs::directory_iterator(dll))
        EXPECT_NE(e.path().extension(), ".part") << e.path();

    ::setenv("TIRVO_SHARE_DIR", tmp("no-such-folder").c_str(), 1);
    EXPECT_FALSE(platform::com::CopyShippedLibraries(&error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos);
}

} // namespace

} // namespace test_ResourceLibraries_cases
