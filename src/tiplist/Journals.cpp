#include "tiplist/Journals.h"
#include "platform/FileAt.h"

#include "core/FileErrorBox.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "platform/OpenToRead.h"
#include "tiplist/BackupPair.h"
#include "tiplist/Document.h"
#include "tiplist/RowSwap.h"
#include "tiplist/modDateiOperationen.h"

#include <cerrno>

#include <array>
#include <filesystem>
#include <sys/stat.h>

namespace tiplist::journals {

namespace {

bool journalsRestore(const std::string& list, const std::string& companion, const TipListJournal::Entry&,
                     std::string* error)
{
    return BackupPair::FinishPutBack(list, companion, error);
}

bool journalsTransfer(const std::string& list, const std::string& companion, const TipListJournal::Entry&,
                      std::string* error)
{
    return modDateiOperationen::FinishInterruptedTransfer(list, companion, error);
}

// The companion's counts of the rows the list holds; false with the box's
// text when the companion cannot take them.
bool journalsCountRows(const std::string& list, const std::string& companion, std::string* error)
{
    const int64_t rows = TipListStream::CountRows(list).rows;
    // a list that cannot be read is named as it opens
    return rows < 0 || modDateiOperationen::WriteRowCounts(companion, rows, error);
}

struct JournalsRow {
    std::string_view kind;
    Completer completer;
};

// kind -> completer; a null completer is filled in by its folder at start
std::array<JournalsRow, 8>& journalsTable()
{
    static std::array<JournalsRow, 8> table{{
        {TipListJournal::kReset, &journalsRestore},
        {TipListJournal::kAnhang, &journalsTransfer},
        {TipListJournal::kZurueck, &FinishInterruptedRollback},
        {TipListJournal::kErsatz, &FinishInterruptedSwap},
        {TipListJournal::kFilter, nullptr},
        {TipListJournal::kMark, nullptr},
        {TipListJournal::kMarkAlle, nullptr},
        {TipListJournal::kMakro, nullptr},
    }};
    return table;
}

} // namespace

bool Register(std::string_view kind, Completer completer)
{
    for (JournalsRow& row : journalsTable())
        if (row.kind == kind) {
            row.completer = completer;
            return true;
        }
    return false;
}

Outcome FinishInterrupted(const std::string& list, const std::string& companion)
{
    Outcome o;
    // a folder, pipe or device at the journal's name is no journal: the
    // list opens as with none, and the change that needs the name tells it
    const TipListSides::Sides s = TipListSides::Of(list, companion);
    const bool keinJournal = s.ok() && !TipListSides::SpecialFileText(s.jrn, list).empty();
    std::optional<TipListJournal::Entry> j;
    if (!keinJournal)
        j = TipListJournal::Read(list, companion);
    if (!j) {
        o.pair = BackupPair::Recover(list, companion);
        return o;
    }
    if (std::string hindernis = TipListJournal::Hindernis(list, *j); !hindernis.empty()) {
        o.art = Outcome::Art::Refused;
        o.text = std::move(hindernis);
        if (platform::WhatLiesAt(j->datei).RegularAtName())
            o.journal = j;
        if (BackupPair::Complete(list, companion))
            o.backup = TipListSides::Of(list, companion).bak;
        // the file it was written for may be here under another name
        const std::string owner = TipListJournal::ListeDes(*j);
        if (!owner.empty() && !platform::SameFileAt(owner, list))
            o.owner = owner;
        return o;
    }
    Completer completer = nullptr;
    for (const JournalsRow& row : journalsTable())
        if (row.kind == j->kind)
            completer = row.completer;
    if (!completer) {
        o.art = Outcome::Art::Failed;
        o.text = "Das Protokoll\n" + j->datei + "\neines abgebrochenen Laufs der Tippliste\n" + list +
                 "\nkann hier nicht angewandt werden. Die Tippliste bleibt, wie sie ist.";
        return o;
    }
    std::string why;
    if (!completer(list, companion, *j, &why)) {
        o.art = Outcome::Art::Failed;
        o.text = why.empty() ? "Das Protokoll " + j->datei + " ließ sich nicht anwenden." : why;
        return o;
    }
    // the change a kill cut off is finished or undone: its backup pair
    // settled as its end would have
    o.pair = BackupPair::Recover(list, companion);
    o.art = Outcome::Art::Done;
    return o;
}

bool Discard(const Outcome& refused, const std::string& list, const std::string& companion, std::string* error)
{
    if (refused.art != Outcome::Art::Refused || !refused.journal)
        return false;
    // a journal that cannot be trusted may still name its kind in its
    // first line
    const auto bytes = platform::ReadStart(refused.journal->datei, 64);
    const std::string kind = bytes ? bytes->substr(0, bytes->find_first_of("\r\n")) : refused.journal->kind;
    if (!TipListJournal::Remove(*refused.journal)) {
        *error = FileErrorBox::Text(refused.journal->datei, errno);
        return false;
    }
    // a swap writes the companion before the rows take the list's place: old
    // rows go with the companion of the pair made before it, other rows
    // with a companion that counts them; a row's transfer writes the
    // companion from the rows after the row
    bool ok = true;
    if (kind == TipListJournal::kErsatz && !BackupPair::CompanionOfPairRows(list, companion))
        ok = journalsCountRows(list, companion, error);
    else if (kind == TipListJournal::kAnhang)
        ok = modDateiOperationen::WriteTipplisteIni(companion, modDateiOperationen::kDirektText, "", error);
    // the pair as the change's end would have left it
    BackupPair::Recover(list, companion);
    return ok;
}

} // namespace tiplist::journals
