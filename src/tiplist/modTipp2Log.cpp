#include "tiplist/modTipp2Log.h"

#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/StatusHook.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/modDruckerKontext.h"
#include "core/modMain.h"
#include "core/modSevMsgbox.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/shell.h"
#include "tiplist/modTippliste.h"

#include <array>
#include <filesystem>
#include <vector>

namespace modTipp2Log {

namespace {

constexpr size_t kFlushBytes = size_t{1} << 20;
const std::string kTrennZelle(kZellenBreite, '-');
const std::string kFuellZelle = "|" + std::string(kZellenBreite - 2, ' ') + "|";
constexpr const char* kZwischenraum = "   ";

const std::array<char, 200>& digitPairs()
{
    static const std::array<char, 200> d = [] {
        std::array<char, 200> a{};
        for (int i = 0; i < 100; ++i) {
            a[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
            a[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
        }
        return a;
    }();
    return d;
}

void appendTwo(std::string& s, uint8_t v)
{
    if (v < 100)
        s.append(&digitPairs()[static_cast<size_t>(2 * v)], 2);
    else
        s += std::to_string(v);
}

// "| 03 17 22 41 49: 02 11|"
void tipCell(std::string& c, const TippSatz& t)
{
    c.assign("| ");
    for (int i = 0; i < 5; ++i) {
        appendTwo(c, t.Zahlen[i]);
        c += i < 4 ? " " : ": ";
    }
    appendTwo(c, t.Eurozahlen[0]);
    c += ' ';
    appendTwo(c, t.Eurozahlen[1]);
    c += '|';
}

// The 7 characters of a slip number as stored; bytes that are no text show
// as blanks.
std::string slipNumberText(const TippSatz& t)
{
    std::string raw(t.ScheinNr, 7);
    for (char& ch : raw)
        if (static_cast<unsigned char>(ch) < 32)
            ch = ' ';
    return platform::IsValidUtf8(raw) ? raw : platform::Cp1252ToUtf8(raw);
}

std::string nameOf(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

class Writer {
public:
    Writer(platform::WorkFile& file, int n, std::string sep) : file_(file), n_(n), sep_(std::move(sep))
    {
        for (auto& col : tips_)
            col.assign(static_cast<size_t>(n_), std::string());
        out_.reserve(kFlushBytes + 4096);
    }

    bool Head(const std::string& listingPath)
    {
        const std::string line1 = " Dateiname: " + nameOf(listingPath);
        out_ += line1 + "\r\n ";
        out_.append(vb::CharCount(line1) - 1, '-');
        out_ += "\r\n\r\n";
        return true;
    }

    bool Row(const TippSatz& t, int64_t r)
    {
        if ((r - 1) % n_ == 0)
            slipNr_ = slipNumberText(t);
        tipCell(tips_[col_][static_cast<size_t>(rows_[col_])], t);
        ++rows_[col_];
        setHeader(col_);
        if (rows_[col_] < n_)
            return true;
        ++slip_;
        if (col_ < 2) {
            ++col_;
            return true;
        }
        writeBlock(3, false);
        col_ = 0;
        rows_ = {0, 0, 0};
        return flush(false);
    }

    bool Finish()
    {
        const int pending = rows_[col_] > 0 ? col_ + 1 : col_;
        if (pending > 0) {
            std::vector<std::string>& last = tips_[pending - 1];
            for (int i = rows_[pending - 1]; i < n_; ++i)
                last[static_cast<size_t>(i)] = kFuellZelle;
            writeBlock(pending, true);
        }
        return flush(true);
    }

private:
    void setHeader(int col)
    {
        std::string& h = header_[col];
        const std::string count = ModTools::FormatAnzahl(slip_, sep_);
        h.assign("Nr. ");
        h += count;
        const long blanks = kZellenBreite - 4 - static_cast<long>(vb::CharCount(count)) - 7;
        h.append(blanks > 0 ? static_cast<size_t>(blanks) : 0, ' ');
        h += slipNr_;
    }

    void line(int cols, bool last, const std::string* cells, size_t stride)
    {
        out_ += ' ';
        for (int c = 0; c < cols; ++c) {
            out_ += *(cells + c * stride);
            if (last || c < cols - 1)
                out_ += kZwischenraum;
        }
        out_ += "\r\n";
    }

    void separator(int cols, bool last)
    {
        static const std::string cells[3] = {kTrennZelle, kTrennZelle, kTrennZelle};
        line(cols, last, cells, 1);
    }

    void writeBlock(int cols, bool last)
    {
        line(cols, last, header_.data(), 1);
        separator(cols, last);
        for (int i = 0; i < n_; ++i) {
            const std::string* cells[3] = {&tips_[0][static_cast<size_t>(i)], &tips_[1][static_cast<size_t>(i)],
                                           &tips_[2][static_cast<size_t>(i)]};
            out_ += ' ';
            for (int c = 0; c < cols; ++c) {
                out_ += *cells[c];
                if (last || c < cols - 1)
                    out_ += kZwischenraum;
            }
            out_ += "\r\n";
        }
        separator(cols, last);
    }

    bool flush(bool all)
    {
        if (!all && out_.size() < kFlushBytes)
            return true;
        const bool ok = file_.Write(out_.data(), out_.size());
        out_.clear();
        return ok;
    }

    platform::WorkFile& file_;
    const int n_;
    const std::string sep_;
    std::array<std::vector<std::string>, 3> tips_;
    std::array<std::string, 3> header_;
    std::array<int, 3> rows_{0, 0, 0};
    int col_ = 0;
    int64_t slip_ = 1;
    std::string slipNr_;
    std::string out_;
};

} // namespace

std::string ListingPath(const std::string& listPath)
{
    return platform::ReplaceExtension(listPath, ".lst");
}

bool WriteTipplisting(const std::string& listPath, const std::string& listingPath, int tippsProSchein,
                      const std::string& thousandsSep, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (listingPath == listPath)
        return fail("Die Auflistung hätte den Namen der Tippliste.");
    platform::WorkFile file(listingPath);
    if (!file.Ok())
        return fail(file.Error());
    Writer w(file, tippsProSchein < 1 ? 1 : tippsProSchein, thousandsSep);
    w.Head(listingPath);
    bool written = true;
    std::string readError;
    const bool read = TipListStream::ReadBlocks(
        listPath,
        [&](const TippSatz* rows, int64_t count, int64_t first) {
            for (int64_t i = 0; i < count && written; ++i)
                written = w.Row(rows[i], first + i);
            return written;
        },
        &readError);
    if (!read && written)
        return fail(readError);
    if (!written || !w.Finish() || !file.Commit())
        return fail(file.Error());
    return true;
}

std::string CreateTipplisting()
{
    const std::string path = ListingPath(gTipplisteDatei);
    std::error_code ec;
    // an older listing goes to the trash; the new one replaces it in any case
    if (std::filesystem::exists(path, ec))
        platform::shell::MoveToTrash(path);
    modMain::ReadMainIni();
    const int n = modMain::TippsProSchein();
    StatusHook::ShowHourglass(true);
    StatusHook::ShowPanelText(4, "Erzeuge Tippreihen-Auflistung, bitte warten...");
    std::string error;
    const bool ok = WriteTipplisting(gTipplisteDatei, path, n, gTausenderTrenner, &error);
    StatusHook::ShowHourglass(false);
    if (!ok) {
        StatusHook::ShowPanelText(4, "FEHLER!");
        modSevMsgbox::ShowMsgBox("Die Datei(en) konnten nicht erzeugt werden!\n" + error, modSevMsgbox::vbCritical,
                                 "Fehler");
        StatusHook::ShowPanelText(4, "");
        return {};
    }
    StatusHook::ShowPanelText(4, "");
    return path;
}

bool PrintTipplisting(platform::StatusPanels* statusBar1, const platform::LineIndex& listing, int tippsProSchein)
{
    const int n = tippsProSchein < 1 ? 1 : tippsProSchein;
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
        return e.find("Nr.") != std::string_view::npos && counter + blockHeight > limit + 1;
    };
    const std::string title(vb::Trim(element(0)));
    layout.header = [title](int page, int total) -> std::optional<std::string> {
        const std::string tail = " S. " + std::to_string(page) + "/" + std::to_string(total);
        const long fill = 79 - static_cast<long>(1 + vb::CharCount(title) + 1 + tail.size());
        if (fill < 0)
            return std::nullopt;
        return " " + title + " " + std::string(static_cast<size_t>(fill), '_') + tail;
    };
    return modDruckerKontext::PrintTextPages(statusBar1, layout, elements);
}

} // namespace modTipp2Log
