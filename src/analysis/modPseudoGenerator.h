#pragma once
// Pseudo draws made from chosen numbers: the chosen-number text, the rows of
// one distribution (every window of five numbers of the current order,
// counted cyclically) and the mixing run, which stores distributions of
// shuffled orders that repeat no row stored before in the same run.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace modPseudoGenerator {

// The blank-separated items of the trimmed text (an empty item between two
// blanks included); their count is the n of the texts below.
std::vector<std::string> Items(std::string_view text);
// Each item as a number; one that is not a number counts as 0.
std::vector<int> Numbers(std::string_view text);

// The text as the box keeps it after the focus left: items outside 1..50 and
// repeats of an earlier item dropped, the rest in order, single blanks.
std::string Validate(std::string_view text);

// What the number labels and the box show for a text: the numbers 1..50 it
// names, and whether it holds one outside 1..50 (box white on red).
struct Marks {
    std::array<bool, 51> chosen{};
    bool outside = false;
};
Marks Mark(std::string_view text);

// The info text before the first choice, and after a choice of n numbers.
std::vector<std::string> StartInfo();
std::vector<std::string> Info(int n);

// C(n, 5): the different rows n numbers allow.
int64_t DistinctRows(int n);

// [Verteilen]: the windows of the order, two digits each followed by a
// blank ("33 41 05 07 12 "); n rows from 6 numbers on, one row of 5.
std::vector<std::string> DistributionRows(const std::vector<std::string>& items);
// The same windows for the mixing run: numbers ascending, two digits,
// single blanks ("05 07 12 33 41"); empty unless every window holds five
// distinct numbers 1..50.
std::vector<std::string> MixingRows(const std::vector<int>& order);

// Why a run of `passes` over these numbers cannot complete; empty when it
// can start. Needs at least eight distinct numbers 1..50 (validated text) and
// no more rows than the numbers allow.
std::string CheckMixing(const std::vector<int>& order, int64_t passes);

struct MixHooks {
    // Before each pass (1-based); false stops the run.
    std::function<bool(int64_t pass)> beforePass{};
    // At the start of each attempt; false ends the run after this pass.
    std::function<bool()> attempt{};
    // A new order of the numbers.
    std::function<void(const std::vector<int>& order)> shuffled{};
    // The rows a pass stored.
    std::function<void(const std::vector<std::string>& rows)> stored{};
};

// One mixing run. The numbers are shuffled before each pass and again after
// each repeat; each repeat writes the stored row it met as a line of the
// repeats log, which the run creates anew.
class Mixing {
public:
    Mixing(std::vector<int> order, int64_t passes);
    // False with a reason when the run is refused (CheckMixing) before any
    // pass; a stop is no failure.
    bool Run(const std::string& logPath, const MixHooks& hooks, std::string* error = nullptr);

    const std::vector<std::string>& Rows() const { return rows_; }
    int64_t Planned() const { return planned_; }
    bool Complete() const { return complete_; }

private:
    std::vector<int> order_;
    int64_t passes_, planned_;
    std::vector<std::string> rows_;
    bool complete_ = false;
};

} // namespace modPseudoGenerator
