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

// In place (block updates), by a swap of a survivor file, or through a
// read-write record handle, opened where it is declared or by its Open in
// the same block; a handle opened read-only ends in ", true)".
const std::regex kWriterCall(R"(\bUpdateBlocks(?:InTwo)?\s*\(|\b(?:ReplaceTippliste|RenameTmpTippliste)\s*\(|)"
                             R"(RecordFile<TippSatz>\s+\w+\s*\((?![^;]*,\s*true\s*\))|)"
                             R"(RecordFile<TippSatz>\s+(\w+)\s*;[^}]*?\b\1\.Open\s*\((?![^;]*,\s*true\s*\)))");

struct KnownWriter {
    int calls;
    const char* how;
};

// file below src/ -> its writing calls and how they reach the open list
const std::map<std::string, KnownWriter>& Known()
{
    static const std::map<std::string, KnownWriter> known = {
        {"app/frmMain_tiplist.cpp",
         {2, "the IdNr of every row inside frmMain::ReplaceRows; of one row after the window's read-only check"}},
        {"filters/modGetFilterFile_apply.cpp",
         {4, "filter passes and marks, run by the main window through Replace; one row's mark after the window's "
             "read-only check"}},
        {"filters/zusatz/modZusatzfilter.cpp", {2, "the additional filters' run through Replace; a new list by rename"}},
        {"generators/modSternEditor.cpp", {1, "the Euro-number editor through Document::Rewrite"}},
        {"generators/modTippeditor.cpp", {1, "the tip editor's rows into its own work copy; its save over a list through Document::Rewrite"}},
        {"systems/Systemauswahl.cpp", {1, "the direct transfer through Document::Rewrite"}},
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
        const auto n = std::distance(std::sregex_iterator(s.begin(), s.end(), kWriterCall), std::sregex_iterator());
        if (n > 0)
            found[rel] = static_cast<int>(n);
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

} // namespace
} // namespace test_OpenListWriters_cases
