#include "analysis/modTrefferbilanz.h"

#include "core/FileErrorBox.h"

#include "analysis/tiprowcompare/TipRowTable.h"
#include "core/Klassenzaehler.h"

#include "core/Ganzzahl.h"
#include "core/Gewinnklassen.h"
#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "platform/Paths.h"
#include "platform/Processors.h"
#include "platform/RtfWriter.h"
#include "platform/Turning.h"
#include "platform/WorkFile.h"
#include "platform/WriteBehind.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <limits>
#include <memory>
#include <unistd.h>


namespace modTrefferbilanz {

namespace {

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

bool zahlenGueltig(const uint8_t zahlen[5], const uint8_t euro[2])
{
    for (int i = 0; i < 5; ++i)
        if (zahlen[i] > 50)
            return false;
    return euro[0] <= 12 && euro[1] <= 12;
}

} // namespace

std::string BilanzDateiFuer(const std::string& listPath)
{
    return platform::ReplaceExtension(listPath, ".taf");
}

// --- opening a list ---

bool BuildBalanceFile(const std::string& tipListPath, const std::string& balancePath, Aufbau& out,
                      const RunProgress& step, std::string* error, const RunProgress& stop)
{
    out = {};
    if (platform::IEquals(tipListPath, balancePath)) {
        setError(error, "Die Bilanzdatei darf nicht die Tippliste sein.");
        return false;
    }
    const TipListStream::ListRows count = TipListStream::CountRows(tipListPath);
    const int64_t rows = count.rows;
    if (rows < 0) {
        setError(error, TipListStream::Unreadable("Die Tippliste", tipListPath, count.err));
        return false;
    }
    // a stopped run may still be putting a balance file in place
    platform::WhileTurning(StopNachlaufAbwarten);
    platform::WorkFile file(balancePath);
    auto schreibfehler = [&] {
        out.schreibfehler = true;
        setError(error, FileErrorBox::Text(file));
        return false;
    };
    if (!file.Ok())
        return schreibfehler();
    const int64_t s = std::max<int64_t>(1, rows / 11);
    std::vector<BilanzSatz> buf;
    bool writeFailed = false;
    std::string readError;
    const bool ok = TipListStream::ReadBlocks(
        tipListPath,
        [&](const TippSatz* in, int64_t count, int64_t firstRow) {
            buf.assign(static_cast<size_t>(count), BilanzSatz{});
            for (int64_t i = 0; i < count; ++i) {
                const int64_t k = firstRow + i;
                if (step && k % s == 0 && !step(k, rows)) {
                    out.gestoppt = true;
                    return false;
                }
                const TippSatz& t = in[i];
                BilanzSatz& b = buf[static_cast<size_t>(i)];
                std::copy_n(t.Zahlen, 5, b.Zahlen);
                std::copy_n(t.Eurozahlen, 2, b.Eurozahlen);
                b.Zeile = static_cast<int32_t>(k);
                if (t.Zahlen[0] > 0)
                    ++out.anzahlTipps;
                if (t.Eurozahlen[0] > 0)
                    out.euroVorhanden = true;
            }
            out.zeilen = firstRow + count - 1;
            if (!file.Write(buf.data(), buf.size() * sizeof(BilanzSatz))) {
                writeFailed = true;
                return false;
            }
            if (stop && !stop(out.zeilen, rows)) {
                out.gestoppt = true;
                return false;
            }
            return true;
        },
        &readError);
    if (writeFailed)
        return schreibfehler();
    if (out.gestoppt)
        return false;
    if (!ok) {
        setError(error, readError);
        return false;
    }
    if (!file.Commit())
        return schreibfehler();
    return true;
}

// --- the evaluation ---

void Stand::Summieren()
{
    SummeTreffer = 0;
    GesamtCent = 0;
    for (int k = 1; k <= kKlassen; ++k) {
        const auto kk = static_cast<size_t>(k);
        SummeTreffer += RangTreffer[kk];
        GesamtCent += RangCent[kk];
    }
}

namespace {

using Lauf = RunProgress;

// The two work files of a run, written behind the count. Both are the
// window's scratch results (the balance file is cleared when its list is
// opened, HITS.$$$ written anew by every run): their bytes are not waited for
// on the disk, so neither a finished run nor a stop whose later rows are
// still copied waits for a flush.
struct TbZiele {
    platform::WorkFile taf, hits;
    TbZiele(const std::string& bilanzDatei, const std::string& hitsDatei) : taf(bilanzDatei), hits(hitsDatei)
    {
        taf.SetScratch();
        hits.SetScratch();
    }
};

// From this many rows on a stretch between two steps is counted while the
// event loop turns.
constexpr int64_t kTbTurnAbReihen = 2048;

// What a stopped run still has to do (the later records copied, both files
// put in place), until it is done: its reason when it failed.
std::future<std::string>& tbNachlauf()
{
    static std::future<std::string> f;
    return f;
}

// One run over the balance file: every record rewritten with the counts
// `zaehle` gives and HITS.$$$ written anew, both through work files; a stop
// keeps the records after the stop point as they were. zaehle(record, row,
// counts, class cents, why) gives a row's counts and adds its cents per
// class; it is called on several threads at once; false with a reason stops
// the run with an error. vorladen(record) is called a few rows ahead of
// zaehle.
template <typename ZeilenZaehler, typename Vorlader>
class TbLauf {
public:
    TbLauf(const Lauf& step, Stand& stand, const ZeilenZaehler& zaehle, const Vorlader& vorladen)
        : step_(step), stand_(stand), zaehle_(zaehle), vorladen_(vorladen)
    {
    }

    Ergebnis Laufen(const std::string& bilanzDatei, const std::string& hitsDatei, int32_t interval0,
                    std::string* error)
    {
        error_ = error;
        if (platform::IEquals(bilanzDatei, hitsDatei))
            return fehler("Die Trefferdatei darf nicht die Bilanzdatei sein.");
        if (!in_.Open(bilanzDatei, true))
            return fehler(in_.Error());
        n_ = in_.Count();
        if (n_ > std::numeric_limits<int32_t>::max())
            return fehler("Die Bilanzdatei ist zu groß.");
        rows_ = static_cast<int32_t>(n_);
        interval_ = interval0 > 0 ? interval0 : ModTools::ProgressInterval(rows_);
        // both written whole or not at all; a stop still commits what is done
        ziele_ = std::make_unique<TbZiele>(bilanzDatei, hitsDatei);
        if (!ziele_->taf.Ok())
            return fehler(FileErrorBox::Text(ziele_->taf));
        if (!ziele_->hits.Ok())
            return fehler(FileErrorBox::Text(ziele_->hits));
        for (Puffer& p : puffer_)
            p.gewonnen.resize(static_cast<size_t>(std::min(kBlock, n_)));
        const unsigned kerne = std::min(platform::UsableProcessors(), 8u);
        team_ = std::make_unique<platform::WorkTeam>(n_ >= 4 * 2048 ? kerne - 1 : 0);
        teil_.resize(team_->Size());

        int aktiv = 0;
        bool stopped = false;
        for (int64_t first = 1; first <= n_ && !stopped; first += kBlock) {
            Puffer& p = puffer_[aktiv];
            const int64_t want = std::min(kBlock, n_ - first + 1);
            p.buf.resize(static_cast<size_t>(want));
            const int64_t got = in_.ReadBlock(first, p.buf.data(), want);
            if (got != want)
                return fehler(got < 0 ? in_.Error() : "Die Bilanzdatei ist kürzer geworden.");
            p.anzahl = 0;
            for (int64_t von = 0; von < want;) {
                const auto j0 = static_cast<int32_t>(first + von);
                // a step before the first row as well: a stop there comes at once
                if ((j0 % interval_ == 0 || j0 == 1) && step_) {
                    stand_.Summieren();
                    if (!step_(j0, rows_)) {
                        // nothing counted yet: both files stay as they were
                        if (j0 == 1)
                            return Ergebnis::Abgebrochen;
                        stopped = true;
                        break;
                    }
                }
                // up to the next step
                const int64_t bis = std::min(want, von + (interval_ - j0 % interval_));
                if (std::string why; !zaehleStrecke(p, first, von, bis, why))
                    return fehler(why);
                von = bis;
            }
            // after a stop the rest of the block goes out as it was
            if (const std::string e = abgeben(p); !e.empty())
                return fehler(e);
            aktiv ^= 1;
            if (stopped) {
                liegenLassen(first + want);
                stand_.Summieren();
                return Ergebnis::Abgebrochen;
            }
        }
        if (const std::string e = d_->abschliessen(); !e.empty())
            return fehler(e);
        stand_.Summieren();
        return Ergebnis::Fertig;
    }

private:
    static constexpr int64_t kBlock = 16384;
    // a block is written on another thread while the next one is counted
    struct Puffer {
        std::vector<BilanzSatz> buf;
        std::vector<HitSatz> gewonnen;  // the first `anzahl` hold the winning rows
        size_t anzahl = 0;
    };
    // what each part of a stretch found, on lines of its own
    struct alignas(64) Teil {
        std::array<int64_t, 14> summen, treffer;
        int64_t gewonnen, gekappt;
        int32_t ersteGekappt;
        bool ok;
        std::string why;
    };

    Ergebnis fehler(const std::string& text)
    {
        setError(error_, text);
        return Ergebnis::Fehler;
    }

    // Rows von..bis of the block (0-based; the block starts at row `first`)
    // counted in parts on all processors, then taken in order: the totals at
    // a step are those of the rows before it. Each part fills its records
    // and puts its winning rows where its own rows stand in the block; they
    // are then moved together.
    bool zaehleStrecke(Puffer& puffer, int64_t first, int64_t von, int64_t bis, std::string& why)
    {
        const size_t teile = std::min<size_t>(team_->Size(), static_cast<size_t>((bis - von) / 1024 + 1));
        auto anfang = [&](size_t p) {
            return von + (bis - von) * static_cast<int64_t>(p) / static_cast<int64_t>(teile);
        };
        auto alle = [&] {
            team_->Run(teile, [&](size_t p) { zaehleTeil(puffer, first, anfang(p), anfang(p + 1), teil_[p]); });
        };
        if (bis - von >= kTbTurnAbReihen)
            platform::WhileTurning(alle);
        else
            alle();
        HitSatz* const gewonnen = puffer.gewonnen.data();
        for (size_t p = 0; p < teile; ++p) {
            const Teil& t = teil_[p];
            if (!t.ok) {
                why = t.why;
                return false;
            }
            for (size_t k = 1; k < 14; ++k) {
                stand_.RangCent[k] += t.summen[k];
                stand_.RangTreffer[k] += t.treffer[k];
            }
            if (t.gekappt > 0 && stand_.gekappt == 0)
                stand_.ersteGekappt = t.ersteGekappt;
            stand_.gekappt += t.gekappt;
            // never behind: a part's rows start at or after every winning row before them
            std::memmove(gewonnen + puffer.anzahl, gewonnen + anfang(p),
                         static_cast<size_t>(t.gewonnen) * sizeof(HitSatz));
            puffer.anzahl += static_cast<size_t>(t.gewonnen);
            stand_.gewinnReihen += t.gewonnen;
        }
        return true;
    }

    // Rows a0..a1 of the block, on one thread.
    void zaehleTeil(Puffer& puffer, int64_t first, int64_t a0, int64_t a1, Teil& teil)
    {
        std::array<int64_t, 14> summen{}, treffer{};
        int64_t w = 0, gekappte = 0;
        int32_t ersteGekappt = 0;
        bool ok = true;
        HitSatz* const ziel = puffer.gewonnen.data() + a0;
        for (int64_t i = a0; i < a1; ++i) {
            if (const int64_t v = i + modTrefferzaehlung::kVorladenReihen; v < a1)
                vorladen_(puffer.buf[static_cast<size_t>(v)]);
            BilanzSatz& b = puffer.buf[static_cast<size_t>(i)];
            modGewinne::Bereich::Zaehlung zeile;
            const auto j = static_cast<int32_t>(first + i);
            if (!zaehle_(b, j, zeile, summen.data(), teil.why)) {
                ok = false;
                break;
            }
            // most rows win nothing: one look at all classes first
            int32_t oder = 0;
            for (int k = 1; k <= kKlassen; ++k)
                oder |= zeile.anzahl[k];
            b.Gewinn = Ganzzahl::Euro(zeile.cent);
            if (oder == 0) {
                std::fill_n(b.RangTreffer, kKlassen, int16_t{0});
                continue;
            }
            bool gekappt = false;
            for (int k = 1; k <= kKlassen; ++k) {
                // a count the record cannot hold is kept at its bound and the
                // row named; the totals keep the count
                const int32_t c = std::max(zeile.anzahl[k], 0);
                const int32_t feld = std::min<int32_t>(c, std::numeric_limits<int16_t>::max());
                gekappt = gekappt || feld != zeile.anzahl[k];
                b.RangTreffer[k - 1] = static_cast<int16_t>(feld);
                treffer[static_cast<size_t>(k)] += c;
            }
            if (gekappt && gekappte++ == 0)
                ersteGekappt = j;
            HitSatz& h = ziel[w++];
            h.Zeile = j;
            std::copy_n(b.Zahlen, 5, h.Zahlen);
            std::copy_n(b.Eurozahlen, 2, h.Eurozahlen);
            std::copy_n(b.RangTreffer, 13, h.RangTreffer);
            h.Gewinn = b.Gewinn;
        }
        // stored once: the parts' records share cache lines
        teil.summen = summen;
        teil.treffer = treffer;
        teil.gewonnen = w;
        teil.gekappt = gekappte;
        teil.ersteGekappt = ersteGekappt;
        teil.ok = ok;
    }

    // The block's records and winning rows to the work files, behind the count.
    std::string abgeben(Puffer& p)
    {
        if (const std::string e = warteAufSchreiben(); !e.empty())
            return e;
        return schreiben_.Then([z = ziele_.get(), &p]() -> std::string {
            if (!z->taf.Write(p.buf.data(), p.buf.size() * sizeof(BilanzSatz)))
                return FileErrorBox::Text(z->taf);
            if (p.anzahl > 0 && !z->hits.Write(p.gewonnen.data(), p.anzahl * sizeof(HitSatz)))
                return FileErrorBox::Text(z->hits);
            return {};
        });
    }

    // A disk behind the count holds the block before back: the event loop
    // turns meanwhile.
    std::string warteAufSchreiben() { return d_->warteAufSchreiben(); }

    // After a stop the records from row `ab` on go to the new file as they
    // were (with one step first where there are any; its answer changes
    // nothing: the run has stopped) and both files take their names on a
    // thread of their own, so that the window shows the stop without waiting
    // for the disk; the earlier files stand until then, and a kill meanwhile
    // leaves them with the work files, which the note of made files knows.
    void liegenLassen(int64_t ab)
    {
        if (step_ && ab <= n_)
            step_(rows_, rows_);
        tbNachlauf() = std::async(std::launch::async, [d = d_, n = n_, ab]() -> std::string {
            std::string e = d->kopiereRest(n, ab);
            if (e.empty())
                e = d->abschliessen();
            return e;
        });
    }

    const Lauf& step_;
    Stand& stand_;
    const ZeilenZaehler& zaehle_;
    const Vorlader& vorladen_;
    std::string* error_ = nullptr;
    // the files and blocks, which a stopped run hands on to its finishing
    struct Dateien {
        RecordFile<BilanzSatz> in;
        std::unique_ptr<TbZiele> ziele;
        Puffer puffer[2];
        // last: a write still running is waited for before the buffers and files go
        platform::WriteBehind schreiben;

        std::string warteAufSchreiben()
        {
            return platform::WhileTurning([this] { return schreiben.Wait(); });
        }

        // The records from row `ab` of `n` on, copied by the kernel in one go.
        std::string kopiereRest(int64_t n, int64_t ab)
        {
            if (const std::string e = warteAufSchreiben(); !e.empty())
                return e;
            const int64_t laenge = (n - ab + 1) * static_cast<int64_t>(sizeof(BilanzSatz));
            if (laenge <= 0)
                return {};
            const int64_t kopiert = platform::WhileTurning([&] {
                return ziele->taf.CopyFrom(in.Descriptor(), in.Path(),
                                           (ab - 1) * static_cast<int64_t>(sizeof(BilanzSatz)), laenge);
            });
            if (kopiert < 0)
                return FileErrorBox::Text(ziele->taf);
            if (kopiert != laenge)
                return "Die Bilanzdatei ist kürzer geworden.";
            return {};
        }

        // One wait for the disk, while the event loop turns, and neither file
        // replaced unless both are written. The earlier balance file stays open
        // past the rename, so the rename frees none of its blocks: its last
        // close frees them, on a thread of its own.
        std::string abschliessen()
        {
            if (const std::string e = warteAufSchreiben(); !e.empty())
                return e;
            const int frueher = ::fcntl(in.Descriptor(), F_DUPFD_CLOEXEC, 0);
            in.Close();
            std::string fehlerText;
            const bool ok = platform::WhileTurning(
                [this, &fehlerText] { return platform::CommitAll({&ziele->taf, &ziele->hits}, &fehlerText); });
            if (frueher >= 0)
                platform::HelperJob([frueher] { ::close(frueher); });
            if (ok)
                return {};
            for (const platform::WorkFile* f : {&ziele->taf, &ziele->hits})
                if (!f->FailedFile().empty())
                    return FileErrorBox::Text(*f);
            return fehlerText;
        }
    };
    std::shared_ptr<Dateien> d_ = std::make_shared<Dateien>();
    RecordFile<BilanzSatz>& in_ = d_->in;
    std::unique_ptr<TbZiele>& ziele_ = d_->ziele;
    Puffer (&puffer_)[2] = d_->puffer;
    platform::WriteBehind& schreiben_ = d_->schreiben;
    int64_t n_ = 0;
    int32_t rows_ = 0, interval_ = 1;
    std::unique_ptr<platform::WorkTeam> team_;
    std::vector<Teil> teil_;
};

template <typename ZeilenZaehler, typename Vorlader>
Ergebnis bilanzLauf(const std::string& bilanzDatei, const std::string& hitsDatei, int32_t interval0, const Lauf& step,
                    Stand& stand, const ZeilenZaehler& zaehle, const Vorlader& vorladen, std::string* error)
{
    // a stopped run before may still be putting its files in place (its
    // window took its answer already, where it asked for one)
    platform::WhileTurning(StopNachlaufAbwarten);
    TbLauf<ZeilenZaehler, Vorlader> lauf(step, stand, zaehle, vorladen);
    return lauf.Laufen(bilanzDatei, hitsDatei, interval0, error);
}

} // namespace

bool StopNachlaufOffen()
{
    return tbNachlauf().valid();
}

std::string StopNachlaufAbwarten()
{
    return tbNachlauf().valid() ? tbNachlauf().get() : std::string();
}

Ergebnis EvaluateHitBalance(const Auswertung& a, Stand& stand, std::string* error)
{
    stand = {};
    auto fehler = [error](const std::string& text) {
        setError(error, text);
        return Ergebnis::Fehler;
    };
    if (a.von < 1)
        return fehler("Der Ziehungsbereich beginnt vor der ersten Ziehung.");
    if (a.bis < a.von - 1)
        return fehler("Der Ziehungsbereich endet vor seinem Anfang.");
    // the set-up takes steps of its own; a stop there changes no file
    const int64_t zeilen = RecordFile<BilanzSatz>::CountOf(a.bilanzDatei);
    auto weiter = [&] { return !a.step || a.step(0, std::max<int64_t>(zeilen, 0)); };
    if (!weiter())
        return Ergebnis::Abgebrochen;

    std::vector<ZiehungSatz> draws(static_cast<size_t>(a.bis - a.von + 1));
    if (!draws.empty()) {
        RecordFile<ZiehungSatz> file;
        if (!file.Open(a.ziehungsDatei, true))
            return fehler(file.Error());
        const int64_t got = file.ReadBlock(a.von, draws.data(), static_cast<int64_t>(draws.size()));
        if (got < 0)
            return fehler(file.Error());
        if (got < static_cast<int64_t>(draws.size()))
            return fehler("Die Ziehungsdatei enthält nur " + std::to_string(a.von - 1 + got) +
                          " Ziehungen, der Bereich endet bei Ziehung " + std::to_string(a.bis) + ".");
        for (size_t d = 0; d < draws.size(); ++d)
            if (!zahlenGueltig(draws[d].Zahlen, draws[d].Eurozahlen))
                return fehler("Die Ziehung " + std::to_string(a.von + static_cast<int32_t>(d)) +
                              " enthält eine Zahl außerhalb des Zahlenbereichs.");
    }
    modGewinne::Bereich bereich(std::move(draws), a.von, a.lotterie);
    // a long list: every row through subset tables of the draws, made while
    // the event loop turns
    if (zeilen >= modGewinne::kZiehungsweiseAbReihen && bereich.Ziehungen() > 0)
        platform::WhileTurning([&bereich] { bereich.MitTabelle(); });
    if (!weiter())
        return Ergebnis::Abgebrochen;
    return bilanzLauf(
        a.bilanzDatei, a.hitsDatei, a.interval, a.step, stand,
        [&](const BilanzSatz& b, int32_t, modGewinne::Bereich::Zaehlung& z, int64_t* klassenCent, std::string&) {
            thread_local std::vector<uint64_t> scratch;
            bereich.Zaehle(b.Zahlen, b.Eurozahlen, z, klassenCent, scratch);
            return true;
        },
        [&](const BilanzSatz& b) { bereich.Vorladen(b.Zahlen, b.Eurozahlen); }, error);
}

std::string GekapptText(const Stand& s)
{
    if (s.gekappt == 0)
        return {};
    return "Tippreihe " + ModTools::FormatAnzahl(s.ersteGekappt) +
           (s.gekappt > 1 ? " und " + ModTools::FormatAnzahl(s.gekappt - 1) + " weitere" : std::string()) +
           ": mehr Treffer, als die Bilanzdatei fasst (dort " + ModTools::FormatAnzahl(32767) + ").";
}

// --- money ---

Spielschein SpielscheinFuer(const std::string& typ)
{
    if (typ == "Österreich")
        return {" EuroMillions-Trefferbilanz", {2.2, 0}};
    if (typ == "Schweiz - SWISSLOS")
        return {" EuroMillions-Trefferbilanz", {3.5, 0}};
    return {" Eurojackpot-Trefferbilanz", {2.0, 0.35}};
}

bool ComputeBalance(const BilanzEingabe& in, Bilanz& b)
{
    if (!in.listeGeladen || in.anzahlZiehungen < 1)
        return false;
    const int64_t r = in.zeilen;
    if (r < 1 && in.zeilenArgument == 0)
        return false;
    const int64_t tipps = in.scheinTipps > 0 ? in.scheinTipps : 1;
    const int64_t scheine = r / tipps + (r % tipps ? 1 : 0);
    const int64_t charged = in.zeilenArgument ? in.zeilenArgument : in.anzahlTipps;
    // every amount in whole cents, each turned into euros once
    const int64_t gebuehrJe = scheine * Ganzzahl::Cent(in.preise.gebuehr);
    const int64_t einsatzJe = charged * Ganzzahl::Cent(in.preise.einsatz);
    const int64_t gewinn = in.gesamtCent;
    const int64_t einsatz = in.anzahlZiehungen * einsatzJe;
    const int64_t gebuehren = in.anzahlZiehungen * gebuehrJe;
    b.AnzahlScheine = static_cast<double>(scheine);
    b.GebuehrenJeZiehung = Ganzzahl::Euro(gebuehrJe);
    b.EinsatzJeZiehung = Ganzzahl::Euro(einsatzJe);
    b.Gewinnsumme = Ganzzahl::Euro(gewinn);
    b.Gesamteinsatz = Ganzzahl::Euro(einsatz);
    b.GesamtGebuehren = Ganzzahl::Euro(gebuehren);
    b.Gesamtkosten = Ganzzahl::Euro(gebuehren + einsatz);
    b.Spielergebnis = Ganzzahl::Euro(gewinn - einsatz);
    if (einsatz != 0)
        b.Rueckfluss = static_cast<double>(gewinn) * 100 / static_cast<double>(einsatz);
    return true;
}

std::string EuroText(double v)
{
    return modGewinne::Betrag(v) + " Euro";
}

// --- the report ---

namespace {

// characters, not bytes
int64_t laenge(const std::string& s)
{
    return std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

class Writer {
public:
    explicit Writer(std::vector<Abschnitt>& out) : out_(out) {}
    bool bold = false, underline = false, red = false;
    void operator()(const std::string& text)
    {
        if (text.empty())
            return;
        if (!out_.empty() && out_.back().bold == bold && out_.back().underline == underline && out_.back().red == red)
            out_.back().text += text;
        else
            out_.push_back({text, bold, underline, red});
    }
    // `n` blanks, none when n is not above 0
    void blanks(int64_t n)
    {
        if (n > 0)
            (*this)(std::string(static_cast<size_t>(n), ' '));
    }

private:
    std::vector<Abschnitt>& out_;
};

const std::string kCrLf = "\r\n";

// Lines of caption and value whose values end in one column: the column
// given, or further right when a caption and its value need more room.
class Block {
public:
    Block(int64_t spalte, std::initializer_list<std::pair<std::string, std::string>> zeilen) : ende_(spalte)
    {
        for (const auto& [caption, value] : zeilen)
            ende_ = std::max(ende_, laenge(caption) + 1 + laenge(value));
    }
    int64_t Ende() const { return ende_; }
    void Zeile(Writer& w, const std::string& caption, const std::string& value) const
    {
        w(caption);
        w.blanks(ende_ - laenge(caption) - laenge(value));
        w(value + kCrLf);
    }

private:
    int64_t ende_;
};

} // namespace

void Textausgabe(const ReportDaten& d, std::vector<Abschnitt>& out)
{
    out.clear();
    Writer w(out);
    const Bilanz& b = d.bilanz;
    const std::string titel = std::string(lotterie::Von(d.lotterie).name) + "-Trefferbilanz";
    w.bold = w.underline = true;
    w(titel);
    w.bold = w.underline = false;
    w.blanks(53 - laenge(titel));
    w(d.datum + kCrLf + kCrLf);
    const size_t slash = d.tippliste.find_last_of("/\\");
    w("Tippliste: " + (slash == std::string::npos ? d.tippliste : d.tippliste.substr(slash + 1)) + kCrLf);
    w(kCrLf);
    w("Ziehungszeitraum vom " + d.von + " bis " + d.bis + kCrLf);
    const std::string ziehungen = ModTools::FormatAnzahl(d.anzahlZiehungen), reihen = ModTools::FormatAnzahl(d.zeilen);
    const Block anzahl(40, {{"Anzahl gewählter Ziehungen:", ziehungen}, {"Anzahl getippter Reihen:", reihen}});
    anzahl.Zeile(w, "Anzahl gewählter Ziehungen:", ziehungen);
    anzahl.Zeile(w, "Anzahl getippter Reihen:", reihen);
    w(kCrLf);

    const std::string prozent = modGewinne::Betrag(b.Rueckfluss) + " Prozent";
    const std::pair<std::string, std::string> geld[] = {
        {"Spieleinsatz pro Ziehung (ohne Gebühren):", EuroText(b.EinsatzJeZiehung)},
        {"Spielscheingebühren pro Ziehung:", EuroText(b.GebuehrenJeZiehung)},
        {"Gesamteinsatz (ohne Spielscheingebühren):", EuroText(b.Gesamteinsatz)},
        {"Spielscheingebühren im Auswertungszeitraum:", EuroText(b.GesamtGebuehren)},
        {"Gesamteinsatz (mit Spielscheingebühren) :", EuroText(b.Gesamtkosten)},
        {"Spieleinsatz im gewählten Ziehungszeitraum:", EuroText(b.Gesamtkosten)},
        {"Gewinnsumme im gewählten Ziehungszeitraum:", EuroText(b.Gewinnsumme)},
        {"Spielergebnis im gewählten Ziehungszeitraum:", EuroText(b.Spielergebnis)},
        {"Im Ziehungszeitraum erreichter Rückfluss:", prozent},
    };
    const Block summen(65, {geld[0], geld[1], geld[2], geld[3], geld[4], geld[5], geld[6], geld[7], geld[8]});
    for (int i = 0; i < 3; ++i)
        summen.Zeile(w, geld[i].first, geld[i].second);
    w.underline = true;
    summen.Zeile(w, geld[3].first, geld[3].second);
    w.underline = false;
    summen.Zeile(w, geld[4].first, geld[4].second);
    w(kCrLf);
    summen.Zeile(w, geld[5].first, geld[5].second);
    summen.Zeile(w, geld[6].first, geld[6].second);
    {
        const auto& [caption, value] = geld[7];
        w.bold = true;
        w(caption);
        w.blanks(summen.Ende() - laenge(caption) - laenge(value));
        w.red = !(b.Spielergebnis > 0);
        w(value + kCrLf + kCrLf);
        w.red = w.bold = false;
    }
    summen.Zeile(w, geld[8].first, geld[8].second);
    w(kCrLf + kCrLf);

    // the counts end where the class caption ends again (column 28), the
    // amounts 22 further; both columns widen for values that need it
    const int klassen = Gewinnklassen::Anzahl(d.lotterie);
    const std::string gesamt = "Gesamtsumme:";
    int64_t mehrTreffer = std::max<int64_t>(0, laenge(gesamt) + laenge(d.treffer[0]) + 1 - 28);
    int64_t mehrGewinn = std::max<int64_t>(0, laenge(d.gewinne[0]) + 1 - 22);
    for (int k = 1; k <= klassen; ++k) {
        const std::string& caption = d.klassen[static_cast<size_t>(k - 1)];
        mehrTreffer = std::max(mehrTreffer, laenge(caption) + laenge(d.treffer[static_cast<size_t>(k)]) + 1 - 28);
        mehrGewinn = std::max(mehrGewinn, laenge(d.gewinne[static_cast<size_t>(k)]) + 1 - 22);
    }
    const int64_t trefferEnde = 28 + mehrTreffer, gewinnBreite = 22 + mehrGewinn;
    w.underline = true;
    w("Gewinnrang" + std::string(static_cast<size_t>(14 + mehrTreffer), ' ') + "Treffer" +
      std::string(static_cast<size_t>(8 + mehrGewinn), ' ') + "Gewinnsumme" + kCrLf);
    w.underline = false;
    auto klasse = [&](const std::string& caption, const std::string& treffer, const std::string& gewinn) {
        w(caption);
        w.blanks(trefferEnde - laenge(caption) - laenge(treffer));
        w(treffer);
        w.blanks(gewinnBreite - laenge(gewinn));
        w(gewinn + kCrLf);
    };
    for (int k = 1; k <= klassen; ++k) {
        w.underline = k == klassen;
        klasse(d.klassen[static_cast<size_t>(k - 1)], d.treffer[static_cast<size_t>(k)],
               d.gewinne[static_cast<size_t>(k)]);
    }
    w.underline = false;
    klasse(gesamt, d.treffer[0], d.gewinne[0]);
    w(std::string(static_cast<size_t>(50 + mehrTreffer + mehrGewinn), '='));

    std::string fuss;
    for (int i = 0; i < 14; ++i)
        fuss += kCrLf;
    w(fuss);
    const std::string kopf = d.programm + " " + d.version;
    const int64_t strich = std::max<int64_t>(1, 68 - laenge(kopf) - laenge(d.datum));
    w(kopf + std::string(static_cast<size_t>(strich), '_') + d.datum + kCrLf);
}

std::string ReportText(const std::vector<Abschnitt>& runs)
{
    std::string s;
    for (const auto& r : runs)
        s += r.text;
    return s;
}

std::string KlassenText(int k)
{
    const std::string nr = " " + std::to_string(k);
    return nr.substr(nr.size() - 2) + ". Rang - " + Gewinnklassen::Label(k);
}

// --- the quick marking ---

std::optional<std::pair<double, double>> Trefferbereich(const std::string& text)
{
    const size_t minus = text.find('-');
    if (minus == std::string::npos)
        return std::nullopt;
    const size_t next = text.find('-', minus + 1);
    const std::string upper = text.substr(minus + 1, next == std::string::npos ? std::string::npos : next - minus - 1);
    return std::make_pair(vb::Val(text.substr(0, minus)), vb::Val(upper));
}

// --- the detail view ---

std::string RangText(int rang)
{
    const std::string nr = " " + std::to_string(rang);
    return nr.substr(nr.size() - 2) + " (" + Gewinnklassen::Label(rang) + ")";
}

namespace {

std::string zweiStellig(unsigned v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02u", v);
    return buf;
}

// left-aligned, blank-padded, cut at the field's width
void feld(char* f, size_t width, const std::string& text)
{
    std::fill_n(f, width, ' ');
    std::copy_n(text.data(), std::min(width, text.size()), f);
}

// The row with "__" for every number the draw lacks, right-aligned in 25
// characters and followed by blanks.
std::string trefferbild(const Reihe& r, uint64_t zahlen, uint32_t euro)
{
    std::string p;
    for (uint8_t z : r.Zahlen)
        p += z >= 1 && z <= 50 && (zahlen >> z & 1) ? zweiStellig(z) + " " : "__ ";
    p += " / ";
    for (uint8_t e : r.Eurozahlen)
        p += e >= 1 && e <= 12 && (euro >> e & 1) ? " " + zweiStellig(e) : " __";
    return std::string(p.size() < 25 ? 25 - p.size() : 0, ' ') + p + "    ";
}

uint64_t zahlenMenge(const uint8_t* z, int n)
{
    uint64_t m = 0;
    for (int i = 0; i < n; ++i)
        if (z[i] >= 1 && z[i] <= 50)
            m |= uint64_t{1} << z[i];
    return m;
}

// Main numbers of the row in the set, a repeated number counting each time.
int geteilt(const Reihe& r, uint64_t menge)
{
    return modTrefferzaehlung::Haupttreffer(r.Zahlen, menge);
}

} // namespace

std::optional<Reihe> ReiheAus(const std::string& zahlenText, const std::string& euroText)
{
    auto teile = [](const std::string& text, uint8_t* out, size_t want) {
        std::vector<std::string> parts;
        size_t from = 0;
        for (;;) {
            const size_t blank = text.find(' ', from);
            parts.push_back(text.substr(from, blank == std::string::npos ? std::string::npos : blank - from));
            if (blank == std::string::npos)
                break;
            from = blank + 1;
        }
        if (parts.size() != want)
            return false;
        for (size_t i = 0; i < want; ++i) {
            const double v = vb::Val(parts[i]);
            if (!(v >= 0 && v <= 255))
                return false;
            out[i] = static_cast<uint8_t>(std::lround(v));
        }
        return true;
    };
    Reihe r;
    if (!teile(zahlenText, r.Zahlen, 5) || !teile(euroText, r.Eurozahlen, 2))
        return std::nullopt;
    r.text = zahlenText + " " + euroText;
    return r;
}

bool ShowRowDetails(const DetailAuftrag& a, const Reihe& reihe, int64_t& records, std::string* error)
{
    records = 0;
    if (a.von < 1 || a.bis < a.von - 1) {
        setError(error, "Der Ziehungsbereich ist ungültig.");
        return false;
    }
    std::vector<ZiehungSatz> draws(static_cast<size_t>(a.bis - a.von + 1));
    if (!draws.empty()) {
        RecordFile<ZiehungSatz> file;
        if (!file.Open(a.ziehungsDatei, true)) {
            setError(error, file.Error());
            return false;
        }
        if (file.ReadBlock(a.von, draws.data(), static_cast<int64_t>(draws.size())) !=
            static_cast<int64_t>(draws.size())) {
            setError(error, file.Error().empty() ? "Die Ziehungsdatei endet vor dem Ende des Bereichs." : file.Error());
            return false;
        }
    }
    std::vector<TippHitSatz> out;
    for (size_t d = 0; d < draws.size(); ++d) {
        const ZiehungSatz& z = draws[d];
        const int32_t satz = a.von + static_cast<int32_t>(d);
        const uint64_t menge = zahlenMenge(z.Zahlen, 5);
        uint16_t euro = 0;
        for (uint8_t e : z.Eurozahlen)
            if (e >= 1 && e <= 12)
                euro |= static_cast<uint16_t>(1u << e);
        const int euroTreffer = modTrefferzaehlung::Eurotreffer(reihe.Eurozahlen, euro);
        // each draw's classes as they stood on its day
        const int klasse = Gewinnklassen::KlasseAus(geteilt(reihe, menge), euroTreffer, a.lotterie);
        if (klasse == 0 || klasse > Gewinnklassen::Anzahl(a.lotterie, z))
            continue;
        TippHitSatz t;
        t.Ziehung = satz;
        t.Rang = static_cast<uint8_t>(klasse);
        feld(t.Tippreihe, sizeof t.Tippreihe, reihe.text);
        std::string zz;
        for (uint8_t n : z.Zahlen)
            zz += zweiStellig(n) + " ";
        zz.pop_back();
        zz += " / ";
        for (uint8_t e : z.Eurozahlen)
            zz += zweiStellig(e) + " ";
        feld(t.Ziehungszahlen, sizeof t.Ziehungszahlen, zz);
        feld(t.Trefferbild, sizeof t.Trefferbild, trefferbild(reihe, menge, euro));
        std::copy_n(z.Datum, 10, t.Datum);
        t.Quote = Gewinnklassen::KlassenWerte(klasse, z, a.lotterie).quote;
        out.push_back(t);
    }
    platform::WorkFile file(a.tippHitsDatei);
    if (!file.Ok() || !file.Write(out.data(), out.size() * sizeof(TippHitSatz)) || !file.Commit()) {
        setError(error, FileErrorBox::Text(file));
        return false;
    }
    records = static_cast<int64_t>(out.size());
    return true;
}

bool ShowPseudoRowDetails(const std::string& pseudoListe, const Reihe& reihe, bool zweier,
                          const std::string& tippHitsDatei, int64_t& records, std::string* error)
{
    records = 0;
    platform::WorkFile file(tippHitsDatei);
    if (!file.Ok()) {
        setError(error, FileErrorBox::Text(file));
        return false;
    }
    std::vector<TippHitSatz> out;
    std::string readError;
    bool writeFailed = false;
    const bool ok = TipListStream::ReadBlocks(
        pseudoListe,
        [&](const TippSatz* rows, int64_t count, int64_t firstRow) {
            out.clear();
            for (int64_t i = 0; i < count; ++i) {
                const uint64_t menge = zahlenMenge(rows[i].Zahlen, 5);
                const int h = geteilt(reihe, menge);
                const int klasse = h == 5 ? 3 : h == 4 ? 7 : h == 3 ? 10 : h == 2 && zweier ? 13 : 0;
                if (klasse == 0)
                    continue;
                TippHitSatz t;
                t.Ziehung = static_cast<int32_t>(firstRow + i);
                t.Rang = static_cast<uint8_t>(klasse);
                feld(t.Tippreihe, sizeof t.Tippreihe, reihe.text);
                std::string zz;
                for (uint8_t n : rows[i].Zahlen)
                    zz += zweiStellig(n) + " ";
                zz.pop_back();
                feld(t.Ziehungszahlen, sizeof t.Ziehungszahlen, zz + " / 00 00 ");
                feld(t.Trefferbild, sizeof t.Trefferbild, trefferbild(reihe, menge, 0));
                feld(t.Datum, sizeof t.Datum, "----------");
                out.push_back(t);
            }
            if (!out.empty() && !file.Write(out.data(), out.size() * sizeof(TippHitSatz))) {
                writeFailed = true;
                return false;
            }
            records += static_cast<int64_t>(out.size());
            return true;
        },
        &readError);
    if (!ok || writeFailed || !file.Commit()) {
        records = 0;
        setError(error, writeFailed || ok
                            ? FileErrorBox::Text(file)
                            : TipListStream::Unreadable("Die Pseudo-Tippliste", pseudoListe, 0, readError));
        return false;
    }
    return true;
}

// --- the report file and the chosen rows ---

bool BerichtSpeichern(const std::vector<Abschnitt>& runs, const std::string& path, std::string* error)
{
    std::vector<platform::RtfTextRun> rtf;
    rtf.reserve(runs.size());
    for (const Abschnitt& a : runs)
        rtf.push_back({a.text, a.bold, a.underline, a.red ? 0xFF0000u : 0u});
    const std::string text = platform::WriteRtf(rtf, "Courier New", 11.25);
    platform::WorkFile file(path);
    if (!file.Ok() || !file.Write(text.data(), text.size()) || !file.Commit()) {
        setError(error, FileErrorBox::Text(file));
        return false;
    }
    return true;
}

std::string BerichtDateiFuer(const std::string& listPath)
{
    const size_t slash = listPath.find_last_of("/\\");
    std::string name = slash == std::string::npos ? listPath : listPath.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && platform::IEquals(name.substr(dot), ".qxt"))
        name.erase(dot);
    return name + "_BILANZ.doc";
}

bool ZeilenSpeichern(const std::string& liste, const std::vector<int32_t>& zeilen, const std::string& ziel,
                     std::string* error)
{
    if (platform::IEquals(liste, ziel)) {
        setError(error, "Die neue Tippliste darf nicht die ausgewertete sein.");
        return false;
    }
    const TipListStream::ListRows count = TipListStream::CountRows(liste);
    const int64_t n = count.rows;
    if (n < 0) {
        setError(error, TipListStream::Unreadable("Die Tippliste", liste, count.err));
        return false;
    }
    // read in list order, written in the order asked
    std::vector<std::pair<int32_t, size_t>> order;
    order.reserve(zeilen.size());
    for (size_t i = 0; i < zeilen.size(); ++i) {
        if (zeilen[i] < 1 || zeilen[i] > n) {
            setError(error, "Die Reihe " + std::to_string(zeilen[i]) + " liegt außerhalb der Tippliste.");
            return false;
        }
        order.emplace_back(zeilen[i], i);
    }
    std::sort(order.begin(), order.end());
    std::vector<TippSatz> out(zeilen.size());
    size_t next = 0;
    std::string readError;
    const bool ok = order.empty() || TipListStream::ReadBlocks(
                                         liste,
                                         [&](const TippSatz* rows, int64_t count, int64_t firstRow) {
                                             while (next < order.size() && order[next].first < firstRow + count) {
                                                 out[order[next].second] = rows[order[next].first - firstRow];
                                                 ++next;
                                             }
                                             return next < order.size();
                                         },
                                         &readError);
    if (!ok && next < order.size()) {
        setError(error, TipListStream::Unreadable("Die Tippliste", liste, 0, readError));
        return false;
    }
    platform::WorkFile file(ziel);
    if (!file.Ok() || !file.Write(out.data(), out.size() * sizeof(TippSatz)) || !file.Commit()) {
        setError(error, FileErrorBox::Text(file));
        return false;
    }
    return true;
}

// --- pseudo draws ---

Ergebnis EvaluatePseudoDraws(const PseudoAuswertung& a, Stand& stand, int32_t& pseudoZiehungen, std::string* error)
{
    stand = {};
    pseudoZiehungen = 0;
    if (a.pseudoListe.empty()) {
        setError(error, "Es ist keine Pseudo-Tippliste geladen.");
        return Ergebnis::Fehler;
    }
    tiprowcompare::DrawSet draws;
    if (!tiprowcompare::PseudoListDraws(a.pseudoListe, a.invertiert, draws, {}, error))
        return Ergebnis::Fehler;
    pseudoZiehungen = static_cast<int32_t>(draws.draws.size());
    const modTrefferzaehlung::Klassenzaehler zaehler(draws.draws);
    std::optional<modTrefferzaehlung::Klassentabelle> tabelle;
    // the table of every row takes steps of its own; a stop there changes no file
    if (const int64_t zeilen = RecordFile<BilanzSatz>::CountOf(a.bilanzDatei);
        zeilen >= modTrefferzaehlung::kTabelleAbReihen) {
        tabelle.emplace(zaehler, [&] { return !a.step || a.step(0, zeilen); });
        if (!tabelle->Vollstaendig())
            return Ergebnis::Abgebrochen;
    }
    return bilanzLauf(
        a.bilanzDatei, a.hitsDatei, a.interval, a.step, stand,
        [&](const BilanzSatz& b, int32_t, modGewinne::Bereich::Zaehlung& z, int64_t*, std::string&) {
            modTrefferzaehlung::Klassen k = tabelle ? tabelle->ZaehleReihe(b.Zahlen) : zaehler.ZaehleReihe(b.Zahlen);
            if (a.invertiert)
                k = modTrefferzaehlung::Umgekehrt(b.Zahlen, k);
            z.anzahl[3] = k.e5;
            z.anzahl[7] = k.e4;
            z.anzahl[10] = k.e3;
            return true;
        },
        [](const BilanzSatz&) {}, error);
}

} // namespace modTrefferbilanz
