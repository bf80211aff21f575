#pragma once
// The start-up services that every part of the program may call: the start
// log, the main INI settings, game type and draws file from the slip type,
// the tool-window placement rectangle and the restart. Main itself and the
// main window live in src/app.
#include <functional>
#include <string>
#include <string_view>

namespace modMain {

// The executable's name without extension ("TIRVO2022").
std::string ExeName();

// --- start log PROGRAMMSTART.LOG ---
// One line of the start log without its line end: a blank text gives 80 "=",
// a text of up to 72 characters with time is padded to 72 and followed by
// `hhnnss`, anything else is written as it is (trimmed).
std::string StartLogLine(std::string_view text, bool withTime, std::string_view hhnnss);
// Opens gStartLogDatei anew (or for appending); gStartLogNr is 1 while open.
bool OpenStartLog(bool append);
void CloseStartLog();
// Writes one line into the open start log; a closed log drops the line.
void WriteStartLog(std::string_view text, bool withTime = true);

// --- main INI ---
// (Re)reads [SPIELSCHEIN] TYP, [ALLGEMEIN] ART, [SPIELSCHEIN] Tippanzahl,
// [TIPPFELD_LAYOUT] Nummer and [Filter-Makro] Name from gHauptIni. A key that
// is missing or empty keeps the value its global has; a known slip type sets
// its game type, else a game type other than the two known ones is ignored.
void ReadMainIni();
// Leading number of a text as VB's Val reads it, rounded half to even into
// 16 bits (0 when there is none).
int16_t ValInt16(std::string_view text);
// Tips per slip for slip counts: gTippsProSchein, but 1 when it is 0 or less.
int TippsProSchein();

// --- game type and files from the slip type ---
constexpr const char* kSpielartEuroJackpot = "QX5aus50_2aus12";
constexpr const char* kSpielartEuroMillions = "RZ5aus50_2aus12";
bool IsValidSpielart(std::string_view spielart);
// The game type that belongs to a slip type.
std::string SpielartFuer(std::string_view slipType);
// "QX5aus50_2aus12" -> "QX5_50_2_12.dat"
std::string DrawFileName(std::string_view spielart);
// <program folder>/<slip type>/<game type>/ ; a slip type that is not in the
// slip-type table (hand-edited INI, separator line) and a game type that is
// not one of the two never reach the path: they are left out or derived.
std::string TipFolderFor(std::string_view slipType, std::string_view spielart);
// gSpielart (from the INI; derived when empty, forced or not the one of a
// known slip type, then written back), gZiehungsDatei and gTipplistenOrdner;
// creates the tip folder.
void SetSpielart(bool force);
// gZQDatei and gLotterie by the slip type; true when the draws text exists.
bool SelectZiehungenDatei();

// --- tool-window placement ---
struct ChildAreaInput {
    double scaleWidth = 0, scaleHeight = 0;   // inner size of the main window
    double coolbarTop = 0, coolbarHeight = 0;
    double statusBarHeight = 0;
    double top = 0, left = 0;                 // the main window's position
    bool menuBarVisible = false;
};
// The main window supplies its measures (in twips).
void SetChildAreaSource(std::function<ChildAreaInput()> source);
void CalcChildArea();
void CalcChildArea(const ChildAreaInput& in);

// --- restart ---
// Unloads every window and starts the program anew; the application installs
// what that means.
void SetRestartHandler(std::function<void()> handler);
void RestartProgram();

} // namespace modMain
