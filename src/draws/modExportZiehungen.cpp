/*
 * Turns the draw record file into a tip list in three steps: read it whole within a size bound,
 * build one row per record in memory, write the rows through a work file. A failed read or write
 * ends through the same lambda, which stores the reason if the caller wants it and returns -1.
 */
#include "draws/modExportZiehungen.h"

#include "core/FileErrorBox.h"
#include "core/Records.h"
#include "core/modGetID.h"
#include "platform/WorkFile.h"
#include "platform/OpenToRead.h"
#include "core/Lesegrenzen.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace modExportZiehungen {

std::string ExportFileName(lotterie::Lotterie l)
{
    return std::string(lotterie::Von(l).titel) + "Ziehungsdaten.qxt";
}

int64_t WriteZiehungenAsTippliste(const std::string& drawFile, const std::string& target, std::string* error)
{
    auto fail = [&](const std::string& why) -> int64_t {
        if (error)
            *error = why;
        return -1;
    };
    int err = 0;
    std::string why;
    const auto bytes = platform::ReadBounded(
        drawFile, lesegrenzen::kZiehungsSaetze, &err,
        &why);
    if (!bytes)
        return fail(FileErrorBox::Describe(drawFile, why.empty() ? err : 0, why));
    // The division rounds down, so an incomplete record at the end of the file is left out.
    const size_t count = bytes->size() / sizeof(ZiehungSatz);
    std::vector<ZiehungSatz> draws(count);
    if (count > 0)
        std::memcpy(draws.data(), bytes->data(), count * sizeof(ZiehungSatz));

    std::vector<TippSatz> rows(count);
    for (size_t i = 0; i < count; ++i) {
        const ZiehungSatz& z = draws[i];
        TippSatz& t = rows[i];
        std::copy(std::begin(z.Zahlen), std::end(z.Zahlen), std::begin(t.Zahlen));
        std::sort(std::begin(t.Zahlen), std::end(t.Zahlen));
        // Computed after the sort, so the same five numbers give the same id whatever order they
        // were drawn in.
        t.IdNr = modGetID::IdNr5(t.Zahlen);
        t.Eurozahlen[0] = z.Eurozahlen[0];
        t.Eurozahlen[1] = z.Eurozahlen[1];
        t.SetScheinNr("0000000");
    }
    platform::WorkFile out(target);
    if (!out.Write(rows.data(), rows.size() * sizeof(TippSatz)) || !out.Commit())
        return fail(FileErrorBox::Text(out));
    return static_cast<int64_t>(count);
}

} // namespace modExportZiehungen
