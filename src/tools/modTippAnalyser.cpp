/*
 * Counts how often each IdNr occurs in a tip list, lists those whose count lies in a chosen range,
 * and saves or prints such a listing. Zaehle fills the table of counts, StartBereich offers the
 * full range as text, LeseBereich turns such text into limits, and Listung::Fuelle picks and sorts
 * the matching entries. Speichere and Drucke take plain entries and write them in the order given.
 * The long passes report progress and can be stopped.
 */
#include "tools/modTippAnalyser.h"

#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/modGetID.h"
#include "platform/Printer.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace modTippAnalyser {

// Gathers into a local table and moves it to `out` at the end; a failed or stopped run leaves
// `out` empty, not with its former content.
bool Zaehle(const std::string& liste, Zaehlung& out, std::string* error, const RunProgress& progress)
{
    Zaehlung z;
    // Indexed by IdNr directly, hence one slot more than the highest IdNr; slot 0 stays unused.
    z.anzahl.assign(static_cast<size_t>(kMaxIdNr) + 1, 0);
    uint32_t* an = z.anzahl.data();
    uint32_t maximum = 0;
    int64_t uebergangen = 0;
    const int64_t alle = std::max<int64_t>(0, TipListStream::CountRows(liste).rows);
    bool gestoppt = false;
    const bool ok = TipListStream::ReadBlocks(
        liste,
        [&](const TippSatz* rows, int64_t count, int64_t) {
            for (int64_t i = 0; i < count; ++i) {
                const int32_t id = rows[i].IdNr;
                // The test keeps a bad IdNr from indexing outside the table. Such rows go into
                // uebergangen but still count in zeilen.
                if (id >= 1 && id <= kMaxIdNr) {
                    const uint32_t c = ++an[id];
                    maximum = c > maximum ? c : maximum;
                } else {
                    ++uebergangen;
                }
            }
            z.zeilen += count;
            // Asked after every block, the last one included, so a false there discards a finished
            // count as well.
            gestoppt = progress && !progress(z.zeilen, alle);
            return !gestoppt;
        },
        error);
    if (!ok || gestoppt) {
        out = {};
        return false;
    }
    z.maximum = maximum;
    z.uebergangen = uebergangen;
    out = std::move(z);
    return true;
}

int Stellen(uint32_t n)
{
    int s = 1;
    while (n >= 10) {
        n /= 10;
        ++s;
    }
    return s;
}

// Splits at the first and the last hyphen: "3-7" gives 3 and 7, "1-5-9" gives 1 and 9. Text
// without a hyphen gives a default Bereich.
Bereich LeseBereich(std::string_view text)
{
    const size_t erstes = text.find('-');
    if (erstes == std::string_view::npos)
        return {};
    const size_t letztes = text.rfind('-');
    auto wert = [](std::string_view t) -> int64_t {
        // Clamped first, because casting a double beyond the int64_t range is undefined.
        const double v = std::clamp(vb::Val(t), -1e15, 1e15);
        return static_cast<int64_t>(std::nearbyint(v));  // half to even in the default rounding mode
    };
    return {wert(text.substr(0, erstes)), wert(text.substr(letztes + 1))};
}

// A maximum of 12 gives "1-12", the form LeseBereich reads. With nothing counted it is "1-0", a
// range that matches no count.
std::string StartBereich(const Zaehlung& z)
{
    return "1-" + std::to_string(z.maximum);
}

// Builds a new listing and swaps it in at the end, so a stop keeps the old one. Without a count
// the listing becomes empty and the result is true.
bool Listung::Fuelle(const Zaehlung& z, Bereich b, const RunProgress& progress)
{
    Listung neu;
    if (z.Gezaehlt()) {
        // the sort after the pass is the one step that cannot stop
        constexpr int32_t kSchritt = 1 << 16;
        for (int32_t von = 1; von <= kMaxIdNr; von += kSchritt) {
            const int32_t bis = std::min(kMaxIdNr, von + kSchritt - 1);
            for (int32_t id = von; id <= bis; ++id) {
                const uint32_t c = z.anzahl[static_cast<size_t>(id)];
                // A range that includes 0 also lists the IdNrs that never occur.
                if (b.von <= static_cast<int64_t>(c) && static_cast<int64_t>(c) <= b.bis)
                    neu.e_.push_back({id, c});
            }
            if (progress && !progress(bis, kMaxIdNr))
                return false;
        }
        neu.Sortiere(Spalte::Anzahl, true);
    }
    *this = std::move(neu);
    return true;
}

void Listung::Sortiere(Spalte spalte, bool absteigend)
{
    if (spalte == Spalte::IdNr) {
        std::sort(e_.begin(), e_.end(),
                  [&](const Eintrag& a, const Eintrag& b) { return absteigend ? a.idNr > b.idNr : a.idNr < b.idNr; });
        // Remembered for later sorts by count, which leave it unchanged: after a descending IdNr
        // sort, 5 and 9 with equal counts come as 9, 5, whichever way the counts run.
        idAufsteigend_ = !absteigend;
        return;
    }
    // every IdNr is listed once, so the order of equal counts is the IdNr
    // order the listing had: the sort keeps it as a stable sort would
    const bool auf = idAufsteigend_;
    std::sort(e_.begin(), e_.end(), [&](const Eintrag& a, const Eintrag& b) {
        if (a.anzahl != b.anzahl)
            return absteigend ? a.anzahl > b.anzahl : a.anzahl < b.anzahl;
        return auf ? a.idNr < b.idNr : a.idNr > b.idNr;
    });
}

std::string IdNrText(int32_t idNr)
{
    char b[16];
    std::snprintf(b, sizeof b, "%07d", idNr);
    return b;
}

std::string ZahlenText(int32_t idNr)
{
    uint8_t z[5];
    modGetID::ZahlenFromIdNr5(idNr, z);
    // Room for five values of up to three digits, four blanks and the terminator, the most a
    // uint8_t can need.
    char b[20];
    std::snprintf(b, sizeof b, "%02d %02d %02d %02d %02d", z[0], z[1], z[2], z[3], z[4]);
    return b;
}

// Pads with zeros to `stellen` digits: 7 with 3 gives "007". A longer number is not cut to that
// width.
std::string AnzahlText(uint32_t anzahl, int stellen)
{
    char b[24];
    std::snprintf(b, sizeof b, "%0*u", stellen, anzahl);
    return b;
}

// Writes one row per entry, in blocks; how often an IdNr occurred is not stored. Without entries
// an empty file is committed.
bool Speichere(const std::string& pfad, const std::vector<Eintrag>& eintraege, std::string* error)
{
    platform::WorkFile w(pfad);
    std::vector<TippSatz> block;
    block.reserve(static_cast<size_t>(TipListStream::kBlockRows));
    auto flush = [&] {
        const bool ok = block.empty() || w.Write(block.data(), block.size() * sizeof(TippSatz));
        // Emptied even after a failed write, so the last flush then has nothing to do and the
        // outcome rests on Commit.
        block.clear();
        return ok;
    };
    for (const Eintrag& e : eintraege) {
        TippSatz t{};
        t.IdNr = e.idNr;
        modGetID::ZahlenFromIdNr5(e.idNr, t.Zahlen);
        t.SetScheinNr("0");
        block.push_back(t);
        if (static_cast<int64_t>(block.size()) == TipListStream::kBlockRows && !flush())
            break;
    }
    if (flush() && w.Commit())
        return true;
    if (error)
        *error = w.Error();
    return false;
}

// Rounds up: one line beyond a full page needs another page, and no lines give 0.
int Seiten(size_t zeilen)
{
    return static_cast<int>((zeilen + kZeilenProSeite - 1) / kZeilenProSeite);
}

std::string DruckZeile(const Eintrag& e, int stellen, int breite)
{
    const std::string id = ModTools::FormatAnzahl(e.idNr);
    // The sizes are unsigned, so the subtraction is guarded; a longer text gets no padding instead
    // of a huge count.
    std::string zeile = std::string(id.size() < 9 ? 9 - id.size() : 0, ' ') + id + ":  " + ZahlenText(e.idNr) + " = ";
    const std::string anz = AnzahlText(e.anzahl, stellen);
    zeile += std::string(anz.size() < static_cast<size_t>(breite) ? static_cast<size_t>(breite) - anz.size() : 0, ' ') +
             anz + " x";
    return zeile;
}

bool Drucke(platform::printer::Device& device, const std::string& titel, const std::vector<Eintrag>& eintraege,
            int stellen)
{
    // Nothing to print counts as success, and the device is not touched.
    if (eintraege.empty())
        return true;
    platform::printer::Printer p(device);
    const int seiten = Seiten(eintraege.size());
    const int breite = std::max(3, stellen);
    int seite = 0;
    bool ok = true;
    for (size_t i = 0; i < eintraege.size() && ok; ++i) {
        // Each page starts with its setup and heading. NewPage is skipped for the first page, and
        // after a failure the ok chain makes no further printer calls.
        if (i % kZeilenProSeite == 0) {
            ++seite;
            if (seite > 1)
                ok = ok && p.NewPage();
            ok = ok && p.SetPaper(platform::printer::kPaperA4, platform::printer::kPortrait);
            ok = ok && p.SetFont("Courier New", 12);
            p.CurrentX = 1440;
            p.CurrentY = 720;
            ok = ok && p.Print(titel + std::string(20, ' ') + "S. " + std::to_string(seite) + "/" +
                               std::to_string(seiten));
            ok = ok && p.SetFont("Courier New", 10);
            p.CurrentY = 1440;
        }
        // Set again for every row, while CurrentY is set only at the page head and otherwise left
        // to Print.
        p.CurrentX = 1440;
        ok = ok && p.Print(DruckZeile(eintraege[i], stellen, breite));
    }
    return ok && p.EndDoc();
}

} // namespace modTippAnalyser
