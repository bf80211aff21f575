#pragma once
// System sounds by their alias names ("SystemQuestion", "SystemHand", ...)
// and the plain beep. The Qt layer installs the player that makes them
// audible; a listener lets tests see what was played.
#include <functional>
#include <string>
#include <string_view>

namespace platform::sound {

// Plays a known system alias asynchronously and without a fallback sound:
// an unknown alias plays nothing and gives false.
bool PlayAlias(std::string_view alias);
void Beep();
bool IsKnownAlias(std::string_view alias);

// The player gets the alias, or "" for the beep.
void SetPlayer(std::function<void(const std::string& alias)> player);
// Sees every sound played (the alias, or "beep"); tests.
void SetListener(std::function<void(const std::string& sound)> listener);

} // namespace platform::sound
