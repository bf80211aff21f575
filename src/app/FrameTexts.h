#pragma once
// The texts the main window's frame shows and keeps: the latest draw in the
// status bar, the macro panel, a new row of the draws grid and the
// recent-files list. Free of Qt so that they are tested alone.
#include "core/Lotterie.h"
#include "core/Records.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frame {

// n with the thousands separator `sep` ("#,##0"): 1234 -> "1.234".
std::string GroupThousands(int64_t n, std::string_view sep);

// Width of a status-bar panel that is sized to its text, in twips:
// characters x 100 + 200.
int PanelWidth(std::string_view text);

// "..." followed by the macro path from its last separator on
// ("/home/x/Makro/MAIN.mak" -> ".../MAIN.mak").
std::string MacroPanelText(std::string_view macroPath);

// The latest draw as the status bar shows it.
struct LastDraw {
    std::string panel1;        // "1.234 / 04.07.2025"
    std::string panel2;        // "03 17 22 38 41/ 02 09 (IDNr. 540.550)"
    std::string zahlen;        // "03 17 22 38 41" (ascending)
    std::string eurozahlen;    // "02 09" (smaller first)
    int32_t idNr = 0;
    bool numbersValid = false; // five different numbers 1..50
};
LastDraw DescribeLastDraw(int64_t drawCount, const ZiehungSatz& last, std::string_view thousandsSep);

// A date "dd.mm.yyyy" moved by `days`; "" when the text is no valid date.
std::string AddDays(std::string_view ddmmyyyy, int days);

// The cells of a new row of the draws grid (columns 1 .. 35 at indexes
// 0 .. 34): the draw number, the lottery's next draw day after `lastDate`
// (none when it is no date), empty numbers, winner counts "0" and quotas 0 with two decimals for the first
// twelve prize classes, the thirteenth class empty.
std::vector<std::string> NewDrawRow(int rowCount, std::string_view lastDate, std::string_view decimalSep,
                                    lotterie::Lotterie lotterie);

// The recent-files list: slot 1 (index 0) is the most recent, "" is empty.
using RecentList = std::array<std::string, 4>;
// Puts path on top; the others move down, the last drops out.
RecentList RecentAdd(const RecentList& list, const std::string& path);
// Drops every entry equal to path (case-sensitive) and closes the gaps.
RecentList RecentRemove(const RecentList& list, const std::string& path);
// "& 2 LISTE.qxt": the blank after the ampersand is the access character.
std::string RecentCaption(int slot, std::string_view path);

} // namespace frame
