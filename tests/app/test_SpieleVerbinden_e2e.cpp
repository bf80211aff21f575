// Joining lists on the real executable: the name typed with its extension,
// in any case, is the new list's name as it stands, with its companion file.
#include "CompanionCounts.h"
#include "E2E.h"
#include "SmallDisk.h"
#include "TipRows.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/profile.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_SpieleVerbinden_e2e_cases {
namespace {

class SpieleVerbindenE2E : public ProgramE2E {
protected:
    // Lists A and B to join and X with its companion file `ini` in a fresh
    // tip folder (emptied: it may be a mount); the script that joins A and
    // B. Gives the script's variable.
    std::string joinBesideX(const std::string& folder, const std::string& ini)
    {
        fs::create_directories(folder);
        for (const auto& e : fs::directory_iterator(folder))
            fs::remove_all(e.path());
        WriteRows(folder + "/A.qxt", {Row({1, 2, 3, 4, 5}, 1, 2, "0000001")});
        WriteRows(folder + "/B.qxt", {Row({6, 7, 8, 9, 10}, 3, 4, "0000002")});
        WriteRows(folder + "/X.qxt", {Row({11, 12, 13, 14, 15}, 3, 4, "0000003")});
        WriteFile(folder + "/X.ini", ini);
        const std::string script = tmp("script.txt");
        WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuEdit(5)", "select File1 0", "select File1 1",
                                              "click cmdListbinding", "click cmdBeenden"}));
        return "TIRVO_TEST_SCRIPT=" + script;
    }
};

TEST_F(SpieleVerbindenE2E, ATypedNameWithItsExtensionIsTakenAsItStands)
{
    usePreparedProgramFolder();
    const std::string folder = tipFolder();
    for (const char* typed : {"Neu.qxt", "Zwei.QXT", "Drei"}) {
        SCOPED_TRACE(typed);
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteRows(folder + "/A.qxt", {Row({1, 2, 3, 4, 5}, 1, 2, "0000001")});
        WriteRows(folder + "/B.qxt", {Row({6, 7, 8, 9, 10}, 3, 4, "0000002")});
        const std::string script = tmp("script.txt");
        WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuEdit(5)", "select File1 0",
                                              "select File1 1", "click cmdListbinding", "click cmdBeenden"}));
        Result r = start({}, {"input " + std::string(typed), "msgbox OK"}, {"TIRVO_TEST_SCRIPT=" + script});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        const std::string list = platform::WithExtension(typed, ".qxt");
        EXPECT_EQ(ReadRows(folder + "/" + list).size(), 2u);
        const std::string ini = folder + "/" + platform::ReplaceExtension(list, ".ini");
        EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", ini), folder + "/" + list);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::vector<std::string> want = {"A.qxt", "B.qxt", list, platform::ReplaceExtension(list, ".ini")};
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names, want) << r.log;
        EXPECT_NE(r.log.find("Sie können " + list + " über das Menue"), std::string::npos) << r.log;
    }
}

// Joining onto the list that was open (the window closes it first) goes
// through the list's owner: one that may not be written (owner's write bit
// off) is refused naming it, rows, companion and mode as they were; a
// writable one gets the joined rows with their companion.
TEST_F(SpieleVerbindenE2E, JoiningOntoTheOpenListGoesThroughItsOwner)
{
    usePreparedProgramFolder();
    const std::string folder = tipFolder();
    // with a count of the rows the list held before
    const std::string ini = "[VERWENDET]\r\nFILTER=1,0,0\r\n[SYSTEMAUSWAHL]\r\nTIPPS NACH FILTERUNG=1\r\n";
    for (const auto mode : {fs::perms(0444), fs::perms(0644)}) {
        const bool refused = mode == fs::perms(0444);
        SCOPED_TRACE(refused ? "read-only" : "writable");
        const std::string join = joinBesideX(folder, ini);
        fs::permissions(folder + "/X.qxt", mode);
        const std::string rows = ReadFile(folder + "/X.qxt");
        // a list that may not be written is refused before any question
        const std::vector<std::string> answers =
            refused ? std::vector<std::string>{"msgbox OK", "input X", "msgbox OK"}
                    : std::vector<std::string>{"msgbox OK", "input X", "msgbox Yes", "msgbox OK"};
        Result r = start({folder + "/X.qxt"}, answers, {join});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(fs::status(folder + "/X.qxt").permissions() & fs::perms::all, mode);
        if (refused) {
            EXPECT_NE(r.log.find(folder + "/X.qxt\\nDie Datei ist schreibgeschützt"), std::string::npos) << r.log;
            EXPECT_EQ(ReadFile(folder + "/X.qxt"), rows);
            EXPECT_EQ(ReadFile(folder + "/X.ini"), ini);
        } else {
            EXPECT_EQ(ReadRows(folder + "/X.qxt").size(), 2u);
            EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", folder + "/X.ini"), folder + "/X.qxt");
            // the companion names the joined rows' numbers and no count of other rows
            EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "Systemzahlen", "", folder + "/X.ini"),
                      "01 02 03 04 05 06 07 08 09 10");
            EXPECT_EQ(CompanionNumber("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", folder + "/X.ini"), "-");
            EXPECT_EQ(CompanionNumber("SYSTEMAUSWAHL", "TIPP-ANZAHL", folder + "/X.ini"), "-");
            EXPECT_NE(r.log.find("Sie können X.qxt über das Menue"), std::string::npos) << r.log;
        }
    }
}

// A typed name of an existing list, in any case, asks before replacing it;
// "Nein" leaves the list and its companion file byte for byte.
TEST_F(SpieleVerbindenE2E, ATypedNameOfAnExistingListInAnyCaseAsks)
{
    usePreparedProgramFolder();
    const std::string folder = tipFolder();
    const std::string ini = "[VERWENDET]\r\nFILTER=1,0,0\r\n";
    for (const char* typed : {"X", "X.qxt", "X.QXT", "x.Qxt"}) {
        SCOPED_TRACE(typed);
        const std::string join = joinBesideX(folder, ini);
        const std::string rows = ReadFile(folder + "/X.qxt");
        Result r = start({}, {"input " + std::string(typed), "msgbox No", "cancel"}, {join});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_NE(r.log.find("Die Tippliste X.qxt existiert bereits."), std::string::npos) << r.log;
        EXPECT_EQ(ReadFile(folder + "/X.qxt"), rows);
        EXPECT_EQ(ReadFile(folder + "/X.ini"), ini);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"A.qxt", "B.qxt", "X.ini", "X.qxt"})) << r.log;
    }
}

// A join that cannot be written: one box naming the file and the reason,
// every list and companion file in the folder as it was, no work file left.
// On a full or read-only disk the rows cannot reach the work list; an
// immutable companion file of the list replaced stops the swap.
TEST_F(SpieleVerbindenE2E, AJoinThatCannotBeWrittenIsToldOnce)
{
    usePreparedProgramFolder();
    const std::string folder = tipFolder();
    fs::remove_all(folder);
    SmallDisk disk(folder, 256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    const std::string ini = "[VERWENDET]\r\nFILTER=1,0,0\r\n";
    for (const WriteBlock& c : WriteBlocks(disk, folder + "/X.ini")) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(folder))
            fs::remove_all(e.path());
        const std::string join = joinBesideX(folder, ini);
        std::map<std::string, std::string> before;
        for (const auto& e : fs::directory_iterator(folder))
            before[e.path().filename().string()] = ReadFile(e.path().string());
        auto sperre = c.block();
        if (sperre && !sperre->Set()) {
            ADD_FAILURE() << "the file system keeps no immutable flag";
            continue;
        }
        const bool swap = sperre != nullptr;
        // an immutable companion is refused before any question, naming it
        const std::vector<std::string> answers =
            swap ? std::vector<std::string>{"input X", "msgbox OK"} : std::vector<std::string>{"msgbox OK"};
        Result r = start({}, answers, {join});
        sperre.reset();
        disk.Unblock();
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(Occurrences(r.log, "msgbox\t"), 1u) << r.log;
        if (swap)
            EXPECT_NE(r.log.find("msgbox\tDatei bereits vorhanden\t" + folder + "/X.ini\\nDie Datei ist unveränderlich"),
                      std::string::npos)
                << r.log;
        else
            EXPECT_NE(r.log.find("msgbox\tFehler beim Verbinden\t" + folder + "/.TIRVO-Verbinden.qx$\\n" + c.reason),
                      std::string::npos)
                << r.log;
        std::map<std::string, std::string> after;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename() != ".fuellung")
                after[e.path().filename().string()] = ReadFile(e.path().string());
        EXPECT_EQ(after, before);
    }
}

} // namespace

} // namespace test_SpieleVerbinden_e2e_cases
