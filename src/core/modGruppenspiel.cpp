/*
 * Turns the group table into bit masks and enumerates the five-number combinations of the pooled
 * numbers against them. PrepareGroups must run first: it rewrites the cells and yields the masks,
 * ranges, rule and ascending pool that Generate and Accept read without changing. Generate counts
 * each group's hits for four numbers once and tests only the fifth in its innermost loop. Accepted
 * rows pass through Ausgabe, which holds the first error until Generate asks for it. Sync is a
 * separate step on the closed file.
 */
#include "core/modGruppenspiel.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/Records.h"
#include "core/VbRuntime.h"
#include "core/VbString.h"
#include "core/modGetID.h"
#include "platform/OpenToRead.h"
#include "platform/WorkFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace modGruppenspiel {

using modGruppenDatei::Zeile;
namespace gd = modGruppenDatei;

namespace {

bool blank(std::string_view s)
{
    return vb::Trim(s).empty();
}

// A range cell clamped to 0..5 is written back; others stay as typed.
void clampCell(std::string& cell)
{
    const double v = gd::Wert(cell);
    if (v < 0)
        cell = "0";
    else if (v > 5)
        cell = "5";
}

// Buffers rows for the target and writes them in blocks. The first error stays in error_: later
// flushes write nothing and only empty the buffer, so a caller may go on adding rows and ask Ok()
// later. The object owns fd_; Close reports a failure of the last write or of closing, while the
// destructor closes silently if Close was not reached.
class Ausgabe {
public:
    explicit Ausgabe(const std::string& path)
    {
        // made afresh, never through a link at the name; a user's file there stays
        fd_ = platform::CreateFresh(path);
        if (fd_ < 0)
            error_ = FileErrorBox::Reason(errno);
        buf_.reserve(kBlock);
    }
    ~Ausgabe()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    void Add(const TippSatz& t)
    {
        buf_.push_back(t);
        if (buf_.size() == kBlock)
            Flush();
    }
    bool Flush()
    {
        const char* p = reinterpret_cast<const char*>(buf_.data());
        size_t left = buf_.size() * sizeof(TippSatz);
        // write may take only part of the block, so p and left move on by what was taken. After a
        // failed open this loop is not entered, as error_ is already set.
        while (left > 0 && error_.empty()) {
            const ssize_t n = ::write(fd_, p, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                error_ = n < 0 ? FileErrorBox::Reason(errno) : "nichts geschrieben";
                break;
            }
            p += n;
            left -= static_cast<size_t>(n);
        }
        buf_.clear();
        return error_.empty();
    }
    bool Close()
    {
        Flush();
        if (fd_ >= 0 && ::close(fd_) != 0 && error_.empty())
            error_ = FileErrorBox::Reason(errno);
        // Keeps the destructor from closing the descriptor a second time.
        fd_ = -1;
        return error_.empty();
    }

private:
    static constexpr size_t kBlock = 8192;
    int fd_ = -1;
    std::string error_;
    std::vector<TippSatz> buf_;
};

} // namespace

bool RemoveEmptyGroups(std::vector<Zeile>& rows)
{
    const size_t before = rows.size();
    std::erase_if(rows, [](const Zeile& z) { return blank(z[gd::kZahlen]); });
    if (rows.size() == before)
        return false;
    gd::Nummerieren(rows);
    return true;
}

Gruppen PrepareGroups(std::vector<Zeile>& rows)
{
    Gruppen out;
    size_t count = rows.size();
    // Only the last row can be the rule, and it then forms no group even if no two counts are
    // found. "2 x 3 allen Gruppen" is cut to "2 x 3", then "2x3", giving a = 2 and b = 3.
    if (!rows.empty() && rows.back()[gd::kZahlen].find(kAlleGruppen) != std::string::npos) {
        --count;
        std::string head(vb::LeftChars(rows.back()[gd::kZahlen], 5));
        head = vb::Replace(head, " ", "");
        const auto parts = vb::Split(head, 'x');
        if (parts.size() == 2) {
            out.regel.aktiv = true;
            out.regel.a = gd::Ganzzahl(parts[0]);
            out.regel.b = gd::Ganzzahl(parts[1]);
        }
    }
    uint64_t poolMask = 0;
    for (size_t i = 0; i < count; ++i) {
        Zeile& z = rows[i];
        Gruppe g;
        std::string cell = vb::Replace(z[gd::kZahlen], "(ggf. max. 4 Bankzahlen)", "");
        cell = std::string(vb::Trim(vb::Replace(cell, "(nicht gespielte Zahlen)", "")));
        if (gd::Wert(z[gd::kVon]) == 0 && gd::Wert(z[gd::kBis]) == 0)
            cell.clear();
        if (cell.empty() || cell.find(kAlleGruppen) != std::string::npos) {
            z[gd::kZahlen] = cell;
            // A group without numbers keeps its place with mask 0 and range 0..0; it has no hits
            // and so passes its range for each row.
            out.gruppen.push_back(g);
            continue;
        }
        std::string t = vb::Replace(cell, "  ", " ");
        t = vb::Replace(vb::Replace(t, ",", " "), ".", " ");
        const std::string_view trimmed = vb::Trim(t);
        if (trimmed.empty()) {
            z[gd::kZahlen] = cell;
            out.gruppen.push_back(g);
            continue;
        }
        std::string kept;
        for (auto part : vb::Split(trimmed, ' ')) {
            const double v = gd::Wert(part);
            const int n = vb::CLng(v);
            if (!(v > 0 && v < 51) || n < 1 || n > 50)
                continue;
            // Words have the value 0 and are skipped above. A repeated number sets the same bit
            // again, so it counts as one hit.
            g.maske |= uint64_t{1} << n;
            std::string two = "0" + std::string(part);
            if (!kept.empty())
                kept += ' ';
            kept += two.substr(two.size() - 2);
        }
        z[gd::kZahlen] = kept;
        // Clamped first, so that the range is read from the corrected cells: -1 and 7 become 0 and
        // 5.
        clampCell(z[gd::kVon]);
        clampCell(z[gd::kBis]);
        g.von = gd::Ganzzahl(z[gd::kVon]);
        g.bis = gd::Ganzzahl(z[gd::kBis]);
        poolMask |= g.maske;
        out.gruppen.push_back(g);
    }
    // Going upwards makes the pool ascend without duplicates even where groups share numbers;
    // Generate's index arithmetic needs that order.
    for (uint8_t n = 1; n <= 50; ++n)
        if (poolMask & (uint64_t{1} << n))
            out.pool.push_back(n);
    return out;
}

namespace {
// Whether the groups' hits (hits(k) of group k) meet their ranges and the rule.
template <class Treffer>
bool gruppenspielErfuellt(const Gruppen& g, Treffer&& hits)
{
    // Counts the groups with exactly b hits. With a = 1 and b = 2, hits of 2, 1, 0 pass, 2, 2, 1
    // fail at the end, and a 3 fails at once.
    int atB = 0;
    for (size_t k = 0; k < g.gruppen.size(); ++k) {
        const Gruppe& gr = g.gruppen[k];
        const int h = hits(k);
        if (h < gr.von || h > gr.bis)
            return false;
        if (g.regel.aktiv) {
            if (h > g.regel.b)
                return false;
            atB += h == g.regel.b;
        }
    }
    return !g.regel.aktiv || atB <= g.regel.a;
}

// Accept for four numbers whose hits per group are counted, and a fifth.
bool acceptFifth(const Gruppen& g, const std::vector<int>& vier, uint8_t fuenfte)
{
    // Adding one bit is enough because the fifth number differs from the first four.
    return gruppenspielErfuellt(g, [&](size_t k) {
        return vier[k] + static_cast<int>((g.gruppen[k].maske >> fuenfte) & 1);
    });
}
} // namespace

bool Accept(const Gruppen& g, uint64_t row)
{
    return gruppenspielErfuellt(g, [&](size_t k) { return __builtin_popcountll(row & g.gruppen[k].maske); });
}


Ergebnis Generate(const Gruppen& g, const std::string& target, const RunProgress& progress, int64_t schritt,
                  const std::function<void(int64_t written)>& geschrieben)
{
    Ergebnis r;
    const int n = static_cast<int>(g.pool.size());
    // The number of five-element subsets; a pool of 50 gives 254,251,200 / 120 = 2,118,760.
    r.total = n < 5 ? 0 : int64_t{n} * (n - 1) * (n - 2) * (n - 3) * (n - 4) / 120;
    const bool melden = progress || geschrieben;
    const auto melde = [&] {
        if (geschrieben)
            geschrieben(r.written);
        return !progress || progress(r.examined, r.total);
    };
    Ausgabe out(target);
    if (!out.Ok()) {
        r.status = Ergebnis::Failed;
        r.error = out.Error();
        return r;
    }
    TippSatz t{};
    t.SetScheinNr("0");
    const uint8_t* p = g.pool.data();
    // the hits of each group among the first four numbers, counted once for
    // all the fifth numbers after them
    std::vector<int> vier(g.gruppen.size());
    int64_t naechsterSchritt = schritt;
    bool stop = false;
    // Each bound leaves room for the numbers still to come, so a pool below five yields an empty
    // file.
    for (int a = 0; a < n - 4 && !stop; ++a) {
        const uint64_t ma = uint64_t{1} << p[a];
        for (int b = a + 1; b < n - 3 && !stop; ++b) {
            const uint64_t mb = ma | uint64_t{1} << p[b];
            for (int c = b + 1; c < n - 2 && !stop; ++c) {
                const uint64_t mc = mb | uint64_t{1} << p[c];
                for (int d = c + 1; d < n - 1 && !stop; ++d) {
                    const uint64_t md = mc | uint64_t{1} << p[d];
                    for (size_t k = 0; k < vier.size(); ++k)
                        vier[k] = __builtin_popcountll(md & g.gruppen[k].maske);
                    // the pool ascends, so the rows come in the order of their
                    // index, and the fifth number only adds its distance
                    const uint8_t ersteReihe[5] = {p[a], p[b], p[c], p[d], static_cast<uint8_t>(p[d] + 1)};
                    // p[d] is at most 49, as a larger pool number follows, so the helper row is
                    // valid even when p[d] + 1 is not in the pool. For 1, 2, 3, 4 the helper row
                    // has index 1 and basis is 1 - 5 = -4; a fifth number 50 then gets 46.
                    const int32_t basis = modGetID::IdNr5(ersteReihe) - (p[d] + 1);
                    t.Zahlen[0] = p[a];
                    t.Zahlen[1] = p[b];
                    t.Zahlen[2] = p[c];
                    t.Zahlen[3] = p[d];
                    for (int e = d + 1; e < n; ++e) {
                        ++r.examined;
                        if (!acceptFifth(g, vier, p[e]))
                            continue;
                        t.Zahlen[4] = p[e];
                        t.IdNr = basis + p[e];
                        out.Add(t);
                        ++r.written;
                    }
                    // The status stays untouched here; Close fails on the same stored error and
                    // sets Failed.
                    if (!out.Ok()) {
                        stop = true;
                    } else if (melden && r.examined >= naechsterSchritt) {
                        // Checked only after a full set of fifth numbers, so a report can come
                        // some rows late; the next step is counted from there.
                        naechsterSchritt = r.examined + std::max<int64_t>(schritt, 1);
                        stop = !melde();
                        if (stop)
                            r.status = Ergebnis::Stopped;
                    }
                }
            }
        }
    }
    // A stopped run is flushed too, so its rows remain; a failure now replaces Stopped by Failed.
    if (!out.Close()) {
        r.status = Ergebnis::Failed;
        r.error = out.Error();
        return r;
    }
    if (melden && r.status == Ergebnis::Ok)
        melde();
    return r;
}

bool Sync(const std::string& path, std::string& error)
{
    const int fd = platform::OpenToRead(path, lesegrenzen::kGemachteDatei);
    if (fd < 0 || ::fsync(fd) != 0) {
        // The reason is taken before close, which may change errno.
        error = FileErrorBox::Reason(errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace modGruppenspiel
