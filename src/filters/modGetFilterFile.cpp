#include "filters/modGetFilterFile.h"
#include "core/Lesegrenzen.h"
#include "filters/modGetFilterFile_internal.h"

#include "core/DoEvents.h"
#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/StatusHook.h"
#include "core/modSubroutinen.h"
#include "platform/OpenToRead.h"
#include "platform/WorkFile.h"
#include "platform/Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace modGetFilterFile {

namespace {

constexpr const char* kProgrammName = "TIRVO2022";

// Lines of a message, joined by CR LF.
std::string Zeilen(std::initializer_list<std::string> zeilen)
{
    std::string text;
    for (const std::string& z : zeilen)
        text += (text.empty() ? "" : "\r\n") + z;
    return text;
}

std::function<void()>& layoutHook()
{
    static std::function<void()> h;
    return h;
}

// A build yields to the event loop; an activation of the main window in
// that time must not start a second build over the same file.
bool gBuildLaeuft = false;

std::string LayoutDateiPfad()
{
    return platform::ReplaceExtension(FilterDateiPfad(), ".ini");
}

// Record 1 of the file, and how many records it holds; false with why it
// could not be opened in `err` (0: opened, but record 1 is not there).
bool LiesSatz1(FilterSatz& satz, int64_t& saetze, int& err)
{
    saetze = 0;
    err = 0;
    const int fd = platform::OpenToRead(FilterDateiPfad(), lesegrenzen::kKombinationsZaehlung);
    if (fd < 0) {
        err = errno;
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) == 0)
        saetze = static_cast<int64_t>(st.st_size) / 30;
    const bool ok = ::pread(fd, &satz, sizeof satz, 0) == static_cast<ssize_t>(sizeof satz);
    ::close(fd);
    return ok;
}

// A build that failed in this run, or a file found unreadable: the
// automatic check does not try (and report) it again on every activation of
// the main window.
bool& filterDateiGemeldet()
{
    static bool gemeldet = false;
    return gemeldet;
}

} // namespace

std::string FilterDateiPfad()
{
    return platform::ProgPath("DAT/FILTER.DAT");
}

void SetSlipLayoutTypeHook(std::function<void()> hook)
{
    layoutHook() = std::move(hook);
}

int GebautesLayout(int filterNr)
{
    const std::string v = modSubroutinen::ReadIni("TIPPFELD_LAYOUT", "F" + std::to_string(filterNr), "",
                                                  LayoutDateiPfad());
    if (v.empty() || v.find_first_not_of("0123456789-") != std::string::npos)
        return -1;
    try {
        return std::stoi(v);
    } catch (...) {
        return -1;
    }
}

namespace {

// The notice before a build that follows a change of the slip's layout: a
// file built for another layout than the one set now; a first build or a
// repair of a damaged file is no such change.
std::string LayoutHinweis()
{
    if (layoutHook())
        layoutHook()();
    const int f10 = GebautesLayout(10), f12 = GebautesLayout(12);
    if (!((f10 != -1 && f10 != gTippfeldLayout) || (f12 != -1 && f12 != gTippfeldLayout)))
        return {};
    return Zeilen({"Wenn Sie das Layout des Tippfeldes ändern, müssen diverse Filter angepasst werden.",
                   "Die Anpassung erfolgt automatisch durch Neuberechnung der benötigten Filterwerte.",
                   "Dieser Vorgang dauert nicht lange und wird einmalig (beim Layout-Wechsel) durchgeführt.",
                   "Bitte haben Sie etwas Geduld, es geht gleich weiter."});
}

} // namespace

std::optional<Neubau> CheckFilterVersion(int filterNr, int value)
{
    if (gBuildLaeuft || filterNr < 1 || filterNr > 30 || filterDateiGemeldet())
        return std::nullopt;
    FilterSatz satz;
    int64_t saetze = 0;
    if (int err = 0; !LiesSatz1(satz, saetze, err)) {
        // a file there that may not be read (closed to the user, a pipe, a
        // folder) is no damaged file: a build could not read it either
        if (err != 0 && err != ENOENT) {
            filterDateiGemeldet() = true;
            return Neubau{{}, {}, FileErrorBox::Unreadable("Die Filterwert-Datei", FilterDateiPfad(), err,
                                                           lesegrenzen::kKombinationsZaehlung)};
        }
        return Neubau{{}, LayoutHinweis(), {}};
    }
    if (satz.Wert[filterNr - 1] != value)
        return Neubau{Zeilen({"Der Filter F" + std::to_string(filterNr) + " ist neu hinzugekommen!",
                              "Damit Sie mit diesem neuen Filter arbeiten können, muss die",
                              "Datei 'FILTER.DAT' gelöscht und danach neu erzeugt werden.",
                              "Der gesamte Vorgang dauert ca. 5 Minuten.",
                              "Bitte unterbrechen Sie diesen Vorgang nicht."}),
                      LayoutHinweis(), {}};
    // a file cut short (by a crash of an older version, a full disk) would
    // fail the look-ups of the combinations it lacks
    if (saetze < kSaetze)
        return Neubau{{}, LayoutHinweis(), {}};
    // F10 and F12 follow the number field of the slip that is set now; the
    // rebuild computes all fifteen standard filters (it takes well under a
    // second), so the mask record keeps meaning "all standard filters current"
    if (layoutHook())
        layoutHook()();
    if (GebautesLayout(10) != gTippfeldLayout || GebautesLayout(12) != gTippfeldLayout)
        return Neubau{{}, LayoutHinweis(), {}};
    return std::nullopt;
}

std::optional<Neubau> LayoutNeubau()
{
    if (gBuildLaeuft)
        return std::nullopt;
    return Neubau{{}, LayoutHinweis(), {}};
}

bool FilterDateiGenannt()
{
    return filterDateiGemeldet();
}

std::optional<std::string> RebuildLayoutFilters()
{
    if (gBuildLaeuft)
        return std::nullopt;
    DoEvents();
    std::string fehler;
    filterDateiGemeldet() = !BuildFilterFile(kStandardMaske, &fehler);
    if (!filterDateiGemeldet())
        return std::nullopt;
    return Zeilen({"Die Datei 'FILTER.DAT' konnte nicht erzeugt werden.", fehler,
                   "Die bisherige Datei bleibt unverändert."});
}

bool CreateFilterFile()
{
    platform::EnsureFolder(platform::ProgPath("DAT"));
    platform::WorkFile datei(FilterDateiPfad());
    const int fd = datei.Descriptor();
    if (fd < 0)
        return false;
    static const char nullen[30 * 4096] = {};
    int64_t rest = kDateiLaenge;
    bool ok = true;
    while (ok && rest > 0) {
        const ssize_t w = ::write(fd, nullen, static_cast<size_t>(std::min<int64_t>(rest, sizeof nullen)));
        if (w < 0 && errno == EINTR)
            continue;
        ok = w > 0;
        rest -= w;
    }
    // a failure leaves the old file; the work file goes with `datei`
    return ok && datei.Commit();
}

int16_t GetFilterWert(int32_t idNr, int n)
{
    if (idNr < 1 || n < 1 || n > 30)
        return -1;
    const int fd = platform::OpenToRead(FilterDateiPfad(), lesegrenzen::kKombinationsZaehlung);
    if (fd < 0)
        return -1;
    FilterSatz satz;
    const bool ok = ::pread(fd, &satz, sizeof satz, static_cast<off_t>(idNr - 1) * 30) ==
                    static_cast<ssize_t>(sizeof satz);
    ::close(fd);
    if (!ok)
        return -1;
    return satz.Wert[n - 1];
}

bool FilterDatei::Open(const std::string& pfad)
{
    Close();
    int fd = platform::OpenToRead(pfad, lesegrenzen::kKombinationsZaehlung);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size < 30) {
        ::close(fd);
        return false;
    }
    void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED)
        return false;
    data_ = static_cast<const FilterSatz*>(p);
    bytes_ = static_cast<size_t>(st.st_size);
    saetze_ = static_cast<int64_t>(st.st_size) / 30;
    return true;
}

void FilterDatei::Close()
{
    if (data_)
        ::munmap(const_cast<FilterSatz*>(data_), bytes_);
    data_ = nullptr;
    bytes_ = 0;
    saetze_ = 0;
}

// The build itself lives in modGetFilterFile_build.cpp; these two mark it.
void BuildBeginnt()
{
    gBuildLaeuft = true;
}
void BuildEndet()
{
    gBuildLaeuft = false;
}

void MerkeLayout(const std::string& maske)
{
    for (int n : {10, 12})
        if (maske.size() >= static_cast<size_t>(n) && maske[static_cast<size_t>(n - 1)] == '1' &&
            GebautesLayout(n) != gTippfeldLayout)
            modSubroutinen::WriteIni("TIPPFELD_LAYOUT", "F" + std::to_string(n), std::to_string(gTippfeldLayout),
                                     LayoutDateiPfad());
}

void SetzeLayoutTyp()
{
    if (layoutHook())
        layoutHook()();
}

} // namespace modGetFilterFile
