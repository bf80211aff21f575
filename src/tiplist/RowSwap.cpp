#include "tiplist/RowSwap.h"
#include "platform/FileAt.h"

#include "tiplist/Document.h"
#include "tiplist/CompanionBefore.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/MadeFiles.h"
#include "core/Quellkennung.h"
#include "core/TipListJournal.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "platform/OpenToRead.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tiplist {

namespace {

std::string rowSwapSumText(uint64_t v)
{
    char buf[17];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, 16);
    return std::string(buf, end);
}

// XXH3 of a file's bytes; nullopt when it cannot be read.
std::optional<uint64_t> rowSwapSumOf(const std::string& path)
{
    const auto s = quellkennung::SummeDerDatei(path, lesegrenzen::kTippliste);
    if (!s || s->laenge < 0)
        return std::nullopt;
    return s->summe;
}

// The companion's bytes, or "" for none (a journal's "-").
bool rowSwapCompanionAs(const std::string& companion, const std::string& bytes, std::string* why)
{
    return platform::PutBackFile(companion, bytes.empty() ? std::nullopt : std::optional<std::string_view>(bytes), why);
}

// A result of the change, with its companion when it is a list: gone
// while the note knows it as the change's (the swap announces the result's
// name before it is written, so its work file's inode is noted under that
// name from the first byte); a user's file there stays.
void rowSwapDropResult(const std::string& result)
{
    if (result.empty())
        return;
    MadeFiles::RemoveOwn(result);
    MadeFiles::RemoveOwn(TipListSides::Companion(result));
}

} // namespace

bool SwapIn(const RowSwap& s, std::string* error)
{
    std::string why;
    auto fail = [&](const std::string& text) {
        if (error)
            *error = text;
        return false;
    };
    auto dropRows = [&] { MadeFiles::RemoveOwn(s.rows); };
    // the journal carries the companion's bytes before and after; the
    // change keeps the copy of before, which puts it back
    CompanionBefore& keeper = ChangeBefore();
    const CompanionBefore::Scope change(keeper);
    const CompanionBefore::Copy& before = keeper.Of(s.companion);
    if (!before.known) {
        dropRows();
        return fail(FileErrorBox::Text(s.companion, before.why.empty() ? before.err : 0, before.why));
    }
    if (!s.result.empty() && platform::WhatLiesAt(s.result).Taken()) {
        dropRows();
        return fail("Die Datei " + s.result + " ist schon vorhanden.");
    }
    const platform::FileAt listAt = platform::WhatLiesAt(s.list);
    const bool listThere = listAt.error == 0;
    // rows the change takes from the open list: the document backs it up
    // first, so that a RESET brings them back
    if (const platform::FileAt rs = platform::WhatLiesAt(s.rows); listThere && rs.error == 0 && rs.size < listAt.size &&
                        !Document::Instance().BackupBeforeRemoving(s.list, s.rows, &why)) {
        dropRows();
        return fail(why);
    }
    // a new list has nothing a kill could mix up with the new companion
    TipListJournal::Entry entry;
    if (listThere) {
        const auto sum = s.rowsSum ? s.rowsSum : rowSwapSumOf(s.rows);
        const platform::FileAt rs = platform::WhatLiesAt(s.rows);
        if (rs.error != 0 || !sum) {
            dropRows();
            return fail(FileErrorBox::Text(s.rows, rs.error ? rs.error : EIO));
        }
        entry = {TipListJournal::kErsatz,
                 {{"QUELLE", std::filesystem::path(s.rows).filename().string()},
                  {"QUELLE_GERAET", std::to_string(rs.device)},
                  {"QUELLE_INODE", std::to_string(rs.inode)},
                  {"QUELLE_LAENGE", std::to_string(rs.size)},
                  {"QUELLE_SUMME", rowSwapSumText(*sum)},
                  {"ALT", TipListJournal::Hex(before.bytes.value_or(std::string()))}}};
        if (!s.result.empty())
            entry.values.emplace_back("ERGEBNIS", s.result);
        if (!TipListJournal::Write(s.list, entry, &why, {}, s.companion)) {
            dropRows();
            return fail(why);
        }
    }
    // from here a failure puts the companion back; the journal goes only
    // once it has. The rows go first: on a full disk their room is what the
    // put-back needs, and without them the next opening puts it back too
    auto undo = [&](const std::string& text) {
        rowSwapDropResult(s.result);
        dropRows();
        std::string back;
        const bool companionBack = keeper.PutBack(s.companion, &back);
        // a companion that stays new keeps its journal: without the rows
        // the next opening puts the companion back
        if (listThere && companionBack)
            TipListJournal::Remove(s.list);
        return fail(companionBack ? text
                                  : text + "\r\nDie Begleitdatei " + s.companion +
                                        " konnte nicht zurückgesetzt werden:\r\n" + back);
    };
    if (!s.writeCompanion(s.rows, &why))
        return undo(why);
    // a result that could not be written holds the change up no more than
    // the time limit would: its writer tells why
    if (s.writeResult) {
        // the result's new companion is the change's as well, so an undo
        // takes it with the result; a file already there is the user's
        const std::string companion = TipListSides::Companion(s.result);
        const bool newCompanion = !platform::WhatLiesAt(companion).Taken();
        MadeFiles::Expect(s.result);
        if (newCompanion)
            MadeFiles::Expect(companion);
        s.writeResult(&why);
        if (newCompanion)
            MadeFiles::Unexpect(companion);
        MadeFiles::Unexpect(s.result);
    }
    if (listThere) {
        int err = 0;
        std::string grund;
        const auto neu = platform::ReadBounded(s.companion, lesegrenzen::kBegleiter, &err, &grund);
        if (!neu && err != ENOENT)
            return undo(FileErrorBox::Text(s.companion, grund.empty() ? err : 0, grund));
        entry.values.emplace_back("NEU", TipListJournal::Hex(neu.value_or(std::string())));
        if (!TipListJournal::Write(s.list, entry, &why, {}, s.companion))
            return undo(why);
    }
    if (!TipListStream::ReplaceByRename(s.rows, s.list, &why))
        return undo(why);
    if (listThere)
        TipListJournal::Remove(s.list);
    return true;
}

bool SwapInCopy(const std::string& from, RowSwap s, std::string* error)
{
    const TipListSides::Sides sides = TipListSides::Of(s.list, s.companion);
    if (!sides.ok()) {
        if (error)
            *error = sides.error;
        return false;
    }
    MadeFiles::RemoveOwn(sides.tmp);
    // another name where anything not the program's lies at the side name
    std::string refusal;
    s.rows = TipListSides::WorkSide(sides.tmp, s.list, &refusal);
    if (s.rows.empty()) {
        if (error)
            *error = refusal;
        return false;
    }
    if (!platform::CopyFileAtomic(from, s.rows, error))
        return false;
    return SwapIn(s, error);
}

bool FinishInterruptedSwap(const std::string& list, const std::string& companion, const TipListJournal::Entry& j,
                           std::string* error)
{
    std::string why;
    auto fail = [&](const std::string& text) {
        if (error)
            *error = "Ein abgebrochener Austausch der Tippreihen der Tippliste " + list +
                     " ließ sich nicht beenden:\r\n" + text;
        return false;
    };
    const std::string rows = (std::filesystem::path(j.datei).parent_path() / j.Value("QUELLE")).string();
    const auto alt = TipListJournal::AusHex(j.Value("ALT"));
    auto neu = j.Has("NEU") ? TipListJournal::AusHex(j.Value("NEU")) : std::nullopt;
    if (!alt || (j.Has("NEU") && !neu))
        return fail("Das Protokoll " + j.datei + " ist unlesbar.");
    const bool renamed = TipListJournal::IstQuelle(list, j);
    // without its rows the swap never came to its rename: undone
    if (neu && !renamed && platform::WhatLiesAt(rows).error == ENOENT)
        neu.reset();
    if (neu && !renamed) {
        // the rows still wait beside the list: they take its place only as
        // the journal knows them, bytes and all
        const auto sum = rowSwapSumOf(rows);
        const platform::FileAt st = platform::WhatLiesAt(rows);
        const bool same = st.error == 0 && std::to_string(st.device) == j.Value("QUELLE_GERAET") &&
                          std::to_string(st.inode) == j.Value("QUELLE_INODE") &&
                          std::to_string(st.size) == j.Value("QUELLE_LAENGE") && sum &&
                          rowSwapSumText(*sum) == j.Value("QUELLE_SUMME");
        if (!same)
            return fail("Die neuen Tippreihen " + rows + " wurden geändert. Die Tippliste und ihre "
                        "Begleitdatei bleiben, wie sie sind.");
        if (!TipListStream::ReplaceByRename(rows, list, &why))
            return fail(why);
    }
    if (!rowSwapCompanionAs(companion, neu ? *neu : *alt, &why))
        return fail(why);
    if (!neu)
        rowSwapDropResult(j.Value("ERGEBNIS"));
    TipListJournal::Remove(j);
    if (!neu)
        MadeFiles::RemoveOwn(rows);
    return true;
}

} // namespace tiplist
