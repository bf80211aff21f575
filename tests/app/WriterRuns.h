#pragma once
// Runs of the real program through every action of the main window that
// writes a file, each run once as a user would, with the least it needs (a
// list open, a base list chosen in a folder of the user's, the draws
// present, answers to its boxes and file dialogs), each a start of its own
// over one prepared folder; and what a run wrote: the test driver's file log
// of the program folder, the listings of the program folder and the user's
// folder before and after the run, and a watch on the user's folder.
//
// The rules this file keeps for the program as a whole:
//
// Planted files: every action of `actions::Table()` that writes has a run in
// `tests/app/WriterRuns.h` keyed by its `actions::Act`, every other one a reason in its list of
// actions that write nothing (`PlantedFilesActions`); `PlantedFilesE2E` plants a user's file
// (plain, write-protected, a link to a file elsewhere) at each name a run wrote and at the names
// earlier versions used, and wants each kept byte for byte or named in one box.
#include "E2E.h"
#include "TipRows.h"

#include "app/Actions.h"
#include "platform/TextFile.h"
#include "platform/registry.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace testenv {

struct WriterRun {
    const char* was;   // what it runs, in letters only: its test name
    actions::Act act;  // None: a step outside the action table (the start, a filter through the grid)
    std::vector<std::string> args, answers, script;
};

// The actions that write no file a user may hold, with the reason.
struct QuietAction {
    actions::Act act;
    const char* why;
};

// Where the runs work: the program folder, its tip folder with the open
// list, and a folder of the user's outside it with the base list.
struct RunFolders {
    std::string home, tips, eigene;
    std::string list() const { return tips + "/Woche.qxt"; }
    std::string basis() const { return eigene + "/Basis.qxt"; }
    // a list of the user's folder with a number choice in its companion
    std::string zahlen() const { return eigene + "/Zahlen.qxt"; }
};

// Every run, keyed by its action. The names typed into save and open
// dialogs and input boxes are the user's own.
inline std::vector<WriterRun> WriterRunsOf(const RunFolders& f)
{
    using A = actions::Act;
    const std::string l = f.list(), tips = f.tips, e = f.eigene;
    const std::string esc = "key frmMain Escape";
    // a filter dialog: one option changed and saved into the macro
    auto filterDialog = [&](const char* key, A act, int n) {
        const bool range = n == 7 || n == 13;   // the range dialogs ask before they save and tell where
        return WriterRun{key, act, {l}, range ? std::vector<std::string>{"msgbox Yes", "msgbox OK"} : std::vector<std::string>{},
                         {esc, "click mnuFilter_Item(" + std::to_string(n) + ")", "click cmdButton(1)", "click cmdButton(0)"}};
    };
    const std::vector<std::string> macroSave = {"set FrameOptionen(0) 1", "set chkF01(2) 1", "set chkF01(3) 1",
                                                "click cmdButton(1)", "click cmdButton(0)"};
    auto withMacroSave = [&](std::vector<std::string> open) {
        open.insert(open.end(), macroSave.begin(), macroSave.end());
        return open;
    };
    return {
        {"Start", A::None, {}, {}, {}},
        {"FilterShortenAndReset", A::None, {l}, {}, {"header Grid1 4", "cell Grid1 1 4", "click cmdShorten", "click cmdShorten"}},
        {"TypedDraw", A::None, {l}, {}, {"click Coolbar1/btnWeels", "type ZQGrid 1 3 02"}},
        // Datei
        {"Neu", A::Neu, {}, {"open " + tips + "/Neu.qxt", "window Systemauswahl close"}, {esc, "click mnuNeu"}},
        {"Oeffnen", A::Oeffnen, {}, {"open " + l}, {esc, "click mnuÖffnen"}},
        {"Loeschen", A::Loeschen, {l}, {"msgbox Yes"}, {esc, "click mnuLöschen"}},
        {"SpeichernUnter", A::SpeichernUnter, {l}, {"save " + e + "/Kopie.qxt"}, {esc, "click mnuSpeichernUnter"}},
        {"Schliessen", A::Schliessen, {l}, {}, {esc, "click mnuClose"}},
        {"ProtokollDrucken", A::ProtokollDrucken, {l}, {"printer " + e + "/Protokoll.pdf"},
         {esc, "click mnuProtokollblatt(0)"}},
        {"TippreihenlisteDrucken", A::TippreihenlisteDrucken, {l}, {"printer " + e + "/Liste.pdf"},
         {esc, "click mnuProtokollblatt(1)", "click cmdButton(1)", "click cmdButton(0)"}},
        {"ImportTippliste", A::ImportTippliste, {}, {"open " + e + "/Import.txt"},
         {esc, "click mnuImportItem(1)", "click cmdButton(4)", "click cmdButton(3)", "click cmdButton(0)"}},
        {"ImportSystem", A::ImportSystem, {}, {"open " + e + "/System.txt", "msgbox OK"},
         {esc, "click mnuImportItem(2)", "click cmdButton(4)", "click cmdButton(3)", "click cmdButton(0)"}},
        {"ExportTippliste", A::ExportTippliste, {l}, {},
         {esc, "click mnuExport_Tippliste(0)", "click cmdButton(3)", "click cmdButton(0)"}},
        {"ExportZiehungen", A::ExportZiehungen, {}, {"msgbox OK"},
         {esc, "click mnuExport_Tippliste(1)"}},
        {"Druckersetup", A::Druckersetup, {}, {}, {esc, "click mnuDruckersetup", "click cmdButton(1)", "click cmdButton(0)"}},
        {"Recent", A::Recent1, {}, {}, {esc, "click mnuRecent(1)"}},
        {"Beenden", A::Beenden, {l}, {}, {esc, "click mnuBeenden"}},
        // Bearbeiten
        {"Zahlenauswahl", A::Zahlenauswahl, {l}, {},
         {esc, "click mnuEdit(1)", "click btnZahl(23)", "click btnZahl(5)", "click btnZahl(41)", "click btnZahl(17)",
          "click btnZahl(9)", "click cmdButton(8)", "click cmdButton(0)"}},
        {"Garantieberechnung", A::Garantieberechnung, {}, {},
         {esc, "click mnuEdit(2)", "click cmdButton(4)", "select fileDateiLaden 0", "click cmdButton(3)", "click cmdButton(0)"}},
        {"MakroEditorBearbeiten", A::MakroEditorBearbeiten, {}, {"save " + e + "/Eigen.mak"},
         withMacroSave({esc, "click mnuEdit(3)"})},
        {"Tippextraktor", A::Tippextraktor, {l}, {"open " + f.basis(), "msgbox Yes"},
         {esc, "click mnuEdit(4)", "click cmdButton(4)", "set sevFrame2 0", "set sevFrame1 1", "set sevText1(0) 2",
          "set sevText1(1) 1", "click cmdButton(3)", "click cmdButton(0)"}},
        {"TipplistenVerbinden", A::TipplistenVerbinden, {}, {"input Verbund", "msgbox OK"},
         {esc, "click mnuEdit(5)", "select File1 0", "select File1 1", "click cmdListbinding", "click cmdBeenden"}},
        {"MehrfachreihenLoeschen", A::MehrfachreihenLoeschen, {l}, {"msgbox Yes"}, {esc, "click mnuEdit(6)"}},
        {"EurozahlenEditor", A::EurozahlenEditor, {l}, {},
         {esc, "click mnuEdit(7)", "click chkSTAR(2)", "click chkSTAR(6)", "click cmdButton(1)", "click cmdButton(0)"}},
        {"TippEditor", A::TippEditor, {l}, {"open " + l, "save " + e + "/Editor.qxt"},
         {esc, "click mnuEdit(8)", "click cmdButton(3)/1", "type Grid1 1 3 33", "click cmdButton(2)", "click cmdButton(0)"}},
        {"Gruppenspiel", A::Gruppenspiel, {}, {"cancel", "msgbox OK", "save " + tips + "/Gruppe.qxt"},
         {"click Coolbar1/btnEdit:Gruppenspiel", "type Grid1 1 6 1 2 3 4 5 6", "type Grid1 1 4 5", "click cmdButton(4)",
          "click cmdButton(3)", "click cmdButton(0)"}},
        {"ScheinNrEditor", A::ScheinNrEditor, {l}, {},
         {esc, "click mnuEdit(10)", "click cmdButton(3)", "click cmdButton(1)", "click cmdButton(0)"}},
        {"BasistippExtrahieren", A::BasistippExtrahieren, {f.zahlen()}, {"msgbox OK", "open " + f.basis(), "msgbox OK"},
         {esc, "click mnuEdit(11)"}},
        {"TipplisteReparieren", A::TipplisteReparieren, {l}, {"msgbox Yes", "msgbox OK"}, {esc, "click mnuEdit(12)"}},
        {"Eigensystem", A::Eigensystem, {l}, {"msgbox Yes", "msgbox OK"}, {esc, "click mnuEdit(13)"}},
        {"Gleichverteilung", A::Gleichverteilung, {f.zahlen()}, {"msgbox OK"},
         {esc, "click mnuEdit(14)", "set Dir1 " + e, "dblclick File1 Basis.qxt", "set Text1 1", "click cmdButton(2)",
          "click cmdButton(0)"}},
        // Filter
        {"FilterMakroEditor", A::FilterMakroEditor, {}, {"save " + e + "/Eigen.mak"},
         withMacroSave({esc, "click mnuFilter_Item(0)"})},
        {"F01", A::F01, {l}, {}, {esc, "click mnuFilter_Item(1)", "set chkOption(2) 1", "click cmdButton(1)", "click cmdButton(0)"}},
        filterDialog("F02", A::F02, 2), filterDialog("F03", A::F03, 3), filterDialog("F04", A::F04, 4),
        filterDialog("F05", A::F05, 5), filterDialog("F06", A::F06, 6), filterDialog("F07", A::F07, 7),
        filterDialog("F08", A::F08, 8), filterDialog("F09", A::F09, 9), filterDialog("F10", A::F10, 10),
        filterDialog("F11", A::F11, 11), filterDialog("F12", A::F12, 12), filterDialog("F13", A::F13, 13),
        filterDialog("F14", A::F14, 14), filterDialog("F15", A::F15, 15),
        {"F30", A::F30, {l}, {},
         {esc, "click mnuFilter_Item(30)", "click cmdButton(4)", "set chkDelete(0) 1", "set txtMin(0) 0", "set txtMax(0) 0",
          "click cmdButton(2)", "click cmdButton(0)"}},
        // Zusatzfilter
        {"Reset", A::Reset, {l}, {},
         {"header Grid1 4", "cell Grid1 1 4", "click cmdShorten", esc, "click mnuZusatzfilter(0)"}},
        {"ZF01", A::ZF01, {l}, {},
         {esc, "click mnuZusatzfilter(2)", "set txtVal(0) 2", "set txtVal(1) 3", "click cmdButton(2)", "click cmdButton(0)"}},
        {"ZF02", A::ZF02, {l}, {"input Kombi"},
         {esc, "click mnuZusatzfilter(3)", "click cmdButton(4)", "click cmdButton(2)/1", "click cmdButton(0)"}},
        {"ZF03", A::ZF03, {l}, {},
         {esc, "click mnuZusatzfilter(4)", "cell Grid1 3 6", "set txtZhgAnz 2", "select cmbVON 0", "select cmbBis 0",
          "click cmdButton(3)", "click cmdButton(2)", "click cmdButton(0)"}},
        {"ZF04", A::ZF04, {l}, {},
         {esc, "click mnuZusatzfilter(5)", "set chkVerhältnis(1) 1", "set chkVerhältnis(2) 1", "click cmdButton(2)",
          "click cmdButton(0)"}},
        {"ZF05", A::ZF05, {l}, {}, {esc, "click mnuZusatzfilter(6)", "click cmdButton(2)", "click cmdButton(0)"}},
        {"ZF06", A::ZF06, {l}, {"msgbox OK"},
         {esc, "click mnuZusatzfilter(7)", "set chkM(0) 0", "set chkN(0) 0", "click cmdButton(1)", "click cmdButton(0)"}},
        {"ZF07", A::ZF07, {l}, {},
         {esc, "click mnuZusatzfilter(8)", "click cmdButton(5)", "set chkConnector(0) 1", "click cmdButton(2)",
          "click cmdButton(0)"}},
        {"ZF08", A::ZF08, {l}, {"input Saw"},
         {esc, "click mnuZusatzfilter(9)", "click cmdButton(5)", "click optSAW(0)", "click optSAW(2)", "click cmdButton(2)",
          "click cmdButton(0)"}},
        // Analyse
        {"ZahlenUndSterne", A::ZahlenUndSterne, {l}, {}, {esc, "click mnuAnalyse(0)", "click cmdButton(4)", "click cmdButton(0)"}},
        {"RennerUndPenner", A::RennerUndPenner, {l}, {}, {esc, "click mnuAnalyse(1)", "click cmdButton(0)"}},
        {"Filterflags", A::Filterflags, {l}, {}, {esc, "click mnuAnalyse(2)", "set sevText1 1000", "click cmdButton(0)"}},
        {"Ziehungsverlauf", A::Ziehungsverlauf, {l}, {}, {esc, "click mnuAnalyse(3)", "click cmdButton(0)"}},
        {"Zahlenfinder", A::Zahlenfinder, {l}, {},
         {esc, "click mnuAnalyse(4)", "set sevFrame4(0) 0", "set sevFrame4(1) 0", "set sevFrame4(3) 0", "set sevFrame4(4) 0",
          "set sevFrame4(5) 0", "set sevFrame4(6) 0", "set txtAnzahl 10", "click cmdOptimizer", "click cmdButton(0)"}},
        {"WochenMonateQuartale", A::WochenMonateQuartale, {l}, {}, {esc, "click mnuAnalyse(5)", "click cmdButton(0)"}},
        {"WahlzahlenImTipp", A::WahlzahlenImTipp, {l}, {"input Selten", "msgbox OK", "msgbox OK"},
         {esc, "click mnuAnalyse(6)", "click cmdButton(9)", "set txtWZMax 2", "click txtWZButton(0)", "set txtTREFFER 2",
          "click cmdButton(8)", "click cmdButton(7)", "click cmdButton(11)", "click cmdButton(12)", "click cmdButton(6)",
          "click cmdButton(0)"}},
        {"TippAnalysieren", A::TippAnalysieren, {l}, {"open " + f.basis()},
         {"click Coolbar1/btnAnalyse:9", "click cmdButton(2)", "click cmdButton(0)"}},
        {"WahlzahlenVergleichen", A::WahlzahlenVergleichen, {l}, {},
         {"click Coolbar1/btnAnalyse:8", "select File1 0", "select File1 1", "hover cmdButton(1)", "select Grid2 1",
          "click cmdButton(1)", "click cmdButton(0)"}},
        {"VorgabeTipp", A::VorgabeTipp, {l}, {"msgbox OK"},
         {"click Coolbar1/btnAnalyse:10", "set txtWahlzahlen 1 2 3 4 5 6", "click cmdButton(3)", "click cmdButton(0)"}},
        // the bar's own titles
        {"Protokoll", A::Protokoll, {l}, {}, {esc, "click mnuProtokoll"}},
        {"Tippreihen", A::Tippreihen, {l}, {}, {esc, "click mnuTippreihen"}},
        {"Spielschein", A::Spielschein, {l}, {"save " + e + "/Scheine.pdf"},
         {esc, "click mnuSpielschein", "click cmdButton(2)", "click cmdButton(0)"}},
        {"Ziehungen", A::Ziehungen, {l}, {}, {esc, "click mnuZiehungen", "type ZQGrid 1 3 02"}},
        {"ConvertZhgFile", A::ConvertZhgFile, {"MASTER"}, {"open " + e + "/eurojackpot.txt", "save " + e + "/konvertiert.txt"},
         {esc, "click mnuCZF", "click cmdButton(2)", "click cmdButton(1)", "click cmdButton(0)"}},
        // Gewinne
        {"TipplistenVergleichen", A::TipplistenVergleichen, {l}, {"folder " + tips},
         {esc, "click mnuGewinne(0)", "click cmdButton(3)/btnSeekFolder", "select File1 0", "select File1 1",
          "click cmdButton(2)", "click cmdButton(0)"}},
        {"TippreihenVergleichen", A::TippreihenVergleichen, {l}, {},
         {esc, "click mnuGewinne(1)", "select File1 0", "click cmdButton(2)", "click cmdButton(0)"}},
        {"Gewinne", A::Gewinne, {l}, {}, {esc, "click mnuGewinne(2)", "click cmdButton(3)", "cell sevGrid1 2 1", "click cmdButton(0)"}},
        {"Trefferbilanz", A::Trefferbilanz, {l}, {}, {esc, "click mnuGewinne(3)", "click cmdButton(3)", "click cmdButton(0)"}},
        // the grid's context menu and the macro button
        {"Optionen", A::Optionen, {}, {}, {esc, "click mnuOptionen", "click cmdButton(1)", "click cmdButton(0)"}},
        {"Mischen", A::Mischen, {l}, {"input 2", "msgbox OK"}, {"cell Grid1 2 6 right", "click mnuMainGridKontext(0)"}},
        {"Sortieren", A::Sortieren, {l}, {"msgbox OK"}, {"cell Grid1 1 5 right", "click mnuMainGridKontext(1)"}},
        {"MakroEditor", A::MakroEditor, {}, {"save " + e + "/Eigen.mak"}, withMacroSave({"click Coolbar1/btnMakro:1"})},
        {"MakroLaden", A::MakroLaden, {l}, {"open " + e + "/Geladen.mak"}, {"click Coolbar1/btnMakro:2"}},
    };
}

// The actions that write nothing a user may hold.
inline const std::vector<QuietAction>& QuietActions()
{
    using A = actions::Act;
    static const std::vector<QuietAction> quiet = [] {
        std::vector<QuietAction> q = {
            {A::Speichern, "hidden, a place kept: it does nothing"},
            {A::Recent2, "the same handler as the first recent list, with another name"},
            {A::Recent3, "the same handler as the first recent list, with another name"},
            {A::Recent4, "the same handler as the first recent list, with another name"},
            {A::Deutsch, "writes the language into the program's settings only"},
            {A::Englisch, "never on: the program speaks German only"},
            {A::Franzoesisch, "never on: the program speaks German only"},
            {A::SymboleKlein, "writes the tool bar's size into the program's settings only"},
            {A::SymboleMittel, "writes the tool bar's size into the program's settings only"},
            {A::SymboleGross, "writes the tool bar's size into the program's settings only"},
            {A::Schaltertext, "writes the tool bar's captions into the program's settings only"},
            {A::GewinnzahlenHervorheben, "changes the grid's colours only"},
            {A::Hilfe, "hands the help to the desktop; copies only into the program's Hilfe folder"},
            {A::Info, "shows the program's version"},
            {A::AnsichtAktualisieren, "reads the open list anew"},
            {A::Update, "starts the installed update program, which writes on its own"},
        };
        // kept places of the filter menu, never switched on
        for (A a : {A::F16, A::F17, A::F18, A::F19, A::F20, A::F21, A::F22, A::F23, A::F24, A::F25, A::F26, A::F27,
                    A::F28, A::F29})
            q.push_back({a, "a place kept in the filter menu, never on"});
        return q;
    }();
    return quiet;
}

// A file's identity and content as a run found it.
struct FileState {
    bool link = false;
    ino_t inode = 0;
    off_t size = 0;
    timespec mtime{};
    mode_t mode = 0;
    bool operator==(const FileState& o) const
    {
        return link == o.link && inode == o.inode && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && mode == o.mode;
    }
};

class WriterRunsE2E : public ProgramE2E {
protected:
    std::string tips() { return tipFolder(); }
    std::string list() { return folders().list(); }
    std::string basis_() { return folders().basis(); }
    std::string zahlen() { return folders().zahlen(); }
    // the user's own folder beside the program folder
    std::string eigene() { return tmp("Eigene"); }
    RunFolders folders() { return {home(), tips(), eigene()}; }
    std::vector<WriterRun> allRuns() { return WriterRunsOf(folders()); }
    WriterRun runNamed(const char* was)
    {
        for (const WriterRun& r : allRuns())
            if (std::string_view(r.was) == was)
                return r;
        throw std::logic_error(std::string("no run ") + was);
    }
    // the start and the steps that write beside the user's files in the
    // program folder: a start, group play, joining, a filter pass with
    // shortening and RESET, ZF01, the number distribution's search, the
    // macro editor's and the F01 dialog's saves, a typed draw, the
    // extractor's cascade, the number choice's direct transfer
    std::vector<WriterRun> runs()
    {
        const std::vector<WriterRun> all = allRuns();
        std::vector<WriterRun> some;
        // in this order: one after the other in one folder, the direct transfer last
        for (const char* key : {"Start", "Gruppenspiel", "TipplistenVerbinden", "FilterShortenAndReset", "ZF01",
                                "WahlzahlenImTipp", "FilterMakroEditor", "F01", "TypedDraw", "Tippextraktor",
                                "Zahlenauswahl"})
            for (const WriterRun& r : all)
                if (std::string_view(r.was) == key)
                    some.push_back(r);
        return some;
    }

    // The same folders for every pass: draws, a 13-row list with its
    // companion, two small lists to join, the base list, a text to import,
    // a results file to convert and a macro to load in the user's folder,
    // and the lists the recent files name.
    void prepareFolder()
    {
        std::filesystem::remove_all(eigene());
        std::filesystem::remove_all(tmp("xdg-data"));
        std::filesystem::remove(registryFile());
        usePreparedProgramFolder();
        writeDrawsText();
        WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\n[FRMMAIN]\r\nDontAscSave=1\r\n[MAINWINDOW]\r\n"
                             "DontAscShorten=1\r\n");
        std::filesystem::create_directories(tips());
        std::filesystem::create_directories(eigene());
        std::vector<TippSatz> rows;
        for (int i = 0; i < 13; ++i)
            rows.push_back(Row({1 + i, 14 + i, 27 + i % 10, 38 + i % 5, 44 + i % 7}, 1 + i % 12, 1 + (i + 3) % 12,
                               "100000" + std::to_string(i % 10)));
        WriteRows(list(), rows);
        WriteFile(tips() + "/Woche.ini",
                  platform::JoinCrLf({"[DATEI]", "Name=" + list(), "[ZAHLENAUSWAHL]", "Systemzahlen=", "Bankzahlen=",
                                      "SZ=0", "BZ=0", "[VERWENDET]",
                                      "FILTER=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
                                      "[SYSTEMAUSWAHL]", "PATH=unbekannt"}));
        WriteRows(tips() + "/A.qxt", {Row({1, 2, 3, 4, 5}, 1, 2, "0000001")});
        WriteRows(tips() + "/B.qxt", {Row({6, 7, 8, 9, 10}, 3, 4, "0000002")});
        // a list with a number choice of 1 .. 10, and a base list whose rows
        // hold five, four or none of them
        WriteRows(zahlen(), {Row({11, 12, 13, 14, 15}, 1, 2, "0000001")});
        WriteFile(eigene() + "/Zahlen.ini", "[DATEI ]\r\nName =" + zahlen() +
                                                "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=01 02 03 04 05 06 07 08 09 "
                                                "10\r\nBankzahlen=\r\n");
        WriteRows(basis_(), {Row({1, 2, 3, 4, 5}, 3, 4, "  11"), Row({6, 7, 8, 9, 10}, 5, 6, "  12"),
                             Row({1, 2, 3, 4, 6}, 7, 8, "  13"), Row({1, 2, 3, 4, 11}), Row({20, 21, 22, 23, 24})});
        // a system of six numbers for the guarantee
        std::string system;
        for (int skip = 6; skip >= 1; --skip) {
            std::string row;
            for (int n = 1; n <= 6; ++n)
                if (n != skip)
                    row += (row.empty() ? "" : " ") + std::to_string(n);
            system += row + "\r\n";
        }
        std::filesystem::create_directories(eigene() + "/Systeme");
        WriteFile(eigene() + "/Systeme/Voll6.txt", system);
        platform::profile::WriteString("Garantieberechnung", "Ordner", eigene() + "/Systeme", home() + "/Pfade.ini");
        WriteFile(eigene() + "/Import.txt", "5 11 17 23 29 1 2\r\n6 12 18 24 30 3 4\r\n");
        WriteFile(eigene() + "/System.txt", "5 11 17 23 29\r\n5 11 17 23 30\r\n");
        WriteFile(eigene() + "/eurojackpot.txt",
                  "Kopf\r\nx\t5\t3\t2021\t5\t12\t23\t34\t45\t5\t11\tu\t${Jackpot}\t0\trest\r\n");
        WriteFile(eigene() + "/Geladen.mak", "[FLAG]\r\nF007=30,60\r\n");
        platform::registry::SaveSetting("TIRVO2022", "RecentFiles", "1", list());
    }

    // The real draws of the reference file as the draws text, made-up
    // winners and quotas; the start builds the record files from it.
    void writeDrawsText()
    {
        const auto csv = platform::SplitLines(ReadFile(std::string(TIRVO_FIXTURES_DIR) +
                                                       "/draws/eurojackpot-draws-2020-2022.csv"));
        std::string text;
        for (size_t i = 1; i < csv.size(); ++i) {
            if (csv[i].empty())
                continue;
            std::vector<std::string> felder;
            std::stringstream zeile(csv[i]);
            for (std::string f; std::getline(zeile, f, ';');)
                felder.push_back(f);
            if (felder.size() < 8)
                continue;
            std::string line = std::to_string(i) + ";" + felder[0];
            for (size_t f = 1; f < 8; ++f)
                line += ";" + std::string(felder[f].size() < 2 ? "0" : "") + felder[f];
            for (int k = 0; k < 12; ++k)
                line += ";" + std::to_string(k + 1) + ";" + std::to_string(10 + k) + ",50";
            text += line + ";;\r\n";
        }
        WriteFile(home() + "/QXZQ2.TXT", text);
    }

    // Names the user typed in a run's answers (saves, opened files, printer
    // files and new names in input boxes), as paths under the program folder
    // or names in the tip folder.
    static bool typedByTheUser(const WriterRun& run, const std::string& rel, const std::string& home,
                               const std::string& tips)
    {
        return typedPath(run, home + "/" + rel, tips);
    }
    static bool typedPath(const WriterRun& run, const std::string& full, const std::string& tips)
    {
        for (const std::string& a : run.answers) {
            for (const char* verb : {"save ", "open ", "printer "}) {
                const std::string v = verb;
                if (a.rfind(v, 0) == 0 && full == a.substr(v.size()))
                    return true;
            }
            if (a.rfind("input ", 0) == 0) {
                const std::string stem = tips + "/" + a.substr(6);
                if (full.rfind(stem + ".", 0) == 0 && full.find('/', stem.size()) == std::string::npos)
                    return true;
            }
        }
        return false;
    }

    struct RunResult {
        Result result;
        std::vector<std::string> written;   // relative to the program folder, in log order
        std::set<std::string> seen;          // full paths the watch of the user's folder saw made
    };
    RunResult runLogged(const WriterRun& run, const std::vector<std::string>& extraEnv = {})
    {
        const std::string fileLog = tmp("filelog.txt");
        std::filesystem::remove(fileLog);
        std::vector<std::string> env = {"TIRVO_TEST_FILELOG=" + fileLog};
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        if (run.script.empty()) {
            env.push_back("TIRVO_TEST_CLOSE_AFTER_START=1");
        } else {
            WriteFile(tmp("script.txt"), platform::JoinCrLf(run.script));
            env.push_back("TIRVO_TEST_SCRIPT=" + tmp("script.txt"));
        }
        // the program's own watch covers its folder; the user's folder is
        // watched here, its queue read once the run is over
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        std::map<int, std::string> watched;
        if (watch >= 0 && std::filesystem::is_directory(eigene())) {
            std::vector<std::string> dirs = {eigene()};
            for (const auto& d : std::filesystem::recursive_directory_iterator(eigene()))
                if (d.is_directory() && !d.is_symlink())
                    dirs.push_back(d.path().string());
            for (const std::string& d : dirs)
                watched[inotify_add_watch(watch, d.c_str(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE)] = d;
        }
        RunResult r;
        r.result = start(run.args, run.answers, env);
        for (const std::string& line : platform::SplitLines(ReadFile(fileLog)))
            if (!line.empty())
                r.written.push_back(line);
        if (watch >= 0) {
            alignas(inotify_event) char buffer[64 * 1024];
            for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
                for (ssize_t at = 0; at < n;) {
                    const auto* ev = reinterpret_cast<const inotify_event*>(buffer + at);
                    if (ev->len > 0 && !(ev->mask & IN_ISDIR))
                        r.seen.insert(watched[ev->wd] + "/" + ev->name);
                    at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
                }
            ::close(watch);
        }
        return r;
    }

    // Every file (links as links) under the program folder and the user's
    // folder, by full path, with its identity.
    std::map<std::string, FileState> filesNowWithState()
    {
        std::map<std::string, FileState> out;
        for (const std::string& root : {home(), eigene()}) {
            std::error_code ec;
            for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
                 it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
                struct stat st {};
                if (::lstat(it->path().c_str(), &st) != 0 || S_ISDIR(st.st_mode))
                    continue;
                out[it->path().string()] = {S_ISLNK(st.st_mode), st.st_ino, st.st_size, st.st_mtim, st.st_mode};
            }
        }
        return out;
    }

    // Every regular file under the program folder, relative to it.
    std::set<std::string> filesNow()
    {
        std::set<std::string> out;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(home(), ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec))
                out.insert(std::filesystem::relative(it->path(), home()).generic_string());
        return out;
    }
};

} // namespace testenv
