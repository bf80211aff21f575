#pragma once
// The pictures and icons of the resource libraries, drawn in code.
#include "platform/Picture.h"

namespace reslib::artwork {

platform::Picture Logo();                // 150 x 100, the language libraries' logo
platform::Picture ProgramLogo();         // 256 x 256
platform::Picture Ball(int number);      // 24 x 24 number ball, 1 .. 50
platform::Picture NumberField(int kind); // the number-field layouts 1 .. 6

enum class Flag { German, UnitedStates, French };
platform::Picture FlagIcon(Flag flag, int size = 32);

enum class StarColour { Yellow, Green };
platform::Picture Star(StarColour colour, int digit); // 32 x 32 star with a digit 0 .. 9

} // namespace reslib::artwork
