// Files the program makes from others, through the real executable: the
// draw record files hold their text's draws at every start and before every
// window, whatever the files' times; ZF06's cache follows edited and replaced
// draws; a start leaves an unchanged base file's working copy alone.
#include "ListE2E.h"
#include "ListRows.h"
#include "RealDraws.h"
#include "ZF06Cache.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_DrawRecords_e2e_cases {
namespace {

void oldTime(const std::string& path)
{
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20));
}

// The 101 real draws with amounts that need German groups and decimals.
std::vector<ZiehungSatz> drawsWithLargeAmounts()
{
    auto draws = WithMadeUpQuotas(RealDraws());
    draws[99].Gewinner[4] = 629850;
    draws[99].Quote[1] = 2125001.39;
    draws[100].Gewinner[0] = 1;
    draws[100].Quote[0] = 10000000.0;
    return draws;
}

struct Stand {
    ino_t inode = 0;
    int64_t mtime = 0;
    bool operator==(const Stand&) const = default;
};

Stand stand(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return {st.st_ino, int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
}

class DrawRecordsE2E : public ListE2E {
protected:
    std::string record() { return home() + "/DAT/QX5_50_2_12.dat"; }
    std::string sorted() { return home() + "/DAT/QX5_50_2_12S.dat"; }
    std::string text() { return home() + "/QXZQ2.TXT"; }
};

// A text copied in before the very first start, as the README's first steps
// say: that start builds the record files from it.
TEST_F(DrawRecordsE2E, TextCopiedInBeforeTheFirstStart)
{
    fs::remove_all(home());
    fs::create_directories(home());
    const auto draws = drawsWithLargeAmounts();
    WriteFile(text(), GermanDrawsText(draws, 12));
    oldTime(text());
    // the other lottery's text as well: a later switch of slip type finds
    // its draws
    auto millions = draws;
    for (auto& z : millions)
        z.Gewinner[12] = 7;
    WriteFile(home() + "/RZZQ.TXT", GermanDrawsText(millions, 13));
    Result r = start({}, firstStartAnswers);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(ReadFile(record()), RecordBytes(draws));
    EXPECT_EQ(fs::file_size(record()), 18281u);
    EXPECT_EQ(ReadFile(sorted()), SortedRecordBytes(draws));
    EXPECT_EQ(ReadFile(home() + "/DAT/RZ5_50_2_12.dat"), RecordBytes(millions));
    EXPECT_EQ(ReadFile(home() + "/DAT/RZ5_50_2_12S.dat"), SortedRecordBytes(millions));
}

// After a start, the text changes under the record files with an old time;
// every later start and every window opened finds the text's draws.
TEST_F(DrawRecordsE2E, TextsCopiedCutOrRestoredWithOldTimesReachTheRecordFiles)
{
    const auto draws = drawsWithLargeAmounts();
    const std::vector<ZiehungSatz> first100(draws.begin(), draws.end() - 1);
    ASSERT_EQ(start({}, {}).exitCode, 0);

    const std::string saved = tmp("Save/QXZQ2.TXT"), cut = tmp("cut/QXZQ2.TXT");
    WriteFile(saved, GermanDrawsText(draws, 12));
    oldTime(saved);
    WriteFile(cut, GermanDrawsText(first100, 12));
    oldTime(cut);
    struct Case {
        const char* what;
        std::string command;   // what the user does before the start
        const std::vector<ZiehungSatz>& want;
    };
    const Case cases[] = {
        {"copied in with an old time", "cp -p " + saved + " " + text(), draws},
        {"cut to 100 draws with an old time", "cp -p " + cut + " " + text(), first100},
        {"restored with cp -p", "cp -p " + saved + " " + text(), draws},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(std::system(c.command.c_str()), 0);
        Result r = start({}, {});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(ReadFile(record()), RecordBytes(c.want));
        EXPECT_EQ(fs::file_size(record()), c.want.size() * 181u);
        EXPECT_EQ(ReadFile(sorted()), SortedRecordBytes(c.want));
    }

    // a start over an unchanged text writes neither record file
    const Stand vorher = stand(record()), vorherSortiert = stand(sorted());
    ASSERT_EQ(start({}, {}).exitCode, 0);
    EXPECT_EQ(stand(record()), vorher);
    EXPECT_EQ(stand(sorted()), vorherSortiert);

    // a text cut while the program runs: the next window reads its draws
    Result r = start({}, {}, {script({"copy " + cut + " " + text(), "key frmMain Escape", "click mnuAnalyse(0)",
                                      "copy " + record() + " " + tmp("during.dat"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(ReadFile(tmp("during.dat")), RecordBytes(first100));
}

// A text with a draw the checks refuse: the start says which and where, and
// the record files keep the draws they hold.
TEST_F(DrawRecordsE2E, ATextWithABadDrawIsNamedAndChangesNothing)
{
    const auto draws = drawsWithLargeAmounts();
    WriteFile(text(), GermanDrawsText(draws, 12));
    ASSERT_EQ(start({}, {}).exitCode, 0);
    const std::string before = ReadFile(record());
    std::string bad = GermanDrawsText(draws, 12);
    bad.replace(bad.find(";01;11;17;"), 10, ";01;11;11;");
    WriteFile(text(), bad);
    Result r = start({}, {"msgbox OK"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Ziehung 1, Feld \"Z3\": \"11\" steht in dieser Ziehung zweimal."), std::string::npos)
        << r.log;
    EXPECT_NE(r.log.find(text()), std::string::npos) << r.log;
    EXPECT_EQ(ReadFile(record()), before);

    // a year of five digits is named, never cut to the draw's own 2020
    std::string jahr = GermanDrawsText(draws, 12);
    ASSERT_NE(jahr.find("1;09.10.2020;"), std::string::npos);
    jahr.replace(jahr.find("1;09.10.2020;"), 13, "1;09.10.67556;");
    WriteFile(text(), jahr);
    r = start({}, {"msgbox OK"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Ziehung 1, Feld \"Datum\": \"09.10.67556\" ist kein gültiges Datum: das Jahr hat nicht vier Ziffern."),
              std::string::npos)
        << r.log;
    EXPECT_EQ(ReadFile(record()), before);
}

// What lies at a name the start reads and is no file, or is larger than a
// file of its kind can be, is named and the start goes on: a pipe there had
// held it for good, a link to /dev/zero was read without end. The record
// files keep their draws; a pipe at one stays a pipe, named once.
TEST_F(DrawRecordsE2E, WhatIsNoFileAtAFixedNameIsNamedAndTheStartGoesOn)
{
    const auto draws = drawsWithLargeAmounts();
    const std::string good = GermanDrawsText(draws, 12);
    const std::string firstLine = good.substr(0, good.find("\r\n") + 2);
    const std::string filterIni = home() + "/DAT/FILTER.ini";
    const std::string filterDat = home() + "/DAT/FILTER.DAT";
    const std::string unread = "Die Datei \\n\"" + text() + "\"\\n konnte nicht eingelesen werden\\n\\n";
    const std::string noFile = "Das ist keine gewöhnliche Datei, sondern eine Pipe.";
    const std::string device = "Das ist keine gewöhnliche Datei, sondern ein Gerät.";
    auto pipe = [](const std::string& p) {
        fs::remove(p);
        ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
    };
    auto sized = [&](const std::string& head, off_t size) {
        WriteFile(text(), head);
        ASSERT_EQ(::truncate(text().c_str(), size), 0);
    };
    struct Case {
        const char* what;
        std::function<void()> plant;
        std::vector<std::string> answers;
        std::string box;   // in the log; empty: none
        std::string stays = {};   // a pipe that is still there after, no work file beside it
    };
    const Case cases[] = {
        {"a pipe at the draws text", [&] { pipe(text()); }, {"msgbox OK"}, unread + noFile},
        {"/dev/zero at the draws text",
         [&] {
             fs::remove(text());
             fs::create_symlink("/dev/zero", text());
         },
         {"msgbox OK"}, unread + device},
        {"a second line of 8 MB", [&] { sized(firstLine + "2;", off_t{8} << 20); }, {"msgbox OK"},
         unread + "Zeile 2 ist länger, als eine Zeile dieser Datei sein kann (mehr als 4096 Zeichen)."},
        {"a text of 1 GB", [&] { sized(good, off_t{1} << 30); }, {"msgbox OK"},
         unread + "Die Datei ist größer, als eine solche Datei sein kann (höchstens 16 MB)."},
        // a file the program makes: the pipe stays what it is, named once
        {"a pipe at the record file", [&] { pipe(record()); }, {"msgbox OK"},
         "konnte nicht gespeichert werden\\n\\n" + record() + "\\n" + "Keine gewöhnliche Datei, sondern eine Pipe",
         record()},
        {"a pipe at the filter settings", [&] { pipe(filterIni); }, {"msgbox OK"},
         "msgbox\tEinstellungen speichern\t" + filterIni + "\\nKeine gewöhnliche Datei"},
        // the filter values are read at every start: named as what cannot be
        // read, not made anew over it; the pipe stays
        {"a pipe at the filter values", [&] { pipe(filterDat); }, {"msgbox OK"},
         "Die Filterwert-Datei " + filterDat + " kann nicht gelesen werden.\\n" + noFile, filterDat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home());
        usePreparedProgramFolder();
        WriteFile(text(), good);
        ASSERT_EQ(start({}, {}).exitCode, 0);
        c.plant();
        Result r = start({}, c.answers);
        EXPECT_EQ(r.exitCode, 0) << r.log;
        if (c.box.empty())
            EXPECT_EQ(r.log.find("msgbox"), std::string::npos) << r.log;
        else
            EXPECT_NE(r.log.find(c.box), std::string::npos) << r.log;
        if (c.stays != record()) {
            EXPECT_EQ(ReadFile(record()), RecordBytes(draws));
            EXPECT_EQ(ReadFile(sorted()), SortedRecordBytes(draws));
        }
        if (!c.stays.empty()) {
            EXPECT_TRUE(fs::is_fifo(c.stays));
            EXPECT_FALSE(fs::exists(c.stays + ".~wrk"));
        }
    }
}

int16_t hitsAt(const std::string& cache, int k)
{
    return static_cast<int16_t>(static_cast<uint8_t>(cache[static_cast<size_t>(4 * k + 2)]) |
                                (static_cast<uint8_t>(cache[static_cast<size_t>(4 * k + 3)]) << 8));
}

struct Lotterie {
    const char* slip;
    const char* text;
    const char* cache;
    int klassen;
};

class ZF06CacheE2E : public DrawRecordsE2E, public ::testing::WithParamInterface<Lotterie> {};

// One old draw edited in the draws view, and a history replaced by another
// of the same length: the cache equals a count from scratch.
TEST_P(ZF06CacheE2E, RecountsEditedAndReplacedDraws)
{
    const Lotterie l = GetParam();
    slipType = l.slip;
    WriteRows(list, {RowOf({1, 2, 3, 4, 5}, 0, 0, "0000001"), RowOf({2, 5, 8, 11, 14}, 0, 0, "0000002")});
    const auto draws = WithMadeUpQuotas(RealDraws());
    WriteFile(home() + "/" + l.text, GermanDrawsText(draws, l.klassen));
    const std::string cache = home() + "/DAT/" + l.cache;
    auto zf06 = [&](const std::vector<std::string>& before, const std::string& tag, bool missing) {
        std::vector<std::string> steps = before;
        steps.insert(steps.end(), {"key frmMain Escape", "click mnuZusatzfilter(7)", "dump lstTreffer " + tmp("list" + tag + ".txt"),
                                   "dump Grid2 " + tmp("table" + tag + ".txt"), "click cmdButton(0)"});
        Result r = start({list}, missing ? std::vector<std::string>{"msgbox OK"} : std::vector<std::string>{},
                         {script(steps)});
        EXPECT_EQ(r.exitCode, 0) << r.log;
    };

    zf06({}, "0", true);
    const std::string first = ReadFile(cache);
    EXPECT_EQ(first, ZF06CacheBytes(draws));

    // draw 1's first number 01 becomes 02
    zf06({"click Coolbar1/btnWeels", "type ZQGrid 1 3 02"}, "1", false);
    auto edited = draws;
    edited[0].Zahlen[0] = 2;
    const std::string second = ReadFile(cache);
    EXPECT_EQ(second, ZF06CacheBytes(edited));
    std::vector<int> changed;
    for (int k = 0; k < 243; ++k)
        if (hitsAt(first, k) != hitsAt(second, k))
            changed.push_back(hitsAt(second, k) - hitsAt(first, k));
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(changed, (std::vector<int>{-1, 1}));
    EXPECT_EQ(hitsAt(second, 243), 101) << "still counts 101 draws";

    // the same from scratch: hit list, table and file
    fs::remove(cache);
    zf06({}, "2", true);
    EXPECT_EQ(ReadFile(cache), second);
    EXPECT_EQ(ReadFile(tmp("list2.txt")), ReadFile(tmp("list1.txt")));
    EXPECT_EQ(ReadFile(tmp("table2.txt")), ReadFile(tmp("table1.txt")));

    // another history of 101 draws over the text, with an old time
    auto replaced = draws;
    for (auto& z : replaced)
        for (auto& n : z.Zahlen)
            n = static_cast<uint8_t>(n % 50 + 1);
    WriteFile(home() + "/" + l.text, GermanDrawsText(replaced, l.klassen));
    oldTime(home() + "/" + l.text);
    zf06({}, "3", false);
    EXPECT_EQ(ReadFile(cache), ZF06CacheBytes(replaced));
    fs::remove(cache);
    zf06({}, "4", true);
    EXPECT_EQ(ReadFile(tmp("list4.txt")), ReadFile(tmp("list3.txt")));
    EXPECT_EQ(ReadFile(tmp("table4.txt")), ReadFile(tmp("table3.txt")));
}

INSTANTIATE_TEST_SUITE_P(BothLotteries, ZF06CacheE2E,
                         ::testing::Values(Lotterie{"Bayern", "QXZQ2.TXT", "QXZF06.dat", 12},
                                           Lotterie{"Schweiz - SWISSLOS", "RZZQ.TXT", "RZZF06.dat", 13}),
                         [](const auto& info) { return std::string(info.param.klassen == 12 ? "Eurojackpot" : "EuroMillions"); });

// The base file's working copy: left alone while it equals the pristine
// copy (also when it is read-only), put back when a byte differs, also with
// a file at its work name that the note does not know (the user's: it stays).
TEST_F(DrawRecordsE2E, AStartLeavesTheUnchangedWorkingCopyAlone)
{
    const std::string dat = home() + "/DAT/5aus50.dat", da0 = home() + "/DAT/5aus50.da0";
    ASSERT_EQ(start({}, {}).exitCode, 0);
    const Stand made = stand(dat);
    ASSERT_NE(made.inode, 0u);
    ASSERT_EQ(start({}, {}).exitCode, 0);
    EXPECT_EQ(stand(dat), made) << "rewritten with the same bytes";

    fs::permissions(dat, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    Result r = start({}, {});
    fs::permissions(dat, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.log, "");
    EXPECT_EQ(stand(dat), made);

    {
        std::fstream f(dat, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(24 * 1000 + 8);
        f.put('\x01');   // a filter flag set in row 1001
    }
    WriteFile(dat + ".~wrk", "a file of the user's");
    ASSERT_EQ(start({}, {}).exitCode, 0);
    EXPECT_TRUE(ReadFile(dat) == ReadFile(da0)) << "the changed working copy is put back";
    EXPECT_EQ(ReadFile(dat + ".~wrk"), "a file of the user's");
}

} // namespace
} // namespace test_DrawRecords_e2e_cases
