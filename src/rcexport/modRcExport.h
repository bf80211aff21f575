#pragma once
// The developer tool of the slip options: writes a state's resource script
// DLL/LAND/QX_<code>.RC and makes the slip-position library QX_<code> from it.
#include "rcexport/RcScript.h"

#include <optional>
#include <string>

namespace modRcExport {

// What the options showed when the user saved.
struct Snapshot {
    std::string land;          // text of cmbLand as it stands
    rcexport::Boxes boxes;     // position boxes by control name
};

// The run: checks and messages, gSpielscheinTyp, gAnzStars and
// [Program] AnzStars, the script, its string table and the library module.
// Returns the status text "ResFile: <path>" when the script was written,
// nothing when the run stopped (its message shown). `date` is "dd.mm.yyyy";
// empty: today.
std::optional<std::string> Do_SAVE_RC(const Snapshot& snapshot, const std::string& date = {});

// Where the module template lies (among the program's shipped files).
std::string TemplatePath();

} // namespace modRcExport
