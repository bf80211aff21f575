#pragma once
// The program-wide shared state: one set of globals that start-up fills and
// every window reads. Flags are 16-bit with -1 = true and 0 = false.
#include "core/Records.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::com {
class Object;
}

// Shared record buffers: every record read fills one, every write takes it.
inline TippSatz gTipp;
inline ZiehungSatz gZiehung;
inline FilterSatz gFilterWerte;

// Paths and files
inline std::string gHauptIni;
inline std::string gControlsIni;
inline std::string gMakroDatei;
inline std::string gTipplistenOrdner;
inline std::string gFilterTempDatei;
inline std::string gZiehungsDatei;
inline std::string gZiehungsDateiSortiert;
inline std::string gZQDatei;
inline std::string gDatenOrdner;
inline std::string gStartLogDatei;
inline int16_t gStartLogNr = 0;
inline std::string gBasefileDa0;
inline std::string gBasefileDat;

// Game, slip and number range
inline std::string gSpielscheinTyp;
inline std::string gSpielart;
inline std::string gLotterie;
inline int16_t gTippsProSchein = 0;
inline int16_t gTippfeldLayout = 0;
inline int16_t gAnzStars = 0;
inline uint8_t gMaxZahl = 50;
inline int16_t gMinEurozahl = 1;
inline int16_t gMaxEurozahl = 12;
inline int16_t gZiehungKurzLaenge = 5;

// Texts of the program and the locale
inline std::string gVersion;
inline std::string gTausenderTrenner = ".";
inline std::string gDezimalTrenner = ",";

// The number choice
inline std::string gSystemzahlen;
inline std::string gBankzahlen;
inline int16_t gAnzSystemzahlen = 0;
inline int16_t gAnzBankzahlen = 0;
inline int16_t gAnzZahlenGesamt = 0;
inline std::array<uint8_t, 51> gZahlenauswahl{};
inline std::array<uint8_t, 5> gBankauswahl{};
inline int16_t gBankzahl1 = 0, gBankzahl2 = 0, gBankzahl3 = 0, gBankzahl4 = 0;

// Filter state of the open tip list
inline std::array<uint8_t, 31> gFilterVerwendet{};   // index 1 .. 30
inline std::array<int32_t, 16> gFilterAnzahl{};      // index 0 .. 15
inline std::array<int32_t, 31> gFiltersummen{};      // index 0 .. 30
inline constexpr int16_t gAnzFilter = 16;
inline int16_t gResetErfolgt = 0;

// The latest draw
inline std::string gLetzteZiehung;
inline std::string gLetzteEurozahlen;
inline int32_t gLetzteZiehungIdNr = 0;

// Tool windows, operations and objects
inline int32_t gChildTop = 0, gChildLeft = 0, gChildHeight = 0, gChildWidth = 0;
inline int32_t gAntwort = 0;
inline int16_t gToolTipsAnzeigen = -1;
inline std::array<int16_t, 3> gZiehungsBereich{};
inline std::vector<std::string> gTipplistenAuswahl;
inline double gQuotenStatistik[6][14] = {};
inline int16_t gAnzGewinnklassen = 12;
// The language library object, or none
inline std::shared_ptr<platform::com::Object> gSprachDLL;

// Combination-index tables of modGetID (64-bit floats) and modGetID2 (32-bit):
// rows 0 .. k+1 by columns 0 .. n+1 of the last build; no rows = not built.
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
