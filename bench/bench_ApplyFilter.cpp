// One filter applied to the full list of all 2,118,760 rows, directly and
// through the open list's document, against the plain streaming of the same
// list, each block written back in place, plus FILTER.DAT's column of that
// filter (the same bytes read and written, nothing computed), and against
// that stream with the small files the format flushes around a pass.
#include "BenchFolder.h"
#include "Handled.h"
#include "core/Basefile.h"
#include "core/Globals.h"
#include "core/Records.h"
#include "core/TipListJournal.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "filters/modGetFilterFile.h"
#include "platform/WorkFile.h"
#include "tiplist/Document.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFilter = 7;
constexpr int64_t kRecords = 2118761;

struct Setup {
    std::string home, list, filterDat;
};

// A program folder with the full list, a FILTER.DAT whose F07 byte holds each
// combination's sum, and a macro that allows a few sums.
const Setup& setup()
{
    static Setup s = [] {
        Setup r;
        static const BenchFolder folder("applyfilter");   // 110 MB: gone when the run ends
        r.home = folder.dir;
        ::setenv("TIRVO_HOME", r.home.c_str(), 1);
        std::filesystem::create_directories(r.home + "/DAT");
        std::filesystem::create_directories(r.home + "/Makro");
        r.list = r.home + "/Alle.qxt";
        r.filterDat = r.home + "/DAT/FILTER.DAT";
        Basefile::Generate(r.list);
        std::vector<FilterSatz> werte(static_cast<size_t>(kRecords));
        int64_t i = 0;
        Basefile::Stream([&](const TippSatz* rows, size_t count) {
            for (size_t k = 0; k < count; ++k, ++i) {
                int sum = 0;
                for (uint8_t z : rows[k].Zahlen)
                    sum += z;
                werte[static_cast<size_t>(i)].Wert[kFilter - 1] = static_cast<uint8_t>(sum);
            }
            return true;
        });
        std::ofstream(r.filterDat, std::ios::binary)
            .write(reinterpret_cast<const char*>(werte.data()), static_cast<std::streamsize>(werte.size() * 30));
        std::ofstream(r.home + "/Makro/A.mak") << "[FLAG]\r\nF007=101,105,117,120,125,130\r\n";
        std::ofstream(r.home + "/Makro/B.mak") << "[FLAG]\r\nF007=90,100,110,121,131,140\r\n";
        return r;
    }();
    return s;
}

// Both inputs whole: a cut one would make every pass shorter.
bool whole(benchmark::State& state, const Setup& s)
{
    std::error_code ec;
    return WholeList(state, s.list) &&
           Handled(state, "bytes of FILTER.DAT", static_cast<int64_t>(std::filesystem::file_size(s.filterDat, ec)),
                   kRecords * 30);
}

// The list's companion as the passes leave it (a small INI file).
std::string ReadCompanion(const Setup& s)
{
    std::ifstream in(TipListSides::Companion(s.list), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.empty() ? std::string("[VERWENDET]\r\nFILTER=0,0,0,0,0,0,1\r\n") : text;
}

void BM_ApplyFilter_FullList(benchmark::State& state)
{
    const Setup& s = setup();
    if (!whole(state, s))
        return;
    // two macros in turn, so that every run changes rows of every block
    const std::string makro[2] = {s.home + "/Makro/A.mak", s.home + "/Makro/B.mak"};
    int64_t i = 0;
    for (auto _ : state)
        if (!modGetFilterFile::ApplyFilter(s.list, kFilter, makro[i++ % 2], {}))
            state.SkipWithError("ApplyFilter failed");
    state.SetItemsProcessed(state.iterations() * (kRecords - 1));
}
BENCHMARK(BM_ApplyFilter_FullList)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same pass as the main window runs it: through the open list's
// document, which keeps the rows' flags to undo a pass that fails.
void BM_ApplyFilter_ThroughDocument(benchmark::State& state)
{
    const Setup& s = setup();
    if (!whole(state, s))
        return;
    const std::string makro[2] = {s.home + "/Makro/A.mak", s.home + "/Makro/B.mak"};
    auto& doc = tiplist::Document::Instance();
    doc.Open(s.list);
    int64_t i = 0;
    for (auto _ : state) {
        const std::string& m = makro[i++ % 2];
        const auto r = doc.Replace({[&m, &doc](const std::string& list, std::string*) {
                                        const auto lauf =
                                            modGetFilterFile::ApplyFilter(list, kFilter, m, doc.Filter().verwendet);
                                        if (lauf)
                                            doc.TakeFilterPass(lauf);
                                        return lauf.ok;
                                    },
                                    true, tiplist::Document::Counts::Counted, true});
        if (!r.ok)
            state.SkipWithError("the pass failed");
    }
    doc.Forget();
    state.SetItemsProcessed(state.iterations() * (kRecords - 1));
}
BENCHMARK(BM_ApplyFilter_ThroughDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

// What an in-place pass must do at least: the list read in its blocks and
// each block written back where it was (the two macros change rows of every
// block), and FILTER.DAT read through with the filter's byte of every record
// taken.
void streamListAndColumn(const Setup& s, benchmark::State& state)
{
    constexpr size_t kBlock = static_cast<size_t>(TipListStream::kBlockRows);
    static std::vector<TippSatz> rows(kBlock);
    static std::vector<FilterSatz> werte(kBlock);
    int64_t sum = 0, taken = 0;
    int fl = ::open(s.list.c_str(), O_RDWR);
    off_t at = 0;
    for (ssize_t got; (got = ::pread(fl, rows.data(), kBlock * sizeof(TippSatz), at)) > 0; at += got) {
        benchmark::DoNotOptimize(rows[0]);
        if (::pwrite(fl, rows.data(), static_cast<size_t>(got), at) != got)
            state.SkipWithError("write back failed");
    }
    ::close(fl);
    int ff = ::open(s.filterDat.c_str(), O_RDONLY);
    for (ssize_t got; (got = ::read(ff, werte.data(), kBlock * sizeof(FilterSatz))) > 0;)
        for (ssize_t k = 0; k < got / 30; ++k, ++taken)
            sum += werte[static_cast<size_t>(k)].Wert[kFilter - 1];
    ::close(ff);
    benchmark::DoNotOptimize(sum);
    Handled(state, "rows written back", at / static_cast<off_t>(sizeof(TippSatz)), kRecords - 1);
    Handled(state, "filter values taken", taken, kRecords);
}

// The journal a pass writes before its first row changes, alone: its
// identity reads the whole list once (the checksum of every byte the pass
// leaves alone), against the same bytes only read.
void BM_JournalBeforeAPass(benchmark::State& state)
{
    const Setup& s = setup();
    if (!whole(state, s))
        return;
    const TipListJournal::Entry filter{"FILTER", {{"NR", "7"}, {"ANWENDEN", "1"}, {"WERTE", "101"}}};
    for (auto _ : state)
        if (!TipListJournal::Write(s.list, filter))
            state.SkipWithError("journal failed");
    TipListJournal::Remove(s.list);
    state.SetItemsProcessed(state.iterations() * (kRecords - 1));
}
BENCHMARK(BM_JournalBeforeAPass)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainRead_List(benchmark::State& state)
{
    const Setup& s = setup();
    if (!whole(state, s))
        return;
    constexpr size_t kBlock = static_cast<size_t>(TipListStream::kBlockRows);
    std::vector<TippSatz> rows(kBlock);
    for (auto _ : state) {
        int fl = ::open(s.list.c_str(), O_RDONLY);
        off_t at = 0;
        for (ssize_t got; (got = ::pread(fl, rows.data(), kBlock * sizeof(TippSatz), at)) > 0; at += got)
            benchmark::DoNotOptimize(rows[0]);
        ::close(fl);
        if (!Handled(state, "rows read", at / static_cast<off_t>(sizeof(TippSatz)), kRecords - 1))
            break;
    }
    state.SetItemsProcessed(state.iterations() * (kRecords - 1));
}
BENCHMARK(BM_PlainRead_List)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the stream alone.
void BM_PlainStream_ListAndColumn(benchmark::State& state)
{
    const Setup& s = setup();
    if (!whole(state, s))
        return;
    for (auto _ : state)
        streamListAndColumn(s, state);
    state.SetItemsProcessed(state.iterations() * (kRecords - 1));
}
BENCHMARK(BM_PlainStream_ListAndColumn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of a pass through the document: the stream, and the small files
// the format asks to be on the disk before and after the rows change, each
// through a work file (written, flushed, renamed): the companion with the
// pass named in it, the journal, and the companion again at the end.
void BM_Floor_StreamWriteBackAndFlush(benchmark::State& state)
{
    const Setup& s = setup();
    if (!whole(state, s))
        return;
    const std::string companion = ReadCompanion(s);
    const std::string journal(320, 'J');
    const std::string ini = s.home + "/Boden.ini", jrn = s.home + "/Boden.jrn";
    auto schreibe = [&state](const std::string& path, const std::string& bytes) {
        platform::WorkFile f(path);
        if (!f.Write(bytes.data(), bytes.size()) || !f.Commit())
            state.SkipWithError("work file failed");
    };
    for (auto _ : state) {
        schreibe(ini, companion + "LAUF=FILTER,7,1,0\r\n");
        schreibe(jrn, journal);
        streamListAndColumn(s, state);
        schreibe(ini, companion);
        ::unlink(jrn.c_str());
    }
    ::unlink(ini.c_str());
    state.SetItemsProcessed(state.iterations() * (kRecords - 1));
}
BENCHMARK(BM_Floor_StreamWriteBackAndFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
