/*
 * Reduces a tip list to its marked rows by copying them to a side file that then takes the list's
 * place. During the copy each kept row is counted and gets the number of the slip it now falls
 * into. The list itself is replaced only in the last step, by a plain rename or, with a companion,
 * by a swap that brings in both.
 */
#include "tiplist/modShorten.h"

#include "core/MadeFiles.h"
#include "core/ModTools_progress.h"
#include "core/StatusHook.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "tiplist/RowSwap.h"
#include "tiplist/modTippliste.h"
#include "platform/WorkFile.h"

#include <cstring>
#include <unistd.h>

namespace modShorten {

int64_t StatusInterval(int64_t rows)
{
    // The added 1 keeps the result above zero for a short or empty list, since the copy takes a
    // remainder by it; 100 rows give 8.
    return rows / 13 + 1;
}

Result ShortenToMarked(const std::string& listPath, int tippsProSchein, const std::string& companion)
{
    Result r;
    const TipListStream::ListRows count = TipListStream::CountRows(listPath);
    r.rows = count.rows;
    if (r.rows < 0) {
        r.rows = 0;
        r.error = TipListStream::Unreadable("Die Tippliste", listPath, count.err);
        return r;
    }
    const TipListSides::Sides sides = TipListSides::Of(listPath);
    if (!sides.ok()) {
        r.error = sides.error;
        return r;
    }
    // The program's own left-over is cleared first, so that the usual side name can be free when
    // WorkSide chooses.
    MadeFiles::RemoveOwn(sides.tmp);
    // another name where anything not the program's lies at the side name
    const std::string tmp = TipListSides::WorkSide(sides.tmp, listPath, &r.error);
    if (tmp.empty())
        return r;
    const int64_t step = StatusInterval(r.rows);
    auto progress = [&] {
        StatusHook::ShowPanelText(4, ModTools::FormatAnzahl(r.kept) + "/" + ModTools::FormatAnzahl(r.rows));
    };
    modTippliste::ScheinNrVergabe vergabe(tippsProSchein);
    char previous[7] = {};
    int64_t written = TipListStream::CopyRows(
        listPath, tmp,
        [&](TippSatz& row, int64_t i) {
            if (i % step == 0)
                progress();
            if (row.Markiert != 1)
                return false;
            ++r.kept;
            // kept was just raised, so it is the row's 1-based place in the shortened list, not in
            // the old one. previous carries the number of the last kept row along, which the rows
            // of one slip share.
            vergabe.NumberRow(r.kept, row.ScheinNr, previous);
            std::memcpy(previous, row.ScheinNr, sizeof previous);
            return true;
        },
        false, &r.error);
    if (written < 0) {
        r.kept = 0;
        return r;
    }
    progress();
    // Known only after the copy. A list that had no rows to begin with is not refused.
    if (r.kept == 0 && r.rows > 0) {
        // keeping no row would empty the list: nothing chosen is no choice
        platform::DiscardMadeFile(tmp);
        r.error = "Es ist keine Tippreihe zum Behalten markiert; die Tippliste würde leer.";
        return r;
    }
    if (!companion.empty()) {
        // the companion counts the rows it will stand beside
        const bool swapped = tiplist::SwapIn({listPath, companion, tmp, std::nullopt,
                                              [&](const std::string& rows, std::string* error) {
                                                  if (!modDateiOperationen::WriteRowCounts(companion, r.kept, error))
                                                      return false;
                                                  r.wahlzahlen = modDateiOperationen::CheckWahlzahlen(rows, companion);
                                                  return true;
                                              }},
                                             &r.error);
        if (!swapped) {
            // The check may already have run when a later step of the swap fails; its result would
            // describe a list that never came into place.
            r.wahlzahlen.reset();
            return r;
        }
    } else if (!TipListStream::ReplaceByRename(tmp, listPath, &r.error)) {
        platform::DiscardMadeFile(tmp);
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace modShorten
