#pragma once
// The program's settings and paths, which start-up fills and every part
// reads. A variable that changes later says who writes it: nobody else
// does. The open list's state is its document's (tiplist::Document), the
// number choice Zahlenwahl's, the draw history DrawHistory's. Flags are
// 16-bit with -1 = true and 0 = false.
#include "core/Records.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::com {
class Object;
}

// Paths and files
inline std::string gHauptIni;
inline std::string gControlsIni;
// the macro in use: also the macro menu item and the macro window (app
// frmMain_menus, filters frmMakro), and the opening of a list that names
// another (filters modMAKRO::CheckTipplisteMakro)
inline std::string gMakroDatei;
inline std::string gTipplistenOrdner;
// the open list's survivor file, set by its backup and restore (tiplist BackupPair)
inline std::string gFilterTempDatei;
inline std::string gZiehungsDatei;
// the sorted copy of the draws file: the draw history when it takes a file
// (draws DrawHistory, modDateiOperationen)
inline std::string gZiehungsDateiSortiert;
// the draws text of the lottery in use: also the draws panel's switch (app DrawsPanel)
inline std::string gZQDatei;
inline std::string gDatenOrdner;
inline std::string gStartLogDatei;
inline int16_t gStartLogNr = 0;   // counted up by each start-log line (core modMain)
inline std::string gBasefileDa0;
inline std::string gBasefileDat;

// Game, slip and number range. The slip's four values change with the slip
// chosen in the options (slips modSpielschein) and for the resource export
// (rcexport modRcExport); the tips per slip also in the slip-number editor
// (tiplist FormScheinNrVergabe), the layout with the slip's library (core modLAND).
inline std::string gSpielscheinTyp;
inline std::string gSpielart;
inline std::string gLotterie;
inline int16_t gTippsProSchein = 0;
inline int16_t gTippfeldLayout = 0;
inline int16_t gAnzStars = 0;
inline uint8_t gMaxZahl = 50;
inline int16_t gMinEurozahl = 1;
inline int16_t gMaxEurozahl = 12;
inline int16_t gZiehungKurzLaenge = 5;   // also set with the lottery (app frmMain)

// Texts of the program and the locale
inline std::string gVersion;
inline std::string gTausenderTrenner = ".";
inline std::string gDezimalTrenner = ",";

// Filters of a tip list (the open list's filter state is its document's)
inline constexpr int16_t gAnzFilter = 16;

// The latest draw: set whenever the main window reads it from the draws
// (app frmMain_menus)
inline std::string gLetzteZiehung;
inline std::string gLetzteEurozahlen;
inline int32_t gLetzteZiehungIdNr = 0;

// Tool windows, operations and objects
// the place a tool window opens at, kept by each one opened (core modMain)
inline int32_t gChildTop = 0, gChildLeft = 0, gChildHeight = 0, gChildWidth = 0;
inline int16_t gToolTipsAnzeigen = -1;
// the lists chosen in the tip-list comparison, handed to its 2-number
// listing (analysis TippsVergleichen*, tiprowcompare FormDIALOG)
inline std::vector<std::string> gTipplistenAuswahl;
// the winnings' statistics of the chosen draws (app DrawsPanel, analysis Analyse)
inline double gQuotenStatistik[6][14] = {};
// the classes of the draws in use (app DrawsPanel)
inline int16_t gAnzGewinnklassen = 12;
// The language library object, or none: loaded and swapped by the language
// choice (app modSprache)
inline std::shared_ptr<platform::com::Object> gSprachDLL;

// Combination-index tables of modGetID (64-bit floats) and modGetID2 (32-bit):
// rows 0 .. k+1 by columns 0 .. n+1 of the last build; no rows = not built.
// Built by those two modules alone (core modGetID, modGetID2).
template <typename T>
struct IdNrTabelle {
    int rows = 0, cols = 0;
    std::vector<T> werte;
    T& operator()(int m, int x) { return werte[static_cast<size_t>(m) * static_cast<size_t>(cols) + static_cast<size_t>(x)]; }
    T operator()(int m, int x) const { return werte[static_cast<size_t>(m) * static_cast<size_t>(cols) + static_cast<size_t>(x)]; }
    bool Has(int m, int x) const { return m >= 0 && m < rows && x >= 0 && x < cols; }
};
inline IdNrTabelle<double> gIdNrTabelle;
inline IdNrTabelle<int32_t> gIdNrTabelleLong;

// Puts every global back to its start value (tests), and with them the
// state a part above keeps itself (the open list's owner), through what it
// registered here.
void ResetGlobals();
void OnResetGlobals(void (*reset)());
