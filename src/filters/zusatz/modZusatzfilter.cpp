#include "filters/zusatz/modZusatzfilter.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"

#include "core/Globals.h"
#include "core/MadeFiles.h"
#include "core/Quellkennung.h"
#include "core/TipListJournal.h"
#include "core/TipListSides.h"
#include "core/SaveOnName.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/modSubroutinen.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "tiplist/Document.h"
#include "tiplist/CompanionBefore.h"
#include "tiplist/RowSwap.h"
#include "tiplist/modConstanten.h"
#include "tiplist/modDateiOperationen.h"
#include "tiplist/BackupPair.h"
#include "platform/profile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <sys/stat.h>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace modZusatzfilter {

namespace {

// The survivor file, written block by block and flushed before the swap.
class SurvivorFile {
public:
    // Made afresh and noted as the program's, so that a killed run leaves
    // nothing the next start does not remove; a file of the user's at the
    // name stays as it is and the run does not start.
    SurvivorFile(const std::string& path, const std::string& listPath) : path_(path), list_(listPath)
    {
        if (MadeFiles::Foreign(path)) {
            error_ = TipListSides::ForeignText(path, listPath);
            return;
        }
        fd_ = platform::CreateFresh(path);
        made_ = fd_ >= 0;
        if (fd_ < 0)
            fail("Anlegen");
        else
            ::flock(fd_, LOCK_EX | LOCK_NB);   // a start clearing what killed runs left passes it by
    }
    ~SurvivorFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    bool Write(const std::vector<TippSatz>& rows)
    {
        const char* p = reinterpret_cast<const char*>(rows.data());
        size_t n = rows.size() * sizeof(TippSatz);
        // summed as written: the swap's journal knows the file by it
        summe_.Add(p, n);
        laenge_ += static_cast<int64_t>(n);
        while (n > 0 && Ok()) {
            const ssize_t w = ::write(fd_, p, n);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                if (w == 0)
                    errno = EIO;
                return fail("Schreiben");
            }
            p += w;
            n -= static_cast<size_t>(w);
        }
        return Ok();
    }
    bool Close()
    {
        if (fd_ < 0)
            return Ok();
        if (::fsync(fd_) != 0)
            fail("Sichern");
        if (::close(fd_) != 0 && Ok())
            fail("Schließen");
        fd_ = -1;
        return Ok();
    }
    const std::string& Path() const { return path_; }
    int64_t Laenge() const { return laenge_; }
    uint64_t Summe() const { return summe_.Wert(); }
    void Drop()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        if (made_ && ::unlink(path_.c_str()) == 0)
            MadeFiles::Forget(path_);
    }

private:
    // named by the list it is to become: the user knows no survivor file
    bool fail(const char* what)
    {
        if (error_.empty())
            error_ = FileErrorBox::Text(list_, errno, std::string("(beim ") + what + " der gefilterten Tippreihen)");
        return false;
    }
    std::string path_, list_, error_;
    int fd_ = -1;
    bool made_ = false;
    quellkennung::Summe summe_;
    int64_t laenge_ = 0;
};

void ShowProgress(const RunOptions& o, int32_t before, int32_t current, int32_t kept, bool stopped, bool finished,
                  double seconds)
{
    if (o.status)
        ModTools::ShowFilterProgress(*o.status, before, current, kept, stopped ? int16_t{-1} : int16_t{0}, finished,
                                     seconds);
}

} // namespace

std::string HeaderKey()
{
    return "BEZ.  ZUSATZFILTER-EINSTELLUNGEN" + std::string(80, ' ') + "GELÖSCHT";
}

std::string ProtocolValue(const std::string& settings, int64_t deleted)
{
    return ProtocolValue(settings, deleted, kValueWidth);
}

std::string ProtocolValue(const std::string& settings, int64_t deleted, int kValueWidth)
{
    const std::string count = ModTools::FormatAnzahl(deleted);
    const int countLen = static_cast<int>(vb::CharCount(count));
    std::string text = settings;
    int textLen = static_cast<int>(vb::CharCount(text));
    if (textLen + countLen > kValueWidth) {
        // room for one blank before the count
        const int room = std::max(0, kValueWidth - countLen - 1);
        text = std::string(vb::LeftChars(text, static_cast<size_t>(room)));
        textLen = room;
    }
    return text + std::string(static_cast<size_t>(std::max(0, kValueWidth - textLen - countLen)), ' ') + count;
}

bool WriteFilterProtocol(const std::string& key, int32_t before, int32_t kept, const std::string& settings,
                         const std::string& iniPath, const std::string& fileNameEntry, std::string* error)
{
    const std::string& ini = iniPath;
    // a caller that takes the reason tells the failure itself
    std::optional<platform::profile::CallerReports> selbstGemeldet;
    if (error)
        selbstGemeldet.emplace();
    auto failed = [&] {
        if (error)
            *error = "Das Protokoll konnte nicht in " + ini + " geschrieben werden.";
        return false;
    };
    if (kept == 0 || kept == before) {
        if (!modSubroutinen::DeleteIniKey("ZUSATZFILTER", key, ini))
            return failed();
        return true;
    }
    if (!modSubroutinen::WriteIni("ZUSATZFILTER", HeaderKey(), " ", ini)
        || !modSubroutinen::WriteIni("ZUSATZFILTER", key, ProtocolValue(settings, int64_t{before} - kept), ini))
        return failed();
    if (!fileNameEntry.empty() && !modSubroutinen::WriteIni("DATEI ", "Name ", fileNameEntry, ini))
        return failed();
    if (!ModTools::WriteFilterCount(kept, ini))
        return failed();
    return true;
}

namespace {
RunResult ZusatzfilterPasses(const std::vector<Criterion>& passes, const RunOptions& o, const PassHook& onPass);
} // namespace

RunResult RunFilter(const Criterion& keep, const RunOptions& o)
{
    return RunPasses({keep}, o);
}

RunResult RunPasses(const std::vector<Criterion>& passes, const RunOptions& o, const PassHook& onPass)
{
    if (!o.targetPath.empty() || o.list.empty())
        return ZusatzfilterPasses(passes, o, onPass);
    // the list is rewritten through its owner: a list that may not be
    // written is refused before the backup, and the windows are told once
    RunResult r;
    // the document backs the open list up at the swap, once the run takes
    // rows: a run that keeps every row copies nothing and leaves RESET as it was
    const auto done = tiplist::RewriteList(
        o.list,
        [&](std::string* error) {
            r = ZusatzfilterPasses(passes, o, onPass);
            if (r.outcome == Outcome::FileError)
                *error = r.error;
            return r.outcome == Outcome::Done;
        },
        o.backup ? tiplist::Document::BackupWhen::AtSwap : tiplist::Document::BackupWhen::None);
    if (done.refused) {
        r = {};
        r.outcome = Outcome::FileError;
        r.refused = true;
        r.error = done.error;
    }
    // as the document settled it at the change's end
    r.backupThere = tiplist::BackupPair::Complete(o.list, o.companion);
    return r;
}

namespace {

// One pass: the rows of `source` judged into `out`. False when it was
// stopped (r.outcome Aborted) or failed (FileError); `out` is then dropped.
bool JudgeRows(const Criterion& keep, const RunOptions& o, const std::string& source, SurvivorFile& out, RunResult& r)
{
    const auto start = std::chrono::system_clock::now();
    r.before = static_cast<int32_t>(std::max<int64_t>(0, TipListStream::CountRows(source).rows));
    const int32_t interval = std::max(1, o.interval ? o.interval(r.before) : ModTools::ProgressInterval(r.before));
    std::vector<TippSatz> passed;
    bool stopped = false;
    std::string readError;
    const bool read = out.Ok() && TipListStream::ReadBlocks(
        source,
        [&](const TippSatz* rows, int64_t n, int64_t first) {
            passed.clear();
            auto judge = [&](int64_t k) {
                if (keep(rows[k])) {
                    passed.push_back(rows[k]);
                    ++r.kept;
                }
            };
            for (int64_t k = 0; k < n; ++k) {
                const auto i = static_cast<int32_t>(first + k);
                if (o.judgeBeforeStep)
                    judge(k);
                if (i % interval == 0) {
                    ShowProgress(o, r.before, i, r.kept, false, false, 0);
                    if (o.progress && !o.progress(i, r.before)) {
                        r.current = i;
                        stopped = true;
                        break;
                    }
                }
                if (!o.judgeBeforeStep)
                    judge(k);
            }
            return out.Write(passed) && !stopped;
        },
        &readError);
    if (!stopped)
        r.current = r.before + 1;
    const bool complete = read && out.Close();
    r.seconds = std::floor(std::chrono::duration<double>(std::chrono::system_clock::now() - start).count());
    if (!complete && !stopped) {
        out.Drop();
        r.outcome = Outcome::FileError;
        r.error = !out.Ok() ? out.Error() : readError;
        // the counts of a failed run mean nothing: the list is as it was
        r.kept = r.before;
        ShowProgress(o, r.before, r.current, r.kept, false, true, r.seconds);
        return false;
    }
    ShowProgress(o, r.before, r.current, r.kept, stopped, true, r.seconds);
    if (stopped) {
        out.Drop();
        r.outcome = Outcome::Aborted;
        return false;
    }
    return true;
}

RunResult ZusatzfilterPasses(const std::vector<Criterion>& passes, const RunOptions& o, const PassHook& onPass)
{
    RunResult r;
    const std::string& list = o.list;
    const std::string& protocolIni = o.protocolIni.empty() ? o.companion : o.protocolIni;
    if (const TipListStream::ListRows count = TipListStream::CountRows(list); count.rows < 0) {
        r.outcome = Outcome::FileError;
        r.error = TipListStream::Unreadable("Die Tippliste", list, count.err);
        return r;
    }
    // the open list's companion as it was, kept by the change: one that
    // cannot be put back is refused before anything is written
    tiplist::CompanionBefore& before = tiplist::ChangeBefore();
    const tiplist::CompanionBefore::Scope change(before);
    const std::string iniPath = o.targetPath.empty() ? protocolIni : std::string();
    if (const auto& ini = before.Of(iniPath); !ini.why.empty()) {
        r.outcome = Outcome::FileError;
        r.error = FileErrorBox::Text(iniPath, 0, ini.why);
        return r;
    }
    // a run into another file backs the open list up before it starts
    if (o.backup && !o.targetPath.empty()) {
        std::string why;
        if (!tiplist::Document::Instance().BackUp(&why)) {
            if (o.sicherungsfehler)
                o.sicherungsfehler(why);
            r.outcome = Outcome::NoBackup;
            return r;
        }
    }
    const int32_t rows0 = static_cast<int32_t>(std::max<int64_t>(0, TipListStream::CountRows(list).rows));
    r.before = r.kept = rows0;
    r.current = rows0 + 1;
    // Each pass judges the survivors of the one before; they wait in the two
    // side files in turn, so the list itself changes once, at the end.
    // other names where anything not the program's lies at the side names
    const std::string survivorNames[2] = {
        platform::FreeWorkName(!o.survivorPath.empty() ? o.survivorPath : TipListSides::Of(list).flt),
        platform::FreeWorkName(modConstanten::TmpPath(list))};
    std::unique_ptr<SurvivorFile> files[2];
    SurvivorFile* result = nullptr;   // the survivors that replace the list; none: the list as it is
    for (size_t p = 0; p < passes.size(); ++p) {
        if (onPass)
            onPass(p, nullptr);
        const size_t slot = files[0] && files[0].get() == result ? 1 : 0;
        files[slot] = std::make_unique<SurvivorFile>(survivorNames[passes.size() == 1 ? 0 : slot], list);
        SurvivorFile& out = *files[slot];
        RunResult pass;
        if (!JudgeRows(passes[p], o, result ? result->Path() : list, out, pass)) {
            if (result)
                result->Drop();
            r.outcome = pass.outcome;
            r.current = pass.current;
            r.error = pass.error;
            r.seconds = pass.seconds;
            if (r.outcome == Outcome::FileError)
                r.kept = r.before;
            if (onPass)
                onPass(p, &pass);
            return r;
        }
        r.current = pass.current;
        r.seconds = pass.seconds;
        // a pass that keeps none or all leaves its rows as they were
        if (pass.kept != 0 && pass.kept != pass.before) {
            if (result)
                result->Drop();
            result = &out;
            r.kept = pass.kept;
        } else {
            out.Drop();
            if (passes.size() == 1)
                r.kept = pass.kept;
        }
        pass.replaced = result == &out;
        if (onPass)
            onPass(p, &pass);
    }

    const bool replacing = result != nullptr;
    auto logged = [&] {
        return o.protocol ? o.protocol(r, &r.error)
                          : WriteFilterProtocol(o.key, r.before, r.kept, o.settings ? o.settings() : std::string(),
                                                protocolIni, o.fileNameEntry, &r.error);
    };
    std::optional<modDateiOperationen::WahlzahlPruefung> pruefung;
    if (o.targetPath.empty()) {
        // the open list: its protocol first, so that its companion never
        // describes rows it does not have; a failed swap puts it back
        r.replaced = replacing;
        // the chosen numbers the new rows no longer hold go with the protocol,
        // so the companion the swap leaves is whole
        const bool imWechsel = o.checkWahlzahlen && o.wahlzahlBericht && protocolIni == o.companion;
        auto companionWritten = [&](const std::string& rows, std::string* error) {
            if (!logged()) {
                *error = r.error;
                return false;
            }
            if (imWechsel)
                pruefung = modDateiOperationen::CheckWahlzahlen(rows, o.companion);
            return true;
        };
        // rows and companion are one change
        const bool swapped = replacing ? tiplist::SwapIn({list, o.companion, result->Path(), result->Summe(),
                                                          companionWritten},
                                                         &r.error)
                                       : companionWritten(list, &r.error);
        if (!swapped) {
            r.replaced = false;
            if (const std::string& why = tiplist::Document::Instance().BackupFailure(); !why.empty()) {
                // the swap stopped before anything changed: no pair, no change
                if (o.sicherungsfehler)
                    o.sicherungsfehler(why);
                r.kept = r.before;
                r.outcome = Outcome::NoBackup;
                return r;
            }
            // a failed swap has dropped its rows and put its companion back
            // (its copy is this one, put back once); a protocol written
            // without a swap or into another file goes back here
            if (!before.PutBack(iniPath))
                r.error += "\r\nDas Protokoll in " + iniPath + " konnte nicht zurückgesetzt werden.";
            r.outcome = Outcome::FileError;
            return r;
        }
    } else {
        if (replacing) {
            // what the new list replaces goes into the trash, as a delete would put it
            SaveOnName::Replacing trash(SaveOnName::Decide(o.targetPath, SaveOnName::kListe));
            if (!trash.ok()) {
                result->Drop();
                r.error = trash.file() + ": " + trash.error();
                r.outcome = Outcome::FileError;
                return r;
            }
            r.replaced = modConstanten::RenameTmpTippliste(list, result->Path(), o.targetPath, r.before, r.kept,
                                                           &r.error);
            if (!r.replaced) {
                result->Drop();
                r.outcome = Outcome::FileError;
                return r;
            }
            trash.Done();
        }
        if (!logged()) {
            r.outcome = Outcome::FileError;
            return r;
        }
    }
    if (o.checkWahlzahlen && o.wahlzahlBericht)
        o.wahlzahlBericht(pruefung ? *pruefung : modDateiOperationen::CheckWahlzahlen(o.targetPath.empty() ? list
                                                                                                  : o.targetPath));
    else if (o.checkWahlzahlen && o.wahlzahlen)
        o.wahlzahlen(o.targetPath.empty() ? list : o.targetPath);
    return r;
}

} // namespace

std::string FailureText(const RunResult& r)
{
    if (r.outcome != Outcome::FileError)
        return {};
    if (r.refused)
        return r.error;
    std::string t = "Beim Filtern ist ein Dateifehler aufgetreten:\r\n" + r.error;
    if (!r.replaced)
        t += "\r\n" + TipListSides::ListKeptWords();
    if (r.backupThere)
        t += "\r\nDie Sicherungskopie bleibt für die Rücknahme erhalten.";
    return t;
}

std::string FailureTitle(const RunResult& r)
{
    return r.refused ? "Tippliste schreibgeschützt" : "Dateifehler";
}

} // namespace modZusatzfilter
