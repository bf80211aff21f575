/*
 * Reads and writes a lottery's setting under the name its slip type gives. Reading can fall back
 * to the older shared key, while writing uses the lottery's own name.
 */
#include "core/Lotteriename.h"

#include "core/Lotterie.h"
#include "platform/Paths.h"
#include "platform/profile.h"

#include <vector>

namespace lotteriename {

std::string Name(std::string_view spielscheinTyp)
{
    return lotterie::Von(lotterie::VonSchein(spielscheinTyp)).name;
}

std::string Lies(std::string_view section, std::string_view spielscheinTyp, const std::string& ini, std::string_view def)
{
    namespace profile = platform::profile;
    const std::string name = Name(spielscheinTyp);
    // a key that is there counts, even empty; only a missing one falls back
    const std::vector<std::string> keys = profile::SectionKeys(section, ini);
    auto hat = [&](std::string_view key) {
        for (const std::string& k : keys)
            if (platform::IEquals(k, key))
                return true;
        return false;
    };
    if (hat(name))
        return profile::GetString(section, name, def, ini);
    // With only "EuroJackpot=7" in the section, a EuroMillions slip gets 7; once Schreibe has
    // stored a EuroMillions key, the check above finds that one first and the old value no longer
    // counts.
    if (hat(kAlterName))
        return profile::GetString(section, kAlterName, def, ini);
    return std::string(def);
}

bool Schreibe(std::string_view section, std::string_view spielscheinTyp, std::string_view wert, const std::string& ini)
{
    return platform::profile::WriteString(section, Name(spielscheinTyp), wert, ini);
}

} // namespace lotteriename
