/*
 * Thins out a tip list by how its rows score against past draws, keeping those whose counts lie
 * within the limits of the ticked classes. RunFilter wraps the run in one rewrite of the list;
 * inside it the limits are parsed, a criterion is built per class and RunPasses applies them in
 * turn. The passes share one counter, which is built when a pass starts and freed when it ends.
 * The outcome goes into the companion file through WriteFilterProtocol.
 */
#include "filters/dialogs/modErfolgteZiehungen.h"

#include "core/Globals.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/modSubroutinen.h"
#include "filters/zusatz/modZusatzfilter.h"
#include "platform/WorkFile.h"
#include "tiplist/Document.h"
#include "tiplist/modDateiOperationen.h"
#include "platform/profile.h"
#include <memory>
#include <optional>

#include <cmath>
#include <filesystem>

namespace modErfolgteZiehungen {

namespace {

// A protocol line is 120 characters wide: 19 for the key with its equals sign, which leaves 101
// for the value.
constexpr int kLineWidth = 120;
// "Erfolgte Ziehungen="
constexpr int kKeyWidth = 19;

void SetPanel4(const Options& o, const std::string& text)
{
    // Without a status bar, or with fewer than four panels, the text is dropped silently.
    if (o.status && o.status->PanelCount() >= 4)
        o.status->SetPanelText(4, text);
}

} // namespace

std::string HeaderKey()
{
    // 10 + 9 characters put the second heading at column 19, where the values begin, and 20 + 73 +
    // 8 more fill the line to 120. Changing a heading means changing its padding.
    return "FILTERNAME" + std::string(9, ' ') + "FILTER-EINSTELLUNGEN" + std::string(73, ' ') + "GELÖSCHT";
}

std::string ProtocolValue(const std::string& settings, int64_t deleted)
{
    return modZusatzfilter::ProtocolValue(settings, deleted, kLineWidth - kKeyWidth);
}

bool WriteFilterProtocol(int32_t rowsAtStart, int32_t rowsNow, const std::string& settings,
                         const std::string& iniPath, std::string* error)
{
    const std::string& ini = iniPath;
    // a caller that takes the reason tells the failure itself
    std::optional<platform::profile::CallerReports> selbstGemeldet;
    // Lives until the function returns, so it covers all the writes below.
    if (error)
        selbstGemeldet.emplace();
    // Returns false so that it can end an || chain, filling the reason on the way.
    auto failed = [&] {
        if (error)
            *error = "Das Protokoll konnte nicht in " + ini + " geschrieben werden.";
        return false;
    };
    // With no row removed this filter's own entry is deleted; heading and row count are not
    // touched.
    if (rowsNow == rowsAtStart)
        return modSubroutinen::DeleteIniKey("FILTER", kKey, ini) || failed();
    // The writes run in this order and stop at the first failure, leaving earlier ones in place.
    // The difference is taken in 64 bits: 1000 rows reduced to 940 record 60 deleted.
    if (!modSubroutinen::WriteIni("FILTER", HeaderKey(), " ", ini)
        || !modSubroutinen::WriteIni("FILTER", kKey, ProtocolValue(settings, int64_t{rowsAtStart} - rowsNow), ini)
        || !ModTools::WriteFilterCount(rowsNow, ini))
        return failed();
    return true;
}

std::optional<int16_t> Grenze(const std::string& text)
{
    const double v = vb::Val(text);
    // CInt's range: a half below -32768.5 or from 32767.5 on overflows
    if (!(v >= -32768.5 && v < 32767.5))
        return std::nullopt;
    // 2.5 becomes 2 and 3.5 becomes 4.
    const double r = std::nearbyint(v);   // the default rounding mode: half to even
    return static_cast<int16_t>(r);
}

namespace {
Result ErfolgteZiehungenPasses(const std::vector<modTrefferzaehlung::Zahlenmenge>& draws,
                               const std::array<Klasse, 4>& klassen, const Options& o);
} // namespace

Result RunFilter(const std::vector<modTrefferzaehlung::Zahlenmenge>& draws, const std::array<Klasse, 4>& klassen,
                 const Options& o)
{
    if (o.list.empty())
        return {};
    // all passes are one rewrite of the list: refused as a whole when it
    // may not be written, and the windows told once at the end
    Result res;
    const auto done = tiplist::RewriteList(o.list, [&](std::string* error) {
        res = ErfolgteZiehungenPasses(draws, klassen, o);
        if (res.outcome == Outcome::FileError)
            *error = res.error;
        // True also for a failure that came after the list had been replaced, which shows as rows
        // differing from before. An abort leaves both equal and gives false.
        return res.outcome == Outcome::Done || res.rows != res.before;
    });
    if (done.refused) {
        // A refusal discards whatever the result held, so no row counts or settings from it reach
        // the caller.
        res = {};
        res.outcome = Outcome::FileError;
        res.refused = true;
        res.error = done.error;
    }
    return res;
}

namespace {

Result ErfolgteZiehungenPasses(const std::vector<modTrefferzaehlung::Zahlenmenge>& draws,
                               const std::array<Klasse, 4>& klassen, const Options& o)
{
    Result res;
    const std::string& list = o.list;
    const int64_t rows0 = list.empty() ? -1 : TipListStream::CountRows(list).rows;
    // A list that cannot be counted returns the default result, before any limit is read.
    if (rows0 < 0)
        return res;
    std::array<int16_t, 4> min{}, max{};
    // All ticked classes are parsed before the first pass, so a bad limit in the last one still
    // leaves the list untouched. Limits of unticked classes are not read.
    for (size_t i = 0; i < 4; ++i) {
        if (!klassen[i].ticked)
            continue;
        auto lo = Grenze(klassen[i].minText), hi = Grenze(klassen[i].maxText);
        if (!lo || !hi) {
            res.outcome = Outcome::BadLimit;
            SetPanel4(o, "Fehler!");
            return res;
        }
        min[i] = *lo;
        max[i] = *hi;
    }
    res.before = res.rows = static_cast<int32_t>(rows0);
    res.outcome = Outcome::Done;
    res.settings = " ";
    // the ticked classes with a period, each one pass over the survivors of
    // the one before; the list changes once, after the last
    std::vector<modZusatzfilter::Criterion> passes;
    std::vector<const Klasse*> laeufe;
    std::vector<std::string> settingsAfter;
    // the counter of the running pass's period, made when it starts
    std::unique_ptr<modTrefferzaehlung::Teilmengenzaehler> zaehler;
    for (size_t i = 0; i < 4; ++i) {
        const Klasse& kl = klassen[i];
        // The period includes both ends: von 10, bis 10 is one draw. A ticked class whose bis lies
        // below von is skipped without an error.
        if (!kl.ticked || kl.bis - kl.von + 1 < 1)
            continue;
        const auto k = static_cast<size_t>(Trefferzahl(static_cast<int>(i)));
        const int32_t lo = min[i], hi = max[i];
        // The counter is captured by reference because it does not exist yet; the criterion may
        // run only while its pass has one. k, lo and hi are copied, as they end with this loop
        // step.
        passes.push_back(
            [&zaehler, k, lo, hi](const TippSatz& row) { return Behalten(zaehler->Zaehle(row.Zahlen)[k], lo, hi); });
        // Stays index for index with passes, since the callback looks up the period by pass
        // number.
        laeufe.push_back(&kl);
        // Each text extends the one before, so the last describes all passes.
        settingsAfter.push_back((settingsAfter.empty() ? res.settings : settingsAfter.back()) + kl.caption + " " +
                                kl.minText + "-" + kl.maxText + "; ");
    }
    // With nothing to run the outcome stays Done and the rows unchanged, but the number check is
    // still reported.
    if (passes.empty()) {
        if (o.wahlzahlen)
            o.wahlzahlen(modDateiOperationen::CheckWahlzahlen(list, o.companion));
        return res;
    }
    modZusatzfilter::RunOptions ro;
    ro.list = o.list;
    ro.companion = o.companion;
    ro.status = o.status;
    ro.progress = o.progress;
    // backed up at the swap, once the passes take rows
    ro.sicherungsfehler = o.sicherungsfehler;
    ro.wahlzahlBericht = o.wahlzahlen;
    const std::string& settings = settingsAfter.back();
    ro.protocol = [&](const modZusatzfilter::RunResult& run, std::string* error) {
        // If nothing was replaced, the unchanged row count is passed on, which makes
        // WriteFilterProtocol delete the entry.
        return WriteFilterProtocol(res.before, run.replaced ? run.kept : run.before, settings, o.companion, error);
    };
    int32_t rowsNow = res.rows;
    const modZusatzfilter::RunResult run = modZusatzfilter::RunPasses(
        passes, ro, [&](size_t p, const modZusatzfilter::RunResult* pass) {
            // A null result announces the start of pass p; the second call brings its result.
            if (!pass) {
                zaehler = std::make_unique<modTrefferzaehlung::Teilmengenzaehler>(draws, laeufe[p]->von, laeufe[p]->bis);
                SetPanel4(o, "Filtervorgang läuft, bitte warten...");
                return;
            }
            zaehler.reset();
            // Counts a pass that failed or was aborted as well.
            ++res.passes;
            if (pass->outcome != modZusatzfilter::Outcome::Done)
                return;
            if (pass->replaced)
                rowsNow = pass->kept;
            if (o.status)
                ModTools::ShowFilterProgress(*o.status, res.before, pass->current, rowsNow, 0, true, 0);
        });
    if (run.outcome == modZusatzfilter::Outcome::Aborted) {
        // list and companion file as before the run
        res.outcome = Outcome::Aborted;
        if (o.status)
            ModTools::ShowFilterProgress(*o.status, res.before, run.current, res.before, -1, true, 0);
        return res;
    }
    if (run.outcome == modZusatzfilter::Outcome::NoBackup) {
        res.outcome = Outcome::NoBackup;
        return res;
    }
    if (run.outcome != modZusatzfilter::Outcome::Done) {
        res.outcome = Outcome::FileError;
        res.error = run.error;
        // The list may already have been replaced when the error came; rows then has to show the
        // new count, because RunFilter compares it with before.
        if (run.replaced)
            res.rows = run.kept;
        SetPanel4(o, "Fehler!");
        return res;
    }
    res.rows = run.replaced ? run.kept : run.before;
    // Set on success alone; the earlier exits keep the single blank.
    res.settings = settings;
    return res;
}

} // namespace

} // namespace modErfolgteZiehungen
