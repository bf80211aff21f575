/*
 * Turns the rows of a tip list into a text that names each number by its place among the chosen
 * numbers. The chosen numbers are first read into a lookup table, then the list is streamed
 * through it block by block while the text and a tally per number grow in memory. File name and
 * folder depend on the final tallies, so writing starts only after the whole list has been read.
 */
#include "tiplist/modEigensystem.h"
#include "platform/FileAt.h"

#include "core/Records.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <array>
#include <cstdio>
#include <filesystem>

namespace modEigensystem {

Result CreateEigensystem(const std::string& listPath, const std::string& systemzahlen,
                         const std::string& bankzahlen)
{
    Result res;
    const platform::FileAt at = platform::WhatLiesAt(listPath);
    if (at.kind != platform::FileKind::Regular || at.size == 0) {
        res.kind = Result::EmptyList;
        return res;
    }
    if (vb::Trim(systemzahlen).empty()) {
        res.kind = Result::NoSystemNumbers;
        return res;
    }
    // position (from 1) of each number among the chosen ones
    std::array<int, 51> pos{};
    // Counts each non-blank entry, also a repeated or out-of-range one, while a number keeps its
    // first place: "7 12 7 20" gives 7=1, 12=2, 20=4 and n=4.
    int n = 0;
    const std::string chosen = std::string(vb::Trim(systemzahlen)) + " " + std::string(vb::Trim(bankzahlen));
    for (std::string_view part : vb::Split(chosen, ' ')) {
        if (vb::Trim(part).empty())
            continue;
        ++n;
        const int v = vb::ValLong(part);
        if (v >= 1 && v <= 50 && pos[static_cast<size_t>(v)] == 0)
            pos[static_cast<size_t>(v)] = n;
    }

    res.numbers = n;
    std::array<int64_t, 51> seen{};
    std::string text;
    int64_t rows = 0;
    bool ok = TipListStream::ReadBlocks(
        listPath,
        [&](const TippSatz* r, int64_t cnt, int64_t first) {
            for (int64_t i = 0; i < cnt; ++i) {
                char line[16];
                for (int k = 0; k < 5; ++k) {
                    const int z = r[i].Zahlen[k];
                    // Place 0 means not chosen; numbers above 50 are sent there too, so the table
                    // is never read past its end.
                    const int p = z <= 50 ? pos[static_cast<size_t>(z)] : 0;
                    if (p == 0) {
                        res.badRow = first + i;
                        return false;
                    }
                    std::snprintf(line + 3 * k, 4, k < 4 ? "%02d," : "%02d", p);
                    ++seen[static_cast<size_t>(z)];
                }
                text.append(line, 14);
                text += "\r\n";
            }
            rows += cnt;
            return true;
        },
        &res.error);
    // Tested before ok, so that a stop by the callback is not reported as a failed read.
    if (res.badRow > 0) {
        res.kind = Result::ForeignNumber;
        return res;
    }
    if (!ok || rows == 0) {
        res.kind = rows == 0 && ok ? Result::EmptyList : Result::WriteFailed;
        return res;
    }
    // A number whose tally equals the row count counts as a bank number: with 3 rows, seen[7] == 3
    // adds one.
    for (int z = 1; z <= 50; ++z)
        if (seen[static_cast<size_t>(z)] == rows)
            ++res.bank;
    res.bank = std::min(res.bank, 4);

    char name[64];
    std::snprintf(name, sizeof name, "%02d_1'1_%lld.TXT", n, static_cast<long long>(rows));
    res.fileName = name;
    const std::string folder = platform::ProgPath("Systeme/Eigene/Bank" + std::to_string(res.bank));
    res.folder = folder + "/";
    if (!platform::EnsureFolder(folder) || !platform::WriteFileAtomic(res.folder + res.fileName, text, &res.error)) {
        res.kind = Result::WriteFailed;
        return res;
    }
    res.kind = Result::Created;
    return res;
}

} // namespace modEigensystem
