#include "app/modMain.h"
#include "platform/FileAt.h"

#include "core/Basefile.h"
#include "core/Globals.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "platform/ui/WaitCursor.h"

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace modMain {

namespace {

const char* const kProgramName = "TIRVO2022";

// Below the program folder, parents before their children.
const char* const kOrdner[] = {
    "INI", "Makro", "Systeme", "Systeme/Eigene",
    "Systeme/Eigene/Bank0", "Systeme/Eigene/Bank1", "Systeme/Eigene/Bank2", "Systeme/Eigene/Bank3",
    "Systeme/Eigene/Bank4", "Systeme/Garantie",
    "Systeme/Garantie/Bank0", "Systeme/Garantie/Bank1", "Systeme/Garantie/Bank2", "Systeme/Garantie/Bank3",
    "Systeme/Garantie/Bank4", "Systeme/Profi",
    "Systeme/Profi/Bank0", "Systeme/Profi/Bank1", "Systeme/Profi/Bank2", "Systeme/Profi/Bank3",
    "Systeme/Profi/Bank4", "Textdateien", "Dokumente", "DAT", "Zips", "Online", "INFO",
};

// One level, only when no folder of that name (in any letter case) exists;
// errors are ignored.
void createFolder(const std::string& relative)
{
    platform::EnsureFolder(platform::ProgPath(relative));
}

// A folder name taken from the settings must stay one folder below the
// program folder.
bool isPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

std::string pristinePath()
{
    return gBasefileDa0.empty() ? platform::ProgPath("DAT/5aus50.da0") : platform::ResolveCase(gBasefileDa0);
}

std::string workingPath()
{
    return gBasefileDat.empty() ? platform::ProgPath("DAT/5aus50.dat") : platform::ResolveCase(gBasefileDat);
}


} // namespace

void CreateOrdner()
{
    for (const char* folder : kOrdner)
        createFolder(folder);
    std::string typ(vb::Trim(gSpielscheinTyp));
    if (!isPlainName(typ))
        return;
    createFolder(typ);
    std::string art(vb::Trim(gSpielart));
    if (isPlainName(art))
        createFolder(typ + "/" + art);
}

void CreateBasefile()
{
    modSevMsgbox::ShowMsgBox("Zur Ausführung des Programmes werden noch Dateien benötigt.\r\n"
                             "Diese sind aufgrund ihrer Größe nicht im Lieferumfang enthalten.\r\n"
                             "Die benötigten Dateien werden jetzt erzeugt.\r\n\r\n"
                             "Klicken Sie auf [OK] um den Vorgang zu starten.",
                             modSevMsgbox::vbInformation | modSevMsgbox::vbOKOnly, kProgramName);
    ui::WaitCursor hourglass;
    if (Basefile::Generate(pristinePath())) {
        WriteStartLog("BASEFILE erzeugt", true);
        return;
    }
    WriteStartLog("BASEFILE fehlt!", true);
    modSevMsgbox::ShowMsgBox("Die Datei(en) konnten nicht erzeugt werden!\r\nBitte wenden Sie sich an den Hersteller.",
                             modSevMsgbox::vbCritical | modSevMsgbox::vbOKOnly, kProgramName);
    std::exit(1);
}

void PrepareBasefiles()
{
    const bool made = !Basefile::IsComplete(pristinePath());
    if (made)
        CreateBasefile();
    std::string dat = workingPath();
    // a base made anew replaces the working copy through its door: a link
    // there stays, its file is written
    if ((made || platform::WhatLiesAt(dat).error != 0) && platform::CopyFileAtomic(pristinePath(), dat))
        WriteStartLog((gBasefileDat.empty() ? dat : gBasefileDat) + " erzeugt", true);
}

bool RestoreBasefile()
{
    ui::WaitCursor hourglass;
    std::string da0 = pristinePath(), dat = workingPath();
    if (!Basefile::IsComplete(da0))
        return false;
    // a working copy nothing has changed stays: 50 MB are not written at
    // every end for the same bytes
    if (Basefile::SameBytes(da0, dat))
        return true;
    // Replaced by a rename: a list still open on the old working copy keeps
    // reading that until it is closed.
    return platform::CopyFileAtomic(da0, dat);
}

} // namespace modMain
