#include "tiplist/Document.h"

#include "core/Globals.h"
#include "core/TipListSides.h"
#include "core/modSevMsgbox.h"
#include "platform/TextFile.h"
#include "tiplist/modFunc.h"
#include "platform/WorkFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tiplist {

namespace {

// One file as it was before a pass: its bytes, or that it was not there. A
// file that could not be read (or was too large to keep) is not put back.
struct DocumentFileBefore {
    std::string path;
    bool kept = false;
    bool existed = false;
    const std::string* bytes = nullptr;

    // The bytes go into `into`, whose room is kept from pass to pass: fresh
    // pages for a whole list cost more than reading it.
    static DocumentFileBefore Of(const std::string& path, int64_t maxBytes, std::string& into)
    {
        DocumentFileBefore f;
        f.path = path;
        f.bytes = &into;
        struct stat st;
        if (path.empty()) {
            f.kept = true;   // nothing there to put back
            return f;
        }
        if (::stat(path.c_str(), &st) != 0) {
            f.kept = errno == ENOENT;
            return f;
        }
        if (!S_ISREG(st.st_mode) || st.st_size > maxBytes)
            return f;
        // read at its known length in one go: a whole list is kept on every
        // in-place pass
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return f;
        into.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < into.size()) {
            const ssize_t n = ::read(fd, into.data() + done, into.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        char more;
        const bool whole = done == into.size() && ::read(fd, &more, 1) == 0;
        ::close(fd);
        if (!whole)
            return f;
        f.kept = f.existed = true;
        return f;
    }
    // Whether the file differs from what was kept.
    bool Changed() const
    {
        if (path.empty())
            return false;
        int err = 0;
        auto now = platform::ReadFileBytes(path, &err);
        if (!now)
            return existed || err != ENOENT;
        return !existed || *now != *bytes;
    }
};

// Everything a failed in-place pass may have touched.
struct DocumentSnapshot {
    DocumentFileBefore list, companion, journal;
    std::string companionBytes, journalBytes;
    std::array<int32_t, 31> summen{};
    std::array<int32_t, 16> anzahl{};
    std::array<uint8_t, 31> verwendet{};

    // True when every file is as it was again.
    bool PutBack(std::string* error) const
    {
        gFiltersummen = summen;
        gFilterAnzahl = anzahl;
        gFilterVerwendet = verwendet;
        if (!list.kept || !companion.kept || !journal.kept)
            return false;
        std::vector<std::unique_ptr<platform::WorkFile>> files;
        std::vector<const DocumentFileBefore*> gone;
        for (const DocumentFileBefore* f : {&list, &companion}) {
            if (!f->Changed())
                continue;
            if (!f->existed) {
                gone.push_back(f);
                continue;
            }
            auto w = std::make_unique<platform::WorkFile>(f->path);
            w->Write(f->bytes->data(), f->bytes->size());
            files.push_back(std::move(w));
        }
        std::vector<platform::WorkFile*> batch;
        for (auto& w : files)
            batch.push_back(w.get());
        if (!batch.empty() && !platform::CommitAll(batch, error))
            return false;
        for (const DocumentFileBefore* f : gone)
            if (::unlink(f->path.c_str()) != 0 && errno != ENOENT)
                return false;   // a file the pass made is still there
        // the journal last: until the files are back it mends a kill
        if (journal.Changed()) {
            if (!journal.existed)
                return ::unlink(journal.path.c_str()) == 0 || errno == ENOENT;
            platform::WorkFile w(journal.path);
            return w.Write(journal.bytes->data(), journal.bytes->size()) && w.Commit();
        }
        return true;
    }
};

// A failed pass whose changes could not be undone: the user learns what
// mends the list. Its journal (left as the pass wrote it) completes the pass
// at the next opening; a backup pair is kept for a RESET.
void tellPartlyChanged(const std::string& list, const std::string& companion, const std::string& why)
{
    const TipListSides::Sides sides = TipListSides::Of(list, companion);
    std::error_code ec;
    const bool journal = sides.ok() && std::filesystem::exists(sides.jrn, ec);
    const bool pair = sides.ok() && std::filesystem::exists(sides.bak, ec);
    if (pair)
        modFunc::KeepBackupPair(list, companion);
    std::string text = "Die Tippliste\n" + list + "\nwurde nur teilweise geändert und ließ sich nicht wiederherstellen" +
                       (why.empty() ? "." : ":\n" + why) + "\n";
    if (journal)
        text += "\nBeim nächsten Öffnen der Tippliste wird der abgebrochene Lauf zu Ende geführt.";
    if (pair)
        text += "\nRESET stellt sie aus der Sicherungskopie " + sides.bak + " wieder her; diese bleibt erhalten.";
    if (!journal && !pair)
        text += "\nBitte prüfen Sie die Tippliste.";
    modSevMsgbox::ShowMsgBox(text, modSevMsgbox::vbCritical, "Tippliste");
}

} // namespace

Document& Document::Instance()
{
    static Document doc;
    return doc;
}

const std::string& Document::Path() const
{
    return gTipplisteDatei;
}

const std::string& Document::Companion() const
{
    return gTipplisteIni;
}

bool Document::HasList() const
{
    return Path().find_first_not_of(' ') != std::string::npos;
}

void Document::Open(const std::string& path, const std::string& companion)
{
    if (path.empty())
        return Forget();
    std::string().swap(listBytes_);
    gTipplisteDatei = path;
    gTipplisteIni = companion.empty() ? TipListSides::Companion(path) : companion;
    notify({Change::Opened});
}

void Document::Close()
{
    Unbind();
    std::string().swap(listBytes_);
    notify({Change::Closed});
}

void Document::Release()
{
    Unbind();
    notify({Change::Released});
}

void Document::Forget()
{
    gTipplisteDatei.clear();
    gTipplisteIni.clear();
}

bool SwapInWithCompanion(const std::string& companion, const std::function<bool(std::string*)>& writeCompanion,
                         const std::function<bool(std::string*)>& swapRows, std::string* error)
{
    int err = 0;
    const auto before = platform::ReadFileBytes(companion, &err);
    if (!before && err != ENOENT) {
        if (error)
            *error = companion + ": " + std::strerror(err);
        return false;
    }
    if (!writeCompanion(error))
        return false;
    if (swapRows(error))
        return true;
    if (before)
        platform::WriteFileAtomic(companion, *before);
    else
        ::unlink(companion.c_str());
    return false;
}

TemporaryList::TemporaryList(const std::string& path, const std::string& companion)
    : path_(gTipplisteDatei), companion_(gTipplisteIni)
{
    gTipplisteDatei = path;
    gTipplisteIni = companion;
}

TemporaryList::~TemporaryList()
{
    gTipplisteDatei = std::move(path_);
    gTipplisteIni = std::move(companion_);
}

bool Document::Bind(const std::string& path)
{
    Unbind();
    // a missing file is not created here; one that cannot be written is
    // bound for reading all the same
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (!rows_.Open(path) && !rows_.Open(path, true))
        return false;
    return true;
}

void Document::Unbind()
{
    rows_.Close();
}

Document::Result Document::Replace(const Pass& pass)
{
    Result r;
    if (!HasList() || !pass.run) {
        r.error = "Es ist keine Tippliste geöffnet.";
        return r;
    }
    const std::string list = Path();
    if (inPass_) {
        // part of the pass that runs now: it has checked and tells the end
        r.ok = pass.run(list, &r.error);
        return r;
    }
    r.error = Refusal(list);
    if (!r.error.empty()) {
        r.refused = true;
        return r;
    }
    Release();
    std::optional<DocumentSnapshot> before;
    if (pass.inPlace) {
        const TipListSides::Sides sides = TipListSides::Of(list, Companion());
        before.emplace();
        before->list = DocumentFileBefore::Of(list, kSnapshotMaxBytes, listBytes_);
        before->companion = DocumentFileBefore::Of(Companion(), kSnapshotMaxBytes, before->companionBytes);
        before->journal = DocumentFileBefore::Of(sides.ok() ? sides.jrn : std::string(), kSnapshotMaxBytes,
                                                 before->journalBytes);
        before->summen = gFiltersummen;
        before->anzahl = gFilterAnzahl;
        before->verwendet = gFilterVerwendet;
    }
    inPass_ = true;
    try {
        r.ok = pass.run(list, &r.error);
    } catch (...) {
        // a pass that throws has failed as well: put back what it touched
        inPass_ = false;
        const bool back = before && before->PutBack(nullptr);
        notify({Change::RowsKept, !before || back ? Counts::Unchanged : Counts::Unknown});
        throw;
    }
    inPass_ = false;
    if (r.ok) {
        notify({Change::RowsReplaced, pass.counts});
        return r;
    }
    if (before) {
        std::string why;
        r.rolledBack = before->PutBack(&why);
        if (!r.rolledBack) {
            if (!why.empty())
                r.error += (r.error.empty() ? "" : "\n") + why;
            tellPartlyChanged(list, Companion(), why);
        }
    }
    // a pass through a work file left the list as it was; an in-place pass
    // that could not be undone leaves counts that must be taken afresh
    notify({Change::RowsKept, !before || r.rolledBack ? Counts::Unchanged : Counts::Unknown});
    return r;
}

Document::Result Document::Rewrite(const std::string& path, const Pass& pass)
{
    if (IsOpenList(path))
        return Replace(pass);
    Result r;
    r.error = Refusal(path);
    r.refused = !r.error.empty();
    if (!r.refused && pass.run)
        r.ok = pass.run(path, &r.error);
    return r;
}

bool Document::IsOpenList(const std::string& path) const
{
    if (!HasList() || path.empty())
        return false;
    if (path == Path())
        return true;
    std::error_code ec;
    return std::filesystem::equivalent(path, Path(), ec);
}

std::string Document::Refusal(const std::string& list)
{
    std::string why;
    struct stat st;
    // a list not there yet is made by the pass
    if (::stat(list.c_str(), &st) != 0 || platform::MayRewrite(list, &why))
        return {};
    return "Die Tippliste\n" + list + "\nist " + why + " und wird nicht verändert.";
}

void Document::RowsReplacedElsewhere(Counts counts)
{
    if (inPass_)
        return;   // the pass's end tells it, once
    notify({Change::RowsReplaced, counts});
}

int Document::Observe(Observer observer)
{
    const int id = nextId_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void Document::StopObserving(int id)
{
    std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
}

void Document::notify(const Notice& n)
{
    // an observer may stop observing while it is told
    const auto observers = observers_;
    for (const auto& [id, observer] : observers)
        if (observer)
            observer(n);
}

} // namespace tiplist
