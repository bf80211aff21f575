#include "filters/modGetFilterFile.h"

#include "core/DoEvents.h"
#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/StatusHook.h"
#include "core/TipListJournal.h"
#include "tiplist/Journals.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "filters/modMAKRO.h"
#include "platform/FileAt.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"
#include "tiplist/Document.h"
#include "platform/OpenToRead.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <functional>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace modGetFilterFile {

namespace {

// FILTER.DAT mapped read-only: a row takes one byte of its record, so
// copying the records out of the file first costs more than the pass.
struct Bereich {
    const FilterSatz* base = nullptr;   // base[id - first] for first <= id <= last
    int64_t first = 1;
    int64_t last = 0;
};

class FilterWerteLeser {
public:
    // `zeilen`: the rows of the list the records are read for.
    FilterWerteLeser(const std::string& path, int64_t zeilen)
    {
        fd_ = platform::OpenToRead(path, lesegrenzen::kKombinationsZaehlung);
        struct stat st;
        if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
            err_ = errno;
            close();
            return;
        }
        const int64_t records = std::min<int64_t>(static_cast<int64_t>(st.st_size) / 30, kKombinationen);
        if (records <= 0)
            return;   // no row can pass
        mapBytes_ = static_cast<size_t>(records) * sizeof(FilterSatz);
        // a long list reads most records: mapped in one go, far cheaper than
        // a fault every few pages; a short one takes only its pages
        const int populate = zeilen >= records / 8 ? MAP_POPULATE : 0;
        void* p = ::mmap(nullptr, mapBytes_, PROT_READ, MAP_PRIVATE | populate, fd_, 0);
        if (p == MAP_FAILED) {
            close();
            return;
        }
        werte_ = {static_cast<const FilterSatz*>(p), 1, records};
    }
    ~FilterWerteLeser()
    {
        if (werte_.base)
            ::munmap(const_cast<FilterSatz*>(werte_.base), mapBytes_);
        close();
    }
    FilterWerteLeser(const FilterWerteLeser&) = delete;
    FilterWerteLeser& operator=(const FilterWerteLeser&) = delete;
    bool ok() const { return fd_ >= 0; }
    // why it could not be opened (ENOENT: nothing there)
    int err() const { return err_; }
    const Bereich& Werte() const { return werte_; }

private:
    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
    int err_ = 0;
    Bereich werte_;
    size_t mapBytes_ = 0;
};

bool fileExists(const std::string& path)
{
    return !path.empty() && platform::WhatLiesAt(path).kind == platform::FileKind::Regular;
}

// Why a pass cannot run: the macro or FILTER.DAT missing or unreadable
// (`werte` opened on it); "" when both are there.
std::string filterFilesMissing(const std::string& makro, const FilterWerteLeser& werte)
{
    const std::string filterDat = FilterDateiPfad();
    if (const std::string refused = MakroNichtLesbar(makro); !refused.empty())
        return refused;
    if (werte.ok())
        return {};
    if (werte.err() == ENOENT)
        return "Die Filterwert-Datei\r\n" + filterDat + "\r\nist nicht vorhanden.";
    // a folder, a pipe or a file too large is named as what it is
    return FileErrorBox::Unreadable("Die Filterwert-Datei", filterDat, werte.err(), lesegrenzen::kKombinationsZaehlung);
}

// Set bits of the flag word (bit arithmetic: the build targets no popcnt
// instruction, and the library call costs more than the rest of a row).
uint8_t countFlags(int32_t flags)
{
    uint32_t v = static_cast<uint32_t>(flags);
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return static_cast<uint8_t>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// Progress every rows / 12 + 1 rows in panel 4: "i von R gefiltert".
// A pass of the window's run yields at each step shown (`yield`); the
// opening that completes a stopped pass does not.
struct Progress {
    int64_t rows;
    int64_t step;
    bool yield = false;
    mutable int64_t shown = 0;
    explicit Progress(int64_t r, bool y = false) : rows(r), step(r / 12 + 1), yield(y) {}
    // every step reached by `sofar` rows done and not shown yet: the other
    // thread of a pass may have done several blocks meanwhile
    // A step each, however the two threads shared the blocks: a run has as
    // many steps on a loaded machine as on an idle one.
    void upTo(int64_t sofar) const
    {
        for (int64_t i = shown + step; i <= sofar; i += step) {
            shown = i;
            StatusHook::ShowPanelText(4, ModTools::FormatAnzahl(i) + " von " + ModTools::FormatAnzahl(rows) +
                                             " gefiltert");
            if (yield)
                DoEvents();
        }
    }
};

void showMakroStatus(const std::string& makro)
{
    StatusHook::ShowPanelText(3, modMAKRO::MakroStatusText(makro));
}

void showMakroStatus()
{
    showMakroStatus(gMakroDatei);
}

void takeSummen(const int64_t* summen, tiplist::Filterlauf& lauf)
{
    for (int k = 0; k <= 30; ++k)
        lauf.summen[static_cast<size_t>(k)] = static_cast<int32_t>(summen[k]);
}

bool passFailed(const std::string& error, const std::string& makro, Meldung* meldung)
{
    StatusHook::ShowPanelText(4, "");
    showMakroStatus(makro);
    Melde(meldung, {"Die Tippliste konnte nicht vollständig bearbeitet werden:\r\n" + error, modSevMsgbox::vbCritical,
                    "Filterfehler"});
    return false;
}

} // namespace

namespace {

// The loop of FilterRows, counting the set flags by `zaehle`.
template <typename Zaehle>
[[gnu::always_inline]] inline bool filterRowsMit(Zaehle zaehle, TippSatz* rows, int64_t count, int n,
                                                 const std::bitset<256>& erlaubt, const FilterSatz* werte,
                                                 int64_t firstId, int64_t lastId, FilterZaehler& z)
{
    bool changed = false;
    const uint32_t bit = 1u << (n - 1);
    const size_t byte = static_cast<size_t>(n - 1);
    const uint64_t spanne = static_cast<uint64_t>(lastId - firstId);
    // counted in four lanes: rows in a row mostly have the same count, and a
    // single counter would make each row wait for the one before
    uint32_t lanes[4][33] = {};
    int64_t passedCount = 0;
    for (int64_t i = 0; i < count; ++i) {
        TippSatz& row = rows[i];
        const int64_t id = row.IdNr;
        // a row whose IdNr has no record cannot pass
        const bool passed = lastId >= firstId && static_cast<uint64_t>(id - firstId) <= spanne &&
                            erlaubt[werte[id - firstId].Wert[byte]];
        const uint32_t old = static_cast<uint32_t>(row.FilterFlags);
        const uint32_t flags = passed ? (old | bit) : (old & ~bit);
        const uint8_t treffer = zaehle(flags);
        if (flags != old || treffer != row.FilterTreffer) {
            row.FilterFlags = static_cast<int32_t>(flags);
            row.FilterTreffer = treffer;
            changed = true;
        }
        passedCount += passed ? 1 : 0;
        ++lanes[i & 3][treffer];
    }
    z.passed += passedCount;
    for (int k = 0; k <= 30; ++k)
        z.summen[k] += int64_t{lanes[0][k]} + lanes[1][k] + lanes[2][k] + lanes[3][k];
    return changed;
}

bool filterRowsBitweise(TippSatz* rows, int64_t count, int n, const std::bitset<256>& erlaubt,
                        const FilterSatz* werte, int64_t firstId, int64_t lastId, FilterZaehler& z)
{
    return filterRowsMit([](uint32_t f) { return countFlags(static_cast<int32_t>(f)); }, rows, count, n, erlaubt,
                         werte, firstId, lastId, z);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The processor's own count of set bits: a quarter of the pass's time on the
// full list goes into counting them bit by bit.
[[gnu::target("popcnt")]] bool filterRowsPopcnt(TippSatz* rows, int64_t count, int n,
                                                const std::bitset<256>& erlaubt, const FilterSatz* werte,
                                                int64_t firstId, int64_t lastId, FilterZaehler& z)
{
    return filterRowsMit([](uint32_t f) { return static_cast<uint8_t>(__builtin_popcount(f)); }, rows, count, n,
                         erlaubt, werte, firstId, lastId, z);
}
#endif

} // namespace

bool FilterRows(TippSatz* rows, int64_t count, int n, const std::bitset<256>& erlaubt, const FilterSatz* werte,
                int64_t firstId, int64_t lastId, FilterZaehler& z)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool popcnt = __builtin_cpu_supports("popcnt");
    if (popcnt)
        return filterRowsPopcnt(rows, count, n, erlaubt, werte, firstId, lastId, z);
#endif
    return filterRowsBitweise(rows, count, n, erlaubt, werte, firstId, lastId, z);
}

namespace {

std::string usedFiltersText(const tiplist::FilterVerwendet& verwendet)
{
    std::string text;
    for (int n = 1; n <= 30; ++n) {
        if (n > 1)
            text += ',';
        text += verwendet[static_cast<size_t>(n)] ? '1' : '0';
    }
    return text;
}

// Keys of [VERWENDET] a change writes, together with its LAUF line (which
// goes when `lauf` is empty), in one rewrite of the companion file.
// A caller that asks for the reason (`err`) tells the failure itself.
bool writeRunKeys(const std::string& ini, const std::vector<std::pair<std::string, std::string>>& keys,
                  const std::string& lauf, int* err = nullptr, const std::string& makroName = {})
{
    platform::profile::Document doc(ini);
    for (const auto& [k, v] : keys)
        if (doc.Get("VERWENDET", k, "\x01") != v && !doc.Set("VERWENDET", k, v))
            return false;
    if (!makroName.empty() && doc.Get("MAKRO", "NAME", "\x01") != makroName && !doc.Set("MAKRO", "NAME", makroName))
        return false;
    if (lauf.empty()) {
        doc.Delete(TipListJournal::kLaufSektion, TipListJournal::kLaufSchluessel);
        // a section made for the line alone goes with it
        if (doc.Changed() && doc.SectionKeys(TipListJournal::kLaufSektion).empty())
            doc.DeleteSection(TipListJournal::kLaufSektion);
    }
    else if (!doc.Set(TipListJournal::kLaufSektion, TipListJournal::kLaufSchluessel, lauf))
        return false;
    const bool ok = err ? doc.Commit() : doc.Save();
    if (!ok && err)
        *err = doc.ErrorNumber();
    return ok;
}

// The companion file no longer names a change in progress.
bool endRun(const std::string& ini)
{
    return writeRunKeys(ini, {}, {});
}

} // namespace

bool SaveUsedFilters(const std::string& listPath, const tiplist::FilterVerwendet& verwendet, int* err)
{
    // unchanged keys cost no rewrite and its flush
    return writeRunKeys(TipListSides::Companion(listPath), {{"FILTER", usedFiltersText(verwendet)}}, {}, err);
}

namespace {

// What a journal of a filter pass holds: the filter, whether it is applied,
// and the values it allows (the macro may change before a kill is mended).
TipListJournal::Entry filterJournal(int n, const modMAKRO::ErlaubteWerte* erlaubt)
{
    TipListJournal::Entry e{TipListJournal::kFilter, {{"NR", std::to_string(n)}, {"ANWENDEN", erlaubt ? "1" : "0"}}};
    if (erlaubt) {
        std::string werte;
        for (size_t v = 0; v < erlaubt->size(); ++v)
            if ((*erlaubt)[v])
                werte += (werte.empty() ? "" : ",") + std::to_string(v);
        e.values.emplace_back("WERTE", werte.empty() ? "-1" : werte);
    }
    return e;
}

// A companion file that could not name the pass: its journal goes, the
// rows are untouched. False.
bool companionNotWritten(const std::string& listPath, const std::string& ini, int err, const std::string& makro,
                         Meldung* meldung)
{
    TipListJournal::Remove(listPath);
    StatusHook::ShowPanelText(3, "");
    showMakroStatus(makro);
    // the one box of this failure: the file, the reason, what became of the list
    Melde(meldung, {"Die Begleitdatei kann nicht geschrieben werden:\r\n" +
                        FileErrorBox::Describe(ini, err, platform::RewriteRefusal(ini)) +
                        "\r\n\r\nDie Tippliste bleibt unverändert.",
                    modSevMsgbox::vbCritical, "Filterfehler"});
    return false;
}

// The pass's journal, then the filter's use in the companion file, both before
// any row changes: a kill from here on leaves the journal, and the next
// opening completes the pass the companion already names; a companion file
// that cannot be written stops the pass. The used filters of `ergebnis`
// name n as the pass leaves it.
bool recordFilterUse(const std::string& listPath, int n, const modMAKRO::ErlaubteWerte* erlaubt,
                     tiplist::Filterlauf& ergebnis, const std::string& makro, Meldung* meldung)
{
    std::string why;
    const std::string ini = TipListSides::Companion(listPath);
    const auto lauf = TipListJournal::WriteRun(listPath, ini, filterJournal(n, erlaubt), &why);
    if (!lauf)
        return passFailed(why, makro, meldung);
    tiplist::FilterVerwendet danach = ergebnis.verwendet;
    danach[static_cast<size_t>(n)] = erlaubt ? 1 : 0;
    // the companion says the pass runs until it is done: without its journal
    // the list is never taken for a filtered one
    int err = 0;
    if (writeRunKeys(ini, {{"FILTER", usedFiltersText(danach)}}, *lauf, &err)) {
        ergebnis.verwendet = danach;
        return true;
    }
    return companionNotWritten(listPath, ini, err, makro, meldung);
}

// The used filters as they were before the pass, `vorher`, go back into
// the companion file.
bool filterPassFailed(const std::string& listPath, const tiplist::FilterVerwendet& vorher, const std::string& error,
                      const std::string& makro, Meldung* meldung)
{
    SaveUsedFilters(listPath, vorher);
    return passFailed(error, makro, meldung);
}

// The end of a completed filter pass: its status texts cleared, the
// companion's word of a pass in progress and its journal gone (the companion
// file named the filter before the pass began).
void finishFilterPass(const std::string& listPath)
{
    StatusHook::ShowPanelText(4, "");
    StatusHook::ShowPanelText(3, "");
    endRun(TipListSides::Companion(listPath));
    TipListJournal::Remove(listPath);
}

// Flag n of every row set by the allowed values (erlaubt) or cleared (none),
// FilterTreffer recounted. Written in place, so the caller journals the pass
// first: a kill half way leaves the journal, and the next opening runs the
// pass again over the whole list.
bool flagPass(const std::string& listPath, int n, const modMAKRO::ErlaubteWerte* erlaubt, const Bereich& b,
              FilterZaehler& z, std::string* error, bool yield)
{
    const int64_t rows = std::max<int64_t>(TipListStream::CountRows(listPath).rows, 0);
    const Progress progress(rows, yield);
    const modMAKRO::ErlaubteWerte keine;
    // a removal is a pass in which no value is allowed and no record read
    const modMAKRO::ErlaubteWerte& werte = erlaubt ? *erlaubt : keine;
    const int64_t last = erlaubt ? b.last : b.first - 1;
    FilterZaehler lanes[2];
    const bool ok = TipListStream::UpdateBlocksInTwo(
        listPath,
        [&](TippSatz* block, int64_t count, int64_t first, unsigned lane) {
            return FilterRows(block, count, n, werte, b.base, b.first, last, lanes[lane]);
        },
        [&](int64_t sofar) { progress.upTo(sofar); }, error);
    for (const FilterZaehler& l : lanes) {
        z.passed += l.passed;
        for (int k = 0; k <= 30; ++k)
            z.summen[k] += l.summen[k];
    }
    return ok;
}

// Markiert set to `value` in every row that passed exactly `hits` filters,
// in place: the caller journals it first.
bool markPass(const std::string& listPath, int hits, int value, std::string* error, bool yield)
{
    const int64_t rows = std::max<int64_t>(TipListStream::CountRows(listPath).rows, 0);
    const Progress progress(rows, yield);
    const auto mark = static_cast<uint8_t>(value);
    return TipListStream::UpdateBlocksInTwo(
        listPath,
        [&](TippSatz* block, int64_t count, int64_t, unsigned) {
            bool changed = false;
            for (int64_t i = 0; i < count; ++i) {
                TippSatz& row = block[i];
                if (countFlags(row.FilterFlags) == hits && row.Markiert != mark) {
                    row.Markiert = mark;
                    changed = true;
                }
            }
            return changed;
        },
        [&](int64_t sofar) { progress.upTo(sofar); }, error);
}

// [VERWENDET] FILTER's value `old` with filter n's set.
std::string usedFilterTextIn(const std::string& old, int n, bool used)
{
    std::vector<std::string> parts;
    for (size_t a = 0; a <= old.size() && !old.empty();) {
        const size_t e = std::min(old.find(',', a), old.size());
        parts.push_back(old.substr(a, e - a));
        a = e + 1;
    }
    parts.resize(std::max<size_t>(parts.size(), 30), "0");
    parts[static_cast<size_t>(n - 1)] = used ? "1" : "0";
    std::string text;
    for (const auto& p : parts)
        text += (text.empty() ? "" : ",") + p;
    return text;
}

// The value of one filter in [VERWENDET] FILTER of a companion file.
std::string usedFilterText(const std::string& ini, int n, bool used)
{
    return usedFilterTextIn(modSubroutinen::ReadIni("VERWENDET", "FILTER", "", ini), n, used);
}

// Markiert set to `value` in every row, in place: the caller journals it first.
bool markAllPass(const std::string& listPath, int value, std::string* error, bool yield)
{
    const auto mark = static_cast<uint8_t>(value);
    const int64_t rows = std::max<int64_t>(TipListStream::CountRows(listPath).rows, 0);
    const Progress progress(rows, yield);
    return TipListStream::UpdateBlocksInTwo(
        listPath,
        [&](TippSatz* block, int64_t count, int64_t, unsigned) {
            bool changed = false;
            for (int64_t i = 0; i < count; ++i)
                if (block[i].Markiert != mark) {
                    block[i].Markiert = mark;
                    changed = true;
                }
            return changed;
        },
        [&](int64_t sofar) { progress.upTo(sofar); }, error);
}

} // namespace

bool FinishInterruptedPass(const std::string& listPath, const std::string& ini, const TipListJournal::Entry& journal,
                           std::string* error)
{
    const TipListJournal::Entry* j = &journal;
    auto done = [&](const std::vector<std::pair<std::string, std::string>>& keys, const std::string& was) {
        // the companion file as the rows are now, its word of a pass gone
        if (!writeRunKeys(ini, keys, {})) {
            if (error)
                *error = "Ein abgebrochener Lauf (" + was + ") der Tippliste " + listPath +
                         " ließ sich nicht beenden:\r\nDie Begleitdatei " + ini + " kann nicht geschrieben werden.";
            return false;
        }
        TipListJournal::Remove(*j);
        return true;
    };
    if (j->kind == TipListJournal::kMark || j->kind == TipListJournal::kMarkAlle) {
        std::string why;
        const int value = std::atoi(j->Value("WERT").c_str());
        const bool ok = j->kind == TipListJournal::kMark
                            ? markPass(listPath, std::atoi(j->Value("TREFFER").c_str()), value, &why, false)
                            : markAllPass(listPath, value, &why, false);
        if (!ok) {
            if (error)
                *error = "Eine abgebrochene Markierung der Tippliste " + listPath + " ließ sich nicht beenden:\r\n" + why;
            return false;
        }
        // the ticks the marking was to leave, when it had any
        std::vector<std::pair<std::string, std::string>> keys;
        if (j->Has("LISTE"))
            keys = {{"LISTE", j->Value("LISTE")}, {"WERTE", j->Value("WERTE")}};
        return done(keys, "Markierung");
    }
    auto fail = [&](const std::string& why) {
        if (error)
            *error = "Ein abgebrochener Filterlauf der Tippliste " + listPath + " ließ sich nicht beenden:\r\n" + why;
        return false;
    };
    if (j->kind == TipListJournal::kMakro) {
        // the whole pass again, with the values it had; the companion then
        // names every filter and the macro
        const std::vector<int> filter = TipListJournal::MakroFilter(*j);
        FilterWerteLeser werte(FilterDateiPfad(), TipListStream::CountRows(listPath).rows);
        if (!werte.ok())
            return fail(FileErrorBox::Unreadable("Die Filterwert-Datei", FilterDateiPfad(), werte.err(),
                                                 lesegrenzen::kKombinationsZaehlung));
        for (int n : filter) {
            const modMAKRO::ErlaubteWerte erlaubt = modMAKRO::ParseFlagWerte(j->Value("WERTE" + std::to_string(n)));
            FilterZaehler z;
            std::string why;
            if (!flagPass(listPath, n, &erlaubt, werte.Werte(), z, &why, false))
                return fail(why);
        }
        std::string text = modSubroutinen::ReadIni("VERWENDET", "FILTER", "", ini);
        for (int n : filter)
            text = usedFilterTextIn(text, n, true);
        if (!writeRunKeys(ini, {{"FILTER", text}}, {}, nullptr, j->Value("NAME")))
            return fail("Die Begleitdatei " + ini + " kann nicht geschrieben werden.");
        TipListJournal::Remove(*j);
        return true;
    }
    const int n = std::atoi(j->Value("NR").c_str());
    const bool anwenden = j->Value("ANWENDEN") == "1";
    if (j->kind != TipListJournal::kFilter || n < 1 || n > 15)
        return fail("Das Protokoll " + j->datei + " ist unlesbar.");
    const modMAKRO::ErlaubteWerte erlaubt = modMAKRO::ParseFlagWerte(j->Value("WERTE"));
    std::optional<FilterWerteLeser> werte;
    if (anwenden) {
        werte.emplace(FilterDateiPfad(), TipListStream::CountRows(listPath).rows);
        if (!werte->ok())
            return fail(FileErrorBox::Unreadable("Die Filterwert-Datei", FilterDateiPfad(), werte->err(),
                                                 lesegrenzen::kKombinationsZaehlung));
    }
    FilterZaehler z;
    std::string why;
    if (!flagPass(listPath, n, anwenden ? &erlaubt : nullptr, werte ? werte->Werte() : Bereich{}, z, &why, false))
        return fail(why);
    return done({{"FILTER", usedFilterText(ini, n, anwenden)}}, "Filter");
}

void RegisterJournalCompleters()
{
    for (const char* kind :
         {TipListJournal::kFilter, TipListJournal::kMark, TipListJournal::kMarkAlle, TipListJournal::kMakro})
        tiplist::journals::Register(kind, &FinishInterruptedPass);
}

std::string MakroFehlt(const std::string& makro)
{
    // a new user meets this at the first header click: say what to do
    return "Das Filter-Makro\r\n" + makro +
           "\r\ngibt es noch nicht. Es legt fest, welche Werte jeder Filter behält.\r\n\r\n"
           "So legen Sie es an: Menü „Filter“ → „Filter-Makro Editor“, die Filter ankreuzen und ihre Werte "
           "wählen (oder „Makro berechnen“ aus den Ziehungen), dann „Speichern“ unter dem Namen " +
           platform::FileNamePart(makro) + ".";
}

std::string MakroNichtLesbar(const std::string& makro)
{
    const int err = makro.empty() ? ENOENT : platform::OpenRefusal(makro, lesegrenzen::kMakro);
    if (err == 0)
        return {};
    if (err == ENOENT)
        return MakroFehlt(makro);
    return FileErrorBox::Unreadable("Das Filter-Makro", makro, err, lesegrenzen::kMakro);
}

tiplist::Filterlauf ApplyFilter(const std::string& listPath, int n, const std::string& makro,
                                const tiplist::FilterVerwendet& verwendet, Meldung* meldung)
{
    tiplist::Filterlauf lauf;
    lauf.filter = n;
    lauf.verwendet = verwendet;
    if (listPath.empty() || n < 1 || n > 15)
        return lauf;
    StatusHook::Hourglass sanduhr;
    const std::string filterDat = FilterDateiPfad();
    FilterWerteLeser werte(filterDat, TipListStream::CountRows(listPath).rows);
    if (const std::string missing = filterFilesMissing(makro, werte); !missing.empty()) {
        // FILTER.DAT the start could not make (a folder, a pipe there) was
        // named in the start's box: one box per failure, the panel says why
        // the click did nothing
        if (!werte.ok() && werte.err() != ENOENT && FilterDateiGenannt() && MakroNichtLesbar(makro).empty()) {
            StatusHook::ShowPanelText(4, "Filter nicht anwendbar: die Filterwert-Datei ist nicht lesbar.");
            return lauf;
        }
        Melde(meldung, {missing + "\r\n\r\nDer Filter F" + (n < 10 ? "0" : "") + std::to_string(n) +
                            " wurde nicht angewendet.",
                        modSevMsgbox::vbExclamation, "Filter nicht anwendbar"});
        return lauf;
    }
    const modMAKRO::ErlaubteWerte erlaubt = modMAKRO::ReadFlagWerte(makro, n);
    if (!recordFilterUse(listPath, n, &erlaubt, lauf, makro, meldung))
        return lauf;
    StatusHook::ShowPanelText(3, "Filter " + std::to_string(n) + " läuft...");

    FilterZaehler z;
    std::string error;
    const bool ok = flagPass(listPath, n, &erlaubt, werte.Werte(), z, &error, true);
    takeSummen(z.summen, lauf);
    // counted afresh, so applying an applied filter again does not count twice
    lauf.anzahl = static_cast<int32_t>(z.passed);
    if (!ok) {
        lauf.verwendet = verwendet;
        filterPassFailed(listPath, verwendet, error, makro, meldung);
        return lauf;
    }
    finishFilterPass(listPath);
    showMakroStatus(makro);
    lauf.ok = true;
    return lauf;
}

tiplist::Filterlauf RemoveFilter(const std::string& listPath, int n, const std::string& makro,
                                 const tiplist::FilterVerwendet& verwendet, Meldung* meldung)
{
    tiplist::Filterlauf lauf;
    lauf.filter = n;
    lauf.verwendet = verwendet;
    // the macro plays no part in clearing a flag, so a missing macro file
    // must not keep a filter stuck on the list
    if (listPath.empty() || n < 1 || n > 15)
        return lauf;
    StatusHook::Hourglass sanduhr;
    if (!recordFilterUse(listPath, n, nullptr, lauf, makro, meldung))
        return lauf;
    StatusHook::ShowPanelText(3, "Filter " + std::to_string(n) + " läuft...");
    FilterZaehler z;
    std::string error;
    const bool ok = flagPass(listPath, n, nullptr, Bereich{}, z, &error, true);
    takeSummen(z.summen, lauf);
    lauf.anzahl = 0;
    if (!ok) {
        lauf.verwendet = verwendet;
        filterPassFailed(listPath, verwendet, error, makro, meldung);
        return lauf;
    }
    finishFilterPass(listPath);
    lauf.ok = true;
    return lauf;
}

bool ApplyMakro(const std::string& listPath, const std::vector<int>& filter, const std::string& makro,
                const std::string& makroName, const tiplist::FilterVerwendet& verwendet,
                const std::function<void(const tiplist::Filterlauf&)>& genommen, const std::function<bool()>& halt,
                bool* stopped, Meldung* meldung)
{
    if (stopped)
        *stopped = false;
    if (listPath.empty() || filter.empty())
        return false;
    StatusHook::Hourglass sanduhr;
    FilterWerteLeser werte(FilterDateiPfad(), TipListStream::CountRows(listPath).rows);
    if (const std::string missing = filterFilesMissing(makro, werte); !missing.empty()) {
        Melde(meldung, {missing + "\r\n\r\nDas Makro wurde nicht angewendet.", modSevMsgbox::vbExclamation,
                        "Filter nicht anwendbar"});
        return false;
    }
    // the values of every filter are read once, before the first row changes
    std::vector<modMAKRO::ErlaubteWerte> erlaubt;
    TipListJournal::Entry e{TipListJournal::kMakro, {}};
    std::string liste;
    for (int n : filter) {
        erlaubt.push_back(modMAKRO::ReadFlagWerte(makro, n));
        liste += (liste.empty() ? "" : ",") + std::to_string(n);
    }
    e.values.emplace_back("FILTER", liste);
    for (size_t i = 0; i < filter.size(); ++i)
        e.values.emplace_back("WERTE" + std::to_string(filter[i]), filterJournal(filter[i], &erlaubt[i]).Value("WERTE"));
    e.values.emplace_back("NAME", makroName);
    // the journal first, then the companion naming the filters, the macro
    // and the run in one write: from here on a kill leaves the whole pass
    // to the next opening
    const std::string ini = TipListSides::Companion(listPath);
    std::string why;
    const auto lauf = TipListJournal::WriteRun(listPath, ini, e, &why);
    if (!lauf)
        return passFailed(why, makro, meldung);
    // while the pass runs its filters read as not done; the end of the
    // pass (or the next opening) writes them done with the rows
    std::string used = modSubroutinen::ReadIni("VERWENDET", "FILTER", "", ini), usedDone = used;
    for (int n : filter) {
        used = usedFilterTextIn(used, n, false);
        usedDone = usedFilterTextIn(usedDone, n, true);
    }
    int err = 0;
    if (!writeRunKeys(ini, {{"FILTER", used}}, *lauf, &err, makroName))
        return companionNotWritten(listPath, ini, err, makro, meldung);
    auto gestoppt = [&] {
        if (halt && halt()) {
            if (stopped)
                *stopped = true;
            return true;
        }
        return false;
    };
    tiplist::FilterVerwendet bisher = verwendet;
    for (size_t i = 0; i < filter.size(); ++i) {
        const int n = filter[i];
        if (gestoppt())
            return false;   // the document puts the rows, the companion and the journal back
        StatusHook::ShowPanelText(3, "Filter " + std::to_string(n) + " läuft...");
        FilterZaehler z;
        std::string error;
        if (!flagPass(listPath, n, &erlaubt[i], werte.Werte(), z, &error, true))
            return passFailed(error, makro, meldung);
        tiplist::Filterlauf l;
        l.ok = true;
        l.filter = n;
        bisher[static_cast<size_t>(n)] = 1;
        l.verwendet = bisher;
        l.anzahl = static_cast<int32_t>(z.passed);
        takeSummen(z.summen, l);
        if (genommen)
            genommen(l);
    }
    if (gestoppt())
        return false;
    StatusHook::ShowPanelText(4, "");
    StatusHook::ShowPanelText(3, "");
    // a companion not written keeps the journal: the next opening ends the pass
    if (writeRunKeys(ini, {{"FILTER", usedDone}}, {}))
        TipListJournal::Remove(listPath);
    showMakroStatus(makro);
    return true;
}

bool MarkTipsByHits(const std::string& listPath, int hits, int value, const std::vector<TippwahlEintrag>* ticks,
                    bool* ticksSaved, Meldung* meldung)
{
    StatusHook::Hourglass sanduhr;
    StatusHook::ShowPanelText(3, "Tipps werden markiert, bitte warten...");
    auto ende = [](bool ok) {
        StatusHook::ShowPanelText(4, "");
        showMakroStatus();
            return ok;
    };
    auto failed = [&](const std::string& error) {
        ende(false);
        if (!error.empty())
            Melde(meldung, {"Die Tippreihen konnten nicht markiert werden:\r\n" + error, modSevMsgbox::vbCritical,
                            "Filterfehler"});
        return false;
    };
    if (ticksSaved)
        *ticksSaved = true;
    // the ticks go with the marks: into the journal, and into the companion
    // file with its word of the marking in progress, before the first mark
    const std::string ini = TipListSides::Companion(listPath);
    TipListJournal::Entry e{TipListJournal::kMark, {{"TREFFER", std::to_string(hits)}, {"WERT", std::to_string(value)}}};
    std::vector<std::pair<std::string, std::string>> keys;
    if (ticks && !ticks->empty()) {
        const auto [liste, werte] = TippwahlWerte(*ticks);
        keys = {{"LISTE", liste}, {"WERTE", werte}};
        e.values.insert(e.values.end(), keys.begin(), keys.end());
    }
    // a kill from here on leaves the journal, and the next opening marks
    // the whole group: the rows never keep half the marks
    std::string error;
    const auto lauf = TipListJournal::WriteRun(listPath, ini, e, &error);
    if (!lauf)
        return failed(error);
    if (!writeRunKeys(ini, keys, *lauf)) {
        if (ticksSaved)
            *ticksSaved = false;
        TipListJournal::Remove(listPath);
        return failed({});
    }
    if (!markPass(listPath, hits, value, &error, true))
        return failed(error);   // the document puts the rows, the companion and the journal back
    endRun(ini);
    TipListJournal::Remove(listPath);
    return ende(true);
}

std::optional<ShortenButton> MarkTipp(tiplist::Document& liste, const std::string& listPath, int32_t row, int value,
                                      std::string* error)
{
    // through the list's owner: the open list's row goes through its handle
    const auto r = liste.ChangeRow(listPath, row, [value](TippSatz& t) {
        t.Markiert = static_cast<uint8_t>(value);
        return true;
    });
    if (!r.ok) {
        if (error)
            *error = r.error;
        return std::nullopt;
    }
    if (value != 0 || liste.ResetDone())
        return ShortenButton{true, true};
    bool anyMarked = false;
    TipListStream::ReadBlocks(listPath, [&](const TippSatz* block, int64_t count, int64_t) {
        for (int64_t i = 0; i < count && !anyMarked; ++i)
            anyMarked = block[i].Markiert == 1;
        return !anyMarked;
    });
    if (anyMarked)
        return ShortenButton{true, true};
    return ShortenButton{false, std::nullopt};
}

std::optional<ShortenButton> MarkAllTipps(const std::string& listPath, int value, std::string* error)
{
    if (!fileExists(listPath)) {
        if (error)
            *error = FileErrorBox::Text(listPath, ENOENT);
        return std::nullopt;
    }
    // in place under a journal and the companion's word of it: a kill leaves
    // the old marks or, at the next opening, the new ones
    const std::string ini = TipListSides::Companion(listPath);
    const auto lauf = TipListJournal::WriteRun(listPath, ini, {TipListJournal::kMarkAlle, {{"WERT", std::to_string(value)}}}, error);
    if (!lauf)
        return std::nullopt;
    // its failure is told once, by the window, with the real reason
    int err = 0;
    if (!writeRunKeys(ini, {}, *lauf, &err)) {
        TipListJournal::Remove(listPath);
        if (error)
            *error = FileErrorBox::Describe(ini, err, platform::RewriteRefusal(ini));
        return std::nullopt;
    }
    if (!markAllPass(listPath, value, error, true))
        return std::nullopt;   // the document puts the rows, the companion and the journal back
    StatusHook::ShowPanelText(4, "");
    endRun(ini);
    TipListJournal::Remove(listPath);
    if (value != 0)
        return ShortenButton{true, true};
    return ShortenButton{false, false};
}

std::pair<std::string, std::string> TippwahlWerte(const std::vector<TippwahlEintrag>& entries)
{
    std::string liste;
    std::string werte;
    for (size_t k = 0; k < 30; ++k) {
        if (k > 0) {
            liste += ',';
            werte += ';';
        }
        if (k >= entries.size()) {
            liste += '0';
            continue;
        }
        liste += entries[k].ticked ? '1' : '0';
        const std::string& t = entries[k].text;
        size_t p = t.rfind("= ");
        std::string count = p == std::string::npos ? std::string() : t.substr(p + 2);
        size_t a = count.find_first_not_of(' ');
        size_t b = count.find_last_not_of(' ');
        werte += a == std::string::npos ? std::string() : count.substr(a, b - a + 1);
    }
    return {liste, werte};
}

bool SaveTippwahl(const std::string& listPath, const std::vector<TippwahlEintrag>& entries)
{
    if (entries.empty())
        return true;
    const auto [liste, werte] = TippwahlWerte(entries);
    const std::string ini = TipListSides::Companion(listPath);
    platform::profile::Document doc(ini);
    return doc.Set("VERWENDET", "LISTE", liste) && doc.Set("VERWENDET", "WERTE", werte) && doc.Commit();
}

} // namespace modGetFilterFile
