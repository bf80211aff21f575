#pragma once
// The week, month and quarter overview's counts: how often each main number
// was drawn in a period, in total or only in one calendar week, month or
// quarter of any year, with the date it was last drawn and the draws since.
#include "core/Records.h"

#include <array>
#include <string>
#include <vector>

namespace modWMQ {

enum Ansicht { Woche = 1, Monat = 2, Quartal = 3, Gesamt = 4 };

struct Zaehler {
    std::array<int, 51> AnzahlGesamt{};
    std::array<std::array<int, 54>, 51> AnzahlWoche{};
    std::array<std::array<int, 13>, 51> AnzahlMonat{};
    std::array<std::array<int, 5>, 51> AnzahlQuartal{};
    std::array<std::string, 51> ZuletztGezogen{};
    std::array<int, 51> NichtGezogenSeit{};
};

// Counts the records von..bis (1-based) of `draws`; "draws since" runs to the
// last record of the whole file. Numbers outside 1..50 are not counted.
Zaehler Auswerten(const std::vector<ZiehungSatz>& draws, int von, int bis);

// The value of number n in a view; `auswahl` is the chosen week, month or
// quarter (0 or out of range: 0).
int Wert(const Zaehler& z, int ansicht, int auswahl, int n);

// The view caption of a view code: month m gives m, quarter q gives q + 12,
// week w gives w + 16, the total 70; other codes keep `bisher`.
std::string AnsichtText(int code, const std::string& bisher);

// A list line of 28 characters: " 07 =  12 x  12.03.2021   15".
std::string Zeile(int n, int wert, const std::string& zuletzt, int seit);

// The numbers by ascending value, equal values by ascending number.
std::vector<int> NachTreffern(const std::array<int, 51>& werte);

} // namespace modWMQ
