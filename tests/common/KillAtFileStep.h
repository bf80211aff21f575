#pragma once
// Kill tests of runs over a list: the kill at a file step (FileStepKill.h)
// and the next start's opening, which finishes what the kill cut off.
#include "FileStepKill.h"
#include "core/MadeFiles.h"
#include "core/TipListSides.h"
#include "filters/modGetFilterFile.h"
#include "platform/WorkFile.h"
#include "tiplist/Journals.h"

#include <string>

namespace testenv {

// The opening of `list`: its journal finished or undone as the main window
// does it; true when nothing is left half done, else false with the box's
// text.
inline bool OpeningFinishes(const std::string& list, std::string* why)
{
    modGetFilterFile::RegisterJournalCompleters();
    const auto o = tiplist::journals::FinishInterrupted(list, TipListSides::Companion(list));
    if (why)
        *why = o.text;
    using Art = tiplist::journals::Outcome::Art;
    return o.art == Art::Nothing || o.art == Art::Done;
}

// The next start (what the note knows a kill left swept), then the opening
// of `list`, which completes or undoes a change a kill cut off: "" when it
// did, else why not.
inline std::string NextStartOpens(const std::string& list)
{
    MadeFiles::Sweep();
    std::string why;
    return OpeningFinishes(list, &why) ? std::string() : why + " ";
}

} // namespace testenv
