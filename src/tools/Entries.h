#pragma once
// Entry points of the tip-list tools for the main window.
// Each entry shows its window modal, owned by the main window. An entry
// that is still null has no window yet: the main window shows the items
// that lead to it disabled.
#include <cstdint>
#include <string>

namespace tools::entries {

using Window = void (*)();
// tag "1" export of the open list, "2" import of a list, "3" import of a system
using TaggedWindow = void (*)(const std::string& tag);

extern TaggedWindow FormImpExp;
extern Window Tippextraktor;
extern Window frmSpieleVerbinden;
extern Window TippAnalyser;

} // namespace tools::entries
