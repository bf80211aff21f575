#include "draws/modDateiOperationen.h"

#include "core/Globals.h"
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

bool SchreibeSortiert(const std::string& sortiertPfad, std::vector<ZiehungSatz> recs)
{
    const auto bytes = SortiertBytes(std::move(recs));
    return bytes && platform::WriteFileAtomic(sortiertPfad, *bytes);
}

bool SortZiehungen()
{
    gZiehungsDateiSortiert = SortiertPfad(gZiehungsDatei);
    std::vector<ZiehungSatz> recs;
    bool ok = true;
    {
        RecordFile<ZiehungSatz> f;
        if (f.Open(gZiehungsDatei, true)) {
            recs.resize(static_cast<size_t>(f.Count()));
            ok = f.ReadBlock(1, recs.data(), static_cast<int64_t>(recs.size())) == static_cast<int64_t>(recs.size());
        }
    }
    return ok && SchreibeSortiert(gZiehungsDateiSortiert, std::move(recs));
}

std::string SortierFehlerTitel()
{
    return "TIRVO2022-" + gLotterie;
}

} // namespace modDateiOperationen
