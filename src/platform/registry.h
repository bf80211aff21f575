#pragma once
// A per-user stand-in for the registry: keys below three roots with text and
// 32-bit number values, kept in one file ($TIRVO_REGISTRY, else
// $XDG_CONFIG_HOME/TIRVO2022/registry.ini) and rewritten through a work file.
// A store file that exists but cannot be read is never replaced: writes fail.
// Per-user application settings (GetSetting/SaveSetting) live in it too.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::registry {

enum class Root { ClassesRoot, CurrentUser, LocalMachine };
enum class Kind { None, String, ExpandString, Dword, Binary };

struct Value {
    Kind kind = Kind::None;
    std::string text;    // String / ExpandString
    uint32_t dword = 0;  // Dword
};

std::string StorePath();
// Why the store cannot be read (a folder, a pipe, larger than any store of
// settings, no permission): 0 when it can, or when there is none yet. Such a
// store is used as empty for the run and never written.
int Refusal();

// Opens `subKey` (levels separated by '\\'); false when it does not exist.
bool KeyExists(Root root, std::string_view subKey);
// Creates the key and every missing parent.
bool CreateKey(Root root, std::string_view subKey);
std::optional<Value> Query(Root root, std::string_view subKey, std::string_view valueName);
// Writing creates the key and its parents. False when the store could not be
// written.
bool SetString(Root root, std::string_view subKey, std::string_view valueName, std::string_view text,
               Kind kind = Kind::String);
bool SetDword(Root root, std::string_view subKey, std::string_view valueName, uint32_t value);
bool DeleteValue(Root root, std::string_view subKey, std::string_view valueName);
bool DeleteKey(Root root, std::string_view subKey);
std::vector<std::string> ValueNames(Root root, std::string_view subKey);

// VB-style per-user application settings.
std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                       std::string_view def = {});
bool SaveSetting(std::string_view app, std::string_view section, std::string_view key, std::string_view value);
// Several keys of one section in one rewrite of the store.
bool SaveSettings(std::string_view app, std::string_view section,
                  const std::vector<std::pair<std::string, std::string>>& keysAndValues);
bool DeleteSetting(std::string_view app, std::string_view section, std::optional<std::string_view> key = {});

} // namespace platform::registry
