#include "TestEnv.h"
#include "platform/OpenToRead.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"
#include "platform/registry.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <latch>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace test_Profile_cases {
namespace {

namespace pp = platform::profile;
using testenv::ReadFile;
using testenv::WriteFile;

class ProfileTest : public testenv::ProgramFolderTest {
protected:
    std::string ini;
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ini = tmp("T.ini");
    }
};

TEST_F(ProfileTest, ReadsCaseInsensitiveTrimmedNamesAndVerbatimValues)
{
    WriteFile(ini, "[DATEI]\r\nName=C:\\a.qxt\r\n[SYSTEMAUSWAHL]\r\nTIPP-ANZAHL=      42\r\n"
                   "Leer=\r\nTrail=x  \r\n; Kommentar=1\r\n  Eingerueckt  =v\r\n[Zweite]\r\nName=z\r\n");
    struct Case { const char* section; const char* key; const char* want; };
    const Case cases[] = {
        {"DATEI ", "Name ", "C:\\a.qxt"},          // names used with a trailing blank
        {"datei", "NAME", "C:\\a.qxt"},            // case does not matter
        {"SYSTEMAUSWAHL", "tipp-anzahl", "      42"}, // leading blanks kept
        {"SYSTEMAUSWAHL", "Leer", ""},             // present but empty: not the default
        {"SYSTEMAUSWAHL", "Trail", "x  "},
        {"SYSTEMAUSWAHL", "Eingerueckt", "v"},
        {"SYSTEMAUSWAHL", "; Kommentar", "DEF"},   // comments are no keys
        {"SYSTEMAUSWAHL", "Fehlt", "DEF"},
        {"Fehlt", "Name", "DEF"},
        {"Zweite", "Name", "z"},                   // the key of the right section
    };
    for (const auto& c : cases)
        EXPECT_EQ(pp::GetString(c.section, c.key, "DEF", ini), c.want) << c.section << "/" << c.key;
    EXPECT_EQ(pp::GetString("A", "B", "DEF", tmp("missing.ini")), "DEF");
}

TEST_F(ProfileTest, ResultIsCutToTheBufferInCharacters)
{
    std::string longValue(1500, 'a');
    std::string umlauts;
    for (int i = 0; i < 300; ++i)
        umlauts += "ü";
    WriteFile(ini, "[S]\r\nK=" + longValue + "\r\nU=" + umlauts + "\r\n");
    EXPECT_EQ(pp::GetString("S", "K", "", ini), std::string(1023, 'a'));
    std::string u = pp::GetString("S", "U", "", ini, 256);
    EXPECT_EQ(u.size(), 255u * 2) << "255 whole characters, no cut sequence";
    EXPECT_EQ(pp::GetString("S", "X", std::string(300, 'd'), ini, 256), std::string(255, 'd'));
}

TEST_F(ProfileTest, ReadsFilesWrittenInCp1252)
{
    WriteFile(ini, "[Geb\xfchren]\r\nTippgeb\xfchr=1,20 \x80\r\n");
    EXPECT_EQ(pp::GetString("Gebühren", "Tippgebühr", "", ini), "1,20 €");
    // A rewrite keeps the other values and stores UTF-8
    ASSERT_TRUE(pp::WriteString("Gebühren", "Neu", "ä", ini));
    EXPECT_EQ(ReadFile(ini), "[Gebühren]\r\nTippgebühr=1,20 €\r\nNeu=ä\r\n");
}

TEST_F(ProfileTest, WritesReplaceInPlaceAppendAndDeleteByteForByte)
{
    WriteFile(ini, "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    ASSERT_TRUE(pp::WriteString("a", "X", "10", ini));          // in place, old spelling kept
    ASSERT_TRUE(pp::WriteString("A", "neu", "  4", ini));       // end of its section, blanks kept
    ASSERT_TRUE(pp::WriteString("DATEI ", "Name ", "p", ini));  // new section at the end, names trimmed
    ASSERT_TRUE(pp::WriteString("B", "z", std::nullopt, ini));  // no value deletes the key
    EXPECT_EQ(ReadFile(ini), "[A]\r\nx=10\r\ny=2\r\nneu=  4\r\n\r\n[B]\r\n[DATEI]\r\nName=p\r\n");
    EXPECT_EQ(pp::GetString("A", "neu", "", ini), "  4");

    ASSERT_TRUE(pp::WriteString("A", std::nullopt, std::nullopt, ini)); // whole section
    EXPECT_EQ(ReadFile(ini), "[B]\r\n[DATEI]\r\nName=p\r\n");
    EXPECT_TRUE(pp::WriteString("Fehlt", "k", std::nullopt, ini));
    EXPECT_EQ(ReadFile(ini), "[B]\r\n[DATEI]\r\nName=p\r\n");
}

TEST_F(ProfileTest, CreatesAMissingFileButNotAMissingFolder)
{
    ASSERT_TRUE(pp::WriteString("S", "K", "", ini));
    EXPECT_EQ(ReadFile(ini), "[S]\r\nK=\r\n");
    EXPECT_EQ(pp::GetString("S", "K", "DEF", ini), "");

    EXPECT_FALSE(pp::WriteString("S", "K", "v", tmp("nowhere/T.ini")));
    EXPECT_FALSE(std::filesystem::exists(tmp("nowhere")));
}

TEST_F(ProfileTest, DecodesEachLineOnItsOwn)
{
    // one line written in UTF-8, the next by a Windows program in CP-1252
    // and one of both: a UTF-8 folder with a Latin-1 name
    WriteFile(ini, "[DATEI]\r\nORDNER=/x/j\xc3\xb6rg/\r\nName=/x/Tipps_f\xfcr_Samstag.qxt\r\n"
                   "Pfad=/x/j\xc3\xb6rg/f\xfcr.qxt\r\n");
    EXPECT_EQ(pp::GetString("DATEI", "ORDNER", "", ini), "/x/jörg/");
    EXPECT_EQ(pp::GetString("DATEI", "Name", "", ini), "/x/Tipps_für_Samstag.qxt");
    EXPECT_EQ(pp::GetString("DATEI", "Pfad", "", ini), "/x/jörg/für.qxt");
    ASSERT_TRUE(pp::WriteString("DATEI", "Neu", "1", ini));
    EXPECT_EQ(ReadFile(ini), "[DATEI]\r\nORDNER=/x/jörg/\r\nName=/x/Tipps_für_Samstag.qxt\r\nPfad=/x/jörg/für.qxt\r\n"
                             "Neu=1\r\n");
    EXPECT_TRUE(platform::IsValidUtf8(ReadFile(ini)));
}

TEST_F(ProfileTest, LineBreaksCannotAddLinesOrSections)
{
    const std::string before = "[ALLGEMEIN]\r\nSprache=0\r\n";
    WriteFile(ini, before);
    struct Case { const char* section; const char* key; const char* value; };
    const Case cases[] = {
        {"DATEI", "Name", "a\r\n[ALLGEMEIN]\r\nSprache=2"},
        {"DATEI", "Name", "a\nb"},
        {"DATEI", "Na\rme", "a"},
        {"DA\nTEI", "Name", "a"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(pp::WriteString(c.section, c.key, c.value, ini)) << c.value;
        pp::Document doc(ini);
        EXPECT_FALSE(doc.Set(c.section, c.key, c.value));
        EXPECT_FALSE(doc.Changed());
    }
    EXPECT_EQ(ReadFile(ini), before);
    EXPECT_EQ(pp::SectionNames(ini), std::vector<std::string>{"ALLGEMEIN"});
    EXPECT_EQ(pp::GetString("ALLGEMEIN", "Sprache", "", ini), "0");
}

TEST_F(ProfileTest, AFileThatCannotBeReadIsNeverReplaced)
{
    struct Case { const char* name; std::function<void(const std::string&)> make; };
    std::vector<Case> cases = {
        {"a folder in its place", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a link to itself", [](const std::string& p) { std::filesystem::create_symlink(p, p); }},
    };
    if (::geteuid() != 0) // the superuser reads every file
        cases.push_back({"no permission", [](const std::string& p) {
                             WriteFile(p, "[S]\r\nalt=1\r\n");
                             ::chmod(p.c_str(), 0);
                         }});
    for (const auto& c : cases) {
        const std::string path = tmp(std::string("unreadable ") + c.name + ".ini");
        c.make(path);
        EXPECT_FALSE(pp::WriteString("S", "K", "v", path)) << c.name;
        pp::Document doc(path);
        EXPECT_FALSE(doc.Readable()) << c.name;
        EXPECT_NE(doc.Error().find(path), std::string::npos) << doc.Error();
        EXPECT_TRUE(doc.Set("S", "K", "v"));
        EXPECT_FALSE(doc.Commit()) << c.name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            ::chmod(path.c_str(), 0600);
        auto st = std::filesystem::symlink_status(path, ec);
        EXPECT_TRUE(std::filesystem::is_directory(st) || std::filesystem::is_symlink(st) ||
                    std::filesystem::is_regular_file(st)) << c.name << " is still there";
        EXPECT_FALSE(std::filesystem::is_regular_file(st) && ReadFile(path).find("K=v") != std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(platform::WorkFile::PathFor(path))) << c.name;
    }
}

// A settings file read at every start that cannot be read within its bound
// gives its reason once; the run keeps its settings in memory, starting
// empty, and the file is left byte for byte (a folder as a folder). A file
// that is fine is read and written as usual.
TEST_F(ProfileTest, ASettingsFileBeyondReachIsKeptInMemoryAndNeverWritten)
{
    static constexpr platform::ReadBound kBound = platform::kSettings;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        int reason;
    };
    std::vector<Case> cases = {
        {"larger than the bound",
         [](const std::string& p) {
             WriteFile(p, "[S]\r\nK=alt\r\n");
             std::filesystem::resize_file(p, kBound.bytes + 1);   // sparse: costs no disk
         },
         platform::kTooLarge},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, EISDIR},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, platform::kNotRegular},
    };
    if (::geteuid() != 0)   // the superuser reads every file
        cases.push_back({"no permission",
                         [](const std::string& p) {
                             WriteFile(p, "[S]\r\nK=alt\r\n");
                             ::chmod(p.c_str(), 0);
                         },
                         EACCES});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = tmp(std::string(c.what) + ".ini");
        c.make(path);
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        EXPECT_EQ(pp::KeepInMemoryUnlessReadable(path, kBound), c.reason);
        EXPECT_EQ(pp::GetString("S", "K", "Vorgabe", path), "Vorgabe");
        EXPECT_TRUE(pp::WriteString("S", "K", "neu", path));
        EXPECT_TRUE(pp::WriteString("T", "L", "2", path));
        EXPECT_EQ(pp::GetString("S", "K", "", path), "neu");
        EXPECT_EQ(pp::SectionNames(path), (std::vector<std::string>{"S", "T"}));
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_FALSE(std::filesystem::exists(platform::WorkFile::PathFor(path)));
        if (S_ISREG(after.st_mode)) {
            ::chmod(path.c_str(), 0600);
            EXPECT_EQ(ReadFile(path).substr(0, 12), "[S]\r\nK=alt\r\n");
        }
    }
    // one within the bound, or none at all, is the file as usual
    WriteFile(ini, "[S]\r\nK=alt\r\n");
    EXPECT_EQ(pp::KeepInMemoryUnlessReadable(ini, kBound), 0);
    EXPECT_EQ(pp::KeepInMemoryUnlessReadable(tmp("fehlt.ini"), kBound), 0);
    EXPECT_EQ(pp::GetString("S", "K", "", ini), "alt");
    ASSERT_TRUE(pp::WriteString("S", "K", "neu", ini));
    EXPECT_EQ(ReadFile(ini), "[S]\r\nK=neu\r\n");
    ASSERT_TRUE(pp::WriteString("S", "K", "da", tmp("fehlt.ini")));
    EXPECT_EQ(ReadFile(tmp("fehlt.ini")), "[S]\r\nK=da\r\n");
}

TEST_F(ProfileTest, ARewriteKeepsTheFileMode)
{
    WriteFile(ini, "[S]\r\nK=1\r\n");
    ::chmod(ini.c_str(), 0640);
    ASSERT_TRUE(pp::WriteString("S", "K", "2", ini));
    struct stat st;
    ASSERT_EQ(::stat(ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(ini), "[S]\r\nK=2\r\n");
}

// A settings file the user made write-protected is kept, whoever runs the
// program (root too): the write fails with the sentence of the box and no
// system error, and a long line's rest is not copied anywhere either. The
// same file writable again takes the write.
TEST_F(ProfileTest, AWriteProtectedFileIsKeptWithItsMode)
{
    const std::string lang = "[S]\r\nK=1\r\nLang=" + std::string(100 * 1024, 'x') + "\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        mode_t mode;
    };
    const Case cases[] = {
        {"read-only for everybody", "[S]\r\nK=1\r\n", 0444},
        {"only the owner's write bit off", "[S]\r\nK=1\r\n", 0466},
        {"with a line of 100 KB", lang, 0400},
    };
    for (const Case& c : cases) {
        WriteFile(ini, c.bytes);
        ::chmod(ini.c_str(), c.mode);
        pp::Document doc(ini);
        ASSERT_TRUE(doc.Set("S", "K", "2")) << c.what;
        EXPECT_FALSE(doc.Commit()) << c.what;
        EXPECT_EQ(doc.Error(), "Die Datei ist schreibgeschützt und wird nicht verändert.") << c.what;
        EXPECT_EQ(doc.ErrorNumber(), 0) << c.what;
        EXPECT_FALSE(pp::WriteString("S", "K", "3", ini)) << c.what;
        EXPECT_TRUE(ReadFile(ini) == c.bytes) << c.what << ": byte for byte";
        struct stat st;
        ASSERT_EQ(::stat(ini.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.what;
        EXPECT_FALSE(std::filesystem::exists(platform::WorkFile::PathFor(ini))) << c.what;
        EXPECT_EQ(pp::GetString("S", "K", "", ini), "1") << c.what << ": what the file holds";
        ::chmod(ini.c_str(), 0644);
        EXPECT_TRUE(pp::WriteString("S", "K", "4", ini)) << c.what;
        EXPECT_EQ(pp::GetString("S", "K", "", ini), "4") << c.what;
    }
}

TEST_F(ProfileTest, ADocumentWritesManyKeysInOneRewrite)
{
    std::string big;
    for (int s = 0; s < 100; ++s) {
        big += "[frmFenster" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 29; ++k)
            big += "Text" + std::to_string(k) + "=Wert " + std::to_string(k) + "\r\n";
    }
    WriteFile(ini, big); // 3,000 lines
    struct stat before;
    ASSERT_EQ(::stat(ini.c_str(), &before), 0);

    pp::Document doc(ini);
    for (int k = 0; k < 50; ++k)
        ASSERT_TRUE(doc.Set("frmFenster" + std::to_string(k % 3 == 0 ? 99 : 100), "Neu" + std::to_string(k),
                            std::to_string(k)));
    doc.Delete("frmFenster0", "Text0");
    EXPECT_EQ(doc.Get("frmFenster100", "Neu1", ""), "1") << "the document reads its own changes";
    EXPECT_EQ(ReadFile(ini), big) << "nothing is written before the commit";
    ASSERT_TRUE(doc.Commit()) << doc.Error();
    EXPECT_TRUE(doc.Commit()) << "nothing left to write";

    struct stat after;
    ASSERT_EQ(::stat(ini.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced by one rename";
    for (int k = 0; k < 50; ++k)
        EXPECT_EQ(pp::GetString("frmFenster" + std::to_string(k % 3 == 0 ? 99 : 100), "Neu" + std::to_string(k), "-",
                                ini),
                  std::to_string(k));
    EXPECT_EQ(pp::GetString("frmFenster0", "Text0", "-", ini), "-");
    EXPECT_EQ(pp::GetString("frmFenster0", "Text1", "-", ini), "Wert 1");
    EXPECT_EQ(pp::SectionNames(ini).size(), 101u);

    // a document that changed nothing leaves the file alone
    pp::Document same(ini);
    ASSERT_TRUE(same.Set("frmFenster0", "Text1", "Wert 1"));
    EXPECT_FALSE(same.Changed());
}

// After every kind of change a document reads what a document made afresh
// from the file it then writes reads: where sections start is found again
// with every change, also where a change adds or removes a header.
TEST_F(ProfileTest, ADocumentReadsLikeAFreshOneAfterEachChange)
{
    WriteFile(ini, "[Eins]\r\na=1\r\nb=2\r\n; c=kommentar\r\n[zwei]\r\na=z\r\n\r\n[EINS]\r\na=dup\r\nc=3\r\n"
                   "[ Drei ]\r\nx=\r\n");
    struct Want { const char* section; const char* key; const char* value; };
    struct Step {
        const char* what;
        std::function<void(pp::Document&)> change;
        std::vector<Want> wants;   // besides equal answers, these values
    };
    const std::vector<Step> steps = {
        {"as read", [](pp::Document&) {}, {{"EINS", "a", "1"}, {"eins", "c", "-"}, {"drei", "x", ""}}},
        {"a key set in place", [](pp::Document& d) { d.Set("eins", "A", "11"); }, {{"Eins", "a", "11"}}},
        {"a new key into the first of two sections",
         [](pp::Document& d) { d.Set(" EINS ", "k", "neu"); }, {{"eins", "k", "neu"}, {"eins", "c", "-"}}},
        {"a key into a new section", [](pp::Document& d) { d.Set("Neu", "k", "1"); }, {{"NEU", "k", "1"}}},
        {"a key whose line reads as a header",
         [](pp::Document& d) { d.Set("zwei", "[neu", "x]"); }, {{"zwei", "[neu", "-"}, {"zwei", "a", "z"}}},
        {"a key deleted", [](pp::Document& d) { d.Delete("Eins", "b"); }, {{"eins", "b", "-"}}},
        {"the first of two sections deleted",
         [](pp::Document& d) { d.DeleteSection("eins"); }, {{"Eins", "a", "dup"}, {"EINS", "c", "3"}}},
        {"the section before a header-like line deleted", [](pp::Document& d) { d.DeleteSection("ZWEI"); },
         {{"zwei", "a", "-"}, {"neu=x", "a", "-"}}},
        {"read again after the file changed on disk",
         [&](pp::Document& d) {
             WriteFile(ini, "[Drei]\r\nx=1\r\n[eins]\r\na=neu\r\n[DREI]\r\nx=2\r\n");
             d = pp::Document(ini);
         },
         {{"drei", "x", "1"}, {"Eins", "a", "neu"}, {"zwei", "a", "-"}}},
        {"a key set into the first of two sections read again",
         [](pp::Document& d) { d.Set("DREI", "y", "3"); }, {{"Drei", "y", "3"}}},
    };
    const char* const sections[] = {"Eins", "eins", " EINS ", "zwei", "Drei", "drei", "Neu", "neu=x", "Fehlt", ""};
    const char* const keys[] = {"a", "A", "b", "c", "k", "x", "y", "[neu", "; c"};

    pp::Document doc(ini);
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(doc);
        // the answers before the write and after it, against a document of a copy of the file
        std::vector<std::string> before;
        for (const char* s : sections)
            for (const char* k : keys)
                before.push_back(doc.Get(s, k, "-"));
        ASSERT_TRUE(doc.Commit()) << doc.Error();
        const std::string copy = tmp("frisch" + std::to_string(++n) + ".ini");
        WriteFile(copy, ReadFile(ini));
        const pp::Document fresh(copy);
        size_t i = 0;
        for (const char* s : sections) {
            for (const char* k : keys) {
                EXPECT_EQ(before[i++], fresh.Get(s, k, "-")) << "before the write: [" << s << "] " << k;
                EXPECT_EQ(doc.Get(s, k, "-"), fresh.Get(s, k, "-")) << "after the write: [" << s << "] " << k;
            }
            EXPECT_EQ(doc.SectionKeys(s), fresh.SectionKeys(s)) << "[" << s << "]";
        }
        EXPECT_EQ(doc.SectionNames(), fresh.SectionNames());
        for (const Want& w : step.wants)
            EXPECT_EQ(doc.Get(w.section, w.key, "-"), w.value) << "[" << w.section << "] " << w.key;
    }
}

// Helper threads read settings while the window's thread does, and the
// window writes the same file meanwhile: one document read from two threads
// at once answers each of them as it answers one.
TEST_F(ProfileTest, OneDocumentReadFromTwoThreadsAtOnce)
{
    constexpr int kSections = 40, kKeys = 12;
    std::string text;
    for (int s = 0; s < kSections; ++s) {
        text += "[Abschnitt" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < kKeys; ++k)
            text += "K" + std::to_string(k) + "=" + std::to_string(s) + "/" + std::to_string(k) + "\r\n";
    }
    WriteFile(ini, text);
    const pp::Document doc(ini);

    std::atomic<int> wrong{0};
    std::latch start(3);
    auto reader = [&](int step) {
        start.arrive_and_wait();
        for (int round = 0; round < 300; ++round) {
            // the two threads walk the sections in different orders, so each
            // asks for another section than the other one asked for last
            for (int i = 0; i < kSections; ++i) {
                const int s = (i * step + round) % kSections, k = (i + round) % kKeys;
                const std::string name = "abschnitt" + std::to_string(s);
                if (doc.Get(name, "k" + std::to_string(k), "-") != std::to_string(s) + "/" + std::to_string(k))
                    ++wrong;
                if (doc.SectionKeys(name).size() != static_cast<size_t>(kKeys))
                    ++wrong;
            }
            if (doc.SectionNames().size() != static_cast<size_t>(kSections))
                ++wrong;
        }
    };
    std::thread first(reader, 1), second(reader, 7);
    start.arrive_and_wait();
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(pp::WriteString("Abschnitt" + std::to_string(i), "K0", "neu", ini));
    first.join();
    second.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(doc.Get("Abschnitt3", "K0", "-"), "3/0") << "the document keeps what it read";
    EXPECT_EQ(pp::GetString("Abschnitt3", "K0", "-", ini), "neu");
}

// A file as it is at a start: written long before this run.
void backdateProfileFile(const std::string& path, time_t secondsAgo)
{
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= secondsAgo;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(ProfileTest, AFileIsReadOnceUntilItChanges)
{
    // one huge line among the values: every key read must not pay for it
    std::string text = "[Gross]\r\nZeile=" + std::string(50u << 20, 'x') + "\r\n[S]\r\n";
    for (int k = 0; k < 200; ++k)
        text += "K" + std::to_string(k) + "=" + std::to_string(k) + "\r\n";
    WriteFile(ini, text);
    text.clear();
    text.shrink_to_fit();
    backdateProfileFile(ini, 3600);

    const size_t start = pp::FileReads();
    for (int k = 0; k < 200; ++k)
        ASSERT_EQ(pp::GetString("S", "K" + std::to_string(k), "-", ini), std::to_string(k));
    EXPECT_EQ(pp::SectionNames(ini).size(), 2u);
    EXPECT_EQ(pp::SectionKeys("S", ini).size(), 200u);
    EXPECT_EQ(pp::Document(ini).Get("Gross", "Zeile", "", 100).size(), 99u);
    EXPECT_EQ(pp::FileReads() - start, 1u) << "one read serves every key";

    // the program's own write: later reads see it without reading the file back
    ASSERT_TRUE(pp::WriteString("S", "K7", "sieben", ini));
    EXPECT_EQ(pp::GetString("S", "K7", "-", ini), "sieben");
    EXPECT_EQ(pp::GetString("S", "K8", "-", ini), "8");
    EXPECT_EQ(pp::FileReads() - start, 1u) << "neither the write nor the reads after it read the file again";

    struct Case { const char* what; std::function<void()> change; const char* want; };
    const Case cases[] = {
        {"replaced by another program",
         [&] {
             WriteFile(ini + ".neu", "[S]\r\nK7=fremd\r\n");
             std::filesystem::rename(ini + ".neu", ini);
             backdateProfileFile(ini, 3600);
         },
         "fremd"},
        {"edited in place, same size, an older time set",
         [&] {
             WriteFile(ini, "[S]\r\nK7=FREMD\r\n");
             backdateProfileFile(ini, 7200);
         },
         "FREMD"},
        {"edited just now, same size", [&] { WriteFile(ini, "[S]\r\nK7=Fremd\r\n"); }, "Fremd"},
        {"edited again within the same moment", [&] { WriteFile(ini, "[S]\r\nK7=fREMD\r\n"); }, "fREMD"},
        {"removed", [&] { std::filesystem::remove(ini); }, "-"},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(pp::GetString("S", "K7", "-", ini), c.want) << c.what;
    }
}

// A value of megabytes (a settings file filled by accident) is kept as it
// is through every write of other keys, without the program holding it:
// UTF-8 as it stands (also where the copy's pieces cut a character), a
// CP-1252 line decoded like any other; a file replaced between the read and
// the write is not overwritten with the old value.
TEST_F(ProfileTest, AHugeValueSurvivesWritesOfOtherKeysByteForByte)
{
    std::string euro, latin, utf8Latin;
    for (int i = 0; i < 900000; ++i)
        euro += "\xE2\x82\xAC";   // 2.7 MB, three bytes a character
    for (int i = 0; i < 200000; ++i) {
        latin += "\xE4";          // "ä" in CP-1252
        utf8Latin += "\xC3\xA4";
    }
    struct Case {
        const char* what;
        std::string value, written, head;   // head: its first three characters
    };
    const Case cases[] = {{"UTF-8", euro, euro, euro.substr(0, 9)},
                          {"CP-1252", latin, utf8Latin, utf8Latin.substr(0, 6)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(ini, "[A]\r\nK=1\r\n[Gross]\r\nWert=" + c.value + "\r\n[Z]\r\nL=2\r\n");
        backdateProfileFile(ini, 3600);
        EXPECT_EQ(pp::GetString("Gross", "Wert", "", ini, 4), c.head);
        ASSERT_TRUE(pp::WriteString("A", "K", "zwei", ini));
        EXPECT_EQ(ReadFile(ini), "[A]\r\nK=zwei\r\n[Gross]\r\nWert=" + c.written + "\r\n[Z]\r\nL=2\r\n");
        // the second write takes the value from the file the first one made
        ASSERT_TRUE(pp::WriteString("Z", "M", "3", ini));
        EXPECT_EQ(ReadFile(ini), "[A]\r\nK=zwei\r\n[Gross]\r\nWert=" + c.written + "\r\n[Z]\r\nL=2\r\nM=3\r\n");
    }

    WriteFile(ini, "[A]\r\nK=1\r\n[Gross]\r\nWert=" + euro + "\r\n");
    pp::Document doc(ini);
    WriteFile(ini + ".neu", "[A]\r\nK=fremd\r\n");
    std::filesystem::rename(ini + ".neu", ini);
    doc.Set("A", "K", "3");
    EXPECT_FALSE(doc.Commit());
    EXPECT_EQ(ReadFile(ini), "[A]\r\nK=fremd\r\n");
}

using RegistryStore = ProfileTest;

TEST_F(RegistryStore, KeepsAStoreThatCannotBeReadAndDecodesByLine)
{
    namespace reg = platform::registry;
    // a folder where the store should be
    std::filesystem::create_directory(registryFile());
    EXPECT_FALSE(reg::SaveSetting("TIRVO2022", "RecentFiles", "1", "/x/a.qxt"));
    EXPECT_TRUE(std::filesystem::is_directory(registryFile()));
    std::filesystem::remove(registryFile());

    // the store escapes the backslash of a key path
    WriteFile(registryFile(), "V\tHKEY_CURRENT_USER\\\\TIRVO2022\tORDNER\tsz\t/x/j\xc3\xb6rg/\r\n"
                              "V\tHKEY_CURRENT_USER\\\\TIRVO2022\tName\tsz\t/x/f\xfcr.qxt\r\n");
    auto ordner = reg::Query(reg::Root::CurrentUser, "TIRVO2022", "ORDNER");
    auto name = reg::Query(reg::Root::CurrentUser, "TIRVO2022", "Name");
    ASSERT_TRUE(ordner && name);
    EXPECT_EQ(ordner->text, "/x/jörg/");
    EXPECT_EQ(name->text, "/x/für.qxt");
    ASSERT_TRUE(reg::SaveSettings("TIRVO2022", "RecentFiles", {{"1", "/x/für.qxt"}, {"2", ""}}));
    EXPECT_TRUE(platform::IsValidUtf8(ReadFile(registryFile())));
    EXPECT_EQ(reg::GetSetting("TIRVO2022", "RecentFiles", "1"), "/x/für.qxt");
    name = reg::Query(reg::Root::CurrentUser, "TIRVO2022", "Name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, "/x/für.qxt");
}

} // namespace

} // namespace test_Profile_cases
