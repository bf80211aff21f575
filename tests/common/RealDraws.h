#pragma once
// The real Eurojackpot draws of the reference file (101 draws from
// 09.10.2020 to 17.06.2022, Tuesday draws from 29.03.2022 on) as the draw
// record file holds them.
#include "TestPaths.h"
#include "core/Records.h"
#include "core/modMain.h"
#include "draws/modSaveRestore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testenv {

inline std::vector<ZiehungSatz> RealDraws()
{
    std::ifstream in(std::string(TIRVO_FIXTURES_DIR) + "/draws/eurojackpot-draws-2020-2022.csv");
    std::vector<ZiehungSatz> out;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::stringstream s(line);
        std::string datum, f;
        std::getline(s, datum, ';');
        ZiehungSatz z;
        z.SetDatum(datum);
        z.SetWoche(modSaveRestore::GetZiehungswoche(datum) + " ");
        for (auto& n : z.Zahlen) {
            std::getline(s, f, ';');
            n = static_cast<uint8_t>(std::stoi(f));
        }
        for (auto& e : z.Eurozahlen) {
            std::getline(s, f, ';');
            e = static_cast<uint8_t>(std::stoi(f));
        }
        out.push_back(z);
    }
    return out;
}

inline std::string RecordBytes(const std::vector<ZiehungSatz>& draws)
{
    std::string bytes;
    for (const auto& z : draws)
        bytes.append(reinterpret_cast<const char*>(&z), sizeof z);
    return bytes;
}

// The records as their sorted copy holds them: numbers and Euro numbers
// ascending.
inline std::string SortedRecordBytes(std::vector<ZiehungSatz> draws)
{
    for (auto& z : draws) {
        std::sort(std::begin(z.Zahlen), std::end(z.Zahlen));
        std::sort(std::begin(z.Eurozahlen), std::end(z.Eurozahlen));
    }
    return RecordBytes(draws);
}

// Made-up winners and quotas for the 12 classes, different for every draw
// and class and below 1000, so the text file needs no thousands separator:
// quota of class k (1..12) in draw i (from 1) = ((7i + 13k) mod 97) * 10 + 0.5.
inline std::vector<ZiehungSatz> WithMadeUpQuotas(std::vector<ZiehungSatz> draws)
{
    for (size_t i = 0; i < draws.size(); ++i)
        for (int k = 1; k <= 12; ++k) {
            const int n = static_cast<int>(i) + 1;
            draws[i].Gewinner[k - 1] = (n * k) % 1000;
            draws[i].Quote[k - 1] = ((7 * n + 13 * k) % 97) * 10 + 0.5;
        }
    return draws;
}

// The Eurojackpot draw files of a program folder: the draw record file in
// DAT and the draws-and-quotas text file QXZQ2.TXT holding the same draws, so
// a start that loads the text file rebuilds the same records.
inline void WriteEurojackpotDrawFiles(const std::string& home, const std::vector<ZiehungSatz>& draws)
{
    std::filesystem::create_directories(home + "/DAT");
    std::string text;
    char buf[64];
    for (size_t i = 0; i < draws.size(); ++i) {
        const ZiehungSatz& z = draws[i];
        text += std::to_string(i + 1) + ";" + z.DatumText();
        for (uint8_t n : z.Zahlen) {
            std::snprintf(buf, sizeof buf, ";%02d", n);
            text += buf;
        }
        for (uint8_t e : z.Eurozahlen) {
            std::snprintf(buf, sizeof buf, ";%02d", e);
            text += buf;
        }
        for (int k = 0; k < 12; ++k) {
            const double q = z.Quote[k];
            std::snprintf(buf, sizeof buf, ";%d;%d,%02d", z.Gewinner[k], static_cast<int>(q),
                          static_cast<int>((q - static_cast<int>(q)) * 100 + 0.5));
            text += buf;
        }
        text += ";;\r\n";
    }
    std::ofstream(home + "/QXZQ2.TXT", std::ios::binary) << text;
    // the record file after its text, as the program writes them
    std::ofstream(home + "/DAT/" + modMain::DrawFileName("QX5aus50_2aus12"), std::ios::binary) << RecordBytes(draws);
}

// A draws text in German notation, as the download server gives it: counts
// grouped with ".", quotas as "1.234.567,80", `klassen` slots.
inline std::string GermanDrawsText(const std::vector<ZiehungSatz>& draws, int klassen)
{
    auto gruppiert = [](int64_t n) {
        std::string d = std::to_string(n), out;
        for (size_t i = 0; i < d.size(); ++i) {
            if (i > 0 && (d.size() - i) % 3 == 0)
                out += '.';
            out += d[i];
        }
        return out;
    };
    auto zwei = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    std::string text;
    for (size_t i = 0; i < draws.size(); ++i) {
        const ZiehungSatz& z = draws[i];
        text += std::to_string(i + 1) + ";" + z.DatumText();
        for (uint8_t n : z.Zahlen)
            text += ";" + zwei(n);
        for (uint8_t e : z.Eurozahlen)
            text += ";" + zwei(e);
        for (int k = 0; k < klassen; ++k) {
            const int64_t cents = std::llround(z.Quote[k] * 100);
            text += ";" + gruppiert(z.Gewinner[k]) + ";" + gruppiert(cents / 100) + "," +
                    std::to_string(100 + cents % 100).substr(1);
        }
        text += "\r\n";
    }
    return text;
}

// The 101 real draws with made-up quotas written as a program folder's draw files.
inline std::vector<ZiehungSatz> PrepareRealDrawFiles(const std::string& home)
{
    auto draws = WithMadeUpQuotas(RealDraws());
    WriteEurojackpotDrawFiles(home, draws);
    return draws;
}

} // namespace testenv
