/*
 * Thins out a tip list so that pairs, triples or quadruples held by too many rows become rarer.
 * CountKombinationen fills a Zaehler with how often each number and combination occurs. Begrenzer
 * copies those tables and lowers them while it judges row after row, so the result depends on the
 * order of the rows. RunFilter puts that criterion into the shared filter run, using the names
 * prepared by AktuelleListe or NeueListe. CreateCombinationFile writes the combinations' texts in
 * the order of their IdNr, which KombiZeilen needs to match a text to its count.
 */
#include "filters/zusatz/modZF02.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/ModTools_progress.h"
#include "core/SaveOnName.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "filters/zusatz/KombiRang.h"
#include "filters/zusatz/modZF08.h"
#include "platform/FileAt.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "tiplist/modDateiOperationen.h"
#include "platform/OpenToRead.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace modZF02 {

namespace {

// Anything at the path counts, a folder as well as a file.
bool Exists(const std::string& path)
{
    return platform::WhatLiesAt(path).kind != platform::FileKind::Nothing;
}

// Holds for 0 to 99 only; a larger number would give a first character that is no digit.
void AppendTwoDigits(std::string& s, int n)
{
    s += static_cast<char>('0' + n / 10);
    s += static_cast<char>('0' + n % 10);
}

// The k-subsets of five ascending numbers in the order the counts and the
// run take them: pairs by position pairs (1,2), (1,3) ... (4,5); triples as
// the row without each of those pairs; quadruples as the row without
// position 1, 2, ... 5.
template <typename F>
void ForEachSubset(const uint8_t a[5], int k, F fn)
{
    // For k = 3 a pair names the two positions left out: from 3 8 17 22 45 the pair {0, 1} leaves
    // 17 22 45.
    static constexpr int kPairs[10][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2},
                                          {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    // One buffer serves every call, so fn has to use the numbers at once and not keep the pointer.
    // Positions are taken in rising order, so each subset ascends like the row.
    uint8_t sub[4];
    if (k == 2) {
        for (const auto& p : kPairs) {
            sub[0] = a[p[0]];
            sub[1] = a[p[1]];
            fn(sub);
        }
    } else if (k == 3) {
        for (const auto& p : kPairs) {
            int n = 0;
            for (int i = 0; i < 5; ++i)
                if (i != p[0] && i != p[1])
                    sub[n++] = a[i];
            fn(sub);
        }
    } else if (k == 4) {
        for (int skip = 0; skip < 5; ++skip) {
            int n = 0;
            for (int i = 0; i < 5; ++i)
                if (i != skip)
                    sub[n++] = a[i];
            fn(sub);
        }
    }
}

// The row's numbers ascending, and whether they are five different numbers
// of 1..50 (then every subset has an IdNr).
bool Sorted(const TippSatz& t, uint8_t a[5])
{
    // Sorts a copy; the row itself keeps its order.
    std::copy(t.Zahlen, t.Zahlen + 5, a);
    std::sort(a, a + 5);
    return kombirang::Gueltig(a, 5);
}

// Calls fn(IdNr) for each k-subset that has one.
template <typename F>
void ForEachIdNr(const uint8_t a[5], bool clean, int k, F fn)
{
    // A clean row saves the check for each subset. In 07 07 12 30 41 the pair 07 07 is passed
    // over, while 07 12 is reported twice, once for each 07.
    ForEachSubset(a, k, [&](const uint8_t* sub) {
        if (clean || kombirang::Gueltig(sub, k))
            fn(kombirang::IdNr(sub, k));
    });
}

int Digits(int64_t n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

} // namespace

// k numbers of two digits and k - 1 blanks, with no line end: 5 bytes for a pair, 8 for a triple,
// 11 for a quadruple.
int RecordLength(int k)
{
    return 3 * k - 1;
}

int64_t FullSize(int k)
{
    return int64_t{kombirang::kAnzahl[static_cast<size_t>(k)]} * RecordLength(k);
}

std::string CombinationFile(int k)
{
    return platform::ProgPath("DAT/K" + std::to_string(k) + ".dat");
}

std::string KombiText(const uint8_t* ascending, int k)
{
    std::string s;
    for (int i = 0; i < k; ++i) {
        if (i > 0)
            s += ' ';
        AppendTwoDigits(s, ascending[i]);
    }
    return s;
}

FileState CreateCombinationFile(const std::string& path, int k, std::string* error)
{
    // a file of another size is made anew; what is no file of the program's
    // (a folder, a pipe, a device) is named and left as it is
    if (const int refused = platform::KindRefusal(platform::WhatLiesAt(path).kind)) {
        if (error)
            *error = lesegrenzen::Unlesbar(path, refused, lesegrenzen::kKombinationsZaehlung);
        return FileState::Failed;
    }
    // The length alone decides; the contents of a file of full size are not read.
    if (platform::SizeOf(path) == FullSize(k))
        return FileState::Present;
    // one the user write-protected is kept, whatever its length
    if (const std::string refusal = platform::RewriteRefusal(path); !refusal.empty()) {
        if (error)
            *error = FileErrorBox::Text(path, 0, refusal);
        return FileState::Failed;
    }
    platform::EnsureFolder(std::filesystem::path(path).parent_path().string());
    platform::WorkFile out(path);
    std::string buf;
    buf.reserve(1 << 16);
    uint8_t z[4];
    // nested ascending loops, the first number varying slowest
    auto put = [&](int depth, int from, auto& self) -> void {
        // The upper end leaves room for the numbers still to come: with k = 3 the first runs to
        // 48, the second to 49, the third to 50. For k = 2 this makes 1225 records, or 6125 bytes.
        // The order has to stay that of kombirang::IdNr, because KombiZeilen finds a text by its
        // position.
        for (int n = from; n <= 50 - (k - 1 - depth); ++n) {
            z[depth] = static_cast<uint8_t>(n);
            if (depth + 1 < k) {
                self(depth + 1, n + 1, self);
                continue;
            }
            buf += KombiText(z, k);
            // A record has at most 11 bytes, so writing out 16 bytes before the reserve is full
            // keeps the buffer from growing.
            if (buf.size() >= (1 << 16) - 16) {
                out.Write(buf.data(), buf.size());
                buf.clear();
            }
        }
    };
    put(0, 1, put);
    out.Write(buf.data(), buf.size());
    if (!out.Commit()) {
        if (error)
            *error = FileErrorBox::Text(out);
        return FileState::Failed;
    }
    return FileState::Written;
}

void SizeKombiTables(Zaehler& z)
{
    // One slot more than there are combinations, as IdNr counts from 1 and slot 0 stays unused.
    // All three sizes are set up and zeroed, whichever of them will be counted.
    for (int k = 2; k <= 4; ++k)
        z.Kombis[static_cast<size_t>(k)].assign(static_cast<size_t>(kombirang::kAnzahl[static_cast<size_t>(k)]) + 1, 0);
}

// Returns false for an unreadable list, a failed read and a stop through `step`. The tables are
// then zero and rows is 0, so a half-finished count cannot pass for a result.
bool CountKombinationen(const std::string& listPath, const std::array<bool, 5>& use, Zaehler& z,
                        const RunProgress& step, std::string* error)
{
    z.WahlzahlSummen.fill(0);
    SizeKombiTables(z);
    z.rows = 0;
    const TipListStream::ListRows count = TipListStream::CountRows(listPath);
    const int64_t rows = count.rows;
    if (rows < 0) {
        if (error)
            *error = TipListStream::Unreadable("Die Tippliste", listPath, count.err);
        return false;
    }
    const auto n = static_cast<int32_t>(rows);
    const int32_t interval = ModTools::ProgressInterval(n);
    // Taken after SizeKombiTables; resizing the tables during the pass would leave these pointers
    // dangling.
    int32_t* k2 = z.Kombis[2].data();
    int32_t* k3 = z.Kombis[3].data();
    int32_t* k4 = z.Kombis[4].data();
    bool stopped = false;
    const bool ok = TipListStream::ReadBlocks(
        listPath,
        [&](const TippSatz* block, int64_t count, int64_t first) {
            for (int64_t i = 0; i < count; ++i) {
                const auto row = static_cast<int32_t>(first + i);
                // Row 0 asks too, so a stop is possible before anything is counted.
                if (step && row % interval == 0 && !step(row, n)) {
                    stopped = true;
                    return false;
                }
                const TippSatz& t = block[i];
                // Slot 0 has to stay out of the count, as it takes the protection limit after the
                // pass.
                for (uint8_t x : t.Zahlen)
                    if (x >= 1 && x <= 50)
                        ++z.WahlzahlSummen[x];
                uint8_t a[5];
                const bool clean = Sorted(t, a);
                if (use[4])
                    ForEachIdNr(a, clean, 4, [&](int32_t r) { ++k4[r]; });
                if (use[3])
                    ForEachIdNr(a, clean, 3, [&](int32_t r) { ++k3[r]; });
                if (use[2])
                    ForEachIdNr(a, clean, 2, [&](int32_t r) { ++k2[r]; });
            }
            return true;
        },
        error);
    if (!ok || stopped) {
        z.WahlzahlSummen.fill(0);
        SizeKombiTables(z);
        return false;
    }
    z.rows = n;
    // Begrenzer compares each number's count with this slot. It is set only on success, since a
    // failed pass leaves the table all zero.
    z.WahlzahlSummen[0] = kSchutz;
    return true;
}

std::vector<GridZeile> WahlzahlZeilen(const Zaehler& z)
{
    std::vector<GridZeile> out;
    for (int n = 1; n <= 50; ++n)
        if (z.WahlzahlSummen[static_cast<size_t>(n)] > 0) {
            GridZeile g;
            AppendTwoDigits(g.text, n);
            g.anzahl = z.WahlzahlSummen[static_cast<size_t>(n)];
            out.push_back(std::move(g));
        }
    return out;
}

// Pairs record r of the file with counts[r], starting at 1. A file that ends too early is an error
// even if the missing records have no count, and the rows gathered so far are dropped.
bool KombiZeilen(const std::string& kFile, int k, const std::vector<int32_t>& counts, std::vector<GridZeile>& out,
                 std::string* error)
{
    out.clear();
    const int len = RecordLength(k);
    const int fd = platform::OpenToRead(kFile, lesegrenzen::kKombinationsZaehlung);
    FILE* f = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!f) {
        // Saved before close, which may change errno. If fdopen failed, the descriptor has to be
        // closed by hand; otherwise the fclose further down closes it too.
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        if (error)
            *error = FileErrorBox::Unreadable("Die Datei", kFile, err, lesegrenzen::kKombinationsZaehlung);
        return false;
    }
    std::vector<char> block(static_cast<size_t>(len) * 4096);
    size_t r = 1;
    bool ok = true;
    while (r < counts.size()) {
        const size_t want = std::min<size_t>(4096, counts.size() - r);
        const size_t got = std::fread(block.data(), static_cast<size_t>(len), want, f);
        for (size_t i = 0; i < got; ++i, ++r)
            if (counts[r] > 0)
                out.push_back({std::string(block.data() + i * static_cast<size_t>(len), static_cast<size_t>(len)),
                               counts[r]});
        if (got < want) {
            ok = false;
            break;
        }
    }
    std::fclose(f);
    if (!ok) {
        out.clear();
        if (error)
            *error = "Die Datei " + kFile + " ist unvollständig.";
    }
    return ok;
}

// Digits of the largest count, for use with Gepolstert: counts 7 and 112 give 3. No rows give 1.
int Breite(const std::vector<GridZeile>& rows)
{
    int32_t m = 0;
    for (const auto& g : rows)
        m = std::max(m, g.anzahl);
    return Digits(m);
}

// Zeros in front make the texts equally long, so 7 at width 3 becomes "007" and text order equals
// number order. A number wider than that stays whole.
std::string Gepolstert(int32_t n, int width)
{
    std::string s = std::to_string(n);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<size_t>(width) - s.size(), '0');
    return s;
}

// A row goes when one of its combinations is still held more than max times and none of its
// numbers is protected. Both tables change with each verdict, so rows have to come once each and
// in list order.
modZusatzfilter::Criterion Begrenzer(const Zaehler& z, int32_t max, int k, std::function<void(const TippSatz&)> deleted)
{
    // Other sizes have no table to index, so such a criterion keeps every row.
    if (k < 2 || k > 4)
        return [](const TippSatz&) { return true; };
    struct State {
        std::array<int32_t, 51> w;
        std::vector<int32_t> kombis;
        int32_t max;
        int k;
        std::function<void(const TippSatz&)> deleted;
    };
    // Copies of the criterion share these tables through the pointer, while the Zaehler itself
    // stays as counted and can serve a further run.
    auto s = std::make_shared<State>(State{z.WahlzahlSummen, z.Kombis[static_cast<size_t>(k)], max, k, std::move(deleted)});
    // tables of an analysis that did not count this size stay zero
    s->kombis.resize(static_cast<size_t>(kombirang::kAnzahl[static_cast<size_t>(k)]) + 1, 0);
    return [s](const TippSatz& t) {
        // One number at or below the limit is enough, and the row then stays without changing any
        // count.
        for (uint8_t x : t.Zahlen)
            if (x >= 1 && x <= 50 && s->w[x] <= s->w[0])
                return true;   // a rarely held number protects the row
        uint8_t a[5];
        const bool clean = Sorted(t, a);
        // Ten is the most subsets that five numbers give, reached for k = 2 and k = 3.
        int32_t over[10];
        int n = 0;
        ForEachIdNr(a, clean, s->k, [&](int32_t r) {
            if (s->kombis[static_cast<size_t>(r)] > s->max)
                over[n++] = r;
        });
        if (n == 0) {
            // Each kept row lowers the counts of its numbers, which brings them nearer to the
            // protection limit for the rows that follow.
            for (uint8_t x : t.Zahlen)
                if (x >= 1 && x <= 50)
                    --s->w[x];
            return true;
        }
        // Only the combinations over max are lowered. With max 2, a pair held by 5 rows is over at
        // 5, 4 and 3, so three rows go; at 2 the pair no longer removes any. Earlier rows
        // therefore go first.
        for (int i = 0; i < n; ++i)
            --s->kombis[static_cast<size_t>(over[i])];
        if (s->deleted)
            s->deleted(t);
        return false;
    };
}

std::string SettingsText(const std::string& maxText, const std::string& kText)
{
    return " max. " + maxText + " " + kText + "er-Kombinationen";
}

Namen AktuelleListe(const std::string& openList, const std::string& openIni)
{
    Namen n;
    n.list = openList;
    n.ini = openIni;
    const TipListSides::Sides sides = TipListSides::Of(openList, openIni);
    n.tmp = sides.tmp;
    n.error = sides.error;
    return n;
}

// Works out the names and asks nothing. It returns at the first error with the remaining fields
// unset, so `error` has to be looked at before the names are used.
Namen NeueListe(const std::string& openList, const std::string& answer)
{
    Namen n;
    const modZF08::Target t = modZF08::NewList(openList, answer);
    n.list = t.list;
    n.ini = t.ini;
    n.error = t.error;
    if (!n.error.empty())
        return n;
    const TipListSides::Sides neu = TipListSides::Of(n.list);
    if (!neu.ok()) {
        n.error = neu.error;
        return n;
    }
    n.tmp = neu.tmp;
    n.lList = SaveOnName::Named({}, platform::ReplaceExtension(n.list, "L.qxt"), SaveOnName::kListe);
    const SaveOnName::Target lDoor = SaveOnName::Decide(n.lList, SaveOnName::kListe);
    n.lIni = lDoor.companion;
    // RunFilter commits the deleted rows to this name, which would otherwise replace the open
    // list.
    if (TipListSides::SameName(n.lList, openList)) {
        n.error = "Die Liste der gelöschten Tippreihen wäre die geöffnete Tippliste.\r\n"
                  "Bitte geben Sie einen anderen Namen an.";
        return n;
    }
    if (!lDoor.refused.empty()) {
        n.error = FileErrorBox::Text(lDoor.refused, 0, SaveOnName::Refusal(lDoor));
        return n;
    }
    if (t.exists)
        n.existing.push_back(n.list);
    // The companion alone is reason enough to name the list, since RunFilter can write over it as
    // well.
    if (Exists(n.lList) || Exists(n.lIni))
        n.existing.push_back(n.lList);
    return n;
}

std::string FreierName(const std::string& openList)
{
    std::string base = modZF08::ListName(openList);
    int next = 1;
    // "Liste(3)" goes on with "Liste(4)"
    if (!base.empty() && base.back() == ')') {
        const size_t open = base.rfind('(');
        const std::string digits = open == std::string::npos ? "" : base.substr(open + 1, base.size() - open - 2);
        // At most eight digits, so that stoi and the + 1 fit an int. Any other bracket stays part
        // of the name: "Liste(a)" goes on as "Liste(a)(1)".
        if (!digits.empty() && digits.size() < 9
            && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            next = std::stoi(digits) + 1;
            base.resize(open);
        }
    }
    const size_t slash = openList.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : openList.substr(0, slash + 1);
    // Counts up until no .qxt of that name lies in the list's folder. The result has neither
    // folder nor extension.
    for (;; ++next) {
        const std::string name = base + "(" + std::to_string(next) + ")";
        if (!Exists(folder + name + ".qxt"))
            return name;
    }
}

// Runs in two modes: the open list is replaced with a backup, or the survivors go to a new list
// and the deleted rows may become a list of their own. A failure with that second list shows up in
// lError alone; the outcome of the run stays Done.
LaufErgebnis RunFilter(const Zaehler& z, const std::string& openIni, const Lauf& l)
{
    LaufErgebnis e;
    const bool neu = l.modus == Modus::NeueListe;
    // the deleted rows become a list only on a Yes; until then a work file
    std::unique_ptr<platform::WorkFile> lWork;
    if (neu)
        lWork = std::make_unique<platform::WorkFile>(l.namen.lList);
    std::vector<TippSatz> pending;
    int64_t deletedRows = 0;
    // Deleted rows go out in blocks of 4096. The rest waits in `pending` and is written only if
    // the list of deleted rows is wanted.
    auto flush = [&] {
        if (lWork && !pending.empty())
            lWork->Write(pending.data(), pending.size() * sizeof(TippSatz));
        pending.clear();
    };
    auto deleted = [&](const TippSatz& t) {
        if (!lWork)
            return;
        pending.push_back(t);
        ++deletedRows;
        if (pending.size() >= 4096)
            flush();
    };

    modZusatzfilter::RunOptions o = l.frame;
    o.key = "ZF02";
    o.settings = [s = l.settings] { return s; };
    o.survivorPath = l.namen.tmp;
    o.backup = !neu;
    o.targetPath = neu ? l.namen.list : std::string();
    o.checkWahlzahlen = false;
    o.protocol = [&](const modZusatzfilter::RunResult& r, std::string* err) {
        if (neu && !r.replaced)
            return true;   // no new list: nothing of the run stays
        // The copy has to come first, as the protocol is then written into the new list's ini; the
        // other way round the copy would overwrite it.
        if (neu && Exists(openIni) && !platform::CopyFileAtomic(openIni, l.namen.ini, err))
            return false;
        return modZusatzfilter::WriteFilterProtocol("ZF02", r.before, r.kept, l.settings, l.namen.ini, l.namen.list,
                                                    err);
    };
    e.run = modZusatzfilter::RunFilter(Begrenzer(z, l.max, l.k, deleted), o);
    if (e.run.outcome != modZusatzfilter::Outcome::Done)
        return e;
    if (l.frame.wahlzahlen)
        l.frame.wahlzahlen(o.list);
    // The question comes only once the new list is in place, so a stopped or failed run never asks
    // it.
    if (neu && e.run.replaced && l.keepDeleted && l.keepDeleted()) {
        flush();
        std::string err;
        SaveOnName::Replacing trash(SaveOnName::Decide(l.namen.lList, SaveOnName::kListe));
        // The conditions do the work as well as test it, so their order matters: the rows are
        // committed first, then the ini is copied, and only then can the row count be written into
        // the copy. The first failure skips the steps after it.
        if (!trash.ok())
            e.lError = trash.file() + ": " + trash.error();
        else if (!lWork->Commit())
            e.lError = FileErrorBox::Text(*lWork);
        // the copy names the list of deleted rows and counts its rows;
        // without one the opening of that list writes its companion
        else if (Exists(openIni) && (!platform::CopyFileAtomic(openIni, l.namen.lIni, &err) ||
                                     !modDateiOperationen::WriteRowCounts(l.namen.lIni, deletedRows, &err,
                                                                          l.namen.lList)))
            e.lError = err;
        else
            e.lKept = true;
        // Called only when each step succeeded; after an error `trash` goes out of scope without
        // it.
        if (e.lKept)
            trash.Done();
    }
    return e;
}

} // namespace modZF02
