#pragma once
// The one name of a lottery in the settings the program writes and reads
// (the rankings of the draws): every writer and reader of such a key takes
// it from here, so a lottery's value is never read under the other's name.
#include <string>
#include <string_view>

namespace lotteriename {

// "EuroMillions" for the EuroMillions slip types, else "Eurojackpot".
std::string Name(std::string_view spielscheinTyp);

// Some rankings were kept under "EuroJackpot" for both lotteries. Keys
// compare without regard to case, so for Eurojackpot that is its own name;
// for EuroMillions a file with no value under its own name is still read
// under the old one.
inline constexpr std::string_view kAlterName = "EuroJackpot";

// [section] of `ini` under the lottery's name; `def` when neither name holds it.
std::string Lies(std::string_view section, std::string_view spielscheinTyp, const std::string& ini,
                 std::string_view def = {});
// Writes [section] under the lottery's name.
bool Schreibe(std::string_view section, std::string_view spielscheinTyp, std::string_view wert, const std::string& ini);

} // namespace lotteriename
