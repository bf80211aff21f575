#include "tiplist/ListChanges.h"
#include "platform/FileAt.h"

#include "core/Lesegrenzen.h"
#include "core/Quellkennung.h"
#include "core/Records.h"
#include "core/TipListStream.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <sys/stat.h>

namespace tiplist {

namespace {

// The sums over the rows' slip numbers, numbers, filters and marks: the
// same bytes in the same order as row by row, but each field of a piece of
// rows gathered side by side first, so that a sum takes the piece in one
// call. A piece stays in the first-level cache.
struct RowSums {
    static constexpr size_t kPiece = 1024;
    static constexpr size_t kSlip = sizeof(TippSatz::ScheinNr);
    static constexpr size_t kNumbers = sizeof(TippSatz::IdNr) + sizeof(TippSatz::Zahlen) + sizeof(TippSatz::Eurozahlen);
    static constexpr size_t kFilter = sizeof(TippSatz::FilterFlags) + sizeof(TippSatz::FilterTreffer);

    quellkennung::Summe slips, numbers, filters, marks;
    // a field is stored as a whole word, the next row's store going over
    // its tail: 8 bytes spare at each end
    unsigned char slipBytes[kPiece * kSlip + 8], numberBytes[kPiece * kNumbers + 8],
        filterBytes[kPiece * kFilter + 8], markBytes[kPiece];

    void Add(const TippSatz* rows, size_t n)
    {
        // a row read as three little-endian words: IdNr and Zahlen are the
        // first and the low byte of the second, FilterFlags and FilterTreffer
        // the five bytes after it, then Markiert, the Euro numbers across the
        // second and third, and ScheinNr the third's top seven bytes
        static_assert(std::endian::native == std::endian::little && sizeof(TippSatz) == 24 &&
                      offsetof(TippSatz, Zahlen) == 4 && offsetof(TippSatz, FilterFlags) == 9 &&
                      offsetof(TippSatz, FilterTreffer) == 13 && offsetof(TippSatz, Markiert) == 14 &&
                      offsetof(TippSatz, Eurozahlen) == 15 && offsetof(TippSatz, ScheinNr) == 17);
        const unsigned char* row = reinterpret_cast<const unsigned char*>(rows);
        for (size_t i = 0; i < n; ++i, row += sizeof(TippSatz)) {
            uint64_t w[3];
            std::memcpy(w, row, sizeof w);
            const uint64_t slip = w[2] >> 8;
            const uint64_t filter = w[1] >> 8;
            const uint32_t rest = static_cast<uint32_t>((w[1] & 0xff) | (w[1] >> 56) << 8 | (w[2] & 0xff) << 16);
            std::memcpy(slipBytes + i * kSlip, &slip, sizeof slip);
            std::memcpy(numberBytes + i * kNumbers, &w[0], sizeof w[0]);
            std::memcpy(numberBytes + i * kNumbers + sizeof w[0], &rest, sizeof rest);
            std::memcpy(filterBytes + i * kFilter, &filter, sizeof filter);
            markBytes[i] = static_cast<unsigned char>(w[1] >> 48);
        }
        slips.Add(slipBytes, n * kSlip);
        numbers.Add(numberBytes, n * kNumbers);
        filters.Add(filterBytes, n * kFilter);
        marks.Add(markBytes, n);
    }
};

std::string RowsText(int64_t n)
{
    return std::to_string(n) + (n == 1 ? " Tippreihe" : " Tippreihen");
}

} // namespace

bool ListIdentity(const std::string& list, ListState& s)
{
    const platform::FileAt at = platform::WhatLiesAt(list);
    if (at.error != 0)
        return false;
    s.dev = at.device;
    s.ino = at.inode;
    s.rows = static_cast<int64_t>(at.size) / static_cast<int64_t>(sizeof(TippSatz));
    return true;
}

bool MeasureList(const std::string& list, const std::string& companion, int64_t upTo, ListState& s)
{
    if (!ListIdentity(list, s))
        return false;
    RowSums sums;
    s.rows = 0;
    const bool read = TipListStream::ReadBlocks(list, [&](const TippSatz* rows, int64_t count, int64_t first) {
        s.rows = first - 1 + count;
        const int64_t n = upTo < 0 ? count : std::clamp<int64_t>(upTo - first + 1, 0, count);
        for (int64_t done = 0; done < n; done += RowSums::kPiece)
            sums.Add(rows + done, static_cast<size_t>(std::min<int64_t>(RowSums::kPiece, n - done)));
        return true;
    });
    if (!read)
        return false;
    s.slips = sums.slips.Wert();
    s.numbers = sums.numbers.Wert();
    s.filters = sums.filters.Wert();
    s.marks = sums.marks.Wert();
    int err = 0;
    const auto bytes = platform::ReadBounded(companion, lesegrenzen::kBegleiter, &err);
    s.companionThere = bytes.has_value();
    quellkennung::Summe sum;
    if (bytes)
        sum.Add(*bytes);
    s.companion = sum.Wert();
    s.summed = true;
    return true;
}

void ListChanges::BackupMade(const std::string& list, bool inChange)
{
    // a pair made with no change running is no change's: nothing is noted
    // of what it left
    if (!inChange) {
        lists_.erase(list);
        return;
    }
    Entry& e = lists_[list];
    e = Entry{};
    e.pending = true;
}

void ListChanges::Noted(const std::string& list, const std::string& companion, bool shortening, bool changed)
{
    const auto it = lists_.find(list);
    if (it == lists_.end())
        return;   // no backup of this list: nothing a RESET could drop
    Entry& e = it->second;
    if (e.pending) {
        // the change that made the pair: what it left, even when it
        // stopped and left the list as it was
        e.pending = false;
        e.shortening = shortening;
        e.changed = changed;
        if (!MeasureList(list, companion, -1, e.left)) {
            lists_.erase(it);
            return;
        }
        e.last = e.left;
        return;
    }
    ListState now;
    if (ListIdentity(list, now))
        e.last = now;
}

bool ListChanges::ShorteningBackup(const std::string& list) const
{
    const auto it = lists_.find(list);
    return it != lists_.end() && !it->second.pending && it->second.shortening;
}

bool ListChanges::BackupChangedList(const std::string& list) const
{
    const auto it = lists_.find(list);
    return it != lists_.end() && !it->second.pending && it->second.changed;
}

std::vector<std::string> ListChanges::LaterChanges(const std::string& list, const std::string& companion) const
{
    const auto it = lists_.find(list);
    if (it == lists_.end() || it->second.pending)
        return {};
    const ListState& then = it->second.left;
    ListState now;
    if (!MeasureList(list, companion, then.rows, now))
        return {"die Tippliste " + list + ", die nicht mehr gelesen werden kann"};
    std::vector<std::string> lost;
    // the program's own changes may give the list a new file; only one it
    // did not note is another file
    const ListState& last = it->second.last;
    if (now.dev != last.dev || now.ino != last.ino)
        lost.push_back("die Tippliste " + list + ", die danach durch eine andere Datei ersetzt wurde");
    if (now.rows > then.rows)
        lost.push_back(RowsText(now.rows - then.rows) +
                       (now.rows - then.rows == 1 ? ", die danach hinzukam" : ", die danach hinzukamen"));
    else if (now.rows < then.rows)
        lost.push_back("die Entfernung von " + RowsText(then.rows - now.rows) + " danach");
    // the rows that were there after the change and still are
    if (now.rows >= then.rows) {
        if (now.slips != then.slips)
            lost.push_back("die danach vergebenen Spielscheinnummern");
        if (now.numbers != then.numbers)
            lost.push_back("die danach geänderten Zahlen der Tippreihen");
        if (now.filters != then.filters)
            lost.push_back("die danach gesetzten oder entfernten Filter der Tippreihen");
        if (now.marks != then.marks)
            lost.push_back("die danach geänderten Markierungen der Tippreihen");
    }
    if (now.companionThere != then.companionThere || now.companion != then.companion)
        lost.push_back("die danach geänderte Begleitdatei " + companion + " (Zahlenauswahl, Filter, Protokoll)");
    return lost;
}

} // namespace tiplist
