// The main window's filtering of the open list: header clicks on the filter
// columns, the macro run, the count list lstTippwahl, shortening and RESET,
// and the duplicate removal of the edit menu.
#include "app/frmMain.h"

#include "app/FrameTexts.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/StatusHook.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/modMain.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "filters/Entries.h"
#include "filters/modGetFilterFile.h"
#include "filters/modMAKRO.h"
#include "generators/Entries.h"
#include "platform/Paths.h"
#include "platform/Turning.h"
#include "platform/ui/CurrentRun.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"
#include "tiplist/modConstanten.h"
#include "tiplist/modDateiOperationen.h"
#include "tiplist/modShorten.h"
#include "app/TipGridColumns.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include <filesystem>

namespace {

using namespace tipgrid;

void setPanel(ui::StatusBar* bar, int panel, const std::string& text)
{
    if (!bar || panel > bar->PanelCount())
        return;
    bar->SetText(panel, QString::fromStdString(text));
    if (panel == 3 || panel == 4)
        bar->SetWidth(panel, frame::PanelWidth(text));
    if (panel == 3)
        bar->SetToolTip(3, ui::q(gMakroDatei));
}

void showWindow(void (*window)())
{
    if (window)
        window();
}

// One filter's pass over the list, its counts handed to the document with
// the rows; the box it leaves for the window in `m`.
bool filterPass(const tiplist::Document& doc, const std::string& list, int n, bool apply,
                const tiplist::Document::FilterTake& take, modGetFilterFile::Meldung* m)
{
    const auto& verwendet = doc.Filter().verwendet;
    const tiplist::Filterlauf lauf = apply ? modGetFilterFile::ApplyFilter(list, n, gMakroDatei, verwendet, m)
                                           : modGetFilterFile::RemoveFilter(list, n, gMakroDatei, verwendet, m);
    if (lauf)
        take(lauf);
    return lauf.ok;
}

// What a filter's pass did, in panel 4.
void showFilterCount(ui::StatusBar* bar, int n, const std::string& list)
{
    setPanel(bar, 4,
             std::string(n < 10 ? "F0" : "F") + std::to_string(n) + ": " +
                 ModTools::FormatAnzahl(tiplist::Document::Instance().Filter().anzahl[static_cast<size_t>(n)]) +
                 " von " + ModTools::FormatAnzahl(TipListStream::CountRows(list).rows) + " Reihen markiert");
}

filters::entries::Window filterDialog(int n)
{
    using namespace filters::entries;
    Window* const dialogs[] = {&F01, &F02, &F03, &F04, &F05, &F06, &F07, &F08,
                               &F09, &F10, &F11, &F12, &F13, &F14, &F15};
    return n >= 1 && n <= 15 ? *dialogs[n - 1] : nullptr;
}

} // namespace

void frmMain::WireFilter()
{
    if (mFilterWired)
        return;
    mFilterWired = true;
    StatusHook::SetPanelTextHook([this](int panel, const std::string& text) { setPanel(StatusBar1, panel, text); });
    connect(mTips->Grid(), &ui::Grid::HeaderClick, this, [this](int c, Qt::MouseButton b) { Grid1_HeaderClick(c, b); });
    // a tick changed by mouse, keyboard or script marks its rows at once, so
    // the marks never lag behind what the list shows
    connect(mTips->Tippwahl(), &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (lstTippwahl_ItemCheck(mTips->Tippwahl()->row(item), item->checkState() == Qt::Checked))
            MarkByTippwahl();
    });
    connect(mTips->Shorten(), &QPushButton::clicked, this, [this] { cmdShorten_Click(); });
}

bool frmMain::FilterColumn(int n, bool apply)
{
    tiplist::Document& doc = tiplist::Document::Instance();
    // flags are set in place: a pass that fails is undone by the document,
    // which keeps only the rows' flags for it; the counts go to it with the
    // rows, before it tells the window
    tiplist::Document::Pass pass;
    pass.counting = [n, apply, &doc](const std::string& list, const tiplist::Document::FilterTake& take,
                                     std::string*) {
        modGetFilterFile::Meldung m;
        const bool ok = filterPass(doc, list, n, apply, take, &m);
        if (!m.text.empty())
            modSevMsgbox::ShowMsgBox(m.text, m.flags, m.titel);
        return ok;
    };
    pass.inPlace = true;
    pass.counts = tiplist::Document::Counts::Counted;
    pass.flagsOnly = true;
    const bool ok = ReplaceRows(pass).ok;
    // what the pass did
    if (ok)
        showFilterCount(StatusBar1, n, doc.Path());
    return ok;
}

void frmMain::Grid1_HeaderClick(int col, Qt::MouseButton button)
{
    if (mTips->Grid()->isHidden() || col > kColFilterLast)
        return;
    // every click that rewrites the list: filters, marks, slip numbers, IdNr
    // and Euro numbers
    const bool schreibt = button == Qt::LeftButton
                              ? col >= kColFilter1 || col == kColMark || col == kColScheinNr || col == kColIdNr
                              : col == kColMark || (col > kColZahl1 && col <= kColEuro2);
    if (schreibt && !ListeAenderbar())
        return;
    auto markAll = [this](int value) {
        std::optional<modGetFilterFile::ShortenButton> b;
        // in place, only the marks: a failure part-way puts them back
        const auto r = ReplaceRows(
            [&](const std::string& list, std::string* why) {
                b = modGetFilterFile::MarkAllTipps(list, value, why);
                return b.has_value();
            },
            true, tiplist::Document::Counts::Unchanged, true);
        // a pass it could not undo was told by ReplaceRows
        if (!r.ok && !r.partlyChanged)
            modSevMsgbox::ShowMsgBox("Die Tippreihen konnten nicht markiert werden:\n" + r.error,
                                     modSevMsgbox::vbCritical, "Filterfehler");
        return b;
    };
    auto unmarkAll = [this, &markAll] {
        const auto b = markAll(0);
        if (!b)
            return;
        {
            QSignalBlocker block(mTips->Tippwahl());
            for (int i = 0; i < mTips->Tippwahl()->count(); ++i)
                mTips->Tippwahl()->item(i)->setCheckState(Qt::Unchecked);
        }
        mTips->Shorten()->setEnabled(false);
        if (b->visible)
            mTips->Shorten()->setVisible(*b->visible);
        ShowShortenState();
    };
    if (button != Qt::LeftButton) {
        if (col == kColMark || (col > kColZahl1 && col < kColEuro1))
            unmarkAll();
        else if (col == kColEuro1 || col == kColEuro2)
            showWindow(generators::entries::FormSternEditor);
        else if (col >= kColFilter1)
            showWindow(filterDialog(FilterOfColumn(col)));
        return;
    }
    if (col >= kColFilter1) {
        // the document binds the grid again and shows the counts
        FilterColumn(FilterOfColumn(col), !mTips->Grid()->HeaderChecked(col));
        return;
    }
    if (col == kColMark) {
        const auto b = markAll(1);
        if (!b)
            return;
        if (b->visible)
            mTips->Shorten()->setVisible(*b->visible);
        mTips->Shorten()->setEnabled(false);   // with every row marked, shortening would remove nothing
    } else if (col == kColScheinNr) {
        showWindow(tiplist::entries::FormScheinNrVergabe);
    } else if (col == kColIdNr) {
        CorrectIdNr(0);
    }
    FillTippwahl();
}

void frmMain::RunMakro()
{
    tiplist::Document& doc = tiplist::Document::Instance();
    auto fail = [this](const std::string& text) {
        modSevMsgbox::PlaySystemSound(2);
        setPanel(StatusBar1, 4, text);
    };
    if (vb::Trim(doc.Path()).empty())
        return fail("Fehler: Es ist keine Tippliste geladen");
    // the grid's row count; an empty list's grid shows one placeholder row,
    // so the file's row count is asked too
    if (mTips->Grid()->Rows() <= 0 || TipListStream::CountRows(doc.Path()).rows <= 0)
        return fail("Fehler: Die gewählte Datei ist leer!");
    // a macro that cannot be read is named as what lies there, never taken
    // for a missing one or one without filters
    if (const std::string refused = modGetFilterFile::MakroNichtLesbar(gMakroDatei); !refused.empty()) {
        const bool fehlt = refused == modGetFilterFile::MakroFehlt(gMakroDatei);
        setPanel(StatusBar1, 4, fehlt ? "Es gibt noch kein Filter-Makro" : "Das Filter-Makro ist nicht lesbar");
        modSevMsgbox::ShowMsgBox(refused, modSevMsgbox::vbExclamation, "MAKRO-Fehler");
        return;
    }
    const std::vector<int> used = modMAKRO::UsedFilters(modMAKRO::ReadUseFilter(gMakroDatei));
    if (used.empty()) {
        modSubroutinen::WriteIni("MAKRO", "NAME", platform::StoredPath(gMakroDatei), doc.Companion());
        setPanel(StatusBar1, 4, "Im gewählten Makro sind alle Filter deaktiviert!");
        modSevMsgbox::ShowMsgBox(gMakroDatei + "\r\nIn diesem Makro sind alle Filter deaktiviert.\r\n\r\n"
                                               "Die Tippliste kann nicht gefiltert werden!",
                                 modSevMsgbox::vbCritical, "MAKRO-Fehler");
        return;
    }
    if (mTips->Grid()->isHidden() || !ListeAenderbar())
        return;
    // One pass over the list for the whole macro: a stop or a failure puts
    // the list, its companion file and the counts back as they were before
    // the first filter. It runs on a helper thread while the window turns its
    // loop; the grid keeps the rows it showed, the stop button and Esc stop it.
    modGetFilterFile::Meldung meldung;
    bool stopped = false;
    int last = 0;
    tiplist::Document::Result r;
    {
        ui::RunScope run(this, mTips->Stop());
        const ui::CurrentRun current(mMakroRun, run);
        mTips->Stop()->show();
        mTips->Stop()->raise();
        mTips->HoldShownRows();
        doc.Unbind();
        auto halt = [&run] {
            bool s = false;
            platform::InWindow([&] { s = run.Stopped(); });
            return s;
        };
        // a stop ends the filter's pass at the step that took it
        const StopAtSteps stopAtSteps([&run] { return run.Stopped(); });
        // after the scope's own handler, which takes the stop
        const QMetaObject::Connection said =
            QObject::connect(mTips->Stop(), &QAbstractButton::clicked, this, [this] { MakroStopSaid(); });
        const std::string makro = platform::StoredPath(gMakroDatei);
        tiplist::Document::Pass pass;
        pass.inPlace = true;
        pass.counts = tiplist::Document::Counts::Counted;
        pass.flagsOnly = true;
        pass.puttingBack = [this](int percent) {
            platform::InWindow([&] { MakroStopSaid(percent); });
        };
        pass.counting = [&](const std::string& list, const tiplist::Document::FilterTake& take, std::string*) {
                                    // one change for the whole macro: its journal covers every
                                    // filter, and the companion names the macro with the rows;
                                    // the macro applies its filters, so a second run brings them
                                    // up to date instead of taking them off again
            try {
                return modGetFilterFile::ApplyMakro(
                    list, used, gMakroDatei, makro, doc.Filter().verwendet,
                    [&](const tiplist::Filterlauf& lauf) {
                        take(lauf);
                        last = lauf.filter;
                    },
                    halt, &stopped, &meldung);
            } catch (const StoppedAtStep&) {
                // the document puts back what the pass changed
                stopped = true;
                return false;
            }
        };
        // a stop shows its end now: the rows go back beside the window, the
        // grid keeps the rows it showed until they are back
        pass.putBackBeside = [&stopped] { return stopped; };
        pass.endBeside = [w = QPointer<frmMain>(this)](const tiplist::Document::Result& ende) {
            if (w)
                w->MakroEnde(ende, true, 0, {});
        };
        r = platform::WhileTurning([&] { return doc.Replace(pass); });
        QObject::disconnect(said);
        mTips->Stop()->hide();
        if (!r.pending)
            mTips->DropHeldRows();
    }
    if (r.pending) {
        // the window stays locked until the rows are back; the wait starts
        // once the end is painted
        auto lock = std::make_shared<ui::RunScope>(this);
        ui::AtNextTurn(this, [lock]() mutable {
            tiplist::Document::Instance().FinishPending();
            lock.reset();
        });
        return;
    }
    MakroEnde(r, stopped, last, meldung);
}

void frmMain::MakroEnde(const tiplist::Document::Result& r, bool stopped, int last,
                        const modGetFilterFile::Meldung& meldung)
{
    tiplist::Document& doc = tiplist::Document::Instance();
    mTips->DropHeldRows();
    // a pass that never ran told nobody: the grid binds its rows again
    if (!doc.Bound())
        Fill_Grid1(doc.Path(), true);
    if (r.partlyChanged || r.refused)
        ShowMsgBox(r.error, modSevMsgbox::vbCritical, "Tippliste");
    else if (!meldung.text.empty())
        modSevMsgbox::ShowMsgBox(meldung.text, meldung.flags, meldung.titel);
    ShowMakroPanel();
    if (stopped && r.rolledBack)
        setPanel(StatusBar1, 4, "Makro-Lauf abgebrochen: Tippliste und Begleitdatei sind unverändert.");
    else if (r.ok && last > 0)
        showFilterCount(StatusBar1, last, doc.Path());
}

void frmMain::MakroStopSaid(int percent)
{
    // the putting back flushes rows, values and journal: it takes a while on
    // a busy disk, and the window says what it waits for and how far it is
    if (!mMakroRun)
        return;
    std::string text = "Tippliste wird zurückgesetzt …";
    if (mMakroRun->Stopped())
        text = "Makro-Lauf abgebrochen: " + text;
    if (percent >= 0)
        text += " " + std::to_string(percent) + " %";
    if (mMakroRun->Stopped() || percent >= 0)
        setPanel(StatusBar1, 4, text);
}

bool frmMain::lstTippwahl_ItemCheck(int k, bool ticked)
{
    if (k < 0 || k > 30)
        return false;
    // counts come from the table, whatever grouping the entry shows
    if (ticked && tiplist::Document::Instance().Filter().summen[static_cast<size_t>(k)] < 1) {
        {
            QSignalBlocker block(mTips->Tippwahl());
            mTips->Tippwahl()->item(k)->setCheckState(Qt::Unchecked);
        }
        QApplication::beep();
        QApplication::beep();
        ticked = false;
        setPanel(StatusBar1, 4, "Fehler bei der Filterkürzungs-Auswahl");
        mTippwahlK = k;
        mTippwahlWert = 0;
        return false;   // an empty group has no rows to mark
    }
    mTippwahlK = k;
    mTippwahlWert = ticked ? 1 : 0;
    return true;
}

void frmMain::MarkByTippwahl()
{
    // the count list stays usable while a marking runs: a tick made then is
    // marked once that marking has ended, in the order the ticks were made
    if (mTippwahlMarkiert) {
        ShowTippwahlSumme();
        mTippwahlWartet.emplace_back(mTippwahlK, mTippwahlWert);
        return;
    }
    struct Ende {
        frmMain& w;
        ~Ende()
        {
            w.mTippwahlMarkiert = false;
            w.mTippwahlWartet.clear();
        }
    } ende{*this};
    mTippwahlMarkiert = true;
    markTippwahlGroup();
    while (!mTippwahlWartet.empty()) {
        mTippwahlK = mTippwahlWartet.front().first;
        mTippwahlWert = mTippwahlWartet.front().second;
        mTippwahlWartet.erase(mTippwahlWartet.begin());
        markTippwahlGroup();
    }
}

void frmMain::markTippwahlGroup()
{
    const tiplist::Document& doc = tiplist::Document::Instance();
    ShowTippwahlSumme();
    if (mTippwahlK < 0 || doc.Path().empty())
        return;
    if (!ListeAenderbar()) {
        QSignalBlocker block(mTips->Tippwahl());
        mTips->Tippwahl()->item(mTippwahlK)->setCheckState(mTippwahlWert ? Qt::Unchecked : Qt::Checked);
        return;
    }
    const int hits = mTippwahlK, value = mTippwahlWert;
    std::vector<modGetFilterFile::TippwahlEintrag> entries;
    for (int i = 0; i < mTips->Tippwahl()->count(); ++i)
        entries.push_back(
            {mTips->Tippwahl()->item(i)->checkState() == Qt::Checked, mTips->Tippwahl()->item(i)->text().toStdString()});
    // the ticks go into the companion file inside the marking's pass, so a
    // failure or a kill leaves ticks and marks that agree
    bool gespeichert = true;
    const bool marked = ReplaceRows(
                            {[&](const std::string& list, std::string*) {
                                 modGetFilterFile::Meldung m;
                                 const bool ok =
                                     modGetFilterFile::MarkTipsByHits(list, hits, value, &entries, &gespeichert, &m);
                                 if (!m.text.empty())
                                     modSevMsgbox::ShowMsgBox(m.text, m.flags, m.titel);
                                 return ok;
                             },
                             true, tiplist::Document::Counts::Unchanged, true},
                            mTips->Tippwahl())
                            .ok;
    if (!gespeichert)
        modSevMsgbox::ShowMsgBox("Die Auswahl konnte nicht in der Begleitdatei\r\n" + doc.Companion() +
                                     "\r\ngespeichert werden.",
                                 modSevMsgbox::vbCritical, "Dateifehler");
    // marks that failed to follow the ticks are not what the list shows
    mTips->Shorten()->setEnabled(marked && ShortenPossible());
    mTips->Shorten()->setVisible(true);
    ShowTippwahlSumme();
}

void frmMain::cmdShorten_Click()
{
    if (!ListeAenderbar())
        return;
    // the document knows whether the backup pair is the shortening's
    if (!tiplist::Document::Instance().ShorteningBackup()) {
        ShortenTippliste();
        ShowShortenState();
        return;
    }
    setPanel(StatusBar1, 4, "");
    if (ResetList())
        Grid1_HeaderClick(kColMark, Qt::RightButton);   // all marks cleared, count list unticked
    // a backup still there keeps RESET offered for another try
    ShowShortenState();
}

bool frmMain::ResetList()
{
    using namespace tiplist::entries;
    // RESET puts back the list and its companion file from their own backup
    // pair, after asking when work done since would be lost: the question
    // comes while the list is shown as it is, and only "Ja" starts the change
    if (!ResetConfirmed || !PutBackTipList || !ResetConfirmed())
        return false;
    // one change of the list: the entry runs it through the document itself
    ui::RunScope run(this);
    return PutBackTipList(-1);
}

void frmMain::ShowShortenState()
{
    mTips->ShowResetMode(tiplist::Document::Instance().ShorteningResetOffered());
}

void frmMain::ShortenTippliste()
{
    const std::string title = mTips->Shorten()->text().toStdString();
    if (vb::ValLong(modSubroutinen::ReadIni("MAINWINDOW", "DontAscShorten", "", gHauptIni)) != 1) {
        bool dontAsk = false;
        modSevMsgbox::MsgBoxExtras extras;
        extras.checkCaption = "Bitte zukünftig nicht erneut nachfragen";
        extras.checked = &dontAsk;
        std::string caption = title;
        for (size_t p; (p = caption.find("& ")) != std::string::npos;)
            caption.erase(p, 2);
        const int antwort = modSevMsgbox::ShowComponentMsgBox(
                     "Beim Kürzen der Tippliste werden alle – in Spalte 4 (#) gewählten – Tippreihen übernommen.\r\n"
                     "Die An-/Abwahl einzelner Tippreihen kann per Mausklick des entsprechenden Kontrollkästchens in der "
                     "Spalte 4 der gewünschten Tippreihe erfolgen.\r\n"
                     "Durch einen Linksklick auf den Bezeichner der Spalte 4 werden alle Tippreihen als gewählt markiert.\r\n"
                     "Ein Rechtsklick auf den Bezeichner der Spalte 4 löscht die Auswahl aller Tippreihen.\r\n"
                     "Tippreihen, die in Spalte 4 nicht ausgewählt sind, werden während des Kürzungsvorganges verworfen.\r\n"
                     "Die Tippliste wird vorher gesichert: dieselbe Schaltfläche heißt danach \"RESET\" und stellt die "
                     "ungekürzte Tippliste wieder her, bis zur nächsten Sicherung oder zum Programmende.\r\n"
                     "Die Spielscheine der gekürzten Tippliste erhalten neue Spielscheinnummern; eigene Nummern "
                     "danach im Spielscheinnummern-Editor vergeben.\r\n"
                     "Möchten Sie die Kürzung jetzt durchführen?\r\n",
                     modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion | modSevMsgbox::vbDefaultButton2, caption, extras);
        if (dontAsk)
            modSubroutinen::WriteIni("MAINWINDOW", "DontAscShorten", "1", gHauptIni);
        if (antwort == modSevMsgbox::vbNo)
            return;
    }
    mTips->Shorten()->setEnabled(false);
    setPanel(StatusBar1, 4, "");
    // without a complete backup RESET could not bring the rows back: the
    // document makes it first and stops there
    modShorten::Result r;
    // the companion's counts and the chosen numbers no row holds any more go
    // in with the rows, so that RESET knows the companion as the shortening
    // left it; the boxes after
    const tiplist::Document::Result done = ReplaceRows({.run =
                                                            [&](const std::string& list, std::string*) {
                                                                r = modShorten::ShortenToMarked(
                                                                    list, modMain::TippsProSchein(),
                                                                    tiplist::Document::Instance().Companion());
                                                                return r.ok;
                                                            },
                                                        .counts = tiplist::Document::Counts::Unchanged,
                                                        .shortening = true,
                                                        .backup = tiplist::Document::BackupWhen::First});
    const bool shortened = done.ok;
    if (shortened && r.wahlzahlen && tiplist::entries::ReportWahlzahlen)
        tiplist::entries::ReportWahlzahlen(*r.wahlzahlen);
    if (done.noBackup) {
        tiplist::entries::BackupFailed(done.error);
        mTips->Shorten()->setEnabled(true);
        return;
    }
    if (!shortened) {
        mTips->Shorten()->setEnabled(true);
        modSevMsgbox::ShowMsgBox("Die Tippliste konnte nicht gekürzt werden und bleibt unverändert.\r\n" + r.error,
                                 modSevMsgbox::vbCritical, title);
        return;
    }
    ShowShortenState();
}

void frmMain::DeleteMehrfachTippreihen_Click()
{
    if (tiplist::Document::Instance().Path().empty() || !ListeAenderbar())
        return;
    int answer = modSevMsgbox::ShowMsgBox("Soll eine der mehrfach vorkommenden Tippreihen behalten werden?",
                                          modSevMsgbox::vbYesNoCancel | modSevMsgbox::vbQuestion,
                                          "Mehrfach-Tippreihen löschen");
    if (answer == modSevMsgbox::vbCancel)
        return;
    std::string result, refusal;
    ReplaceRows(
        [&result, &refusal, keep = answer == modSevMsgbox::vbYes](const std::string& list, std::string*) {
            result = modConstanten::DeleteMehrfachTippreihen(
                list, keep,
                [](const std::string& question) {
                    return modSevMsgbox::ShowMsgBox(question, modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion,
                                                    "Mehrfach-Tippreihen löschen") == modSevMsgbox::vbYes;
                },
                &refusal, tiplist::Document::Instance().Companion());
            return true;
        },
        false, tiplist::Document::Counts::Unknown);
    if (!refusal.empty())
        modSevMsgbox::ShowMsgBox(refusal, modSevMsgbox::vbExclamation, "Mehrfach-Tippreihen löschen");
    else if (result == "FALSE")
        modSevMsgbox::ShowMsgBox(modConstanten::kUnchanged, modSevMsgbox::vbInformation, "Abbruch der Funktion");
}
