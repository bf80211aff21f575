#pragma once
// Small tip lists for tests: rows written and read as 24-byte records.
#include "core/RecordFile.h"
#include "core/Records.h"
#include "core/modGetID.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace testenv {

// A row with its numbers (in the given order), Euro numbers and slip number;
// the IdNr of the sorted numbers unless given.
inline TippSatz Row(std::initializer_list<int> z, int e1 = 1, int e2 = 2, const std::string& schein = "",
                    int idNr = -1)
{
    TippSatz t;
    int i = 0;
    for (int v : z)
        t.Zahlen[i++] = static_cast<uint8_t>(v);
    t.Eurozahlen[0] = static_cast<uint8_t>(e1);
    t.Eurozahlen[1] = static_cast<uint8_t>(e2);
    if (!schein.empty())
        t.SetScheinNr(schein);
    if (idNr >= 0) {
        t.IdNr = idNr;
    } else {
        uint8_t s[5];
        for (int k = 0; k < 5; ++k)
            s[k] = t.Zahlen[k];
        std::sort(s, s + 5);
        t.IdNr = modGetID::IdNr5(s);
    }
    return t;
}

// Every row of five of the numbers 1..n, in ascending IdNr.
inline std::vector<TippSatz> AllRowsUpTo(int n)
{
    std::vector<TippSatz> out;
    for (int a = 1; a <= n - 4; ++a)
        for (int b = a + 1; b <= n - 3; ++b)
            for (int c = b + 1; c <= n - 2; ++c)
                for (int d = c + 1; d <= n - 1; ++d)
                    for (int e = d + 1; e <= n; ++e)
                        out.push_back(Row({a, b, c, d, e}));
    return out;
}

inline void WriteRows(const std::string& path, const std::vector<TippSatz>& rows)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size() * sizeof(TippSatz)));
}

inline std::vector<TippSatz> ReadRows(const std::string& path)
{
    RecordFile<TippSatz> f(path, true);
    std::vector<TippSatz> rows(static_cast<size_t>(f.Count()));
    if (!rows.empty())
        f.ReadBlock(1, rows.data(), static_cast<int64_t>(rows.size()));
    return rows;
}

// The lines of the modal log (kind TAB title TAB text), for tests that set
// TIRVO_TEST_LOG.
inline std::vector<std::string> LogLines(const std::string& path)
{
    std::ifstream f(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(f, l);)
        out.push_back(l);
    return out;
}

} // namespace testenv
