#pragma once
// A spreadsheet workbook (.xlsx) of one table: the captions in the first
// row, one row per table row with the cells as the window shows them (text,
// so "07" stays "07"), the footer texts last. The workbook is built in a work
// file beside the target and renamed over it only when complete, so a
// cancelled or failed export leaves the previous file as it was.
#include "platform/RunProgress.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct WorkbookTable {
    std::string sheetName = "Tabelle1";
    std::vector<std::string> captions;
    int rows = 0;
    // the cells of row r (from 1), one per caption
    std::function<void(int row, std::vector<std::string>& cells)> row;
    std::vector<std::string> footers;  // none when empty
    RunProgress progress;  // (rows written, rows) after each row; false cancels
};

enum class WorkbookResult { Written, Cancelled, Failed };

// Failed: `error` tells what failed, `err` the system error behind it (0
// when none could be found).
WorkbookResult WriteWorkbook(const std::string& path, const WorkbookTable& table, std::string* error = nullptr,
                             int* err = nullptr);

} // namespace platform
