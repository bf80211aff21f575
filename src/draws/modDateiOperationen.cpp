/*
 * Builds the sorted twin of the draw record file in memory and puts it on disk in one step.
 * SortZiehungen derives the target path, loads the records and hands them to SchreibeSortiert,
 * which lets SortiertBytes order and check them before anything is written. One bad record
 * therefore refuses the whole copy. Failures come back as false, with the reason in an optional
 * string.
 */
#include "draws/modDateiOperationen.h"

#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/RecordFile.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <vector>

namespace modDateiOperationen {

std::string SortiertPfad(const std::string& ziehungsDatei)
{
    std::string base = ziehungsDatei;
    if (platform::HasExtension(base, ".dat"))
        base.resize(base.size() - 4);
    return base + "S.dat";
}

namespace {

// Ascending and distinct, each within 1..hi.
bool sortiere(uint8_t* z, int n, int hi)
{
    // Sorting first puts equal numbers side by side, so comparing with the predecessor finds
    // duplicates: 7,3,7,1,9 becomes 1,3,7,7,9 and fails at i = 3.
    std::sort(z, z + n);
    for (int i = 0; i < n; ++i)
        if (z[i] < 1 || z[i] > hi || (i > 0 && z[i] == z[i - 1]))
            return false;
    return true;
}

} // namespace

std::optional<std::string> SortiertBytes(std::vector<ZiehungSatz> recs)
{
    for (auto& r : recs)
        if (!sortiere(r.Zahlen, 5, 50) || !sortiere(r.Eurozahlen, 2, 50))
            return std::nullopt;
    return std::string(reinterpret_cast<const char*>(recs.data()), recs.size() * sizeof(ZiehungSatz));
}

bool SchreibeSortiert(const std::string& sortiertPfad, std::vector<ZiehungSatz> recs, std::string* grund)
{
    const auto bytes = SortiertBytes(std::move(recs));
    if (!bytes) {
        if (grund)
            *grund = std::string("Eine Ziehung hat nicht fünf verschiedene Zahlen von 1 bis 50 und zwei verschiedene ") +
                     lotterie::Zweitzahlen() + ".";
        return false;
    }
    std::string why;
    int err = 0;
    if (platform::WriteFileAtomic(sortiertPfad, *bytes, &why, &err))
        return true;
    if (grund)
        *grund = FileErrorBox::Text(sortiertPfad, err, err != 0 ? std::string() : why);
    return false;
}

std::string SortierFehlerText(const std::string& grund)
{
    return grund.empty() ? std::string(kSortierFehler) : std::string(kSortierFehler) + "\r\n\r\n" + grund;
}

bool SortZiehungen(std::string* grund)
{
    // Set before reading, so the global names the derived path even when the rebuild fails.
    gZiehungsDateiSortiert = SortiertPfad(gZiehungsDatei);
    std::vector<ZiehungSatz> recs;
    bool ok = true;
    {
        RecordFile<ZiehungSatz> f;
        // A file that does not open leaves recs empty and ok true, so an empty copy is written; a
        // short read fails instead.
        if (f.Open(gZiehungsDatei, true)) {
            recs.resize(static_cast<size_t>(f.Count()));
            ok = f.ReadBlock(1, recs.data(), static_cast<int64_t>(recs.size())) == static_cast<int64_t>(recs.size());
        }
    }
    if (!ok) {
        if (grund)
            *grund = FileErrorBox::Text(gZiehungsDatei, 0, "Die Ziehungsdatei kann nicht ganz gelesen werden.");
        return false;
    }
    return SchreibeSortiert(gZiehungsDateiSortiert, std::move(recs), grund);
}

std::string SortierFehlerTitel()
{
    return "TIRVO2022-" + gLotterie;
}

} // namespace modDateiOperationen
