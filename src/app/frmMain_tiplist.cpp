// The open tip list: opening with its clean-up pass, binding the tip grid
// (TipGridView) to its rows, editing in the grid, the count list.
#include "app/frmMain.h"
#include "platform/FileAt.h"
#include "tiplist/Document.h"
#include "tiplist/Journals.h"
#include "filters/modGetFilterFile.h"

#include "core/FileErrorBox.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/TipListJournal.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "core/Records.h"
#include "core/modFunktionen.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "filters/modMAKRO.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "platform/ui/Coolbar.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StatusBar.h"
#include "tiplist/modDateiOperationen.h"
#include "tiplist/modTippliste.h"
#include "app/TipGridColumns.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/QtText.h"
#include "slips/modSpielschein.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <filesystem>
#include <limits>

namespace fs = std::filesystem;
using modSevMsgbox::ShowMsgBox;
using modTippliste::NumericValue;

namespace {

using namespace tipgrid;


QString Fmt(int64_t n)
{
    return QString::fromStdString(ModTools::FormatAnzahl(n));
}

int AnzStars()
{
    return gAnzStars > 0 ? gAnzStars : 12;
}

// The literal name: an open that follows must not create a file of another
// spelling.
bool ExactFileExists(const std::string& path)
{
    return platform::WhatLiesAt(path).kind == platform::FileKind::Regular;
}

void Panel(ui::StatusBar* bar, int panel, const QString& text)
{
    if (bar && panel <= bar->PanelCount())
        bar->SetText(panel, text);
}

std::string AppTitle(const std::string& appName)
{
    return appName.empty() ? "TIRVO2022" : appName;
}

} // namespace

// --- opening and closing ---

void frmMain::OPEN_TIPPLISTE(const std::string& path)
{
    const tiplist::Document& doc = tiplist::Document::Instance();
    mJournalGemeldet.clear();
    if (!path.empty()) {
        // the name as the file system spells it (case, or Latin-1 bytes of a
        // name that was given in UTF-8)
        const std::string resolved = platform::ResolveCase(path);
        // the used filters stay until the companion names its own: a companion
        // with an empty key keeps the marks of before
        tiplist::Document::Instance().OpenAfresh(resolved, modDateiOperationen::TipplisteIniPath(resolved), true);
        mBehalten.push_back(doc.Path());   // a list shown once is the user's
    }
    WireGrid1();
    const std::string name = platform::FileNamePart(doc.Path());
    SetListCaption(doc.Path());
    mTips->Tippwahl()->clear();
    mTips->Tippwahl()->hide();
    mTips->Tippwahl()->setEnabled(true);
    std::string nurLesen;
    if (ExactFileExists(doc.Path())) {
        Panel(StatusBar1, 4, ui::q(name) + " wird geladen, bitte warten...");
        DoEvents();
        ui::WaitCursor wait;
        const platform::FileAt listAt = platform::WhatLiesAt(doc.Path());
        const bool ohneLaenge = listAt.kind != platform::FileKind::Regular;
        const uintmax_t size = listAt.size;
        // a list that may not be rewritten is shown as it is, unmended
        const bool aenderbar = platform::MayRewrite(doc.Path(), &nurLesen);
        if (aenderbar)
            FinishInterruptedChanges(doc.Path());
        bool gelesen = true;
        {
            // the rows are read and the grid's memory made ready beside the
            // window, which turns meanwhile: the full list took a third of a
            // second and more of both at its first opening
            ui::RunScope run(this);
            gelesen = !aenderbar || CleanTippliste();
            if (gelesen && !ohneLaenge)
                mTips->Grid()->ReadyRows(
                    static_cast<int>(std::min<uintmax_t>(size / sizeof(TippSatz), std::numeric_limits<int>::max())));
        }
        // bytes but not one valid row (an empty list is shown with its placeholder row)
        const bool ohneReihen =
            !ohneLaenge && size > 0 && (aenderbar ? mCleanErgebnis.kept == 0 : size < sizeof(TippSatz));
        if (gelesen && ohneReihen) {
            // nothing to show; the file stays the user's, as it is
            SetListCaption("");
            const std::string unusable = doc.Path();
            tiplist::Document::Instance().Forget();
            ShowMsgBox("Die Tippliste " + unusable + " enthält keine gültigen Tippreihen.\nDie Datei bleibt unverändert.",
                       modSevMsgbox::vbExclamation, AppTitle(mAppName));
        } else if (gelesen) {
            QString tag = mTips->Shorten()->property("Tag").toString();
            mTips->Shorten()->setText(tag.isEmpty() ? QString::fromUtf8("Tippliste kürzen") : tag);
            SetupGrid1(doc.Path());
            Fill_Grid1(doc.Path(), false);
            if (!aenderbar) {
                ShowMakroPanel();   // its companion file stays as it is, too
            } else if (!TipListSides::SpecialFileText(doc.Companion(), doc.Path()).empty()) {
                // a folder, pipe or device at its name stays; the change that
                // needs the companion tells it
            } else if (!ExactFileExists(doc.Companion())) {
                std::string why;
                if (!modDateiOperationen::WriteTipplisteIni(doc.Companion(), "unbekannt", "", &why))
                    ShowMsgBox("Die Begleitdatei " + doc.Companion() + " konnte nicht angelegt werden.\n" + why,
                               modSevMsgbox::vbCritical, AppTitle(mAppName));
            } else {
                const std::string warnung =
                    modMAKRO::CheckTipplisteMakro(doc.Companion(), [](const std::string& frage, const std::string& titel) {
                        return modSevMsgbox::ShowMsgBox(frage, modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion, titel) ==
                               modSevMsgbox::vbYes;
                    });
                if (!warnung.empty())
                    modSevMsgbox::ShowMsgBox(warnung, modSevMsgbox::vbOKOnly | modSevMsgbox::vbExclamation,
                                             modMAKRO::kMakroFehltTitel);
                // rows the clean-up dropped are counted no more
                std::string why;
                if (mCleanErgebnis.rewritten && mCleanErgebnis.kept < mCleanErgebnis.rows &&
                    !modDateiOperationen::WriteRowCounts(doc.Companion(), mCleanErgebnis.kept, &why))
                    ShowMsgBox("Die Begleitdatei " + doc.Companion() + " konnte nicht geschrieben werden.\n" + why,
                               modSevMsgbox::vbCritical, AppTitle(mAppName));
                ShowMakroPanel();
            }
            ReadFilterVerwendet();
            mnuTippreihen_Click();
            // the player goes on in the list, as after any other run: not on
            // the tool bar's first button, where the file dialog left the focus
            if (mTips->Grid()->isVisible())
                mTips->Grid()->setFocus(Qt::OtherFocusReason);
            // counted by the clean-up's read: the list is read once
            if (!aenderbar)
                Reload_Filtersummen();
            else if (mCleanErgebnis.kept > 0)
                ShowFiltersummen(mCleanErgebnis.sums, mCleanErgebnis.sumsOk, mCleanErgebnis.sumsError);
        } else {
            // a list with rows is never deleted for a failed opening
            SetListCaption("");
            const std::string failed = doc.Path();
            tiplist::Document::Instance().Forget();
            ShowMsgBox("Die Tippliste " + failed + " konnte nicht geöffnet werden.\n" + mCleanFehler
                           + "\nDie Datei bleibt unverändert.",
                       modSevMsgbox::vbCritical, AppTitle(mAppName));
        }
    }
    Panel(StatusBar1, 4, "");
    ShowTippwahlSumme();
}

bool frmMain::ListeAenderbar()
{
    const tiplist::Document& doc = tiplist::Document::Instance();
    if (doc.Path().empty() || !ExactFileExists(doc.Path()))
        return true;
    const std::string refusal = tiplist::Document::Refusal(doc.Path());
    if (!refusal.empty()) {
        ShowMsgBox(refusal, modSevMsgbox::vbExclamation, "Tippliste schreibgeschützt");
        return false;
    }
    // a pipe or folder where the change writes its journal or protocol
    const std::string side = tiplist::Document::SideRefusal(doc.Path(), doc.Companion());
    if (side.empty())
        return true;
    ShowMsgBox(side, modSevMsgbox::vbExclamation, "Tippliste");
    return false;
}

bool frmMain::KeineListeGenannt(const std::string& path)
{
    const auto refused = lesegrenzen::TipplisteVerweigert(path);
    if (refused)
        ShowMsgBox(*refused, modSevMsgbox::vbExclamation, "Tippliste öffnen");
    return refused.has_value();
}

void frmMain::OpenTipplisteFromCommand(const std::string& path)
{
    // something at the name that is no list (a pipe, a folder, a device, a
    // file closed to the user) is named as it is, as the open dialog does
    if (KeineListeGenannt(path))
        return;
    // on top of the recent files, once
    RemoveRecentFile(path, mRecentSection);
    AddRecentFile(path, mRecentSection);
    LoadRecentFiles(mRecentSection);
    OPEN_TIPPLISTE(path);
}

bool frmMain::CleanTippliste()
{
    ui::WaitCursor wait;
    // a list numbered before the tips per slip changed gets one number per slip
    mCleanErgebnis = tiplist::Document::Instance().CleanAtOpening(modMain::TippsProSchein(), AnzStars(),
                                                                 modSpielschein::FruehereTippanzahlen(gHauptIni));
    mCleanFehler = mCleanErgebnis.error;
    return mCleanErgebnis.ok;
}

std::string frmMain::Neue_ScheinNr(int32_t r)
{
    const tiplist::Document& doc = tiplist::Document::Instance();
    const int tips = modMain::TippsProSchein();
    if (!modTippliste::StartsSlip(r, tips)) {
        RecordFile<TippSatz> f(doc.Path(), true);
        TippSatz t;
        return f.Read(r - 1, t) ? t.ScheinNrText() : std::string(7, ' ');
    }
    // one session per bound list: its numbers are read once, not per slip
    if (!mScheinNr || mScheinNrListe != doc.Path() || mScheinNr->TipsPerSlip() != tips) {
        auto session = std::make_shared<modTippliste::ScheinNrVergabe>(tips);
        if (!session->Fill(doc.Path()))
            return std::string(7, ' ');   // a number that might repeat one of the list's is none
        mScheinNr = std::move(session);
        mScheinNrListe = doc.Path();
    }
    return mScheinNr->NewNumber();
}

void frmMain::DocumentChanged(const tiplist::Document::Notice& n)
{
    using Change = tiplist::Document::Change;
    // the list may be rewritten now: its numbers are read again when needed
    mScheinNr.reset();
    switch (n.change) {
    case Change::Opened:
        mTips->ForgetPlace();   // a place in another list is none in this one
        break;
    case Change::Released:
        if (mTips->Grid()->Rows() > 0)
            mTips->RememberPlace(tiplist::Document::Instance().Path());
        // the columns stay so that the rows can be bound again; rows held
        // for the pass stay shown
        if (!mTips->HoldsRows())
            mTips->Grid()->ClearRows();
        // "Mehrfach-Tippreihen löschen" waits until the list is bound again
        if (QAction* a = BarAction(actions::Act::MehrfachreihenLoeschen))
            a->setEnabled(false);
        break;
    case Change::RowsReplaced:
    case Change::RowsKept:
        RebindRows(n.counts);
        break;
    case Change::Closed:
        mTips->ForgetPlace();
        mTips->Tippwahl()->clear();
        mTips->Tippwahl()->hide();
        mTips->Tippwahl()->setEnabled(true);
        mTips->Grid()->ClearRows();
        mTips->Grid()->hide();
        SetListCaption("");
        mTips->Shorten()->hide();
        break;
    }
}

void frmMain::RebindRows(tiplist::Document::Counts counts)
{
    const tiplist::Document& doc = tiplist::Document::Instance();
    using Counts = tiplist::Document::Counts;
    // the place the grid showed when it let go of the rows; rows rewritten
    // behind a bound grid (a tool window's restore) keep the place shown now;
    // a place in another list (a tool window named a new one) is none here
    int row = mTips->Grid()->CurrentRow(), col = mTips->Grid()->CurrentCol(), top = mTips->Grid()->TopRow();
    mTips->TakePlace(doc.Path(), row, col, top);
    Fill_Grid1(doc.Path(), true);
    if (row > 1 && row <= mTips->Grid()->Rows()) {
        mTips->Grid()->SetTopRow(std::min(top, row));
        mTips->Grid()->SetCurrentCell(row, col);
    }
    mTips->MarkFilterColumns();
    if (counts == Counts::Counted)
        FillTippwahl();
    else if (counts == Counts::Unknown)
        Reload_Filtersummen();
}

tiplist::Document::Result frmMain::ReplaceRows(tiplist::Document::PassFn pass, bool inPlace,
                                               tiplist::Document::Counts counts, bool flagsOnly)
{
    return ReplaceRows({std::move(pass), inPlace, counts, flagsOnly});
}

tiplist::Document::Result frmMain::ReplaceRows(const tiplist::Document::Pass& pass, QWidget* live)
{
    // the window takes no other command while the pass runs (but on `live`);
    // the grid binds the rows again once the pass is over
    tiplist::Document::Result r;
    {
        ui::RunScope run(this);
        if (live)
            run.KeepLive(live);
        r = tiplist::Document::Instance().Replace(pass);
    }
    // what mends a list the pass left partly changed
    if (r.partlyChanged)
        ShowMsgBox(r.error, modSevMsgbox::vbCritical, "Tippliste");
    return r;
}

void frmMain::ReadFilterVerwendet()
{
    if (tiplist::Document::Instance().ReadUsedFilters())
        mTips->MarkFilterColumns();
}

// --- the grid ---

void frmMain::WireGrid1()
{
    if (mGrid1Wired)
        return;
    mGrid1Wired = true;
    mTips->Wire();
    // a RESET from a tool window rewrote the list behind the grid
    tiplist::Document::Instance().Backup().SetReloadHook([w = QPointer<frmMain>(this)] {
        if (!w)
            return;
        w->mTips->Tippwahl()->setEnabled(true);
        tiplist::Document::Instance().RowsReplacedElsewhere(tiplist::Document::Counts::Unknown);
    });
    connect(mTips->Grid(), &ui::Grid::AfterEdit, this,
            [this](int r, int c, const QString& t, bool& cancel) { Grid1_AfterEdit(r, c, t, cancel); });
    connect(mTips->Grid(), &ui::Grid::BeforeEdit, this, [this](int, int c, bool& cancel) {
        if (c == kColScheinNr) {
            cancel = true;
            ShowMsgBox("Die TippNr. wird vom Programm vergeben!", modSevMsgbox::vbExclamation,
                       "Eingabe ist nicht zulässig.");
        }
    });
    connect(mTips->Grid(), &ui::Grid::CellClick, this,
            [this](int r, int c, Qt::MouseButton b) { Grid1_CellClick(r, c, b); });
    connect(mTips->Grid(), &ui::Grid::BodyRightClick, this,
            [this](int, int, const QPoint& at) { ui::PopupMenu(mMenus->Menu(actions::Place::Kontext), at); });
    connect(mTips->Grid(), &ui::Grid::RowsChanged, this,
            [this] {
                // the grid keeps one row to type into while the list is empty
                const tiplist::Document& doc = tiplist::Document::Instance();
                // rows let go for a pass are still the list's: their count stays shown
                if (!doc.Bound() && !doc.Path().empty() && mTips->Grid()->isVisible())
                    return;
                const int64_t rows = doc.Bound() ? doc.RowCount() : mTips->Grid()->Rows();
                Panel(StatusBar1, 2, Fmt(rows) + (rows == 1 ? " Reihe" : " Reihen"));
            });
    connect(mTips->Grid(), &ui::Grid::ColumnWidthChanged, this, [this](int) {
        if (!gControlsIni.empty())
            mTips->Grid()->SaveColumnWidths(AppTitle(mAppName), "Grid1", "ColWidths", gControlsIni);
    });
    connect(mTips->Tippwahl(), &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        ShowTippwahlSumme();
        // during a marking the marks lag behind the ticks: its end decides
        if (!mTippwahlMarkiert)
            mTips->Shorten()->setEnabled(ShortenPossible());
    });
}

void frmMain::FinishInterruptedChanges(const std::string& path)
{
    const tiplist::Document& doc = tiplist::Document::Instance();
    // a RESET, filter pass or marking that a kill stopped is finished before
    // the list is read, so it opens with flags its companion file agrees
    // with; a list that may not be rewritten is shown as it is, its journal
    // left
    std::string why;
    if (!platform::MayRewrite(path, &why) || mJournalGemeldet == path)
        return;
    const std::string ini = path == doc.Path() ? doc.Companion() : TipListSides::Companion(path);
    using Art = tiplist::journals::Outcome::Art;
    const tiplist::journals::Outcome done = tiplist::journals::FinishInterrupted(path, ini);
    if (done.art == Art::Refused) {
        mJournalGemeldet = path;
        // the list it was written for is still there under another name:
        // opening that one completes its change
        if (!done.owner.empty())
            ShowMsgBox(done.text + "\n\nEs gehört zur Tippliste\n" + done.owner +
                           "\nund wird angewandt, wenn Sie diese öffnen.",
                       modSevMsgbox::vbExclamation, AppTitle(mAppName));
        else if (!done.journal)
            ShowMsgBox(done.text, modSevMsgbox::vbExclamation, AppTitle(mAppName));
        else if (ShowMsgBox(done.text + "\n\nSoll das Protokoll verworfen werden?" +
                                "\nTippliste und Begleitdatei sind danach aus einem Stand." +
                                (done.backup.empty()
                                     ? std::string()
                                     : "\nDie Sicherungskopie " + done.backup +
                                           " bleibt für RESET erhalten, solange sie etwas zurückbringt."),
                            modSevMsgbox::vbExclamation + modSevMsgbox::vbYesNo + modSevMsgbox::vbDefaultButton2,
                            AppTitle(mAppName)) == modSevMsgbox::vbYes) {
            std::string why;
            if (!tiplist::journals::Discard(done, path, ini, &why) && !why.empty())
                ShowMsgBox(why, modSevMsgbox::vbCritical, AppTitle(mAppName));
        }
        return;
    }
    if (done.art == Art::Failed) {
        mJournalGemeldet = path;
        ShowMsgBox(done.text, modSevMsgbox::vbCritical, AppTitle(mAppName));
        return;
    }
    if (!done.pair.empty()) {
        mJournalGemeldet = path;
        ShowMsgBox(done.pair, modSevMsgbox::vbExclamation, AppTitle(mAppName));
    }
    // the companion names a change that no journal completes: its rows are
    // partly changed, and the user learns how to finish or undo it
    if (const auto lauf = TipListJournal::OffenerLauf(ini)) {
        mJournalGemeldet = path;
        ShowMsgBox(LaufAbgebrochenText(path, *lauf), modSevMsgbox::vbExclamation, AppTitle(mAppName));
    }
}

std::string frmMain::LaufAbgebrochenText(const std::string& path, const TipListJournal::Lauf& lauf)
{
    std::string wie;
    if (lauf.kind == TipListJournal::kFilter) {
        const std::string f = (lauf.nr < 10 ? "F0" : "F") + std::to_string(lauf.nr);
        wie = "Ein Linksklick auf den Kopf der Spalte " + f + (lauf.wert ? " wendet den Filter" : " entfernt den Filter") +
              " auf allen Tippreihen an; ein weiterer Klick macht das wieder rückgängig.";
        if (!lauf.wert)
            wie = "Ein Linksklick auf den Kopf der Spalte " + f +
                  " entfernt den Filter von allen Tippreihen; ein weiterer Klick wendet ihn wieder an.";
    } else if (lauf.kind == TipListJournal::kMakro) {
        wie = "Ein Klick auf \"Makro\" wendet alle Filter des Makros auf allen Tippreihen an.";
    } else if (lauf.kind == TipListJournal::kMark) {
        wie = "Setzen oder entfernen Sie den Haken bei " + std::to_string(lauf.nr) +
              " Treffern in der Trefferliste, so werden alle Tippreihen dieser Gruppe markiert oder entmarkiert.";
    } else {
        wie = "Ein Linksklick auf den Kopf der Spalte \"#\" markiert alle Tippreihen, ein Rechtsklick entfernt "
              "alle Markierungen.";
    }
    return "Auf der Tippliste\n" + path + "\nwurde der Lauf \"" + lauf.Text() +
           "\" abgebrochen, und sein Protokoll fehlt oder gehört zu einer anderen Datei. Die Tippliste ist nur zum "
           "Teil geändert, ihre Filterwerte und Markierungen sind nicht endgültig.\n\n" + wie;
}

void frmMain::SetupGrid1(const std::string& path)
{
    tiplist::Document::Instance().Unbind();
    mScheinNr.reset();
    if (path.empty())
        return;
    FinishInterruptedChanges(path);
    WireGrid1();
    ui::WaitCursor wait;
    mTips->SetupColumns(path);
}

void frmMain::Fill_Grid1(const std::string& path, bool keepPosition)
{
    const int keptRow = mTips->Grid()->CurrentRow(), keptCol = mTips->Grid()->CurrentCol(), keptTop = mTips->Grid()->TopRow();
    auto& doc = tiplist::Document::Instance();
    doc.Unbind();
    mScheinNr.reset();
    if (path.empty())
        return;
    WireGrid1();
    ui::WaitCursor wait;
    mTips->Grid()->ClearRows();
    mTips->Grid()->SetRedraw(false);
    mTips->Grid()->SetVirtualMode(true);
    mTips->Grid()->SetTitle(ui::q(path));
    if (!gControlsIni.empty())
        mTips->Grid()->LoadColumnWidths(AppTitle(mAppName), "Grid1", "ColWidths", gControlsIni);
    // a missing file is not created here; one that cannot be written is
    // shown all the same
    if (!doc.Bind(path)) {
        mTips->Grid()->SetRedraw(true);
        return;
    }
    const int64_t rows = doc.RowCount();
    const int64_t slips = modTippliste::SlipCount(rows, modMain::TippsProSchein());
    mTips->Grid()->SetRows(static_cast<int>(std::max<int64_t>(rows, 1)));
    if (keepPosition && keptRow > 1 && keptRow <= mTips->Grid()->Rows()) {
        mTips->Grid()->SetTopRow(std::min(keptTop, keptRow));
        mTips->Grid()->SetCurrentCell(keptRow, keptCol);
    } else {
        mTips->Grid()->SetCurrentCell(1, 0);
    }
    mTips->Grid()->SetRedraw(true);
    mTips->Grid()->SetFooterVisible(true);
    mTips->Grid()->SetFooterText(kColScheinNr, Fmt(slips));
    mTips->Grid()->SetFooterText(kColTippNr, Fmt(rows));
    mTips->Grid()->Refresh();
    UpdateToolbarState();
}

void frmMain::Grid1_AfterEdit(int r, int c, const QString& x, bool& cancel)
{
    if (c == kColMark)
        return;
    if (!ListeAenderbar()) {
        cancel = true;
        return;
    }
    const std::string typed = x.trimmed().toStdString();
    // the row as the list holds it; only the typed cell is new
    TippSatz stored;
    if (!tiplist::Document::Instance().ReadRow(r, stored))
        stored = TippSatz();
    if (c >= kColZahl1 && c < kColEuro1) {
        const long typedValue = NumericValue(typed);
        if (typedValue < 1 || typedValue > 50) {
            cancel = true;
            return;
        }
        // the five numbers with the typed one in its column, normalised: a
        // number twice or out of range leaves fewer than five
        std::string joined;
        for (int k = 0; k < 5; ++k)
            joined += (k ? " " : "")
                + (k == c - kColZahl1 ? typed : modTippliste::TwoDigits(stored.Zahlen[k]));
        const std::string normal = modFunktionen::NormalizeTippText(joined);
        if (!modTippliste::CheckTippZahlen(normal, ' ')) {
            cancel = true;
            return;
        }
        uint8_t z[5];
        const std::vector<uint8_t> sorted = modFunktionen::TippZahlen(normal);
        std::copy(sorted.begin(), sorted.end(), z);
        cancel = !ChangeGridRow(r, [&](TippSatz& tipp) {
            tipp.IdNr = modTippliste::IdNrOfZahlen(z);
            tipp.Zahlen[c - kColZahl1] = static_cast<uint8_t>(typedValue);
            return true;
        });
        return;
    }
    if (c == kColEuro1 || c == kColEuro2) {
        long v = NumericValue(typed);
        if (v < 1 || v > AnzStars()) {
            cancel = true;
            return;
        }
        const int other = c == kColEuro1 ? kColEuro2 : kColEuro1;
        const std::string text = x.toStdString() + " " + modTippliste::TwoDigits(stored.Eurozahlen[other - kColEuro1]);
        if (!modTippliste::CheckEuroZahlen(text, ' ', AnzStars())) {
            cancel = true;
            return;
        }
        QStringList parts = QString::fromStdString(text).split(' ');
        if (parts.size() != 2) {
            cancel = true;
            ShowMsgBox("Eingabe ist nicht zulässig.", modSevMsgbox::vbCritical, "Eingabefehler");
            return;
        }
        cancel = !ChangeGridRow(r, [&](TippSatz& tipp) {
            tipp.Eurozahlen[0] = static_cast<uint8_t>(NumericValue(parts[0].toStdString()));
            tipp.Eurozahlen[1] = static_cast<uint8_t>(NumericValue(parts[1].toStdString()));
            return true;
        });
        return;
    }
    cancel = true;
}

bool frmMain::ChangeGridRow(int32_t r, const std::function<bool(TippSatz&)>& change)
{
    // one row through the list's owner, which writes it in place
    tiplist::Document& doc = tiplist::Document::Instance();
    const auto done = doc.ChangeRow(doc.Path(), r, change);
    if (!done.ok)
        ShowMsgBox(done.refused ? done.error : "Die Tippreihe konnte nicht geändert werden:\n" + done.error,
                   modSevMsgbox::vbCritical, AppTitle(mAppName));
    return done.ok;
}

bool frmMain::rowUnmarked(int32_t r)
{
    TippSatz tipp;
    return tiplist::Document::Instance().ReadRow(r, tipp) && tipp.Markiert == 0;
}

bool frmMain::MarkGridRow(int32_t r, uint8_t value)
{
    std::string why;
    const auto button = modGetFilterFile::MarkTipp(tiplist::Document::Instance(), tiplist::Document::Instance().Path(), r, value, &why);
    if (!button) {
        ShowMsgBox("Die Tippreihe konnte nicht markiert werden:\n" + why, modSevMsgbox::vbCritical, "Filterfehler");
        return false;
    }
    if (button->visible)
        mTips->Shorten()->setVisible(*button->visible);
    mTips->Shorten()->setEnabled(button->enabled);
    return true;
}

void frmMain::Grid1_CellClick(int r, int c, Qt::MouseButton button)
{
    const std::string title = AppTitle(mAppName);
    if ((c == kColIdNr && button == Qt::RightButton) || c == kColMark) {
        if (!ListeAenderbar())
            return;
    }
    if (button == Qt::RightButton) {
        if (c == kColIdNr) {
            CorrectIdNr(r);
        } else if (c == kColMark) {
            ui::WaitCursor wait;
            const uint8_t mark = rowUnmarked(r) ? 1 : 0;
            ReplaceRows(
                [this, r, mark](const std::string&, std::string*) { return MarkGridRow(r, mark); },
                false, tiplist::Document::Counts::Unchanged);
        }
        return;
    }
    if (button != Qt::LeftButton)
        return;
    if (c == kColIdNr) {
        ShowMsgBox("Die Tippreihen-IdentifikationsNr (IdNr) kann nicht geändert werden!\n"
                   "IdNr. und TippNr. werden vom System vergeben.",
                   modSevMsgbox::vbInformation, title);
    } else if (c == kColTippNr) {
        ShowMsgBox("Die Tippreihen-Nummer kann nicht geändert werden!\nIdNr. und TippNr. werden vom System vergeben.",
                   modSevMsgbox::vbInformation, title);
    } else if (c == kColMark) {
        MarkGridRow(r, rowUnmarked(r) ? 1 : 0);
        mTips->Grid()->RefreshRow(r);
    } else if (c >= kColFilter1) {
        ShowMsgBox("Manuelle Filterauswahl ist nicht erlaubt!\nRechtsklick zeigt das Filterfenster",
                   modSevMsgbox::vbInformation, title);
    }
}

void frmMain::CorrectIdNr(int32_t row)
{
    const tiplist::Document& doc = tiplist::Document::Instance();
    ui::WaitCursor wait;
    if (!ExactFileExists(doc.Path()))
        return;
    auto fix = [](TippSatz& t) {
        // a row whose numbers are no valid tip keeps its IdNr
        if (int32_t id = modTippliste::IdNrOfZahlen(t.Zahlen); id != 0 && id != t.IdNr) {
            t.IdNr = id;
            return true;
        }
        return false;
    };
    if (row >= 1) {
        Panel(StatusBar1, 4, "IDNr der Zeile wird korregiert.");
        TippSatz t{};
        const auto done = tiplist::Document::Instance().ChangeRow(doc.Path(), row, [&](TippSatz& r) {
            const bool changed = fix(r);
            t = r;
            return changed;
        });
        if (!done.ok)
            ShowMsgBox(done.refused ? done.error : "Die ID-Nummer konnte nicht korrigiert werden.\n" + done.error,
                       modSevMsgbox::vbCritical, AppTitle(mAppName));
        else
            mTips->Grid()->SetCellText(row, kColIdNr, Fmt(t.IdNr));
    } else {
        Panel(StatusBar1, 4, "Alle ID-Nummern werden korregiert, bitte warten...");
        // in place: a pass that fails half way is undone
        const auto r = ReplaceRows(
            [&](const std::string& list, std::string* why) {
                return TipListStream::UpdateBlocks(
                    list,
                    [&](TippSatz* rows, int64_t n, int64_t) {
                        bool changed = false;
                        for (int64_t i = 0; i < n; ++i)
                            changed = fix(rows[i]) || changed;
                        return changed;
                    },
                    why);
            },
            true, tiplist::Document::Counts::Unchanged);
        if (!r.ok)
            ShowMsgBox("Die ID-Nummern konnten nicht korrigiert werden.\n" + r.error, modSevMsgbox::vbCritical,
                       AppTitle(mAppName));
    }
    Panel(StatusBar1, 4, "");
    if (row < 1) {
        mTips->Grid()->Refresh();
        mTips->Grid()->SetCurrentCell(mTips->Grid()->Rows(), 0);
        DoEvents();
        mTips->Grid()->SetCurrentCell(1, 0);
    }
}

// --- filter sums and the count list ---

void frmMain::Reload_Filtersummen()
{
    modTippliste::FilterSums counted;
    bool ok = false;
    std::string why;
    // the document counts them from the rows and keeps them
    if (tiplist::Document::Instance().CountFilterSums(counted, ok, why))
        ShowFiltersummen(counted, ok, why);
}

void frmMain::ShowFiltersummen(const modTippliste::FilterSums& counted, bool ok, const std::string& why)
{
    if (!ok) {
        // counts of a part of the list are not shown as the list's; a list
        // that could not be read is not called damaged
        if (counted.damaged)
            ShowMsgBox("Die Filterwerte konnten nicht ermittelt werden.\nDie Tippliste ist defekt oder mit einer älteren\n"
                       "Programmversion erstellt worden.\nBitte erstellen Sie eine neue Tippliste.\n\n" + why,
                       modSevMsgbox::vbCritical, "Verarbeitungsfehler");
        else
            ShowMsgBox("Die Filterwerte konnten nicht ermittelt werden:\n" + why, modSevMsgbox::vbCritical,
                       "Verarbeitungsfehler");
        return;
    }
    const bool* pre = counted.marked;
    const bool anyMarked = counted.anyMarked;
    FillTippwahl();
    {
        // the ticks show the marks the list already has: marking a whole
        // group afresh would mark rows the user left unmarked
        QSignalBlocker block(mTips->Tippwahl());
        for (int k = 0; k <= 30; ++k)
            if (pre[k])
                mTips->Tippwahl()->item(k)->setCheckState(Qt::Checked);
    }
    ShowTippwahlSumme();
    mTips->Shorten()->setEnabled(ShortenPossible());
    mTips->Shorten()->setVisible(anyMarked);
    ShowShortenState();
}

void frmMain::FillTippwahl()
{
    mTips->FillTippwahl();
    ShowShortenState();
}

void frmMain::ShowTippwahlSumme()
{
    const tiplist::Document& doc = tiplist::Document::Instance();
    int64_t total = 0;
    for (int i = 0; i < mTips->Tippwahl()->count(); ++i) {
        QListWidgetItem* item = mTips->Tippwahl()->item(i);
        // summed from the counts, not read back from the shown (grouped) texts
        if (item->checkState() == Qt::Checked && i <= 30)
            total += doc.Filter().summen[static_cast<size_t>(i)];
    }
    // with nothing chosen the panel tells that the list is only shown,
    // however it was opened
    std::string nurLesen;
    if (total > 0)
        Panel(StatusBar1, 4, Fmt(total) + QString::fromUtf8(" Tippreihen zum Kürzen gewählt."));
    else if (!doc.Path().empty() && ExactFileExists(doc.Path()) &&
             !platform::MayRewrite(doc.Path(), &nurLesen))
        // a change stopped on it stays unfinished while it cannot be written
        Panel(StatusBar1, 4, ui::q(platform::FileNamePart(doc.Path()) + " ist " + nurLesen +
                                   " und wird nur angezeigt." +
                                   (TipListJournal::OffenerLauf(doc.Companion()) ||
                                            ExactFileExists(TipListSides::Of(doc.Path()).jrn)
                                        ? " Ein abgebrochener Lauf ist nicht beendet: ihre Filterwerte und "
                                          "Markierungen sind nicht endgültig."
                                        : "")));
    else
        Panel(StatusBar1, 4, QString());
}

bool frmMain::ShortenPossible()
{
    return mTips->ShortenPossible();
}

// --- views ---

void frmMain::HideViews()
{
    // the tip view shows the shorten button again as it was
    if (!mTips->Grid()->isHidden())
        mShortenShown = !mTips->Shorten()->isHidden();
    txtLog->hide();
    mTips->Grid()->hide();
    mZiehungen->Hide();
    mTips->Tippwahl()->setVisible(!mTips->Grid()->isHidden());
    mTips->Shorten()->hide();
    txtLog->clear();
}

void frmMain::mnuTippreihen_Click()
{
    if (!ListOpenOrSay())
        return;
    HideViews();
    mTips->Grid()->show();
    // an empty count list (no rows yet) stays hidden
    mTips->Tippwahl()->setVisible(!mTips->Grid()->isHidden() && mTips->Tippwahl()->count() > 0);
    // RESET stays offered while its backup exists, whatever view came between
    mTips->Shorten()->setVisible(mShortenShown && mTips->Tippwahl()->count() > 0);
    ShowShortenState();
}
