// Every file name the program makes from another file's name (an ending put
// in place of or after a list's, a name in DAT/) stands in this table with
// what tells that the file still belongs to its source. The names come from
// the sources, from the endings the note of made files knows and from the
// test driver's file log of real runs that write beside the user's files.
// A new one fails here until it is entered, with its identity check, and in
// the development page's inventory of derived files.
#include "SourceLines.h"
#include "TestEnv.h"
#include "../app/WriterRuns.h"

#include "core/MadeFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace test_DerivedFiles_cases {
namespace {

namespace fs = std::filesystem;

// The pointers refer to string literals, so an entry owns nothing and can be copied freely. An
// entry must give all three strings, with "-" where there is nothing to say, because the tests
// look at the first character of each.
struct Identity {
    const char* what;
    const char* identity;   // how the program knows the file belongs to its source
    // Shown to nobody at run time: the tests only check that it is not empty, so its truth rests
    // on whoever changes the program's behaviour.
    const char* mismatch;   // what it does when it does not
};

// the name or ending as the sources write it -> what it is and its identity
const std::map<std::string, Identity>& Known()
{
    // Built once, on the first call, and constant from then on. Keys are compared exactly and with
    // case, so ".txt" and ".TXT" are two entries. A key entered twice raises no error, the map
    // simply keeps one of the two, so search the table before adding a name. Keys with a leading
    // dot also serve EntryOf as endings; the others, such as "S.dat" or "K", are found only as
    // whole names.
    static const std::map<std::string, Identity> known = {
        // beside a list
        {".ini", {"a list's companion", "TipListSides::Companion: [DATEI] Name names the list", "none is used"}},
        {".~bak", {"backup of a list", "its length and checksum in the pair's record `.~bel`",
                   "not offered; RESET names it in one box; the clean-up removes it"}},
        {".~in0", {"backup of a companion", "its length and checksum in the pair's record `.~bel`",
                   "not offered; RESET names it in one box; the clean-up removes it"}},
        {".~bel", {"the record proving a backup pair", "the list's name and a checksum of its own",
                   "the pair is not offered"}},
        {".~vbak", {"the earlier backup of a list while a change runs", "its length and checksum in the record "
                    "`.~vbel` set aside with it", "put back, then not offered"}},
        {".~vin0", {"the earlier backup of a companion while a change runs", "its length and checksum in the record "
                    "`.~vbel` set aside with it", "put back, then not offered"}},
        {".~vbel", {"the record of the pair set aside", "the list's name and a checksum of its own",
                    "the pair is not offered"}},
        {".~rst", {"mark of a failed RESET", "noted by MadeFiles when made (inode)", "the user's: stays"}},
        {".~jrn", {"a list's journal", "the list's identity recorded in the journal", "refused with one box"}},
        {".~zur", {"a stopped pass's flags and companion", "its journal's length and checksum",
                   "not put back; the journal's box"}},
        {".~flt", {"filter survivors", "noted by MadeFiles when made (inode)", "the user's: stays"}},
        {".~tmp", {"work file of a pass", "noted by MadeFiles when made (inode)", "the user's: stays"}},
        {".~mix", {"work file of mixing", "noted by MadeFiles when made (inode)", "the user's: stays"}},
        {".~str", {"work file of the sort", "noted by MadeFiles when made (inode)", "the user's: stays"}},
        {".~ini", {"companion of a list whose companion name another list owns",
                   "TipListSides::Companion: [DATEI] Name names the list", "none is used"}},
        {".bak", {"backup of a list", "noted by MadeFiles when written (inode, size, time)", "the user's: stays"}},
        {".in0", {"backup of a companion", "noted by MadeFiles when written (inode, size, time)", "the user's: stays"}},
        {".rst", {"mark of a failed RESET", "empty", "the user's: stays"}},
        {".jrn", {"a list's journal", "the list's identity recorded in the journal", "refused with one box"}},
        {".flt", {"filter survivors", "noted by MadeFiles when made (inode)", "the user's: stays"}},
        {".tmp", {"work file of a pass", "noted by MadeFiles when made (inode)", "the user's: stays"}},
        {".mix", {"work file of mixing", "noted by MadeFiles when made (inode)", "the user's: stays"}},
        {".str", {"work file of the sort; a library's string table", "noted by MadeFiles when made (inode)",
                  "the user's: stays"}},
        {".new", {"work file of earlier versions' old-list conversion (now <list>.~wrk)", "noted by MadeFiles",
                  "the user's: stays"}},
        {".qx$", {"work file of the Euro-number editor", "noted by MadeFiles when made (inode)", "the user's: stays"}},
        {".TIRVO-", {"head of the hidden work lists .TIRVO-<purpose>.qx$ (group play, extractor, join, "
                     "comparison copy, forecast)",
                     "noted by MadeFiles when written (inode)", "the user's: stays; the next name -2, -3, ... is taken"}},
        {".$$$", {"work file of the winnings and the tip editor", "noted by MadeFiles when made (inode)",
                  "the user's: stays"}},
        {".~alt", {"group play's list set aside", "removed by the save that made it", "not reused"}},
        {".~wrk", {"WorkFile's work file", "its ending, which only the program gives; locked while written",
                   "removed at start unless a journal needs it"}},
        {".lst", {"listing of a list", "noted by MadeFiles when written (inode, size, time)",
                  "the user's: replaced only through the save door"}},
        {".taf", {"hit balance of a list", "noted by MadeFiles when written (inode, size, time)", "the user's: stays"}},
        {".hit", {"winnings of a list", "noted by MadeFiles when written (inode, size, time)", "the user's: stays"}},
        {".win", {"tip-row comparison's results",
                  "the list's length, rows and a checksum of the rows' numbers recorded inside", "counted anew"}},
        {".log", {"exclusion list's old log", "removed when the list is written anew", "not read"}},
        {"L.qxt", {"ZF02's list of removed rows", "a new list: a name of its own", "asked before replacing"}},
        {".qxt", {"a new list", "a list of its own", "asked before replacing"}},
        // draw record files and caches in DAT/
        {".dat", {"draw record file, system package", "the draws text it was built from", "rebuilt"}},
        {"S.dat", {"sorted draw record file; filter analysis SOLL cache",
                   "the record file it was sorted from; the cache: side record <name>S.quelle (the draw record "
                   "file's name, length and checksum, the pair's checksum)",
                   "rebuilt; the cache analysed anew"}},
        {"I.dat", {"filter analysis IST cache", "side record <name>S.quelle, shared with S.dat", "analysed anew"}},
        {".dax", {"old index of a record file", "removed when the record file is written", "not read"}},
        {".da0", {"pristine base file; system package", "shipped, never written", "unpacked anew"}},
        {"5aus50.da0", {"pristine base file", "shipped, never written", "generated anew"}},
        {"5aus50.dat", {"working copy of the base file", "size and content of 5aus50.da0", "restored"}},
        {"QXZF06.dat", {"ZF06's modulation cache (Eurojackpot)", "the draws counted into it", "counted anew"}},
        {"RZZF06.dat", {"ZF06's modulation cache (EuroMillions)", "the draws counted into it", "counted anew"}},
        {".quelle", {"side record of a record file, cache or step list",
                     "the derived file's length and checksum inside", "the derived file is rebuilt"}},
        // the number finder's step lists in ZAHLENFINDER/
        {"Step_QX.txt", {"the number finder's standard scores (Eurojackpot)",
                         "side record Step_QX.quelle: the draw record file's name, its draws' count and a checksum "
                         "of their dates and numbers, the list's own length and checksum",
                         "every line scored anew"}},
        {"Step_RZ.txt", {"the number finder's standard scores (EuroMillions)", "side record Step_RZ.quelle, as above",
                         "every line scored anew"}},
        {"5aus5Kombi.txt", {"the optimiser's combinations", "made from the typed values at every run, never read",
                            "-"}},
        {"FILTER.DAT", {"filter values of every combination", "its size", "generated anew"}},
        {"K", {"ZF02's combination files K<k>.dat", "their size", "generated anew"}},
        {"GrpAdd.dat", {"group play's templates", "the user's own file", "read as it is"}},
        // named by the user or for the user: no source to match
        {".txt", {"reports and exports the user names", "not derived", "-"}},
        {".TXT", {"system texts and draws texts", "not derived", "-"}},
        {".htm", {"reports", "not derived", "-"}},
        {".xlsx", {"workbooks", "not derived", "-"}},
        {".bmp", {"pictures of an analysis", "not derived", "-"}},
        {".ico", {"icons named in a resource script", "not derived", "-"}},
        {".RC", {"resource script", "not derived", "-"}},
        {".so", {"resource libraries", "not derived", "-"}},
        {".exe", {"a registry value's name", "not a file", "-"}},
        {".0", {"a version number", "not a file", "-"}},
        {".mak", {"filter macros", "the user's own file", "-"}},
        {".pdf", {"printouts", "not derived", "-"}},
        {".md", {"the manual beside the help", "shipped, copied only where missing, never read", "-"}},
    };
    // The reference, and pointers to entries taken through it, stay valid until the program ends,
    // which EntryOf relies on.
    return known;
}

// an ending in place of the old one, an ending put after a name, a side
// name of TipListSides (its endings in its header), a name in DAT/, a cache
// ending
const std::regex kDerivedName(R"re(ReplaceExtension\([^;]*?,\s*"([^"]+)"\))re"
                              R"re(|\+\s*"(\.[A-Za-z0-9$~_]{1,6})")re"
                              R"re(|\{&s\.\w+,\s*"(\.[^"]+)"\})re"
                              R"re(|std::string_view k\w+ = "(\.[^"]+)")re"
                              R"re(|"(?:DAT|Dat|dat)/([^"]+)")re"
                              R"re(|"([A-Z]\.dat)")re");

// Compares the names written in the sources with the table by exact key, so "S.dat" needs an entry
// of its own although ".dat" has one. The check goes one way: an entry whose name has left the
// sources does not fail here. Names put together at run time from other parts escape the pattern;
// the test with real runs below looks at the finished names.
TEST(DerivedFiles, EveryDerivedNameHasAnIdentity)
{
    // Two steps up from the fixtures folder, then into src: <root>/tests/fixtures leads to
    // <root>/src. The macro must carry no trailing slash, since parent_path() would use up one
    // step on removing it.
    const fs::path src = fs::path(TIRVO_FIXTURES_DIR).parent_path().parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    // Sets, so a name used several times in one source file is kept once, and both names and files
    // come out in sorted order.
    std::map<std::string, std::set<std::string>> found;   // name -> files
    // The pattern has six alternatives with one group each, so a match fills just one of the
    // groups 1 to 6, and group 0, the whole match, is passed over. For example, path + ".bak"
    // yields ".bak" through group 2, and "DAT/QXZF06.dat" yields "QXZF06.dat" through group 5. An
    // alternative added to the pattern needs its own capturing group, but no change to this loop.
    testenv::ForEachSource(src, [&](const std::string& rel, const std::string& s) {
        for (auto m = std::sregex_iterator(s.begin(), s.end(), kDerivedName); m != std::sregex_iterator(); ++m)
            for (size_t g = 1; g < m->size(); ++g)
                if ((*m)[g].matched)
                    found[(*m)[g].str()].insert(rel);
    });
    // Without this, a pattern that no longer fits the sources would find nothing, leave the list
    // of unknown names empty and let the test pass.
    ASSERT_FALSE(found.empty());
    // Collected rather than failed one by one, so that a single run shows every missing entry.
    std::string unknown;
    // Names one file for each unknown name, the first in sorted order, even if more files use it.
    // files.begin() can be dereferenced because a name enters the map only together with a file.
    for (const auto& [name, files] : found)
        if (!Known().count(name))
            unknown += "\n  " + name + " (" + *files.begin() + ")";
    EXPECT_TRUE(unknown.empty()) << "files derived under new names: enter each with its identity here and in "
                                    "docs/development.md (Derived files)"
                                 << unknown;
    // Guards the table itself: an entry with an empty string would satisfy the lookups above while
    // saying nothing about how the file is recognised.
    for (const auto& [name, id] : Known())
        EXPECT_TRUE(*id.what && *id.identity && *id.mismatch) << name;
}

} // namespace
} // namespace test_DerivedFiles_cases

namespace test_DerivedFiles_cases {
namespace {

// The entry of a file name: the name itself, else its longest known ending.
const Identity* EntryOf(const std::string& name)
{
    // The whole name goes first, so that "Step_QX.txt" gets its own entry and not the general one
    // for ".txt". It is also the only way to reach keys without a leading dot.
    if (auto it = Known().find(name); it != Known().end())
        return &it->second;
    const Identity* best = nullptr;
    size_t bestLength = 0;
    // A key counts as an ending only if it starts with a dot and is shorter than the name; the
    // length test stands before compare() because the subtraction would otherwise wrap around.
    // Thus "listS.dat" falls to ".dat", not to "S.dat", and "K5.dat" does too. The present dotted
    // keys hold one dot each, so at most one can fit a name; the longest-match rule matters once a
    // key with two dots is entered. The loop must bind by reference, as the address of id is
    // returned.
    for (const auto& [known, id] : Known())
        if (known.size() > bestLength && known.size() < name.size() &&
            name.compare(name.size() - known.size(), known.size(), known) == 0 && known[0] == '.')
            best = &id, bestLength = known.size();
    // Null when neither the whole name nor an ending is known, which the caller takes as a missing
    // entry.
    return best;
}

// Ties the table to the program's own list: an ending added to MadeFiles::SideEndings() fails here
// until it has an entry, whether or not the source pattern catches the way it is written.
TEST(DerivedFiles, EveryEndingOfTheNoteOfMadeFilesHasAnIdentity)
{
    std::string unknown;
    // The map is keyed by std::string and its default ordering takes no string_view in a lookup,
    // hence the conversion.
    for (std::string_view ending : MadeFiles::SideEndings())
        if (!Known().count(std::string(ending)))
            unknown += "\n  " + std::string(ending);
    EXPECT_TRUE(unknown.empty()) << "endings noted as the program's, without an identity here" << unknown;
}

// Adds nothing to its base, but gives the test below a suite name of its own: googletest does not
// let TEST and TEST_F share one, and DerivedFiles is already used with TEST.
class DerivedFilesE2E : public testenv::WriterRunsE2E {};

// What real runs write outside the user's saves and the logs: each name or
// its ending stands in the table.
TEST_F(DerivedFilesE2E, EveryNameTheProgramWritesHasAnIdentity)
{
    // Called once before the loop, not once for each run.
    prepareFolder();
    // Keyed by the path written, so a file that several runs write is reported once, with the
    // first run that wrote it.
    std::map<std::string, std::string> unknown;
    size_t names = 0;
    for (const testenv::WriterRun& run : runs()) {
        const RunResult r = runLogged(run);
        // Ends the whole test, since a run that failed may have stopped before writing all its
        // files and its list would prove little.
        ASSERT_EQ(r.result.exitCode, 0) << run.was << "\n" << r.result.log;
        for (const std::string& rel : r.written) {
            // Only the last part of the path is looked up, as the table's keys carry no folder.
            const std::string name = fs::path(rel).filename().string();
            // The length test keeps a file called just ".log" out of the logs, so it is looked up
            // like other names. Other spellings, such as ".Log", are looked up too.
            const bool log = name.size() > 4 && (name.ends_with(".LOG") || name.ends_with(".log"));
            if (log || typedByTheUser(run, rel, home(), tips()) || name == "TIRVO2022.lock")
                continue;
            // Counted after the exceptions, so logs, the user's own saves and the lock file cannot
            // satisfy the check for an empty log below.
            ++names;
            // Looks up by ending, unlike the source scan, because real names carry the stem of
            // their source: "list.~bak" is accepted through ".~bak".
            if (!EntryOf(name))
                unknown.emplace(rel, run.was);
        }
    }
    // If the file log stayed empty, the loop would find no unknown name and the test would pass
    // without having checked anything.
    EXPECT_GT(names, 0u) << "the file log named nothing";
    std::string text;
    for (const auto& [rel, was] : unknown)
        text += "\n  " + rel + " (" + was + ")";
    EXPECT_TRUE(text.empty()) << "files written under names without an identity: enter each here and in "
                                 "docs/development.md (Derived files)"
                              << text;
}

} // namespace
} // namespace test_DerivedFiles_cases
