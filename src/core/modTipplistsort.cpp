#include "core/modTipplistsort.h"

#include "core/Basefile.h"
#include "core/ModTools_progress.h"
#include "core/Records.h"
#include "core/StatusHook.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "core/modSevMsgbox.h"

#include <filesystem>
#include <unistd.h>
#include <vector>

namespace modTipplistsort {

namespace {

void slipWarning()
{
    modSevMsgbox::ShowMsgBox("ACHTUNG:\nDie Spielscheinnummern müssen neu vergeben werden!",
                             modSevMsgbox::vbExclamation, "Spielscheinnummern gelöscht");
}

} // namespace

SortResult SortTipList(const std::string& path, const std::function<void(const std::string&)>& panel4,
                       bool showResult)
{
    SortResult res;
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        return res;
    auto panel = [&](const std::string& t) {
        if (panel4)
            panel4(t);
        else
            StatusHook::ShowPanelText(4, t);
    };
    panel("");
    constexpr int32_t kMax = Basefile::kZeilen;
    // per IdNr: rows seen and the 1-based number of the last of them
    std::vector<uint32_t> count(static_cast<size_t>(kMax) + 1, 0), last(static_cast<size_t>(kMax) + 1, 0);
    StatusHook::ShowHourglass(true);
    panel("Tippliste wird gelesen...");
    const auto sides = TipListSides::Of(path);
    const std::string& workPath = sides.str;

    auto refuse = [&](const std::string& why) {
        StatusHook::ShowHourglass(false);
        modSevMsgbox::MsgBox("Die Liste konnte nicht sortiert werden" + why, modSevMsgbox::vbCritical,
                             "Zugriffsfehler");
        panel("");
        return res;
    };

    const int64_t n = TipListStream::RowCount(path);
    if (n < 1)
        return refuse("");
    if (!sides.ok())
        return refuse("\n" + sides.error);
    const int64_t step = n / 10 > 1 ? n / 10 : 1;
    int percent = 0;
    std::vector<TippSatz> rows;
    rows.reserve(static_cast<size_t>(n));
    std::string error;
    bool ok = TipListStream::ReadBlocks(
        path,
        [&](const TippSatz* r, int64_t cnt, int64_t first) {
            for (int64_t i = 0; i < cnt; ++i) {
                const TippSatz& t = r[i];
                const int64_t nr = first + i;
                rows.push_back(t);
                if (t.ScheinNrValue() > 0)
                    res.hadSlipNumbers = true;
                if (t.IdNr >= 1 && t.IdNr <= kMax) {
                    ++count[static_cast<size_t>(t.IdNr)];
                    last[static_cast<size_t>(t.IdNr)] = static_cast<uint32_t>(nr);
                }
                if (nr % step == 0) {
                    percent += 10;
                    panel("Tippliste wird gelesen..." + std::to_string(percent) + " %");
                }
            }
            return true;
        },
        &error);
    if (!ok)
        return refuse("\n" + error);
    res.before = static_cast<int64_t>(rows.size());

    panel("sortiere....");
    int32_t id = 1;
    const int64_t k = TipListStream::WriteRows(
        workPath,
        [&](TippSatz* buf, int64_t cap) {
            int64_t m = 0;
            for (; id <= kMax && m < cap; ++id) {
                if (count[static_cast<size_t>(id)] == 0)
                    continue;
                buf[m] = rows[last[static_cast<size_t>(id)] - 1];
                buf[m].SetScheinNr("0");
                ++m;
            }
            return m;
        },
        &error);
    if (k < 0 || !TipListStream::ReplaceByRename(workPath, path, &error)) {
        ::unlink(workPath.c_str());
        return refuse("\n" + error);
    }
    StatusHook::ShowHourglass(false);
    res.sorted = true;
    res.after = k;

    if (k == n) {
        panel(ModTools::FormatAnzahl(n) + " Tippreihen sortiert");
    } else {
        panel(ModTools::FormatAnzahl(k) + (k == 1 ? " Tippreihe " : " Tippreihen ") + " sind übrig");
        if (showResult)
            modSevMsgbox::ShowMsgBox("Die sortierte und bereinigte Tipp-Liste enthält noch " +
                                         ModTools::FormatAnzahl(k) + " Reihen.\n" + ModTools::FormatAnzahl(n - k) +
                                         " Reihen waren mehrfach vorhanden oder fehlerhaft.",
                                     modSevMsgbox::vbInformation, "Sortierung erfolgreich beendet");
    }
    if (res.hadSlipNumbers)
        slipWarning();
    return res;
}

} // namespace modTipplistsort
