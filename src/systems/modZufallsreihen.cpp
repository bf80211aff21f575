/*
 * Checks a request for random rows and writes distinct rows of five numbers built from the chosen
 * bank and system numbers. CreateRandomTipList asks Ablehnung first and only then calls
 * WriteRandomRows, whose loop relies on the count limit checked there. Lese gives the row limit
 * and the generator the same cleaned numbers, so both speak of the same set. The rows go out
 * through a callback that SchreibeListe calls with a buffer, while the shuffle position and the
 * set of used rows live outside it and last over the calls.
 */
#include "systems/modZufallsreihen.h"

#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modFunktionen.h"
#include "core/modSevMsgbox.h"

#include <algorithm>
#include <random>
#include <vector>

namespace modZufallsreihen {

using ModTippAufbauen::Ergebnis;

namespace {

struct Auswahl {
    std::vector<uint8_t> system, bank;
};

// Distinct numbers 1..50; a system number that is also a bank number is
// left out, so every full group gives five different numbers.
Auswahl Lese(const Zahlenwahl& wahl)
{
    Auswahl w;
    std::array<bool, 51> taken{};
    // Bank numbers go first and so win over equal system numbers. They index taken directly, so
    // Bank() must give values of at most 50.
    for (uint8_t z : wahl.Bank())
        if (!taken[z]) {
            taken[z] = true;
            w.bank.push_back(z);
        }
    for (auto p : vb::Split(wahl.Systemzahlen(), ' ')) {
        const double v = vb::Val(p);
        // The range test has to stay ahead of the cast and the lookup, which need a value of
        // 1..50; 7.5 fails the whole-number test.
        if (p.empty() || v < 1 || v > 50 || v != static_cast<int>(v) || taken[static_cast<size_t>(v)])
            continue;
        taken[static_cast<size_t>(v)] = true;
        w.system.push_back(static_cast<uint8_t>(v));
    }
    return w;
}

} // namespace

int32_t MoeglicheReihen(const Zahlenwahl& wahl)
{
    // Eight system and two bank numbers leave three free places, which makes C(8, 3) = 56 rows.
    const Auswahl w = Lese(wahl);
    return modFunktionen::GetSystemTippAnzahl(static_cast<double>(w.system.size() + w.bank.size()),
                                             static_cast<int16_t>(w.bank.size()), 5);
}

// A caller must keep count within MoeglicheReihen: once all rows are used, each further group is a
// repeat and only a stop from a.progress ends the loop. At most five bank numbers are allowed, or
// 5 - b wraps around.
Ergebnis WriteRandomRows(const ModTippAufbauen::Anzeige& a, const std::string& target, const Zahlenwahl& wahl,
                         int32_t count, uint64_t seed)
{
    const Auswahl w = Lese(wahl);
    const size_t b = w.bank.size(), k = 5 - b;
    std::mt19937_64 gen(seed ? seed : (uint64_t{std::random_device{}()} << 32) ^ std::random_device{}());
    // One bit for each id up to 2118760, the number of ways to take 5 of 50; adding 63 rounds up
    // to 33106 words.
    std::vector<uint64_t> seen((2118761 + 63) / 64, 0);
    std::vector<uint8_t> order = w.system;
    size_t next = order.size(); // no pass yet
    int64_t written = 0;
    const int32_t interval = ModTools::ProgressInterval(count);
    // false once the run is to stop
    auto step = [&] { return !a.progress || a.progress(written, count); };
    ModTippAufbauen::ZeigeReihen(a.status, 0);
    bool stopped = false;
    int64_t fruitless = 0;
    const Ergebnis e = ModTippAufbauen::SchreibeListe(target, [&](TippSatz* buf, int64_t cap) -> int64_t {
        int64_t n = 0;
        while (n < cap && written < count) {
            // a short group or a row met before ends the pass
            if (next + k > order.size()) {
                // With eight system numbers and groups of three a pass gives two rows; the two
                // numbers left over wait for the next shuffle.
                std::shuffle(order.begin(), order.end(), gen);
                next = 0;
                if (k > order.size())
                    return -1; // no full group at all (the count check prevents it)
            }
            uint8_t z[5];
            for (size_t i = 0; i < k; ++i)
                z[i] = order[next + i];
            for (size_t i = 0; i < b; ++i)
                z[k + i] = w.bank[i];
            next += k;
            TippSatz& t = buf[n];
            ModTippAufbauen::SetzeZeile(t, z);
            const auto id = static_cast<uint32_t>(t.IdNr);
            // The upper bits of the id choose the word and the lower six the bit: id 130 is bit 2
            // of word 2. A repeat leaves n as it is, so the next row overwrites the same buffer
            // place.
            if (seen[id >> 6] >> (id & 63) & 1) {
                next = order.size();
                // near the full count most passes end at once: stay stoppable
                if (++fruitless % 65536 == 0 && !step()) {
                    stopped = true;
                    return -1;
                }
                continue;
            }
            seen[id >> 6] |= uint64_t{1} << (id & 63);
            ++n;
            ++written;
            if (written % interval == 0) {
                ModTippAufbauen::ZeigeReihen(a.status, written);
                // A stop returns -1 instead of n, so the rows already in this buffer are not
                // handed over.
                if (!step()) {
                    stopped = true;
                    return -1;
                }
            }
        }
        return n;
    }, a.meldung);
    // a failed write leaves the list as it was
    ModTippAufbauen::ZeigeReihen(a.status, e == Ergebnis::Fehler ? 0 : written);
    return e;
}

std::optional<ModTippAufbauen::Meldung> Ablehnung(const Zahlenwahl& wahl, int32_t count)
{
    if (wahl.AnzGesamt() < 7)
        return ModTippAufbauen::Meldung{"Wählen Sie bitte zuerst mind. 7 Zahlen.\r\nDer Vorgang wird abgebrochen.",
                                        modSevMsgbox::vbExclamation, "Anwenderfehler"};
    const int32_t d = MoeglicheReihen(wahl);
    if (d < 1)
        return ModTippAufbauen::Meldung{"Es sind noch keine Systemzahlen gewählt!", modSevMsgbox::vbExclamation,
                                        "Bitte wählen Sie zuerst Zahlen."};
    // Tested after d, so the range named in the message is never empty; the upper limit is what
    // lets WriteRandomRows come to an end.
    if (count < 1 || count > d)
        return ModTippAufbauen::Meldung{"Eingabebereich für Zufallstippreihen aktuell: 1-" + ModTools::FormatAnzahl(d),
                                        modSevMsgbox::vbInformation, "Bitte beachten!"};
    return std::nullopt;
}

Ergebnis CreateRandomTipList(const ModTippAufbauen::Anzeige& a, const std::string& target, const Zahlenwahl& wahl,
                             int32_t count, uint64_t seed)
{
    // A refusal returns before target is touched and counts as Fehler, like a failed write.
    if (auto m = Ablehnung(wahl, count)) {
        ModTippAufbauen::Melde(a.meldung, std::move(*m));
        return Ergebnis::Fehler;
    }
    return WriteRandomRows(a, target, wahl, count, seed);
}

} // namespace modZufallsreihen
