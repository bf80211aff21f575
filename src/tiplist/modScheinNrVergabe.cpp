/*
 * Converts slip numbers between the text stored in a list's rows and the seven-digit cells of a
 * table, and moves them between the two. Loading takes one number per slip; enumerating, drawing
 * and renumbering repeats work on that vector in memory; saving spreads each entry over the rows
 * of its slip. Entry k stands for rows k * n + 1 to k * n + n, so loading and saving must use the
 * same tips per slip. NumberRegroupedSlips runs the whole chain: load, bring to one form,
 * renumber, save.
 */
#include "tiplist/modScheinNrVergabe.h"
#include "platform/FileAt.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/ModTools_progress.h"
#include "core/Records.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "platform/WorkFile.h"
#include "tiplist/modTippliste.h"
#include "platform/OpenToRead.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace modScheinNrVergabe {

// Skips blanks only, then reads digits up to the first other character: "  12a" gives 12, "-5"
// gives 0. Callers therefore test for a value of at least 1 to tell whether there is a number.
long Value(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // Bounds the result however long the text is; leading zeros do not count towards the
        // limit.
        if (v > 999999999L)
            break;
    }
    return v;
}

std::string Seven(long value)
{
    // Seven is a minimum width: 12 becomes "0000012", but a value above 9,999,999 comes out
    // longer.
    char buf[24];
    std::snprintf(buf, sizeof buf, "%07ld", value);
    return buf;
}

std::string ShowText(std::string_view stored)
{
    return Seven(Value(stored));
}

std::string Shown(std::string_view stored)
{
    const long v = Value(stored);
    return v >= 1 ? Seven(v) : std::string(stored);
}

std::string Stored(std::string_view shown)
{
    const long v = Value(shown);
    return v >= 1 ? Seven(v) : "0";
}

std::string Reformat(std::string_view typed)
{
    const long v = Value(typed);
    return v >= 1 ? Seven(v) : "0000001";
}

std::string PlainDigits(std::string_view shown)
{
    return std::to_string(Value(shown));
}

LoadResult LoadSlipNumbers(const std::string& path, int tippsProSchein, const Step& step)
{
    // The result starts as Failed, so the error paths only add a text. A stop or a read error
    // clears the numbers gathered so far, so no caller gets part of a list.
    LoadResult res;
    const int n = modTippliste::TipsPerSlip(tippsProSchein);
    const TipListStream::ListRows count = TipListStream::CountRows(path);
    const int64_t rows = count.rows;
    if (rows < 0) {
        res.error = TipListStream::Unreadable("Die Datei", path, count.err);
        return res;
    }
    res.rows = rows;
    if (rows == 0) {
        res.status = LoadResult::Empty;
        return res;
    }
    res.numbers.reserve(static_cast<size_t>(modTippliste::SlipCount(rows, n)));
    // The interval function is given a 32-bit count; a longer list is clamped instead of wrapping
    // to a wrong value.
    const int64_t interval = ModTools::ProgressInterval(static_cast<int32_t>(std::min<int64_t>(rows, INT32_MAX)));
    bool stopped = false;
    std::string error;
    // Both live outside the callback because a slip may begin in one block and go on in the next.
    std::array<char, 7> slipFirst{};
    bool slipMixed = false;
    const bool ok = TipListStream::ReadBlocks(
        path,
        [&](const TippSatz* block, int64_t count, int64_t first) {
            for (int64_t i = 0; i < count; ++i) {
                const int64_t r = first + i;
                if (step && r % interval == 0 && !step(r, rows)) {
                    stopped = true;
                    return false;
                }
                // r counts from 1: with n = 5, rows 1, 6 and 11 open a slip.
                if ((r - 1) % n == 0) {
                    std::string raw = block[i].ScheinNrText();
                    const bool blank = raw.find_first_not_of(' ') == std::string::npos;
                    res.numbers.push_back(blank ? "0000000" : raw);
                    std::memcpy(slipFirst.data(), block[i].ScheinNr, slipFirst.size());
                    slipMixed = false;
                } else if (!slipMixed && std::memcmp(slipFirst.data(), block[i].ScheinNr, slipFirst.size()) != 0) {
                    // The stored bytes are compared, not the values, so "12     " and "0000012" in
                    // one slip count as different. Setting slipMixed counts the slip once, however
                    // many of its rows differ.
                    slipMixed = res.regrouped = true;
                    ++res.mixedSlips;
                }
            }
            return true;
        },
        &error);
    // Tested before ok, because a stop ends the reading through the callback and could otherwise
    // pass for a read failure.
    if (stopped) {
        res.status = LoadResult::Cancelled;
        res.numbers.clear();
        return res;
    }
    if (!ok) {
        res.error = error;
        res.numbers.clear();
        return res;
    }
    res.status = LoadResult::Ok;
    return res;
}

int64_t Enumerate(std::vector<std::string>& shown, int64_t current)
{
    if (current < 1 || current > static_cast<int64_t>(shown.size()))
        return 0;
    // Only a cell of blanks is turned away here. "0000000" passes with the value 0, so the row
    // after it gets "0000001".
    if (shown[static_cast<size_t>(current - 1)].find_first_not_of(' ') == std::string::npos)
        return 0;
    long v = Value(shown[static_cast<size_t>(current - 1)]);
    int64_t changed = 0;
    // As current is 1-based, index current is already the row after it. With current = 2 and
    // "0000007" there, row 3 gets "0000008" and row 4 "0000009".
    for (size_t i = static_cast<size_t>(current); i < shown.size(); ++i) {
        if (v >= kMaxScheinNr)
            break;
        shown[i] = Seven(++v);
        ++changed;
    }
    return changed;
}

void RandomNumbers(std::vector<std::string>& shown, std::mt19937& gen)
{
    std::uniform_int_distribution<long> dist(1, kMaxScheinNr);
    for (auto& s : shown)
        s = Seven(dist(gen));
}

int64_t RenumberRepeats(std::vector<std::string>& shown, std::mt19937& gen)
{
    // Every number goes in before the first draw, so a fresh one cannot collide with a slip
    // further down either.
    std::unordered_set<long> used;
    for (const auto& s : shown)
        used.insert(Value(s));
    std::unordered_set<long> seen;
    std::uniform_int_distribution<long> dist(1, kMaxScheinNr);
    int64_t changed = 0;
    for (auto& s : shown) {
        const long v = Value(s);
        // The first holder of a value puts it into seen and keeps it; a later one finds it there.
        // For 5, 5, 0, 0 only the second 5 is redrawn and the result is 1.
        if (v < 1 || seen.insert(v).second)
            continue;
        long fresh = dist(gen);
        // Draws again until the number is free, which needs at least one value of 1..9,999,999
        // outside used.
        while (used.count(fresh))
            fresh = dist(gen);
        used.insert(fresh);
        seen.insert(fresh);
        s = Seven(fresh);
        ++changed;
    }
    return changed;
}

bool AllDifferent(const std::vector<std::string>& shown)
{
    // Cells without a number all have the value 0, so two of them already make the answer false.
    std::vector<long> v;
    v.reserve(shown.size());
    for (const auto& s : shown)
        v.push_back(Value(s));
    std::sort(v.begin(), v.end());
    return std::adjacent_find(v.begin(), v.end()) == v.end();
}

SaveResult SaveSlipNumbers(const std::string& path, const std::vector<std::string>& shown, int tippsProSchein,
                           const Step& step)
{
    SaveResult res;
    // No slips means nothing to write, which counts as success. The row loop also relies on this:
    // its last index, slips - 1, must not be negative.
    if (shown.empty()) {
        res.ok = true;
        return res;
    }
    const int n = modTippliste::TipsPerSlip(tippsProSchein);
    // each number as the table shows it, padded to the field
    std::vector<std::array<char, 7>> fields(shown.size());
    for (size_t k = 0; k < shown.size(); ++k) {
        TippSatz t;
        t.SetScheinNr(Stored(shown[k]));
        std::memcpy(fields[k].data(), t.ScheinNr, 7);
    }
    const platform::FileAt at = platform::WhatLiesAt(path);
    if (at.error != 0) {
        res.error = FileErrorBox::Text(path, at.error);
        return res;
    }
    const int64_t rows = static_cast<int64_t>(at.size) / static_cast<int64_t>(sizeof(TippSatz));
    const int64_t interval = ModTools::ProgressInterval(static_cast<int32_t>(std::min<int64_t>(rows, INT32_MAX)));
    platform::WorkFile out(path);
    std::vector<TippSatz> buf;
    bool stopped = false;
    std::string error;
    const int64_t slips = static_cast<int64_t>(fields.size());
    const bool ok = TipListStream::ReadBlocks(
        path,
        [&](const TippSatz* block, int64_t count, int64_t first) {
            // The callback gets the block read-only, so the numbers are put into a copy.
            buf.assign(block, block + count);
            for (int64_t i = 0; i < count; ++i) {
                const int64_t r = first + i;
                if (step && r % interval == 0 && !step(r, rows)) {
                    stopped = true;
                    return false;
                }
                // With n = 5 and two slips, rows 1 to 5 take field 0 and rows 6 to 10 field 1; row
                // 11 would be slip 2 and is held at field 1.
                const int64_t slip = std::min((r - 1) / n, slips - 1);
                std::memcpy(buf[static_cast<size_t>(i)].ScheinNr, fields[static_cast<size_t>(slip)].data(), 7);
            }
            return out.Write(buf.data(), buf.size() * sizeof(TippSatz));
        },
        &error);
    if (stopped) {
        res.cancelled = true;
        res.error = "Abbruch durch den Benutzer";
        return res;
    }
    // A failed write also ends the reading, so the work file's own error is looked at first.
    if (!ok || !out.Ok()) {
        res.error = !out.Ok() ? out.Error() : error;
        return res;
    }
    // a partial last record stays as it was
    const int64_t tail = static_cast<int64_t>(at.size) - rows * static_cast<int64_t>(sizeof(TippSatz));
    // The remainder is smaller than one record, so t has room for it. It is appended after all
    // whole rows and so keeps its offset in the new file.
    if (tail > 0) {
        char t[sizeof(TippSatz)];
        const int fd = platform::OpenToRead(path, lesegrenzen::kTippliste);
        const bool got = fd >= 0 && ::pread(fd, t, static_cast<size_t>(tail),
                                            static_cast<off_t>(rows * static_cast<int64_t>(sizeof(TippSatz)))) == tail;
        if (fd >= 0)
            ::close(fd);
        if (!got || !out.Write(t, static_cast<size_t>(tail))) {
            res.error = !got ? path + ": Lesefehler" : out.Error();
            return res;
        }
    }
    // The list is replaced only here; the returns above leave without a commit.
    if (!out.Commit()) {
        res.error = out.Error();
        return res;
    }
    res.ok = true;
    return res;
}

int64_t NumberRegroupedSlips(const std::string& path, int tippsProSchein, std::mt19937& gen, const Step& step,
                             std::string* error)
{
    // The same step serves loading and saving, so its row count starts again for the second pass.
    const LoadResult loaded = LoadSlipNumbers(path, tippsProSchein, step);
    if (loaded.status == LoadResult::Empty)
        return 0;
    if (loaded.status != LoadResult::Ok) {
        if (error)
            *error = loaded.status == LoadResult::Cancelled ? "Abbruch durch den Benutzer" : loaded.error;
        return -1;
    }
    // fewer rows a slip make repeats; more rows a slip merge slips, whose
    // rows then all take the first one's number
    std::vector<std::string> shown;
    shown.reserve(loaded.numbers.size());
    for (const auto& n : loaded.numbers)
        shown.push_back(ShowText(n));
    // Slips of ten rows numbered A and B, read at five rows a slip, arrive as A, A, B, B, and two
    // get new numbers. Mixed slips need no change in shown, which already holds their first row's
    // number, but they must count here so that the save runs.
    const int64_t renumbered = RenumberRepeats(shown, gen) + loaded.mixedSlips;
    if (renumbered == 0)
        return 0;
    const SaveResult saved = SaveSlipNumbers(path, shown, tippsProSchein, step);
    if (!saved.ok) {
        if (error)
            *error = saved.error;
        return -1;
    }
    return renumbered;
}

} // namespace modScheinNrVergabe
