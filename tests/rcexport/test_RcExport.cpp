/*
 * Builds the resource scripts of ten slip types, runs the whole export on them and reads the
 * results back through the libraries it makes. The input is a fixed set of boxes and a fixed date,
 * and the yardstick is one stored script per state code. In the fixture a run goes through
 * Do_SAVE_RC, which writes the script below DLL/LAND and leaves a module and a string table in
 * DLL; CreateObject then answers text ids from them. Other tests cover stopped runs, failed runs
 * over existing files, and the string table compiler by itself.
 */
#include "TestEnv.h"

#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/com.h"
#include "platform/profile.h"
#include "rcexport/RcScript.h"
#include "rcexport/modRcExport.h"
#include "reslib/StringTableFile.h"

#include <cstdlib>
#include <filesystem>

namespace test_RcExport_cases {
namespace {

namespace fs = std::filesystem;
using platform::modal::TestResponder;
using testenv::ReadFile;
using testenv::WriteFile;

// Fixed, because the date goes into BuildScript and its result is compared with stored files as a
// whole.
const char* kDate = "03.05.2026";

// The boxes the expected scripts were written for (most stay empty).
rcexport::Boxes fixtureBoxes()
{
    // The stray blanks are part of the test: " 1234 " reads back trimmed as 1234 and the pair "100
    // ", " 200" as 100;200, but " 50" keeps its blank in " 50;60".
    return {
        {"txtZahlTop(0)", " 1234 "},     {"txtZahlLeft(3)", "12\"34"},   {"txtSternTop(11)", "77"},
        {"txtTippDistanz(0)", "100 "},   {"txtTippDistanz(1)", " 200"},  {"txtTippsProSchein(0)", "2"},
        {"txtTippsProSchein(1)", "4"},   {"txtOffsetTop(7)", " 50"},     {"txtOffsetLeft(7)", "60"},
        {"txtJokerOben(0)", "7"},        {"txtTagLinks(2)", "9"},
    };
}

std::string golden(const std::string& code)
{
    return ReadFile(std::string(TIRVO_FIXTURES_DIR) + "/rcexport/QX_" + code + ".RC");
}

struct State {
    const char* slipType;
    const char* code;
    int displayId;            // one display id and its value in that state's library
    const char* displayValue;
};

const State kStates[] = {
    {"Spanien", "ESP", 1110, "315;30"},
    {"Belgien", "BEL", 1310, "240;1440"},
    {"Mecklenburg-Vorpommern", "MVP", 1011, "600;60"},
    {"Österreich", "AUT", 1209, "11145;120"},
    {"Schweiz - SWISSLOS", "SW1", 1301, "225;3000"},
    {"Nordrhein-Westfalen", "NRW", 1307, "1170;3450"},
    {"Bayern", "BAY", 1213, "3120;11120"},
    {"Thüringen", "THU", 1205, "120;2200"},
    {"Berlin", "BER", 1302, "640;1485"},
    {"Schleswig-Holstein", "SHS", 1311, "2310;1770"},
};

class RcExport : public testenv::ProgramFolderTest {
protected:
    // The base SetUp runs first because the paths below are built on home(). AnzStars starts as 2
    // so that the 12 found later must come from the export, and DLL/LAND is made here because the
    // export does not make it.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_SHARE_DIR", TIRVO_SHARE_DIR, 1);   // where the module template lies
        TestResponder::Enable();
        gHauptIni = home() + "/QX.ini";
        WriteFile(gHauptIni, "[Program]\r\nAnzStars=2\r\n");
        fs::create_directories(home() + "/DLL/LAND");
    }

    // The status text; none when the run stopped (its message in `fehler`).
    std::optional<std::string> run(const std::string& land, const rcexport::Boxes& boxes)
    {
        auto e = modRcExport::Do_SAVE_RC({land, boxes}, kDate);
        // Overwritten on every run, so a good run clears the message of the one before.
        fehler = e.fehler ? e.fehler->titel + ": " + e.fehler->text : "";
        return e.status;
    }
    std::string fehler;
    std::string script(const std::string& code) const { return home() + "/DLL/LAND/QX_" + code + ".RC"; }
};

TEST(RcScript, EveryBlockAndTailMatchesItsExpectedScript)
{
    for (const State& s : kStates)
        EXPECT_EQ(rcexport::BuildScript(s.slipType, std::string("QX_") + s.code, kDate, fixtureBoxes()),
                  golden(s.code))
            << s.slipType;
}

TEST(RcScript, GroupsShareTheirBlocksWhereTheLayoutsAgree)
{
    auto block = [](const std::string& lib, const std::string& slip) {
        std::string out;
        rcexport::AppendDisplayBlock(out, lib, slip);
        return out;
    };
    // Denmark and every code without a block of its own get group A, unknown names too
    EXPECT_EQ(block("QX_DEN", "Dänemark"), block("QX_MVP", "Mecklenburg-Vorpommern"));
    EXPECT_EQ(block("QX_", "-"), block("QX_MVP", "Mecklenburg-Vorpommern"));
    // The slip name is just "x" here, so for these codes the block must be chosen by the library
    // name.
    for (const char* lib : {"QX_BRE", "QX_BWB", "QX_HES", "QX_NDS", "QX_RLP", "QX_SRL", "QX_SXN"})
        EXPECT_EQ(block(lib, "x"), block("QX_SHS", "Schleswig-Holstein")) << lib;
    // Proves that the two groups differ; with one block for all, the comparisons above would hold
    // without meaning.
    EXPECT_NE(block("QX_BWB", "Baden-Württemberg"), block("QX_MVP", "Mecklenburg-Vorpommern"));
}

TEST_F(RcExport, WritesScriptIniAndALibraryThatAnswersEveryLine)
{
    for (const State& s : kStates) {
        SCOPED_TRACE(s.slipType);
        auto status = run(s.slipType, fixtureBoxes());
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, "ResFile: " + script(s.code));
        EXPECT_EQ(ReadFile(script(s.code)), golden(s.code));
        EXPECT_EQ(gSpielscheinTyp, s.slipType);
        EXPECT_EQ(gAnzStars, 12);
        EXPECT_EQ(platform::profile::GetString("Program", "AnzStars", "", gHauptIni), "12");

        auto lib = platform::com::CreateObject(std::string("QX_") + s.code + ".LanguageRes");
        // Compiles the stored script, not the one just written, so the library is measured against
        // an independent list of ids and texts.
        auto lines = reslib::CompileStringTable(golden(s.code));
        ASSERT_TRUE(lines);
        for (const auto& [id, text] : *lines)
            EXPECT_EQ(lib->LoadText(id), text) << id;
        EXPECT_EQ(lib->LoadText(101), "1234");
        EXPECT_EQ(lib->LoadText(154), "12\"34");   // the doubled quote reads back as one
        EXPECT_EQ(lib->LoadText(804), "100;200");
        EXPECT_EQ(lib->LoadText(807), " 50;60");
        // An empty box still gets its id with an empty text, unlike 806, which has no entry and
        // makes LoadText throw.
        EXPECT_EQ(lib->LoadText(102), "");
        EXPECT_EQ(lib->LoadText(s.displayId), s.displayValue);
        try {
            lib->LoadText(806);
            ADD_FAILURE() << "806 is never written";
        } catch (const platform::com::Error& e) {
            EXPECT_EQ(e.Number(), platform::com::ErrResourceNotFound);
        }
    }
    EXPECT_EQ(TestResponder::Pending(), 0u);
}

TEST_F(RcExport, RunsThatStopWriteNothing)
{
    const std::string ini = ReadFile(gHauptIni);
    // blanks only: the slip-type message, nothing written, the INI as it was
    const modRcExport::Snapshot blank{"   ", fixtureBoxes()};
    // The refusal can be asked for without running the export; the run below must give the same
    // text under its own title.
    ASSERT_TRUE(modRcExport::Ablehnung(blank));
    EXPECT_EQ(modRcExport::Ablehnung(blank)->text, "Bitte wählen Sie das \"Spielschein-Land\"\r\nDer Speichervorgang wurde abgebrochen!");
    EXPECT_FALSE(run("   ", fixtureBoxes()));
    EXPECT_EQ(fehler, "Fehler beim Speichern: " + modRcExport::Ablehnung(blank)->text);
    EXPECT_EQ(ReadFile(gHauptIni), ini);
    EXPECT_FALSE(modRcExport::Ablehnung({"Spanien", fixtureBoxes()}));

    // a slip type without a code: its message, then no QX_.RC and no library
    EXPECT_FALSE(run("-", fixtureBoxes()));
    EXPECT_EQ(fehler, "Fehler: Landeskürzel nicht gefunden!");
    EXPECT_TRUE(fs::is_empty(home() + "/DLL/LAND"));
    EXPECT_FALSE(fs::exists(home() + "/DLL/QX_.so"));

    // no DLL/LAND: the failure message naming the script; the folder is not made
    fs::remove_all(home() + "/DLL/LAND");
    EXPECT_FALSE(run("Spanien", fixtureBoxes()));
    EXPECT_EQ(fehler, "Speichern: Fehler beim Speichern in Resource-Datei\r\n" + script("ESP"));
    EXPECT_FALSE(fs::exists(home() + "/DLL/LAND"));
    EXPECT_EQ(TestResponder::Pending(), 0u);
}

TEST_F(RcExport, AFailedRunKeepsTheOldFilesAndAnOldObjectItsTexts)
{
    // The whole file is compared afterwards, so any remainder of this text would show.
    WriteFile(script("ESP"), "an older script that must go entirely\r\n");
    ASSERT_TRUE(run("Spanien", fixtureBoxes()));
    EXPECT_EQ(ReadFile(script("ESP")), golden("ESP"));
    // Made from the first good run and held to the end, to see whether later runs change an object
    // already in use.
    auto before = platform::com::CreateObject("QX_ESP.LanguageRes");
    const std::string module = ReadFile(home() + "/DLL/QX_ESP.so");
    const std::string table = ReadFile(home() + "/DLL/QX_ESP.str");

    // no template to copy: everything stays as the last good run left it
    auto boxes = fixtureBoxes();
    // A changed box makes the new script differ from the stored one, so a failed run that had
    // already replaced the file would be noticed.
    boxes["txtZahlTop(0)"] = "999";
    // Copied into a string because the pointer from getenv may become invalid with the next
    // setenv.
    const std::string share = std::getenv("TIRVO_SHARE_DIR");
    ::setenv("TIRVO_SHARE_DIR", tmp("no-share").c_str(), 1);
    EXPECT_FALSE(run("Spanien", boxes));
    EXPECT_EQ(fehler, "Speichern: Fehler beim Speichern in Resource-Datei\r\n" + script("ESP"));
    ::setenv("TIRVO_SHARE_DIR", share.c_str(), 1);
    EXPECT_EQ(ReadFile(script("ESP")), golden("ESP"));
    EXPECT_EQ(ReadFile(home() + "/DLL/QX_ESP.so"), module);
    EXPECT_EQ(ReadFile(home() + "/DLL/QX_ESP.str"), table);

    // a good run: the object made before keeps its texts, a new one has the new
    ASSERT_TRUE(run("Spanien", boxes));
    EXPECT_EQ(before->LoadText(101), "1234");
    EXPECT_EQ(platform::com::CreateObject("QX_ESP.LanguageRes")->LoadText(101), "999");
    EXPECT_EQ(TestResponder::Pending(), 0u);
}

TEST(StringTable, MalformedScriptsAndTablesAreRefused)
{
    // A valid opening, so that the cases built on it break one rule each.
    const std::string head = "STRINGTABLE DISCARDABLE\r\nBEGIN\r\n";
    struct Case {
        const char* what;
        std::string script;
    } cases[] = {
        {"no table", "// nothing\r\n"},
        {"no BEGIN", "STRINGTABLE DISCARDABLE\r\n101\t\t\"1\"\r\nEND\r\n"},
        {"no END", head + "101\t\t\"1\"\r\n"},
        {"unclosed quote", head + "101\t\t\"1\r\nEND\r\n"},
        {"text after the string", head + "101\t\t\"1\" \"2\"\r\nEND\r\n"},
        {"no id", head + "\t\t\"1\"\r\nEND\r\n"},
        {"id twice", head + "101\t\"1\"\r\n101\t\"2\"\r\nEND\r\n"},
        {"id too large", head + "99999999999\t\"1\"\r\nEND\r\n"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(reslib::CompileStringTable(c.script, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    // Comment lines, blank lines, one tab or two, and entries after END are accepted. In the
    // string for 101 a doubled quote stands for one and the last quote closes it: "a ""b""" gives
    // a "b".
    auto ok = reslib::CompileStringTable(head + "// c\r\n\r\n101\t\t\"a \"\"b\"\"\"\r\n1001\t\"\"\r\nEND\r\n8500\tICON\tS.ico\r\n");
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, (reslib::StringTable{{101, "a \"b\""}, {1001, ""}}));

    std::string bytes = reslib::EncodeStringTable(*ok);
    EXPECT_EQ(reslib::DecodeStringTable(bytes), ok);
    // Tries every proper prefix, from no bytes to one short of the whole; together with the extra
    // byte below this pins the exact length.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(reslib::DecodeStringTable(bytes.substr(0, cut))) << cut;
    EXPECT_FALSE(reslib::DecodeStringTable(bytes + "x"));
}

} // namespace

} // namespace test_RcExport_cases
