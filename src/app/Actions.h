#pragma once
// Every action of the main window's menu bar, context menu and tool bar in
// one table: its names, where it hangs, what it opens and when it is on.
// The menus, the drop-downs and their state rules are built from the rows.
#include <span>

class frmMain;

namespace actions {

using Window = void (*)();
struct Row;
// What an item does, run on the main window: a function of
// actions::Handlers (app/ActionHandlers.h), one per action.
using Handler = void (*)(frmMain&, const Row&);

// The actions that the program or its tests address by name.
enum class Act {
    None,   // a title, a submenu or a separator
    // Datei
    Neu, Oeffnen, Loeschen, Speichern, SpeichernUnter, Schliessen, Druckersetup, ProtokollDrucken,
    TippreihenlisteDrucken, ImportTippliste, ImportSystem, ExportTippliste, ExportZiehungen, Recent1, Recent2,
    Recent3, Recent4, Beenden,
    // Bearbeiten
    AnsichtAktualisieren, Zahlenauswahl, Garantieberechnung, MakroEditorBearbeiten, Tippextraktor,
    TipplistenVerbinden, MehrfachreihenLoeschen, EurozahlenEditor, TippEditor, Gruppenspiel, ScheinNrEditor,
    BasistippExtrahieren, TipplisteReparieren, Eigensystem, Gleichverteilung,
    // Filter
    FilterMakroEditor, F01, F02, F03, F04, F05, F06, F07, F08, F09, F10, F11, F12, F13, F14, F15, F16, F17, F18,
    F19, F20, F21, F22, F23, F24, F25, F26, F27, F28, F29, F30,
    // Zusatzfilter
    Reset, ZF01, ZF02, ZF03, ZF04, ZF05, ZF06, ZF07, ZF08,
    // Analyse
    ZahlenUndSterne, RennerUndPenner, Filterflags, Ziehungsverlauf, Zahlenfinder, WochenMonateQuartale,
    WahlzahlenImTipp, WahlzahlenVergleichen, TippAnalysieren, VorgabeTipp,
    // single titles of the bar
    Protokoll, Tippreihen, Spielschein, Ziehungen, ConvertZhgFile,
    // Gewinne
    TipplistenVergleichen, TippreihenVergleichen, Gewinne, Trefferbilanz,
    // Extras and help
    Deutsch, Englisch, Franzoesisch, SymboleKlein, SymboleMittel, SymboleGross, Schaltertext, Optionen, Hilfe,
    Info, Update,
    // the makro button and the grid's context menu
    MakroEditor, MakroLaden, Mischen, Sortieren, GewinnzahlenHervorheben,
    Count
};

// The items of the menus by family, for their objectNames; the members of a
// control array (their objectName "name(index)") are told apart by their
// index. A (family, index) names one row only.
enum class Family {
    None, Neu, Oeffnen, Loeschen, Speichern, SpeichernUnter, Close, Druckersetup, Protokollblatt, ImportItem,
    ExportTippliste, Recent, Beenden, Edit, FilterItem, Zusatzfilter, Analyse, Protokoll, Tippreihen, Spielschein,
    Gewinne, Ziehungen, Sprache, Toolbar, Optionen, Hilfe, CZF, GridKontext,
    Count
};

// Where a row hangs in the menus, and the menus titles and submenus open.
enum class Place {
    None, Bar, Datei, Drucken, Import, Export, Bearbeiten, Filter, Zusatzfilter, Analyse, Gewinne, Extras, Sprache,
    Symbolleiste, Hilfe, Kontext, Count
};

// The tool-bar buttons by number, in their order on the bar.
enum class Btn {
    None, btnFile, btnNew, btnOpen, btnDeleteEmpty, btnDeleteFull, btnSave, btnEdit, btnFilter, btnZusatzfilter,
    btnAnalyse, btnShowLogfile, btnShowTipps, btnPrint, btnWins, btnWeels, btnExtras, btnHelp, btnMakro
};

// How the state rules set a menu item after it is built.
enum class Rule {
    Fixed,             // on while its window or routine is there
    Never,             // a place kept free: never on
    OffAtStart,        // starts off
    ListOpen,          // on with an open list
    HasRows,           // on with at least one tip row
    BackupOnOpening,   // set as its menu opens: on with a backup to restore
    TwoRowsOnOpening,  // as its menu opens: two rows switch it on, fewer leave it
};

// How the state rules set a drop-down item of the tool bar.
enum class BarRule {
    Fixed,     // on while its window or routine is there
    TwoRows,   // on with at least two tip rows
    Backup,    // on with a backup to restore
    LikeMenu,  // as its menu item is
};

// One row: an action (a menu item, a drop-down item or both), or a title,
// submenu or separator of the menus or a drop-down.
struct Row {
    Act act = Act::None;
    Family family = Family::None;   // objectName of the menu item
    int index = -1;                 // element of a control array; -1 for a single item
    Place menu = Place::None;       // the menu it hangs in; None: the tool bar only
    const char* caption = "";       // "-": a separator
    const char* shortcut = "";
    Rule rule = Rule::Fixed;
    Btn bar = Btn::None;            // the drop-down it hangs in; None: the menus only
    const char* barCaption = nullptr;   // nullptr: the menu's caption
    // The drop-down lists its items in table order; a rank puts an item
    // after every item of a lower rank, where the bar's order differs.
    int barRank = 0;
    BarRule barRule = BarRule::Fixed;
    Handler run = nullptr;          // what the item does; nullptr: nothing (a place kept)
    Handler barRun = nullptr;       // what the drop-down item does, where it differs
    Window* window = nullptr;       // the tool window it opens
    Window* needs = nullptr;        // a window its routine needs
    bool (*there)() = nullptr;      // whether the routine it needs is there (nullptr: always)
    bool rewritesList = false;      // refused for a list that may not be rewritten
    bool hidden = false;
    bool barHidden = false;
    bool checkable = false;
    Place opens = Place::None;      // a title or submenu: the menu it opens
    const char* name = "";          // objectName of a title, submenu or separator
};

// The program's rows, in menu order.
std::span<const Row> Table();

} // namespace actions
