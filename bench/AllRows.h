#pragma once
// Every five-of-fifty combination in order as a row: numbers and IdNr set,
// everything else empty, for the benchmarks to finish as they need.
#include "core/Records.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline std::vector<TippSatz> AllRows()
{
    std::vector<TippSatz> rows;
    rows.reserve(2118760);
    for (int a = 1; a <= 46; ++a)
        for (int b = a + 1; b <= 47; ++b)
            for (int c = b + 1; c <= 48; ++c)
                for (int d = c + 1; d <= 49; ++d)
                    for (int e = d + 1; e <= 50; ++e) {
                        TippSatz t{};
                        const int z[5] = {a, b, c, d, e};
                        for (int k = 0; k < 5; ++k)
                            t.Zahlen[k] = static_cast<uint8_t>(z[k]);
                        t.IdNr = static_cast<int32_t>(rows.size() + 1);
                        rows.push_back(t);
                    }
    return rows;
}

// Rows written as a tip list at `path`; returns the path.
inline std::string WriteRowsFile(const std::string& path, const std::vector<TippSatz>& rows)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(rows.data(), sizeof(TippSatz), rows.size(), f);
    std::fclose(f);
    return path;
}

// Every combination written as a tip list at `path`; returns the path.
inline std::string WriteAllRows(const std::string& path)
{
    return WriteRowsFile(path, AllRows());
}
