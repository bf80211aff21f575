/*
 * Sorts draws and FILTER.DAT combinations into the slots of a dialog's table and turns both counts
 * into chart points, cached arrays and macro entries. A draw passes through Gueltig and a value
 * lookup to its slot in CountIst; a combination goes through a byte histogram in
 * CountSollFilterDat. AlsKombi and Skaliere bring those combination counts down to the number of
 * draws, and Ergebnisbild pairs the two series. The functions keep nothing between calls, so slot
 * counts in the DialogDef are what ties their arrays together. For a dialog that reads FILTER.DAT,
 * the file object must be open before CountIst is called.
 */
#include "filters/dialogs/modFilterAnalyse.h"

#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/Records.h"
#include "core/modGetID.h"
#include "core/modSaveArray.h"
#include "core/modSubroutinen.h"
#include "core/Quellkennung.h"
#include "filters/modGetFilterFile.h"
#include "filters/modMAKRO.h"
#include "platform/FileAt.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/OpenToRead.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace modFilterAnalyse {

namespace {

// The number of ways to choose 5 of 50 numbers: 50 x 49 x 48 x 47 x 46 / 120 = 2,118,760.
constexpr double kKombinationen = 2118760.0;

// Looks the slot up once for all 256 byte values, so the counting loops need an array access per
// record instead of a call. A slot at or above faecher becomes -1: with 10 slots, slot 12 is
// dropped rather than counted past the end of the result array.
std::array<int16_t, 256> slotTabelle(const DialogDef& d, int faecher)
{
    std::array<int16_t, 256> t;
    for (int v = 0; v < 256; ++v) {
        int s = filterdialogs::SlotVonWert(d, v);
        t[static_cast<size_t>(v)] = static_cast<int16_t>(s < faecher ? s : -1);
    }
    return t;
}

// Strips blanks and tabs at both ends; a text made of nothing else gives an empty string.
std::string trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

std::string makroPfad(const std::string& pfad)
{
    return pfad.empty() ? gMakroDatei : pfad;
}

} // namespace

// Sorting puts equal numbers side by side, so one comparison with the left neighbour finds
// duplicates: 7, 3, 3, 50, 12 becomes 3, 3, 7, 12, 50 and fails at the second place. z is filled
// even when the answer is false.
bool Gueltig(const uint8_t in[5], uint8_t z[5])
{
    std::copy(in, in + 5, z);
    std::sort(z, z + 5);
    for (int i = 0; i < 5; ++i)
        if (z[i] < 1 || z[i] > 50 || (i > 0 && z[i] == z[i - 1]))
            return false;
    return true;
}

// The value functions get the numbers in ascending order, whatever their order in the record. A
// FILTER.DAT dialog ends in nullopt here, which is why CountIst looks up such values itself.
std::optional<int> WertDerZiehung(const DialogDef& d, const uint8_t zahlen[5])
{
    uint8_t z[5];
    if (!Gueltig(zahlen, z))
        return std::nullopt;
    switch (d.wertQuelle) {
    case filterdialogs::WertQuelle::Zahlen:
        return d.wertZahlen(z);
    case filterdialogs::WertQuelle::IdNr:
        return d.wertIdNr(modGetID::IdNr5(z));
    case filterdialogs::WertQuelle::FilterDat:
        break;
    }
    return std::nullopt;
}

IstErgebnis CountIst(const DialogDef& d, const std::string& ziehungsDatei, int64_t von, int64_t bis,
                     const modGetFilterFile::FilterDatei* filterDat, const RunProgress& fortschritt)
{
    IstErgebnis e;
    // Sized before the file is opened, so a missing file or an empty period still gives zeros in
    // the dialog's length, which the callers can index.
    e.ist.assign(static_cast<size_t>(d.istSlots), 0);
    RecordFile<ZiehungSatz> f;
    if (!f.Open(ziehungsDatei, true))   // a missing file is not created
        return e;
    const int64_t saetze = f.Count();
    // Progress is reported about a dozen times in the file: 1,200 records give a step of 101. The
    // added 1 keeps the divisor of the modulo below from being zero in a short file.
    const int64_t schritt = saetze / 12 + 1;
    // Once a stop has been answered the flag stays set, so the caller can tell partial counts from
    // a result.
    auto weiter = [&](int64_t wert) {
        if (fortschritt && !fortschritt(wert, saetze))
            e.abgebrochen = true;
        return !e.abgebrochen;
    };
    if (!weiter(saetze > 0 ? 1 : 0))
        return e;
    // The period is cut to the records that exist. One that is empty or reversed after that ends
    // with zero counts and a closing progress call.
    von = std::max<int64_t>(von, 1);
    bis = std::min(bis, saetze);
    if (von > bis) {
        weiter(0);
        return e;
    }
    std::vector<ZiehungSatz> recs(static_cast<size_t>(bis - von + 1));
    // Shrinks the buffer to the number of records the read reports, so the loop doesn't count the
    // zeroed rest after a short read.
    recs.resize(static_cast<size_t>(f.ReadBlock(von, recs.data(), static_cast<int64_t>(recs.size()))));
    const auto faecher = slotTabelle(d, d.istSlots);
    for (size_t i = 0; i < recs.size(); ++i) {
        // Back to the 1-based record number, so progress depends on the place in the file and not
        // on where the period starts.
        const int64_t r = von + static_cast<int64_t>(i);
        if (r % schritt == 0 && !weiter(r))
            return e;
        uint8_t z[5];
        if (!Gueltig(recs[i].Zahlen, z))
            continue;
        int wert = -1;
        if (d.wertQuelle == filterdialogs::WertQuelle::FilterDat) {
            const int32_t id = modGetID::IdNr5(z);
            // An id past the combinations in the file has no record to read; such a draw is
            // skipped and doesn't end the pass.
            if (!filterDat || !filterDat->IsOpen() || id > filterDat->Kombinationen())
                continue;
            wert = filterDat->Satz(id).Wert[d.filter - 1];
        } else if (auto w = WertDerZiehung(d, z)) {
            wert = *w;
        }
        // The slot table has 256 entries, so a value outside 0..255 must not reach the index. The
        // -1 set above for a draw without a value ends here as well.
        if (wert < 0 || wert > 255)
            continue;
        const int s = faecher[static_cast<size_t>(wert)];
        if (s < 0)
            continue;
        ++e.ist[static_cast<size_t>(s)];
        // Records run in ascending order, so the last assignment wins. If the newest draw has no
        // slot, this keeps the slot of an earlier one that was counted.
        e.letzterSlot = s;
    }
    weiter(0);
    return e;
}

// Builds a histogram of one byte over the file first and assigns slots afterwards, so the slot
// rule is applied 256 times and not once per record. A file that can't be opened gives zeros in
// the dialog's length, unlike a stopped pass.
Werte CountSollFilterDat(const DialogDef& d, const std::string& pfad, const RunProgress& fortschritt)
{
    Werte kombi(static_cast<size_t>(d.sollSlots), 0);
    const int fd = platform::OpenToRead(pfad, lesegrenzen::kKombinationsZaehlung);
    if (fd < 0)
        return kombi;
    struct stat st;
    // A record is 30 bytes; an incomplete one at the end is dropped by the division.
    const int64_t saetze = ::fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) / 30 : 0;
    const int64_t anzahl = saetze > 0 ? saetze - 1 : 0;   // the last record is the mask
    // With 2,118,760 combinations the step is 141,251 records, so fourteen full steps and a
    // slightly shorter one cover the file.
    const int64_t schritt = anzahl / 15 + 1;
    const size_t byte = static_cast<size_t>(d.filter - 1);
    // read in blocks into one buffer: cheaper than mapping the whole file in
    // for a single pass
    constexpr int64_t kBlock = 34952;   // records, about 1 MiB
    std::vector<FilterSatz> puffer(static_cast<size_t>(kBlock));
    std::array<int64_t, 256> hist{};
    bool abgebrochen = fortschritt && !fortschritt(0, anzahl);
    for (int64_t start = 0; start < anzahl && !abgebrochen; start += schritt) {
        const int64_t ende = std::min(anzahl, start + schritt);
        // partial histograms keep the increments of equal bytes apart (most
        // records share a few values)
        std::array<std::array<uint32_t, 256>, 8> teil{};
        for (int64_t r0 = start; r0 < ende; r0 += kBlock) {
            const int64_t n = std::min(kBlock, ende - r0);
            const ssize_t gelesen = ::pread(fd, puffer.data(), static_cast<size_t>(n) * 30, static_cast<off_t>(r0) * 30);
            const int64_t m = gelesen > 0 ? gelesen / 30 : 0;
            const FilterSatz* p = puffer.data();
            int64_t i = 0;
            // Eight neighbouring records go to eight separate histograms; the loop after it puts
            // the remaining 0 to 7 into the first. The split has no effect on the sums.
            for (; i + 8 <= m; i += 8)
                for (int k = 0; k < 8; ++k)
                    ++teil[static_cast<size_t>(k)][p[i + k].Wert[byte]];
            for (; i < m; ++i)
                ++teil[0][p[i].Wert[byte]];
            if (m < n)
                break;
        }
        for (const auto& t : teil)
            for (size_t v = 0; v < 256; ++v)
                hist[v] += t[v];
        // The last step makes no report here because the closing call with 0 follows at once.
        if (fortschritt && ende < anzahl && !fortschritt(ende, anzahl))
            abgebrochen = true;
    }
    ::close(fd);
    // After a stop the closing call is left out. A false answer to that call also discards the
    // finished counts.
    if (abgebrochen || (fortschritt && !fortschritt(0, anzahl)))
        return {};
    const auto faecher = slotTabelle(d, d.sollSlots);
    for (size_t v = 0; v < 256; ++v)
        if (faecher[v] >= 0)
            kombi[static_cast<size_t>(faecher[v])] += static_cast<int32_t>(hist[v]);
    return kombi;
}

// Judges by length alone; the contents are not read.
bool FilterDatVollstaendig(const std::string& pfad)
{
    return platform::SizeOf(pfad) >= modGetFilterFile::kDateiLaenge;
}

// Example: 1,059,380 combinations are half of all, so 103 draws give 51.5, which becomes 51 for a
// constant table and 52 for counted values. Slots that kombi doesn't reach stay 0, so an empty
// kombi gives zeros throughout.
Werte Skaliere(const DialogDef& d, const std::vector<int64_t>& kombi, double ziehungen)
{
    Werte soll(static_cast<size_t>(d.sollSlots), 0);
    for (size_t s = 0; s < soll.size() && s < kombi.size(); ++s) {
        const double q = static_cast<double>(kombi[s]) * ziehungen / kKombinationen;
        // nearbyint rounds halves to the even neighbour in the default mode
        const double r = d.sollQuelle == filterdialogs::SollQuelle::Tabelle ? std::floor(q) : std::nearbyint(q);
        soll[s] = static_cast<int32_t>(r);
    }
    return soll;
}

std::vector<int64_t> AlsKombi(const Werte& w)
{
    return std::vector<int64_t>(w.begin(), w.end());
}

// Positions start at 1, which leaves 0 free for "not found", and each end falls back by itself. An
// empty list gives von 1 and bis 0, so anzahl() is 0 and CountIst sees an empty period. Ends in
// reverse order are not swapped.
Periode FindZeitraum(const std::vector<std::string>& eintraege, const std::string& vonText, const std::string& bisText)
{
    auto suche = [&](const std::string& text) -> int64_t {
        const std::string t = trim(text);
        for (size_t i = 0; i < eintraege.size(); ++i)
            if (trim(eintraege[i]) == t)
                return static_cast<int64_t>(i) + 1;
        return 0;
    };
    Periode p{suche(vonText), suche(bisText)};
    if (p.von == 0)
        p.von = 1;
    if (p.bis == 0)
        p.bis = static_cast<int64_t>(eintraege.size());
    return p;
}

std::string Titel(const DialogDef& d)
{
    return "Ziehungsverhältnis  - " + d.graphTitel;
}

std::string Fuss(const std::string& von, const std::string& bis)
{
    return "Ziehungswochen: " + von + " - " + bis;
}

// Points follow the order of d.punkte, which may leave slots out. balkenPlus raises the bar
// heights alone; the texts and hints keep the real counts. A slot beyond the end of soll or ist is
// shown as 0.
Bild Ergebnisbild(const DialogDef& d, const Werte& soll, const Werte& ist, int letzterSlot, const std::string& vonText,
                  const std::string& bisText)
{
    using filterdialogs::Hinweis;
    Bild b;
    b.titel = Titel(d);
    b.fuss = Fuss(vonText, bisText);
    for (int s : d.punkte) {
        const int32_t sw = static_cast<size_t>(s) < soll.size() ? soll[static_cast<size_t>(s)] : 0;
        const int32_t iw = static_cast<size_t>(s) < ist.size() ? ist[static_cast<size_t>(s)] : 0;
        Punkt p;
        p.label = d.boxen[static_cast<size_t>(s)].caption + d.punktZusatz;
        p.soll = sw + d.balkenPlus;
        p.ist = iw + d.balkenPlus;
        p.sollText = ModTools::FormatAnzahl(sw);
        p.istText = ModTools::FormatAnzahl(iw);
        switch (d.hinweis) {
        case Hinweis::Keiner:
            break;
        case Hinweis::SollIstZhg:
            p.sollHinweis = "Soll: " + p.sollText + " Zhg.";
            p.istHinweis = "Ist: " + p.istText + " Zhg.";
            break;
        case Hinweis::Wert:
            p.sollHinweis = p.sollText;
            p.istHinweis = p.istText;
            break;
        case Hinweis::Bemerkung:
            p.sollHinweis = p.istHinweis = d.bemerkung;
            break;
        case Hinweis::SollIstGross:
            p.sollHinweis = "SOLL: " + p.sollText;
            p.istHinweis = "IST: " + p.istText;
            break;
        case Hinweis::Ziehungen:
            p.sollHinweis = "Soll: " + std::to_string(sw) + " Ziehungen";
            p.istHinweis = "Ist: " + std::to_string(iw) + " x gezogen";
            break;
        }
        // Has to come after the switch, since it replaces the IST hint chosen there, whatever kind
        // it was.
        if (d.markiereLetzte && s == letzterSlot) {
            p.istText += "*";
            p.istHinweis = "Zhg. " + bisText + " = " + d.boxen[static_cast<size_t>(s)].caption;
        }
        b.punkte.push_back(std::move(p));
    }
    return b;
}

// Reuses the result picture with zeros for IST and no marked slot, then sets one series so that
// the zeros are not presented as a result.
Bild Startbild(const DialogDef& d, const std::string& vonText, const std::string& bisText)
{
    Werte soll(d.startbild.begin(), d.startbild.end());
    Bild b = Ergebnisbild(d, soll, Werte(soll.size(), 0), -1, vonText, bisText);
    b.serien = 1;
    return b;
}

// d.cache must not be null here; CachePasst and SpeichereCache test it before they ask for a path.
std::string CachePfad(const DialogDef& d, bool soll)
{
    return platform::ProgPath(std::string("DAT/") + d.cache + (soll ? "S.dat" : "I.dat"));
}

namespace {

// The side record of a cache pair: the draws it was counted from by content,
// and both files as written.
std::optional<quellkennung::Kennung> cacheKennung(const DialogDef& d, const std::string& ziehungsDatei)
{
    const auto draws = platform::ReadBounded(ziehungsDatei, lesegrenzen::kZiehungsSaetze);
    const auto soll = platform::ReadBounded(CachePfad(d, true), lesegrenzen::kFeldDatei);
    const auto ist = platform::ReadBounded(CachePfad(d, false), lesegrenzen::kFeldDatei);
    if (!draws || !soll || !ist)
        return std::nullopt;
    // The name enters without its folder, so moving the draw file elsewhere keeps the pair valid
    // while a changed content doesn't.
    auto k = quellkennung::VonQuelle(platform::FileNamePart(ziehungsDatei), *draws);
    quellkennung::MitDatei(k, *soll + *ist);
    return k;
}

} // namespace

// The stored record is compared with one computed afresh from all three files. If one of them
// can't be read, the fresh side is empty and the comparison fails.
bool CachePasst(const DialogDef& d, const std::string& ziehungsDatei)
{
    if (!d.cache)
        return false;
    const auto k = quellkennung::Lies(CachePfad(d, true));
    return k && k == cacheKennung(d, ziehungsDatei);
}

std::optional<std::pair<Werte, Werte>> LadeCache(const DialogDef& d, const std::string& ziehungsDatei)
{
    if (!CachePasst(d, ziehungsDatei))
        return std::nullopt;
    std::optional<Werte> soll, ist;
    try {
        soll = modSaveArray::LoadArray(CachePfad(d, true));
        ist = modSaveArray::LoadArray(CachePfad(d, false));
    } catch (const modSaveArray::ArrayFileError&) {
        return std::nullopt; // a damaged cache is analysed anew
    }
    // The lengths are checked against the present dialog table, so a pair saved with other slot
    // counts is refused even though its record matches.
    if (!soll || !ist || soll->size() != static_cast<size_t>(d.sollSlots) ||
        ist->size() != static_cast<size_t>(d.istSlots))
        return std::nullopt;
    return std::make_pair(std::move(*soll), std::move(*ist));
}

bool SpeichereCache(const DialogDef& d, const Werte& soll, const Werte& ist, const std::string& ziehungsDatei)
{
    // The empty array of a stopped SOLL pass fails this length test and leaves the old pair in
    // place.
    if (!d.cache || soll.size() != static_cast<size_t>(d.sollSlots) || ist.size() != static_cast<size_t>(d.istSlots))
        return false;
    // without a record the pair answers to no draws: the next opening counts anew
    quellkennung::Entferne(CachePfad(d, true));
    try {
        modSaveArray::SaveArray(CachePfad(d, true), soll);
        modSaveArray::SaveArray(CachePfad(d, false), ist);
    } catch (const modSaveArray::ArrayFileError&) {
        return false;
    }
    // Must follow both saves, because cacheKennung reads the written files back. On a failure up
    // to here the pair has no record and CachePasst turns it down.
    const auto k = cacheKennung(d, ziehungsDatei);
    return k && quellkennung::Schreibe(CachePfad(d, true), *k);
}

// Boxes without a tick entry count as unticked and surplus entries are cut off. With
// versteckteLeeren set, a tick on an invisible box is not saved, so it can't act unseen.
bool SpeichereMakro(const DialogDef& d, const std::string& pfad, std::vector<bool> ticks, int* err)
{
    ticks.resize(d.boxen.size(), false);
    if (d.versteckteLeeren)
        for (size_t i = 0; i < d.boxen.size(); ++i)
            if (!d.boxen[i].sichtbar)
                ticks[i] = false;
    return modMAKRO::SaveFilterTicks(makroPfad(pfad), d.filter, ticks, err);
}

std::vector<bool> LadeMakro(const DialogDef& d, const std::string& pfad, const std::vector<bool>& aktuell)
{
    const std::string text =
        modSubroutinen::ReadIni("Einstellungen", modMAKRO::Filter(d.filter).einstellungenKey, "", makroPfad(pfad), 1024);
    return modMAKRO::TicksAusEinstellungen(d.filter, text, aktuell);
}

} // namespace modFilterAnalyse
