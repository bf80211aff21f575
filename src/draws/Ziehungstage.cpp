/*
 * Judges whether a date can be the next draw of a lottery. The table of draw weekdays is the base:
 * IstZiehungstag looks a date up in it, and NaechsterZiehungstag steps from day to day with that
 * test. PlatzFuer combines both with the stored rows and today's date, and returns a Platz with
 * the kind of answer, the draw number and a German text for the user. Today is a parameter there,
 * so the answer does not depend on the clock.
 */
#include "draws/Ziehungstage.h"

#include "draws/modZiehungsDaten.h"

#include <cstdlib>
#include <ctime>
#include <optional>

namespace draws {

namespace {

using namespace std::chrono;
using modZiehungsDaten::FormatDatum;
using modZiehungsDaten::LeseDatum;

// The draw days as each lottery held them: from `ab` on a draw every such
// weekday.
struct Ziehungstag {
    lotterie::Lotterie l;
    weekday tag;
    year_month_day ab;
};
// The earliest start must stay in the first row, as AusserhalbDerJahre takes its first year from
// there. A lottery has one row for each of its weekdays.
constexpr Ziehungstag kZiehungstage[] = {
    {lotterie::Lotterie::EuroMillions, Friday, year{2004} / 2 / 13},
    {lotterie::Lotterie::EuroMillions, Tuesday, year{2011} / 5 / 10},
    {lotterie::Lotterie::Eurojackpot, Friday, year{2012} / 3 / 23},
    {lotterie::Lotterie::Eurojackpot, Tuesday, year{2022} / 3 / 29},
};

// Starts with Sunday because c_encoding counts Sunday as 0.
const char* const kWochentage[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};

std::string zdTage(const std::vector<year_month_day>& tage)
{
    // a long gap is named by its ends; every day of a short one
    std::vector<std::string> namen;
    if (tage.size() <= 6) {
        for (const auto& t : tage)
            namen.push_back(FormatDatum(t));
    } else {
        namen = {FormatDatum(tage[0]), FormatDatum(tage[1]), "…", FormatDatum(tage.back())};
    }
    // Joins with commas and a final " und ". Seven days a to g become "a, b, … und g (7
    // Ziehungstage)".
    std::string s;
    for (size_t i = 0; i < namen.size(); ++i)
        s += (i == 0 ? "" : i + 1 == namen.size() ? " und " : ", ") + namen[i];
    if (tage.size() > 6)
        s += " (" + std::to_string(tage.size()) + " Ziehungstage)";
    return s;
}

} // namespace

year_month_day Heute()
{
    // A readable date in this variable replaces the clock; an unreadable one is passed over and
    // the local date is used.
    if (const char* t = std::getenv("TIRVO_TEST_TODAY"))
        if (auto d = LeseDatum(t))
            return *d;
    const std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&jetzt, &lokal);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    return year_month_day{year{lokal.tm_year + 1900}, month{static_cast<unsigned>(lokal.tm_mon + 1)},
                          day{static_cast<unsigned>(lokal.tm_mday)}};
}

bool IstZiehungstag(year_month_day d, lotterie::Lotterie l)
{
    const weekday w{sys_days{d}};
    // The start day itself counts: for Eurojackpot, Tuesday 29.03.2022 is a draw day and Tuesday
    // 22.03.2022 is not.
    for (const Ziehungstag& z : kZiehungstage)
        if (z.l == l && z.tag == w && sys_days{d} >= sys_days{z.ab})
            return true;
    return false;
}

std::optional<std::string> AusserhalbDerJahre(year_month_day d, year_month_day heute)
{
    const int erstes = static_cast<int>(kZiehungstage[0].ab.year());
    const int jahr = static_cast<int>(d.year()), letztes = static_cast<int>(heute.year());
    // Only years are compared, and for both lotteries alike: 01.01.2004 passes although the first
    // draw in the table is on 13.02.2004.
    if (jahr >= erstes && jahr <= letztes)
        return std::nullopt;
    // The literal is split after \x9F because the "e" that follows would be read as a further hex
    // digit.
    return "Das Jahr " + std::to_string(jahr) + " liegt au\xC3\x9F" "erhalb der Jahre der Ziehungen (" + std::to_string(erstes) +
           " bis " + std::to_string(letztes) + ").";
}

year_month_day NaechsterZiehungstag(year_month_day nach, lotterie::Lotterie l)
{
    sys_days t{nach};
    // Steps before testing, so the result lies strictly after `nach`: from Friday 25.03.2022
    // Eurojackpot gets Tuesday 29.03.2022. The loop ends only for a lottery that has a row in
    // kZiehungstage.
    do
        t += days{1};
    while (!IstZiehungstag(year_month_day{t}, l));
    return year_month_day{t};
}

std::string Wochentag(year_month_day d)
{
    return kWochentage[weekday{sys_days{d}}.c_encoding()];
}

// The cases are tested in a fixed order: unreadable, after today, stored, before the last draw,
// then new. Each later step relies on the earlier ones having returned.
Platz PlatzFuer(const std::vector<std::string>& daten, std::string_view datum, lotterie::Lotterie l, year_month_day heute)
{
    Platz p;
    std::string grund;
    const auto d = LeseDatum(datum, &grund);
    if (!d) {
        p.text = "\"" + std::string(datum) + "\" ist kein Datum" + (grund.empty() ? "" : ": " + grund) + ".";
        return p;
    }
    const std::string name = FormatDatum(*d);
    const std::string lotterieName = lotterie::Von(l).name;
    if (sys_days{*d} > sys_days{heute}) {
        p.art = Platz::Art::Zukunft;
        p.text = "Der " + name + " liegt nach dem heutigen Tag (" + FormatDatum(heute) +
                 "); eine Ziehung dieses Tages gibt es noch nicht.";
        return p;
    }
    // the last stored draw with a date: rows without one are the date check's
    std::optional<year_month_day> letzte;
    int letzteNr = 0;
    // Runs backwards and stops at the first row with a readable date; letzteNr is that row's
    // position counted from 1.
    for (size_t i = daten.size(); i-- > 0 && !letzte;)
        if ((letzte = LeseDatum(daten[i])))
            letzteNr = static_cast<int>(i + 1);
    if (letzte && sys_days{*d} <= sys_days{*letzte}) {
        // Searches from the end, so of several rows with the same date the last one is named. Rows
        // without a date never equal d, which holds a value here.
        for (size_t i = daten.size(); i-- > 0;)
            if (LeseDatum(daten[i]) == d) {
                p.art = Platz::Art::Gespeichert;
                p.ziehung = static_cast<int>(i + 1);
                return p;
            }
        p.art = Platz::Art::Frueher;
        p.text = "Keine gespeicherte Ziehung ist vom " + name + ", und eine neue Ziehung muss nach der Ziehung " +
                 std::to_string(letzteNr) + " vom " + FormatDatum(*letzte) + " liegen.";
        return p;
    }
    // Counts all rows, also those without a date, so the new draw takes the position right after
    // the list.
    p.ziehung = static_cast<int>(daten.size()) + 1;
    p.keinZiehungstag = !IstZiehungstag(*d, l);
    // Collects the draw days strictly between the last stored draw and the new date. With
    // Eurojackpot, 01.04.2022 stored and 08.04.2022 entered, this is 05.04.2022. Without a dated
    // row there is no start, and no gap is reported.
    if (letzte)
        for (year_month_day t = NaechsterZiehungstag(*letzte, l); sys_days{t} < sys_days{*d}; t = NaechsterZiehungstag(t, l))
            p.fehlend.push_back(t);
    if (!p.keinZiehungstag && p.fehlend.empty()) {
        p.art = Platz::Art::Neu;
        return p;
    }
    // Either reason alone leads here; if both apply, their sentences stand on separate lines. The
    // draw number is already set.
    p.art = Platz::Art::Nachfrage;
    if (p.keinZiehungstag)
        p.text = "Der " + name + " ist ein " + Wochentag(*d) + "; an diesem Tag gibt es keine Ziehung von " + lotterieName + ".";
    if (!p.fehlend.empty())
        p.text += std::string(p.text.empty() ? "" : "\r\n") + "Zwischen der Ziehung " + std::to_string(letzteNr) + " vom " +
                  FormatDatum(*letzte) + " und dem " + name + " fehl" + (p.fehlend.size() == 1 ? "t die Ziehung vom " : "en die Ziehungen vom ") +
                  zdTage(p.fehlend) + ".";
    return p;
}

} // namespace draws
