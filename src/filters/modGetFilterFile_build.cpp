// The build of FILTER.DAT: all combinations in IdNr order, cut into the 1,081
// runs of one pair of first numbers. Worker threads compute the runs and
// write each to its place in a work file, while this thread reports the runs
// in order and lets the event loop run. The work file replaces FILTER.DAT
// only when it is complete.
#include "filters/modGetFilterFile.h"
#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "filters/modGetFilterFile_internal.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/StatusHook.h"
#include "core/modGetID.h"
#include "core/modGitterberechnung.h"
#include "platform/OpenToRead.h"
#include "platform/Paths.h"
#include "platform/Processors.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace modGetFilterFile {

namespace {

// Per number, what each filter needs of it.
struct Tabellen {
    // bytes: 0 above 25, 1 even, 2 last digit 5..9, 3 even last digit,
    // 4 prime, 5 the number (the sum of five stays below 256)
    uint64_t summe[256] = {};
    uint8_t dekade[256] = {};
    uint8_t ziffer[256] = {};
    uint16_t zeileBit[256] = {};
    uint16_t spalteBit[256] = {};
    uint8_t spalte[256] = {};
    bool gitter = false;
    uint8_t laeufe[16] = {};   // F11 by which neighbours follow each other
    uint8_t bits[2048] = {};   // set bits of a row, column or decade mask
    // 0xFF where the mask selects the filter, as the four 8-byte words at
    // the offsets 0, 8, 16 and 22 of a record (the last two overlap)
    uint64_t auswahl[4] = {};

    explicit Tabellen(const std::string& maske, int layoutTyp)
    {
        for (int n = 1; n <= 50; ++n) {
            const uint8_t z = static_cast<uint8_t>(n);
            // the counting filters on five copies of n give five times its share
            const uint8_t einzeln[5] = {z, z, z, z, z};
            auto teil = [&](int wert, int byte) { return static_cast<uint64_t>(wert / 5) << (8 * byte); };
            summe[n] = teil(FilterValueF01(einzeln), 0) | teil(FilterValueF02(einzeln), 1) |
                       teil(FilterValueF03(einzeln), 2) | teil(FilterValueF04(einzeln), 3) |
                       teil(FilterValueF14(einzeln), 4) | (uint64_t{z} << 40);
            dekade[n] = static_cast<uint8_t>(1u << ((n - 1) / 10));
            ziffer[n] = static_cast<uint8_t>(n % 10);
            int zeile, sp;
            if (modGitterberechnung::Zelle(layoutTyp, n, zeile, sp)) {
                zeileBit[n] = static_cast<uint16_t>(1u << zeile);
                spalteBit[n] = static_cast<uint16_t>(1u << sp);
                spalte[n] = static_cast<uint8_t>(sp);
            }
        }
        gitter = modGitterberechnung::HatGitter(layoutTyp);
        for (unsigned m = 0; m < 2048; ++m)
            bits[m] = static_cast<uint8_t>(std::popcount(m));
        // runs of the numbers 1.. with gaps where a neighbour bit is clear
        for (int muster = 0; muster < 16; ++muster) {
            uint8_t z[5] = {1};
            for (int i = 1; i < 5; ++i)
                z[i] = static_cast<uint8_t>(z[i - 1] + ((muster >> (i - 1)) & 1 ? 1 : 2));
            laeufe[muster] = static_cast<uint8_t>(FilterValueF11(z));
        }
        uint8_t bytes[30] = {};
        for (size_t i = 0; i < 30 && i < maske.size(); ++i)
            bytes[i] = maske[i] == '1' ? 0xFF : 0;
        for (int k = 0; k < 4; ++k)
            std::memcpy(&auswahl[k], bytes + kWort[k], 8);
    }

    // The selected bytes of w into the record, the others as they are.
    void Mische(const uint8_t w[30], uint8_t* satz) const
    {
        for (int k = 0; k < 4; ++k) {
            uint64_t neu, alt;
            std::memcpy(&neu, w + kWort[k], 8);
            std::memcpy(&alt, satz + kWort[k], 8);
            alt = (neu & auswahl[k]) | (alt & ~auswahl[k]);
            std::memcpy(satz + kWort[k], &alt, 8);
        }
    }
    static constexpr int kWort[4] = {0, 8, 16, 22};
};

// Pairs of equal values among five, and what each count means: the most
// numbers sharing a value (F09), or the column code (F12).
inline int GleichePaare(int a, int b, int c, int d, int e)
{
    return (a == b) + (a == c) + (a == d) + (a == e) + (b == c) + (b == d) + (b == e) + (c == d) + (c == e) +
           (d == e);
}
constexpr uint8_t kMeisteGleiche[11] = {1, 2, 2, 3, 3, 0, 4, 0, 0, 0, 5};
constexpr uint8_t kSpaltenCode[11] = {1, 2, 22, 3, 32, 0, 4, 0, 0, 0, 5};
// four gaps: pairs of equal gaps -> the most equal gaps (one counts as 0)
constexpr uint8_t kGleicheAbstaende[7] = {0, 2, 2, 3, 0, 0, 4};

// The fifteen values of one ascending combination.
inline void Berechne(const Tabellen& t, const uint8_t z[5], int32_t id, uint8_t w[30])
{
    const uint64_t s = t.summe[z[0]] + t.summe[z[1]] + t.summe[z[2]] + t.summe[z[3]] + t.summe[z[4]];
    w[0] = static_cast<uint8_t>(s);
    w[1] = static_cast<uint8_t>(s >> 8);
    w[2] = static_cast<uint8_t>(s >> 16);
    w[3] = static_cast<uint8_t>(s >> 24);
    w[13] = static_cast<uint8_t>(s >> 32);
    w[6] = static_cast<uint8_t>(s >> 40);
    w[4] = t.bits[t.dekade[z[0]] | t.dekade[z[1]] | t.dekade[z[2]] | t.dekade[z[3]] | t.dekade[z[4]]];
    const int g1 = z[1] - z[0], g2 = z[2] - z[1], g3 = z[3] - z[2], g4 = z[4] - z[3];
    w[5] = kGleicheAbstaende[(g1 == g2) + (g1 == g3) + (g1 == g4) + (g2 == g3) + (g2 == g4) + (g3 == g4)];
    const int endziffer = id % 10;
    w[7] = static_cast<uint8_t>(endziffer % 2 == 0 ? 2 : IstPrimIdNr(id) ? 3 : 1);
    w[8] = kMeisteGleiche[GleichePaare(t.ziffer[z[0]], t.ziffer[z[1]], t.ziffer[z[2]], t.ziffer[z[3]],
                                       t.ziffer[z[4]])];
    if (t.gitter) {
        const unsigned zeilen = t.zeileBit[z[0]] | t.zeileBit[z[1]] | t.zeileBit[z[2]] | t.zeileBit[z[3]] |
                                t.zeileBit[z[4]];
        const unsigned spalten = t.spalteBit[z[0]] | t.spalteBit[z[1]] | t.spalteBit[z[2]] | t.spalteBit[z[3]] |
                                 t.spalteBit[z[4]];
        w[9] = static_cast<uint8_t>(t.bits[zeilen] * t.bits[spalten]);
        w[11] = kSpaltenCode[GleichePaare(t.spalte[z[0]], t.spalte[z[1]], t.spalte[z[2]], t.spalte[z[3]],
                                          t.spalte[z[4]])];
    } else {
        w[9] = 0;
        w[11] = 0;
    }
    w[10] = t.laeufe[(g1 == 1) | (g2 == 1) << 1 | (g3 == 1) << 2 | (g4 == 1) << 3];
    w[12] = static_cast<uint8_t>(z[4] - z[0] + 1);
    w[14] = static_cast<uint8_t>(endziffer);
}

// The combinations that begin with one pair (a, b).
struct Abschnitt {
    uint8_t a, b;
    int32_t erste;   // IdNr of a b b+1 b+2 b+3
    int32_t anzahl;
};

std::vector<Abschnitt> Abschnitte()
{
    std::vector<Abschnitt> liste;
    for (int a = 1; a <= 46; ++a)
        for (int b = a + 1; b <= 47; ++b) {
            const uint8_t z[5] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(b + 1),
                                  static_cast<uint8_t>(b + 2), static_cast<uint8_t>(b + 3)};
            const int r = 50 - b;   // numbers left above b, three of them taken
            liste.push_back({z[0], z[1], modGetID::IdNr5(z), r * (r - 1) * (r - 2) / 6});
        }
    return liste;
}

// Reads up to `bytes` at `offset`; what the file lacks stays zero.
bool LiesAlt(int fd, uint8_t* ziel, size_t bytes, off_t offset)
{
    size_t gelesen = 0;
    while (gelesen < bytes) {
        const ssize_t r = ::pread(fd, ziel + gelesen, bytes - gelesen, offset + static_cast<off_t>(gelesen));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return false;
        if (r == 0)
            break;
        gelesen += static_cast<size_t>(r);
    }
    std::memset(ziel + gelesen, 0, bytes - gelesen);
    return true;
}

bool SchreibeAlles(int fd, const uint8_t* p, size_t bytes, off_t offset)
{
    while (bytes > 0) {
        const ssize_t w = ::pwrite(fd, p, bytes, offset);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w;
        offset += w;
        bytes -= static_cast<size_t>(w);
    }
    return true;
}

struct BuildMarke {
    BuildMarke() { BuildBeginnt(); }
    ~BuildMarke() { BuildEndet(); }
};

} // namespace

bool BuildFilterFile(const std::string& maske, std::string* fehler)
{
    auto scheitern = [&](const std::string& grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    BuildMarke marke;
    SetzeLayoutTyp();
    const Tabellen tabellen(maske, gTippfeldLayout);
    const std::string pfad = FilterDateiPfad();
    const std::string arbeit = platform::WorkFile::PathFor(pfad);
    StatusHook::Hourglass sanduhr;

    // the records the file holds (all but its last, the mask record) keep
    // the bytes the mask does not select; a pipe, device or folder at the
    // name is no such file, and is not replaced either
    int alt = platform::OpenToRead(pfad, lesegrenzen::kKombinationsZaehlung);
    if (alt < 0 && errno != ENOENT) {
        const int err = errno;
        const std::string satz = platform::RefusalText(pfad, err, lesegrenzen::kKombinationsZaehlung);
        return scheitern(FileErrorBox::Describe(pfad, satz.empty() ? err : 0, satz));
    }
    int64_t saetzeAlt = 0;
    struct stat st;
    if (alt >= 0 && ::fstat(alt, &st) == 0)
        saetzeAlt = static_cast<int64_t>(st.st_size) / 30;

    platform::EnsureFolder(platform::ProgPath("DAT"));
    platform::WorkFile datei(pfad);
    const int neu = datei.Descriptor();
    if (neu < 0) {
        const std::string grund = FileErrorBox::Text(datei);
        if (alt >= 0)
            ::close(alt);
        return scheitern(grund);
    }

    const std::vector<Abschnitt> abschnitte = Abschnitte();
    const size_t anzahl = abschnitte.size();
    std::unique_ptr<std::atomic<int>[]> fertig(new std::atomic<int>[anzahl]);
    for (size_t i = 0; i < anzahl; ++i)
        fertig[i].store(0);
    std::atomic<size_t> naechster{0};
    // the first failure of a worker: an errno, or -1 for a read of the old file
    std::atomic<int> fehlerNr{0};

    // each worker fills a run in its own buffer and writes it to its place
    auto arbeiter = [&] {
        std::vector<uint8_t> puffer(static_cast<size_t>(abschnitte.front().anzahl) * 30);
        for (size_t i = naechster++; i < anzahl; i = naechster++) {
            const Abschnitt& ab = abschnitte[i];
            const off_t offset = static_cast<off_t>(ab.erste - 1) * 30;
            // records below the old record count keep their bytes
            const int64_t behalten = std::clamp<int64_t>(saetzeAlt - ab.erste, 0, ab.anzahl);
            int ohne = 0;
            if (behalten > 0 && !LiesAlt(alt, puffer.data(), static_cast<size_t>(behalten) * 30, offset))
                fehlerNr.compare_exchange_strong(ohne, -1);
            std::memset(puffer.data() + behalten * 30, 0, static_cast<size_t>(ab.anzahl - behalten) * 30);
            uint8_t z[5] = {ab.a, ab.b, 0, 0, 0};
            int32_t id = ab.erste;
            uint8_t* satz = puffer.data();
            uint8_t w[30] = {};   // bytes 16 to 30 stay 0
            for (int c = ab.b + 1; c <= 48; ++c)
                for (int d = c + 1; d <= 49; ++d)
                    for (int e = d + 1; e <= 50; ++e, ++id, satz += 30) {
                        z[2] = static_cast<uint8_t>(c);
                        z[3] = static_cast<uint8_t>(d);
                        z[4] = static_cast<uint8_t>(e);
                        Berechne(tabellen, z, id, w);
                        tabellen.Mische(w, satz);
                    }
            if (!SchreibeAlles(neu, puffer.data(), static_cast<size_t>(ab.anzahl) * 30, offset))
                fehlerNr.compare_exchange_strong(ohne, errno ? errno : EIO);
            fertig[i].store(1);
            fertig[i].notify_one();
        }
    };
    const unsigned anzahlThreads = std::min(platform::UsableProcessors(), 16u);
    std::vector<std::jthread> threads;
    for (unsigned i = 0; i < anzahlThreads; ++i)
        threads.emplace_back(arbeiter);

    // the reports come in IdNr order, one per pair, each with a yield
    const std::string gesamt = ModTools::FormatAnzahl(kKombinationen);
    for (size_t i = 0; i < anzahl; ++i) {
        StatusHook::ShowPanelText(4, "Filterflag: " + ModTools::FormatAnzahl(abschnitte[i].erste - 1) + "/" +
                                         gesamt + " erzeugt.");
        DoEvents();
        fertig[i].wait(0);
    }
    threads.clear();
    if (alt >= 0)
        ::close(alt);

    std::string grund;
    if (fehlerNr == -1)
        grund = pfad + ": Lesefehler";
    else if (fehlerNr != 0)
        grund = FileErrorBox::Text(pfad, fehlerNr);
    FilterSatz maskenSatz;
    for (size_t i = 0; i < 30 && i < maske.size(); ++i)
        maskenSatz.Wert[i] = maske[i] == '1' ? 1 : 0;
    if (grund.empty() && !SchreibeAlles(neu, maskenSatz.Wert, 30, static_cast<off_t>(kKombinationen) * 30))
        grund = FileErrorBox::Text(pfad, errno);
    if (grund.empty() && !datei.Commit())
        grund = FileErrorBox::Text(datei);
    if (!grund.empty())
        return scheitern(grund);   // the work file goes with `datei`
    MerkeLayout(maske);
    StatusHook::ShowPanelText(4, "FERTIG, alle " + gesamt + " Filterflags wurden erzeugt.");
    return true;
}

} // namespace modGetFilterFile
