/*
 * Wraps ShowMsgBox in two fixed German messages: a question about an existing file, whose answer
 * goes back to the caller, and a plain warning.
 */
#include "core/modFunc.h"

#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"

namespace modFunc {

using namespace modSevMsgbox;

int AskFileExists(const std::string& path)
{
    return ShowMsgBox("Die Datei: \r\n" + path + "\r\n existiert bereits!\r\nMöchten Sie eine Kopie erstellen?",
                      vbYesNoCancel + vbQuestion, "Datei bereits vorhanden");
}

void ShowNotSaved()
{
    ShowMsgBox("Die Datei wurde nicht gespeichert!", vbExclamation, modSubroutinen::ExeName());
}

} // namespace modFunc
