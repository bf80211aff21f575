#pragma once
// Follow-on rows: the first row of the list stays, and each later row stays
// exactly when it shares between min and max main numbers with the row kept
// last; a kept row becomes the reference of the rows after it. Euro numbers
// and slip numbers play no part. Only the last kept row is held, so a whole
// list of any length runs in one pass.
#include "filters/zusatz/modZusatzfilter.h"

#include <string>

namespace modZF01 {

// Main numbers two rows share (numbers outside 1..50 count for nothing).
int Common(const TippSatz& a, const TippSatz& b);

modZusatzfilter::Criterion Folgereihe(int minimum, int maximum);

// " min.: <min box> max.: <max box>", the texts as the boxes show them.
std::string SettingsText(const std::string& minText, const std::string& maxText);

} // namespace modZF01
