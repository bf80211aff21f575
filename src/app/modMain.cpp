#include "app/modMain.h"
#include "platform/FileAt.h"

#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/helpdoc/HelpFiles.h"
#include "app/modSprache.h"
#include "core/MadeFiles.h"
#include "core/CheckComponents.h"
#include "core/DoEvents.h"
#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/Globals.h"
#include "core/StartRegistrations.h"
#include "core/SystemPakete.h"
#include "core/VbRuntime.h"
#include "core/modFunktionen.h"
#include "core/modLAND.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "draws/DrawHistory.h"
#include "filters/modGetFilterFile.h"
#include "generators/Entries.h"
#include "platform/Modal.h"
#include "platform/OpenToRead.h"
#include "platform/Paths.h"
#include "platform/ShippedFile.h"
#include "platform/TestLog.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/FolderLock.h"
#include "platform/com.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/TestScript.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/FitTexts.h"
#include "platform/ui/ToolTipWrap.h"
#include "rcexport/RcExportForm.h"
#include "slips/Entries.h"
#include "slips/modSpielschein.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <curl/curlver.h>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace modMain {

namespace {

QPointer<frmMain> gMainWindow;
QPointer<frmSplash> gSplash;
// the splash was clicked before the main window could be loaded
bool gMainWindowWanted = false;

bool exists(const std::string& p)
{
    return platform::WhatLiesAt(p).error == 0;
}

} // namespace

frmMain* MainWindow()
{
    return gMainWindow.data();
}

std::string CommandLineFromArgs(int argc, char** argv)
{
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    // The user's own bytes first: a Latin-1 name can have a UTF-8 namesake
    // beside it, and the name given is the one meant. Else a name made on a
    // Latin-1 system enters as UTF-8, as every stored text is.
    if (!platform::IsValidUtf8(commandLine) && exists(commandLine))
        return commandLine;
    return platform::ToUtf8(commandLine);
}

std::vector<Component> RequiredComponents()
{
    const std::string qt = std::to_string(QT_VERSION_MAJOR) + "." + std::to_string(QT_VERSION_MINOR) + ".0";
    const std::string curl =
        std::to_string(LIBCURL_VERSION_MAJOR) + "." + std::to_string(LIBCURL_VERSION_MINOR) + ".0";
    auto lib = [](const char* soname) { return [soname] { return ProbeSharedLibrary(soname); }; };
    return {
        {"libQt6Core.so.6", "libqt6core6", qt, lib("libQt6Core.so.6")},
        {"libQt6Gui.so.6", "libqt6gui6", qt, lib("libQt6Gui.so.6")},
        {"libQt6Widgets.so.6", "libqt6widgets6", qt, lib("libQt6Widgets.so.6")},
        {"libQt6PrintSupport.so.6", "libqt6printsupport6", qt, lib("libQt6PrintSupport.so.6")},
        {"libcurl.so.4", "libcurl4", curl, [] { return ProbeCurl(); }},
    };
}

bool StartCheck(const std::vector<Component>& table)
{
    std::string text;
    const ComponentCheck check = CheckComponents(table, &text);
    if (check)
        return true;
    if (!check.error.empty())
        modSevMsgbox::MsgBox(check.error, modSevMsgbox::vbInformation, ExeName());
    // the log as it lies on disk; what was meant for it when it cannot be read
    if (auto onDisk = platform::ReadTextFile(platform::ProgPath("LADEFEHLER.LOG"), lesegrenzen::kAnzeigeText))
        text = *onDisk;
    modSevMsgbox::ShowMsgBox(text, modSevMsgbox::vbCritical + modSevMsgbox::vbOKOnly,
                             ExeName() + " " + gVersion + " konnte nicht gestartet werden!");
    return false;
}

void CopyShippedHelp()
{
    platform::ProvideShippedFile(helpfiles::kDocument);
    platform::ProvideShippedFile(helpfiles::kText);
}

void ShowMainWindowEarly()
{
    if (!gMainWindow) {
        gMainWindowWanted = true;
        return;
    }
    gMainWindow->show();
    gMainWindow->raise();
    gMainWindow->activateWindow();
}

namespace {

// The start's steps in their order; the numbers are those of the start log.

// The program folder, made when missing and locked for this copy.
bool TakeProgramFolder(const std::string& exe)
{
    // 1
    gVersion = TIRVO_VERSION;
    // without its folder the program can keep nothing, not even the check's
    // log: say so and end
    if (!platform::EnsureFolder(platform::ProgramFolder())) {
        modSevMsgbox::ShowMsgBox("Der Programmordner\n" + platform::ProgramFolder() + "\nkann nicht angelegt werden.",
                                 modSevMsgbox::vbCritical + modSevMsgbox::vbOKOnly,
                                 exe + " " + gVersion + " konnte nicht gestartet werden!");
        return false;
    }
    // two copies on one folder would delete each other's backups and filter
    // one list at once: the second one ends before it changes anything
    std::string lockWhy;
    switch (platform::LockFolder(platform::ProgramFolder(), &lockWhy)) {
    case platform::FolderLockResult::Taken:
        break;
    case platform::FolderLockResult::HeldElsewhere:
        modSevMsgbox::ShowMsgBox(exe + " läuft bereits mit dem Programmordner\n" + platform::ProgramFolder() +
                                     (lockWhy.empty() ? std::string() : "\nunter dem Benutzer " + lockWhy + ".") +
                                     "\nEs kann nur ein " + exe + " je Programmordner laufen.",
                                 modSevMsgbox::vbExclamation + modSevMsgbox::vbOKOnly, exe + " " + gVersion);
        return false;
    case platform::FolderLockResult::Failed:
        modSevMsgbox::ShowMsgBox("Der Programmordner\n" + platform::ProgramFolder() + "\nlässt sich nicht sperren.\n" +
                                     lockWhy,
                                 modSevMsgbox::vbCritical + modSevMsgbox::vbOKOnly,
                                 exe + " " + gVersion + " konnte nicht gestartet werden!");
        return false;
    }
    return true;
}

// The data folder from the registry, stored there on the first start.
void FindDataFolder(const std::string& exe)
{
    // 3
    namespace reg = platform::registry;
    if (auto v = reg::Query(reg::Root::CurrentUser, exe, "ORDNER"))
        gDatenOrdner = v->text;
    if (gDatenOrdner.empty()) {
        gDatenOrdner = platform::ToUtf8(platform::ProgramFolder()) + "/";
        reg::SetString(reg::Root::CurrentUser, exe, "ORDNER", gDatenOrdner);
    }
}

void BeginStartLog(const std::string& exe)
{
    // 4
    gStartLogDatei = platform::ProgPath("PROGRAMMSTART.LOG");
    std::string installDate;
    if (exists(gStartLogDatei))
        installDate = modFunktionen::GetInstallationsDatum(gStartLogDatei);
    // emptied, not removed: a link there stays, its file is written
    OpenStartLog(false);
    WriteStartLog("");
    WriteStartLog(exe + " " + gVersion + " Startprotokoll");
    WriteStartLog("");
    if (!installDate.empty())
        WriteStartLog("Installations-Datum:" + std::string(41, ' ') + installDate);
    WriteStartLog(gDatenOrdner);
    WriteStartLog("Pfadvariable gesetzt");
}

// A step of the start. From the REGDLL step on a failing step is skipped
// when asked to.
class StartStep {
public:
    void SkipFailures() { mSkip = true; }
    template <typename F>
    void operator()(F&& f)
    {
        if (!mSkip) {
            f();
            return;
        }
        try {
            f();
        } catch (const std::exception& e) {
            WriteStartLog("Schritt übersprungen: " + FileErrorBox::Text(e));
        } catch (...) {
            WriteStartLog("Schritt übersprungen");
        }
    }

private:
    bool mSkip = false;
};

// The main settings and the note of made files are read at every start: one
// that cannot be read (too large, a folder, a pipe, no permission) is told in
// one box, and the run goes on with defaults kept in memory, the file as the
// user left it.
// The log of the note's work files is left as it is the same way.
void KeepUnreadableSettings(const std::vector<std::string>& files)
{
    std::string text;
    for (const std::string& f : files)
        if (const int err = platform::profile::KeepInMemoryUnlessReadable(f, lesegrenzen::kEinstellungen)) {
            const std::string satz = platform::RefusalText(f, err, lesegrenzen::kEinstellungen);
            text += "\r\n\r\n" + FileErrorBox::Text(f, satz.empty() ? err : 0, satz);
        }
    // the registry's store the same way: its recent lists stay empty for the run
    if (const int err = platform::registry::Refusal()) {
        const std::string satz = platform::RefusalText(platform::registry::StorePath(), err, lesegrenzen::kEinstellungen);
        text += "\r\n\r\n" + FileErrorBox::Text(platform::registry::StorePath(), satz.empty() ? err : 0, satz);
    }
    if (const std::string log = MadeFiles::WorkLogRefusal(); !log.empty())
        text += "\r\n\r\n" + log;
    if (text.empty())
        return;
    WriteStartLog("Einstellungen nicht lesbar");
    modSevMsgbox::ShowMsgBox("Diese Einstellungen können nicht gelesen werden:" + text +
                                 "\r\n\r\nDas Programm arbeitet mit Voreinstellungen weiter und lässt die Datei "
                                 "unverändert.",
                             modSevMsgbox::vbExclamation + modSevMsgbox::vbOKOnly, "Einstellungen nicht lesbar");
}

// The main INI, what a killed run left, the macro, the shipped files and the language.
void ReadSettings(const std::string& exe)
{
    // 5
    gHauptIni = platform::ProgPath("INI/" + exe + ".ini");
    // the guarantee's folder setting beside them
    KeepUnreadableSettings({gHauptIni, platform::ProgPath("INI/GemachteDateien.ini"), platform::ProgPath("Pfade.ini")});
    WriteStartLog(gHauptIni + " lesen");
    ReadMainIni();
    // what a killed run left half written goes before anything is written
    // anew, wherever it lies, by the note alone
    MadeFiles::Sweep();
    // 6
    WriteStartLog("Makodatei festlegen");
    if (vb::Trim(gMakroDatei).empty())
        gMakroDatei = platform::ProgPath("Makro/MAIN.mak");
    // an older INI's absolute path into this folder is kept relative from now on
    const std::string makroGespeichert = modSubroutinen::ReadIni("Filter-Makro", "Name", "", gHauptIni, 1024);
    if (const std::string relativ = platform::StoredPath(gMakroDatei);
        vb::TrimBlanks(makroGespeichert).starts_with("/") && !relativ.empty() && relativ.front() != '/')
        modSubroutinen::WriteIni("Filter-Makro", "Name", relativ, gHauptIni);
    // the language libraries come from the installed files
    if (std::string error; !platform::com::CopyShippedLibraries(&error))
        WriteStartLog(error);
    CopyShippedHelp();
    // 7
    if (vb::Trim(gSpielscheinTyp).empty()) {
        modSprache::CreateSprachbibliothek(0);
        WriteStartLog("Deutsch als Sprache gewählt");
        modSubroutinen::WriteIni("ALLGEMEIN", "Sprache", "0", gHauptIni);
    }
}

// 8: REGDLL registers the type library, and a failing step is skipped from here on.
void RegisterLibraries(StartStep& step)
{
    step.SkipFailures();
    step([&] {
        const auto r = Module1::ShellRegTypeLib(platform::ProgPath("DLL/RZSollwert.dll"), true);
        if (!r.warning.empty())
            modSevMsgbox::MsgBox(r.warning, modSevMsgbox::vbExclamation, ExeName());
        if (r.code == 0)
            WriteStartLog("RZSollwert.dll registriert");
        else
            WriteStartLog("RZSollwert.dll  konnte nicht registriert werden!");
    });
}

// The splash, the file type and the environment.
void PrepareEnvironment(StartStep& step)
{
    // 9
    step([&] {
        WriteStartLog("Erzeuge Umgebung");
        WriteStartLog("Lade Splash");
        gSplash = new frmSplash([] { ShowMainWindowEarly(); });
        gSplash->Form_Load();
        gSplash->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        WriteStartLog("Splash wird angezeigt");
    });
    // 10
    gToolTipsAnzeigen = -1;
    // 11
    step([&] {
        WriteStartLog("Registriere Datei-Typ *.qxt");
        modExtensionRegistrieren::RegisterFileExtension(".qxt");
        WriteStartLog("Datei-Typ registriert");
    });
    // 12
    step([&] {
        WriteStartLog("Erzeuge Umgebungsvariablen");
        gControlsIni = platform::ProgPath("INI/Controls.ini");
        gBasefileDa0 = platform::ProgPath("DAT/5aus50.da0");
        gBasefileDat = platform::ProgPath("DAT/5aus50.dat");
        gTausenderTrenner = modFunktionen::GetTausenderTrennzeichen();
        gDezimalTrenner = modFunktionen::GetDezimalTrennzeichen();
        WriteStartLog("Umgebungsvariablen erzeugt");
    });
}

// The game from the slip type, its draws file, folders and ranges.
void ChooseGame(StartStep& step)
{
    // 13
    step([&] { ReadMainIni(); });
    // 14: the game type always follows the slip type here
    std::string drawFile;
    step([&] {
        gSpielart = SpielartFuer(gSpielscheinTyp);
        gZiehungKurzLaenge = 5;
        drawFile = DrawFileName(gSpielart);
        WriteStartLog("Spielart: " + drawFile);
    });
    // 15
    step([&] {
        bool da = SelectZiehungenDatei();
        WriteStartLog(std::string("Ziehunsdaten vorhanden: ") + (da ? "True" : "False"));
    });
    // 16
    step([&] {
        WriteStartLog("Tipp-Layout festlegen");
        modLAND::SetSlipLayoutType();
        modGetFilterFile::SetSlipLayoutTypeHook(&modLAND::SetSlipLayoutType);
        WriteStartLog("Tipp-Layout OK!");
    });
    // 17
    step([&] {
        WriteStartLog("Ordner anlegen");
        CreateOrdner();
        WriteStartLog("Ordner OK!");
    });
    // 18
    step([&] {
        gZiehungsDatei = platform::ProgPath("DAT/" + drawFile);
        WriteStartLog(gZiehungsDatei);
        gTipplistenOrdner = TipFolderFor(gSpielscheinTyp, gSpielart);
        WriteStartLog(gTipplistenOrdner);
    });
    // 19
    gMaxZahl = 50;
    gMinEurozahl = 1;
}

// The base files, the stars, the tips per slip and the draws' record files.
void PrepareFiles(StartStep& step)
{
    // 20
    step([&] { PrepareBasefiles(); });
    // 21
    step([&] {
        gAnzStars = 12;
        modSubroutinen::WriteIni("Program", "AnzStars", "12", gHauptIni);
        gMaxEurozahl = gAnzStars;
    });
    // 22
    step([&] { ReadMainIni(); });
    // a stored tips-per-slip count that does not fit the slip's tip fields
    step([&] {
        if (auto zeile = modSpielschein::TippanzahlAusbessern(gHauptIni, gSpielscheinTyp))
            WriteStartLog(*zeile);
    });
    // the record files hold their draws texts' draws, whatever the files'
    // times: a text copied in, restored or cut since they were written
    step([&] {
        for (const std::string& m : draws::AlleSaetzeAbgleichen()) {
            WriteStartLog(m);
            modSevMsgbox::ShowMsgBox(m, modSevMsgbox::vbExclamation | modSevMsgbox::vbOKOnly, ExeName());
        }
    });
    // 23
    step([&] { ModEXPORT_TEXTFILE::FixDrawWeekLabels(); });
    // 24
    step([&] {
        WriteStartLog("Starte Ermittlung der InternetExplorerNr.");
        modInternetExplorerVersion::SetBrowserEmulation();
    });
}

void EndStartLog(const std::string& commandLine, StartStep& step)
{
    // 25
    WriteStartLog("Starte Anwendung");
    WriteStartLog("");
    CloseStartLog();
    // 26
    step([&] {
        if (const std::string refused = ExpandSystemPakete(commandLine); !refused.empty())
            modSevMsgbox::ShowMsgBox(refused, modSevMsgbox::vbExclamation, kSystemPaketeTitel);
    });
}

void OpenMainWindow(const std::string& commandLine)
{
    // 27
    gMainWindow = new frmMain(commandLine);
    gMainWindow->setAttribute(Qt::WA_DeleteOnClose);
    if (gMainWindowWanted)
        gMainWindow->show();
    gMainWindow->Form_Load();
    if (gSplash)
        gSplash->close();
    gMainWindow->show();
    gMainWindow->Form_Activate();
}

} // namespace

bool Main(const std::string& commandLine)
{
    const std::string exe = ExeName();
    if (!TakeProgramFolder(exe))
        return false;
    // before the first byte the start writes (the check's log, the registry):
    // a user's file at a work name is told from one a killed run left, and
    // the files written beside lists are noted, so that the clean-up at the
    // end tells them from the user's files of those names
    platform::EnsureFolder(platform::ProgPath("INI"));
    MadeFiles::Watch(platform::ProgPath("INI/GemachteDateien.ini"));
    // 2
    if (!StartCheck(RequiredComponents()))
        return false;
    FindDataFolder(exe);
    BeginStartLog(exe);
    StartStep step;
    ReadSettings(exe);
    if (commandLine == "REGDLL")
        RegisterLibraries(step);
    PrepareEnvironment(step);
    ChooseGame(step);
    PrepareFiles(step);
    EndStartLog(commandLine, step);
    OpenMainWindow(commandLine);
    return true;
}

int Run(int argc, char** argv)
{
    // nothing is written before the note of made files watches (Main), in
    // whatever order the start's steps come
    platform::HoldWritesUntilNoted();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(ExeName()));
    // every window and message box without an icon of its own shows the program icon
    QApplication::setWindowIcon(modXPIcon::ProgramIcon());
    ui::InstallQtTranslations();
    ui::ApplyProgramFont();
    ui::KeepToolTipsOnScreen();
    ui::InstallModalHandlers();
    FileErrorBox::ReportSettingsWrites();
    // a run's DoEvents() is one of its progress steps
    SetDoEventsHook([] { ui::RunScope::YieldStep(); });
    slips::entries::CreateOrdner = &CreateOrdner;
    generators::entries::Register();
    modGetFilterFile::RegisterJournalCompleters();
    slips::entries::Do_SAVE_RC = &rcexport::SaveFromForm;
    slips::entries::CommandLine = CommandLineFromArgs(argc, argv);
    SetRestartHandler([] {
        if (gMainWindow)
            gMainWindow->close();
        // the new copy takes the folder over from this closing one
        platform::UnlockFolder(platform::ProgramFolder());
        platform::shell::Start(platform::shell::KnownProgram::ThisProgram, {}, false);
    });

    platform::modal::TestResponder::LoadFromEnvironment();
    platform::modal::TestResponder::SetUnanswered([](const std::string&) { std::_Exit(3); });

    // answers a test queued but no modal took: each logged, and a run that
    // went well otherwise ends with exit code 5
    auto finish = [](int code) {
        size_t unused = platform::modal::TestResponder::ReportUnused();
        return code == 0 && unused > 0 ? 5 : code;
    };
    // the script starts with the program, so that its steps reach a window
    // start-up shows (the options of a first start); other steps wait for
    // the end of start-up
    const char* script = std::getenv("TIRVO_TEST_SCRIPT");
    if (script && *script)
        ui::TestScript::Start(script, [] { return static_cast<QWidget*>(gMainWindow.data()); }, true);
    try {
        if (!Main(CommandLineFromArgs(argc, argv)))
            return finish(1);
    } catch (const std::exception& e) {
        modSevMsgbox::ShowMsgBox("Beim Programmstart ist ein Fehler aufgetreten:\n" + FileErrorBox::Text(e),
                                 modSevMsgbox::vbCritical, ExeName());
        return finish(1);
    }
    if (script && *script) {
        ui::TestScript::StartupComplete();
    } else if (const char* c = std::getenv("TIRVO_TEST_CLOSE_AFTER_START"); c && *c == '1') {
        QTimer::singleShot(0, [] {
            if (gMainWindow)
                gMainWindow->close();
        });
    }
    return finish(app.exec());
}

} // namespace modMain
