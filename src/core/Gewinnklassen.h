#pragma once
// Prize classes of the winnings and hit-balance windows. Class 1 = 5+2,
// 2 = 5+1, 3 = 5+0, 4 = 4+2, 5 = 4+1, 6 = 3+2, 7 = 4+0, 8 = 2+2, 9 = 3+1,
// 10 = 3+0, 11 = 1+2, 12 = 2+1, 13 = 2+0 (main numbers + Euro numbers), the
// same labels in the same order whatever the lottery; 2+0 wins only outside
// Eurojackpot. Class k has its winners and its quota in slot k of a draw,
// except that the Eurojackpot draws up to 03.10.2014 keep the 2+2 and 3+1
// pairs (winners and quota) in each other's slot.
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

// The class of a row that shares `haupt` main and `euro` Euro numbers with a
// draw; 0 = no win (also for counts outside 0..5 and 0..2).
int16_t KlasseAus(int haupt, int euro, lotterie::Lotterie l);

// The winnings window's hit code (main hits + 10 x Euro hits) as a class;
// the rules of the lottery in use.
int16_t PrizeClassOf(int16_t hitCode);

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
// class; zero for no class.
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
