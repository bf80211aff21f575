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

// A box for the window to show.
struct Meldung {
    std::string text;
    int flags = 0;
    std::string titel;
};

// The refusal before a run: no slip type chosen. None when it may run.
std::optional<Meldung> Ablehnung(const Snapshot& snapshot);
// The reminder the window shows before every run that is not refused.
Meldung Erinnerung();

struct Ergebnis {
    std::optional<std::string> status;   // "ResFile: <path>" when the script was written
    std::optional<Meldung> fehler;       // why not
};

// The run: gSpielscheinTyp, gAnzStars and [Program] AnzStars, the script,
// its string table and the library module. The window checks Ablehnung
// and shows the reminder first; a refused snapshot writes nothing here
// either. `date` is "dd.mm.yyyy"; empty: today.
Ergebnis Do_SAVE_RC(const Snapshot& snapshot, const std::string& date = {});

// Where the module template lies (among the program's shipped files).
std::string TemplatePath();

} // namespace modRcExport
