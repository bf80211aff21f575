/*
 * Sorts a tip list without comparing rows: readIntoPlaces copies each row to the slot numbered by
 * its IdNr and marks that slot in a bitmap, then writePlaces walks the bitmap upwards and writes
 * the marked slots to a work file. SortTipList runs the two in that order and lets the work file
 * take the list's place only once it is complete. SortPlaces carries the rows between the two
 * passes, while SortResult collects the counts and the failure text.
 */
#include "core/modTipplistsort.h"
#include "platform/FileAt.h"

#include "core/Basefile.h"
#include "core/MadeFiles.h"
#include "platform/HugeArray.h"
#include "core/ModTools_progress.h"
#include "core/Records.h"
#include "core/StatusHook.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "platform/WorkFile.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace modTipplistsort {

namespace {

constexpr int32_t kSortMax = Basefile::kZeilen;

// Each row goes to the place of its IdNr, so a later row of an IdNr replaces
// an earlier one (the last in file order stays) and writing the places in
// order sorts without comparing. The places are left uninitialised: only
// those of IdNrs seen are read.
struct SortPlaces {
    HugeArray<TippSatz> places;
    // One bit per IdNr: word id >> 6, bit id & 63, so IdNr 130 is bit 2 of word 2. A place may be
    // read only when its bit is set.
    std::vector<uint64_t> seen;
};

bool readIntoPlaces(const std::string& path, int64_t n, SortPlaces& p, SortResult& res,
                    const std::function<void(const std::string&)>& panel, std::string* error)
{
    const int64_t step = n / 10 > 1 ? n / 10 : 1;
    int percent = 0;
    TippSatz* const place = p.places.data();
    return TipListStream::ReadBlocks(
        path,
        [&](const TippSatz* r, int64_t cnt, int64_t first) {
            // A row with an IdNr outside 1..kSortMax has no place and is dropped here without an
            // error, though its slip number still counts for the warning below.
            for (int64_t i = 0; i < cnt; ++i) {
                const TippSatz& t = r[i];
                if (t.IdNr >= 1 && t.IdNr <= kSortMax) {
                    const auto id = static_cast<size_t>(t.IdNr);
                    std::memcpy(static_cast<void*>(place + id), &t, sizeof(TippSatz));
                    p.seen[id >> 6] |= uint64_t{1} << (id & 63);
                }
            }
            // a slip number is warned of once, so the rows need no look after the first
            for (int64_t i = 0; !res.hadSlipNumbers && i < cnt; ++i)
                res.hadSlipNumbers = r[i].ScheinNrValue() > 0;
            // Starts at the first multiple of step not below first, so progress continues
            // correctly across blocks: with step 100 and a block from 513 on, (513 + 99) / 100 *
            // 100 gives 600.
            for (int64_t nr = (first + step - 1) / step * step; nr < first + cnt; nr += step) {
                percent += 10;
                panel("Tippliste wird gelesen..." + std::to_string(percent) + " %");
            }
            return true;
        },
        error);
}

// The rows of the places seen, in IdNr order and with slip number "0"; the
// count written or -1.
int64_t writePlaces(const std::string& workPath, const SortPlaces& p, std::string* error)
{
    // word and bits live outside the callback because it is called once per buffer; they remember
    // where the previous buffer ran full.
    size_t word = 0;
    uint64_t bits = p.seen[0];
    const TippSatz* const place = p.places.data();
    return TipListStream::WriteRows(
        workPath,
        [&](TippSatz* buf, int64_t cap) {
            int64_t m = 0;
            while (m < cap) {
                while (bits == 0 && ++word < p.seen.size())
                    bits = p.seen[word];
                if (bits == 0)
                    break;
                // The lowest set bit is the smallest IdNr left in this word, and bits &= bits - 1
                // then clears just that bit. This is what makes the output ascending.
                const size_t id = word * 64 + static_cast<size_t>(__builtin_ctzll(bits));
                bits &= bits - 1;
                std::memcpy(static_cast<void*>(buf + m), place + id, sizeof(TippSatz));
                // Exactly seven bytes, the digit and six blanks; the literal's terminating zero is
                // not copied.
                std::memcpy(buf[m].ScheinNr, "0      ", 7);
                ++m;
            }
            return m;
        },
        error);
}

} // namespace

SortResult SortTipList(const std::string& path, const std::function<void(const std::string&)>& panel4,
                       const TakeRows& take)
{
    SortResult res;
    // No regular file at the path is not reported as a failure: the result comes back with sorted
    // false and an empty failure text.
    if (platform::WhatLiesAt(path).kind != platform::FileKind::Regular)
        return res;
    auto panel = [&](const std::string& t) {
        if (panel4)
            panel4(t);
        else
            StatusHook::ShowPanelText(4, t);
    };
    panel("");
    StatusHook::Hourglass sanduhr;
    panel("Tippliste wird gelesen...");
    const auto sides = TipListSides::Of(path);
    // another name where anything not the program's lies at the side name
    const std::string workPath = platform::FreeWorkName(sides.str);

    auto refuse = [&](const std::string& why) {
        res.failure = "Die Liste konnte nicht sortiert werden" + why;
        panel("");
        return res;
    };

    const int64_t n = TipListStream::CountRows(path).rows;
    if (n < 1)
        return refuse("");
    if (!sides.ok())
        return refuse("\n" + sides.error);
    SortPlaces places;
    try {
        // One place more than kSortMax, since the IdNr itself is the index and place 0 stays
        // unused; the bitmap likewise has to reach bit kSortMax.
        places.places.Resize(static_cast<size_t>(kSortMax) + 1);
        places.seen.assign(static_cast<size_t>(kSortMax) / 64 + 1, 0);
    } catch (const std::bad_alloc&) {
        return refuse("");
    }
    std::string error;
    if (!readIntoPlaces(path, n, places, res, panel, &error))
        return refuse("\n" + error);
    res.before = n;

    panel("sortiere....");
    const int64_t k = writePlaces(workPath, places, &error);
    // A negative k short-circuits, so an incomplete work file is never handed to take or renamed
    // over the list. If either step fails, the work file is removed.
    if (k < 0 || !(take ? take(workPath, k, &error) : TipListStream::ReplaceByRename(workPath, path, &error))) {
        MadeFiles::RemoveOwn(workPath);
        return refuse("\n" + error);
    }
    res.sorted = true;
    res.after = k;
    if (k == n)
        panel(ModTools::FormatAnzahl(n) + " Tippreihen sortiert");
    else
        panel(ModTools::FormatAnzahl(k) + (k == 1 ? " Tippreihe " : " Tippreihen ") + " sind übrig");
    return res;
}

std::string Shortened(const SortResult& r)
{
    return "Die sortierte und bereinigte Tipp-Liste enthält noch " + ModTools::FormatAnzahl(r.after) + " Reihen.\n" +
           ModTools::FormatAnzahl(r.before - r.after) + " Reihen waren mehrfach vorhanden oder fehlerhaft.";
}

} // namespace modTipplistsort
