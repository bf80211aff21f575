/*
 * Turns a blank-separated text of numbers into checked numbers, cyclic rows of five and a mixing
 * run over shuffled orders. Text passes through Items and Numbers before it is filtered or marked.
 * Both row builders use the windows template and differ in how they format a row. Mixing::Run
 * tests its order with CheckMixing, then shuffles, builds candidate rows with MixingRows and
 * stores them only when none was stored earlier in the run. Hooks let the caller follow and stop
 * that loop.
 */
#include "analysis/modPseudoGenerator.h"

#include "core/Binom50.h"
#include "core/VbRuntime.h"
#include "core/modArrayRandomize.h"
#include "core/modFunktionen.h"
#include "platform/AppendFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unordered_map>

namespace modPseudoGenerator {

std::vector<std::string> Items(std::string_view text)
{
    const std::string_view t = vb::Trim(text);
    std::vector<std::string> out;
    if (t.empty())
        return out;
    for (std::string_view p : vb::Split(t, ' '))
        out.emplace_back(p);
    return out;
}

std::vector<int> Numbers(std::string_view text)
{
    std::vector<int> out;
    for (const std::string& s : Items(text))
        out.push_back(vb::ValLong(s));
    return out;
}

std::string Validate(std::string_view text)
{
    // Slot 0 stays unused so that a number is its own index. The range test must stay ahead of the
    // lookup, since 51 or -1 would index outside the array.
    std::array<bool, 51> seen{};
    std::string out;
    for (int v : Numbers(text)) {
        if (v < 1 || v > 50 || seen[static_cast<size_t>(v)])
            continue;
        seen[static_cast<size_t>(v)] = true;
        // "7 60 7 3" becomes "7 3": 60 is out of range and the second 7 is already seen.
        out += (out.empty() ? "" : " ") + std::to_string(v);
    }
    return out;
}

Marks Mark(std::string_view text)
{
    Marks m;
    for (int v : Numbers(text)) {
        // An item that is not a number arrives as 0 and so sets outside: "5 x" marks 5 and sets
        // the flag.
        if (v < 1 || v > 50)
            m.outside = true;
        else
            m.chosen[static_cast<size_t>(v)] = true;
    }
    return m;
}

namespace {
const char* const kMischenZeile = "Über den Schalter [Mischen] werden die gewählten Zahlen neu umverteilt, dadurch "
                                  "werden beim anschließenden [Verteilen] unterschiedliche Zusammensetzungen erreicht.";
}

std::vector<std::string> StartInfo()
{
    return {"Wählen Sie mindestens 8 Zahlen zur Verteilung.", kMischenZeile};
}

std::vector<std::string> Info(int n)
{
    const std::string first = std::to_string(n) + " Zahlen sind aktuell gewählt.";
    if (n < 5)
        return {first, "", "Für eine Verteilung müssen mindestens 6 Zahlen gewählt werden!"};
    // what [Verteilen] makes: one row of five numbers, else n rows
    if (n == 5)
        return {first, "Es werden 1 Pseudo-Ziehungsreihen erzeugt.",
                "Pro Verteilung ist jede gewählte Zahl einmal vertreten.", kMischenZeile};
    // Each position of the order falls into five of the n cyclic windows, hence the fivefold
    // count.
    return {first, "Es werden " + std::to_string(n) + " Pseudo-Ziehungsreihen erzeugt.",
            "Pro Verteilung ist jede gewählte Zahl 5-mal vertreten.", kMischenZeile};
}

int64_t DistinctRows(int n)
{
    if (n < 5)
        return 0;
    if (n <= 50)
        return kBinom50.v[n][5];
    // Multiplying before dividing keeps each division exact, because after step k the value is
    // C(n, k + 1). For n = 51 it runs through 51, 1275, 20825, 249900 and 2349060.
    int64_t c = 1;
    for (int k = 0; k < 5; ++k)
        c = c * (n - k) / (k + 1);
    return c;
}

namespace {

// The windows p = 0 .. n-1 (only 0 for five numbers) of five positions each.
template <class T, class F>
std::vector<std::string> windows(const std::vector<T>& items, F row)
{
    const size_t n = items.size();
    std::vector<std::string> out;
    if (n < 5)
        return out;
    // Five items have one window apart from rotation. With six, the starts 0 to 5 give six rows,
    // the last taking positions 5, 0, 1, 2, 3.
    const size_t count = n == 5 ? 1 : n;
    for (size_t p = 0; p < count; ++p) {
        // The window points into the caller's vector, so row has to build its text at once and
        // must not keep the pointers.
        std::array<const T*, 5> w;
        for (size_t k = 0; k < 5; ++k)
            w[k] = &items[(p + k) % n];
        out.push_back(row(w));
    }
    return out;
}

std::string twoDigits(const std::string& item)
{
    const std::string s = "0" + item;
    return s.substr(s.size() - 2);
}

} // namespace

std::vector<std::string> DistributionRows(const std::vector<std::string>& items)
{
    return windows(items, [](const std::array<const std::string*, 5>& w) {
        std::string r;
        for (const std::string* s : w)
            r += twoDigits(*s) + " ";
        return r;
    });
}

std::vector<std::string> MixingRows(const std::vector<int>& order)
{
    bool bad = false;
    auto rows = windows(order, [&](const std::array<const int*, 5>& w) {
        const int z[5] = {*w[0], *w[1], *w[2], *w[3], *w[4]};
        std::string r = modFunktionen::NormalizeTippText(std::span<const int>(z, 5), " ");
        // Five two-digit numbers and four blanks make 14 characters. One row of another length
        // discards the whole result, so callers never get a partial set.
        bad = bad || r.size() != 14;
        return r;
    });
    if (bad)
        rows.clear();
    return rows;
}

std::string CheckMixing(const std::vector<int>& order, int64_t passes)
{
    const int n = static_cast<int>(order.size());
    if (passes < 0)
        return "Die Anzahl der Misch-Durchgänge ist ungültig.";
    std::array<bool, 51> seen{};
    for (int v : order) {
        if (v < 1 || v > 50 || seen[static_cast<size_t>(v)])
            return "Die gewählten Zahlen müssen verschiedene Zahlen von 1 bis 50 sein.";
        seen[static_cast<size_t>(v)] = true;
    }
    if (n < 8)
        return "Wählen Sie mindestens 8 Zahlen zum Mischen.";
    // A pass stores n rows, so the total may not exceed C(n, 5). Eight numbers allow 56 rows: 7
    // passes need exactly 56 and may start, 8 need 64 and are refused.
    const int64_t rows = static_cast<int64_t>(n) * passes;
    if (rows > DistinctRows(n))
        return std::to_string(n) + " Zahlen ergeben nur " + std::to_string(DistinctRows(n)) +
               " verschiedene Reihen; " + std::to_string(passes) + " Durchgänge brauchen " + std::to_string(rows) +
               ".";
    return {};
}

// planned_ is computed from order_, not from the moved-from parameter; this relies on order_ being
// declared first in the class.
Mixing::Mixing(std::vector<int> order, int64_t passes)
    : order_(std::move(order)), passes_(passes), planned_(static_cast<int64_t>(order_.size()) * passes)
{
}

namespace {

std::vector<int> shuffle(const std::vector<int>& order)
{
    const std::vector<int16_t> a(order.begin(), order.end());
    const std::vector<int16_t> s = modArrayRandomize::ShuffleArray(a);
    return std::vector<int>(s.begin(), s.end());
}

} // namespace

bool Mixing::Run(const std::string& logPath, const MixHooks& hooks, std::string* error)
{
    rows_.clear();
    complete_ = false;
    // Zero passes skip the check: the loop does not run and planned_ is 0, so the run counts as
    // complete whatever the numbers are.
    const std::string why = passes_ == 0 ? std::string() : CheckMixing(order_, passes_);
    if (!why.empty()) {
        if (error)
            *error = why;
        return false;
    }
    // the log is a by-product: a run without one (none named) still runs
    FILE* log = logPath.empty() ? nullptr : platform::OpenAppendStream(logPath, platform::AppendStart::Empty);
    // The positions index rows_, which only grows during a run, so they stay valid.
    std::unordered_map<std::string, size_t> at;  // stored row -> position
    bool go = true;
    for (int64_t pass = 1; pass <= passes_ && go; ++pass) {
        if (hooks.beforePass && !hooks.beforePass(pass))
            break;
        order_ = shuffle(order_);
        if (hooks.shuffled)
            hooks.shuffled(order_);
        for (;;) {
            // There is no retry limit. When few unused rows remain, repeats can go on for long,
            // and this hook is the way to end the search without a stored pass.
            if (hooks.attempt && !hooks.attempt()) {
                go = false;
                break;
            }
            const std::vector<std::string> cand = MixingRows(order_);
            // the first stored row any candidate repeats
            size_t first = rows_.size();
            for (const std::string& c : cand)
                if (auto it = at.find(c); it != at.end())
                    first = std::min(first, it->second);
            // Candidates need no comparison with each other: at least eight distinct numbers give
            // cyclic windows that all hold different sets. A pass is stored whole or not at all.
            if (first == rows_.size()) {
                for (const std::string& c : cand) {
                    at.emplace(c, rows_.size());
                    rows_.push_back(c);
                }
                if (hooks.stored)
                    hooks.stored(cand);
                break;
            }
            if (log)
                std::fprintf(log, "%s\r\n", rows_[first].c_str());
            order_ = shuffle(order_);
            if (hooks.shuffled)
                hooks.shuffled(order_);
        }
    }
    if (log)
        std::fclose(log);
    // A stopped run also returns true, so callers must ask Complete() to learn whether all planned
    // rows exist.
    complete_ = static_cast<int64_t>(rows_.size()) == planned_;
    return true;
}

} // namespace modPseudoGenerator
