#pragma once
// Prize classes of the winnings and hit-balance windows. Class 1 = 5+2,
// 2 = 5+1, 3 = 5+0, 4 = 4+2, 5 = 4+1, 6 = 3+2, 7 = 4+0, 8 = 2+2, 9 = 3+1,
// 10 = 3+0, 11 = 1+2, 12 = 2+1, 13 = 2+0 (main numbers + Euro numbers), the
// same labels in the same order whatever the lottery; 2+0 wins only in the
// EuroMillions draws from 10.05.2011 (Anzahl). Class k has its winners and
// its quota in slot k of a draw, except that the Eurojackpot draws up to
// 03.10.2014 keep the 2+2 and 3+1 pairs (winners and quota) in each other's
// slot.
#include "core/Lotterie.h"
#include "core/Records.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Gewinnklassen {

inline constexpr int kKlassen = 13;
// The day of the last Eurojackpot draw whose 2+2 and 3+1 quotas are swapped
// (the full history's record 133), as yyyymmdd. A history may begin later or
// be the user's own, so the date decides, never the record's place.
inline constexpr int32_t kLetzterTauschTag = 20141003;

// The prize classes a draw of the lottery had on its day (yyyymmdd): 12,
// EuroMillions 13 from 10.05.2011 (2+0 came with its Tuesday draws; the
// day stands in the lottery's table). The one rule of the class count: the
// hit balance, the winnings, the statistics and the draws view go by it.
// Without a day, the classes of the lottery's draws today, which every draws
// text, grid and window keeps room for.
inline constexpr int32_t kHeute = 99991231;
int Anzahl(lotterie::Lotterie l, int32_t tag = kHeute);
// The same by a date "dd.mm.yyyy" (day and month of one or two digits); a
// text that is no such date counts as today.
int Anzahl(lotterie::Lotterie l, std::string_view datum);
int Anzahl(lotterie::Lotterie l, const ZiehungSatz& z);

// The class of a row that shares `haupt` main and `euro` Euro numbers with a
// draw of the lottery today; 0 = no win (also for counts outside 0..5 and
// 0..2). Class 13 is 2+0: an older draw without it pays nothing there
// (Anzahl of its day).
int16_t KlasseAus(int haupt, int euro, lotterie::Lotterie l);

// Whether a draw's 2+2 and 3+1 pairs stand in each other's slot: a
// Eurojackpot draw dated ("dd.mm.yyyy") up to kLetzterTauschTag. A draw
// without a readable date keeps its slots.
bool QuotenVertauscht(std::string_view datum, lotterie::Lotterie l);
bool QuotenVertauscht(const ZiehungSatz& z, lotterie::Lotterie l);

// The slot (1..13) that holds both the winners and the quota of class k
// (1..13) in draw `z` (or a draw of that date); 0 for no class.
int Slot(int klasse, const ZiehungSatz& z, lotterie::Lotterie l);
int Slot(int klasse, std::string_view datum, lotterie::Lotterie l);

// Class k's winners and quota in draw `z`, from the one slot that holds the
// class; zero for no class, also for a class the draw did not have (2+0
// before its day).
struct Werte {
    int32_t gewinner = 0;
    double quote = 0;
};
Werte KlassenWerte(int klasse, const ZiehungSatz& z, lotterie::Lotterie l);

// The captions of classes 1..13 (index 0 unused).
inline constexpr const char* kLabels[kKlassen + 1] = {"",    "5+2", "5+1", "5+0", "4+2", "4+1", "3+2",
                                                      "4+0", "2+2", "3+1", "3+0", "1+2", "2+1", "2+0"};

// "5+2" .. "2+0"; empty outside 1..13.
std::string Label(int klasse);

} // namespace Gewinnklassen
