/*
 * Reads and writes registry values as text on top of platform::registry. RegGetValue checks the
 * key through RegOpenKey and leaves the reading to RegQueryValue; a caller cannot tell a missing
 * value from an empty one.
 */
#include "core/modRegisterTools.h"

#include "core/VbRuntime.h"

namespace modRegisterTools {

namespace reg = platform::registry;

std::optional<RegKey> RegOpenKey(Root root, std::string_view subKey)
{
    if (!reg::KeyExists(root, subKey))
        return std::nullopt;
    // Holds just root and name, no system handle, so there is nothing to close.
    return RegKey{root, std::string(subKey)};
}

void RegSetString(Root root, std::string_view subKey, std::string_view valueName, std::string_view text)
{
    reg::SetString(root, subKey, valueName, text);
}

void RegSetDword(Root root, std::string_view subKey, std::string_view valueName, std::string_view text)
{
    // The cast wraps negative numbers: -1 is stored as 4294967295 and is read back as that text.
    reg::SetDword(root, subKey, valueName, static_cast<uint32_t>(vb::ValLong(text)));
}

std::string RegGetValue(Root root, std::string_view subKey, std::string_view valueName)
{
    auto key = RegOpenKey(root, subKey);
    return key ? RegQueryValue(*key, valueName) : std::string();
}

std::string RegQueryValue(const RegKey& key, std::string_view valueName)
{
    auto v = reg::Query(key.root, key.subKey, valueName);
    if (!v)
        return {};
    switch (v->kind) {
    // Without a NUL, find returns npos and substr takes the whole text.
    case reg::Kind::String: return v->text.substr(0, v->text.find('\0'));
    case reg::Kind::Dword: return std::to_string(v->dword);
    default: return {};
    }
}

} // namespace modRegisterTools
