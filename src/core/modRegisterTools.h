#pragma once
// Registry values of the program: read and write text and 32-bit numbers
// below the three roots it uses. Nothing here raises an error or shows a
// message; readers answer "" when a key or value is missing.
#include "platform/registry.h"

#include <optional>
#include <string>
#include <string_view>

namespace modRegisterTools {

using Root = platform::registry::Root;
inline constexpr Root HKEY_CLASSES_ROOT = Root::ClassesRoot;
inline constexpr Root HKEY_CURRENT_USER = Root::CurrentUser;
inline constexpr Root HKEY_LOCAL_MACHINE = Root::LocalMachine;

// An opened key.
struct RegKey {
    Root root;
    std::string subKey;
};
// Opens an existing key; nothing is created.
std::optional<RegKey> RegOpenKey(Root root, std::string_view subKey);

// Opens or creates subKey (with its missing parents) and writes a text value
// ("" = the key's default value).
void RegSetString(Root root, std::string_view subKey, std::string_view valueName, std::string_view text);
// The same with the text's numeric value as a 32-bit number.
void RegSetDword(Root root, std::string_view subKey, std::string_view valueName, std::string_view text);
// The value as text: a text value up to its first NUL, a number as its
// decimal text; "" for a missing key or value and for expandable texts.
std::string RegGetValue(Root root, std::string_view subKey, std::string_view valueName);
std::string RegQueryValue(const RegKey& key, std::string_view valueName);

} // namespace modRegisterTools
