#include "core/modSubroutinen.h"

#include "core/Globals.h"
#include "platform/profile.h"

namespace modSubroutinen {

std::string ReadIni(std::string_view section, std::string_view key, std::string_view def,
                    const std::string& iniPath, int bufferSize)
{
    return platform::profile::GetString(section, key, def, iniPath, bufferSize > 0 ? static_cast<size_t>(bufferSize) : 0);
}

bool WriteIni(std::string_view section, std::string_view key, std::string_view value, const std::string& iniPath)
{
    return platform::profile::WriteString(section, key, value, iniPath);
}

bool DeleteIniKey(std::string_view section, std::string_view key, const std::string& iniPath)
{
    return platform::profile::WriteString(section, key, std::nullopt, iniPath);
}

} // namespace modSubroutinen

namespace modSubroutinen {

std::string BuildCaption(std::string_view text)
{
    return "TIRVO2022 " + gVersion + " - " + std::string(5, ' ') + std::string(text) + std::string(40, ' ')
        + "WWW.TIRVO.DE";
}

void CleanTippOrdner() {}

} // namespace modSubroutinen
