#include "generators/formTippeditor.h"

void formTippeditor::Diagonalsystem_erzeugen(const std::string&) {}
