#pragma once
// What the tests of the evaluations share: a fixed pseudo-random sequence,
// the records of a result file, and a hit-balance run over a list as the
// window starts it (the balance file built first).
#include "TestEnv.h"

#include "analysis/modTrefferbilanz.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace testenv {

// The same rows and draws in every run.
struct Lcg {
    uint32_t s = 4711;
    int Next(int n)
    {
        s = s * 1103515245u + 12345u;
        return static_cast<int>((s >> 16) % static_cast<uint32_t>(n));
    }
    // five distinct numbers of 1..pool
    void Five(uint8_t* z, int pool = 50)
    {
        std::set<int> seen;
        for (int i = 0; i < 5; ++i) {
            int v;
            do
                v = 1 + Next(pool);
            while (!seen.insert(v).second);
            z[i] = static_cast<uint8_t>(v);
        }
    }
};

template <typename T>
std::vector<T> Records(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    std::vector<T> out(bytes.size() / sizeof(T));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(T));
    return out;
}

// The hit balance of the list over draws von..bis; its .taf records in `out`.
inline modTrefferbilanz::Ergebnis RunHitBalance(const std::string& list, const std::string& drawFile, int32_t von,
                                                int32_t bis, lotterie::Lotterie l, modTrefferbilanz::Stand& stand,
                                                std::vector<BilanzSatz>& out, std::string* error)
{
    const std::string taf = modTrefferbilanz::BilanzDateiFuer(list);
    modTrefferbilanz::Aufbau aufbau;
    if (!modTrefferbilanz::BuildBalanceFile(list, taf, aufbau, {}, error))
        return modTrefferbilanz::Ergebnis::Fehler;
    modTrefferbilanz::Auswertung a;
    a.ziehungsDatei = drawFile;
    a.bilanzDatei = taf;
    a.hitsDatei = list.substr(0, list.find_last_of('/') + 1) + "HITS.$$$";
    a.von = von;
    a.bis = bis;
    a.lotterie = l;
    const auto r = modTrefferbilanz::EvaluateHitBalance(a, stand, error);
    out = Records<BilanzSatz>(taf);
    return r;
}

} // namespace testenv
