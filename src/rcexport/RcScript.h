#pragma once
// The resource script of a state's slip-position library: the printer
// positions typed into the slip options and the screen positions of the
// state's slip layout, as a string table in resource-script syntax.
#include <map>
#include <string>

namespace rcexport {

// Control name ("txtZahlTop(0)", "txtRandTop") -> the box's text as it stands.
using Boxes = std::map<std::string, std::string>;

// The whole script, CR LF line ends. `slipType` is the trimmed slip type,
// `libraryName` "QX_" + its code, `date` "dd.mm.yyyy".
std::string BuildScript(const std::string& slipType, const std::string& libraryName, const std::string& date,
                        const Boxes& boxes);

// The display block that the library name chooses (the slip type picks a
// placing within groups B and C).
void AppendDisplayBlock(std::string& out, const std::string& libraryName, const std::string& slipType);

} // namespace rcexport
