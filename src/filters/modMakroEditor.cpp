/*
 * Moves a macro's filter state between its file, the editor and the text reports. MakroStand is
 * the shared state: LoadMakro and Berechnen fill it, SaveMakro writes it, and Report holds one
 * combination's filter values against it. Filters are numbered from 1 while the arrays start at 0,
 * hence the n - 1 throughout; F07 and F13 keep number lists where the other filters keep ticks.
 * Translator gathers the files and globals that Report needs, and InfoText lays out the finished
 * text.
 */
#include "filters/modMakroEditor.h"

#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/VbRuntime.h"
#include "core/modGetID.h"
#include "core/modSubroutinen.h"
#include "filters/dialogs/FilterDialogTable.h"
#include "filters/modGetFilterFile.h"
#include "filters/modMAKRO.h"
#include "platform/FileAt.h"
#include "platform/Paths.h"
#include "platform/profile.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <sys/stat.h>

namespace modMakroEditor {

namespace {

std::string trimmed(std::string_view s)
{
    return std::string(vb::TrimBlanks(s));
}

// The whole-number value of a typed part: its leading number, rounded.
long teilWert(std::string_view part)
{
    // Anything beyond 1e9 in size becomes -1 before the conversion to long, so a long row of
    // digits cannot overflow it and falls below a range that starts at 0 or higher.
    const double v = vb::Val(part);
    return std::abs(v) > 1e9 ? -1 : static_cast<long>(vb::CLng(v));
}

} // namespace

MakroStand::MakroStand()
{
    // One false entry per value of the filter's table, so that Berechnen can use a position in
    // werte as an index into the ticks.
    for (int n = 1; n <= kFilter; ++n)
        if (!IstListe(n))
            Ticks(n).assign(modMAKRO::Filter(n).werte.size(), false);
}

const std::vector<Option>& Options(int n)
{
    // the filter's own dialog is the one table of its boxes
    static const std::array<std::vector<Option>, kFilter> t = [] {
        // Built once, on the first call; a filter without a dialog keeps an empty vector.
        std::array<std::vector<Option>, kFilter> o;
        for (int f = 1; f <= kFilter; ++f)
            if (const filterdialogs::DialogDef* d = filterdialogs::Dialog(f))
                for (const filterdialogs::Box& b : d->boxen)
                    o[static_cast<size_t>(f - 1)].push_back({b.caption, b.sichtbar});
        return o;
    }();
    // at() throws for an n outside 1..15; an n of 0 wraps to a huge index and is caught the same
    // way.
    return t.at(static_cast<size_t>(n - 1));
}

const std::vector<std::string>& OptionCaptions(int n)
{
    static const std::array<std::vector<std::string>, kFilter> c = [] {
        std::array<std::vector<std::string>, kFilter> t;
        for (int f = 1; f <= kFilter; ++f)
            for (const Option& o : Options(f))
                t[static_cast<size_t>(f - 1)].push_back(o.caption);
        return t;
    }();
    return c.at(static_cast<size_t>(n - 1));
}

std::string FrameCaption(int n)
{
    return filterdialogs::MenuCaption(n);
}

void LoadMakro(const std::string& path, MakroStand& s)
{
    const platform::profile::Document makro(path);
    for (int n = 1; n <= kFilter; ++n) {
        const std::string wert = trimmed(makro.Get("Einstellungen", modMAKRO::Filter(n).einstellungenKey, "", 1024));
        if (wert.empty())
            continue;
        if (n == 7)
            s.txtF07 = modMAKRO::ListeAusEinstellungen(wert);
        else if (n == 13)
            s.txtF13 = modMAKRO::ListeAusEinstellungen(wert);
        else
            s.Ticks(n) = modMAKRO::TicksAusEinstellungen(n, wert, s.Ticks(n));
    }
    const std::string use = trimmed(makro.Get("FLAG", "USEFILTER", "", 1024));
    // UseFilterTicks takes a vector<bool>, so the fixed array is copied out and back; its answer
    // must hold at least 15 entries, as the loop below reads them unchecked.
    std::vector<bool> used(s.used.begin(), s.used.end());
    used = modMAKRO::UseFilterTicks(use, used);
    for (int i = 0; i < kFilter; ++i)
        s.used[static_cast<size_t>(i)] = used[static_cast<size_t>(i)];
}

bool SaveMakro(const std::string& path, const MakroStand& s, const std::string& hauptIni, std::string* fehler,
               int* err)
{
    platform::profile::Document makro(path);
    // ok carries the first failure onwards: an unreadable file or a refused key ends the loop,
    // skips Commit and leaves the main INI alone.
    bool ok = makro.Readable();
    for (int n = 1; n <= kFilter && ok; ++n) {
        const char* key = modMAKRO::Filter(n).einstellungenKey;
        if (IstListe(n)) {
            const std::string liste = trimmed(n == 7 ? s.txtF07 : s.txtF13);
            std::string flag = liste;
            // The list is kept twice, with blanks under Einstellungen and with commas under FLAG:
            // "98 130" becomes the flag "98,130".
            std::replace(flag.begin(), flag.end(), ' ', ',');
            ok = makro.Set("Einstellungen", key, liste) && makro.Set("FLAG", modMAKRO::FlagKey(n), flag);
        } else {
            ok = makro.Set("Einstellungen", key, modMAKRO::EinstellungenText(s.Ticks(n))) &&
                 makro.Set("FLAG", modMAKRO::FlagKey(n), modMAKRO::FlagText(n, s.Ticks(n)));
        }
    }
    ok = ok && makro.Set("FLAG", "USEFILTER", modMAKRO::UseFilterText(std::vector<bool>(s.used.begin(), s.used.end())));
    ok = ok && makro.Commit();
    auto failed = [&](const platform::profile::Document& doc) {
        if (fehler)
            *fehler = doc.Path();
        if (err)
            *err = doc.ErrorNumber();
        return false;
    };
    if (!ok)
        return failed(makro);
    // the macro is saved; a main INI that cannot take its name is told
    // through the settings report, once per start
    platform::profile::Document haupt(hauptIni);
    if (haupt.Set("Filter-Makro", "Name", platform::StoredPath(path)))
        haupt.Save();
    return true;
}

// The range test uses the rounded value, but the part goes out as it was typed. With lo 1 and hi
// 50, "07 x 300 12" gives "07 12": x counts as 0 and 300 is too high. Blanks in a row yield empty
// parts, which are dropped.
std::string ZahlenListe(std::string_view text, int lo, int hi, bool trailingBlank)
{
    std::string out;
    for (std::string_view part : vb::Split(text, ' ')) {
        if (part.empty())
            continue;
        const long v = teilWert(part);
        if (v < lo || v > hi)
            continue;
        if (!trailingBlank && !out.empty())
            out += ' ';
        out.append(part);
        if (trailingBlank)
            out += ' ';
    }
    return out;
}

std::optional<std::string> DateienFehlen(const std::string& filterDat, const std::string& ziehungsDatei,
                                         int64_t ziehungen)
{
    const int64_t f = platform::SizeOf(filterDat);
    if (f < 0)
        return "Die Datei " + filterDat + " fehlt.";
    if (f < modGetFilterFile::kDateiLaenge)
        return "Die Datei " + filterDat + " ist unvollständig.";
    const int64_t z = platform::SizeOf(ziehungsDatei);
    if (z < 0)
        return "Die Ziehungsdatei " + ziehungsDatei + " fehlt.";
    // Whole division leaves a partly written last record out of the count, and the max asks for at
    // least one draw even when the caller needs none.
    if (z / static_cast<int64_t>(sizeof(ZiehungSatz)) < std::max<int64_t>(ziehungen, 1))
        return "Die Ziehungsdatei " + ziehungsDatei + " enthält zu wenige Ziehungen.";
    return std::nullopt;
}

void Berechnen(const modGetFilterFile::FilterDatei& filterDat, const std::vector<ZiehungSatz>& ziehungen, int von,
               int bis, MakroStand& s)
{
    for (int n = 1; n <= kFilter; ++n) {
        s.used[static_cast<size_t>(n - 1)] = true;
        std::fill(s.Ticks(n).begin(), s.Ticks(n).end(), false);
    }
    // Five different numbers of 1..50 add up to at most 50 + 49 + 48 + 47 + 46 = 240, and their
    // range is at most 50 - 1 = 49. Larger values are skipped below, since set() would throw for
    // them.
    std::bitset<241> summen;
    std::bitset<51> weiten;
    // The period is cut to the records that exist, which keeps d - 1 a valid index.
    const int64_t letzte = std::min<int64_t>(bis, static_cast<int64_t>(ziehungen.size()));
    for (int64_t d = letzte; d >= std::max(von, 1); --d) {
        uint8_t z[5];
        std::copy(ziehungen[static_cast<size_t>(d - 1)].Zahlen, ziehungen[static_cast<size_t>(d - 1)].Zahlen + 5, z);
        std::sort(z, z + 5);
        const int32_t id = modGetID::IdNr5(z);
        // a damaged draw names no combination
        if (id < 1 || id > filterDat.Kombinationen())
            continue;
        const FilterSatz& r = filterDat.Satz(id);
        for (int n = 1; n <= kFilter; ++n) {
            const int v = r.Wert[n - 1];
            if (n == 7) {
                if (v < 241)
                    summen.set(static_cast<size_t>(v));
                continue;
            }
            if (n == 13) {
                if (v < 51)
                    weiten.set(static_cast<size_t>(v));
                continue;
            }
            // The position in werte, not the value itself, picks the tick. Draws only add ticks,
            // so their order does not matter.
            const auto& werte = modMAKRO::Filter(n).werte;
            for (size_t i = 0; i < werte.size(); ++i)
                if (werte[i] == v)
                    s.Ticks(n)[i] = true;
        }
    }
    // Walking the bits upward gives an ascending list without repeats: sums 130, 98 and 130 become
    // "98 130".
    auto liste = [](const auto& gesehen) {
        std::string t;
        for (size_t i = 0; i < gesehen.size(); ++i)
            if (gesehen.test(i))
                t += (t.empty() ? "" : " ") + std::to_string(i);
        return t;
    };
    s.txtF07 = liste(summen);
    s.txtF13 = liste(weiten);
    for (int n = 1; n <= kFilter; ++n) {
        if (IstListe(n))
            continue;
        const auto& t = s.Ticks(n);
        // F08's first option stands for no value
        const size_t erste = n == 8 ? 1 : 0;
        // F08's index 0 is left out of both counts: if it had 6 options, 5 ticks after the first
        // would mean all.
        const auto ticked = std::count(t.begin() + static_cast<long>(erste), t.end(), true);
        if (ticked == 0 || ticked == static_cast<long>(t.size() - erste))
            s.used[static_cast<size_t>(n - 1)] = false;
    }
}

std::string Report(const MakroStand& s, const std::array<std::string, kFilter>& captions, const ReportDaten& d)
{
    std::string r = "Makro-Filterprüfung\r\n\r\nMakro: " + d.makro + "\r\n";
    if (d.test)
        r += "Ziehung:TEST\r\n";
    else
        r += "Ziehung: " + trimmed(d.ziehung.WocheText()) + " vom " + trimmed(d.ziehung.DatumText()) + "\r\n";
    if (d.test)
        r += "Zahlen: " + modGetID::GetZahlenFromIdNr(5, 50, d.idNr, true) + " - IdNr.: " +
             ModTools::FormatAnzahl(d.idNr);
    else
        r += "Zahlen: " + d.letzteZiehung + " / " + d.letzteEurozahlen + " - IdNr.: " +
             ModTools::FormatAnzahl(d.letzteIdNr);
    r += "\r\n\r\n";
    for (int n = 1; n <= kFilter; ++n) {
        if (!s.used[static_cast<size_t>(n - 1)])
            continue;
        const int v = d.werte.Wert[n - 1];
        // Stays false unless a branch below finds the value, so an empty list or a value beyond
        // the captions is marked with ±.
        bool erlaubt = false;
        std::string text = std::to_string(v);
        if (IstListe(n)) {
            const std::string liste = trimmed(n == 7 ? s.txtF07 : s.txtF13);
            if (!liste.empty())
                for (std::string_view part : vb::Split(liste, ' '))
                    erlaubt |= vb::Val(part) == v;
        } else if (n == 10 || n == 11 || n == 12) {
            // For these three filters the number in the caption is compared with the value. In the
            // branch below, the value is itself the option's index, and the caption replaces the
            // number in the text.
            const auto& caps = OptionCaptions(n);
            for (size_t i = 0; i < caps.size(); ++i)
                erlaubt |= s.Ticks(n)[i] && vb::Val(caps[i]) == v;
        } else {
            const auto& caps = OptionCaptions(n);
            if (static_cast<size_t>(v) < caps.size()) {
                erlaubt = s.Ticks(n)[static_cast<size_t>(v)];
                text = caps[static_cast<size_t>(v)];
            }
        }
        const std::string& caption = captions[static_cast<size_t>(n - 1)];
        // Padding to 35 characters puts the signs in one column: a caption of 20 gets 15 blanks,
        // one of 35 or more gets none.
        const size_t breite = vb::CharCount(caption);
        r += "\r\n" + caption + std::string(breite < 35 ? 35 - breite : 0, ' ');
        r += (erlaubt ? " = " : " ± ") + text;
    }
    return r;
}

std::optional<std::string> Translator(const MakroStand& s, const std::array<std::string, kFilter>& captions,
                                      std::string makro, int32_t idNr, int32_t ziehung, bool test,
                                      std::string* fehler)
{
    if (makro.empty())
        makro = gMakroDatei;
    if (idNr == 0)
        idNr = gLetzteZiehungIdNr;
    const std::string filterDat = modGetFilterFile::FilterDateiPfad();
    // Checked before the combination number, so a missing file is the reason told first. A ziehung
    // of 0 still asks for one record, because the last one is read below.
    if (auto f = DateienFehlen(filterDat, gZiehungsDatei, std::max(ziehung, 1))) {
        if (fehler)
            *fehler = *f;
        return std::nullopt;
    }
    if (idNr < 1 || idNr > modGetFilterFile::kKombinationen) {
        if (fehler)
            *fehler = "Die Zahlen der letzten Ziehung sind nicht bekannt.";
        return std::nullopt;
    }
    ReportDaten d;
    d.makro = makro;
    d.test = test;
    d.idNr = idNr;
    d.letzteZiehung = gLetzteZiehung;
    d.letzteEurozahlen = gLetzteEurozahlen;
    d.letzteIdNr = gLetzteZiehungIdNr;
    RecordFile<ZiehungSatz> zhg(gZiehungsDatei, true);
    RecordFile<FilterSatz> flt(filterDat, true);
    // A failed draw read skips the filter read, and the draw file's error is preferred.
    if (!zhg.Read(ziehung > 0 ? ziehung : zhg.Count(), d.ziehung) || !flt.Read(idNr, d.werte)) {
        if (fehler)
            *fehler = !zhg.Error().empty() ? zhg.Error() : flt.Error();
        return std::nullopt;
    }
    return Report(s, captions, d);
}

std::string InfoText(const std::string& report)
{
    std::string t = "\r\n";
    size_t start = 0;
    // The part after the last CR LF is written too, so an empty report still gives one line of
    // four blanks.
    for (;;) {
        const size_t end = report.find("\r\n", start);
        t += "    " + report.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\r\n";
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    // Has to be the same sign that Report writes for a value that is not allowed.
    if (t.find("±") != std::string::npos)
        t += "\r\n\r\n\r\n    ± Fehler, der Wert ist im Makro nicht gewählt.";
    return t;
}

bool TestZahlenGueltig(const std::array<std::string, 5>& zahlen)
{
    std::bitset<51> gesehen;
    for (const auto& z : zahlen) {
        const double v = vb::Val(z);
        // The order matters: range and wholeness are settled before test(), which would throw for
        // an index above 50. An empty field counts as 0 and is refused, 12.5 fails against its
        // floor, and a second 7 meets its set bit.
        if (v < 1 || v > 50 || v != std::floor(v) || gesehen.test(static_cast<size_t>(v)))
            return false;
        gesehen.set(static_cast<size_t>(v));
    }
    return true;
}

} // namespace modMakroEditor
