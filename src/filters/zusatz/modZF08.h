#pragma once
// Ratio to the mean number frequency: an analysis counts how often each main
// number occurs in the open list, takes the whole part of the mean over the
// numbers that occur (the list's WZ) and gives every row its ratio O:U, U the
// count of its numbers below the mean. The run copies the rows of the ticked
// ratios into a new list beside the open one, with a copy of its companion
// file that carries the protocol line; the open list is not touched.
#include "core/ModTools_progress.h"
#include "filters/zusatz/modZusatzfilter.h"
#include "platform/RunProgress.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace modZF08 {

inline constexpr int kBoxes = 6;
// Box U stands for the rows with U numbers below the mean.
extern const char* const kTags[kBoxes];
using Ticks = std::array<bool, kBoxes>;

// The four presets: the boxes each ticks (their captions name the O counts).
extern const char* const kPresetCaptions[4];
extern const std::array<std::array<int, 3>, 4> kPresetBoxes;

struct Analyse {
    int32_t rows = 0;
    std::array<int32_t, 51> freq{};     // by main number; entry 0 unused
    int16_t wzCount = 0;                // numbers that occur
    int32_t mean = 0;                   // Int(rows * 5 / wzCount)
    std::vector<uint8_t> rowClass;      // U of row r at r - 1
    std::array<int32_t, 7> classCount{};
};

enum class AnalyseResult { Done, Empty, FileError, Aborted };

// Both passes over the list in blocks; `progress(row, rows)` at every
// (rows / 20 + 1)-th row, a false answer ends the analysis there (Aborted,
// `out` empty). A list without rows has no mean: Empty.
AnalyseResult AnalyseRatios(const std::string& listPath, Analyse& out, const RunProgress& progress = {},
                            std::string* error = nullptr);

// The list's file name without folder and ".qxt".
std::string ListName(const std::string& listPath);

// "5:0 = " with blanks so that the counts line up, then the count.
std::string Caption(int box, const std::array<int32_t, 7>& classCount);
// Rows of the ticked ratios.
int64_t SelectedCount(const Ticks& ticks, const std::array<int32_t, 7>& classCount);
bool AnyTicked(const Ticks& ticks);

// The ticked tags from box 5 down to 0, "   ", "ø", the mean and ";"; longer
// than 42 characters it becomes its first 39 and "...".
std::string SettingsText(const Ticks& ticks, int32_t mean);

// The new list's name: a file name only (".qxt" added when missing), in the
// open list's folder. `error` is set for a name with a folder part, and for
// the open list's own name.
struct Target {
    std::string list, ini;
    std::string error;
    bool exists = false;
};
Target NewList(const std::string& openList, const std::string& answer);

enum class Outcome { Done, Aborted, FileError };
struct RunResult {
    Outcome outcome = Outcome::Done;
    int32_t rows = 0, current = 0, kept = 0;
    double seconds = 0;
    std::string error;
};
struct RunOptions {
    ModTools::StatusPanels* status = nullptr;
    // (row, rows) at every interval-th row; false stops the run there
    RunProgress progress;
    bool checkWahlzahlen = true;
    // the window's check of the open list's chosen numbers, with its boxes
    modZusatzfilter::Wahlzahlpruefung wahlzahlen;
};

// Writes the rows of the ticked ratios of `openList` (as analysed) through a
// work file into target.list, the open list's companion file copied to
// target.ini with the "ZF08" protocol and its own row count. A stop, a list
// that changed since the analysis or a file error writes nothing.
RunResult RunFilter(const std::string& openList, const std::string& openIni, const Analyse& analyse,
                    const Ticks& ticks, const Target& target, const std::string& settings, const RunOptions& o);

// The graph: bar O + 1 for box U (0:5 first), label the tag.
struct Bar {
    std::string label, valueText;
    double value = 0;
};
std::array<Bar, kBoxes> Bars(const std::array<int32_t, 7>& classCount);
std::string GraphTitle();
std::string GraphFooter(const std::string& listName, int16_t wzCount, int32_t mean);

} // namespace modZF08
