// The "?" menu: help document, program information and the update program.
#include "app/frmMain.h"
#include "platform/FileAt.h"

#include "app/ActionHandlers.h"
#include "app/frmHilfe.h"
#include "app/helpdoc/HelpFiles.h"

#include "core/Globals.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/Paths.h"
#include "platform/shell.h"

#include <filesystem>

namespace {

using modSevMsgbox::ShowMsgBox;

// The separator goes in front of each line but the first, so the text never ends in a line break.
// An empty string gives a blank line: {"a", "", "b"} becomes "a", an empty line, then "b".
std::string joinLines(std::initializer_list<std::string> lines)
{
    std::string text;
    bool first = true;
    for (const auto& l : lines) {
        text += (first ? "" : "\r\n") + l;
        first = false;
    }
    return text;
}

// Only a web address goes to the browser; anything else in the setting (a
// path, a command) is not opened.
bool isWebAddress(const std::string& address)
{
    std::string lower = platform::ToLowerAscii(address);
    return (lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0) &&
           address.find_first_of(" \t\r\n") == std::string::npos;
}

} // namespace

namespace actions {

void Handlers::Hilfe(frmMain& f, const Row&)
{
    // the help inside the program: nothing waits on the desktop's viewer;
    // the draws view has a section of its own
    ShowHilfe(&f, f.Ziehungen().Shown() ? "DrawsPanel" : "");
}

void Handlers::Info(frmMain&, const Row&)
{
    ShowMsgBox(joinLines({modMain::ExeName() + " " + gVersion,
                          "Tipps, Filter, Systeme und Auswertungen für Eurojackpot und EuroMillions.", "",
                          "Programmordner: " + platform::ProgramFolder(),
                          "Hilfe: " + platform::ProgPath(helpfiles::kDocument)}),
               modSevMsgbox::vbInformation, modMain::ExeName() + " " + gVersion);
}

void Handlers::Update(frmMain& f, const Row&)
{
    f.StartUpdate();
}

} // namespace actions

void frmMain::StartUpdate()
{
    const std::string exe = modMain::ExeName();
    const std::string title = exe + " - Updateinfo";
    const std::string updater = platform::shell::PathOf(platform::shell::KnownProgram::Updater);
    // Only a regular file counts as the updater. A missing file or a folder of that name leads to
    // the download branch below.
    if (platform::WhatLiesAt(updater).kind == platform::FileKind::Regular) {
        std::string prompt = joinLines({"Diese Funktion startet jetzt das externe Update-Programm.",
                                        exe + " wird währenddessen vorübergehend beendet.",
                                        "Stellen Sie sicher, daß Ihr PC mit dem Internet verbunden ist.", "",
                                        "Soll jetzt geprüft werden ob ein neues Update verfügbar ist?"});
        if (ShowMsgBox(prompt, modSevMsgbox::vbInformation + modSevMsgbox::vbYesNo, title) != modSevMsgbox::vbYes)
            return;
        // The updater is started before the window closes, and only after a Yes; with No the
        // program simply runs on.
        platform::shell::Start(platform::shell::KnownProgram::Updater, {}, false);
        close();
        return;
    }

    // Trimmed first, because a blank left at either end would make isWebAddress refuse an
    // otherwise good address.
    std::string address(vb::Trim(modSubroutinen::ReadIni("TRANSFER", "UpdateAdresse", "", gHauptIni, 1024)));
    const bool web = isWebAddress(address);
    std::string where = web ? address
                            : "(keine Download-Adresse eingestellt: [TRANSFER] UpdateAdresse in " + gHauptIni + ")";
    std::string prompt = joinLines({"Die Datei update.exe konnte nicht gefunden werden!", "", updater,
                                    "Wenn Sie diese Datei irrtümlich gelöscht haben,",
                                    "können Sie die update.exe aus dem Internet herunterladen.",
                                    "Sie finden die Datei im Internet unter:", "", where});
    // The message appears even without a usable address, since it then names the setting to fill
    // in. In that case Yes acts like No: nothing is opened and the window stays.
    if (ShowMsgBox(prompt, modSevMsgbox::vbCritical + modSevMsgbox::vbYesNo, title) != modSevMsgbox::vbYes || !web)
        return;
    platform::shell::Open(address);
    close();
}
