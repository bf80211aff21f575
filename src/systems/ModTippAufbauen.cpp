/*
 * Produces the rows of a tip list and puts the finished list in place of the target file.
 * ExpandSystemFile and BuildVollsystem each supply a small generator that makes one row per call;
 * Zeilenlauf gathers these rows into blocks and handles progress and stopping, and SchreibeListe
 * writes the blocks to a work file and renames it. The generators keep their place in captured
 * variables, since one list may take several blocks. Ende must follow SchreibeListe, because only
 * its result tells whether the rows count, and the list is opened only after Fertig.
 */
#include "systems/ModTippAufbauen.h"

#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/modFunktionen.h"
#include "core/modGetID.h"
#include "core/modSevMsgbox.h"
#include "platform/StatusPanels.h"
#include "platform/WorkFile.h"
#include "systems/SystemDateien.h"
#include "tiplist/Document.h"

#include <algorithm>
#include <array>
#include <unistd.h>

namespace ModTippAufbauen {

void SetzeZeile(TippSatz& t, const uint8_t z[5])
{
    // every new row starts as this one; filling it field by field cost more
    // than the rest of the row
    static const TippSatz leer = [] {
        TippSatz r{};
        r.SetScheinNr("0000000");
        return r;
    }();
    // Works on a copy, so the caller's z keeps its order; BuildVollsystem relies on that for the
    // bank numbers it sets only once. 7 3 12 1 9 becomes 1 3 7 9 12.
    std::array<uint8_t, 5> s{z[0], z[1], z[2], z[3], z[4]};
    // most rows come ascending; else five numbers: an insertion sort beats the general one
    if (!(s[0] < s[1] && s[1] < s[2] && s[2] < s[3] && s[3] < s[4]))
        for (int i = 1; i < 5; ++i)
            for (int j = i; j > 0 && s[j - 1] > s[j]; --j)
                std::swap(s[j - 1], s[j]);
    // The blank row overwrites the whole record, so it has to come before the numbers, and IdNr5
    // reads the sorted numbers, so it comes last.
    t = leer;
    std::copy(s.begin(), s.end(), t.Zahlen);
    t.IdNr = modGetID::IdNr5(t.Zahlen);
}

void ZeigeReihen(platform::StatusPanels* status, int64_t rows)
{
    if (!status)
        return;
    const std::string text = "erzeugte Reihen: " + ModTools::FormatAnzahl(rows);
    status->SetPanelText(3, text);
    // For "erzeugte Reihen: 1.234", 22 characters, the width is 22 * 100 + 200 = 2400.
    status->SetPanelWidth(3, static_cast<int>(text.size()) * 100 + 200);
}

Ergebnis SchreibeListe(const std::string& target, const std::function<int64_t(TippSatz*, int64_t)>& fill,
                       Meldung* meldung)
{
    const std::string work = platform::WorkFile::PathFor(target);
    bool stopped = false;
    std::string error;
    const int64_t n = TipListStream::WriteRows(
        work,
        [&](TippSatz* buf, int64_t cap) -> int64_t {
            // The stop is noted here, so that it can be told apart from a write error afterwards,
            // whatever WriteRows returns for it.
            const int64_t got = fill(buf, cap);
            if (got < 0)
                stopped = true;
            return got;
        },
        &error);
    // The rename is tried only after a complete run, so until then the target is untouched. A stop
    // is tested before the error message and returns without a box; the caller decides what to
    // tell.
    if (n >= 0 && !stopped && TipListStream::ReplaceByRename(work, target, &error))
        return Ergebnis::Fertig;
    platform::DiscardWorkFile(work);
    if (stopped)
        return Ergebnis::Abgebrochen;
    Melde(meldung, {"Die Tippliste konnte nicht geschrieben werden:\r\n" + target + "\r\n" + error,
                    modSevMsgbox::vbCritical, "Fehler beim Schreiben"});
    return Ergebnis::Fehler;
}

namespace {

// Rows one by one into the blocks SchreibeListe asks for, with progress and
// the stop test every interval rows; next(row) gives false when done.
class Zeilenlauf {
public:
    // Keeps a reference to the Anzeige, which must outlive the run. The panel shows 0 rows from
    // the start, before the first interval is reached.
    Zeilenlauf(const Anzeige& a, int32_t max) : a_(a), max_(max), interval_(ModTools::ProgressInterval(max))
    {
        ZeigeReihen(a_.status, 0);
    }
    template <typename Next>
    int64_t Fill(TippSatz* buf, int64_t cap, Next&& next)
    {
        int64_t n = 0;
        // done_ outlives the call: once next has given false, later calls return 0 without asking
        // it again. A block that fills up exactly leaves done_ false, and the next call finds the
        // end.
        while (n < cap && !done_) {
            if (!next(buf[n])) {
                done_ = true;
                break;
            }
            ++n;
            ++written_;
            // With an interval of 100, a stop at row 300 leaves written_ at 299 and returns -1 in
            // place of the block's row count. A stop at the very last row counts as a stop too.
            if (written_ % interval_ == 0) {
                ZeigeReihen(a_.status, written_);
                if (a_.progress && !a_.progress(written_, max_)) {
                    // the row of the stop is not written
                    --written_;
                    stopped_ = true;
                    done_ = true;
                    return -1;
                }
            }
        }
        return n;
    }
    // A failed or stopped run leaves the list as it was: no row counts as made.
    void Ende(Ergebnis e)
    {
        ZeigeReihen(a_.status, e == Ergebnis::Fertig ? written_ : 0);
    }
    int64_t Written() const { return written_; }

private:
    const Anzeige& a_;
    int64_t max_, interval_;
    int64_t written_ = 0;
    bool done_ = false, stopped_ = false;
};

int Wert(std::string_view part)
{
    // The range is tested on the double, before the cast, so a huge value never reaches the int
    // conversion. The 0 for anything else makes ExpandSystemFile refuse a row that uses this
    // position.
    const double v = vb::Val(part);
    return v >= 1 && v <= 50 ? static_cast<int>(v) : 0;
}

// A built list is the open list; the one already open is not opened again.
void OeffneAufgebauteListe(tiplist::Document& offen, const std::string& target)
{
    if (target != offen.Path())
        offen.Open(target);
}

} // namespace

Positionen::Positionen(std::string_view systemzahlen, std::string_view bankzahlen)
{
    // The leading "00" takes index 0, so the first real number lands at position 1 and parts is
    // never empty, which the - 1 below needs. "3, 7.12" with bank "45" gives zahl[1..4] = 3, 7,
    // 12, 45 and anzahl 4. Parts beyond the fiftieth are dropped.
    std::string s = "00 " + std::string(systemzahlen) + " " + std::string(bankzahlen);
    std::replace(s.begin(), s.end(), ',', ' ');
    std::replace(s.begin(), s.end(), '.', ' ');
    std::vector<std::string_view> parts;
    for (auto p : vb::Split(vb::Trim(s), ' '))
        if (!p.empty())
            parts.push_back(p);
    const size_t last = std::min<size_t>(parts.size(), zahl.size()) - 1;
    for (size_t i = 1; i <= last; ++i)
        zahl[i] = static_cast<uint8_t>(Wert(parts[i]));
    anzahl = static_cast<int>(last);
}

Ergebnis ExpandSystemFile(tiplist::Document& offen, const Anzeige& a, const std::string& target,
                          const std::string& systemPath, const Positionen& positionen)
{
    const SystemDateien::System sys = SystemDateien::LeseSystem(systemPath, positionen.anzahl);
    // a position must map onto a number of the choice, and the five onto
    // five different numbers
    bool ok = sys.ok;
    SystemDateien::System bad = sys;
    // LeseSystem has already limited p to 1..anzahl, so the lookup stays inside zahl. What remains
    // is a position holding 0, or two positions holding the same number, as when 7 was entered
    // twice. The range test on z comes before seen[z], which has 51 places. The first bad row ends
    // the check.
    for (size_t i = 0; ok && i < sys.zeilen.size(); ++i) {
        std::array<bool, 51> seen{};
        for (int p : sys.zeilen[i]) {
            const uint8_t z = positionen.zahl[static_cast<size_t>(p)];
            if (z < 1 || z > 50 || seen[z]) {
                ok = false;
                bad.fehlerZeile = static_cast<int>(i) + 1;
                bad.fehler = "Position " + std::to_string(p) + " ohne gewählte Zahl";
                break;
            }
            seen[z] = true;
        }
    }
    if (!ok) {
        Melde(a.meldung, {SystemDateien::BeschaedigtText(systemPath, bad), modSevMsgbox::vbCritical, "Systemfehler"});
        return Ergebnis::Fehler;
    }
    Zeilenlauf lauf(a, static_cast<int32_t>(sys.zeilen.size()));
    size_t next = 0;
    const Ergebnis e = SchreibeListe(target, [&](TippSatz* buf, int64_t cap) {
        return lauf.Fill(buf, cap, [&](TippSatz& t) {
            if (next >= sys.zeilen.size())
                return false;
            // Positions 1 2 3 4 6 over the numbers 3 7 12 20 31 45 give 3 7 12 20 45. SetzeZeile
            // sorts the row, as bank numbers stand last in the positions whatever their size.
            uint8_t z[5];
            for (int i = 0; i < 5; ++i)
                z[i] = positionen.zahl[static_cast<size_t>(sys.zeilen[next][static_cast<size_t>(i)])];
            ++next;
            SetzeZeile(t, z);
            return true;
        });
    }, a.meldung);
    lauf.Ende(e);
    if (e == Ergebnis::Fertig)
        OeffneAufgebauteListe(offen, target);
    // Only the stop is told here; after a write error SchreibeListe has already filled the box.
    if (e == Ergebnis::Abgebrochen)
        Melde(a.meldung, {"Das System ist nicht vollständig!\r\nDie Systemgarantie ist NICHT gegeben!",
                          modSevMsgbox::vbCritical, "Tipperzeugung abgebrochen!"});
    return e;
}

Ergebnis BuildVollsystem(tiplist::Document& offen, const Anzeige& a, const std::string& target,
                         const Zahlenwahl& wahl)
{
    std::vector<uint8_t> zahlen;
    for (int i = 1; i <= gMaxZahl && i <= wahl.AnzGesamt(); ++i)
        zahlen.push_back(static_cast<uint8_t>(wahl.Zahl(i)));
    const std::vector<uint8_t>& bank = wahl.Bank();
    const int b = static_cast<int>(bank.size());
    // Rows pick from the first S entries of zahlen only, so the bank numbers must stand behind the
    // system numbers there.
    const int S = static_cast<int>(zahlen.size()) - b;
    const int k = 5 - b;
    // Set before the run, because it is also the total that the progress reports; a stop does not
    // take it back.
    gAnzVollsystemTipps = modFunktionen::GetSystemTippAnzahl(static_cast<double>(zahlen.size()),
                                                           static_cast<int16_t>(b), 5);
    // positions i1 < i2 < ... < ik over 0 .. S-1, the last running fastest
    std::array<int, 5> pos{};
    for (int i = 0; i < k; ++i)
        pos[static_cast<size_t>(i)] = i;
    // With fewer than k system numbers there is no combination, and the generator ends at its
    // first call.
    bool more = k >= 1 && S >= k;
    uint8_t z[5];
    // The bank numbers fill the end of z once; each row then rewrites only z[0] to z[k - 1].
    for (int i = 0; i < b; ++i)
        z[k + i] = bank[static_cast<size_t>(i)];
    Zeilenlauf lauf(a, gAnzVollsystemTipps);
    const Ergebnis e = SchreibeListe(target, [&](TippSatz* buf, int64_t cap) {
        return lauf.Fill(buf, cap, [&](TippSatz& t) {
            if (!more)
                return false;
            for (int i = 0; i < k; ++i)
                z[i] = zahlen[static_cast<size_t>(pos[static_cast<size_t>(i)])];
            SetzeZeile(t, z);
            // Moves on to the next combination. Place j can reach at most S - k + j, so the
            // rightmost place below its limit goes up by one and those after it follow directly.
            // With S = 6 and k = 3, 0 4 5 becomes 1 2 3, and after 3 4 5 no place is left, which
            // makes 20 rows.
            int j = k - 1;
            while (j >= 0 && pos[static_cast<size_t>(j)] == S - k + j)
                --j;
            if (j < 0) {
                more = false;
            } else {
                ++pos[static_cast<size_t>(j)];
                for (int m = j + 1; m < k; ++m)
                    pos[static_cast<size_t>(m)] = pos[static_cast<size_t>(m) - 1] + 1;
            }
            return true;
        });
    }, a.meldung);
    lauf.Ende(e);
    if (e == Ergebnis::Fertig)
        OeffneAufgebauteListe(offen, target);
    return e;
}

} // namespace ModTippAufbauen
