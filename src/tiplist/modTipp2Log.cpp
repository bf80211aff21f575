/*
 * Writes a tip list as a text listing with three slips side by side, and prints such a listing.
 * CreateTipplisting settles the target and the settings, WriteTipplisting streams the rows through
 * a Writer into a work file, and a commit puts the finished file in place. The Writer collects up
 * to three slips, formats them as one block and hands its buffer on in large pieces.
 * PrintTipplisting relies on that layout: three head lines, then blocks of the tips per slip plus
 * three lines, each opened by a line with "Nr.".
 */
#include "tiplist/modTipp2Log.h"

#include "core/Globals.h"
#include "core/DigitText.h"
#include "core/FileErrorBox.h"
#include "core/StatusHook.h"
#include "core/SaveOnName.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/modDruckerKontext.h"
#include "core/modMain.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/shell.h"
#include "tiplist/Document.h"
#include "tiplist/modTippliste.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace modTipp2Log {

namespace {

constexpr size_t kFlushBytes = size_t{1} << 20;
const std::string kTrennZelle(kZellenBreite, '-');
const std::string kFuellZelle = "|" + std::string(kZellenBreite - 2, ' ') + "|";
constexpr std::string_view kZwischenraum = "   ";

// The widest cell: three digits for every number beyond 99.
constexpr size_t kZelleMax = kZellenBreite + 7;

// "| 03 17 22 41 49: 02 11|" at p (numbers beyond 99 with their three
// digits); returns the end.
char* tipCell(char* p, const TippSatz& t)
{
    // A uint8_t has at most three digits, which is what kZelleMax allows for.
    const auto zahl = [](char* q, uint8_t v) { return v < 100 ? DigitText::Two(q, v) : DigitText::Decimal(q, v); };
    *p++ = '|';
    for (int i = 0; i < 5; ++i) {
        *p++ = ' ';
        p = zahl(p, t.Zahlen[i]);
    }
    *p++ = ':';
    *p++ = ' ';
    p = zahl(p, t.Eurozahlen[0]);
    *p++ = ' ';
    p = zahl(p, t.Eurozahlen[1]);
    *p++ = '|';
    return p;
}

// The 7 characters of a slip number into `out`: a number in seven digits,
// else the field as stored, bytes that are no text as blanks.
void slipNumberText(std::string& out, const TippSatz& t)
{
    // a number in the one form every view shows it
    if (const long v = t.ScheinNrValue(); v >= 1) {
        // Format7 writes through a bare pointer, so the seven characters must exist beforehand.
        out.resize(7);
        modTippliste::ScheinNrVergabe::Format7(v, out.data());
        return;
    }
    out.assign(t.ScheinNr, 7);
    bool ascii = true;
    for (char& ch : out) {
        if (static_cast<unsigned char>(ch) < 32)
            ch = ' ';
        ascii = ascii && static_cast<unsigned char>(ch) < 128;
    }
    // The converted text can take more than seven bytes for its seven characters, so later code
    // must size by slipNr_.size() and align by characters.
    if (!ascii && !platform::IsValidUtf8(out))
        out = platform::Cp1252ToUtf8(out);
}

// Lays rows out in blocks of three slips. Head comes first, then Row for each row in list order,
// then Finish once, without which the last block and the buffered text are lost. The work file is
// only referenced: it must outlive the Writer, and committing it is left to the caller.
class Writer {
public:
    Writer(platform::WorkFile& file, int n, std::string sep) : file_(file), n_(n), sep_(std::move(sep))
    {
        for (auto& col : tips_)
            col.assign(static_cast<size_t>(n_), TippSatz());
        // Room beyond the flush limit, so that a block that crosses the limit seldom makes the
        // buffer grow.
        out_.resize(kFlushBytes + 65536);
    }

    bool Head(const std::string& listingPath)
    {
        const std::string line1 = " Dateiname: " + platform::FileNamePart(listingPath);
        std::string head = line1 + "\r\n ";
        // The rule starts below the name, not below the leading blank, hence one less: "
        // Dateiname: a.lst" has 17 characters and gets 16 dashes. With the empty line after it the
        // head is three lines, the number PrintTipplisting skips.
        head.append(vb::CharCount(line1) - 1, '-');
        head += "\r\n\r\n";
        std::memcpy(room(head.size()), head.data(), head.size());
        return true;
    }

    bool Row(const TippSatz& t)
    {
        // rows come in order from row 1, so a slip begins where its column
        // is empty; only there do its number and header change
        if (rows_[col_] == 0) {
            slipNumberText(slipNr_, t);
            setHeader(col_);
        }
        tips_[col_][static_cast<size_t>(rows_[col_])] = t;
        ++rows_[col_];
        // With n_ = 5, rows 1 to 5 fill column 0, rows 6 to 10 column 1 and rows 11 to 15 column
        // 2; row 15 then writes the block.
        if (rows_[col_] < n_)
            return true;
        // Raised only when a slip is full, so setHeader sees the ordinal of the slip that is
        // beginning.
        ++slip_;
        if (col_ < 2) {
            ++col_;
            return true;
        }
        writeBlock(3, false);
        col_ = 0;
        // Only the counts are reset; the old tips stay in tips_ and are hidden because tipLine
        // reads no further than rows_.
        rows_ = {0, 0, 0};
        return flush(false);
    }

    bool Finish()
    {
        // A begun slip counts its column, otherwise only the full columns before it count. With n_
        // = 5, 22 rows leave one full slip and two rows, so 2 columns; 15 rows leave nothing and
        // no empty block is written.
        const int pending = rows_[col_] > 0 ? col_ + 1 : col_;
        if (pending > 0)
            writeBlock(pending, true);
        return flush(true);
    }

private:
    void setHeader(int col)
    {
        // written in place: room for 20 digits, their separators and the blanks
        std::string& h = header_[col];
        // Sized for the longest case first and cut to the written length at the end. slipNr_
        // counts in bytes, which may be more than seven.
        h.resize(4 + 20 + 6 * sep_.size() + kZellenBreite + slipNr_.size());
        char* p = h.data();
        std::memcpy(p, "Nr. ", 4);
        p += 4;
        // the slip ordinal grouped in threes
        char digits[24];
        const int n = static_cast<int>(DigitText::Decimal(digits, static_cast<uint64_t>(slip_)) - digits);
        for (int i = 0; i < n; ++i) {
            // A separator goes in where the digits left are a multiple of three: for 1234 that is
            // at i = 1, giving "1.234" with "." as the separator.
            if (i > 0 && (n - i) % 3 == 0) {
                std::memcpy(p, sep_.data(), sep_.size());
                p += sep_.size();
            }
            *p++ = digits[i];
        }
        // Counts characters, not bytes, because a separator may take several bytes and the columns
        // must still line up. For 1234 and a one-character separator this is 4 + 1 = 5.
        const long countChars = n + (n - 1) / 3 * sepChars_;
        // 4 is the length of "Nr. " and 7 that of the slip number, which so ends at the cell's
        // right edge. A negative result simply adds no blanks.
        const long blanks = kZellenBreite - 4 - countChars - 7;
        for (long i = 0; i < blanks; ++i)
            *p++ = ' ';
        std::memcpy(p, slipNr_.data(), slipNr_.size());
        p += slipNr_.size();
        h.resize(static_cast<size_t>(p - h.data()));
    }

    // `len` more bytes at the end of the output
    char* room(size_t len)
    {
        // Growing may move the buffer, so a pointer from an earlier call must not be used after
        // this one.
        if (used_ + len > out_.size())
            out_.resize(std::max(out_.size() * 2, used_ + len));
        char* p = out_.data() + used_;
        used_ += len;
        return p;
    }

    // One line of the block: the cells of `cols` slips side by side.
    void line(int cols, bool last, const std::string* const* cells)
    {
        // The 3 are the leading blank and the line end. The sum has to match the bytes written
        // below exactly, as room has already counted them as used.
        size_t len = 3;
        for (int c = 0; c < cols; ++c)
            len += cells[c]->size() + (last || c < cols - 1 ? kZwischenraum.size() : 0);
        char* p = room(len);
        *p++ = ' ';
        for (int c = 0; c < cols; ++c) {
            std::memcpy(p, cells[c]->data(), cells[c]->size());
            p += cells[c]->size();
            if (last || c < cols - 1) {
                std::memcpy(p, kZwischenraum.data(), kZwischenraum.size());
                p += kZwischenraum.size();
            }
        }
        p[0] = '\r';
        p[1] = '\n';
    }

    // Line i of the block's tips, formatted straight into the output.
    void tipLine(int cols, bool last, int i)
    {
        // The width of a tip cell is known only once it is formatted, so the widest case is
        // reserved and the unused rest given back at the end. That works only while nothing else
        // calls room in between.
        const size_t most = 3 + static_cast<size_t>(cols) * (kZelleMax + kZwischenraum.size());
        char* const start = room(most);
        char* p = start;
        *p++ = ' ';
        for (int c = 0; c < cols; ++c) {
            // A slip with fewer rows than n_, possible in the last block, is filled up with empty
            // cells so that its frame keeps its height.
            if (i < rows_[c]) {
                p = tipCell(p, tips_[c][static_cast<size_t>(i)]);
            } else {
                std::memcpy(p, kFuellZelle.data(), kFuellZelle.size());
                p += kFuellZelle.size();
            }
            if (last || c < cols - 1) {
                std::memcpy(p, kZwischenraum.data(), kZwischenraum.size());
                p += kZwischenraum.size();
            }
        }
        *p++ = '\r';
        *p++ = '\n';
        used_ -= most - static_cast<size_t>(p - start);
    }

    // A block is always n_ + 3 lines: headers, a rule, the tips and a closing rule.
    // PrintTipplisting computes its page breaks from the same height.
    void writeBlock(int cols, bool last)
    {
        const std::string* heads[3] = {&header_[0], &header_[1], &header_[2]};
        const std::string* seps[3] = {&kTrennZelle, &kTrennZelle, &kTrennZelle};
        line(cols, last, heads);
        line(cols, last, seps);
        for (int i = 0; i < n_; ++i)
            tipLine(cols, last, i);
        line(cols, last, seps);
    }

    bool flush(bool all)
    {
        // Between blocks the text just gathers until 1 MiB is reached; Finish passes true to write
        // whatever is left.
        if (!all && used_ < kFlushBytes)
            return true;
        const bool ok = file_.Write(out_.data(), used_);
        used_ = 0;
        return ok;
    }

    platform::WorkFile& file_;
    const int n_;
    const std::string sep_;
    // Initialised from sep_, so it must stay declared after it: members are initialised in the
    // order of declaration.
    const long sepChars_ = static_cast<long>(vb::CharCount(sep_));
    // the rows of the block's slips; a column's rows beyond rows_ show as fill
    std::array<std::vector<TippSatz>, 3> tips_;
    std::array<std::string, 3> header_;
    std::array<int, 3> rows_{0, 0, 0};
    int col_ = 0;
    // Ordinal of the slip being filled, counted over the whole list and not per block.
    int64_t slip_ = 1;
    std::string slipNr_;
    std::vector<char> out_;
    size_t used_ = 0;
};

} // namespace

std::string ListingPath(const std::string& listPath)
{
    // A list that itself ends in ".lst" gets its own name back; WriteTipplisting refuses that
    // case.
    return platform::ReplaceExtension(listPath, ".lst");
}

bool WriteTipplisting(const std::string& listPath, const std::string& listingPath, int tippsProSchein,
                      const std::string& thousandsSep, std::string* error, ListingFailure* failure,
                      const std::function<bool(std::string* why, int* err)>& beforeReplace)
{
    // Fills whichever outputs the caller asked for and returns false, so each error path is one
    // return. An err of 0 means that only the text tells the reason.
    auto fail = [&](const std::string& why, const std::string& file = {}, int err = 0) {
        if (error)
            *error = why;
        if (failure)
            *failure = {file, err};
        return false;
    };
    if (listingPath == listPath)
        return fail("Die Auflistung hätte den Namen der Tippliste.", listingPath);
    platform::WorkFile file(listingPath);
    if (!file.Ok())
        return fail(file.Error(), listingPath, file.ErrorNumber());
    Writer w(file, tippsProSchein < 1 ? 1 : tippsProSchein, thousandsSep);
    w.Head(listingPath);
    bool written = true;
    std::string readError;
    const bool read = TipListStream::ReadBlocks(
        listPath,
        [&](const TippSatz* rows, int64_t count, int64_t first) {
            for (int64_t i = 0; i < count && written; ++i)
                written = w.Row(rows[i]);
            return written;
        },
        &readError);
    // A failed write ends the reading too. Only when written is still true does the fault lie with
    // the list; otherwise the work file's error is reported below.
    if (!read && written)
        return fail(readError, listPath);
    if (!written || !w.Finish())
        return fail(file.Error(), listingPath, file.ErrorNumber());
    std::string why;
    int err = 0;
    // Runs after the last byte is written and just before the commit, so a caller can clear the
    // target name knowing that the new listing is complete.
    if (beforeReplace && !beforeReplace(&why, &err))
        return fail(why, listingPath, err);
    if (!file.Commit())
        return fail(file.Error(), listingPath, file.ErrorNumber());
    return true;
}

std::string CreateTipplisting(std::string* failureText, const ListingDoor& door)
{
    const std::string& list = tiplist::Document::Instance().Path();
    const std::string path = ListingPath(list);
    // a listing the program made is replaced at once, a user's file at the
    // name only through the door
    const SaveOnName::Target target = door(path);
    // No target is not a failure: the empty result comes back without a text in failureText.
    if (target.path.empty())
        return {};
    modMain::ReadMainIni();
    const int n = modMain::TippsProSchein();
    StatusHook::Hourglass sanduhr;
    StatusHook::ShowPanelText(4, "Erzeuge Tippreihen-Auflistung, bitte warten...");
    std::string error;
    ListingFailure failure;
    // Declared outside the callback because it has to last beyond the commit: Done may be called
    // only once the new listing is in place.
    std::optional<SaveOnName::Replacing> replacing;
    // the user's file goes to the trash only once the new listing is complete
    const bool ok = WriteTipplisting(list, target.path, n, gTausenderTrenner, &error, &failure,
                                     [&](std::string* why, int* err) {
                                         if (!target.Replaces())
                                             return true;
                                         replacing.emplace(target);
                                         *why = replacing->error();
                                         *err = replacing->err();
                                         return replacing->ok();
                                     });
    if (!ok) {
        // stays until the window has shown the failure
        StatusHook::ShowPanelText(4, "FEHLER!");
        *failureText = "Die Datei(en) konnten nicht erzeugt werden!\n" +
                       FileErrorBox::Describe(failure.file, failure.err, failure.err != 0 ? std::string() : error);
        return {};
    }
    if (replacing)
        replacing->Done();
    StatusHook::ShowPanelText(4, "");
    return target.path;
}

bool PrintTipplisting(platform::StatusPanels* statusBar1, const platform::LineIndex& listing, int tippsProSchein)
{
    const int n = tippsProSchein < 1 ? 1 : tippsProSchein;
    // The header line, the two rules and the n tip lines.
    const int blockHeight = n + 3;
    const int limit = n == 5 || n == 10 ? 75 : 70;
    if (statusBar1) {
        statusBar1->SetPanelText(1, " ");
        statusBar1->SetPanelWidth(1, 1440);
    }
    // the text without its trailing blanks
    const size_t count = listing.Count();
    auto element = [&listing, count](size_t i) {
        std::string_view e = listing.Line(i);
        // Only the last line is trimmed; if it holds nothing but blanks it becomes empty.
        if (i + 1 == count) {
            const size_t end = e.find_last_not_of(' ');
            e = end == std::string_view::npos ? std::string_view() : e.substr(0, end + 1);
        }
        return e;
    };
    modDruckerKontext::TextElements elements;
    elements.count = count == 0 || (count == 1 && element(0).empty()) ? 0 : count;
    elements.at = element;

    modDruckerKontext::TextPrintout layout;
    layout.orientation = 1;
    layout.headerY = 550;
    layout.bodyY = 1100;
    layout.footerY = 16000;
    layout.footerWidth = 78;
    layout.firstElement = 3; // the head lines make the page header
    layout.breakBefore = [blockHeight, limit](int counter, std::string_view e) {
        // Moves a whole block to the next page instead of splitting it. With n = 5 the block has 8
        // lines and the limit is 75: at counter 68 it still fits (76), at 69 the page breaks
        // before it.
        return e.find("Nr.") != std::string_view::npos && counter + blockHeight > limit + 1;
    };
    const std::string title(vb::Trim(element(0)));
    layout.header = [title](int page, int total) -> std::optional<std::string> {
        const std::string tail = " S. " + std::to_string(page) + "/" + std::to_string(total);
        // Underscores fill the header to 79 characters. The title "Dateiname: a.lst" (16) and the
        // tail " S. 1/3" (7) with two blanks make 25, so 54 are added. A title too long for the
        // line yields no header text.
        const long fill = 79 - static_cast<long>(1 + vb::CharCount(title) + 1 + tail.size());
        if (fill < 0)
            return std::nullopt;
        return " " + title + " " + std::string(static_cast<size_t>(fill), '_') + tail;
    };
    return modDruckerKontext::PrintTextPages(statusBar1, layout, elements);
}

} // namespace modTipp2Log
