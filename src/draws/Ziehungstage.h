#pragma once
// The draw days of each lottery and the one rule that places a draw by its
// date among the stored ones: the pasted page, the downloaded draws and the
// typed date all go through PlatzFuer. Qt-free.
//
// The rules this file keeps for the program as a whole:
//
// Draw dates: where a draw goes by its date is one rule, `draws::PlatzFuer`
// (`draws/Ziehungstage`), for the pasted page, the draws a download adds and the typed date: the
// draw days of each lottery from one table in `draws/Ziehungstage` (`draws::IstZiehungstag`, the
// new row's date, the download's check: EuroMillions Fridays from 13.02.2004 and Tuesdays from
// 10.05.2011, Eurojackpot Fridays from 23.03.2012 and Tuesdays from 29.03.2022;
// `Gewinnklassen::Anzahl`: EuroMillions draws before 10.05.2011 have 12 classes), today from
// `draws::Heute()` (`TIRVO_TEST_TODAY` in tests), never the system clock directly. The order of
// stored draws is `draws::FolgeFehler`.
#include "core/Lotterie.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace draws {

using std::chrono::year_month_day;

// Today's date on the user's clock; TIRVO_TEST_TODAY ("dd.mm.yyyy") stands
// in for it, so runs of the program and tests do not depend on the day.
year_month_day Heute();

// Whether the lottery drew (or draws) on that day: EuroMillions on Fridays
// since 13.02.2004 and on Tuesdays since 10.05.2011, Eurojackpot on Fridays
// since 23.03.2012 and on Tuesdays since 29.03.2022.
bool IstZiehungstag(year_month_day d, lotterie::Lotterie l);
// Why a date lies outside the lotteries' years (before 2004, when the
// older of them first drew, or after today's year): the user's words; none
// within them.
std::optional<std::string> AusserhalbDerJahre(year_month_day d, year_month_day heute);
// The first draw day after `nach`.
year_month_day NaechsterZiehungstag(year_month_day nach, lotterie::Lotterie l);
// "Freitag".
std::string Wochentag(year_month_day d);

struct Platz {
    enum class Art {
        KeinDatum,     // the text is no date
        Zukunft,       // after today: refused
        Gespeichert,   // a stored draw's date: `ziehung` is that draw
        Frueher,       // before the last draw, and no draw has that date: refused
        Neu,           // the next draw day after the last draw: the new draw
        Nachfrage,     // after the last draw, but with draw days missing before it or on no draw day: asked
    };
    Art art = Art::KeinDatum;
    int ziehung = 0;                         // the stored draw, or the new draw's number
    std::vector<year_month_day> fehlend;     // Nachfrage: draw days between the last draw and the date
    bool keinZiehungstag = false;            // Nachfrage: the date is no draw day of the lottery
    std::string text;                        // why refused or asked, in the user's words
};

// Where a draw dated `datum` goes after the stored draws dated `daten`
// (oldest first, as the draws text holds them).
Platz PlatzFuer(const std::vector<std::string>& daten, std::string_view datum, lotterie::Lotterie l,
                year_month_day heute);

} // namespace draws
