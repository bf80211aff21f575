#pragma once
// The "before" copy of a companion: its bytes as a change of the list found
// them, kept once for the whole change and put back at most once when the
// change fails or stops. The change of the open list keeps it
// (`Document::Replace`, `Document::Before()`); a swap, a filter's protocol
// and the document's own rollback ask it instead of reading their own, so
// every part of one change puts back the same bytes, once.
#include <map>
#include <optional>
#include <string>

namespace tiplist {

class CompanionBefore {
public:
    struct Copy {
        std::string path;
        std::optional<std::string> bytes;   // nullopt: no file there
        bool known = false;                 // read whole, or no file there
        int err = 0;                        // why not: the system's error ...
        std::string why;                    // ... or the bound it passed
    };

    // The change's copy of `path`, read when first asked ("" is a file never there).
    const Copy& Of(const std::string& path);
    // `path` as its copy holds it, once a change: a later call leaves the
    // file alone and gives true (the first one tells a failure, once). A
    // copy never asked for is no copy: true, nothing done. A file unread
    // before is back only when it is gone.
    bool PutBack(const std::string& path, std::string* why = nullptr);
    // Whether `path` was put back in this change, whole.
    bool PutBackDone(const std::string& path) const;
    // Noted as put back by the caller (with other files in one go).
    void PutBackBy(const std::string& path, bool ok);

    // A change: the copies live while its outermost scope does; a scope
    // opened inside another is part of it.
    class Scope {
    public:
        explicit Scope(CompanionBefore& keeper);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CompanionBefore& keeper_;
    };

private:
    struct Kept {
        Copy copy;
        std::optional<bool> putBack;   // the first put-back's answer
    };
    std::map<std::string, Kept> kept_;
    int depth_ = 0;
};

// The keeper of the change that runs now (the open list's document's),
// asked by the parts of a change below the document.
CompanionBefore& ChangeBefore();

} // namespace tiplist
