#pragma once
// The tip and system editor.
#include <string>

class formTippeditor {
public:
    // With "MKDIAG": every diagonal system of 6 to 50 numbers for 0 to 4 bank
    // numbers, without asking.
    static void Diagonalsystem_erzeugen(const std::string& mode);
};
