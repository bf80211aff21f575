// A tip list received from someone else: the block reader, the counts of an
// opening, the old-format test and the opening's clean-up.
#include "FuzzFile.h"
#include "core/TipListStream.h"
#include "tiplist/ModConvertTipp.h"
#include "tiplist/modTippliste.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InputFile in(fuzz::View(data, size), "LISTE.qxt");
    int64_t rows = 0;
    TipListStream::ReadBlocks(in.path(), [&](const TippSatz*, int64_t count, int64_t) {
        rows += count;
        return true;
    });
    if (rows != TipListStream::CountRows(in.path()).rows)
        std::abort();
    modTippliste::FilterSums sums;
    modTippliste::CountFilterSums(in.path(), sums);
    ModConvertTipp::RowShares shares;
    ModConvertTipp::CountValidRows(in.path(), shares);
    ModConvertTipp::IsOldTipList(in.path());
    in.ExpectUnchanged();

    // The clean-up may rewrite the list; once clean, a second pass finds
    // nothing left to do.
    const auto first = modTippliste::CleanTippliste(in.path(), 6, 2, true);
    if (first.error.empty()) {
        const auto again = modTippliste::CleanTippliste(in.path(), 6, 2, true);
        if (again.rewritten || again.kept != first.kept)
            std::abort();
    }
    return 0;
}
