/*
 * Appends several tip lists into one work list, counts on the way how often each number from 1 to
 * 50 occurs, and derives from the counts which numbers every row holds. Verbinde comes first: its
 * counts and row total are what Ableiten needs, and the resulting choice goes into the companion
 * file through SchreibeBegleitdatei. Both files are built under a work name and renamed at the
 * very end, so an early return leaves the old ones in place. The functions share no state;
 * everything passes through arguments and results.
 */
#include "tools/modSpieleVerbinden.h"

#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

namespace modSpieleVerbinden {

namespace fs = std::filesystem;

namespace {


} // namespace

Ergebnis Verbinde(const std::vector<std::string>& quellen, const std::string& arbeitsDatei, const Rueckmeldung& rueck)
{
    Ergebnis erg;
    platform::WorkFile out(arbeitsDatei);
    auto schreibfehler = [&] {
        erg.ausgang = Ausgang::Fehler;
        erg.error = out.Error();
        erg.datei = arbeitsDatei;
        erg.err = out.ErrorNumber();
        return erg;
    };
    if (!out.Ok())
        return schreibfehler();
    std::vector<TippSatz> puffer;
    for (const std::string& quelle : quellen) {
        const std::string name = platform::FileNamePart(quelle);
        const TipListStream::ListRows count = TipListStream::CountRows(quelle);
        const int64_t n = count.rows;
        // A negative count marks an unreadable source. The result still has its initial Fehler, so
        // only the reason and the file are filled in.
        if (n < 0) {
            erg.error = TipListStream::Unreadable("Die Tippliste", quelle, count.err);
            erg.datei = quelle;
            return erg;
        }
        ++erg.dateien;
        if (rueck.dateiBeginn)
            rueck.dateiBeginn(name, n);
        // Clamped before the cast, since a row count above INT32_MAX would not fit the 32-bit
        // parameter.
        const int64_t k = ModTools::ProgressInterval(static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX)));
        Ausgang ausgang = Ausgang::Ok;
        std::string why;
        const bool ok = TipListStream::ReadBlocks(
            quelle,
            [&](const TippSatz* rows, int64_t count, int64_t first) {
                // The rows arrive const, so the filter fields are cleared in a copy; the buffer
                // outlives the block and keeps its capacity.
                puffer.assign(rows, rows + count);
                for (int64_t j = 0; j < count; ++j) {
                    const int64_t i = first + j;
                    if (i % k == 0 && rueck.schritt && !rueck.schritt(i, n)) {
                        ausgang = Ausgang::Gestoppt;
                        return false;
                    }
                    TippSatz& t = puffer[static_cast<size_t>(j)];
                    for (uint8_t z : t.Zahlen) {
                        if (z < 1 || z > 50) {
                            ausgang = Ausgang::Defekt;
                            why = name + ": Tippreihe " + std::to_string(i) + " ist defekt.";
                            return false;
                        }
                        // Counted before the block is written: after a stop or a defective row the
                        // counts may include rows that erg.zeilen does not.
                        ++erg.anzahl[z];
                    }
                    t.FilterFlags = 0;
                    t.FilterTreffer = 0;
                    t.Markiert = 0;
                }
                if (!out.Write(puffer.data(), puffer.size() * sizeof(TippSatz)))
                    return false;
                erg.zeilen += count;
                return true;
            },
            &why);
        // A failed write also ends the reading, with ausgang still Ok. Testing the work file first
        // names it, and not the source, as the file that failed.
        if (ausgang == Ausgang::Ok && !out.Ok())
            return schreibfehler();
        if (ausgang != Ausgang::Ok || !ok) {
            erg.ausgang = ausgang == Ausgang::Ok ? Ausgang::Fehler : ausgang;
            erg.error = why;
            erg.datei = quelle;
            return erg;
        }
        if (rueck.dateiEnde)
            rueck.dateiEnde(name, n);
    }
    if (!out.Commit())
        return schreibfehler();
    erg.ausgang = Ausgang::Ok;
    return erg;
}

bool NameErlaubt(const std::string& name)
{
    std::string t = name;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.erase(t.begin());
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.pop_back();
    // The trimmed copy serves only the test for blank names; the name itself keeps its outer
    // blanks. Two dots in a row are refused anywhere, so "a..b" fails too.
    return !t.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

Zahlenauswahl Ableiten(const std::array<int64_t, 51>& anzahl, int64_t n)
{
    Zahlenauswahl w;
    for (int z = 1; z <= 50; ++z) {
        const int64_t c = anzahl[static_cast<size_t>(z)];
        if (c <= 0)
            continue;
        const std::string t = (z < 10 ? "0" : "") + std::to_string(z);
        // With n = 10, a count of 10 for number 7 puts "07" into bank, a count of 3 for 12 puts
        // "12" into system. Equality means "in every row" only while no row repeats a number.
        std::string& ziel = c == n ? w.bank : w.system;
        if (!ziel.empty())
            ziel += ' ';
        ziel += t;
        ++(c == n ? w.anzBank : w.anzSystem);
    }
    return w;
}

bool SchreibeBegleitdatei(const std::string& iniPfad, const std::string& listenPfad, const Zahlenauswahl& wahl,
                          std::string* error, int* err)
{
    const std::string work = platform::WorkFile::PathFor(iniPfad);
    platform::DiscardWorkFile(work);
    // one write of all keys, its failure told by the caller
    platform::profile::Document ini(work);
    ini.Set("DATEI ", "Name ", listenPfad);
    ini.Set("ZAHLENAUSWAHL", "Systemzahlen", wahl.system);
    ini.Set("ZAHLENAUSWAHL", "Bankzahlen", wahl.bank);
    ini.Set("VERWENDET", "FILTER", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    const bool ok = ini.Commit();
    if (!ok || !TipListStream::ReplaceByRename(work, iniPfad, error)) {
        // errno is taken at once, before the cleanup below can overwrite it; a failed Commit has
        // its own number.
        const int nr = ok ? errno : ini.ErrorNumber();
        if (err)
            *err = nr;
        if (error && !ok)
            *error = "Die Datei " + iniPfad + " kann nicht geschrieben werden.";
        platform::DiscardWorkFile(work);
        return false;
    }
    return true;
}

} // namespace modSpieleVerbinden
