/*
 * Counts how often each number 1..50 occurs in a tip list and prepares the result for the windows.
 * ZaehleListe reads the file into a Zaehlung, and Auswerten turns that into a Verteilung with the
 * mean, the kind of each number and the texts of the numbers above and below the mean. The table,
 * the bars, the captions, Werte and Vergleiche all rest on these two steps and do not count on
 * their own. The rest copies a list together with its companion file and stores a selection of
 * numbers in an ini file.
 */
#include "analysis/distribution/modZahlenImTipp.h"
#include "core/FileErrorBox.h"

#include "core/ModTools_progress.h"
#include "core/TipListBlocks.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/Zahlnotation.h"
#include "platform/FileAt.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace modZahlenImTipp {

namespace {

// Pads to at least two digits and never cuts: 5 gives "05", 123 stays "123". The buffer holds any
// 64-bit value with its sign.
std::string ZweiStellen(int64_t n)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(n));
    return buf;
}

std::string Anzahl(int64_t n)
{
    return ModTools::FormatAnzahl(n);
}

} // namespace

namespace {

// The careful count: a row with a number outside 1..50 counts for nothing
// rather than for a wrong number.
bool ZaehleGeprueft(const std::string& pfad, Zaehlung& z, std::string* fehler)
{
    // Starts from nothing, because the fast pass hands over a count it has already partly filled.
    z = Zaehlung{};
    return TipListStream::ReadBlocks(
        pfad,
        [&](const TippSatz* rows, int64_t n, int64_t) {
            for (int64_t r = 0; r < n; ++r) {
                const uint8_t* zahlen = rows[r].Zahlen;
                // Subtracting 1 and going back to a byte tests both ends at once: 0 becomes 255
                // and 51 becomes 50, both refused, while 1..50 become 0..49.
                if (static_cast<uint8_t>(zahlen[0] - 1) >= 50 || static_cast<uint8_t>(zahlen[1] - 1) >= 50 ||
                    static_cast<uint8_t>(zahlen[2] - 1) >= 50 || static_cast<uint8_t>(zahlen[3] - 1) >= 50 ||
                    static_cast<uint8_t>(zahlen[4] - 1) >= 50) {
                    ++z.beschaedigt;
                    continue;
                }
                for (int k = 0; k < 5; ++k)
                    ++z.anzahl[zahlen[k]];
                ++z.zeilen;
            }
            return true;
        },
        fehler);
}

} // namespace

std::optional<Zaehlung> ZaehleListe(const std::string& pfad, std::string* fehler)
{
    // whatever else lies there is named by the reading
    if (platform::WhatLiesAt(pfad).kind == platform::FileKind::Nothing) {
        if (fehler)
            *fehler = "Die Tippliste " + pfad + " wurde nicht gefunden.";
        return std::nullopt;
    }
    // The fast pass counts every byte value of each number slot without a
    // test; four tables per slot keep sorted lists, whose neighbouring rows
    // share numbers, from waiting on one counter. Bins outside 1..50 show a
    // damaged row, and only then is the list counted again with the test.
    constexpr int kKopien = 4;
    // Laid out by copy, then slot, then byte value: copy 2, slot 3, value 17 is counter 2 * 1280 +
    // 3 * 256 + 17 = 3345.
    std::vector<uint32_t> tafel(static_cast<size_t>(kKopien) * 5 * 256, 0);
    int64_t zeilen = 0;
    auto zaehle = [&](const TippSatz* rows, int64_t n) {
        uint32_t* t = tafel.data();
        int64_t r = 0;
        for (; r + kKopien <= n; r += kKopien)
            for (int c = 0; c < kKopien; ++c) {
                const uint8_t* zahlen = rows[r + c].Zahlen;
                uint32_t* k = t + c * 5 * 256;
                ++k[zahlen[0]];
                ++k[256 + zahlen[1]];
                ++k[512 + zahlen[2]];
                ++k[768 + zahlen[3]];
                ++k[1024 + zahlen[4]];
            }
        // The up to three rows left over from the groups of four go to the first copy; the sums
        // below do not depend on which copy was used.
        for (; r < n; ++r)
            for (int s = 0; s < 5; ++s)
                ++t[s * 256 + rows[r].Zahlen[s]];
        zeilen += n;
    };
    // Counting straight from the mapped file spares copying every block
    // into a buffer first.
    const bool ok = TipListStream::MapBlocks(
        pfad,
        [&](const TippSatz* rows, int64_t n, int64_t) {
            zaehle(rows, n);
            return true;
        },
        fehler);
    if (!ok)
        return std::nullopt;
    Zaehlung z;
    bool beschaedigt = false;
    // Here c runs over all twenty slot tables, so the copies and the five slots are added up
    // together.
    for (int c = 0; c < kKopien * 5; ++c)
        for (int b = 0; b < 256; ++b) {
            const uint32_t anz = tafel[static_cast<size_t>(c * 256 + b)];
            if (b >= 1 && b <= 50)
                z.anzahl[static_cast<size_t>(b)] += anz;
            else
                beschaedigt |= anz != 0;
        }
    // a table of 32-bit counters holds any list that fits a disk many times
    if (beschaedigt || zeilen > 0xFFFFFFFFLL) {
        // The sums gathered so far still contain the valid numbers of damaged rows, so they are
        // thrown away and the whole file is read again.
        if (!ZaehleGeprueft(pfad, z, fehler))
            return std::nullopt;
        return z;
    }
    z.zeilen = zeilen;
    return z;
}

// Tries three readings, from strict to lenient: with the given decimal sign, then in C notation,
// then with Val as the last resort. Without a decimal sign the first one is skipped.
double Versatz(std::string_view text, std::string_view dezimal)
{
    if (!dezimal.empty())
        if (const auto v = zahlnotation::Lese(text, zahlnotation::Notation{"", dezimal}))
            return *v;
    if (const auto v = zahlnotation::LeseC(vb::Trim(text)))
        return *v;
    return vb::Val(std::string(text));
}

Verteilung Auswerten(const Zaehlung& z, double offset, int32_t behalteMittel)
{
    Verteilung v;
    v.z = z;
    for (int n = 1; n <= 50; ++n) {
        const int64_t c = z.anzahl[static_cast<size_t>(n)];
        Art& a = v.art[static_cast<size_t>(n)];
        // A number whose count equals the row count is a bank number, one with a smaller count
        // above zero a system number. Testing for c > 0 first keeps an empty list from making
        // every number a bank number.
        if (c > 0 && c == z.zeilen) {
            a = Art::Bank;
            ++v.bank;
        } else if (c > 0) {
            a = Art::System;
            ++v.system;
        }
    }
    v.gesamt = v.bank + v.system;
    // a list without rows has no numbers: its mean is the offset alone
    v.mittelTatsaechlich = v.gesamt > 0 ? z.zeilen * 5 / v.gesamt : 0;
    // A kept mean other than 0 replaces the computed one and leaves the offset without effect; 0
    // means that there is none. With a real mean of 250 and an offset of 3 the result is 253.
    v.durchschnitt = behalteMittel != 0 ? behalteMittel
                                        : vb::CLng(static_cast<double>(v.mittelTatsaechlich) + offset);
    for (int n = 1; n <= 50; ++n) {
        const int64_t c = z.anzahl[static_cast<size_t>(n)];
        v.maxAnzahl = std::max(v.maxAnzahl, c);
        if (c <= 0)
            continue;
        // A count equal to the mean belongs to the upper side. Numbers that do not occur were
        // skipped above and are on neither side, so anzUnter + anzUeber equals gesamt.
        if (c < v.durchschnitt) {
            v.unter += ZweiStellen(n) + " ";
            ++v.anzUnter;
        } else {
            v.ueber += ZweiStellen(n) + " ";
            ++v.anzUeber;
        }
    }
    return v;
}

std::vector<Zeile> Tabelle(const Verteilung& v)
{
    std::vector<Zeile> out;
    out.reserve(50);
    for (int n = 1; n <= 50; ++n)
        out.push_back({ZweiStellen(n), Anzahl(v.z.anzahl[static_cast<size_t>(n)]), v.z.anzahl[static_cast<size_t>(n)]});
    return out;
}

Farbe Markierung(const Verteilung& v, int zahl)
{
    // Guards the array access below, so a caller may pass any number.
    if (zahl < 1 || zahl > 50)
        return Farbe::Keine;
    switch (v.art[static_cast<size_t>(zahl)]) {
    case Art::Bank:
        return Farbe::Rot;
    case Art::System:
        return Farbe::Blau;
    default:
        return Farbe::Keine;
    }
}

std::vector<Balken> Grafik(const Verteilung& v)
{
    std::vector<Balken> out;
    out.reserve(50);
    for (int n = 1; n <= 50; ++n) {
        const int64_t c = v.z.anzahl[static_cast<size_t>(n)];
        // The sign carries the side: a count below the mean becomes a negative value, while the
        // texts keep the plain count. With a mean of 250, 240 is drawn as -240 and 250 as 250.
        out.push_back({ZweiStellen(n), std::to_string(c), "Zahl " + std::to_string(n) + " = " + std::to_string(c),
                       static_cast<double>(c >= v.durchschnitt ? c : -c)});
    }
    return out;
}

// Makes the same bars from finished table rows, so it needs the mean as an argument. The side is
// decided by the numeric wert, since anzahl is formatted text.
std::vector<Balken> GrafikAusTabelle(const std::vector<Zeile>& zeilen, int32_t durchschnitt)
{
    std::vector<Balken> out;
    out.reserve(zeilen.size());
    for (const Zeile& z : zeilen) {
        const int64_t c = z.wert;
        out.push_back({z.wz, z.wz, z.wz + " = " + z.anzahl, static_cast<double>(c >= durchschnitt ? c : -c)});
    }
    return out;
}

std::string Fusszeile(const std::string& dateiname, const Verteilung& v)
{
    return dateiname + "   >= " + kDurchschnittZeichen + " " + std::to_string(v.anzUeber) + "   < " +
           kDurchschnittZeichen + " " + std::to_string(v.anzUnter) + "   " + Anzahl(v.z.zeilen) + " Tipps";
}

std::string ListenFusszeile(const std::string& dateiname, const Verteilung& v)
{
    return dateiname + "    >" + kDurchschnittZeichen + " " + std::to_string(v.anzUeber) + "  <" +
           kDurchschnittZeichen + " " + std::to_string(v.anzUnter) + "    " + Anzahl(v.z.zeilen) + " Tipps";
}

std::string UeberPanel(int anz)
{
    return std::string(">") + kDurchschnittZeichen + " " + std::to_string(anz);
}

std::string UnterPanel(int anz)
{
    return std::string("<=") + kDurchschnittZeichen + " " + std::to_string(anz);
}

std::string UeberTip(int anz, int32_t durchschnitt)
{
    return std::to_string(anz) + " Zahlen oberhalb des Durchschnitts " + Anzahl(durchschnitt);
}

std::string UnterTip(int anz, int32_t durchschnitt)
{
    return std::to_string(anz) + " Zahlen unter o. gleich dem Durchschnitt " + Anzahl(durchschnitt);
}

std::string OhneQxt(std::string_view name)
{
    if (name.size() >= 4) {
        const std::string_view e = name.substr(name.size() - 4);
        // Setting bit 0x20 turns capital ASCII letters into small ones, so ".QXT" and ".qxt" are
        // both cut off.
        if (e[0] == '.' && (e[1] | 0x20) == 'q' && (e[2] | 0x20) == 'x' && (e[3] | 0x20) == 't')
            return std::string(name.substr(0, name.size() - 4));
    }
    return std::string(name);
}

std::optional<std::string> OriginalBasistipp(const std::string& pfad)
{
    // Cuts at the first bracket: "Basis(3).qxt" gives "Basis.qxt". Without a bracket there is no
    // base tip to name.
    const size_t p = pfad.find('(');
    if (p == std::string::npos)
        return std::nullopt;
    return pfad.substr(0, p) + ".qxt";
}

std::optional<WerteZeile> Werte(const std::string& pfad)
{
    const auto z = ZaehleListe(pfad);
    if (!z)
        return std::nullopt;
    // Offset and kept mean are both 0, so the two numbers always refer to the real mean of the
    // list.
    const Verteilung v = Auswerten(*z, 0, 0);
    return WerteZeile{OhneQxt(platform::FileNamePart(pfad)), ZweiStellen(v.anzUeber), ZweiStellen(v.anzUnter), v.z.zeilen};
}

Vergleich Vergleiche(const std::vector<std::string>& pfade, double offset, int32_t behalteMittel)
{
    Vergleich out;
    for (const std::string& p : pfade) {
        // The limit counts the lists that were read; a path that cannot be read is passed over and
        // uses up no place.
        if (static_cast<int>(out.listen.size()) == kMaxListen)
            break;
        const auto z = ZaehleListe(p);
        if (!z)
            continue;
        Liste l{p, Auswerten(*z, offset, behalteMittel)};
        // Each text ends with a blank, so they can be strung together directly. A number appears
        // once for every list in which it lies on that side.
        out.ueber += l.v.ueber;
        out.unter += l.v.unter;
        out.listen.push_back(std::move(l));
    }
    return out;
}

// Places six charts in three rows of two, with chart 0 centred on top at 1.7 times their width.
// For a width of 1060 and a button bar at 640, a is 500 and b is 100: the rows start at 160, 320
// and 480, the right column at 560, and chart 0 is 850 wide and starts at 105.
std::array<Rechteck, 7> ChartLage(int scaleWidth, int buttonBarTop)
{
    const int a = (scaleWidth - 60) / 2, b = (buttonBarTop - 240) / 4;
    std::array<Rechteck, 7> r{};
    for (int i = 1; i <= 6; ++i)
        r[static_cast<size_t>(i)] = {i % 2 == 0 ? a + 60 : 0, ((i + 1) / 2) * (b + 60), a, b};
    const int breit = static_cast<int>(a * 1.7);
    r[0] = {(scaleWidth - breit) / 2, 0, breit, b};
    return r;
}

std::string PruefeKopieName(std::string_view antwort, std::string_view name)
{
    // An empty result means the name can be used; otherwise the text to show comes back.
    const std::string_view a = vb::Trim(antwort);
    // a name that leaves the folder is no name for a copy in it
    if (a.empty() || a == name || a.find('/') != std::string_view::npos ||
        a.find('\\') != std::string_view::npos || a.find("..") != std::string_view::npos)
        return kKeinName;
    return {};
}

bool KopiereListe(const std::string& quelle, const std::string& ziel, const SaveOnName::Replacing& ersetzt,
                  std::string* fehler)
{
    // whatever else lies there is named by the copy
    if (platform::WhatLiesAt(quelle).kind == platform::FileKind::Nothing) {
        if (fehler)
            *fehler = "Die Tippliste " + quelle + " wurde nicht gefunden.";
        return false;
    }
    // the list and its companion file are replaced together, so a copy never
    // sits beside the companion file of the list it replaced
    const std::string quellIni = TipListSides::Companion(quelle);
    const std::string zielIni = TipListSides::Companion(ziel);
    const bool mitIni = platform::WhatLiesAt(quellIni).kind == platform::FileKind::Regular;
    std::vector<std::pair<std::string, std::string>> kopien = {{quelle, ziel}};
    if (mitIni)
        kopien.emplace_back(quellIni, zielIni);
    if (!platform::CopyFilesAtomic(kopien, fehler))
        return false;
    // The source has no companion, so one left at the target would describe the replaced list and
    // is removed. If that fails, the result is still true but fehler holds a text, so a caller has
    // to look at both.
    if (!mitIni) {
        // the copy is made either way: a companion that stays is told
        int err = 0;
        if (platform::WhatLiesAt(zielIni).kind != platform::FileKind::Nothing && !ersetzt.RemoveOld(zielIni, &err) &&
            fehler)
            *fehler = FileErrorBox::Text(zielIni, err,
                                         err != 0 ? std::string() : "Die Begleitdatei der ersetzten Tippliste bleibt.");
        return true;
    }
    // The copied companion has the entries of the source, so its name entry is set to the new
    // path. A failure here returns false although both files have already been replaced.
    platform::profile::Document ini(zielIni);
    if (ini.Set("DATEI ", "Name ", ziel) && ini.Commit())
        return true;
    if (fehler)
        *fehler = "Die Begleitdatei " + zielIni + " konnte nicht geschrieben werden.";
    return false;
}

Auswahl AuswahlAus(std::string_view zahlen)
{
    Auswahl a;
    for (std::string_view e : vb::Split(vb::Trim(zahlen), ' ')) {
        // Several blanks in a row give empty parts, which must not count as numbers.
        if (e.empty())
            continue;
        a.eintraege.emplace_back(e);
    }
    for (size_t k = 0; k < a.eintraege.size(); ++k) {
        // Stored from place 1 on, and only the first 50 entries fit. Later ones still count in
        // gesamt and appear in systemzahlen.
        if (k + 1 <= 50)
            a.zahlenauswahl[k + 1] = static_cast<uint8_t>(vb::ValLong(a.eintraege[k]));
        ++a.gesamt;
        a.systemzahlen += a.eintraege[k] + " ";
    }
    a.systemzahlen = std::string(vb::Trim(a.systemzahlen));
    return a;
}

std::string Frage(std::string_view zahlen, std::string_view wort)
{
    // The literals are broken after some escapes because a hex escape takes in every hex digit
    // that follows: the "f" of "ffnet" and the "c" of "chten" would otherwise become part of it.
    return "Wenn Sie JA w\xC3\xA4hlen, wird eine neue Tippliste erzeugt,\r\nals Wahlzahlen werden die " +
           std::string(vb::Trim(zahlen)) + " Zahlen " + std::string(wort) +
           " Durchschnitt verwendet.\r\nDas Analyse-Fenster wird geschlossen und die Zahlen- /u. Systemauswahl "
           "ge\xC3\xB6" "ffnet.\r\nM\xC3\xB6" "chten Sie fortfahren?";
}

bool SchreibeAuswahl(const Auswahl& a, const std::string& listePfad, const std::string& iniPfad)
{
    // one rewrite; the caller tells a failure
    platform::profile::Document ini(iniPfad);
    bool ok = ini.Set("DATEI ", "Name ", listePfad);
    // Set stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, the remaining keys would be skipped.
    ok = ini.Set("ZAHLENAUSWAHL", "Systemzahlen", a.systemzahlen) && ok;
    ok = ini.Set("ZAHLENAUSWAHL", "Bankzahlen", "") && ok;
    ok = ini.Set("ZAHLENAUSWAHL", "SZ", std::to_string(a.gesamt)) && ok;
    ok = ini.Set("ZAHLENAUSWAHL", "BZ", "0") && ok;
    // Commit runs in any case, and the result is true only when it and all the entries succeeded.
    return ini.Commit() && ok;
}

} // namespace modZahlenImTipp
