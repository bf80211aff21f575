/*
 * Derives a reporting interval from a row count, fills the status panels of a filter run and
 * writes its resulting count to an INI file. The panel texts and the INI value get their digits
 * grouped by FormatAnzahl, whose short form reads the separator from the global gTausenderTrenner.
 * The duration text comes from FormatDuration.
 */
#include "core/ModTools_progress.h"

#include "core/Globals.h"
#include "core/ModTools.h"
#include "core/VbRuntime.h"
#include "core/modSubroutinen.h"

#include <cmath>
#include <string>
#include <cstdio>

namespace ModTools {

int32_t ProgressStep(int32_t n)
{
    switch (std::to_string(n).size()) {
    case 1:
        return 1;
    case 2:
    case 3:
    case 4:
        return 10;
    case 5:
    case 6:
    case 7:
        return 100;
    default:
        // no run is longer than eight digits; longer ones get the last step too
        return 1000;
    }
}

// Adding 1 keeps small counts off zero, and negative ones are lifted to 1, so the result can serve
// as a divisor: 5000 gives 5000 / 10 + 1 = 501.
int32_t ProgressInterval(int32_t n)
{
    const int32_t interval = n / ProgressStep(n) + 1;
    return interval > 0 ? interval : 1;
}

std::string FormatAnzahl(int64_t n)
{
    return FormatAnzahl(n, gTausenderTrenner);
}

std::string FormatAnzahl(int64_t n, const std::string& tausenderTrenner)
{
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    const size_t len = digits.size();
    for (size_t i = 0; i < len; ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 gets one
        // before the 2 and the 5. Testing i keeps 123 from starting with one.
        if (i > 0 && (len - i) % 3 == 0)
            out += tausenderTrenner;
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

namespace {

int CharCount(const std::string& s)
{
    return static_cast<int>(vb::CharCount(s));
}

} // namespace

// The abort flag counts only once `finished` is set; until then the texts show a running pass.
void ShowFilterProgress(StatusPanels& bar, int32_t before, int32_t current, int32_t kept, int16_t abortFlag,
                        bool finished, double seconds)
{
    // a window with fewer panels ends the report where its panels end
    auto set = [&](int panel, const std::string& text) {
        if (panel > bar.PanelCount())
            return false;
        bar.SetPanelText(panel, text);
        return true;
    };
    std::string p1 = "vorher: " + FormatAnzahl(before);
    std::string p3 = "nachher: " + FormatAnzahl(kept);
    std::string p2;
    std::string p4;
    if (!finished) {
        // Only rows judged so far can have gone: 500 judged and 120 kept make 380. Widened first,
        // so the difference cannot overflow.
        p2 = "gelöscht: " + FormatAnzahl(static_cast<int64_t>(current) - kept);
        p4 = "prüfe Tipp " + FormatAnzahl(current) + "/" + FormatAnzahl(before) + ", bitte warten...";
    } else {
        p2 = "gelöscht: " + FormatAnzahl(static_cast<int64_t>(before) - kept);
        if (abortFlag != 0) {
            // a stopped run changed nothing: the rows it had judged are no result
            p3 = "nachher: " + FormatAnzahl(before);
            p2 = "gelöscht: 0";
            p4 = "Filtervorgang bei Tipp " + FormatAnzahl(current) + "/" + FormatAnzahl(before) + " abgebrochen!";
        } else {
            p4 = "Fertig, " + FormatAnzahl(before) + "/" + FormatAnzahl(before) + " geprüft";
            if (kept == 0) {
                // a run that keeps no row leaves the list as it was
                p3 = "nachher: " + FormatAnzahl(before);
                p2 = "gelöscht: 0";
            }
        }
    }
    // The first refused panel stops the chain, and 3 comes before 2: a bar of two panels gets only
    // its first text, and no width changes.
    if (!set(1, p1) || !set(3, p3) || !set(2, p2) || !set(4, p4))
        return;
    bar.SetPanelWidth(1, CharCount(p1) * 100 + 100);
    bar.SetPanelWidth(2, CharCount(p2) * 100 + 100);
    bar.SetPanelWidth(3, CharCount(p3) * 100 + 100);
    // Zero seconds means no duration to show; panel 5 then keeps what it had.
    if (seconds != 0) {
        std::string p5 = "Dauer: " + FormatDuration(seconds);
        if (set(5, p5))
            bar.SetPanelWidth(5, CharCount(p5) * 100 + 100);
    }
}

bool WriteFilterCount(int32_t count, const std::string& iniPath)
{
    std::string t = FormatAnzahl(count);
    // Pads on the left to 99 bytes: a text of 5 gets 94 blanks, one of 99 or more stays whole.
    std::string value = std::string(t.size() < 99 ? 99 - t.size() : 0, ' ') + t;
    return modSubroutinen::WriteIni("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", value, iniPath);
}

} // namespace ModTools
