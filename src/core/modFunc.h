#pragma once
// The standard question and warning about files.
#include <string>

namespace modFunc {

// "Datei bereits vorhanden": Yes (6), No (7) or Cancel (2).
int AskFileExists(const std::string& path);
// "Die Datei wurde nicht gespeichert!"
void ShowNotSaved();

} // namespace modFunc
