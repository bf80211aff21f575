#include "draws/modExportZiehungen.h"

#include "core/Records.h"
#include "core/modGetID.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace modExportZiehungen {

std::string ExportFileName(const std::string& lotterie)
{
    if (lotterie == "EuroJackpot")
        return "EuroJackpotZiehungsdaten.qxt";
    if (lotterie == "EuroMillions")
        return "EuroMillionsZiehungsdaten.qxt";
    return {};
}

int64_t WriteZiehungenAsTippliste(const std::string& drawFile, const std::string& target, std::string* error)
{
    auto fail = [&](const std::string& why) -> int64_t {
        if (error)
            *error = why;
        return -1;
    };
    std::ifstream in(drawFile, std::ios::binary | std::ios::ate);
    if (!in)
        return fail("open " + drawFile + ": " + std::strerror(errno));
    const std::streamoff size = in.tellg();
    if (size < 0)
        return fail("read " + drawFile);
    const size_t count = static_cast<size_t>(size) / sizeof(ZiehungSatz);
    std::vector<ZiehungSatz> draws(count);
    in.seekg(0);
    if (count > 0 && !in.read(reinterpret_cast<char*>(draws.data()),
                              static_cast<std::streamsize>(count * sizeof(ZiehungSatz))))
        return fail("read " + drawFile + ": the file ended early");

    std::vector<TippSatz> rows(count);
    for (size_t i = 0; i < count; ++i) {
        const ZiehungSatz& z = draws[i];
        TippSatz& t = rows[i];
        std::copy(std::begin(z.Zahlen), std::end(z.Zahlen), std::begin(t.Zahlen));
        std::sort(std::begin(t.Zahlen), std::end(t.Zahlen));
        t.IdNr = modGetID::IdNr5(t.Zahlen);
        t.Eurozahlen[0] = z.Eurozahlen[0];
        t.Eurozahlen[1] = z.Eurozahlen[1];
        t.SetScheinNr("0000000");
    }
    platform::WorkFile out(target);
    if (!out.Write(rows.data(), rows.size() * sizeof(TippSatz)) || !out.Commit())
        return fail(out.Error());
    return static_cast<int64_t>(count);
}

} // namespace modExportZiehungen
