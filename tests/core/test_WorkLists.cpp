// The program's work lists take a hidden name of its own; a file of the
// user's at that name is neither taken nor removed.
#include "TestEnv.h"
#include "core/MadeFiles.h"
#include "core/WorkLists.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace test_WorkLists_cases {
namespace {

using testenv::ReadFile;
using testenv::WriteFile;

class WorkListsTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        MadeFiles::Watch(tmp("gemacht.ini"));
        folder = tmp("Tipps");
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        MadeFiles::Watch("");
        ProgramFolderTest::TearDown();
    }
    // written as the windows write it: through a work file, then noted
    std::string made(const std::string& purpose, const std::string& bytes)
    {
        const std::string p = WorkLists::Name(folder, purpose);
        platform::WorkFile f(p);
        EXPECT_TRUE(f.Write(bytes.data(), bytes.size()) && f.Commit());
        WorkLists::Note(p);
        return p;
    }
    std::string folder;
};

TEST_F(WorkListsTest, NamesNoListOfTheUsersCanHave)
{
    for (const std::string purpose : {"Gruppenspiel", "Split", "Verbinden"}) {
        SCOPED_TRACE(purpose);
        const std::string p = WorkLists::Name(folder, purpose);
        EXPECT_EQ(p, folder + "/.TIRVO-" + purpose + ".qx$");
        EXPECT_TRUE(WorkLists::IsWorkList(p));
        EXPECT_EQ(WorkLists::Name(folder + "/", purpose), p);
    }
    for (const std::string name : {"Unbenannt.qxt", "WZV.qxt", ".TIRVO-.qx$", "TIRVO-Split.qx$", ".TIRVO-Split.qxt"})
        EXPECT_FALSE(WorkLists::IsWorkList(folder + "/" + name)) << name;
}

// The program's own leftover is taken again and removed; a file of the
// user's at the name (put there, or copied over the program's) stays, and
// the next work list takes the next name.
TEST_F(WorkListsTest, RemovesOnlyWhatTheProgramMade)
{
    const std::string ours = made("Gruppenspiel", std::string(24 * 13, 'r'));
    EXPECT_EQ(WorkLists::Name(folder, "Gruppenspiel"), ours);
    // changed in place by the program (a mark) it is still its own
    {
        std::fstream f(ours, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(11);
        f.put('\x01');
    }
    EXPECT_EQ(WorkLists::Name(folder, "Gruppenspiel"), ours);
    EXPECT_TRUE(MadeFiles::RemoveOwn(ours));
    EXPECT_FALSE(fs::exists(ours));
    EXPECT_TRUE(MadeFiles::RemoveOwn(ours)) << "nothing there is gone already";

    struct Case {
        const char* what;
        std::function<void(const std::string&)> plant;
    };
    for (const Case& c : {Case{"a user's file", [](const std::string& p) { WriteFile(p, "eigen"); }},
                          Case{"the program's file replaced by a copy",
                               [&](const std::string& p) {
                                   made("Gruppenspiel", "alt");
                                   WriteFile(p + ".kopie", "eigen");
                                   fs::rename(p + ".kopie", p);
                               }}}) {
        SCOPED_TRACE(c.what);
        const std::string p = folder + "/.TIRVO-Gruppenspiel.qx$";
        fs::remove(p);
        c.plant(p);
        EXPECT_FALSE(MadeFiles::RemoveOwn(p));
        EXPECT_EQ(ReadFile(p), "eigen");
        const std::string next = made("Gruppenspiel", "neu");
        EXPECT_EQ(next, folder + "/.TIRVO-Gruppenspiel-2.qx$");
        EXPECT_EQ(ReadFile(p), "eigen");
        EXPECT_TRUE(MadeFiles::RemoveOwn(next));
    }
}


// What a killed run left: at the next start every work list the note knows
// goes, in the tip folder and in any other folder a window worked in; a
// file the user put at such a name stays, and a note of a file gone is
// dropped.
TEST_F(WorkListsTest, TheNextStartRemovesTheLeftoversTheNoteKnows)
{
    const std::string anderer = tmp("Basisordner");
    fs::create_directories(anderer);
    const std::string gruppe = made("Gruppenspiel", std::string(48, 'g'));
    const std::string kandidaten = WorkLists::Name(anderer, "Gleichverteilung");
    {
        platform::WorkFile f(kandidaten);
        ASSERT_TRUE(f.Write("kkkk", 4) && f.Commit());
        WorkLists::Note(kandidaten);
    }
    const std::string fremd = made("Split", "alt");
    WriteFile(fremd + ".kopie", "eigen");
    fs::rename(fremd + ".kopie", fremd);
    const std::string weg = made("Verbinden", "v");
    fs::remove(weg);
    WriteFile(folder + "/Quest.tmp", "auch eigen");
    // killed while its first rows went into the work file beside it
    const std::string halb = WorkLists::Name(anderer, "Halb");
    const std::string halbArbeit = platform::WorkFile::PathFor(halb);
    WriteFile(halbArbeit, "halb");
    platform::NoteMadeFile(halbArbeit, false);
    // a user's file at a work file's name of another
    const std::string fremdArbeit = platform::WorkFile::PathFor(fremd);
    WriteFile(fremdArbeit, "auch eigen");

    // the note keeps the folders as the file system resolves them
    std::vector<std::string> entfernt;
    for (const std::string& p : MadeFiles::Sweep())
        entfernt.push_back(fs::path(p).parent_path().filename().string() + "/" + fs::path(p).filename().string());
    std::sort(entfernt.begin(), entfernt.end());
    EXPECT_EQ(entfernt, (std::vector<std::string>{"Basisordner/.TIRVO-Gleichverteilung.qx$",
                                                 "Basisordner/.TIRVO-Halb.qx$.~wrk", "Tipps/.TIRVO-Gruppenspiel.qx$"}));
    EXPECT_EQ(ReadFile(fremdArbeit), "auch eigen");
    EXPECT_FALSE(fs::exists(gruppe));
    EXPECT_FALSE(fs::exists(kandidaten));
    EXPECT_EQ(ReadFile(fremd), "eigen");
    EXPECT_EQ(ReadFile(folder + "/Quest.tmp"), "auch eigen");
    // of the work lists only the note of the user's file is left, which stays the user's
    for (const std::string& p : MadeFiles::NotedPaths())
        EXPECT_TRUE(!WorkLists::IsWorkList(p) || fs::path(p).filename() == ".TIRVO-Split.qx$") << p;
    EXPECT_TRUE(MadeFiles::Sweep().empty());
}


// A work list written anew through a work file stays the program's while the
// work file fills (a kill then leaves both to the clean-up), also after many
// runs that never finished; the finished one takes its place as the program's.
TEST_F(WorkListsTest, AWorkListBeingReplacedStaysTheProgramsUntilTheNewOneIsInPlace)
{
    const std::string p = made("Gruppenspiel", "erste");
    for (int lauf = 0; lauf < 12; ++lauf) {
        platform::WorkFile f(p);
        ASSERT_TRUE(f.Write("abgebrochen", 11));
        EXPECT_TRUE(MadeFiles::ByProgram(p)) << lauf;
    }
    {
        platform::WorkFile f(p);
        ASSERT_TRUE(f.Write("zweite", 6));
        EXPECT_TRUE(MadeFiles::ByProgram(p));
        ASSERT_TRUE(f.Commit());
    }
    WorkLists::Note(p);
    EXPECT_EQ(ReadFile(p), "zweite");
    EXPECT_TRUE(MadeFiles::ByProgram(p));
    EXPECT_TRUE(MadeFiles::RemoveOwn(p));
}

} // namespace
} // namespace test_WorkLists_cases

namespace test_WorkLists_cases {
namespace {

// What a killed run left: the program's work lists and its work files
// wherever they lie go at the next start; a user's file at such a name
// (there before, or put over the program's) stays byte for byte.
TEST_F(WorkListsTest, LeftoversGoOnlyWhileTheNoteKnowsThem)
{
    const std::string eigen = made("aktuell", "1,5\r\n");
    const std::string ersetzt = made("vorhersage", "2,5\r\n");
    WriteFile(tmp("meine"), "meine Werte");
    fs::rename(tmp("meine"), ersetzt);   // the user's file over the program's
    const std::string fremd = folder + "/.TIRVO-VorhersageErgebnis.qx$";
    WriteFile(fremd, "von Hand");

    // a PDF's work file in a user's folder, made by the program or not
    const std::string pdfs = tmp("Dokumente");
    fs::create_directories(pdfs);
    struct Fall {
        const char* name;
        bool gemacht;
        bool ersetzt;   // the user's file over the program's
        bool weg;
    };
    const Fall faelle[] = {
        {"Scheine.pdf.~wrk", true, false, true},
        {"Andere.pdf.~wrk", false, false, false},
        {"Ersetzt.pdf.~wrk", true, true, false},
    };
    for (const Fall& f : faelle) {
        const std::string p = pdfs + "/" + f.name;
        if (f.gemacht) {
            const int fd = platform::CreateFresh(p);
            ASSERT_GE(fd, 0) << p;
            ::close(fd);
        }
        WriteFile(p + (f.ersetzt ? ".neu" : ""), "%PDF-1.4 ...");
        if (f.ersetzt)
            fs::rename(p + ".neu", p);
    }
    // renamed into place meanwhile: only its note goes
    const int fd = platform::CreateFresh(pdfs + "/Fertig.pdf.~wrk");
    ASSERT_GE(fd, 0);
    ::close(fd);
    fs::rename(pdfs + "/Fertig.pdf.~wrk", pdfs + "/Fertig.pdf");

    std::vector<std::string> weg;
    for (const std::string& p : MadeFiles::Sweep())
        weg.push_back(fs::path(p).filename().string());
    EXPECT_EQ(std::count(weg.begin(), weg.end(), fs::path(eigen).filename().string()), 1);
    EXPECT_FALSE(fs::exists(eigen));
    EXPECT_EQ(ReadFile(ersetzt), "meine Werte");
    EXPECT_EQ(ReadFile(fremd), "von Hand");
    for (const Fall& f : faelle) {
        const std::string p = pdfs + "/" + f.name;
        EXPECT_EQ(!fs::exists(p), f.weg) << f.name;
        EXPECT_EQ(std::count(weg.begin(), weg.end(), f.name), f.weg ? 1 : 0) << f.name;
        if (!f.weg) {
            EXPECT_EQ(ReadFile(p), "%PDF-1.4 ...") << f.name;
        }
    }
    EXPECT_EQ(weg.size(), 2u);
    EXPECT_EQ(ReadFile(pdfs + "/Fertig.pdf"), "");
    EXPECT_EQ(ReadFile(tmp("gemacht-Arbeit.log")).find("Fertig.pdf"), std::string::npos);
}

// A result beside a list is replaced without a question only while the note
// knows it as the program's own; whether it may still be rewritten is the
// writer's check.
TEST_F(WorkListsTest, AResultIsReplacedUnaskedOnlyWhileTheNoteKnowsIt)
{
    const std::string result = folder + "/Tippvergleich.txt";
    EXPECT_TRUE(MadeFiles::MayReplace(result)) << "nothing there";
    WriteFile(result, "des Nutzers");
    EXPECT_FALSE(MadeFiles::MayReplace(result)) << "the user's file";
    MadeFiles::Expect(result);   // as the result's door does while it writes
    MadeFiles::Note(result, true);
    MadeFiles::Unexpect(result);
    EXPECT_TRUE(MadeFiles::MayReplace(result)) << "noted as the program's";
    fs::permissions(result, fs::perms::owner_read);
    EXPECT_FALSE(MadeFiles::MayReplace(result)) << "write-protected since: a change of the user's";
    EXPECT_FALSE(platform::RewriteRefusal(result).empty()) << "write-protected since";
    fs::permissions(result, fs::perms::owner_read | fs::perms::owner_write);
    WriteFile(result, "vom Nutzer geändert");
    EXPECT_FALSE(MadeFiles::MayReplace(result)) << "changed since";
    fs::remove(result);
    fs::create_symlink(tmp("anderswo.txt"), result);
    EXPECT_FALSE(MadeFiles::MayReplace(result)) << "a link of the user's";
}

} // namespace
} // namespace test_WorkLists_cases
