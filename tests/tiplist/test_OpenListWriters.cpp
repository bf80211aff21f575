// Who opens a tip list for writing outside the list's own modules: every
// such place is known here with the way it reaches the open list. A new one
// fails until it is routed through tiplist::Document (Replace or Rewrite)
// and entered below.
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace test_OpenListWriters_cases {
namespace {

namespace fs = std::filesystem;

// In place (block updates), by a swap of a survivor file, through a
// read-write record handle, opened where it is declared or by its Open in
// the same block (a handle opened read-only ends in ", true)"), or through
// a writable reference to the document's handle (it hands out none).
const std::regex kWriterCall(R"(\bUpdateBlocks(?:InTwo)?\s*\(|\b(?:ReplaceTippliste|RenameTmpTippliste)\s*\(|)"
                             R"(RecordFile<TippSatz>\s+\w+\s*\((?![^;]*,\s*true\s*\))|)"
                             R"(RecordFile<TippSatz>\s+(\w+)\s*;[^}]*?\b\1\.Open\s*\((?![^;]*,\s*true\s*\))|)"
                             R"((?:^|[^t]\s)RecordFile<TippSatz>\s*&[^;]*\bDocument\b)");

int writersIn(const std::string& s)
{
    return static_cast<int>(std::distance(std::sregex_iterator(s.begin(), s.end(), kWriterCall), std::sregex_iterator()));
}

struct KnownWriter {
    int calls;
    const char* how;
};

// file below src/ -> its writing calls and how they reach the open list
const std::map<std::string, KnownWriter>& Known()
{
    static const std::map<std::string, KnownWriter> known = {
        {"app/frmMain_tiplist.cpp", {1, "the IdNr of every row inside frmMain::ReplaceRows"}},
        {"filters/modGetFilterFile_apply.cpp",
         {3, "filter passes, a hit group's marks and every row's mark, run by the main window through Replace"}},
        {"filters/zusatz/modZusatzfilter.cpp", {2, "the additional filters' run through Replace; a new list by rename"}},
        {"generators/modSternEditor.cpp", {1, "the Euro-number editor through Document::Rewrite"}},
        {"generators/modTippeditor.cpp", {1, "the tip editor's rows into its own work copy; its save over a list through Document::Rewrite"}},
    };
    return known;
}

TEST(OpenListWriters, EveryWriterOfATipListIsKnown)
{
    const fs::path src = fs::path(TIRVO_FIXTURES_DIR).parent_path().parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::map<std::string, int> found;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file() || e.path().extension() != ".cpp")
            continue;
        const std::string rel = fs::relative(e.path(), src).generic_string();
        // the list's own modules and the primitives they are built from
        if (rel.rfind("tiplist/", 0) == 0 || rel.rfind("core/", 0) == 0)
            continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        if (const int n = writersIn(s); n > 0)
            found[rel] = n;
    }
    std::string unknown;
    for (const auto& [file, calls] : found) {
        const auto k = Known().find(file);
        if (k == Known().end() || calls > k->second.calls)
            unknown += "\n  " + file + ": " + std::to_string(calls) + " writing call(s)";
    }
    EXPECT_TRUE(unknown.empty()) << "new writers of a tip list; route them through tiplist::Document and enter them"
                                 << unknown;
    // the scan itself still sees the writers it knows
    EXPECT_EQ(found.count("filters/zusatz/modZusatzfilter.cpp"), 1u);
}

// What the scan takes for a writer: every way of reaching rows to write,
// and none of the ways that only read.
TEST(OpenListWriters, TheScanTellsWritersFromReaders)
{
    struct Case {
        const char* code;
        int writers;
    } cases[] = {
        {"TipListStream::UpdateBlocks(list, fn, &why);", 1},
        {"TipListStream::UpdateBlocksInTwo(list, fn, done, &why);", 1},
        {"RecordFile<TippSatz> f(path);", 1},
        {"RecordFile<TippSatz> f;\n if (f.Open(list) && f.Read(row, t))", 1},
        {"RecordFile<TippSatz>& list = tiplist::Document::Instance().Rows();", 1},
        {"RecordFile<TippSatz> f(path, true);", 0},
        {"RecordFile<TippSatz> f;\n f.Open(path, true);", 0},
        {"const RecordFile<TippSatz>& list = tiplist::Document::Instance().Held();", 0},
        {"void load(RecordFile<TippSatz>& file, const std::string& path);", 0},
        {"TipListStream::ReadBlocks(list, fn);", 0},
        {"tiplist::Document::Instance().ChangeRow(list, r, change);", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(writersIn(c.code), c.writers) << c.code;
}

} // namespace
} // namespace test_OpenListWriters_cases
