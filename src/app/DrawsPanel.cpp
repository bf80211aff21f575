// The draws view of the main window: the draws grid ZQGrid shows the draw
// history (draws::DrawHistory) through a row source and hands the user's
// edits, new draws, deletions and downloads to it; its panel, the quota
// info box and the paste box. Nothing is read back from the grid's cells.
#include "app/DrawsPanel.h"

#include "app/FrameTexts.h"

#include "core/Gewinnklassen.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/VbRuntime.h"
#include "core/VbString.h"
#include "core/modMain.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "draws/DrawHistory.h"
#include "draws/Entries.h"
#include "draws/modACCOUNT.h"
#include "draws/modZiehungsDaten.h"
#include "draws/modZiehungsDaten_paste.h"
#include "draws/Ziehungstage.h"
#include "platform/Twips.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Coolbar.h"
#include "platform/ui/FitTexts.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ModFarbverlauf.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WaitCursor.h"
#include "systems/Entries.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <cmath>

using namespace modZiehungsDaten;
using modSevMsgbox::ShowMsgBox;

namespace {

// The rewrite of a draws text into the desktop's notation; a failure gets its box.
void zqStelleUm(draws::entries::ConvertRoutine umstellen, const std::string& pfad)
{
    if (std::string meldung; umstellen && !umstellen(pfad, &meldung))
        ShowMsgBox(meldung, modSevMsgbox::vbCritical | modSevMsgbox::vbOKOnly, modACCOUNT::kUmstellungTitel);
}

const QColor kRot(255, 192, 192);
const QColor kGelb(255, 255, 192);
const QColor kGruen(192, 255, 192);

// The row source of the draws view: a row's texts as the history holds
// them, with the colours of its number, winner and quota cells.
void fuelleZiehungsZeile(const draws::DrawHistory& h, ui::GridRow& gr)
{
    if (gr.row < 1 || gr.row > h.Rows())
        return;
    const lotterie::Lotterie l = lotterie::Aktuell();
    for (int c = 1; c <= kSpalten && c <= static_cast<int>(gr.cells.size()); ++c)
        gr.Cell(c).text = QString::fromStdString(h.Text(gr.row, ZellSpalte(h.Row(gr.row), c, l)));
    if (static_cast<int>(gr.cells.size()) < kSpalten)
        return;
    for (int c = Nr(Spalte::Z1); c <= Nr(Spalte::Z5); ++c)
        gr.Cell(c).back = kRot;
    gr.Cell(Nr(Spalte::S1)).back = kGelb;
    gr.Cell(Nr(Spalte::S2)).back = kGelb;
    const QColor fenster = QApplication::palette().color(QPalette::Base);
    for (int k = 1; k <= h.Klassen(); ++k) {
        gr.Cell(SpalteQuote(k)).back = kGruen;
        gr.Cell(SpalteGewinner(k)).back = fenster;
    }
}

void zqMeldeErgebnis(const draws::Ergebnis& e)
{
    if (!e.ok())
        ShowMsgBox(e.fehler, modSevMsgbox::vbCritical, e.titel);
}

// The box's text with CR LF line ends, as the page text came.
std::string pasteBoxText(const QPlainTextEdit* box)
{
    return vb::Replace(box->toPlainText().toStdString(), "\n", "\r\n");
}

// Hands the box's key releases to the panel.
class PasteKeyUpFilter : public QObject {
public:
    PasteKeyUpFilter(QObject* parent, std::function<void(int)> keyUp) : QObject(parent), keyUp_(std::move(keyUp)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease)
            keyUp_(static_cast<QKeyEvent*>(e)->key());
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void(int)> keyUp_;
};

} // namespace

// ---------------------------------------------------------------------------

DrawsPanel::DrawsPanel(QWidget& window, Host& host, QWidget* client, ui::Coolbar* bar, ui::StatusBar* status)
    : QObject(&window), mWindow(window), mFrame(host), mClient(client), mBar(bar), mStatus(status)
{
    setObjectName("DrawsPanel");
    ZQGrid = ui::Named(new ui::Grid(client), "ZQGrid");
    picButton = ui::Named(new QWidget(client), "picButton");
    for (int i = 0; i < kButtons; ++i)
        cmdButton.push_back(ui::Named(new QPushButton(picButton), QString("cmdButton(%1)").arg(i)));
    chkShowGewinnklasse = ui::Named(new QCheckBox(picButton), "chkShowGewinnklasse");
    picDurchschnitt = ui::Named(new QWidget(client), "picDurchschnitt");
    for (int i = 0; i < 7; ++i)
        lblInfo.push_back(ui::Named(new QLabel(picDurchschnitt), QString("lblInfo(%1)").arg(i)));
    txtPaste = ui::Named(new ui::TextBox(client), "txtPaste");
    txtPaste->resize(Twips::ToPixels(6000), Twips::ToPixels(4500));
    cmdPaste = ui::Named(new QPushButton("&Einfügen", client), "cmdPaste");
    cmdPasteAbbrechen = ui::Named(new QPushButton("Abbrechen", client), "cmdPasteAbbrechen");
    for (QWidget* w : {static_cast<QWidget*>(ZQGrid), picButton, picDurchschnitt, static_cast<QWidget*>(txtPaste),
                       static_cast<QWidget*>(cmdPaste), static_cast<QWidget*>(cmdPasteAbbrechen)})
        w->hide();
}

QPushButton* DrawsPanel::Button(DrawsButton b) const
{
    return cmdButton[static_cast<size_t>(b)];
}

std::string DrawsPanel::AppName() const
{
    return mFrame.AppName().empty() ? std::string("TIRVO2022") : mFrame.AppName();
}

void DrawsPanel::Build()
{
    const char* captions[] = {"&Ziehung hinzufügen", "&Ziehung löschen", "Schli&eßen", "DOWNLOAD"};
    picButton->resize(picButton->width(), Twips::ToPixels(600));
    for (int i = 0; i < kButtons; ++i) {
        cmdButton[static_cast<size_t>(i)]->setText(captions[i]);
        connect(cmdButton[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { ButtonClick(static_cast<DrawsButton>(i)); });
    }
    // side by side from the left, 1920 twips each with 120 between, wider
    // where a caption needs it
    int left = Twips::ToPixels(120);
    for (DrawsButton i : {DrawsButton::Hinzufuegen, DrawsButton::Loeschen, DrawsButton::Download}) {
        QPushButton* b = Button(i);
        const int width = std::max(Twips::ToPixels(1920), ui::TextWidthNeeded(b));
        b->setGeometry(left, Twips::ToPixels(90), width, Twips::ToPixels(420));
        left += width + Twips::ToPixels(120);
    }
    QPushButton* schliessen = Button(DrawsButton::Schliessen);
    schliessen->setGeometry(Twips::ToPixels(8000), Twips::ToPixels(90),
                            std::max(Twips::ToPixels(1380), ui::TextWidthNeeded(schliessen)), Twips::ToPixels(420));
    if (!draws::entries::DownloadDrawData)
        Button(DrawsButton::Download)->setEnabled(false);
    chkShowGewinnklasse->setText("Gewinnklasse anzeigen");
    chkShowGewinnklasse->setGeometry(std::max(Twips::ToPixels(6360), left + Twips::ToPixels(120)), Twips::ToPixels(120),
                                     std::max(Twips::ToPixels(2400), ui::TextWidthNeeded(chkShowGewinnklasse)),
                                     Twips::ToPixels(360));

    txtPaste->installEventFilter(new PasteKeyUpFilter(this, [this](int key) { txtPaste_KeyUp(key); }));
    // a page pasted by the middle button, Shift+Insert, the menu or a drop is
    // cleaned as one pasted by Ctrl+V
    connect(txtPaste, &ui::TextBox::Pasted, this, [this] { cleanPasteBox(); });
    connect(cmdPaste, &QPushButton::clicked, this, [this] { cmdPaste_Click(); });
    connect(cmdPasteAbbrechen, &QPushButton::clicked, this, [this] { ShowPasteBox(false); });
}

// Between the tool bar and the status bar: the grid, under it the buttons'
// panel on the status bar; the paste box over the grid's top left corner,
// the averages box at its top right. Nothing lies under the tool bar,
// whatever its icon size.
void DrawsPanel::Place()
{
    const int w = mClient->width(), h = mClient->height();
    const int top = mBar->isVisibleTo(mClient) ? mBar->geometry().bottom() + 1 : 0;
    // the status bar keeps to the bottom edge
    const int bottom = mStatus->isVisibleTo(mClient) ? h - mStatus->height() : h;
    const int panel = picButton->height();
    const int margin = Twips::ToPixels(60);
    picButton->setGeometry(0, std::max(top, bottom - panel), w, panel);
    QPushButton* schliessen = Button(DrawsButton::Schliessen);
    schliessen->move(std::max(0, w - Twips::ToPixels(1500)), schliessen->y());
    ZQGrid->setGeometry(margin, top + margin, std::max(0, w - 2 * margin), std::max(0, picButton->y() - top - margin));
    picDurchschnitt->move(std::max(0, w - picDurchschnitt->width()), ZQGrid->y());
    txtPaste->move(ZQGrid->pos());
    // the buttons under the box: pasted lines never run beneath them
    cmdPaste->move(txtPaste->geometry().right() + 1 - cmdPaste->width(), txtPaste->geometry().bottom() + 1 + margin);
    cmdPasteAbbrechen->move(cmdPaste->x() - margin - cmdPasteAbbrechen->width(), cmdPaste->y());
}

void DrawsPanel::Resize(int L, int T, int W, int H, int innerW, int innerH, int sbH)
{
    auto px = [](int twips) { return Twips::ToPixels(twips); };
    auto tw = [](int pixels) { return Twips::FromPixels(pixels); };
    ZQGrid->setGeometry(px(L), px(T), std::max(0, px(W)), std::max(0, px(H - 480)));
    txtPaste->move(ZQGrid->pos());
    // the buttons under the box: pasted lines never run beneath them
    cmdPaste->move(txtPaste->geometry().right() + 1 - cmdPaste->width(), txtPaste->geometry().bottom() + 1 + px(60));
    cmdPasteAbbrechen->move(cmdPaste->x() - px(60) - cmdPasteAbbrechen->width(), cmdPaste->y());
    picButton->setGeometry(0, px(innerH - (sbH + tw(picButton->height()))), mClient->width(), picButton->height());
    Button(DrawsButton::Schliessen)->move(px(tw(picButton->width()) - 1500), Button(DrawsButton::Schliessen)->y());
    // the draws grid ends where the buttons' panel begins
    ZQGrid->resize(ZQGrid->width(), std::max(0, std::min(ZQGrid->height(), picButton->y() - ZQGrid->y())));
    picDurchschnitt->move(px(innerW - tw(picDurchschnitt->width())), picDurchschnitt->y());
}

bool DrawsPanel::eventFilter(QObject* o, QEvent* e)
{
    // compared by address only: events still come while the window's
    // children are being destroyed
    if ((o == mClient || o == mBar) && e->type() == QEvent::Resize)
        Place();
    if (o == mGridView && e->type() == QEvent::KeyPress && GridKey(static_cast<QKeyEvent*>(e)->key()))
        return true;
    return QObject::eventFilter(o, e);
}

// Insert, Delete, Home and End of the draws view
bool DrawsPanel::GridKey(int key)
{
    ui::Grid* g = ZQGrid;
    const int col = std::max(1, g->CurrentCol());
    if (key == Qt::Key_Insert)
        ButtonClick(DrawsButton::Hinzufuegen);
    else if (key == Qt::Key_Delete && Button(DrawsButton::Loeschen)->isEnabled())
        ButtonClick(DrawsButton::Loeschen);
    else if (key == Qt::Key_Home && g->Rows() > 0)
        g->SetCurrentCell(1, col);
    else if (key == Qt::Key_End && g->Rows() > 0)
        g->SetCurrentCell(g->Rows(), col);
    else
        return false;
    return true;
}

bool DrawsPanel::TextHatFokus() const
{
    const QWidget* f = QApplication::focusWidget();
    return f && (f == txtPaste || (qobject_cast<const QLineEdit*>(f) && ZQGrid->isAncestorOf(f)));
}

bool DrawsPanel::PreviewEvent(const QEvent* e)
{
    if (!mLoneCtrl.Take(e) || !ZQGrid->isVisible())
        return false;
    ShowPasteBox(true);
    return true;
}

std::optional<bool> DrawsPanel::PreviewKey(int key)
{
    if (!ZQGrid->isVisible())
        return std::nullopt;
    // the paste box and a cell's editor keep their editing keys
    if (key != Qt::Key_F8 && TextHatFokus())
        return std::nullopt;
    switch (key) {
    case Qt::Key_F8:
        ShowPasteBox(true);
        return true;
    case Qt::Key_Insert:
        Button(DrawsButton::Hinzufuegen)->click();
        return true;
    case Qt::Key_Delete:
        Button(DrawsButton::Loeschen)->click();
        return true;
    default:
        return std::nullopt;
    }
}

int DrawsPanel::HistorySpalte(int r, int c) const
{
    return r >= 1 && r <= mDraws.Rows() ? ZellSpalte(mDraws.Row(r), c, lotterie::Aktuell()) : c;
}

void DrawsPanel::ZahlWeiter(int r, int c, const QString& text)
{
    if (c < Nr(Spalte::Z1) || c > Nr(Spalte::S2) || text.size() != 2 || !text[0].isDigit() || !text[1].isDigit())
        return;
    // after the key that typed the second digit, as a user's next key comes
    QTimer::singleShot(0, this, [this, r, c, text] {
        if (!ZQGrid->Editing() || ZQGrid->CurrentRow() != r || ZQGrid->CurrentCol() != c || ZQGrid->EditText() != text)
            return;
        ZQGrid->EndEdit();
        // a refused number stays where it was typed
        if (mDraws.Text(r, c) != text.toStdString())
            return;
        if (c < Nr(Spalte::S2))
            ZQGrid->EditCell(r, c + 1);
        else
            ZQGrid->SetCurrentCell(r, Nr(Spalte::Gewinner1));
    });
}

// The draws grid's columns (the rows come from the history).
void DrawsPanel::SetupGrid(int klassen)
{
    ui::Grid* g = ZQGrid;
    g->Clear();
    g->SetVirtualMode(true);
    g->setFont(QFont("Verdana", 9));
    for (int c = 1; c <= kSpalten; ++c) {
        g->AddColumn(QString::fromStdString(SpaltenKey(c)), QString::fromStdString(SpaltenCaption(c, lotterie::Aktuell())),
                     SpaltenBreite(c), ui::GridColumnType::Text, true, true);
        g->SetColumnAlignment(c, c == Nr(Spalte::Datum) ? Qt::AlignLeft | Qt::AlignVCenter
                                                         : Qt::AlignRight | Qt::AlignVCenter);
    }
    if (!gControlsIni.empty())
        g->LoadColumnWidths(AppName(), "ZQGrid", "ColWidths", gControlsIni);
    g->SetColumnVisible(SpalteGewinner(kSlots), klassen == kSlots);
    g->SetColumnVisible(SpalteQuote(kSlots), klassen == kSlots);
}

// Once per window: the view's layout, its grid's notifications, and the
// listeners of the draw history (the view and the status bar's draws panel).
void DrawsPanel::Verbinde()
{
    if (mVerbunden)
        return;
    mVerbunden = true;
    mClient->installEventFilter(this);
    mGridView = ZQGrid->View();
    mGridView->installEventFilter(this);
    // the tool bar grows with its icon size
    mBar->installEventFilter(this);
    connect(ZQGrid, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& gr) { fuelleZiehungsZeile(mDraws, gr); });
    connect(ZQGrid, &ui::Grid::BeforeEdit, this, [this](int r, int c, bool&) {
        mGemerkterText = mDraws.Text(r, HistorySpalte(r, c));
    });
    connect(ZQGrid, &ui::Grid::AfterEdit, this, [this](int r, int shown, const QString& text, bool& cancel) {
        cancel = true;   // the history holds what the view shows
        const int c = HistorySpalte(r, shown);
        // an editor closed on the text it opened with (the new row's first
        // number cell when the user goes to its date) is no entry
        if (text.toStdString() == mDraws.Text(r, c))
            return;
        if (txtPaste->isVisible()) {
            mDraws.SetzeZelle(r, c, text.toStdString());
            return;
        }
        if (c == Nr(Spalte::Datum) && !DatumAnnehmen(r, text.toStdString())) {
            mDraws.SetzeZelle(r, c, mGemerkterText);
            return;
        }
        draws::Ergebnis gespeichert;
        auto p = mDraws.Eingabe(r, c, text.toStdString(), mGemerkterText, &gespeichert);
        if (!p.gueltig) {
            ShowMsgBox("Sie haben keine gültige Zahl eingegeben.\r\nBitte prüfen Sie die letzte Änderung.",
                       modSevMsgbox::vbCritical, "Eingabe ist nicht zulässig.");
            return;
        }
        if (p.wiederholung)
            ShowMsgBox("Sie haben keine gültige Zahl eingegeben.\r\nDie Eingabe wird gelöscht!",
                       modSevMsgbox::vbCritical, "Eingabe ist nicht zulässig.");
        zqMeldeErgebnis(gespeichert);
    });
    connect(ZQGrid, &ui::Grid::EditTextChanged, this, [this](int r, int c, const QString& text) { ZahlWeiter(r, c, text); });
    connect(ZQGrid->View()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& cur, const QModelIndex& prevIdx) {
                int r = cur.row() + 1;
                const int prev = prevIdx.row() + 1;
                if (mDraws.NeueZeile() && prev == ZQGrid->Rows() && r != prev && r > 0 && !mZurueck) {
                    if (!NeueZiehungSpeichern()) {
                        // stay on the new row; the change must not run this check again
                        mZurueck = true;
                        ZQGrid->SetCurrentCell(prev, std::max(1, prevIdx.column() + 1));
                        mZurueck = false;
                        r = prev;
                    }
                }
                Button(DrawsButton::Loeschen)->setEnabled(r == ZQGrid->Rows());
            });
    connect(ZQGrid, &ui::Grid::HeaderClick, this, [this](int c, Qt::MouseButton) { ColumnClick(c); });
    connect(ZQGrid, &ui::Grid::CellToolTipRequest, this, [this](int, int, QString&) { picDurchschnitt->hide(); });
    connect(ZQGrid, &ui::Grid::ColumnToolTipRequest, this, [this](int, int, QString&) { picDurchschnitt->hide(); });
    connect(ZQGrid, &ui::Grid::ColumnWidthChanged, this, [this](int) {
        if (!gControlsIni.empty())
            ZQGrid->SaveColumnWidths(AppName(), "ZQGrid", "ColWidths", gControlsIni);
    });
    connect(chkShowGewinnklasse, &QCheckBox::toggled, this, [this] { SetQuotenCaptions(); });
    mDraws.Beobachte([this](draws::DrawHistory::Aenderung a) {
        using A = draws::DrawHistory::Aenderung;
        if (a == A::Gespeichert) {
            // the status bar's draws panel and the statistics follow the record file
            mFrame.ShowLastZiehung();
            Get_Durchschnitt(0, 0);
            return;
        }
        if (a == A::Ersetzt && ZQGrid->Cols() != kSpalten)
            SetupGrid(mDraws.Klassen());
        // draws that arrive while the panel is open (a download) are shown
        if (a == A::Ersetzt && mDraws.Geladen() && picButton->isVisibleTo(&mWindow) && !ZQGrid->isVisibleTo(&mWindow)) {
            ZQGrid->show();
            Button(DrawsButton::Hinzufuegen)->setEnabled(true);
        }
        if (ZQGrid->Rows() != mDraws.Rows())
            ZQGrid->SetRows(mDraws.Rows());
        else
            ZQGrid->Refresh();
        if (a == A::Ersetzt && ZQGrid->Rows() > 0)
            ZQGrid->SetCurrentCell(ZQGrid->Rows(), Nr(Spalte::Zhg));
    });
    Place();
}

bool DrawsPanel::Load(bool show)
{
    Verbinde();

    // a missing draws text: no message, the grid keeps what it showed
    if (!modMain::SelectZiehungenDatei())
        return false;
    zqStelleUm(&modACCOUNT::ConvertZiehungenLocale, gZQDatei);
    ui::WaitCursor warten;

    ZQGrid->hide();
    gAnzGewinnklassen = static_cast<int16_t>(Gewinnklassen::Anzahl(lotterie::Aktuell()));
    SetupGrid(gAnzGewinnklassen);

    const auto geladen = mDraws.Load(lotterie::Aktuell(), gZQDatei, gZiehungsDatei);
    if (geladen == draws::DrawHistory::Laden::Unlesbar)
        ZQGrid->show();
    if (geladen != draws::DrawHistory::Laden::Geladen) {
        const draws::Ergebnis e = draws::DrawHistory::Ladefehler(geladen, gZQDatei, mDraws.LeseGrund());
        if (!draws::DrawHistory::SchonGemeldet(gZQDatei, e.fehler))
            zqMeldeErgebnis(e);
        return false;
    }
    Button(DrawsButton::Loeschen)->setEnabled(true);
    ZQGrid->setVisible(show);
    if (chkShowGewinnklasse->isChecked())
        SetQuotenCaptions();
    Get_Durchschnitt(0, 0);
    return true;
}

void DrawsPanel::Show()
{
    picButton->show();
    const bool geladen = Load(true);
    if (!geladen)
        ErsteZiehungBeginnen();
    // new rows and deletions need the grid; closing and the download do not
    const bool mitRaster = ZQGrid->isVisibleTo(&mWindow);
    Button(DrawsButton::Hinzufuegen)->setEnabled(mitRaster);
    if (!mitRaster)
        Button(DrawsButton::Loeschen)->setEnabled(false);
    Place();
    // only a history that holds the draws file may rebuild the record files;
    // a fault of the text the start told already is not told again
    if (!geladen)
        return;
    const draws::Ergebnis gespeichert = mDraws.SpeichereSaetze();
    if (!gespeichert.ok() && !draws::DrawHistory::SchonGemeldet(gZQDatei, gespeichert.fehler))
        zqMeldeErgebnis(gespeichert);
    if (mFrame.CommandLine() == "MakePrize")
        MakePrizeQuoten();
}

void DrawsPanel::Hide()
{
    ZQGrid->hide();
    picButton->hide();
}

void DrawsPanel::Clear()
{
    ZQGrid->Clear();
}

void DrawsPanel::ButtonClick(DrawsButton button)
{
    // new rows and deletions work on the grid's rows; closing and the
    // download answer without them
    if (!ZQGrid->isVisibleTo(&mWindow) && (button == DrawsButton::Hinzufuegen || button == DrawsButton::Loeschen))
        return;
    switch (button) {
    case DrawsButton::Hinzufuegen:
        NewDrawRow();
        break;
    case DrawsButton::Loeschen:
        if (ShowMsgBox("Möchten Sie die gewählte Ziehung wirklich löschen?",
                       modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion | modSevMsgbox::vbDefaultButton2,
                       mFrame.AppName()) == modSevMsgbox::vbYes)
            DeleteDrawRow();
        break;
    case DrawsButton::Schliessen:
        // a complete draw being added is kept, as leaving its row would keep it
        if (mDraws.NeueZeile() && draws::NeueZeileVollstaendig(mDraws.Row(mDraws.Rows())))
            NeueZiehungSpeichern();
        ShowPasteBox(false);
        Hide();
        if (systems::entries::WriteAusbleiberRanking)
            systems::entries::WriteAusbleiberRanking();
        mFrame.DrawsClosed();
        break;
    case DrawsButton::Download:
        if (Button(DrawsButton::Download)->text().toUpper() == "UPLOAD") {
            if (!draws::entries::UploadZiehungen)
                break;
            if (const auto m = draws::entries::UploadZiehungen(); m && m->komponente)
                modSevMsgbox::ShowComponentMsgBox(m->text, m->flags, m->titel);
            else if (m)
                ShowMsgBox(m->text, m->flags, m->titel);
            break;
        }
        Herunterladen();
        break;
    default:
        break;
    }
}

void DrawsPanel::Herunterladen()
{
    QPushButton* knopf = Button(DrawsButton::Download);
    // the button stops a running download under its other caption
    if (!draws::entries::DownloadDrawData || knopf->text().toUpper() != "DOWNLOAD" || ui::RunScope::Active(&mWindow))
        return;
    if (vb::TrimBlanks(modSubroutinen::ReadIni("TRANSFER", "DownloadAdresse", "", gHauptIni)).empty()) {
        // without a server the result page of the operator fills the last draw
        if (ShowMsgBox("Es ist keine Download-Adresse eingestellt ([TRANSFER] DownloadAdresse in " + gHauptIni +
                           ").\r\n\r\nMöchten Sie stattdessen die Ergebnisseite der Ziehung einfügen?",
                       modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion, "Download") == modSevMsgbox::vbYes &&
            ZQGrid->isVisible()) {
            txtPaste->show();
            cmdPaste->show();
            cmdPaste->raise();
            txtPaste->setFocus();
        }
        return;
    }
    modHTTP_Download::Ergebnis d;
    {
        // the caption comes back also when the run ends by an exception
        struct Beschriftung {
            QPushButton* knopf;
            ~Beschriftung() { knopf->setText("DOWNLOAD"); }
        } zurueck{knopf};
        knopf->setText("Abbrechen");
        ui::RunScope lauf(&mWindow, knopf);
        d = draws::entries::DownloadDrawData(lauf.Progress(), [](const std::string& frage, const std::string& titel) {
            return ShowMsgBox(frage, modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion | modSevMsgbox::vbDefaultButton2,
                              titel) == modSevMsgbox::vbYes;
        });
        for (const auto& m : d.meldungen)
            ShowMsgBox(m.text, m.flags, m.titel);
    }
    // the other lottery's record files were rebuilt by the download; the
    // analyses read the record files of the one in use as well, so they
    // follow the new text at once through the history the views listen to
    modMain::SelectZiehungenDatei();
    if (std::find(d.ersetzt.begin(), d.ersetzt.end(), gZQDatei) == d.ersetzt.end())
        return;
    zqStelleUm(draws::entries::ConvertZiehungenLocale, gZQDatei);
    if (!modMain::SelectZiehungenDatei())
        return;
    Verbinde();
    ui::WaitCursor warten;
    const QString meldung = mStatus->Text(2);
    gAnzGewinnklassen = static_cast<int16_t>(Gewinnklassen::Anzahl(lotterie::Aktuell()));
    // the rows the download read from the fetch; the file only where it gave none
    const auto* zeilen = d.ZeilenVon(gZQDatei);
    const draws::Ergebnis e = zeilen ? mDraws.Uebernehmen(lotterie::Aktuell(), gZQDatei, gZiehungsDatei, *zeilen)
                                     : mDraws.Uebernehmen(lotterie::Aktuell(), gZQDatei, gZiehungsDatei);
    zqMeldeErgebnis(e);
    if (e.gespeichert)
        mStatus->SetText(2, meldung);   // the download's outcome stays in view
}

void DrawsPanel::Get_Durchschnitt(int von, int bis) { Durchschnitt(gZiehungsDatei, von, bis, lotterie::Aktuell(), gQuotenStatistik); }

void DrawsPanel::SaveZiehungenText()
{
    ui::WaitCursor warten;
    const draws::Ergebnis e = mDraws.SpeichereText();
    zqMeldeErgebnis(e);
}

void DrawsPanel::SaveZiehungen() { zqMeldeErgebnis(mDraws.SpeichereSaetze()); }

void DrawsPanel::MakePrizeQuoten() { zqMeldeErgebnis(mDraws.MakePrize()); }

// A folder without draws: an empty grid for the first.
bool DrawsPanel::ErsteZiehungBeginnen()
{
    if (!mDraws.NeuBeginnen(lotterie::Aktuell(), gZQDatei, gZiehungsDatei))
        return false;
    gAnzGewinnklassen = mDraws.Klassen();
    SetupGrid(gAnzGewinnklassen);
    ZQGrid->show();
    NewDrawRow();
    return true;
}

// The grid's new row, with frame::NewDrawRow.
void DrawsPanel::NewDrawRow()
{
    // a complete draw being added is stored first, so that the next can follow
    if (mDraws.NeueZeile() &&
        (!draws::NeueZeileVollstaendig(mDraws.Row(mDraws.Rows())) || !NeueZiehungSpeichern()))
        return;
    const int rows = mDraws.Rows();
    auto row =
        frame::NewDrawRow(rows, rows > 0 ? mDraws.Text(rows, Nr(Spalte::Datum)) : std::string(),
                          std::string(modZiehungsDaten::ZellNotation().dezimal), lotterie::Aktuell());
    // the first draw has no draw to follow: today's date, to be typed over
    if (rows == 0)
        row[static_cast<size_t>(Nr(Spalte::Datum) - 1)] = modZiehungsDaten::FormatDatum(draws::Heute());
    mDraws.NeueZeileAnhaengen(std::move(row));
    ZQGrid->SetCurrentCell(mDraws.Rows(), Nr(Spalte::Z1));
    ZQGrid->View()->edit(ZQGrid->View()->currentIndex());
}

bool DrawsPanel::DatumAnnehmen(int r, const std::string& datum)
{
    std::string jahr;
    const auto d = modZiehungsDaten::LeseDatum(datum, &jahr);
    // a date but for its year is named; another text that is no date goes to
    // the ordinary check; an unchanged date is not asked about again
    if (!d && !jahr.empty()) {
        ShowMsgBox("Das Datum " + datum + " kann nicht übernommen werden: " + jahr + ".", modSevMsgbox::vbCritical,
                   "Eingabe ist nicht zulässig.");
        return false;
    }
    if (!d || d == modZiehungsDaten::LeseDatum(mGemerkterText))
        return true;
    std::vector<std::string> davor;
    for (int k = 1; k < r; ++k)
        davor.push_back(mDraws.Text(k, Nr(Spalte::Datum)));
    const draws::Platz p = draws::PlatzFuer(davor, datum, lotterie::Aktuell(), draws::Heute());
    // the order of the dates: after the draw before, before the draw after
    std::string grund;
    const bool vorDerDavor = p.art == draws::Platz::Art::Gespeichert || p.art == draws::Platz::Art::Frueher;
    if (p.art == draws::Platz::Art::Zukunft)
        grund = p.text;
    else if (auto jahre = draws::AusserhalbDerJahre(*d, draws::Heute()))
        grund = *jahre;   // a year before the draws began
    else if (vorDerDavor)
        grund = "Ziehung " + std::to_string(r) + ": " + draws::FolgeFehler(davor.back(), datum).value_or(p.text);
    else if (r < mDraws.Rows())
        if (auto f = draws::FolgeFehler(datum, mDraws.Text(r + 1, Nr(Spalte::Datum))))
            grund = "Ziehung " + std::to_string(r + 1) + ": " + *f;
    if (!grund.empty()) {
        ShowMsgBox("Das Datum " + modZiehungsDaten::FormatDatum(*d) + " kann nicht übernommen werden:\r\n" + grund,
                   modSevMsgbox::vbCritical, "Eingabe ist nicht zulässig.");
        return false;
    }
    if (p.art != draws::Platz::Art::Nachfrage)
        return true;
    return ShowMsgBox(p.text + "\r\n\r\nSoll das Datum " + modZiehungsDaten::FormatDatum(*d) + " trotzdem übernommen werden?",
                      modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion | modSevMsgbox::vbDefaultButton2,
                      AppName()) == modSevMsgbox::vbYes;
}

bool DrawsPanel::NeueZiehungSpeichern()
{
    draws::Ergebnis gespeichert;
    if (!mDraws.NeueZeileSpeichern(!txtPaste->isVisible(), &gespeichert)) {
        ShowMsgBox("Die Ziehungszahlen des neuen Datensatzes sind unvollständig!\r\n"
                   "Der Datensatz kann leider nicht gespeichert werden!",
                   modSevMsgbox::vbCritical, "Datenfehler");
        return false;
    }
    zqMeldeErgebnis(gespeichert);
    return true;
}

// After the panel's own question: the grid's question, then the current
// row goes and both draw files are written again.
void DrawsPanel::DeleteDrawRow()
{
    if (mDraws.Rows() == 0)
        return;
    const int r = ZQGrid->CurrentRow() > 0 ? ZQGrid->CurrentRow() : mDraws.Rows();
    const int col = std::max(1, ZQGrid->CurrentCol());
    if (ShowMsgBox("Datensatz löschen?",
                   modSevMsgbox::vbQuestion | modSevMsgbox::vbYesNo | modSevMsgbox::vbDefaultButton2, AppName()) !=
        modSevMsgbox::vbYes)
        return;
    const draws::Ergebnis e = mDraws.Loeschen(r);
    if (ZQGrid->Rows() > 0)
        ZQGrid->SetCurrentCell(ZQGrid->Rows(), col);
    // the removal moves the current row without a change the grid reports
    Button(DrawsButton::Loeschen)->setEnabled(ZQGrid->Rows() > 0 && ZQGrid->CurrentRow() == ZQGrid->Rows());
    zqMeldeErgebnis(e);
}

void DrawsPanel::SetQuotenCaptions()
{
    // the lottery in use is always one of the two: each has its class labels
    const bool mit = chkShowGewinnklasse->isChecked();
    for (int k = 1; k <= kSlots; ++k)
        ZQGrid->SetColumnCaption(SpalteQuote(k), QString::fromStdString(mit ? QuotenCaptionMitKlasse(k, lotterie::Aktuell())
                                                                            : SpaltenCaption(SpalteQuote(k), lotterie::Aktuell())));
}

void DrawsPanel::ColumnClick(int c)
{
    picDurchschnitt->setFixedHeight(std::max(mBar->height(), Twips::ToPixels(1500)));
    lblInfo[1]->setText("niedrigste...");
    lblInfo[2]->setText(QString::fromUtf8("höchste..."));
    lblInfo[3]->setText("durchschnittliche");
    const bool gewinner = c >= SpalteGewinner(1) && c <= SpalteGewinner(kSlots) && (c - SpalteGewinner(0)) % 2 == 0;
    const bool quote = c >= SpalteQuote(1) && c <= SpalteQuote(kSlots) && (c - SpalteQuote(0)) % 2 == 0;
    if (gewinner || quote) {
        const int k = gewinner ? (c - SpalteGewinner(0)) / 2 : (c - SpalteQuote(0)) / 2;
        QString kopf = gewinner ? QString("Anzahl der Gewinner des %1. Ranges").arg(k) : QString("Quoten des %1. Ranges").arg(k);
        if (chkShowGewinnklasse->isChecked())
            kopf += " (" + ZQGrid->Column(gewinner ? c + 1 : c).caption.right(3) + ")";
        lblInfo[0]->setText(kopf);
        const int m = gewinner ? 3 : 0;   // highest, lowest, average
        const double werte[3] = {gQuotenStatistik[m + 1][k], gQuotenStatistik[m][k], gQuotenStatistik[m + 2][k]};
        for (int i = 0; i < 3; ++i)
            lblInfo[static_cast<size_t>(4 + i)]->setText(
                QString::fromStdString(gewinner ? FormatGanz(std::trunc(werte[i])) : FormatBetrag(werte[i])));
        // two columns of labels: names left, values right
        const int zeile = Twips::ToPixels(300);
        lblInfo[0]->setGeometry(Twips::ToPixels(120), Twips::ToPixels(60), Twips::ToPixels(4200), zeile);
        for (int i = 1; i <= 3; ++i) {
            lblInfo[static_cast<size_t>(i)]->setGeometry(Twips::ToPixels(120), Twips::ToPixels(60) + i * zeile,
                                                         Twips::ToPixels(1800), zeile);
            lblInfo[static_cast<size_t>(i + 3)]->setGeometry(Twips::ToPixels(1920), Twips::ToPixels(60) + i * zeile,
                                                             Twips::ToPixels(2400), zeile);
            lblInfo[static_cast<size_t>(i + 3)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        picDurchschnitt->setFixedWidth(Twips::ToPixels(4500));
        if (mVerbunden)
            Place();
        picDurchschnitt->show();
        picDurchschnitt->raise();
    }
    // the tool bar's two colours, in bands from the bottom up
    const QColor a = mBar->palette().color(QPalette::Light), b = mBar->palette().color(QPalette::Button);
    ModFarbverlauf::PaintFarbverlauf(picDurchschnitt, ModFarbverlauf::FromQColor(a), ModFarbverlauf::FromQColor(b), 1);
}

// ------------------------------------------------------------ paste box

bool DrawsPanel::Shown() const
{
    return picButton->isVisibleTo(&mWindow);
}

bool DrawsPanel::PasteBoxShown() const
{
    return txtPaste->isVisible();
}

void DrawsPanel::ShowPasteBox(bool zeigen)
{
    for (QWidget* w : {static_cast<QWidget*>(txtPaste), static_cast<QWidget*>(cmdPaste),
                       static_cast<QWidget*>(cmdPasteAbbrechen)}) {
        w->setVisible(zeigen);
        if (zeigen)
            w->raise();
    }
    // what is typed next goes into the box, never hidden beneath it
    if (zeigen)
        txtPaste->setFocus();
}

void DrawsPanel::txtPaste_KeyUp(int key)
{
    if (key == Qt::Key_V)
        cleanPasteBox();
}

void DrawsPanel::cleanPasteBox()
{
    const std::string text = pasteBoxText(txtPaste);
    const std::string clean = modZiehungsDaten::BereinigePaste(text, lotterie::Aktuell());
    if (clean != text)
        txtPaste->setPlainText(QString::fromStdString(vb::Replace(clean, "\r\n", "\n")));
}

void DrawsPanel::cmdPaste_Click()
{
    const std::string text = pasteBoxText(txtPaste);
    auto hide = [this] { ShowPasteBox(false); };
    if (QString::fromStdString(text).trimmed().isEmpty()) {
        ShowMsgBox("Keine Daten zum Einfügen vorhanden!", modSevMsgbox::vbExclamation, AppName());
        hide();
        return;
    }
    // a page that cannot be read, or a No, leaves the box open for a correction
    const modZiehungsDaten::Seitenlesung lesung = modZiehungsDaten::LeseErgebnisseite(text, lotterie::Aktuell());
    if (!lesung.seite) {
        ShowMsgBox("Die Daten können nicht eingefügt werden:\r\n" + lesung.fehler, modSevMsgbox::vbCritical,
                   "Fehler beim Einfügen");
        return;
    }
    const auto ziel = mDraws.ZielFuer(*lesung.seite);
    if (!ziel.fehler.empty()) {
        ShowMsgBox("Die Daten können nicht eingefügt werden:\r\n" + ziel.fehler, modSevMsgbox::vbCritical,
                   "Fehler beim Einfügen");
        return;
    }
    if (!ziel.frage.empty() &&
        ShowMsgBox(ziel.frage, modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion | modSevMsgbox::vbDefaultButton2,
                   AppName()) != modSevMsgbox::vbYes)
        return;
    ui::WaitCursor warten;
    const draws::Ergebnis e = mDraws.Einfuegen(*lesung.seite, ziel);
    if (!e.abgelehnt)
        hide();
    // the row the page filled is shown; a new row the page did not fill
    // stays being added, and showing another row is no leaving of it
    if (ZQGrid->Rows() > 0) {
        mZurueck = true;
        ZQGrid->SetCurrentCell(std::min(ziel.zeile, ZQGrid->Rows()), std::max(1, ZQGrid->CurrentCol()));
        mZurueck = false;
    }
    if (!e.ok())
        ShowMsgBox(e.fehler, modSevMsgbox::vbCritical, e.titel);
}
