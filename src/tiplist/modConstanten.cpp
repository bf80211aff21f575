/*
 * Removes repeated rows from a tip list and swaps filtered copies into its place. The removal
 * reads the list twice: the first pass counts how often each IdNr occurs, the second copies the
 * rows to keep into a work file. Only a finished work file replaces the list, by a rename or, when
 * the companion needs new counts, through tiplist::SwapIn. Where no row would be left, the
 * caller's question decides on a second run that keeps one row of each combination. The two swap
 * functions share one rule on the row counts.
 */
#include "tiplist/modConstanten.h"

#include "core/Globals.h"
#include "core/MadeFiles.h"
#include "core/ModTools_progress.h"
#include "core/StatusHook.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "tiplist/RowSwap.h"
#include "tiplist/modDateiOperationen.h"
#include "platform/WorkFile.h"

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace modConstanten {

namespace {

constexpr int32_t kMaxIdNr = 2118760;

// A filter that left no row, or dropped none, gives no reason to touch the list. The callers then
// return true, so true does not prove that a swap took place.
bool swapAllowed(int32_t before, int32_t after)
{
    return after != 0 && after != before;
}

struct DupPass {
    bool ok = false;
    int64_t before = 0;
    int64_t after = 0;
    std::string error;
};

// Two passes: count each IdNr in a byte table, then copy the rows to keep.
DupPass copyWithoutRepeats(const std::string& listPath, const std::string& tmp, bool keepOne)
{
    DupPass r;
    // one more than the highest IdNr, since 0 is a valid index too
    std::vector<uint8_t> seen(static_cast<size_t>(kMaxIdNr) + 1, 0);
    bool overflow = false;
    auto inRange = [](int32_t id) { return id >= 0 && id <= kMaxIdNr; };
    if (!TipListStream::ReadBlocks(
            listPath,
            [&](const TippSatz* rows, int64_t n, int64_t) {
                r.before += n;
                for (int64_t i = 0; i < n; ++i) {
                    const int32_t id = rows[i].IdNr;
                    if (!inRange(id))
                        continue;
                    uint8_t& c = seen[static_cast<size_t>(id)];
                    if (c == 255)
                        overflow = true;   // a 256th repeat: the byte would wrap
                    else
                        ++c;
                }
                return true;
            },
            &r.error))
        return r;
    // Stops before anything is copied: a counter held at 255 no longer tells the real number of
    // rows.
    if (overflow) {
        r.error = "more than 255 repeats of one combination";
        return r;
    }
    MadeFiles::RemoveOwn(tmp);
    // rows whose IdNr lies outside the table cannot be compared and stay
    r.after = TipListStream::CopyRows(
        listPath, tmp,
        [&](TippSatz& row, int64_t) {
            if (!inRange(row.IdNr))
                return true;
            uint8_t& c = seen[static_cast<size_t>(row.IdNr)];
            // IdNr 5, 7, 5 gives the counts 2 and 1. With keepOne the first 5 stays and sets its
            // counter to 0, which drops the second 5, so 3 rows become 2. Without it only the 7
            // has a count of 1 and stays, so 3 rows become 1.
            if (keepOne) {
                if (c == 0)
                    return false;
                c = 0;
                return true;
            }
            return c == 1;
        },
        false, &r.error);
    // a negative row count is how CopyRows tells a failed copy; 0 is a valid result
    r.ok = r.after >= 0;
    return r;
}

// The way out for each removal that ends in "FALSE": it also replaces the waiting text in panel 4,
// which would otherwise stay there.
std::string abortDuplicates(const std::string& tmp, bool removeTmp)
{
    if (removeTmp && !tmp.empty())
        platform::DiscardMadeFile(tmp);
    StatusHook::ShowPanelText(4, "ABBRUCH: Mehrfach-Tippreihen löschen");
    return "FALSE";
}

} // namespace

std::string TmpPath(const std::string& listPath)
{
    return TipListSides::Of(listPath).tmp;
}

bool ReplaceTippliste(const std::string& listPath, const std::string& survivorPath, int32_t rowsBefore,
                      int32_t rowsAfter, std::string* error)
{
    if (!swapAllowed(rowsBefore, rowsAfter))
        return true;
    return TipListStream::ReplaceByRename(survivorPath, listPath, error);
}

bool RenameTmpTippliste(const std::string&, const std::string& survivorPath, const std::string& targetPath,
                        int32_t rowsBefore, int32_t rowsAfter, std::string* error)
{
    if (!swapAllowed(rowsBefore, rowsAfter))
        return true;
    // rename replaces a read-only target too: only the folder must be writable
    return TipListStream::ReplaceByRename(survivorPath, targetPath, error);
}

std::string DeleteMehrfachTippreihen(const std::string& listPath, bool keepOne, const KeepOneQuestion& askKeepOne,
                                     std::string* refusal, const std::string& companion)
{
    for (;;) {
        StatusHook::Hourglass sanduhr;
        StatusHook::ShowPanelText(4, "Mehrfach-Tippreihen werden gelöscht, bitte warten...");
        const TipListSides::Sides sides = TipListSides::Of(listPath);
        if (!sides.ok()) {
            if (refusal)
                *refusal = sides.error;
            return abortDuplicates("", false);
        }
        // another name where anything not the program's lies at the side name
        std::string taken;
        const std::string tmp = TipListSides::WorkSide(sides.tmp, listPath, &taken);
        if (tmp.empty()) {
            if (refusal)
                *refusal = taken;
            return abortDuplicates("", false);
        }
        DupPass pass = copyWithoutRepeats(listPath, tmp, keepOne);
        if (!pass.ok)
            return abortDuplicates(tmp, true);

        std::string result;
        if (pass.after > 0) {
            std::string error;
            // With no row dropped the companion's counts need no change, and the plain rename
            // below is enough.
            if (!companion.empty() && pass.after != pass.before) {
                const int64_t after = pass.after;
                if (!tiplist::SwapIn({listPath, companion, tmp, std::nullopt,
                                      [&](const std::string&, std::string* why) {
                                          return modDateiOperationen::WriteRowCounts(companion, after, why);
                                      }},
                                     &error)) {
                    if (refusal)
                        *refusal = error;
                    return abortDuplicates(tmp, false);
                }
            } else if (!TipListStream::ReplaceByRename(tmp, listPath, &error))
                return abortDuplicates(tmp, false);
            result = std::to_string(pass.before) + ";" + std::to_string(pass.after);
        } else if (keepOne) {
            // The result stays "", which tells an empty list from the "FALSE" of a removal that
            // did not go through.
            MadeFiles::RemoveOwn(tmp);   // only an empty list gets here
        } else {
            // The work file goes before the question, so none is left lying while the user
            // decides. An empty list comes here too when keepOne is false.
            MadeFiles::RemoveOwn(tmp);
            if (askKeepOne(kKeepOneQuestion)) {
                keepOne = true;
                // The list is still untouched, so the new pass counts it from the start. As
                // keepOne is now true the question cannot come up again, and the loop runs twice
                // at most.
                continue;
            }
            return abortDuplicates(tmp, true);
        }
        StatusHook::ShowPanelText(4, "Mehrfach-Tippreihen löschen: " +
                                         ModTools::FormatAnzahl(pass.before - pass.after) +
                                         " von " + ModTools::FormatAnzahl(pass.before) +
                                         " gelöscht");
        return result;
    }
}

} // namespace modConstanten
