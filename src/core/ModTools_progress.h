#pragma once
// Long runs over up to 2,118,760 rows: how often they report progress, the
// progress texts of a filter-like run, the stop flag and the row count kept
// in the list's companion file.
#include <cstdint>
#include <string>

namespace ModTools {

// Number of progress updates of a run of n items, by the digits of n
// (a minus sign counts): 1 digit 1, 2-4 digits 10, 5-7 digits 100, longer 1000.
int32_t ProgressStep(int32_t n);
// Rows between two updates: n / ProgressStep(n) + 1.
int32_t ProgressInterval(int32_t n);

// A count as "#,##0": no decimals, grouped with the locale's separator
// (gTausenderTrenner) or the one given. The one formatter of counts.
std::string FormatAnzahl(int64_t n);
std::string FormatAnzahl(int64_t n, const std::string& tausenderTrenner);

// The status bar of the running window (panels numbered from 1).
class StatusPanels {
public:
    virtual ~StatusPanels() = default;
    virtual int PanelCount() const = 0;
    virtual void SetPanelText(int panel, const std::string& text) = 0;
    virtual void SetPanelWidth(int panel, int twips) = 0;
};

// Panels 1 to 5 of a filter-like run: rows before, deleted, kept, the
// current row or the end state, and the duration (seconds 0 = none).
// abortFlag other than 0 means the run was stopped.
void ShowFilterProgress(StatusPanels& bar, int32_t before, int32_t current, int32_t kept, int16_t abortFlag,
                        bool finished, double seconds);

// Stores the row count after filtering, right-aligned in 99 characters, as
// [SYSTEMAUSWAHL] "TIPPS NACH FILTERUNG" of the companion file `iniPath`.
// False when the file could not be written.
bool WriteFilterCount(int32_t count, const std::string& iniPath);

} // namespace ModTools
