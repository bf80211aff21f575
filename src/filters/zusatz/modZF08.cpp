/*
 * Splits each row of a tip list into numbers drawn at least as often as the average in that list
 * and numbers below it, and keeps the rows whose split is ticked. AnalyseRatios must run first: it
 * stores one class per row, and RunFilter looks rows up there instead of classing them again.
 * NewList checks the name typed for the result and supplies the target that RunFilter writes to.
 * The class index is the number of below-average numbers, from 0 to 5, and is shared by tags,
 * ticks and counts.
 */
#include "filters/zusatz/modZF08.h"

#include "core/SaveOnName.h"
#include "core/FileErrorBox.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "filters/zusatz/modZusatzfilter.h"
#include "platform/FileAt.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "tiplist/modDateiOperationen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

namespace modZF08 {

const char* const kTags[kBoxes] = {"5:0", "4:1", "3:2", "2:3", "1:4", "0:5"};
const char* const kPresetCaptions[4] = {"0;1;2", "1;2;3", "2;3;4", "3;4;5"};
// The captions name the count above the average, but boxes are indexed by the count below it, so
// each box is 5 minus the captioned number: "0;1;2" ticks the boxes 5, 4 and 3, tagged 0:5, 1:4
// and 2:3.
const std::array<std::array<int, 3>, 4> kPresetBoxes = {{{5, 4, 3}, {4, 3, 2}, {3, 2, 1}, {2, 1, 0}}};

namespace {

int Chars(const std::string& s)
{
    return static_cast<int>(vb::CharCount(s));
}

std::string Cut42(std::string s)
{
    // Length and cut are both measured in characters, not bytes, since the settings text contains
    // "ø".
    if (Chars(s) > 42)
        s = std::string(vb::LeftChars(s, 39)) + "...";
    return s;
}

} // namespace

AnalyseResult AnalyseRatios(const std::string& listPath, Analyse& out, const RunProgress& progress,
                            std::string* error)
{
    out = Analyse{};
    const TipListStream::ListRows count = TipListStream::CountRows(listPath);
    const int64_t rows = count.rows;
    if (rows < 0) {
        if (error)
            *error = TipListStream::Unreadable("Die Tippliste", listPath, count.err);
        return AnalyseResult::FileError;
    }
    out.rows = static_cast<int32_t>(rows);
    // Gives at most about twenty reports per pass, and the added 1 avoids a remainder by zero in
    // short lists. Both passes report, so the row number runs through the list twice.
    const int32_t step = out.rows / 20 + 1;
    bool stopped = false;
    // false once the run is to stop
    auto tick = [&](int32_t r) {
        if (progress && r % step == 0 && !progress(r, out.rows))
            stopped = true;
        return !stopped;
    };
    bool ok = TipListStream::ReadBlocks(
        listPath,
        [&](const TippSatz* block, int64_t n, int64_t first) {
            for (int64_t k = 0; k < n; ++k) {
                if (!tick(static_cast<int32_t>(first + k)))
                    return false;
                for (uint8_t z : block[k].Zahlen)
                    if (z >= 1 && z <= 50)
                        ++out.freq[z];
            }
            return true;
        },
        error);
    if (stopped) {
        out = Analyse{};
        return AnalyseResult::Aborted;
    }
    if (!ok)
        return AnalyseResult::FileError;
    // Only numbers that occur in the list enter the average. If there are none, the function
    // returns before the division below.
    for (int z = 1; z <= 50; ++z)
        if (out.freq[static_cast<size_t>(z)] > 0)
            ++out.wzCount;
    if (out.wzCount == 0)
        return AnalyseResult::Empty;
    // The average is rounded down. With 100 rows and 30 different numbers, 500 / 30 gives 16, so a
    // number seen 16 times counts as above. The product is formed in 64 bits because rows times
    // five may not fit 32.
    out.mean = static_cast<int32_t>(int64_t{out.rows} * 5 / out.wzCount);
    out.rowClass.assign(static_cast<size_t>(out.rows), 0);
    ok = TipListStream::ReadBlocks(
        listPath,
        [&](const TippSatz* block, int64_t n, int64_t first) {
            for (int64_t k = 0; k < n; ++k) {
                const int64_t r = first + k;
                // `rowClass` was sized from the first row count, so a list that has grown since
                // then ends the pass before anything is written beyond it.
                if (r > out.rows || !tick(static_cast<int32_t>(r)))
                    return false;
                int u = 0;
                for (uint8_t z : block[k].Zahlen)
                    // a number outside 1..50 never occurs, so it is rare
                    if (z < 1 || z > 50 || out.freq[z] < out.mean)
                        ++u;
                ++out.classCount[static_cast<size_t>(u)];
                out.rowClass[static_cast<size_t>(r - 1)] = static_cast<uint8_t>(u);
            }
            return true;
        },
        error);
    if (!ok || stopped) {
        out = Analyse{};
        return stopped ? AnalyseResult::Aborted : AnalyseResult::FileError;
    }
    return AnalyseResult::Done;
}

std::string ListName(const std::string& listPath)
{
    std::string name = platform::FileNamePart(listPath);
    if (platform::HasExtension(name, ".qxt"))
        name.resize(name.size() - 4);
    return name;
}

std::string Caption(int box, const std::array<int32_t, 7>& classCount)
{
    const int32_t m = *std::max_element(classCount.begin(), classCount.begin() + kBoxes);
    const int32_t c = classCount[static_cast<size_t>(box)];
    const std::string count = ModTools::FormatAnzahl(c);
    // Pads to the width of the largest count plus one, then adds a further blank for each of the
    // limits 1000, 100 and 10 the count stays below. With 250 as the largest, 250 itself gets 2
    // blanks and 7 gets 6.
    int p = Chars(ModTools::FormatAnzahl(m)) + 1 - Chars(count);
    p += (c < 1000 ? 1 : 0) + (c < 100 ? 1 : 0) + (c < 10 ? 1 : 0);
    return std::string(kTags[box]) + " = " + std::string(static_cast<size_t>(std::max(0, p)), ' ') + count;
}

int64_t SelectedCount(const Ticks& ticks, const std::array<int32_t, 7>& classCount)
{
    int64_t sum = 0;
    for (int u = 0; u < kBoxes; ++u)
        if (ticks[static_cast<size_t>(u)])
            sum += classCount[static_cast<size_t>(u)];
    return sum;
}

bool AnyTicked(const Ticks& ticks)
{
    return std::any_of(ticks.begin(), ticks.end(), [](bool t) { return t; });
}

std::string SettingsText(const Ticks& ticks, int32_t mean)
{
    std::string tags;
    // Counting down puts the tags in rising order of the first digit: boxes 5 and 4 with an
    // average of 25 give "0:5 1:4   ø25;".
    for (int u = kBoxes - 1; u >= 0; --u)
        if (ticks[static_cast<size_t>(u)])
            tags += std::string(tags.empty() ? "" : " ") + kTags[u];
    return Cut42(tags + "   ø" + std::to_string(mean) + ";");
}

Target NewList(const std::string& openList, const std::string& answer)
{
    Target t;
    const std::string name(vb::TrimBlanks(answer));
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) {
        t.error = "Bitte geben Sie nur einen Dateinamen ohne Ordner an.";
        return t;
    }
    const size_t slash = openList.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : openList.substr(0, slash + 1);
    // an existing list whose name differs only in case is that list, companion and all
    t.list = SaveOnName::Named(folder, name, SaveOnName::kListe);
    const SaveOnName::Target door = SaveOnName::Decide(t.list, SaveOnName::kListe);
    t.ini = door.companion;
    // The target always lies in the open list's folder, so comparing the names is enough. Upper
    // case on both sides catches a name that differs only in the case of ASCII letters.
    if (platform::ToUpperAscii(platform::FileNamePart(t.list)) == platform::ToUpperAscii(platform::FileNamePart(openList))) {
        t.error = "Die geöffnete Tippliste kann nicht ihr eigenes Ziel sein.\r\nBitte geben Sie einen anderen Namen an.";
        return t;
    }
    if (!door.refused.empty()) {
        t.error = FileErrorBox::Text(door.refused, 0, SaveOnName::Refusal(door));
        return t;
    }
    t.exists = door.Replaces();
    return t;
}

RunResult RunFilter(const std::string& openList, const std::string& openIni, const Analyse& analyse,
                    const Ticks& ticks, const Target& target, const std::string& settings, const RunOptions& o)
{
    RunResult r;
    const auto start = std::chrono::system_clock::now();
    auto seconds = [&] {
        return std::floor(std::chrono::duration<double>(std::chrono::system_clock::now() - start).count());
    };
    bool stopped = false;
    auto show = [&](bool finished) {
        if (o.status)
            ModTools::ShowFilterProgress(*o.status, r.rows, r.current, r.kept, stopped ? int16_t{-1} : int16_t{0},
                                         finished, finished ? r.seconds : 0);
    };
    auto fail = [&](const std::string& why) {
        r.outcome = Outcome::FileError;
        r.error = why;
        return r;
    };

    const TipListStream::ListRows count = TipListStream::CountRows(openList);
    const int64_t rows = count.rows;
    if (rows < 0)
        return fail(TipListStream::Unreadable("Die Tippliste", openList, count.err));
    // The stored classes belong to rows by position, so a different number of rows would pair them
    // with the wrong ones or index past the end.
    if (rows != analyse.rows || analyse.rowClass.size() != static_cast<size_t>(rows))
        return fail("Die Tippliste hat sich seit der Analyse geändert.\r\nBitte starten Sie die Analyse erneut.");
    r.rows = static_cast<int32_t>(rows);
    const int32_t interval = ModTools::ProgressInterval(r.rows);

    // Kept rows collect in this work file, which is committed only near the end. A stop or a read
    // error returns before that point.
    platform::WorkFile work(target.list);
    std::vector<TippSatz> kept;
    std::string error;
    const bool read = work.Ok() && TipListStream::ReadBlocks(
        openList,
        [&](const TippSatz* block, int64_t n, int64_t first) {
            kept.clear();
            for (int64_t k = 0; k < n; ++k) {
                const auto i = static_cast<int32_t>(first + k);
                if (i % interval == 0) {
                    r.current = i;
                    show(false);
                    if (o.progress && !o.progress(i, r.rows + 1)) {
                        stopped = true;
                        break;
                    }
                }
                if (ticks[analyse.rowClass[static_cast<size_t>(i - 1)]])
                    kept.push_back(block[k]);
            }
            // After a stop this still adds the rows kept earlier in the block, so the closing
            // status shows the true number. The return value then ends the reading.
            r.kept += static_cast<int32_t>(kept.size());
            return work.Write(kept.data(), kept.size() * sizeof(TippSatz)) && !stopped;
        },
        &error);
    if (!stopped)
        r.current = r.rows + 1;
    r.seconds = seconds();
    if (stopped) {
        r.outcome = Outcome::Aborted;
        show(true);
        return r;
    }
    // A failed write also ends the reading, so the work file's own error is preferred as the
    // actual cause.
    if (!read)
        return fail(!work.Error().empty() ? work.Error() : error);

    // what the new list replaces goes into the trash, as a delete would put it
    SaveOnName::Replacing trash(SaveOnName::Decide(target.list, SaveOnName::kListe));
    if (!trash.ok())
        return fail(trash.file() + ": " + trash.error());
    // the companion first: a list never appears without its own
    bool iniOk;
    // The new list takes over a copy of the open list's companion. Where there is none, an empty
    // file is committed, which also replaces the content of an old companion at the target.
    if (platform::WhatLiesAt(openIni).kind != platform::FileKind::Nothing) {
        iniOk = platform::CopyFileAtomic(openIni, target.ini, &error);
    } else {
        platform::WorkFile empty(target.ini);
        iniOk = empty.Commit();
        if (!iniOk)
            error = empty.Error();
    }
    if (!iniOk)
        return fail(error);
    trash.Done();   // the companion is replaced: what it held stays in the trash
    if (!work.Commit())
        return fail(work.Error());
    // Completion is shown only after the commit, when the new list is in place.
    show(true);
    // The protocol goes into the target's companion, so it has to follow the copy above, which
    // would otherwise overwrite it. If it fails the outcome is an error, although the new list is
    // already there.
    if (!modZusatzfilter::WriteFilterProtocol("ZF08", r.rows, r.kept, " " + settings, target.ini, {}, &error))
        return fail(error);
    if (o.checkWahlzahlen && o.wahlzahlen)
        o.wahlzahlen(openList);
    return r;
}

std::array<Bar, kBoxes> Bars(const std::array<int32_t, 7>& classCount)
{
    std::array<Bar, kBoxes> bars;
    // The classes are placed in reverse: class 5, tagged 0:5, becomes the first bar and class 0,
    // tagged 5:0, the last.
    for (int u = 0; u < kBoxes; ++u) {
        // the tag's first digit is O: the bars run from 0:5 to 5:0
        Bar& b = bars[static_cast<size_t>(kBoxes - 1 - u)];
        b.label = kTags[u];
        b.value = classCount[static_cast<size_t>(u)];
        b.valueText = ModTools::FormatAnzahl(classCount[static_cast<size_t>(u)]);
    }
    return bars;
}

std::string GraphTitle()
{
    return "ZF08 - Verhältnis O/U (ober-/unterhalb) der durchschnittlichen WZ-Häufigkeit im Tipp ";
}

std::string GraphFooter(const std::string& listName, int16_t wzCount, int32_t mean)
{
    return "Tippname: " + listName + ",   WZ: " + std::to_string(wzCount) + ",   Durchschnitt: "
        + ModTools::FormatAnzahl(mean);
}

} // namespace modZF08
