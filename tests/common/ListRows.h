#pragma once
// Rows by IdNr, a recorder of the status-bar texts and of the modals shown,
// for tests of whole-list passes.
#include "TipRows.h"

#include "core/Records.h"
#include "core/StatusHook.h"
#include "core/modGetID.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace testenv {

// A row of five ascending numbers with its IdNr.
inline TippSatz RowOf(std::vector<int> z, int32_t flags = 0, uint8_t mark = 0, const std::string& schein = "1234567")
{
    TippSatz t;
    std::sort(z.begin(), z.end());
    for (int i = 0; i < 5; ++i)
        t.Zahlen[i] = static_cast<uint8_t>(z[static_cast<size_t>(i)]);
    t.IdNr = modGetID::IdNr5(t.Zahlen);
    t.FilterFlags = flags;
    t.FilterTreffer = static_cast<uint8_t>(__builtin_popcount(static_cast<unsigned>(flags)));
    t.Markiert = mark;
    t.Eurozahlen[0] = 3;
    t.Eurozahlen[1] = 9;
    t.SetScheinNr(schein);
    return t;
}

// A row of the combination with that IdNr.
inline TippSatz RowOfId(int32_t id, int32_t flags = 0, uint8_t mark = 0, const std::string& schein = "1234567")
{
    uint8_t z[5];
    modGetID::ZahlenFromIdNr5(id, z);
    return RowOf({z[0], z[1], z[2], z[3], z[4]}, flags, mark, schein);
}

// The first `n` combinations of 5 of 50 in order, each once.
inline std::vector<TippSatz> FirstCombinations(int64_t n)
{
    std::vector<TippSatz> rows;
    rows.reserve(static_cast<size_t>(n));
    for (int a = 1; a <= 46; ++a)
        for (int b = a + 1; b <= 47; ++b)
            for (int c = b + 1; c <= 48; ++c)
                for (int d = c + 1; d <= 49; ++d)
                    for (int e = d + 1; e <= 50; ++e) {
                        if (static_cast<int64_t>(rows.size()) == n)
                            return rows;
                        rows.push_back(RowOf({a, b, c, d, e}));
                    }
    return rows;
}

// 5+0, 4+0 and 3+0 of a row against every pseudo draw, one by one.
inline std::array<int, 3> PlainCounts(const TippSatz& row, const std::vector<TippSatz>& pseudo)
{
    std::array<int, 3> k{};
    for (const TippSatz& p : pseudo) {
        int shared = 0;
        for (uint8_t x : row.Zahlen)
            shared += std::count(p.Zahlen, p.Zahlen + 5, x) > 0;
        if (shared >= 3)
            ++k[static_cast<size_t>(5 - shared)];
    }
    return k;
}

// A count as a grid shows it, its digits only (no grouping); "" stays "".
inline std::string Digits(const std::string& shown)
{
    std::string d;
    for (char c : shown)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

// Pseudo lists of `rows` rows, more than half of all combinations: each
// combination once, and the same with its last 20 rows repeating its first
// 7 (some twice); the cases answer the inversion question "Ja" and "Nein"
// and say whether it must come (not for the repeats).
struct InversionCase {
    const char* what;
    const std::vector<TippSatz>* pseudo;
    const char* answer;
    bool asked;
};
struct InversionLists {
    explicit InversionLists(int64_t rows) : distinct(FirstCombinations(rows)), repeated(distinct)
    {
        for (size_t i = 0; i < 20; ++i)
            repeated[repeated.size() - 1 - i] = repeated[i % 7];
    }
    InversionLists(const InversionLists&) = delete;
    std::vector<InversionCase> Cases() const
    {
        return {{"distinct, Ja", &distinct, "msgbox Yes", true},
                {"distinct, Nein", &distinct, "msgbox No", true},
                {"repeated, not asked", &repeated, "msgbox Yes", false}};
    }
    std::vector<TippSatz> distinct, repeated;
};

inline std::string Bytes(const std::vector<TippSatz>& rows)
{
    return std::string(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(TippSatz));
}

inline std::vector<int32_t> Ids(const std::vector<TippSatz>& rows)
{
    std::vector<int32_t> v;
    for (const auto& r : rows)
        v.push_back(r.IdNr);
    return v;
}

// Records what the passes show in the status bar while it lives.
class StatusRecorder {
public:
    StatusRecorder()
    {
        StatusHook::SetPanelTextHook([this](int panel, const std::string& text) {
            last[panel] = text;
            all[panel].push_back(text);
        });
        StatusHook::SetHourglassHook([this](bool busy) { hourglass = busy; });
    }
    ~StatusRecorder()
    {
        StatusHook::SetPanelTextHook({});
        StatusHook::SetHourglassHook({});
    }
    std::map<int, std::string> last;
    std::map<int, std::vector<std::string>> all;
    bool hourglass = false;
};

// The modals shown while it lives, one "kind<TAB>title<TAB>text" line each.
class ModalLog {
public:
    explicit ModalLog(std::string path) : path_(std::move(path)) { ::setenv("TIRVO_TEST_LOG", path_.c_str(), 1); }
    ~ModalLog() { ::unsetenv("TIRVO_TEST_LOG"); }
    std::vector<std::string> Lines() const
    {
        std::ifstream f(path_);
        std::vector<std::string> out;
        for (std::string l; std::getline(f, l);)
            out.push_back(l);
        return out;
    }

private:
    std::string path_;
};

} // namespace testenv
