#include "core/Lotterie.h"

#include "core/modLAND.h"
#include "core/modMain.h"
#include "platform/Paths.h"

#include <array>
#include <filesystem>

namespace lotterie {

namespace {

constexpr std::array<Daten, 2> kLotterien = {{
    {"QXZQ2.TXT", modMain::kSpielartEuroJackpot, 12, "Eurojackpot", "EuroJackpot", "E"},
    {"RZZQ.TXT", modMain::kSpielartEuroMillions, 13, "EuroMillions", "EuroMillions", "S"},
}};

} // namespace

const Daten& Von(Lotterie l)
{
    return kLotterien[static_cast<size_t>(l)];
}

Lotterie VonSchein(std::string_view slipType)
{
    return modLAND::IsEuroMillions(slipType) ? Lotterie::EuroMillions : Lotterie::Eurojackpot;
}

Lotterie VonText(std::string_view textPfad)
{
    const std::string name = std::filesystem::path(textPfad).filename().string();
    return platform::IEquals(name, Von(Lotterie::EuroMillions).ziehungenText) ? Lotterie::EuroMillions
                                                                               : Lotterie::Eurojackpot;
}

} // namespace lotterie
