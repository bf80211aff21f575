#pragma once
// The real Eurojackpot draws of the reference file (101 draws from
// 09.10.2020 to 17.06.2022, Tuesday draws from 29.03.2022 on) as the draw
// record file holds them.
#include "core/Records.h"
#include "draws/modSaveRestore.h"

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

} // namespace testenv
