/*
 * Spreads the chosen numbers evenly over new rows taken from a base list. LoadBase filters the
 * base into a scratch list of candidates and fills a Basis with one bit mask per candidate; a
 * Verteiler draws blocks from those masks, and its Run puts the finished blocks behind the open
 * list in a single rewrite. WriteRestOfBase then copies the candidates that the list does not hold
 * into a list of their own. The parts share the candidates' row numbers, which count from 1 and
 * index the masks, ids and flags alike. So a load must succeed before a run, and the rest is
 * worked out on rows that already include the new blocks.
 */
#include "generators/modGleichverteilung.h"
#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/MadeFiles.h"
#include "core/Zahlnotation.h"

#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/Records.h"
#include "core/TipListStream.h"
#include "core/WorkLists.h"
#include "core/modGetID.h"
#include "platform/FileAt.h"
#include "platform/OpenToRead.h"
#include "platform/Paths.h"
#include "platform/Turning.h"
#include "platform/WorkFile.h"
#include "core/TipListSides.h"
#include "tiplist/Document.h"
#include "tiplist/RowSwap.h"
#include "tiplist/modDateiOperationen.h"
#include "platform/ErrorText.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace modGleichverteilung {

namespace fs = std::filesystem;

namespace {

// Rows read from the base at a time; LoadBase sizes its read buffer by it, so a single read may
// not ask for more.
constexpr int64_t kBlock = 8192;
// the purpose in the candidate list's hidden name
constexpr const char* kKandidatenZweck = "Gleichverteilung";
// Candidates a scan looks at between two steps: a stop waits for a few
// milliseconds of it at most, and the steps follow the candidates scanned.
constexpr int64_t kScanStep = 65536;

// Pads to two digits, 7 to "07", so that the generated file names and the rows of the distribution
// tables line up. A number with more digits is not cut to two.
std::string Zwei(int n)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// Keeps the last `breite` characters: "12345" at width 3 becomes "345". Shorter text comes back
// unpadded, and a negative width counts as 0.
std::string Rechts(const std::string& s, int breite)
{
    if (breite < 0)
        breite = 0;
    return s.size() <= static_cast<size_t>(breite) ? s : s.substr(s.size() - static_cast<size_t>(breite));
}

std::string Ordner(const std::string& path)
{
    const auto p = path.find_last_of('/');
    return p == std::string::npos ? std::string(".") : path.substr(0, p);
}

// Anything at the name, a link to nothing included: the rest list takes a
// name nothing lies at.
bool Existiert(const std::string& p)
{
    return platform::WhatLiesAt(p).Taken();
}

// Mask of a row's numbers; 0 unless five different numbers 1..50.
uint64_t Maske(const TippSatz& t)
{
    // Bit z stands for the number z, so bit 0 stays empty. With this layout one AND and a popcount
    // tell how many numbers two rows share.
    uint64_t m = 0;
    for (uint8_t z : t.Zahlen) {
        if (z < 1 || z > 50)
            return 0;
        m |= uint64_t{1} << z;
    }
    // A repeated number sets the same bit twice: 3, 3, 7, 12, 40 leaves four bits, and the row
    // counts as invalid.
    return std::popcount(m) == 5 ? m : 0;
}

std::string Dezimal(double v)
{
    return zahlnotation::SchreibeKurz(v, 15, gDezimalTrenner);
}

// A list read to its end before the rows its length promised.
std::string EndetVorzeitig(const std::string& path)
{
    return "Fehler beim Lesen von " + path + ": die Datei endet vorzeitig";
}

std::string IniPfad(const std::string& list)
{
    return modDateiOperationen::TipplisteIniPath(list);
}

// The rows of the list at `list` with `rows` behind them, written to the
// work file `out` and flushed there, to take the list's place later (a part
// row at the list's end is dropped, as the next record would overwrite it).
// False with the file, the reason and the system error.
bool HaengeAn(const std::string& list, platform::WorkFile& out, const std::vector<TippSatz>& rows, std::string* why,
              int* err)
{
    // errno is taken over before the text is built and the handle closed, as both may change it.
    const int in = platform::OpenToRead(list, lesegrenzen::kTippliste);
    struct stat st;
    if (in < 0 || ::fstat(in, &st) != 0) {
        *err = errno;
        *why = FileErrorBox::Text(list, *err);
        if (in >= 0)
            ::close(in);
        return false;
    }
    // Whole rows of 24 bytes only: a list of 100 bytes gives 96, that is four rows, and the new
    // rows begin on a row boundary.
    const int64_t bytes = static_cast<int64_t>(st.st_size) / 24 * 24;
    const int64_t copied = out.CopyFrom(in, list, 0, bytes);
    ::close(in);
    // The work file is fine but fewer bytes came than the size promised, so the list itself ended
    // early. That is told as a read error under the list's name, whereas a failure of the work
    // file is told below with its own words.
    if (out.Ok() && copied != bytes) {
        *err = EIO;
        *why = FileErrorBox::Text(list, EIO);
        return false;
    }
    if (out.Ok())
        out.Write(rows.data(), rows.size() * sizeof(TippSatz));
    // The flush belongs to success: the work file is about to replace the list, so its rows must
    // have reached the disk before the caller swaps it in.
    if (!out.Ok() || !out.Flush()) {
        *err = out.ErrorNumber();
        *why = FileErrorBox::Text(out);
        return false;
    }
    return true;
}

} // namespace

std::string CandidateList(const std::string& folder)
{
    return WorkLists::Name(folder, kKandidatenZweck);
}

// Counts the characters of the written number, 8192 giving 4; a minus sign would count as well.
int Stellen(int64_t n)
{
    return static_cast<int>(std::to_string(n).size());
}

// ---- rest list name -------------------------------------------------------

RestName RestListName(const std::string& basePath, const std::function<bool(const std::string&)>& exists)
{
    // A caller may put its own test for taken names in place of the look at the disk; an empty
    // function falls back to Existiert.
    const auto gibt = [&](const std::string& p) { return exists ? exists(p) : Existiert(p); };
    RestName r;
    // The ending "-NN.qxt" is seven characters long. With at least that many in the name itself,
    // the look at L - 7 below stays inside the name and does not reach into the folder part.
    if (platform::FileNamePart(basePath).size() < 7) {
        r.status = RestName::ZuKurz;
        return r;
    }
    const size_t L = basePath.size();
    int k = 0;
    // A base that already carries a number is counted on: "Tipp-03.qxt" first tries "Tipp-04.qxt".
    // Two characters that do not begin with a digit count as 0 and so lead to "-01". After "-99"
    // there is no next number, and the search ends at once.
    if (basePath[L - 7] == '-') {
        const char a = basePath[L - 6], b = basePath[L - 5];
        // Val of the two characters: leading digits only
        if (a >= '0' && a <= '9')
            k = b >= '0' && b <= '9' ? (a - '0') * 10 + (b - '0') : a - '0';
        k += 1;
        if (k > 99) {
            r.status = RestName::KeinFreierName;
            return r;
        }
        r.path = basePath.substr(0, L - 6) + Zwei(k) + ".qxt";
        if (!gibt(r.path))
            return r;
    }
    // Otherwise a number is hung on the whole stem. "Tipp.qxt" starts with "Tipp-01.qxt"; for
    // "Tipp-03.qxt" whose successor 04 is taken, k goes on from 4 and the next try is
    // "Tipp-03-05.qxt".
    const std::string stamm = basePath.substr(0, L - 4);
    while (++k <= 99) {
        r.path = stamm + "-" + Zwei(k) + ".qxt";
        if (!gibt(r.path))
            return r;
    }
    // The last name tried is taken, so it must not go back to the caller as a path to write to.
    r.path.clear();
    r.status = RestName::KeinFreierName;
    return r;
}

// ---- loading the base -----------------------------------------------------

Auswahl AuswahlAus(const Zahlenwahl& wahl)
{
    Auswahl a;
    a.zahlen = wahl.Zahlen();
    a.bank.assign(wahl.Bank().begin(), wahl.Bank().end());
    a.systemzahlen = wahl.Systemzahlen();
    return a;
}

// Each pass deals the rows alternately from the front and from the back: 1 2 3 4 5 becomes 1 5 2 4
// 3, and a second pass makes 1 3 5 4 2. This spreads neighbouring start rows, which often resemble
// each other in a sorted base. Zero or fewer passes, or a single row, leave the order as it is.
std::vector<int64_t> InterleaveStartRows(std::vector<int64_t> rows, int passes)
{
    const size_t n = rows.size();
    for (int p = 0; p < passes && n > 1; ++p) {
        std::vector<int64_t> neu(n);
        size_t front = 0, back = n - 1;
        for (size_t k = 0; k < n; k += 2) {
            neu[k] = rows[front++];
            if (k + 1 < n)
                neu[k + 1] = rows[back--];
        }
        rows.swap(neu);
    }
    return rows;
}

// Reads the base once, writing the fitting rows to the candidate list while collecting their
// masks, ids and number counts, and then checks whether blocks can be made of them. On a refusal
// `basis` keeps the counts found so far, since AblehnungsText quotes them.
LadeErgebnis LoadBase(const std::string& basePath, const std::string& targetPath, const Auswahl& auswahl,
                      Basis& basis, const Fortschritt& fortschritt)
{
    basis = Basis{};
    basis.auswahl = auswahl;
    basis.vorgabeDatei = basePath;
    // the program's candidate list of an earlier load there goes first
    basis.questDatei = CandidateList(Ordner(basePath));
    MadeFiles::RemoveOwn(basis.questDatei);
    // The name is asked for again after the removal, because the first answer was given while the
    // older list could still lie there.
    basis.questDatei = CandidateList(Ordner(basePath));

    LadeErgebnis e;
    // Only the file names are compared, so a base of the same name in another folder is refused
    // too. Without an open list there is nothing to compare.
    if (!targetPath.empty() && platform::FileNamePart(targetPath) == platform::FileNamePart(basePath)) {
        e.ablehnung = Ablehnung::DateinameIdentisch;
        return e;
    }
    const int Z = static_cast<int>(auswahl.zahlen.size());
    const int B = static_cast<int>(auswahl.bank.size());
    // Each row of a block uses up 5 - B numbers besides the bank numbers, and no such number may
    // come twice in a block. 20 numbers without bank give 4 rows; 22 numbers with 2 bank numbers
    // give 20 / 3 = 6 rows, leaving two numbers out of each block. Five or more bank numbers leave
    // nothing to distribute, hence 0.
    basis.blockgroesse = B < 5 ? (Z - B) / (5 - B) : 0;
    for (int z : auswahl.zahlen)
        if (z >= 1 && z <= 50)
            basis.gewaehlt[static_cast<size_t>(z)] = true;
    uint64_t gewaehltMaske = 0, bankMaske = 0;
    for (int z = 1; z <= 50; ++z)
        if (basis.gewaehlt[static_cast<size_t>(z)])
            gewaehltMaske |= uint64_t{1} << z;
    // More than four bank numbers, or one outside 1..50, make the whole bank invalid, and the
    // filter below then lets no row through.
    bool bankGueltig = B <= 4;
    for (int z : auswahl.bank) {
        if (z < 1 || z > 50)
            bankGueltig = false;
        else
            bankMaske |= uint64_t{1} << z;
    }

    RecordFile<TippSatz> base;
    // the reader's sentence names the base itself
    if (!base.Open(basePath, true)) {
        e.ablehnung = Ablehnung::Fehler;
        e.fehler = base.Error();
        return e;
    }
    basis.anzBasisZeilen = base.Count();
    if (basis.anzBasisZeilen < 1) {
        e.ablehnung = Ablehnung::FehlendeTippreihen;
        return e;
    }
    // Spaces the progress calls so that about a dozen come however long the base is: 1000 rows
    // give a step of 77 and 12 calls. The + 1 keeps the step from being 0, which the modulo below
    // could not take.
    const int64_t schritt = basis.anzBasisZeilen / 13 + 1;
    std::vector<uint8_t> gesehen(static_cast<size_t>(kZeilen) + 1, 0);
    basis.masken.reserve(static_cast<size_t>(basis.anzBasisZeilen) + 1);
    basis.ids.reserve(static_cast<size_t>(basis.anzBasisZeilen) + 1);
    // Entry 0 is a filler, so that row r of the candidate list has its mask and its id at index r.
    basis.masken.assign(1, 0);
    basis.ids.assign(1, 0);

    std::vector<TippSatz> puffer(static_cast<size_t>(kBlock));
    int64_t gelesen = 0;
    bool lesefehler = false, abgebrochen = false;
    // Fills `out` with the next fitting rows. The loop reads on until at least one row was kept,
    // because the caller takes 0 for the end; a stretch of the base without a fitting row would
    // otherwise end the load early. A read error and a stop also return 0 and are told apart by
    // their flags.
    const auto fill = [&](TippSatz* out, int64_t cap) -> int64_t {
        int64_t n = 0;
        while (n == 0 && gelesen < basis.anzBasisZeilen) {
            const int64_t want = std::min({cap, kBlock, basis.anzBasisZeilen - gelesen});
            const int64_t got = base.ReadBlock(gelesen + 1, puffer.data(), want);
            if (got != want) {
                lesefehler = true;
                e.fehler = got < 0 ? base.Error() : EndetVorzeitig(basePath);
                return 0;
            }
            for (int64_t i = 0; i < got; ++i) {
                const int64_t r = gelesen + i + 1;
                if (r % schritt == 0 && fortschritt && !fortschritt(r, basis.anzBasisZeilen)) {
                    abgebrochen = true;
                    return 0;
                }
                const TippSatz& t = puffer[static_cast<size_t>(i)];
                const uint64_t m = Maske(t);
                // A candidate has five valid numbers, holds each bank number and has none outside
                // the choice. With bank number 7, the row 7 12 20 31 44 passes only if the other
                // four are chosen as well.
                if (!m || !bankGueltig || (m & bankMaske) != bankMaske || (m & ~gewaehltMaske) != 0)
                    continue;
                // The IdNr indexes `gesehen` and later the bits in WriteRestOfBase, so one out of
                // range may go no further.
                if (t.IdNr < 1 || t.IdNr > kZeilen)
                    continue;
                // `rest &= rest - 1` clears the lowest set bit, so the loop runs once per number
                // and countr_zero gives the number itself. Rows with a repeated IdNr are counted
                // here too.
                for (uint64_t rest = m; rest; rest &= rest - 1)
                    ++basis.verteilung[static_cast<size_t>(std::countr_zero(rest))];
                // A repeated IdNr gets no mask: it can never be placed.
                const bool erst = gesehen[static_cast<size_t>(t.IdNr)]++ == 0;
                if (!erst)
                    ++basis.duplikate;
                // Mask, id and written row are added together. If one of them were skipped, the
                // index would no longer match the row in the candidate list, and the run would
                // draw the wrong rows.
                basis.masken.push_back(erst ? m : 0);
                basis.ids.push_back(t.IdNr);
                out[n++] = t;
            }
            gelesen += got;
        }
        return n;
    };
    // the candidates are the run's scratch, made anew by every load: a stop
    // or a failure drops the work file unflushed, and a kill leaves it to the
    // next start's clean-up
    platform::WorkFile out(basis.questDatei);
    out.SetScratch();
    std::vector<TippSatz> zeilen(static_cast<size_t>(TipListStream::kBlockRows));
    int64_t geschrieben = 0;
    for (int64_t n; out.Ok() && (n = fill(zeilen.data(), TipListStream::kBlockRows)) > 0;)
        if (out.Write(zeilen.data(), static_cast<size_t>(n) * sizeof(TippSatz)))
            geschrieben += n;
    // Commit stands last, so a stopped or failed load does not give the candidate list its name.
    const bool ok = !abgebrochen && !lesefehler && out.Ok() && out.Commit();
    base.Close();
    if (!ok) {
        const std::string fehler = out.Error();
        const int err = out.ErrorNumber();
        e.ablehnung = abgebrochen ? Ablehnung::Abgebrochen : Ablehnung::Fehler;
        // A read error has already put its sentence about the base into `fehler`; only a failure
        // of the candidate file is described from `out`.
        if (!lesefehler && !abgebrochen) {
            e.fehler = fehler;
            e.datei = basis.questDatei;
            e.err = err;
        }
        // These masks and ids describe rows of a file that was not completed, so they go with it.
        basis.masken.clear();
        basis.ids.clear();
        return e;
    }
    basis.anzKandidaten = geschrieben;

    // Not even one block could be filled. With bank numbers the refusal names them as the reason,
    // as they thin out the candidates.
    if (basis.anzKandidaten < basis.blockgroesse) {
        e.ablehnung = B > 0 ? Ablehnung::BankzahlenZuKlein : Ablehnung::DateiZuKlein;
        return e;
    }
    basis.alleVorhanden = true;
    for (int z = 1; z <= 50; ++z)
        if (basis.gewaehlt[static_cast<size_t>(z)] && basis.verteilung[static_cast<size_t>(z)] == 0)
            basis.alleVorhanden = false;
    if (!basis.alleVorhanden) {
        e.ablehnung = Ablehnung::Inkompatibel;
        return e;
    }
    // The rarest chosen number limits the passes, because each block starts with a row that holds
    // it: counts of 12, 7 and 9 allow at most 7. On a tie the smaller number wins, as only a lower
    // count replaces it. Numbers not chosen have the count 0 and are passed over.
    int64_t min = kZeilen;
    for (int z = 1; z <= 50; ++z) {
        const int64_t v = basis.verteilung[static_cast<size_t>(z)];
        if (v > 0 && v < min) {
            min = v;
            basis.seltensteZahl = z;
        }
    }
    basis.maxDurchgaenge = basis.seltensteZahl ? min : 0;
    // Fewer than five chosen numbers make no block at all.
    if (basis.maxDurchgaenge == 0 || basis.blockgroesse < 1) {
        e.ablehnung = Ablehnung::DateiZuKlein;
        return e;
    }
    // The rows with the rarest number become the start rows. Opening each block with one uses the
    // scarce number while rows for it are left, instead of trusting the random draws to hit it.
    const uint64_t selten = uint64_t{1} << basis.seltensteZahl;
    for (int64_t r = 1; r <= basis.anzKandidaten; ++r)
        if (basis.masken[static_cast<size_t>(r)] & selten)
            basis.startreihen.push_back(r);
    return e;
}

// Failure and stop fall to the empty default, since the reason for a failure already stands in the
// LadeErgebnis.
Meldung AblehnungsText(Ablehnung a, const Basis& basis)
{
    const std::string crlf = "\r\n";
    const int Z = static_cast<int>(basis.auswahl.zahlen.size());
    const int B = static_cast<int>(basis.auswahl.bank.size());
    switch (a) {
    case Ablehnung::DateinameIdentisch:
        return {"Dateiname identisch", "Dies ist der Name des neuen Tipps, wählen Sie bitte einen" + crlf +
                                           "anderen Tipp als Basis zur Verteilung."};
    case Ablehnung::FehlendeTippreihen:
        return {"Fehlende Tippreihen",
                "Die gewählte Tippliste enthält keine Tippreihen." + crlf + "Bitte wählen Sie eine andere Tippliste."};
    case Ablehnung::BankzahlenZuKlein:
        // The count needed is shown as the exact quotient, 20 / 3 with its decimals for 22 numbers
        // and 2 bank numbers, while LoadBase compares with its whole part, 6.
        return {"Vorgabetipp für Bankzahl(en) zu klein",
                "Der Vorgabetipp enthält " + std::to_string(basis.anzBasisZeilen) + "Tippreihen" + crlf +
                    "Davon enthalten jedoch nur " + std::to_string(basis.anzKandidaten) +
                    "Tippreihen die gewählte(n) Bankzahl(en)" + crlf + "Für eine Gleichverteilung sind jedoch mindestens " +
                    Dezimal(B < 5 ? static_cast<double>(Z - B) / (5 - B) : 0.0) + " nötig" + crlf +
                    "Selbst wenn die minimale Anzahl Tippreihen vorhanden wäre ist eine Gleichverteilung" + crlf +
                    "möglicherweise nicht gegeben!"};
    case Ablehnung::DateiZuKlein:
        return {"Datei ist zu klein", "Der gewählt Tipp enthält nicht genügend Tippreihen zur Verteilung."};
    case Ablehnung::Inkompatibel:
        return {"Basistipp inkompatibel", "Im gewählten Basistipp sind nicht alle Wahlzahlen vorhanden." + crlf +
                                              "Der Vorgang kann nicht fortgesetzt werden!" + crlf +
                                              "Bitte wählen Sie eine andere Datei als Basis."};
    default:
        return {};
    }
}

// `breite` must fit the largest count, as Rechts drops the leading digits of a longer one.
std::vector<std::string> BaseDistributionLines(const Basis& basis, int breite)
{
    std::vector<std::string> out{" Die Zahlenverteilung innerhalb der Basis"};
    for (int z = 1; z <= 50; ++z)
        if (basis.gewaehlt[static_cast<size_t>(z)])
            out.push_back(" Zahl " + Zwei(z) + "= " + Rechts(std::to_string(basis.verteilung[static_cast<size_t>(z)]), breite) +
                          " mal im Basis-Tipp vorhanden");
    return out;
}

// ---- the run ----------------------------------------------------------------

Verteiler::Verteiler(const Basis& basis, uint64_t seed) : b_(basis), rng_(seed)
{
    for (int z : b_.auswahl.bank)
        if (z >= 1 && z <= 50)
            bankMaske_ |= uint64_t{1} << z;
    // One flag per candidate plus the unused entry 0. `benutzt_` marks the rows already looked at
    // in the present attempt at a block, `vergeben_` those that blocks have taken, and the latter
    // outlasts a run.
    benutzt_.assign(static_cast<size_t>(b_.anzKandidaten) + 1, 0);
    vergeben_ = benutzt_;
    ResetDistribution();
}

// -1 marks a number that was not chosen and 0 a chosen one not yet drawn; NewDistributionLines
// lists only entries from 0 up.
void Verteiler::ResetDistribution()
{
    neu_.fill(-1);
    neu_[0] = 0;
    for (int z : b_.auswahl.zahlen)
        if (z >= 1 && z <= 50)
            neu_[static_cast<size_t>(z)] = 0;
}

std::vector<std::string> Verteiler::NewDistributionLines(int breite) const
{
    std::vector<std::string> out{" Aktuelle Verteilung der " + std::to_string(b_.auswahl.zahlen.size()) + " Wahlzahlen"};
    for (int z = 1; z <= 50; ++z)
        if (neu_[static_cast<size_t>(z)] >= 0)
            out.push_back(" Zahl " + Zwei(z) + "= " + Rechts(std::to_string(neu_[static_cast<size_t>(z)]), breite) +
                          " mal im neuen Tipp vorhanden");
    return out;
}

// Seconds since the epoch, unless the caller supplies a clock of its own.
int64_t Verteiler::Now(const Hooks& h) const
{
    if (h.jetzt)
        return h.jetzt();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Compares whole clock minutes, not elapsed seconds. A block started at second 59 is over the
// limit at second 300, after 241 seconds; one started at second 0 has the full 300. DrawEvenRows
// sets `blockStart_` anew as rows are added, so the limit is for a block, not for the run.
bool Verteiler::TimeLimitReached(const Hooks& h)
{
    // Rounds down below zero too: -1 belongs to minute -1, where plain division would give 0.
    const auto minute = [](int64_t s) { return s >= 0 ? s / 60 : (s - 59) / 60; };
    if (minute(Now(h)) - minute(blockStart_) >= 5) {
        zeitlimit_ = true;
        return true;
    }
    return false;
}

// Reports the rows drawn and lets the caller answer with a stop. It only sets `cancel_`, so the
// drawing code has to look at the flag after the call.
void Verteiler::Step(const Hooks& h)
{
    if (h.progress && !h.progress(static_cast<int64_t>(zeilen_.size()), gewuenscht_))
        cancel_ = true;
}

// Opens the rows that were merely tried again and keeps the ones taken by blocks barred.
void Verteiler::ResetUsedFlags()
{
    benutzt_ = vergeben_;
}

std::string Verteiler::StatusText(bool fertig) const
{
    return std::string(fertig ? "FERTIG: Aus der Vorgabeliste wurden " : "Aus der Vorgabeliste wurden bisher ") +
           ModTools::FormatAnzahl(static_cast<int64_t>(zeilen_.size())) + "/" + ModTools::FormatAnzahl(gewuenscht_) +
           " Tippreihen in " + std::to_string(b_.blockgroesse) + "er Blöcken gezogen.";
}

namespace {
// Why the rest list's companion name cannot take its file ("" when it can):
// the rest list and its companion are one result, so the run draws nothing.
std::string RestBegleiterHindernis(const std::string& restPfad)
{
    const std::string ini = IniPfad(restPfad);
    if (std::string t = TipListSides::SpecialFileText(ini, restPfad); !t.empty())
        return t;
    // a file that may not be rewritten in a folder that takes files (a
    // read-only disk takes no rest list either, and is named for that)
    const std::string ordner = std::filesystem::path(ini).parent_path().string();
    if (std::string why; platform::WhatLiesAt(ini).kind == platform::FileKind::Regular &&
                         platform::MayRewrite(ordner) && !platform::MayRewrite(ini, &why))
        return FileErrorBox::Text(ini, 0, platform::KeptWords(why));
    // a link into a folder that is not there
    const std::filesystem::path ziel = platform::LinkTarget(ini);
    if (ziel != ini && platform::WhatLiesAt(ziel.parent_path().string()).kind != platform::FileKind::Folder)
        return FileErrorBox::Text(ini, ENOENT);
    return {};
}
} // namespace

// Checks first, then draws complete blocks in memory, and touches the list only at the end.
// `durchgaenge` is the number of passes wanted; `zufallMax` and `fehlversuche` bound the search
// and fall back to defaults when not positive.
LaufErgebnis Verteiler::Run(const std::string& target, int64_t durchgaenge, int64_t zufallMax, int64_t fehlversuche,
                            const Hooks& h)
{
    LaufErgebnis e;
    if (target.empty()) {
        e.ende = LaufEnde::KeineListe;
        return e;
    }
    // the blocks a stopped run left are in the list first
    tiplist::Document::Instance().FinishPending();
    // an open list that cannot be counted is named with its reason, not
    // taken for no list at all
    const auto vorher = TipListStream::CountRows(target);
    if (vorher.rows < 0) {
        e.ende = LaufEnde::Fehler;
        e.fehler = TipListStream::Unreadable("Die Tippliste", target, vorher.err);
        return e;
    }
    const int64_t zeilenVorher = vorher.rows;
    // The hooks and the waits for the disk let the window work on during a run, so a second call
    // can arrive in the middle of the first. It is turned away before any state is changed.
    if (busy_ || !b_.bereit()) {
        e.ende = LaufEnde::Fehler;
        e.fehler = busy_ ? "a run is busy" : "no base loaded";
        return e;
    }
    // a companion name of the rest list that takes no file is named before
    // a row is drawn: the run would end with blocks but no rest list
    if (h.rest && !h.restPfad.empty())
        if (std::string t = RestBegleiterHindernis(h.restPfad); !t.empty()) {
            e.ende = LaufEnde::Fehler;
            e.fehler = std::move(t);
            return e;
        }
    busy_ = true;
    // Only the state of the single run is cleared. The drawn rows, their distribution and the rows
    // already taken stay, so that a further run continues them.
    cancel_ = zeitlimit_ = false;
    fehlschlaege_ = 0;
    fehler_.clear();
    fehlerDatei_.clear();
    fehlerNr_ = 0;
    ende_ = LaufEnde::Fertig;
    // A failed rewrite puts everything back as it was before the run.
    const auto altNeu = neu_;
    const auto altZeilen = zeilen_.size();
    const auto altVergeben = vergeben_;

    // the rows of the complete blocks, written behind the list at the end
    std::vector<TippSatz> neu;
    int64_t zeilenZiel = zeilenVorher;
    blockStart_ = Now(h);
    // A total that includes the rows of earlier runs. With blocks of 4, three passes want 12 rows;
    // a later run with five passes wants 20 and draws only the 8 still missing.
    gewuenscht_ = durchgaenge * b_.blockgroesse;
    if (h.status)
        h.status("");
    // How often in a row the drawing may give up before the run ends for good; a completed block
    // sets the count back to 0.
    const int aufgebenNach = fehlversuche > 0 ? static_cast<int>(std::min<int64_t>(fehlversuche, 32767)) : 1;
    int64_t hoechste = 0;
    do {
        if (static_cast<int64_t>(zeilen_.size()) >= gewuenscht_)
            break;
        // Bank numbers stand in each row, so they would reach the number of passes after the first
        // few rows. Only the other numbers tell how far the distribution has come.
        for (int z = 1; z <= 50; ++z)
            if (!(bankMaske_ >> z & 1))
                hoechste = std::max(hoechste, neu_[static_cast<size_t>(z)]);
        if (hoechste < durchgaenge) {
            const Draw d = DrawEvenRows(neu, zeilenZiel, durchgaenge, zufallMax, fehlversuche, h);
            if (d == Draw::Ende)
                break;
            // After fewer give-ups the loop draws again, beginning once more with the first start
            // row but with new random numbers.
            if (d == Draw::Aufgegeben && fehlschlaege_ >= aufgebenNach) {
                ende_ = LaufEnde::Fehlversuche;
                break;
            }
        }
    } while (hoechste < durchgaenge);

    // A stop outranks the other endings; the time limit is named only when the drawing gave no
    // reason of its own.
    if (cancel_)
        ende_ = LaufEnde::Abgebrochen;
    else if (zeitlimit_ && ende_ == LaufEnde::Fertig)
        ende_ = LaufEnde::Zeitlimit;
    // one rewrite of the list: the copy and the flush wait for the disk while
    // the window turns
    const auto blocke = std::make_shared<const std::vector<TippSatz>>(std::move(neu));
    // the list with the blocks behind its rows waits beside it, then takes
    // its place with the companion and the rest list
    const bool daneben = cancel_ && h.danach && !blocke->empty() && tiplist::Document::Instance().IsOpenList(target);
    // what the change failed with, from whichever thread it ran on
    struct Fehlerstand {
        std::string text;
        int nr = 0;
    };
    // Shared, because a rewrite beside the window goes on after Run has returned. For the same
    // reason the change below captures its values by copy and holds nothing from Run's stack.
    const auto stand = std::make_shared<Fehlerstand>();
    std::function<bool(std::string*)> aenderung =
        [target, blocke, stand, begleitung = h.begleitung, restPfad = h.restPfad,
         rest = daneben && h.restNeben ? h.restNeben : h.rest](std::string* error) {
            // made there, never found: anything not the program's at the
            // side name stays and another name is taken
            stand->text.clear();
            stand->nr = 0;
            // An empty name means that no work file could be had beside the list; the reason is
            // then in `text`, and the list is not touched.
            const std::string rows = TipListSides::WorkSide(TipListSides::Of(target).tmp, target, &stand->text);
            std::optional<platform::WorkFile> out;
            if (!rows.empty())
                out.emplace(target, rows);
            bool ok = out && platform::WhileTurning([&] {
                          return HaengeAn(target, *out, *blocke, &stand->text, &stand->nr);
                      });
            if (ok) {
                // From here a failure is described by a sentence from SwapIn, and no system error
                // number may go with it.
                stand->nr = 0;
                tiplist::RowSwap s{target, IniPfad(target), rows, {},
                                   begleitung ? begleitung : [](const std::string&, std::string*) { return true; }};
                // The rest is worked out from the work file, not from the list, which does not yet
                // hold the new blocks at this moment.
                if (rest) {
                    s.result = restPfad;
                    s.writeResult = [&](std::string* why) { return rest(rows, why); };
                }
                // the journal, the companion and the rest list wait for the
                // disk while the window turns
                ok = platform::WhileTurning([&] { return tiplist::SwapIn(s, &stand->text); });
            }
            if (!ok && error)
                *error = stand->text;
            return ok;
        };
    // the end of the run once the blocks are in the list, or not
    auto abschluss = [this, target, blocke, stand, altNeu, altZeilen, altVergeben](const tiplist::Document::Result* r) {
        // `r` is empty when nothing was written or when the rewrite still runs beside the window;
        // the end then reads as the drawing left it. In the second case this is called again with
        // the real result, so the Verteiler must live until then.
        if (r && !r->ok) {
            ende_ = LaufEnde::Fehler;
            fehler_ = stand->text;
            fehlerNr_ = stand->nr;
            // A refused change, or one that failed without words of its own, is told with the
            // document's error instead.
            if (r->refused || fehler_.empty()) {
                fehler_ = r->error;
                fehlerNr_ = 0;
            }
            // a system error is told under the list's name; a sentence names
            // its own file (the list, its journal, its companion)
            fehlerDatei_ = fehlerNr_ != 0 ? target : std::string();
        }
        int64_t angehaengt = static_cast<int64_t>(blocke->size());
        // The blocks did not get into the list. Distribution, shown rows and taken candidates go
        // back to their earlier state, or the next run would count rows the list lacks and bar
        // candidates that are still free.
        if (ende_ == LaufEnde::Fehler) {
            neu_ = altNeu;
            zeilen_.resize(altZeilen);
            vergeben_ = altVergeben;
            angehaengt = 0;
        }
        LaufErgebnis e;
        e.ende = ende_;
        e.fehler = fehler_;
        e.datei = fehlerDatei_;
        e.err = fehlerNr_;
        e.zeilen = static_cast<int64_t>(zeilen_.size());
        e.gewuenscht = gewuenscht_;
        e.angehaengt = angehaengt;
        return e;
    };
    std::optional<tiplist::Document::Result> r;
    bool nachlauf = false;
    if (daneben) {
        // a stop: the window shows the end while the blocks go in beside it
        r = tiplist::RewriteListBeside(target, aenderung, [abschluss, danach = h.danach](const auto& ende) {
            danach(abschluss(&ende));
        });
        // Success here means only that the rewrite has begun, so its result is dropped and
        // `nachlauf` tells the caller that `danach` will bring the final one.
        nachlauf = r->ok;
        if (nachlauf)
            r.reset();
    } else if (!blocke->empty())
        r = tiplist::RewriteList(target, aenderung);
    ResetUsedFlags();
    busy_ = false;
    e = abschluss(r ? &*r : nullptr);
    e.nachlauf = nachlauf;
    if (h.status)
        h.status(StatusText(true));
    return e;
}

// Builds blocks of `bs` rows that share nothing but the bank numbers. The first row is a start
// row, the others are drawn at random, and after too many misses the candidates are scanned in
// order. An attempt that cannot be completed is thrown away whole.
Verteiler::Draw Verteiler::DrawEvenRows(std::vector<TippSatz>& neu, int64_t& zeilenZiel, int64_t durchgaenge, int64_t zufallMax,
                                        int64_t fehlversuche, const Hooks& h)
{
    const int bs = b_.blockgroesse;
    const int B = static_cast<int>(b_.auswahl.bank.size());
    const int64_t N = b_.anzKandidaten;
    const int64_t R = zufallMax > 0 ? zufallMax : 100;
    const int64_t F = fehlversuche > 0 ? fehlversuche : 1000;
    // `E` counts the failed attempts with the present start row, `versuche` the random draws for
    // the present place in the block.
    int64_t E = 0, versuche = 0;
    std::vector<uint64_t> block(static_cast<size_t>(bs) + 1, 0);
    std::vector<int64_t> kandidat(static_cast<size_t>(bs) + 1, 0);
    if (h.status)
        h.status(StatusText(false));
    // The load gave rows with a repeated IdNr, and no block is drawn from such a base.
    if (b_.duplikate > 0) {
        ende_ = LaufEnde::Duplikate;
        return Draw::Ende;
    }
    // Smaller blocks get more mixing: 4 rows mean 7 passes, and from 11 rows on the order stays as
    // it was.
    const std::vector<int64_t> starts = InterleaveStartRows(b_.startreihen, 11 - bs);
    const int64_t maxDurchgang = static_cast<int64_t>(starts.size());
    int64_t durchgang = 1, startreihe = 0;
    std::uniform_int_distribution<int64_t> zufall(1, N);
    ResetUsedFlags();

    // A candidate fits when it shares at most the bank numbers with every
    // row already placed in this block.
    const auto passt = [&](int64_t j, int i) {
        // Mask 0 marks a row that may not be placed. Since each candidate holds the bank numbers,
        // two rows share at least B; sharing no more than B therefore means that no other number
        // repeats in the block.
        const uint64_t m = b_.masken[static_cast<size_t>(j)];
        if (!m)
            return false;
        for (int d = 1; d < i; ++d)
            if (std::popcount(m & block[static_cast<size_t>(d)]) > B)
                return false;
        return true;
    };

    for (int64_t p = 1; p <= durchgaenge; ++p) {
        bool neuerVersuch = true;
        while (neuerVersuch) {
            neuerVersuch = false;
            if (TimeLimitReached(h))
                return Draw::Ende;
            if (h.durchgang)
                h.durchgang(durchgang);
            // `i` advances only when a row was placed, so each `continue` below tries again for
            // the same place.
            for (int i = 1; i <= bs;) {
                if (TimeLimitReached(h) || cancel_)
                    return Draw::Ende;
                int64_t j = 0;
                bool neustart = false, gefunden = false;
                // With R = 100 and blocks of 4, the scan takes over after 96 draws without a hit.
                // If R is not larger than the block, it applies from the first place on, and the
                // start rows are not used.
                if (versuche >= R - bs) {
                    for (;;) {
                        if (j >= N) {
                            neustart = true;
                            break;
                        }
                        ++j;
                        if (j % kScanStep == 0) {
                            Step(h);
                            if (cancel_)
                                return Draw::Ende;
                        }
                        if (benutzt_[static_cast<size_t>(j)])
                            continue;
                        // Marked before the test, and rightly so for a row that does not fit: it
                        // clashes with a row already placed, and placing more rows cannot change
                        // that. It can be passed over until the attempt ends.
                        benutzt_[static_cast<size_t>(j)] = 1;
                        if (passt(j, i)) {
                            gefunden = true;
                            break;
                        }
                    }
                } else if (durchgang > maxDurchgang) {
                    // The start rows are used up. Each round now counts as a failed attempt until
                    // the limit F ends the search.
                    neustart = true;
                } else if (i > 1) {
                    // A draw counts even if it hits a row already used. Otherwise, with most rows
                    // marked, the loop could go on for long without ever reaching the scan.
                    ++versuche;
                    j = zufall(rng_);
                    Step(h);
                    // a stop keeps only the blocks complete before it
                    if (cancel_)
                        return Draw::Ende;
                    if (benutzt_[static_cast<size_t>(j)])
                        continue;
                    benutzt_[static_cast<size_t>(j)] = 1;
                    if (!passt(j, i))
                        continue;
                    gefunden = true;
                } else {
                    // `durchgang` counts from 1 and `starts` from 0, hence the - 1.
                    j = starts[static_cast<size_t>(durchgang - 1)];
                    // A start row appended by an earlier run is not taken twice.
                    if (j < 1 || vergeben_[static_cast<size_t>(j)] || !b_.masken[static_cast<size_t>(j)]) {
                        ++durchgang;
                        continue;
                    }
                    startreihe = j;
                    benutzt_[static_cast<size_t>(j)] = 1;
                    gefunden = true;
                }
                if (neustart) {
                    // The attempt is dropped: the rows tried become free again and the block
                    // starts over at its first place, overwriting what stood there.
                    versuche = 0;
                    ResetUsedFlags();
                    ++E;
                    if (E % 20 == 0) {
                        Step(h);
                        if (h.fehlercounter)
                            h.fehlercounter(E);
                        if (cancel_)
                            return Draw::Ende;
                    }
                    // Too many failures with one start row lead to the next: with F = 1000, the
                    // 1001st failure moves on. When no start row is left, the drawing gives up,
                    // and Run decides whether to try again.
                    if (E > F && durchgang < maxDurchgang) {
                        E = 0;
                        ++durchgang;
                    } else if (E > F) {
                        ++fehlschlaege_;
                        return Draw::Aufgegeben;
                    }
                    neuerVersuch = true;
                    break;
                }
                if (gefunden) {
                    // The mask serves the later rows of this block in `passt`; the row number is
                    // kept to mark the candidate as taken once the block is complete.
                    block[static_cast<size_t>(i)] = b_.masken[static_cast<size_t>(j)];
                    kandidat[static_cast<size_t>(i)] = j;
                    versuche = 0;
                    ++i;
                    if (h.status)
                        h.status(StatusText(false));
                }
            }
        }

        // The block is complete: append it. Only a complete block ends a run
        // of give-ups (every block start accepts a row).
        fehlschlaege_ = 0;
        for (int r = 1; r <= bs; ++r) {
            TippSatz t;
            int k = 0;
            std::string zeile = " ";
            // Going through the bits upwards puts the numbers in ascending order, whatever their
            // order in the base.
            for (int z = 1; z <= 50; ++z)
                if (block[static_cast<size_t>(r)] >> z & 1) {
                    t.Zahlen[k++] = static_cast<uint8_t>(z);
                    ++neu_[static_cast<size_t>(z)];
                    zeile += (k > 1 ? " - " : " ") + std::to_string(z);
                }
            t.SetScheinNr("0");
            // Worked out from the five numbers just filled in, so it has to come after the loop.
            t.IdNr = modGetID::IdNr5(t.Zahlen);
            neu.push_back(t);
            // Only now is the candidate barred for later blocks and runs; rows of a dropped
            // attempt do not get this far.
            vergeben_[static_cast<size_t>(kandidat[static_cast<size_t>(r)])] = 1;
            ++zeilenZiel;
            zeilen_.push_back(zeile);
            if (h.zeile)
                h.zeile(zeile);
            // True once in any `bs` rows added, so the time limit restarts once per block, even if
            // the list's length before the run was no multiple of the block.
            if (zeilenZiel % bs == 0)
                blockStart_ = Now(h);
        }
        if (startreihe > 0)
            benutzt_[static_cast<size_t>(startreihe)] = 1;
        // Counts the rows of earlier runs as well, so a continued run can end before its loop over
        // the passes does.
        if (static_cast<int64_t>(zeilen_.size()) >= gewuenscht_)
            return Draw::Ende;
        // The next block begins with the next start row and with fresh counters.
        versuche = 0;
        E = 0;
        ++durchgang;
        ResetUsedFlags();
    }
    return Draw::Weiter;
}

// ---- the rest of the base -------------------------------------------------

bool SchreibeBegleitdatei(const Basis& basis, const std::string& ini, const std::string& rows, std::string* error,
                          int* err)
{
    return modDateiOperationen::WriteTipplisteIniOfRows(ini, rows, "VORGABETIPP", basis.auswahl.systemzahlen, error,
                                                        err);
}

// Counts each combination among the candidates and in the list, then copies the candidates seen
// exactly once. A candidate also in the list has been seen twice and stays out; a row found only
// in the list is no candidate and is not copied.
RestErgebnis WriteRestOfBase(const Basis& basis, const std::string& target,
                             const std::function<void(const std::string&)>& status,
                             const std::function<void(int64_t, int64_t)>& fortschritt, const std::string& pfad)
{
    RestErgebnis e;
    RestName name;
    // A given path is used as it stands; only without one is a free name looked for.
    if (pfad.empty())
        name = RestListName(basis.vorgabeDatei);
    else
        name.path = pfad;
    if (name.status != RestName::Ok) {
        e.status = name.status == RestName::ZuKurz ? RestErgebnis::ZuKurz : RestErgebnis::KeinFreierName;
        return e;
    }
    e.path = name.path;
    // A row goes into the rest when its combination occurs once among the
    // candidates and not in the list: two bits a combination (seen, seen
    // again), 0.5 MB where counters took 8.5 MB of fresh pages, a quarter
    // of a second on a busy machine after a stop.
    const size_t worte = static_cast<size_t>(kZeilen) / 64 + 1;
    std::vector<uint64_t> gesehen(worte, 0), wieder(worte, 0);
    const auto bitVon = [](int32_t id) { return uint64_t{1} << (static_cast<size_t>(id) % 64); };
    const auto zaehleId = [&](int32_t id) {
        if (id < 1 || id > kZeilen)
            return;
        const size_t w = static_cast<size_t>(id) / 64;
        // The repeat is noted before the first sight. The other way round, each id would count as
        // seen again at its first occurrence. Id 130 lies in word 2 at bit 2.
        wieder[w] |= gesehen[w] & bitVon(id);
        gesehen[w] |= bitVon(id);
    };
    const auto zaehle = [&](const TippSatz* rows, int64_t n, int64_t) {
        for (int64_t i = 0; i < n; ++i)
            zaehleId(rows[i].IdNr);
        return true;
    };
    // the candidates' IdNrs are known since the load: the candidate list is
    // read once, for the rows it gives, not twice
    if (basis.ids.size() == static_cast<size_t>(basis.anzKandidaten) + 1) {
        for (size_t r = 1; r < basis.ids.size(); ++r)
            zaehleId(basis.ids[r]);
    } else if (!TipListStream::ReadBlocks(basis.questDatei, zaehle, &e.fehler)) {
        e.status = RestErgebnis::Fehler;
        return e;
    }
    if (status)
        status("Neue tippliste wird eingelesen, bitte warten...");
    const auto gezaehlt = TipListStream::CountRows(target);
    if (gezaehlt.rows < 0) {
        e.status = RestErgebnis::Fehler;
        e.fehler = TipListStream::Unreadable("Die Tippliste", target, gezaehlt.err);
        return e;
    }
    const int64_t u = gezaehlt.rows;
    if (u < 1) {
        e.status = RestErgebnis::ListeLeer;
        return e;
    }
    if (!TipListStream::ReadBlocks(target, zaehle, &e.fehler)) {
        e.status = RestErgebnis::Fehler;
        return e;
    }
    // An expected number for the messages only, 960 for 1000 candidates and 40 rows in the list.
    // What is written depends on the bits, not on this.
    const int64_t rest = basis.anzKandidaten - u;
    if (status)
        status("Restlich " + ModTools::FormatAnzahl(rest) + " Basistipps werden ermittelt, bitte warten...");

    RecordFile<TippSatz> quest(basis.questDatei, true);
    const int64_t n = quest.Count();
    const int64_t schritt = n / 13 + 1;
    int64_t gefunden = 0;
    const auto melde = [&] {
        if (status)
            status(ModTools::FormatAnzahl(gefunden) + "/" + ModTools::FormatAnzahl(rest) +
                   " restliche Tipps gefunden, Suche läuft, bitte warten...");
        if (fortschritt)
            fortschritt(gefunden, n);
    };
    int64_t pos = 0;
    bool lesefehler = false;
    // Filters within the buffer itself. `k` does not overtake `i`, so a kept row cannot overwrite
    // one still to be looked at. As in LoadBase, it reads on until a row was found, because 0 ends
    // the copying.
    const auto fill = [&](TippSatz* buf, int64_t cap) -> int64_t {
        int64_t k = 0;
        while (k == 0 && pos < n) {
            const int64_t want = std::min(cap, n - pos);
            const int64_t got = quest.ReadBlock(pos + 1, buf, want);
            if (got != want) {
                lesefehler = true;
                e.fehler = got < 0 ? quest.Error() : EndetVorzeitig(basis.questDatei);
                return 0;
            }
            pos += got;
            for (int64_t i = 0; i < got; ++i) {
                const int32_t id = buf[i].IdNr;
                const size_t w = static_cast<size_t>(id) / 64;
                // The range test has to come first: for an id outside it, `w` may point beyond the
                // words.
                if (id >= 1 && id <= kZeilen && (gesehen[w] & bitVon(id)) && !(wieder[w] & bitVon(id))) {
                    // taken once
                    gesehen[w] &= ~bitVon(id);
                    buf[k++] = buf[i];
                    if (++gefunden % schritt == 0)
                        melde();
                }
            }
        }
        return k;
    };
    // the rest list takes its name only when complete
    platform::WorkFile out(e.path);
    std::vector<TippSatz> puffer(size_t{1} << 14);
    for (int64_t k = 0; out.Ok() && (k = fill(puffer.data(), static_cast<int64_t>(puffer.size()))) > 0;)
        if (out.Write(puffer.data(), static_cast<size_t>(k) * sizeof(TippSatz)))
            e.zeilen += k;
    // Set beforehand, so that the early returns below report a failure without saying so
    // themselves; only the end turns it into Ok.
    e.status = RestErgebnis::Fehler;
    // The sentence is already in `fehler`, and leaving here without a Commit keeps the
    // part-written list from taking its name.
    if (lesefehler)
        return e;
    if (!out.Ok() || !out.Commit()) {
        e.fehler = out.Error();
        e.datei = e.path;
        e.err = out.ErrorNumber();
        return e;
    }
    // The companion comes after the Commit, as it is made for the rows at `path`, which lie there
    // only from then on.
    if (!SchreibeBegleitdatei(basis, IniPfad(e.path), e.path, &e.fehler, &e.err)) {
        e.datei = IniPfad(e.path);
        return e;
    }
    e.status = RestErgebnis::Ok;
    if (status)
        status(platform::FileNamePart(e.path) + " wurde erzeugt");
    return e;
}

} // namespace modGleichverteilung
