#include "tiplist/ListChanges.h"

#include "core/Quellkennung.h"
#include "core/Records.h"
#include "core/TipListStream.h"
#include "platform/TextFile.h"

#include <cstddef>
#include <sys/stat.h>

namespace tiplist {

namespace {

std::string RowsText(int64_t n)
{
    return std::to_string(n) + (n == 1 ? " Tippreihe" : " Tippreihen");
}

} // namespace

bool ListIdentity(const std::string& list, ListState& s)
{
    struct stat st {};
    if (list.empty() || ::stat(list.c_str(), &st) != 0)
        return false;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.rows = st.st_size / static_cast<int64_t>(sizeof(TippSatz));
    return true;
}

bool MeasureList(const std::string& list, const std::string& companion, int64_t upTo, ListState& s)
{
    if (!ListIdentity(list, s))
        return false;
    quellkennung::Summe slips, numbers, filters, marks;
    s.rows = 0;
    const bool read = TipListStream::ReadBlocks(list, [&](const TippSatz* rows, int64_t count, int64_t first) {
        s.rows = first - 1 + count;
        for (int64_t i = 0; i < count && (upTo < 0 || first + i <= upTo); ++i) {
            const TippSatz& r = rows[i];
            slips.Add(r.ScheinNr, sizeof r.ScheinNr);
            numbers.Add(&r.IdNr, sizeof r.IdNr);
            numbers.Add(r.Zahlen, sizeof r.Zahlen);
            numbers.Add(r.Eurozahlen, sizeof r.Eurozahlen);
            filters.Add(&r.FilterFlags, sizeof r.FilterFlags);
            filters.Add(&r.FilterTreffer, sizeof r.FilterTreffer);
            marks.Add(&r.Markiert, sizeof r.Markiert);
        }
        return true;
    });
    if (!read)
        return false;
    s.slips = slips.Wert();
    s.numbers = numbers.Wert();
    s.filters = filters.Wert();
    s.marks = marks.Wert();
    int err = 0;
    const auto bytes = platform::ReadFileBytes(companion, &err);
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
