#include "TestEnv.h"
#include "platform/profile.h"

#include <filesystem>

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

} // namespace
