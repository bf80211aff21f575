// The table of the main window's actions.
#include "app/Actions.h"

#include "app/ActionHandlers.h"

#include "analysis/Entries.h"
#include "draws/Entries.h"
#include "filters/Entries.h"
#include "generators/Entries.h"
#include "slips/Entries.h"
#include "systems/Entries.h"
#include "tiplist/Entries.h"
#include "tools/Entries.h"

#include <iterator>

namespace actions {

namespace {

using A = Act;
using F = Family;
using P = Place;
using B = Btn;
using R = Rule;
using BR = BarRule;
using H = Handlers;

// what the import and export items and RESET need
bool ImpExpThere()
{
    // The pointer is read at each call, not when the table is built, so the answer follows
    // whatever FormImpExp holds at that moment. The two import rows and ExportTippliste name this
    // function in their there field. ExportZiehungen sits in the same submenu without it, so its
    // item does not depend on FormImpExp.
    return tools::entries::FormImpExp != nullptr;
}
// A row's needs field can name one window only, and RESET depends on two entry points. It
// therefore goes through there, which takes a function and can combine several tests into one
// answer.
bool RestoreThere()
{
    // Both pointers must be set: with only one of them the answer is false, so half a restore
    // routine counts as none. This tells only whether the routine is there. Whether there is a
    // backup to put back is a separate matter, which the RESET row leaves to R::BackupOnOpening in
    // the menu and BR::Backup on the tool bar.
    return tiplist::entries::ResetConfirmed != nullptr && tiplist::entries::PutBackTipList != nullptr;
}

// A title of the menu bar or a submenu.
constexpr Row ActionsMenu(P in, P opens, const char* name, const char* caption, bool hidden = false)
{
    // The fields not named here keep their defaults, and the checks below rely on that: act stays
    // None, so no handler is asked for, and family stays None, so titles do not clash with one
    // another. The opens value ties a title to its items. For example, the row "mnuDrucken" hangs
    // in P::Datei and opens P::Drucken, and the two rows with menu P::Drucken are its content. A
    // submenu thus needs a Place of its own.
    return {.menu = in, .caption = caption, .hidden = hidden, .opens = opens, .name = name};
}
// A separator of a menu (named), of a drop-down, or of both.
constexpr Row ActionsGap(P in, const char* name, B bar = B::None)
{
    // The two places are independent. ActionsGap(P::Datei, "T1", B::btnFile) draws a line in the
    // menu and in the drop-down, while ActionsGap(P::None, "", B::btnFilter) gives one to the
    // drop-down alone, which is why it has no menu name. barCaption stays nullptr, so the
    // drop-down takes the caption "-" as well.
    return {.menu = in, .caption = "-", .bar = bar, .name = name};
}

// Being constexpr, the table can be read by the static_asserts below. It can hold only addresses
// of the window pointers, whose values are looked up later. Initialisers must follow the field
// order of Row. Moving a row moves its menu item; in a drop-down barRank goes first. Under btnEdit
// the table has Tippextraktor (3), TipplistenVerbinden (2), MehrfachreihenLoeschen (4),
// EurozahlenEditor (1), and the bar shows them as 1, 2, 3, 4 after the rows of rank 0. A handler
// is passed its row, so OpenWindow and Recent can each serve many rows.
constexpr Row kActionRows[] = {
    ActionsMenu(P::Bar, P::Datei, "mnuDatei(0)", "&Datei"),
    {.act = A::Neu, .family = F::Neu, .menu = P::Datei, .caption = "Neu", .shortcut = "Ctrl+N", .bar = B::btnFile,
     .run = &H::Neu},
    {.act = A::Oeffnen, .family = F::Oeffnen, .menu = P::Datei, .caption = "Öffnen", .shortcut = "Ctrl+O",
     .bar = B::btnFile, .run = &H::Oeffnen},
    {.act = A::Loeschen, .family = F::Loeschen, .menu = P::Datei, .caption = "Löschen", .shortcut = "Ctrl+L",
     .rule = R::ListOpen, .bar = B::btnFile, .barRule = BR::LikeMenu, .run = &H::Loeschen},
    {.act = A::Speichern, .family = F::Speichern, .menu = P::Datei, .caption = "Speichern", .shortcut = "Ctrl+S",
     .rule = R::ListOpen, .hidden = true},
    {.act = A::SpeichernUnter, .family = F::SpeichernUnter, .menu = P::Datei, .caption = "Speichern",
     .shortcut = "Ctrl+U", .rule = R::ListOpen, .bar = B::btnFile, .barRule = BR::LikeMenu, .run = &H::SpeichernUnter},
    {.act = A::Schliessen, .family = F::Close, .menu = P::Datei, .caption = "Schließen", .shortcut = "Ctrl+C",
     .run = &H::Schliessen},
    ActionsGap(P::Datei, "T1", B::btnFile),
    {.act = A::Druckersetup, .family = F::Druckersetup, .menu = P::Datei, .caption = "Druckersetup",
     .bar = B::btnFile, .run = &H::Druckersetup, .needs = &slips::entries::FormResourceWriter},
    ActionsGap(P::Datei, "T2", B::btnFile),
    ActionsMenu(P::Datei, P::Drucken, "mnuDrucken", "Drucken"),
    {.act = A::ProtokollDrucken, .family = F::Protokollblatt, .index = 0, .menu = P::Drucken,
     .caption = "Protokoll", .rule = R::ListOpen, .bar = B::btnFile,
     .run = &H::ProtokollDrucken},
    {.act = A::TippreihenlisteDrucken, .family = F::Protokollblatt, .index = 1, .menu = P::Drucken,
     .caption = "Tippreihenliste", .bar = B::btnFile, .run = &H::TippreihenlisteDrucken},
    ActionsMenu(P::Datei, P::Import, "mnuImport", "Import"),
    {.act = A::ImportTippliste, .family = F::ImportItem, .index = 1, .menu = P::Import, .caption = "Tippliste",
     .bar = B::btnFile, .run = &H::ImportTippliste, .there = &ImpExpThere},
    {.act = A::ImportSystem, .family = F::ImportItem, .index = 2, .menu = P::Import, .caption = "System",
     .bar = B::btnFile, .run = &H::ImportSystem, .there = &ImpExpThere},
    ActionsMenu(P::Datei, P::Export, "mnuExport", "Export"),
    {.act = A::ExportTippliste, .family = F::ExportTippliste, .index = 0, .menu = P::Export, .caption = "Tippliste",
     .bar = B::btnFile, .run = &H::ExportTippliste, .there = &ImpExpThere},
    {.act = A::ExportZiehungen, .family = F::ExportTippliste, .index = 1, .menu = P::Export,
     .caption = "Ziehungszahlen", .run = &H::ExportZiehungen},
    ActionsGap(P::Datei, "T3", B::btnFile),
    // captions and visibility come from the recent-files list
    {.act = A::Recent1, .family = F::Recent, .index = 1, .menu = P::Datei, .bar = B::btnFile, .run = &H::Recent,
     .hidden = true, .barHidden = true},
    {.act = A::Recent2, .family = F::Recent, .index = 2, .menu = P::Datei, .bar = B::btnFile, .run = &H::Recent,
     .hidden = true, .barHidden = true},
    {.act = A::Recent3, .family = F::Recent, .index = 3, .menu = P::Datei, .bar = B::btnFile, .run = &H::Recent,
     .hidden = true, .barHidden = true},
    {.act = A::Recent4, .family = F::Recent, .index = 4, .menu = P::Datei, .bar = B::btnFile, .run = &H::Recent,
     .hidden = true, .barHidden = true},
    ActionsGap(P::Datei, "T4", B::btnFile),
    // the menu item ends without the question that closing the window asks
    {.act = A::Beenden, .family = F::Beenden, .menu = P::Datei, .caption = "Beenden", .bar = B::btnFile,
     .run = &H::Beenden, .barRun = &H::FensterSchliessen},

    // the tool bar lists the Euro-number editor, joining and the extractor
    // in an order of its own
    ActionsMenu(P::Bar, P::Bearbeiten, "mnuBearbeiten", "B&earbeiten"),
    {.act = A::AnsichtAktualisieren, .family = F::Edit, .index = 0, .menu = P::Bearbeiten,
     .caption = "Ansicht aktualisieren", .bar = B::btnEdit, .run = &H::AnsichtAktualisieren},
    {.act = A::Zahlenauswahl, .family = F::Edit, .index = 1, .menu = P::Bearbeiten, .caption = "Zahlenauswahl",
     .bar = B::btnEdit, .run = &H::OpenWindow, .window = &systems::entries::Systemauswahl},
    {.act = A::Garantieberechnung, .family = F::Edit, .index = 2, .menu = P::Bearbeiten,
     .caption = "Garantieberechnung", .bar = B::btnEdit,
     .run = &H::OpenWindow, .window = &systems::entries::formLottoGarantie},
    {.act = A::MakroEditorBearbeiten, .family = F::Edit, .index = 3, .menu = P::Bearbeiten,
     .caption = "Filter-Makro-Editor", .bar = B::btnEdit, .run = &H::OpenWindow, .window = &filters::entries::frmMakro},
    {.act = A::Tippextraktor, .family = F::Edit, .index = 4, .menu = P::Bearbeiten, .caption = "Tippextraktor",
     .bar = B::btnEdit, .barRank = 3, .run = &H::OpenWindow, .window = &tools::entries::Tippextraktor},
    {.act = A::TipplistenVerbinden, .family = F::Edit, .index = 5, .menu = P::Bearbeiten,
     .caption = "Tipplisten verbinden", .bar = B::btnEdit, .barRank = 2, .run = &H::TipplistenVerbinden,
     .needs = &tools::entries::frmSpieleVerbinden},
    {.act = A::MehrfachreihenLoeschen, .family = F::Edit, .index = 6, .menu = P::Bearbeiten,
     .caption = "Mehrfachreihen Löschen", .rule = R::ListOpen, .bar = B::btnEdit, .barRank = 4,
     .barRule = BR::TwoRows,
     .run = &H::MehrfachreihenLoeschen},
    {.act = A::EurozahlenEditor, .family = F::Edit, .index = 7, .menu = P::Bearbeiten, .caption = "Eurozahlen-Editor",
     .rule = R::HasRows, .bar = B::btnEdit, .barRank = 1, .barRule = BR::TwoRows,
     .run = &H::OpenWindow, .window = &generators::entries::FormSternEditor},
    {.act = A::TippEditor, .family = F::Edit, .index = 8, .menu = P::Bearbeiten, .caption = "Tipp-/System-Editor",
     .bar = B::btnEdit, .barRank = 5, .run = &H::OpenWindow, .window = &generators::entries::formTippeditor},
    {.act = A::Gruppenspiel, .family = F::Edit, .index = 9, .menu = P::Bearbeiten, .caption = "Gruppenspiel",
     .bar = B::btnEdit, .barRank = 5, .run = &H::OpenWindow, .window = &generators::entries::FormGruppen,
     .hidden = true},
    {.act = A::ScheinNrEditor, .family = F::Edit, .index = 10, .menu = P::Bearbeiten,
     .caption = "Spielscheinnummern-Editor", .bar = B::btnEdit, .barRank = 5,
     .run = &H::OpenWindow, .window = &tiplist::entries::FormScheinNrVergabe, .rewritesList = true},
    {.act = A::BasistippExtrahieren, .family = F::Edit, .index = 11, .menu = P::Bearbeiten,
     .caption = "Tipps aus Basistipp extrahieren", .bar = B::btnEdit, .barRank = 5, .run = &H::BasistippExtrahieren,
     .rewritesList = true},
    {.act = A::TipplisteReparieren, .family = F::Edit, .index = 12, .menu = P::Bearbeiten,
     .caption = "Tippliste reparieren", .shortcut = "Ctrl+R", .run = &H::TipplisteReparieren, .rewritesList = true},
    {.act = A::Eigensystem, .family = F::Edit, .index = 13, .menu = P::Bearbeiten,
     .caption = "Eigensystem aus Tippliste erstellen", .bar = B::btnEdit, .barRank = 5, .run = &H::Eigensystem},
    {.act = A::Gleichverteilung, .family = F::Edit, .index = 14, .menu = P::Bearbeiten,
     .caption = "Gleichverteilung der Wahlzahlen", .run = &H::Gleichverteilung,
     .window = &generators::entries::frmGleichverteilung},

    // captions of F00 .. F15 come from the filters' own table
    ActionsMenu(P::Bar, P::Filter, "mnuFilter", "&Filter"),
    {.act = A::FilterMakroEditor, .family = F::FilterItem, .index = 0, .menu = P::Filter, .caption = nullptr,
     .run = &H::OpenWindow, .window = &filters::entries::frmMakro},
    {.act = A::F01, .family = F::FilterItem, .index = 1, .menu = P::Filter, .caption = nullptr, .bar = B::btnFilter,
     .run = &H::OpenWindow, .window = &filters::entries::F01},
    {.act = A::F02, .family = F::FilterItem, .index = 2, .menu = P::Filter, .caption = nullptr, .bar = B::btnFilter,
     .run = &H::OpenWindow, .window = &filters::entries::F02},
    {.act = A::F03, .family = F::FilterItem, .index = 3, .menu = P::Filter, .caption = nullptr, .bar = B::btnFilter,
     .run = &H::OpenWindow, .window = &filters::entries::F03},
    {.act = A::F04, .family = F::FilterItem, .index = 4, .menu = P::Filter, .caption = nullptr, .bar = B::btnFilter,
     .run = &H::OpenWindow, .window = &filters::entries::F04},
    {.act = A::F05, .family = F::FilterItem, .index = 5, .menu = P::Filter, .caption = nullptr, .bar = B::btnFilter,
     .run = &H::OpenWindow, .window = &filters::entries::F05},
    {.act = A::F06, .family = F::FilterItem, .index = 6, .menu = P::Filter, .caption = nullptr, .bar = B::btnFilter,
     .run = &H::OpenWindow, .window = &filters::entries::F06},
    {.act = A::F07, .family = F::FilterItem, .index = 7, .menu = P::Filter, .caption = nullptr, .bar = B::btnFilter,
     .run = &H::OpenWindow, .window = &filters::entries::F07},
    {.act = A::F08, .family = F::FilterItem, .index = 8, .menu = P::Filter, .caption = nullptr, .bar = B::btnFilter,
     .run = &H::OpenWindow, .window = &filters::entries::F08},
    {.act = A::F09, .family = F::FilterItem, .index = 9, .menu = P::Filter, .caption = nullptr, .bar = B::btnFilter,
     .run = &H::OpenWindow, .window = &filters::entries::F09},
    {.act = A::F10, .family = F::FilterItem, .index = 10, .menu = P::Filter, .caption = nullptr, .bar = B::btnFilter,
     .run = &H::OpenWindow, .window = &filters::entries::F10},
    {.act = A::F11, .family = F::FilterItem, .index = 11, .menu = P::Filter, .caption = nullptr, .bar = B::btnFilter,
     .run = &H::OpenWindow, .window = &filters::entries::F11},
    {.act = A::F12, .family = F::FilterItem, .index = 12, .menu = P::Filter, .caption = nullptr, .bar = B::btnFilter,
     .run = &H::OpenWindow, .window = &filters::entries::F12},
    {.act = A::F13, .family = F::FilterItem, .index = 13, .menu = P::Filter, .caption = nullptr, .bar = B::btnFilter,
     .run = &H::OpenWindow, .window = &filters::entries::F13},
    {.act = A::F14, .family = F::FilterItem, .index = 14, .menu = P::Filter, .caption = nullptr, .bar = B::btnFilter,
     .run = &H::OpenWindow, .window = &filters::entries::F14},
    {.act = A::F15, .family = F::FilterItem, .index = 15, .menu = P::Filter, .caption = nullptr, .bar = B::btnFilter,
     .run = &H::OpenWindow, .window = &filters::entries::F15},
    // places kept for filters to come: they have no rule yet, so the menu hides them
    {.act = A::F16, .family = F::FilterItem, .index = 16, .menu = P::Filter, .caption = "F16 -", .rule = R::Never,
     .bar = B::btnFilter, .run = &H::OpenWindow, .hidden = true, .barHidden = true},
    {.act = A::F17, .family = F::FilterItem, .index = 17, .menu = P::Filter, .caption = "F17 -", .rule = R::Never,
     .bar = B::btnFilter, .run = &H::OpenWindow, .hidden = true, .barHidden = true},
    {.act = A::F18, .family = F::FilterItem, .index = 18, .menu = P::Filter, .caption = "F18 -", .rule = R::Never,
     .bar = B::btnFilter, .run = &H::OpenWindow, .hidden = true, .barHidden = true},
    {.act = A::F19, .family = F::FilterItem, .index = 19, .menu = P::Filter, .caption = "F19 -", .rule = R::Never,
     .bar = B::btnFilter, .run = &H::OpenWindow, .hidden = true, .barHidden = true},
    {.act = A::F20, .family = F::FilterItem, .index = 20, .menu = P::Filter, .caption = "F20", .rule = R::Never,
     .bar = B::btnFilter, .run = &H::OpenWindow, .hidden = true, .barHidden = true},
    {.act = A::F21, .family = F::FilterItem, .index = 21, .menu = P::Filter, .caption = "F21 -", .rule = R::Never,
     .bar = B::btnFilter, .run = &H::OpenWindow, .hidden = true, .barHidden = true},
    {.act = A::F22, .family = F::FilterItem, .index = 22, .menu = P::Filter, .caption = "F22 -", .rule = R::Never,
     .bar = B::btnFilter, .run = &H::OpenWindow, .hidden = true, .barHidden = true},
    {.act = A::F23, .family = F::FilterItem, .index = 23, .menu = P::Filter, .caption = "F23 -", .rule = R::Never,
     .bar = B::btnFilter, .run = &H::OpenWindow, .hidden = true, .barHidden = true},
    {.act = A::F24, .family = F::FilterItem, .index = 24, .menu = P::Filter, .caption = "F24 -", .rule = R::Never,
     .bar = B::btnFilter, .run = &H::OpenWindow, .hidden = true, .barHidden = true},
    {.act = A::F25, .family = F::FilterItem, .index = 25, .menu = P::Filter, .caption = "F25 -", .rule = R::Never,
     .bar = B::btnFilter, .run = &H::OpenWindow, .hidden = true, .barHidden = true},
    {.act = A::F26, .family = F::FilterItem, .index = 26, .menu = P::Filter, .caption = "F26 -", .rule = R::Never,
     .bar = B::btnFilter, .run = &H::OpenWindow, .hidden = true, .barHidden = true},
    {.act = A::F27, .family = F::FilterItem, .index = 27, .menu = P::Filter, .caption = "F27 -", .rule = R::Never,
     .bar = B::btnFilter, .run = &H::OpenWindow, .hidden = true, .barHidden = true},
    {.act = A::F28, .family = F::FilterItem, .index = 28, .menu = P::Filter, .caption = "F28 -", .rule = R::Never,
     .bar = B::btnFilter, .run = &H::OpenWindow, .hidden = true, .barHidden = true},
    {.act = A::F29, .family = F::FilterItem, .index = 29, .menu = P::Filter, .caption = "F29 -", .rule = R::Never,
     .run = &H::OpenWindow, .hidden = true},
    ActionsGap(P::None, "", B::btnFilter),
    {.act = A::F30, .family = F::FilterItem, .index = 30, .menu = P::Filter, .caption = "F30 - erfolgte Ziehungen",
     .bar = B::btnFilter, .barRule = BR::TwoRows, .run = &H::OpenWindow,
     .window = &filters::entries::F30},

    // every additional filter rewrites the list
    ActionsMenu(P::Bar, P::Zusatzfilter, "hmnuZusatzfilter", "Z&usatzfilter"),
    {.act = A::Reset, .family = F::Zusatzfilter, .index = 0, .menu = P::Zusatzfilter, .caption = "RESET",
     .rule = R::BackupOnOpening, .bar = B::btnZusatzfilter, .barRule = BR::Backup, .run = &H::Reset,
     .there = &RestoreThere, .rewritesList = true},
    {.family = F::Zusatzfilter, .index = 1, .menu = P::Zusatzfilter, .caption = "-", .bar = B::btnZusatzfilter},
    {.act = A::ZF01, .family = F::Zusatzfilter, .index = 2, .menu = P::Zusatzfilter, .caption = "ZF01 - Folgereihe",
     .rule = R::TwoRowsOnOpening, .bar = B::btnZusatzfilter, .barRule = BR::TwoRows,
     .run = &H::OpenWindow, .window = &filters::entries::ZF01, .rewritesList = true},
    {.act = A::ZF02, .family = F::Zusatzfilter, .index = 3, .menu = P::Zusatzfilter,
     .caption = "ZF02 - Kombibegrenzer", .rule = R::TwoRowsOnOpening, .bar = B::btnZusatzfilter,
     .barRule = BR::TwoRows, .run = &H::OpenWindow,
     .window = &filters::entries::ZF02, .rewritesList = true},
    {.act = A::ZF03, .family = F::Zusatzfilter, .index = 4, .menu = P::Zusatzfilter, .caption = "ZF03 - Segmente",
     .rule = R::TwoRowsOnOpening, .bar = B::btnZusatzfilter,
     .barRule = BR::TwoRows, .run = &H::OpenWindow, .window = &filters::entries::ZF03, .rewritesList = true},
    {.act = A::ZF04, .family = F::Zusatzfilter, .index = 5, .menu = P::Zusatzfilter, .caption = "ZF04 - Jahrestrend",
     .rule = R::TwoRowsOnOpening, .bar = B::btnZusatzfilter, .barRule = BR::TwoRows,
     .run = &H::OpenWindow, .window = &filters::entries::ZF04, .rewritesList = true},
    {.act = A::ZF05, .family = F::Zusatzfilter, .index = 6, .menu = P::Zusatzfilter,
     .caption = "ZF05 - Nachbarzahlen", .rule = R::TwoRowsOnOpening, .bar = B::btnZusatzfilter,
     .barRule = BR::TwoRows, .run = &H::OpenWindow, .window = &filters::entries::ZF05, .rewritesList = true},
    {.act = A::ZF06, .family = F::Zusatzfilter, .index = 7, .menu = P::Zusatzfilter, .caption = "ZF06 - Mod3",
     .rule = R::TwoRowsOnOpening, .bar = B::btnZusatzfilter, .barRule = BR::TwoRows,
     .run = &H::OpenWindow, .window = &filters::entries::ZF06, .rewritesList = true},
    {.act = A::ZF07, .family = F::Zusatzfilter, .index = 8, .menu = P::Zusatzfilter, .caption = "ZF07 - Kolonnen",
     .rule = R::TwoRowsOnOpening, .bar = B::btnZusatzfilter, .barRule = BR::TwoRows,
     .run = &H::OpenWindow, .window = &filters::entries::ZF07, .rewritesList = true},
    {.act = A::ZF08, .family = F::Zusatzfilter, .index = 9, .menu = P::Zusatzfilter,
     .caption = "ZF08 - WZ-Durchschnitt", .rule = R::TwoRowsOnOpening, .bar = B::btnZusatzfilter,
     .barRule = BR::TwoRows, .run = &H::OpenWindow,
     .window = &filters::entries::ZF08, .rewritesList = true},

    // the filter flags have a separator in their place on the tool bar
    ActionsMenu(P::Bar, P::Analyse, "hmnuAnalyse", "&Analyse"),
    {.act = A::ZahlenUndSterne, .family = F::Analyse, .index = 0, .menu = P::Analyse,
     .caption = "Zahlen und Sterne", .bar = B::btnAnalyse,
     .run = &H::OpenWindow, .window = &analysis::entries::Analyse},
    {.act = A::RennerUndPenner, .family = F::Analyse, .index = 1, .menu = P::Analyse,
     .caption = "Renner und Penner", .bar = B::btnAnalyse,
     .run = &H::OpenWindow, .window = &analysis::entries::TopFlop},
    {.act = A::Filterflags, .family = F::Analyse, .index = 2, .menu = P::Analyse,
     .caption = "Filterflags der Zahlenreihen", .bar = B::btnAnalyse, .barCaption = "-",
     .run = &H::OpenWindow, .window = &filters::entries::frmFilterFlags},
    {.act = A::Ziehungsverlauf, .family = F::Analyse, .index = 3, .menu = P::Analyse, .caption = "Ziehungsverlauf",
     .bar = B::btnAnalyse, .run = &H::OpenWindow, .window = &analysis::entries::Ziehungsverlauf},
    {.act = A::Zahlenfinder, .family = F::Analyse, .index = 4, .menu = P::Analyse, .caption = "Zahlenfinder",
     .bar = B::btnAnalyse, .run = &H::OpenWindow, .window = &analysis::entries::ZahlenFinder},
    {.act = A::WochenMonateQuartale, .family = F::Analyse, .index = 5, .menu = P::Analyse,
     .caption = "Wochen, Monate, Quartale", .bar = B::btnAnalyse, .run = &H::OpenWindow,
     .window = &analysis::entries::FormWMQ},
    {.act = A::WahlzahlenImTipp, .family = F::Analyse, .index = 6, .menu = P::Analyse,
     .caption = "Wahlzahl-Häufigkeit im Tipp", .bar = B::btnAnalyse,
     .run = &H::OpenWindow, .window = &analysis::entries::ZahlenImTipp},
    {.act = A::WahlzahlenVergleichen, .family = F::Analyse, .index = 7, .menu = P::Analyse,
     .caption = "Wahlzahlen vergleichen", .bar = B::btnAnalyse,
     .run = &H::OpenWindow, .window = &analysis::entries::ZahlenImTippVergleichen, .hidden = true},
    {.act = A::TippAnalysieren, .family = F::Analyse, .index = 8, .menu = P::Analyse, .caption = "Tipp analysieren",
     .bar = B::btnAnalyse, .run = &H::OpenWindow, .window = &tools::entries::TippAnalyser},
    {.act = A::VorgabeTipp, .family = F::Analyse, .index = 9, .menu = P::Analyse,
     .caption = "Vorgabe-Tipp erzeugen", .bar = B::btnAnalyse, .run = &H::OpenWindow,
     .window = &generators::entries::FormVORGABETIPP, .hidden = true},

    {.act = A::Protokoll, .family = F::Protokoll, .menu = P::Bar, .caption = "&Protokoll", .rule = R::ListOpen,
     .run = &H::Protokoll},
    {.act = A::Tippreihen, .family = F::Tippreihen, .menu = P::Bar, .caption = "&Tippreihen", .rule = R::ListOpen,
     .run = &H::Tippreihen},
    {.act = A::Spielschein, .family = F::Spielschein, .menu = P::Bar, .caption = "&Spielschein",
     .run = &H::Spielschein, .needs = &slips::entries::PrintPreviewQX},

    ActionsMenu(P::Bar, P::Gewinne, "hmnuGewinne", "&Gewinne"),
    {.act = A::TipplistenVergleichen, .family = F::Gewinne, .index = 0, .menu = P::Gewinne,
     .caption = "Tipplisten vergleichen", .bar = B::btnWins, .run = &H::OpenWindow,
     .window = &analysis::entries::TippsVergleichen},
    {.act = A::TippreihenVergleichen, .family = F::Gewinne, .index = 1, .menu = P::Gewinne,
     .caption = "Tippreihen vergleichen", .bar = B::btnWins, .run = &H::OpenWindow,
     .window = &analysis::entries::TippsVergleichen2},
    {.act = A::Gewinne, .family = F::Gewinne, .index = 2, .menu = P::Gewinne, .caption = "Gewinne",
     .bar = B::btnWins, .run = &H::OpenWindow, .window = &analysis::entries::FormGEWINNE},
    {.act = A::Trefferbilanz, .family = F::Gewinne, .index = 3, .menu = P::Gewinne, .caption = "Trefferbilanz",
     .bar = B::btnWins, .run = &H::OpenWindow, .window = &analysis::entries::Trefferbilanz},

    {.act = A::Ziehungen, .family = F::Ziehungen, .menu = P::Bar, .caption = "&Ziehungen", .run = &H::Ziehungen},

    // the icon sizes of the tool bar keep their own ticks
    ActionsMenu(P::Bar, P::Extras, "mnuExtras", "E&xtras"),
    ActionsMenu(P::Extras, P::Sprache, "mnuSprache", "Sprache"),
    {.act = A::Deutsch, .family = F::Sprache, .index = 0, .menu = P::Sprache, .caption = "deutsch",
     .run = &H::Deutsch, .checkable = true},
    {.act = A::Englisch, .family = F::Sprache, .index = 1, .menu = P::Sprache, .caption = "englisch",
     .rule = R::OffAtStart, .run = &H::Englisch, .checkable = true},
    {.act = A::Franzoesisch, .family = F::Sprache, .index = 2, .menu = P::Sprache, .caption = "französisch",
     .rule = R::OffAtStart, .run = &H::Franzoesisch, .checkable = true},
    ActionsMenu(P::Extras, P::Symbolleiste, "mnuSymbolleiste", "Symbolleiste"),
    {.act = A::SymboleKlein, .family = F::Toolbar, .index = 0, .menu = P::Symbolleiste, .caption = "kleine Symbole",
     .bar = B::btnExtras, .run = &H::SymboleKlein, .barRun = &H::BarSymboleKlein,
     .checkable = true},
    {.act = A::SymboleMittel, .family = F::Toolbar, .index = 1, .menu = P::Symbolleiste,
     .caption = "mittlere Symbole", .bar = B::btnExtras,
     .run = &H::SymboleMittel, .barRun = &H::BarSymboleMittel, .checkable = true},
    {.act = A::SymboleGross, .family = F::Toolbar, .index = 2, .menu = P::Symbolleiste, .caption = "große Symbole",
     .bar = B::btnExtras, .run = &H::SymboleGross, .barRun = &H::BarSymboleGross,
     .checkable = true},
    ActionsGap(P::None, "", B::btnExtras),
    {.act = A::Schaltertext, .bar = B::btnExtras, .barCaption = "Schaltertext",
     .run = &H::Schaltertext, .checkable = true},
    ActionsGap(P::None, "", B::btnExtras),
    {.act = A::Optionen, .family = F::Optionen, .menu = P::Extras, .caption = "Optionen", .bar = B::btnExtras,
     .run = &H::Optionen, .needs = &slips::entries::FormResourceWriter},

    // F1 is taken by the window's key handling, which opens the help
    ActionsMenu(P::Bar, P::Hilfe, "mnuHilfe", "&?"),
    {.act = A::Hilfe, .family = F::Hilfe, .index = 0, .menu = P::Hilfe, .caption = "Hilfe\tF1", .bar = B::btnHelp,
     .run = &H::Hilfe},
    {.act = A::Info, .family = F::Hilfe, .index = 2, .menu = P::Hilfe, .caption = "Info", .shortcut = "F3",
     .bar = B::btnHelp, .run = &H::Info},
    {.act = A::Update, .family = F::Hilfe, .index = 4, .menu = P::Hilfe, .caption = "Update", .bar = B::btnHelp,
     .run = &H::Update},

    {.act = A::ConvertZhgFile, .family = F::CZF, .menu = P::Bar, .caption = "ConvertZhgFile",
     .run = &H::ConvertZhgFile, .needs = &draws::entries::FormCovertZhgFile, .hidden = true},

    ActionsMenu(P::Bar, P::Kontext, "hmnuMainGridKontext", "MainGridKontext", true),
    {.act = A::Mischen, .family = F::GridKontext, .index = 0, .menu = P::Kontext, .caption = "Tippliste mischen",
     .run = &H::Mischen, .rewritesList = true},
    {.act = A::Sortieren, .family = F::GridKontext, .index = 1, .menu = P::Kontext,
     .caption = "Tippliste sortieren", .run = &H::Sortieren, .rewritesList = true},
    {.act = A::GewinnzahlenHervorheben, .family = F::GridKontext, .index = 2, .menu = P::Kontext,
     .caption = "Gewinnzahlen hervorheben", .run = &H::GewinnzahlenHervorheben, .checkable = true},

    {.act = A::MakroEditor, .bar = B::btnMakro, .barCaption = "Makro-Editor",
     .run = &H::OpenWindow, .window = &filters::entries::frmMakro},
    {.act = A::MakroLaden, .bar = B::btnMakro, .barCaption = "Makro laden", .run = &H::MakroLaden},
};

// a command the menus hold is named by its menu caption on the tool bar too:
// only items the menus lack (and the bar's separators) have a caption of their own
constexpr bool ActionsNamedOnce()
{
    // A row fails only if it hangs in a menu and in a drop-down and also sets a barCaption other
    // than exactly "-". Filterflags passes: it is in both places, but its barCaption is "-", which
    // puts a separator where the menu has the item. The text is compared character by character
    // because strcmp cannot be used in a constant expression. The second character is tested so
    // that a caption which merely begins with a dash is still refused.
    for (const Row& r : kActionRows)
        if (r.menu != Place::None && r.bar != Btn::None && r.barCaption &&
            !(r.barCaption[0] == '-' && r.barCaption[1] == '\0'))
            return false;
    // Rows that hang in one place only get through whatever they set. Schaltertext, MakroEditor
    // and MakroLaden have no menu, so their barCaption is the only name they have and has to be
    // given.
    return true;
}
// This runs while compiling and costs nothing in the running program. If it stops the build, a row
// of both menu and tool bar has been given a second name: drop its barCaption, and the drop-down
// falls back to the menu's caption.
static_assert(ActionsNamedOnce());

// every named action has exactly one row
constexpr bool ActionsEachOnce()
{
    // One counter for each enumerator, all starting at zero. The value of an Act serves directly
    // as the index, which works because the enumerators count up from 0 without a gap and Count
    // stands last. A new action must be added before Count. Placed after it, its row would index
    // past the end of the array, and the compiler would refuse the constant expression.
    int rows[static_cast<size_t>(Act::Count)] = {};
    // Rows without an action are counted too, and all land in rows[0]: the titles, the gaps, and
    // the separator that stands at index 1 of the Zusatzfilter family.
    for (const Row& r : kActionRows)
        ++rows[static_cast<size_t>(r.act)];
    // Starting at 1 leaves out Act::None, which many rows share. Testing for exactly 1 catches
    // both mistakes: 0 means an enumerator without a row, 2 a row copied without changing its act.
    // The macro editor shows the consequence: it opens from three places, so it needs three
    // actions, MakroEditorBearbeiten, FilterMakroEditor and MakroEditor, each with its own row.
    for (size_t a = 1; a < std::size(rows); ++a)
        if (rows[a] != 1)
            return false;
    // From here on an action stands for one row, so code that searches the table by act may stop
    // at the first match and will find one for every value between None and Count. Act::None
    // itself must not be looked up this way.
    return true;
}
// An enumerator and its row have to be added or removed together, since either one alone stops the
// build here. An action that should not be seen keeps its row and is marked hidden, as
// Gruppenspiel is.
static_assert(ActionsEachOnce(), "every action needs exactly one row");

// every action's items do something; only a hidden menu item may keep a place
constexpr bool ActionsHaveHandlers()
{
    // The menu side and the tool-bar side of a row are judged separately, and a row that has both
    // must pass both. Only the handler pointers are looked at, not the window. F16 to F29 pass
    // because run is set, although they name no window; their rule Never and their hidden flags
    // mark them as kept places. When one of them gets a filter, its window, rule, hidden flags and
    // caption all have to change.
    for (const Row& r : kActionRows) {
        // Titles, submenus and separators have no handler by nature. Without this skip the very
        // first row, the title "&Datei", would fail: it hangs in P::Bar, has no run and is not
        // hidden.
        if (r.act == Act::None)
            continue;
        // A barRun does not help here, because it belongs to the drop-down item alone. Speichern
        // is the row that uses the exception: it has no run, but it is hidden. Taking away its
        // hidden flag stops the build until it is given a handler.
        if (r.menu != Place::None && !r.run && !r.hidden)
            return false;
        // Either handler will do, since barRun is set only where the drop-down behaves
        // differently. Beenden has both: the menu runs H::Beenden and the bar
        // H::FensterSchliessen. Being hidden is no excuse on this side, not even with barHidden,
        // so the kept places F16 to F28 need their run.
        if (r.bar != Btn::None && !r.run && !r.barRun)
            return false;
    }
    // Rows with an action but no menu, such as MakroLaden, have been tested on the tool-bar side
    // only. Speichern, with no drop-down, has been tested on the menu side only.
    return true;
}
// The check proves that a handler is named, not that it can do its work. Whether the window or
// routine behind it is there is known only at run time, through window, needs and there.
static_assert(ActionsHaveHandlers(), "every action needs what it does");

// a menu item's objectName, its family and index, names one row only
constexpr bool FamilyIndexOnce()
{
    // Each pair of rows is compared once, as j starts after i. Family::None is left out because
    // titles, gaps and tool-bar items such as Schaltertext and MakroEditor all share it together
    // with index -1. A single item also has index -1, so a second row of family Neu without an
    // index would clash with the first. The test goes by family, not by act: the separator in
    // Zusatzfilter has no action but still occupies index 1, and so ZF01 has index 2.
    for (size_t i = 0; i < std::size(kActionRows); ++i)
        for (size_t j = i + 1; j < std::size(kActionRows); ++j)
            if (kActionRows[i].family != Family::None && kActionRows[i].family == kActionRows[j].family &&
                kActionRows[i].index == kActionRows[j].index)
                return false;
    // The indexes of a family need not be consecutive. Hilfe uses 0, 2 and 4, and that passes,
    // because only a repeated pair is refused.
    return true;
}
// For a new item of an existing family take an index that is not in use, for example 15 in Edit,
// where 0 to 14 are taken. Renumbering the existing rows instead would change the objectNames of
// their menu items, and anything that finds them by name would no longer match.
static_assert(FamilyIndexOnce(), "two rows with the same family and index");

} // namespace

// The array has internal linkage, so other source files reach the rows through this function. They
// can rely on what the static_asserts above establish, but must still allow for empty fields:
// caption is nullptr for FilterMakroEditor and F01 to F15, so test it before comparing it with "-"
// or showing it. The same goes for run, window, needs and there.
std::span<const Row> Table()
{
    // The span is made from the array itself and takes its length from the array type, so new rows
    // are included without a change here. Nothing is copied. The array lives as long as the
    // program, which means that callers may keep the span, or a pointer or reference to a single
    // row, for as long as they like. The rows are const, so anything that changes at run time,
    // such as a tick or a caption, has to be stored elsewhere.
    return kActionRows;
}

} // namespace actions
