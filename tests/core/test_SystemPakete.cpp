// System packages: their format, the checks before anything is written, the
// unpacking at start and EXPANDER.LOG.
#include "TestEnv.h"
#include "core/SystemPakete.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace fs = std::filesystem;
namespace test_SystemPakete_cases {
using modMain::PaketEintrag;

namespace {

// Shifts the unsigned form, so a negative value comes out as two's complement: le32(-3) gives FD
// FF FF FF, low byte first. The damaged cases below use it to write counts and text lengths that
// do not fit the bytes after them.
std::string le32(int32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}
// The same byte order for the two-byte name length: 300 is 0x012C and gives 2C 01, and -1 gives FF
// FF.
std::string le16(int16_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((static_cast<uint16_t>(v) >> 8) & 0xFF)};
}

// Returns paths relative to `root`, so a test can compare against a fixed list. Folders are left
// out: the empty bank folders made in SetUp do not show up.
std::vector<std::string> filesBelow(const std::string& root)
{
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            out.push_back(fs::relative(e.path(), root).string());
    // Directory iteration has no defined order; without sorting, a comparison with a list of
    // several files could fail by chance.
    std::sort(out.begin(), out.end());
    return out;
}

// Gives each test the bank folders below home() and a share folder of its own, so that packages
// installed on the machine cannot get into the results.
class SystemPakete : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Makes Bank0 to Bank4 for two groups only. Systeme/Diagonal is left out on purpose of the
        // last check in the shipped-packages test, which expects that folder to stay absent.
        for (const char* g : {"Garantie", "Profi"})
            for (int j = 0; j <= 4; ++j)
                fs::create_directories(home() + "/Systeme/" + g + "/Bank" + std::to_string(j));
        // no shipped packages unless a test lays some out
        oldShare_ = std::getenv("TIRVO_SHARE_DIR") ? std::getenv("TIRVO_SHARE_DIR") : "";
        ::setenv("TIRVO_SHARE_DIR", tmp("share").c_str(), 1);
    }
    // An empty `oldShare_` stands for a variable that was not set, so it is removed again rather
    // than set to an empty text. Later tests in the same process then see the environment as it
    // was before.
    void TearDown() override
    {
        if (oldShare_.empty())
            ::unsetenv("TIRVO_SHARE_DIR");
        else
            ::setenv("TIRVO_SHARE_DIR", oldShare_.c_str(), 1);
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> expanderLog()
    {
        return platform::SplitLines(testenv::ReadFile(home() + "/EXPANDER.LOG"));
    }
    // Holds a copy of the text, not the pointer from getenv, because the setenv call in SetUp may
    // make that pointer invalid.
    std::string oldShare_;
};

// 49 characters is the full width of a log line: 41 for the padded text and 8 for the time
// hh:mm:ss.
const std::string kRule(49, '=');
// The date is matched by shape only, since it changes daily. The line is as wide as the rule: 6 +
// 10 for the date + 27 + 6 = 49.
const std::regex kHeader(R"(===== \d\d\.\d\d\.\d{4} entpacke Garantie-Systeme ======)");

TEST_F(SystemPakete, EntriesAreWrittenByteForByte)
{
    const std::string folder = home() + "/Systeme/Garantie/Bank1";
    // The length 16 for B.TXT is needed: built from the plain literal, the string would end at the
    // zero byte and hold just "x". It counts 5 characters up to the line feed and 11 for "no line
    // end".
    const std::vector<PaketEintrag> entries = {
        {"A.TXT", "01 02 03 04 05\r\n06 07 08 09 10\r\n"},
        {"B.TXT", std::string("x\0y\r\nno line end", 16)},
        {"Leer.txt", ""},
        {"M\xE4rz.txt", "cp1252 name"},  // a name made on Windows
    };
    const std::string package = folder + "/Bank1.dat";
    testenv::WriteFile(package, modMain::BuildSystemPaket(entries));
    // an older copy of an entry is replaced, whatever its letter case
    testenv::WriteFile(folder + "/a.txt", "old");

    // The result is the number of entries written, and the empty Leer.txt counts too. The folder
    // is passed with a closing slash here and without one in the last call; both forms have to
    // work.
    EXPECT_EQ(modMain::UnpackSystemPaket(package, folder + "/"), 4);
    // The new text goes in under the name already on disk. A second file A.TXT beside a.txt would
    // leave two versions of one system on a case-sensitive file system.
    EXPECT_EQ(testenv::ReadFile(folder + "/a.txt"), entries[0].text);
    EXPECT_FALSE(fs::exists(folder + "/A.TXT"));
    EXPECT_EQ(testenv::ReadFile(folder + "/B.TXT"), entries[1].text);
    EXPECT_TRUE(fs::exists(folder + "/Leer.txt"));
    EXPECT_EQ(fs::file_size(folder + "/Leer.txt"), 0u);
    // Byte E4 of the package name is "ä" in cp1252, and the file on disk has to carry the UTF-8
    // form of that name.
    EXPECT_EQ(testenv::ReadFile(folder + "/März.txt"), "cp1252 name");
    // A missing package gives 0 and not a negative number, so it differs from a damaged one, which
    // gives -1.
    EXPECT_EQ(modMain::UnpackSystemPaket(folder + "/Bank2.dat", folder), 0) << "no package";
}

TEST_F(SystemPakete, DamagedOrHostilePackagesWriteNothing)
{
    // A valid package with one entry. Two cases spoil it: one swaps its first four bytes for a
    // count of 2, the other drops the last byte, the "e" of "fine".
    const std::string one = modMain::BuildSystemPaket({{"OK.TXT", "fine"}});
    struct Case {
        const char* what;
        std::string bytes;
        int32_t want;  // the result; below 1 in every case
    };
    // A package is a four-byte count, then for each entry a two-byte name length, the name, a
    // four-byte text length and the text. A count below 1 is itself the result, as with -3; other
    // damage gives -1. In "name up the tree" the first entry is good, so the case also proves that
    // the names are all checked before the first file is written.
    const Case cases[] = {
        {"count 0", le32(0), 0},
        {"negative count", le32(-3), -3},
        {"three bytes", std::string("\x01\x00\x00", 3), -1},
        {"count beyond entries", le32(2) + one.substr(4), -1},
        {"name up the tree", modMain::BuildSystemPaket({{"OK.TXT", "a"}, {"../x", "escaped"}}), -1},
        {"name with folder", modMain::BuildSystemPaket({{"sub/x", "a"}}), -1},
        {"name with backslash", modMain::BuildSystemPaket({{"..\\x", "a"}}), -1},
        {"absolute name", modMain::BuildSystemPaket({{"/tmp/x", "a"}}), -1},
        {"dot", modMain::BuildSystemPaket({{".", "a"}}), -1},
        {"empty name", le32(1) + le16(0) + le32(1) + "a", -1},
        {"negative name length", le32(1) + le16(-1) + le32(1) + "a", -1},
        {"name longer than the file", le32(1) + le16(300) + "ABC", -1},
        {"text longer than the file", le32(1) + le16(1) + "A" + le32(0x7FFFFFF0) + "abc", -1},
        {"negative text length", le32(1) + le16(1) + "A" + le32(-5) + "abc", -1},
        {"cut inside a text", one.substr(0, one.size() - 1), -1},
    };
    const std::string folder = home() + "/Systeme/Profi/Bank2";
    for (const Case& c : cases) {
        testenv::WriteFile(folder + "/ProBank2.dat", c.bytes);
        EXPECT_EQ(modMain::UnpackSystemPaket(folder + "/ProBank2.dat", folder), c.want) << c.what;
        // Looks through the whole of home(), not just the bank folder, so an entry "../x" that
        // landed in Systeme/Profi would show. A work file left behind would fail the comparison as
        // well.
        EXPECT_EQ(filesBelow(home()), std::vector<std::string>{"Systeme/Profi/Bank2/ProBank2.dat"}) << c.what;
    }
}

// Links in the folder never take the package's files (or its work files)
// out of the folder, and a package that meets one writes nothing.
TEST_F(SystemPakete, LinksInTheFolderAreNotFollowed)
{
    const std::string folder = home() + "/Systeme/Profi/Bank1";
    const std::string outside = home() + "/outside.txt";
    testenv::WriteFile(outside, "keep");
    struct Case {
        const char* what;
        std::string link;  // made in the folder, pointing at `outside`
    };
    // The package holds A.TXT and B.TXT, and each link collides with B.TXT in its own way: same
    // name, same name in other case, or the name with ".~wrk" added.
    const Case cases[] = {
        {"link named as an entry", "B.TXT"},
        {"link named as an entry, other case", "b.txt"},
        {"link named as an entry's work file", "B.TXT.~wrk"},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty folder and so meets exactly one link. remove_all deletes
        // a link itself and not its target, so outside.txt survives.
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::create_symlink(outside, folder + "/" + c.link);
        // A.TXT stands before the entry that meets the link. If links were looked for only when an
        // entry's turn came, A.TXT would already be on disk by then.
        testenv::WriteFile(folder + "/ProBank1.dat", modMain::BuildSystemPaket({{"A.TXT", "a"}, {"B.TXT", "escaped"}}));
        const int32_t got = modMain::UnpackSystemPaket(folder + "/ProBank1.dat", folder);
        EXPECT_EQ(testenv::ReadFile(outside), "keep") << c.what;
        if (c.link.find(".~wrk") == std::string::npos) {
            EXPECT_EQ(got, -1) << c.what;
            EXPECT_FALSE(fs::exists(folder + "/A.TXT")) << c.what << ": nothing is written";
            // is_symlink looks at the link itself, while exists would follow it to outside.txt.
            // The refused package must leave the link in place.
            EXPECT_TRUE(fs::is_symlink(folder + "/" + c.link)) << c.what;
        } else {
            // a link at the work file's name is neither followed nor removed:
            // the work file takes another name
            EXPECT_EQ(got, 2) << c.what;
            EXPECT_EQ(testenv::ReadFile(folder + "/B.TXT"), "escaped") << c.what;
            // B.TXT has to be a file of its own, since the text could also be read through a link.
            EXPECT_FALSE(fs::is_symlink(folder + "/B.TXT")) << c.what;
            EXPECT_TRUE(fs::is_symlink(folder + "/" + c.link)) << c.what;
        }
    }
}

// Without packages the log is just three lines of head and three of tail, which is where the sums
// in the later size checks come from.
TEST_F(SystemPakete, NoPackagesGiveTheShortLog)
{
    modMain::ExpandSystemPakete("");
    auto lines = expanderLog();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], kRule);
    EXPECT_TRUE(std::regex_match(lines[1], kHeader)) << lines[1];
    EXPECT_EQ(lines[2], kRule);
    EXPECT_EQ(lines[3], kRule);
    // "Entpack-Dauer: 0 Sec." has 21 characters, and 20 blanks bring it to the 41 before the time.
    EXPECT_TRUE(std::regex_match(lines[4], std::regex(R"(Entpack-Dauer: 0 Sec\. {20}\d\d:\d\d:\d\d)"))) << lines[4];
    EXPECT_EQ(lines[5], kRule);
}

// Lays out one package for each outcome: unpacked, without entries, damaged, in the diagonal
// group, and in a bank that is skipped. A single start then has to treat them all correctly
// without one failure stopping the rest.
TEST_F(SystemPakete, StartUnpacksEachGroupAndRenamesThePackage)
{
    const std::string g1 = home() + "/Systeme/Garantie/Bank1";
    testenv::WriteFile(g1 + "/Bank1.dat", modMain::BuildSystemPaket({{"A.TXT", "aaa"}, {"B.TXT", "bbb"}}));
    // The name the package gets after unpacking is already taken, so the rename has to replace
    // this file. The check on Bank1.da0 below expects the new bytes.
    testenv::WriteFile(g1 + "/Bank1.da0", "an older package");
    const std::string p0 = home() + "/Systeme/Profi/Bank0";
    testenv::WriteFile(p0 + "/ProBank0.dat", le32(0));
    const std::string p3 = home() + "/Systeme/Profi/Bank3";
    testenv::WriteFile(p3 + "/ProBank3.dat", modMain::BuildSystemPaket({{"../x", "escaped"}}));
    const std::string d2 = home() + "/Systeme/Diagonal/Bank2";
    testenv::WriteFile(d2 + "/DiagonalBank2.dat", modMain::BuildSystemPaket({{"D.TXT", "ddd"}}));
    const std::string g4 = home() + "/Systeme/Garantie/Bank4";
    testenv::WriteFile(g4 + "/Bank4.dat", modMain::BuildSystemPaket({{"never.txt", "bank 4 is not looked at"}}));

    // the refused packages in the text of one box, each with its reason
    EXPECT_EQ(modMain::ExpandSystemPakete(""), "Folgende Systempakete konnten nicht entpackt werden:\r\n\r\n" + p0 +
                                                   "/ProBank0.dat\r\nDas Paket enthält keine Systeme.\r\n\r\n" + p3 +
                                                   "/ProBank3.dat\r\nDas Paket ist unvollständig oder beschädigt.");

    EXPECT_EQ(testenv::ReadFile(g1 + "/A.TXT"), "aaa");
    EXPECT_EQ(testenv::ReadFile(g1 + "/B.TXT"), "bbb");
    EXPECT_FALSE(fs::exists(g1 + "/Bank1.dat"));
    EXPECT_EQ(testenv::ReadFile(g1 + "/Bank1.da0"), modMain::BuildSystemPaket({{"A.TXT", "aaa"}, {"B.TXT", "bbb"}}));
    EXPECT_EQ(testenv::ReadFile(p0 + "/ProBank0.dat"), le32(0)) << "a failing package keeps its name";
    EXPECT_FALSE(fs::exists(p0 + "/ProBank0.da0"));
    EXPECT_TRUE(fs::exists(p3 + "/ProBank3.dat"));
    // This is where "../x" from Bank3 would have ended up.
    EXPECT_FALSE(fs::exists(home() + "/Systeme/Profi/x"));
    EXPECT_EQ(testenv::ReadFile(d2 + "/D.TXT"), "ddd");
    EXPECT_TRUE(fs::exists(d2 + "/DiagonalBank2.da0"));
    EXPECT_TRUE(fs::exists(g4 + "/Bank4.dat"));
    EXPECT_FALSE(fs::exists(g4 + "/never.txt"));

    auto lines = expanderLog();
    // head, one OK, each failing package once (a later pass does not try it
    // again), one OK, tail
    ASSERT_EQ(lines.size(), 3u + 1 + 2 + 1 + 3);
    // `text` goes into the pattern as it is, so callers escape the dot in file names. The time is
    // matched by shape only.
    auto entry = [](const std::string& text) { return std::regex(text + " +\\d\\d:\\d\\d:\\d\\d"); };
    EXPECT_TRUE(std::regex_match(lines[3], entry("entpacke Bank1\\.dat OK"))) << lines[3];
    EXPECT_EQ(lines[3].size(), 49u);
    EXPECT_TRUE(std::regex_match(lines[4], entry("entpacke ProBank0\\.dat FEHLER"))) << lines[4];
    EXPECT_TRUE(std::regex_match(lines[5], entry("entpacke ProBank3\\.dat FEHLER"))) << lines[5];
    EXPECT_TRUE(std::regex_match(lines[6], entry("entpacke DiagonalBank2\\.dat OK"))) << lines[6];
    EXPECT_EQ(lines[7], kRule);
    for (const auto& l : lines)
        EXPECT_LE(l.size(), 49u) << l;

    // the next start finds nothing to do for the unpacked groups and leaves them alone
    testenv::WriteFile(g1 + "/A.TXT", "changed by the user");
    EXPECT_NE(modMain::ExpandSystemPakete(""), "") << "the refused packages are told again";
    EXPECT_EQ(testenv::ReadFile(g1 + "/A.TXT"), "changed by the user");
    // Two lines between head and tail: the refused packages fail again, and the unpacked ones, now
    // named .da0, give no line. The total of 8 also shows that the log is written afresh and not
    // added to.
    EXPECT_EQ(expanderLog().size(), 3u + 2 + 3);
}

// With a command line nothing may happen at all, so even the log of the previous start has to stay
// byte for byte.
TEST_F(SystemPakete, ACommandLineLeavesPackagesAndLogAlone)
{
    const std::string g0 = home() + "/Systeme/Garantie/Bank0";
    testenv::WriteFile(g0 + "/Bank0.dat", modMain::BuildSystemPaket({{"A.TXT", "aaa"}}));
    testenv::WriteFile(home() + "/EXPANDER.LOG", "previous start\r\n");
    modMain::ExpandSystemPakete("liste.qxt");
    EXPECT_TRUE(fs::exists(g0 + "/Bank0.dat"));
    EXPECT_FALSE(fs::exists(g0 + "/A.TXT"));
    EXPECT_EQ(testenv::ReadFile(home() + "/EXPANDER.LOG"), "previous start\r\n");
}

// A shipped package is copied only if the bank folder exists and holds neither the .dat nor the
// .da0 file. Of the four laid out here, only Bank0 of Garantie meets that.
TEST_F(SystemPakete, ShippedPackagesComeOnlyIntoFoldersThatNeverHadThem)
{
    const std::string shipped = modMain::BuildSystemPaket({{"S.TXT", "shipped"}});
    for (const char* p : {"Garantie/Bank0/Bank0.dat", "Garantie/Bank1/Bank1.dat", "Profi/Bank2/ProBank2.dat",
                          "Diagonal/Bank0/DiagonalBank0.dat"})
        testenv::WriteFile(tmp("share") + "/Systeme/" + p, shipped);
    // Bank1 was unpacked before and its system changed since; ProBank2 waits already
    testenv::WriteFile(home() + "/Systeme/Garantie/Bank1/Bank1.da0", shipped);
    testenv::WriteFile(home() + "/Systeme/Garantie/Bank1/S.TXT", "the user's change");
    testenv::WriteFile(home() + "/Systeme/Profi/Bank2/ProBank2.dat", "the user's own package");

    modMain::CopyShippedSystemPakete();

    EXPECT_EQ(testenv::ReadFile(home() + "/Systeme/Garantie/Bank0/Bank0.dat"), shipped);
    // Bank1.da0 marks the package as unpacked before. A fresh Bank1.dat would be unpacked at the
    // next start and overwrite the user's S.TXT.
    EXPECT_FALSE(fs::exists(home() + "/Systeme/Garantie/Bank1/Bank1.dat"));
    EXPECT_EQ(testenv::ReadFile(home() + "/Systeme/Garantie/Bank1/S.TXT"), "the user's change");
    EXPECT_EQ(testenv::ReadFile(home() + "/Systeme/Profi/Bank2/ProBank2.dat"), "the user's own package");
    EXPECT_FALSE(fs::exists(home() + "/Systeme/Diagonal")) << "no diagonal folder is made for a package";
}

// "entpacke Bank0.dat OK" has 21 characters, so 20 blanks lead up to the time in column 42.
TEST(SystemPaketeLog, LinesArePaddedTo41CharactersBeforeTheTime)
{
    EXPECT_EQ(modMain::ExpanderLogLine("entpacke Bank0.dat OK", "01:02:03"),
              "entpacke Bank0.dat OK" + std::string(20, ' ') + "01:02:03");
    // characters, not bytes
    std::string umlaut = modMain::ExpanderLogLine("entpacke Prüf.dat OK", "01:02:03");
    // The text has 20 characters but 21 bytes in UTF-8. Padding by bytes would add only 20 blanks
    // and shift the time one column to the left.
    EXPECT_EQ(umlaut, "entpacke Prüf.dat OK" + std::string(21, ' ') + "01:02:03");
}

} // namespace

} // namespace test_SystemPakete_cases
