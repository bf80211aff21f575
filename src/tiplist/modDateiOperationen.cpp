/*
 * Keeps a tip list and its companion ini in step: it counts the numbers in the rows, writes the
 * companion from those counts and later takes out chosen numbers that no row holds any more. The
 * WriteTipplisteIni variants end in one writer, which also sets the program's choice through
 * SetzeZahlenwahl. A direct transfer notes its row in a journal first, so that
 * FinishInterruptedTransfer can repeat the append and the companion after a kill. The open list is
 * reached through the shared Document instance. The rest finds free names for new files.
 */
#include "tiplist/modDateiOperationen.h"
#include "platform/FileAt.h"

#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/Zahlenwahl.h"
#include "core/Lesegrenzen.h"
#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/SaveOnName.h"
#include "core/TipListJournal.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/modSubroutinen.h"
#include "platform/OpenToRead.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/profile.h"
#include "tiplist/Document.h"
#include "tiplist/modTippliste.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <sstream>
#include <vector>

namespace modDateiOperationen {

namespace fs = std::filesystem;
using modSubroutinen::ReadIni;
using modTippliste::TwoDigits;

std::string TipplisteIniPath(const std::string& listPath)
{
    return TipListSides::Companion(listPath);
}

std::string TipplistePathOfIni(const std::string& iniPath)
{
    // by the naming rule alone: which list is open decides nothing here
    return TipListSides::ListOfCompanion(iniPath, {}, {});
}

namespace {
std::string Trim(const std::string& s)
{
    return std::string(vb::Trim(s));
}

using vb::CharCount;

// `text` padded with blanks to `width` characters, on the right or the left
// (unchanged when it is longer).
std::string PadRight(const std::string& text, size_t width)
{
    size_t len = CharCount(text);
    return text + std::string(width > len ? width - len : 0, ' ');
}
std::string PadLeft(const std::string& text, size_t width)
{
    size_t len = CharCount(text);
    return std::string(width > len ? width - len : 0, ' ') + text;
}

// How often each number 1..50 occurs in the list's rows, streamed in blocks;
// -1 with a reason when the list cannot be read whole.
int64_t CountNumbers(const std::string& listPath, std::array<int64_t, 51>& count, std::string* error)
{
    count.fill(0);
    {
        // a missing list is created empty; an existing one is left as it is
        RecordFile<TippSatz> create(listPath);
        if (!create.IsOpen()) {
            if (error)
                *error = create.Error();
            return -1;
        }
    }
    // The block above has ended and its RecordFile is gone, so the list is not held open twice
    // while it is read.
    int64_t rows = 0;
    if (!TipListStream::ReadBlocks(
            listPath,
            [&](const TippSatz* r, int64_t n, int64_t) {
                rows += n;
                // The number itself is the index, so slot 0 stays unused. Values outside 1..50 are
                // passed over, which also keeps the index inside the array.
                for (int64_t i = 0; i < n; ++i)
                    for (uint8_t z : r[i].Zahlen)
                        if (z >= 1 && z <= 50)
                            ++count[z];
                return true;
            },
            error))
        return -1;
    return rows;
}
} // namespace

bool WriteTipplisteIni(const std::string& iniPath, const std::string& systemText, const std::string& systemNumbers,
                       std::string* error, int* err)
{
    return WriteTipplisteIniOfRows(iniPath, TipplistePathOfIni(iniPath), systemText, systemNumbers, error, err);
}

bool WriteTipplisteIniOfRows(const std::string& iniPath, const std::string& rowsPath, const std::string& systemText,
                             const std::string& systemNumbers, std::string* error, int* err)
{
    // a caller may pass the choice cleared here
    const std::string givenSystemText = systemText, givenNumbers = systemNumbers;
    SetzeZahlenwahl({});
    std::array<int64_t, 51> count;
    // A list that cannot be read leaves the companion as it was, but the choice has already been
    // cleared above.
    const int64_t rows = CountNumbers(rowsPath, count, error);
    if (rows < 0)
        return false;   // no counts of a part of the list
    // The rows may come from another file than the list the companion belongs to: the name written
    // into the companion is derived from iniPath, not from rowsPath.
    return WriteTipplisteIni(iniPath, givenSystemText, givenNumbers, rows, count, error, err);
}

bool WriteTipplisteIni(const std::string& iniPath, const std::string& systemText, const std::string& systemNumbers,
                       int64_t rows, const std::array<int64_t, 51>& count, std::string* error, int* err)
{
    // Copied here as well, because this variant clears the choice itself: a reference into it
    // would be empty by the time the texts are used.
    const std::string givenSystemText = systemText, givenNumbers = systemNumbers;
    SetzeZahlenwahl({});
    const std::string listPath = TipplistePathOfIni(iniPath);
    // Without this stop the commit below would write ini text to the path of the list.
    if (TipListSides::SameName(listPath, iniPath)) {
        if (error)
            *error = "Die Begleitdatei " + iniPath + " wäre die Tippliste selbst.";
        return false;
    }
    // the keys count the numbers found in the rows, also where the caller
    // names the system numbers itself
    std::string systemzahlen, bankzahlen;
    int anzSystem = 0, anzBank = 0;
    for (int n = 1; n <= 50; ++n) {
        if (count[static_cast<size_t>(n)] == 0)
            continue;
        // A number found as often as there are rows is a Bankzahl. With 3 rows, a count of 3 goes
        // to Bankzahlen and a count of 2 to Systemzahlen. In a list of one row, each number found
        // once would meet that test, so rows > 1 sends them to Systemzahlen instead.
        if (count[static_cast<size_t>(n)] == rows && rows > 1) {
            bankzahlen += TwoDigits(n) + " ";
            ++anzBank;
        } else {
            systemzahlen += TwoDigits(n) + " ";
            ++anzSystem;
        }
    }
    systemzahlen = Trim(systemzahlen);
    if (!Trim(givenNumbers).empty())
        systemzahlen = Trim(givenNumbers);
    bankzahlen = Trim(bankzahlen);
    // Set before the commit, so the program works with the new choice even when the companion
    // cannot be written.
    SetzeZahlenwahl(Zahlenwahl(systemzahlen, bankzahlen));

    std::string name;
    // The name is what follows the last backslash, without .txt: "X\\Plan.txt" gives "Plan". A
    // text without a backslash, such as "unbekannt", leaves the name empty.
    size_t slash = givenSystemText.find_last_of('\\');
    if (slash != std::string::npos)
        name = givenSystemText.substr(slash + 1);
    for (const char* ext : {".txt", ".TXT"})
        for (size_t p; (p = name.find(ext)) != std::string::npos;)
            name.erase(p, 4);

    // one rewrite of the companion file for all its keys
    platform::profile::Document ini(iniPath);
    ini.Set("PROGRAMM", "VERSION", gVersion);
    ini.Set("DATEI ", "Name ", platform::ToUtf8(listPath));
    ini.Set("ZAHLENAUSWAHL", "Systemzahlen", systemzahlen);
    ini.Set("ZAHLENAUSWAHL", "Bankzahlen", bankzahlen);
    ini.Set("ZAHLENAUSWAHL", "SZ", std::to_string(anzSystem));
    ini.Set("ZAHLENAUSWAHL", "BZ", std::to_string(anzBank));
    ini.Set("VERWENDET", "FILTER", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    ini.Set("SYSTEMAUSWAHL", "PATH", givenSystemText);
    // The padding puts ERZEUGT at column 107 for names of up to 106 characters; a longer name is
    // not cut and pushes it to the right.
    ini.Set("SYSTEMAUSWAHL", "SYSTEM", PadRight(name, 106) + "ERZEUGT");
    ini.Set("SYSTEMAUSWAHL", "TIPP-ANZAHL", TippAnzahlValue(rows));
    ini.Set("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", NachFilterungValue(rows));
    if (ini.Commit())
        return true;
    if (error)
        *error = ini.Error();
    if (err)
        *err = ini.ErrorNumber();
    return false;
}

std::string TippAnzahlValue(std::string_view count)
{
    // The count ends at column 108: one of 7 characters gets 101 blanks in front. Longer text is
    // kept whole.
    return PadLeft(std::string(count), 108);
}

std::string TippAnzahlValue(int64_t rows)
{
    return TippAnzahlValue(ModTools::FormatAnzahl(rows));
}

std::string NachFilterungValue(std::string_view count)
{
    // Narrower than the value of TIPP-ANZAHL, 99 columns against 108, so the two strings cannot be
    // exchanged even for the same count.
    return PadLeft(std::string(count), 99);
}

std::string NachFilterungValue(int64_t rows)
{
    return NachFilterungValue(ModTools::FormatAnzahl(rows));
}

bool WriteRowCounts(const std::string& iniPath, int64_t rows, std::string* error, const std::string& listPath)
{
    platform::profile::Document ini(iniPath);
    // An empty listPath leaves the name in the companion as it is. The chain ends at the first key
    // that cannot be set, and then nothing is committed.
    const bool set = (listPath.empty() || ini.Set("DATEI ", "Name ", platform::ToUtf8(listPath))) &&
                     ini.Set("SYSTEMAUSWAHL", "TIPP-ANZAHL", TippAnzahlValue(rows)) &&
                     ini.Set("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", NachFilterungValue(rows));
    if (set && ini.Commit())
        return true;
    // A refused Set may leave no error text behind, so the caller gets a sentence naming the file
    // instead of an empty reason.
    if (error)
        *error = ini.Error().empty() ? "Die Begleitdatei " + iniPath + " kann nicht geschrieben werden." : ini.Error();
    return false;
}

std::string NewTipplisteName(const std::tm& now)
{
    // no blanks, and a date that sorts: Tipps_2026-12-15_1323.qxt
    char stamp[40];
    // tm counts years from 1900 and months from 0: 126 and 11 become 2026-12.
    std::snprintf(stamp, sizeof stamp, "Tipps_%04d-%02d-%02d_%02d%02d", now.tm_year + 1900, now.tm_mon + 1,
                  now.tm_mday, now.tm_hour, now.tm_min);
    // a second list in the same minute gets the next free number, whatever
    // the case of an existing list or companion file
    const std::string path = FreeNameInTipFolder(stamp, ".qxt", [](const std::string& p) {
        // A companion left without its list blocks the name too, or the new list would start
        // beside counts of other rows.
        return platform::WhatLiesAt(platform::ResolveCase(TipListSides::Companion(p))).error == 0;
    });
    // A side effect to know about: asking for a name also drops the filter counts held by the open
    // document.
    tiplist::Document::Instance().ForgetFilterCounts();
    return Trim(path);
}

std::string FreeNameInTipFolder(const std::string& stem, const std::string& ending,
                                const std::function<bool(const std::string&)>& alsoTaken)
{
    // The separator is added only where it is missing. An empty folder stays empty, since a lone
    // slash would turn the name into one at the root.
    std::string folder = gTipplistenOrdner;
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    // Taken means that something lies at the name, found in whatever case it is written, or that
    // the caller's own test objects. That test may be empty and is then skipped.
    auto taken = [&alsoTaken](const std::string& p) {
        return platform::WhatLiesAt(platform::ResolveCase(p)).error == 0 || (alsoTaken && alsoTaken(p));
    };
    std::string path = folder + stem + ending;
    // The plain name is tried first, then numbers from 2 on: stem.qxt, stem_2.qxt, stem_3.qxt.
    for (int n = 2; taken(path) && n < 1000; ++n)
        path = folder + stem + "_" + std::to_string(n) + ending;
    return path;
}

std::string NewTipplisteName()
{
    std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    return NewTipplisteName(now);
}

std::string NewNameNotice(const std::string& path)
{
    return "Die neue Datei wird unter folgendem Namen gespeichert:\n\n" + path;
}

void NewTippliste(const std::string& neu)
{
    // The document must be opened on the new list first, because the next line asks it for the
    // companion's path.
    tiplist::Document::Instance().OpenAfresh(neu, TipplisteIniPath(neu));
    WriteTipplisteIni(tiplist::Document::Instance().Companion(), "unbekannt", "");
}

namespace {

// Writes the bytes of the row as they lie in memory, the high half of each byte first: 0x3a
// becomes "3a". The text therefore depends on the layout of TippSatz, and a change of that layout
// makes older journal rows unusable.
std::string zeileHex(const TippSatz& row)
{
    static const char* const hex = "0123456789abcdef";
    const auto* b = reinterpret_cast<const unsigned char*>(&row);
    std::string out;
    for (size_t i = 0; i < sizeof row; ++i) {
        out += hex[b[i] >> 4];
        out += hex[b[i] & 15];
    }
    return out;
}

// The reverse of zeileHex, as strict as that one is regular: exactly two digits for each byte, and
// lower case only. "3a" gives 3 * 16 + 10 = 58. Anything else yields no row, so a damaged journal
// entry is not written into a list.
std::optional<TippSatz> zeileAus(const std::string& text)
{
    if (text.size() != 2 * sizeof(TippSatz))
        return std::nullopt;
    TippSatz row;
    auto* b = reinterpret_cast<unsigned char*>(&row);
    for (size_t i = 0; i < sizeof row; ++i) {
        int v = 0;
        for (char c : {text[2 * i], text[2 * i + 1]}) {
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (d < 0)
                return std::nullopt;
            v = v * 16 + d;
        }
        b[i] = static_cast<unsigned char>(v);
    }
    return row;
}

// The row after the last whole row of the list, on the disk; whatever part
// of a row lay there (a kill in the middle of this write) is replaced.
// The row's number, or -1 with errno set.
int64_t anhaengen(const std::string& listPath, const TippSatz& row)
{
    // the kind asked of the opened file: a pipe put at the list's name is
    // refused, never waited on
    const int fd = platform::OpenRegularFile(listPath, O_WRONLY, 0, lesegrenzen::kTippliste);
    if (fd < 0)
        return -1;
    struct stat st;
    int64_t n = -1;
    if (::fstat(fd, &st) == 0) {
        // The division drops a partial row. With rows of S bytes, a file of 10 * S + 3 bytes has
        // 10 whole rows; the new one is written at 10 * S, over the 3 stray bytes, and is row 11.
        const int64_t ganze = st.st_size / static_cast<int64_t>(sizeof row);
        const off_t at = static_cast<off_t>(ganze * static_cast<int64_t>(sizeof row));
        // The number is given only when the row is written, the file ends right behind it and the
        // data has been flushed. A failure in one of these steps leaves n at -1.
        if (TipListStream::WriteExactly(fd, &row, sizeof row, at) &&
            ::ftruncate(fd, at + static_cast<off_t>(sizeof row)) == 0 && ::fdatasync(fd) == 0)
            n = ganze + 1;
    }
    // close may set errno itself, and the callers report the reason of the failed step from it.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return n;
}
} // namespace

// Adds one row and brings the companion up to date in a fixed order: journal, row, companion,
// journal removed. A kill between these steps leaves a journal from which
// FinishInterruptedTransfer can complete the rest. The result's row number is filled in before the
// companion is written, so it counts only when ok is set.
Direktuebernahme DirektAlsTippreihe(const std::string& listPath, const std::string& iniPath, const TippSatz& row,
                                    const std::string& zahlen)
{
    Direktuebernahme r;
    // Returns false so that a failing step can note its file and reason and leave the pass in one
    // statement.
    auto fehler = [&r](const std::string& datei, int err, const std::string& why) {
        r.datei = datei;
        r.err = err;
        r.error = why;
        return false;
    };
    auto pass = [&](const std::string& list, std::string*) {
        std::string why;
        if (!TipListJournal::Write(list, {TipListJournal::kAnhang, {{"ZEILE", zeileHex(row)}, {"ZAHLEN", zahlen}}},
                                   &why, {}, iniPath)) {
            // the journal is the list's side file: the box names the list
            // with the reason its write met (a full disk)
            const int err = errno;
            // Only a full disk, a used-up quota or a read-only file system is passed on as a
            // number. Other causes go out as 0, and the text in why has to explain them.
            return fehler(list, err == ENOSPC || err == EDQUOT || err == EROFS ? err : 0, why);
        }
        r.zeile = anhaengen(list, row);
        // anhaengen gives its reason in errno alone, so it is read here before another call can
        // change it.
        if (r.zeile < 0)
            return fehler(list, errno, {});
        int err = 0;
        if (!WriteTipplisteIni(iniPath, kDirektText, zahlen, &why, &err))
            return fehler(iniPath, err, why);
        // Last, since until the companion is written the journal is the only record of what is
        // still to be done.
        TipListJournal::Remove(list);
        return true;
    };
    // in place: a failure puts the list, its companion and the journal back
    const auto done = tiplist::Document::Instance().Rewrite(
        listPath, {pass, true, tiplist::Document::Counts::Unknown});
    r.ok = done.ok;
    r.refused = done.refused;
    // These outcomes concern the list as a whole, so the file and number noted by the failing step
    // are cleared and cannot contradict the document's text. After other failures the step's own
    // details stay.
    if (done.refused || done.partlyChanged) {
        // the document's own text names the list and what became of it
        r.error = done.error;
        r.err = 0;
        r.datei.clear();
    }
    return r;
}

bool FinishInterruptedTransfer(const std::string& listPath, const std::string& iniPath, std::string* error)
{
    const auto j = TipListJournal::Read(listPath, iniPath);
    // No journal, or one of another kind, counts as success: there is no direct transfer to
    // finish.
    if (!j || j->kind != TipListJournal::kAnhang)
        return true;
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (const std::string hindernis = TipListJournal::Hindernis(listPath, *j); !hindernis.empty())
        return fail(hindernis);
    const auto row = zeileAus(j->Value("ZEILE"));
    // LAENGE is the length to go back to, cut to whole rows: 10 * S + 3 bytes become 10 * S for
    // rows of S bytes. Because the list is cut back before the row is appended, a repeated run
    // ends with the same rows and does not add the row twice.
    const auto laenge = std::strtoll(j->Value("LAENGE").c_str(), nullptr, 10);
    // the rows it had, then the row again: a row written before the kill is the same row
    if (!row || ::truncate(listPath.c_str(), static_cast<off_t>(laenge / static_cast<int64_t>(sizeof(TippSatz)) *
                                                                 static_cast<int64_t>(sizeof(TippSatz)))) != 0 ||
        anhaengen(listPath, *row) < 0)
        return fail("Eine abgebrochene Direkt-Übernahme in die Tippliste " + listPath +
                    " ließ sich nicht beenden:\r\n" + FileErrorBox::Text(listPath, errno));
    std::string why;
    int err = 0;
    // Counts the rows afresh, so it must follow the append. On failure the journal is kept, and a
    // later call can start over from the same length.
    if (!WriteTipplisteIni(iniPath, kDirektText, j->Value("ZAHLEN"), &why, &err))
        return fail("Eine abgebrochene Direkt-Übernahme in die Tippliste " + listPath +
                    " ließ sich nicht beenden:\r\n" + FileErrorBox::Describe(iniPath, err, why));
    TipListJournal::Remove(*j);
    return true;
}

// Finds a free name by counting up a number in brackets before the ending, which is taken to be
// the last four characters. At least one number is added or raised before the first test, so the
// given path itself is not handed back, even if it is free. Only a path too short for an ending
// returns unchanged.
std::string GetFreeFileName(const std::string& path, int16_t zeros)
{
    if (path.size() < 4)
        return path;
    std::string head = path.substr(0, path.size() - 4);
    const std::string ext = path.substr(path.size() - 4);
    // zeros is the number of noughts before the first 1: 0 starts with (1), 2 starts with (001)
    // and keeps three digits, so (009) is followed by (010).
    const int digits = zeros > 0 ? zeros + 1 : 1;
    bool first = head.empty() || head.back() != ')';
    if (first)
        head += zeros <= 0 ? "(1)" : "(" + std::string(static_cast<size_t>(zeros), '0') + "1)";
    while (true) {
        // Skipped once when the first number has just been added, so that this one is tested
        // before it is raised. A name that already ends in a bracket is raised at once:
        // Liste(1).qxt leads to Liste(2).qxt.
        if (!first) {
            size_t open = head.rfind('(');
            size_t close = open == std::string::npos ? std::string::npos : head.find(')', open);
            if (open == std::string::npos || close == std::string::npos) {
                head += "(1)";
            } else {
                std::string group = head.substr(open, close - open + 1);
                long n = modTippliste::NumericValue(head.substr(open + 1, close - open - 1));
                std::string num = std::to_string((n < 0 ? 0 : n) + 1);
                if (static_cast<int>(num.size()) < digits)
                    num.insert(0, static_cast<size_t>(digits) - num.size(), '0');
                std::string repl = "(" + num + ")";
                // The same group is replaced wherever it occurs: A(1)B(1) becomes A(2)B(2). Moving
                // on by the length of the replacement keeps the search from meeting its own
                // result.
                for (size_t p = 0; (p = head.find(group, p)) != std::string::npos; p += repl.size())
                    head.replace(p, group.size(), repl);
            }
        }
        first = false;
        // free in any case, and for a list with no companion left by another
        if (!SaveOnName::Decide(platform::ResolveCase(head + ext), {ext, platform::IEquals(ext, ".qxt")}).Replaces())
            return head + ext;
    }
}

// An empty path stands for the list that is open in the document.
WahlzahlPruefung CheckWahlzahlen(const std::string& listPathIn)
{
    const std::string listPath = listPathIn.empty() ? tiplist::Document::Instance().Path() : listPathIn;
    return CheckWahlzahlen(listPath, TipplisteIniPath(listPath));
}

// Compares the Systemzahlen of the companion with the numbers in the rows and removes those that
// no row holds any more. The Bankzahlen are not checked and are written back as read. The result
// has an empty reduziert when nothing had to go, and fehler set when the check could not be done.
WahlzahlPruefung CheckWahlzahlen(const std::string& listPath, const std::string& iniPath)
{
    WahlzahlPruefung r;
    // Indexed by number: -1 is not chosen, 1 is chosen but not yet seen in a row, 0 is seen. Only
    // a 1 that is left at the end leads to a removal.
    std::array<int, 51> table;
    table.fill(-1);
    const std::string system = ReadIni("ZAHLENAUSWAHL", "Systemzahlen", "", iniPath);
    const std::string bank = ReadIni("ZAHLENAUSWAHL", "Bankzahlen", "", iniPath);
    auto fail = [&r] {
        r.fehler = "Bei der Wahlzahlen-Prüfung ist ein Fehler aufgetreten!";
        return r;
    };
    {
        std::istringstream in(Trim(system));
        for (std::string part; in >> part;) {
            long v = modTippliste::NumericValue(part);
            // checked before the value is used as an index into the table
            if (v < 0 || v > 50)
                return fail();
            table[static_cast<size_t>(v)] = 1;
        }
    }
    auto anyLeft = [&] {
        for (int n = 1; n <= 50; ++n)
            if (table[static_cast<size_t>(n)] == 1)
                return true;
        return false;
    };
    {
        // the same early end as a row count step would give: once no chosen
        // number is left unseen, the rest of the list cannot change the result
        bool bad = false;
        if (!TipListStream::ReadBlocks(listPath, [&](const TippSatz* rows, int64_t n, int64_t) {
                for (int64_t i = 0; i < n; ++i)
                    for (uint8_t z : rows[i].Zahlen) {
                        // bad tells this stop from the early end below: both return false to the
                        // reader, but only this one is a failure.
                        if (z > 50) {
                            bad = true;
                            return false;
                        }
                        table[z] = 0;
                    }
                return anyLeft();
            }) || bad)
            return fail();   // the companion file stays as it was
    }
    // Each chosen number occurs in the rows, so the companion is not written at all.
    if (!anyLeft())
        return r;
    std::string removedText;
    int removed = 0;
    std::istringstream in(Trim(system));
    std::string reduced;
    for (int n = 1; n <= 50; ++n)
        if (table[static_cast<size_t>(n)] == 1) {
            ++removed;
            removedText += (removedText.empty() ? "" : " ") + TwoDigits(n);
        }
    // Systemzahlen "03 07 12" with no 7 in the rows gives removedText "07" and reduced "03 12".
    // The parts that stay keep their order and their spelling.
    for (std::string part; in >> part;) {
        long v = modTippliste::NumericValue(part);
        if (v >= 1 && v <= 50 && table[static_cast<size_t>(v)] == 1)
            continue;
        reduced += (reduced.empty() ? "" : " ") + part;
    }
    // the counts follow from the texts: a count line that was missing or
    // wrong is written true, never below nought
    const Zahlenwahl wahl(reduced, bank);
    r.reduziert = "Die Anzahl der Wahlzahlen wurde filterbedingt um " + std::to_string(removed) +
                  " reduziert.\nDie neue Anzahl Wahlzahlen beträgt: " + std::to_string(wahl.AnzSystem()) +
                  "\nFolgende(n) Zahl(en) wurden entfernt:\n" + removedText + "\n";
    platform::profile::Document ini(iniPath);
    ini.Set("ZAHLENAUSWAHL", "Systemzahlen", reduced);
    ini.Set("ZAHLENAUSWAHL", "Bankzahlen", bank);
    ini.Set("ZAHLENAUSWAHL", "SZ", std::to_string(wahl.AnzSystem()));
    ini.Set("ZAHLENAUSWAHL", "BZ", std::to_string(wahl.AnzBank()));
    ini.Save();
    return r;
}

} // namespace modDateiOperationen
