#pragma once
// Rows by IdNr, a recorder of the status-bar texts and of the modals shown,
// for tests of whole-list passes.
#include "TipRows.h"

#include "core/Records.h"
#include "core/StatusHook.h"
#include "core/modGetID.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace testenv {

// A row of five ascending numbers with its IdNr.
inline TippSatz RowOf(std::vector<int> z, int32_t flags = 0, uint8_t mark = 0, const std::string& schein = "1234567")
{
    TippSatz t;
    std::sort(z.begin(), z.end());
    for (int i = 0; i < 5; ++i)
        t.Zahlen[i] = static_cast<uint8_t>(z[static_cast<size_t>(i)]);
    t.IdNr = modGetID::IdNr5(t.Zahlen);
    t.FilterFlags = flags;
    t.FilterTreffer = static_cast<uint8_t>(__builtin_popcount(static_cast<unsigned>(flags)));
    t.Markiert = mark;
    t.Eurozahlen[0] = 3;
    t.Eurozahlen[1] = 9;
    t.SetScheinNr(schein);
    return t;
}

// A row of the combination with that IdNr.
inline TippSatz RowOfId(int32_t id, int32_t flags = 0, uint8_t mark = 0, const std::string& schein = "1234567")
{
    uint8_t z[5];
    modGetID::ZahlenFromIdNr5(id, z);
    return RowOf({z[0], z[1], z[2], z[3], z[4]}, flags, mark, schein);
}

inline std::string Bytes(const std::vector<TippSatz>& rows)
{
    return std::string(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(TippSatz));
}

inline std::vector<int32_t> Ids(const std::vector<TippSatz>& rows)
{
    std::vector<int32_t> v;
    for (const auto& r : rows)
        v.push_back(r.IdNr);
    return v;
}

// Records what the passes show in the status bar while it lives.
class StatusRecorder {
public:
    StatusRecorder()
    {
        StatusHook::SetPanelTextHook([this](int panel, const std::string& text) {
            last[panel] = text;
            all[panel].push_back(text);
        });
        StatusHook::SetHourglassHook([this](bool busy) { hourglass = busy; });
    }
    ~StatusRecorder()
    {
        StatusHook::SetPanelTextHook({});
        StatusHook::SetHourglassHook({});
    }
    std::map<int, std::string> last;
    std::map<int, std::vector<std::string>> all;
    bool hourglass = false;
};

// The modals shown while it lives, one "kind<TAB>title<TAB>text" line each.
class ModalLog {
public:
    explicit ModalLog(std::string path) : path_(std::move(path)) { ::setenv("TIRVO_TEST_LOG", path_.c_str(), 1); }
    ~ModalLog() { ::unsetenv("TIRVO_TEST_LOG"); }
    std::vector<std::string> Lines() const
    {
        std::ifstream f(path_);
        std::vector<std::string> out;
        for (std::string l; std::getline(f, l);)
            out.push_back(l);
        return out;
    }

private:
    std::string path_;
};

} // namespace testenv
