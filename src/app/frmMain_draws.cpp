// The draws view of the main window: the draws grid ZQGrid shows the draw
// history (draws::DrawHistory) through a row source and hands the user's
// edits, new draws, deletions and downloads to it; its panel and the quota
// info box. Nothing is read back from the grid's cells.
#include "app/frmMain.h"

#include "app/DrawsPanel.h"
#include "app/FrameTexts.h"

#include "core/Globals.h"
#include "core/modSevMsgbox.h"
#include "draws/DrawHistory.h"
#include "draws/Entries.h"
#include "draws/modACCOUNT.h"
#include "draws/modZiehungsDaten.h"
#include "core/VbRuntime.h"
#include "core/modMain.h"
#include "core/modSubroutinen.h"
#include "platform/ui/RunScope.h"
#include "platform/Twips.h"
#include "platform/ui/ModFarbverlauf.h"
#include "platform/ui/Coolbar.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using namespace modZiehungsDaten;
using modSevMsgbox::ShowMsgBox;

namespace {

const QColor kRot(255, 192, 192);
const QColor kGelb(255, 255, 192);
const QColor kGruen(192, 255, 192);

std::string exeName(const std::string& appName) { return appName.empty() ? std::string("TIRVO2022") : appName; }

QPushButton* zqKnopf(frmMain* f, DrawsButton b) { return f->cmdButton[static_cast<size_t>(b)]; }

// Places the draws view in the client area and keeps it there on resize.
class ZiehungenLayout : public QObject {
public:
    ZiehungenLayout(frmMain* f) : QObject(f), f_(f), client_(f->centralWidget()), view_(f->ZQGrid->View())
    {
        setObjectName("ZiehungenLayout");
        client_->installEventFilter(this);
        view_->installEventFilter(this);
        // the tool bar grows with its icon size
        bar_ = f->Coolbar1;
        bar_->installEventFilter(this);
    }
    // Between the tool bar and the status bar: the grid, under it the
    // buttons' panel on the status bar; the paste box over the grid's top
    // left corner, the averages box at its top right. Nothing lies under the
    // tool bar, whatever its icon size.
    void place()
    {
        QWidget* client = f_->centralWidget();
        const int w = client->width(), h = client->height();
        const int top = f_->Coolbar1->isVisibleTo(client) ? f_->Coolbar1->geometry().bottom() + 1 : 0;
        // the status bar keeps to the bottom edge
        const int bottom = f_->StatusBar1->isVisibleTo(client) ? h - f_->StatusBar1->height() : h;
        const int panel = f_->picButton->height();
        const int margin = Twips::ToPixels(60);
        f_->picButton->setGeometry(0, std::max(top, bottom - panel), w, panel);
        QPushButton* schliessen = zqKnopf(f_, DrawsButton::Schliessen);
        schliessen->move(std::max(0, w - Twips::ToPixels(1500)), schliessen->y());
        f_->ZQGrid->setGeometry(margin, top + margin, std::max(0, w - 2 * margin),
                                std::max(0, f_->picButton->y() - top - margin));
        QWidget* box = f_->picDurchschnitt;
        box->move(std::max(0, w - box->width()), f_->ZQGrid->y());
        f_->txtPaste->move(f_->ZQGrid->pos());
        // the buttons under the box: pasted lines never run beneath them
        f_->cmdPaste->move(f_->txtPaste->geometry().right() + 1 - f_->cmdPaste->width(),
                           f_->txtPaste->geometry().bottom() + 1 + margin);
        f_->cmdPasteAbbrechen->move(f_->cmdPaste->x() - margin - f_->cmdPasteAbbrechen->width(), f_->cmdPaste->y());
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // compared by address only: events still come while the window's
        // children are being destroyed
        if ((o == client_ || o == bar_) && e->type() == QEvent::Resize)
            place();
        if (o == view_ && e->type() == QEvent::KeyPress && taste(static_cast<QKeyEvent*>(e)->key()))
            return true;
        return QObject::eventFilter(o, e);
    }
    // Insert, Delete, Home and End of the draws view
    bool taste(int key)
    {
        ui::Grid* g = f_->ZQGrid;
        const int col = std::max(1, g->CurrentCol());
        if (key == Qt::Key_Insert)
            f_->cmdButton_Click(static_cast<int>(DrawsButton::Hinzufuegen));
        else if (key == Qt::Key_Delete && zqKnopf(f_, DrawsButton::Loeschen)->isEnabled())
            f_->cmdButton_Click(static_cast<int>(DrawsButton::Loeschen));
        else if (key == Qt::Key_Home && g->Rows() > 0)
            g->SetCurrentCell(1, col);
        else if (key == Qt::Key_End && g->Rows() > 0)
            g->SetCurrentCell(g->Rows(), col);
        else
            return false;
        return true;
    }

private:
    frmMain* f_;
    QObject* client_;
    QObject* view_;
    QObject* bar_ = nullptr;
};

ZiehungenLayout* layoutOf(frmMain* f)
{
    return dynamic_cast<ZiehungenLayout*>(f->findChild<QObject*>("ZiehungenLayout", Qt::FindDirectChildrenOnly));
}

// The row source of the draws view: a row's texts as the history holds
// them, with the colours of its number, winner and quota cells.
void fuelleZiehungsZeile(const draws::DrawHistory& h, ui::GridRow& gr)
{
    if (gr.row < 1 || gr.row > h.Rows())
        return;
    for (int c = 1; c <= kSpalten && c <= static_cast<int>(gr.cells.size()); ++c)
        gr.Cell(c).text = QString::fromStdString(h.Text(gr.row, c));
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

// The draws grid's columns (the rows come from the history).
void richteZQGridEin(frmMain* f, int klassen, const std::string& appName)
{
    ui::Grid* g = f->ZQGrid;
    g->Clear();
    g->SetVirtualMode(true);
    g->setFont(QFont("Verdana", 9));
    for (int c = 1; c <= kSpalten; ++c) {
        g->AddColumn(QString::fromStdString(SpaltenKey(c)), QString::fromStdString(SpaltenCaption(c)),
                     SpaltenBreite(c), ui::GridColumnType::Text, true, true);
        g->SetColumnAlignment(c, c == Nr(Spalte::Datum) ? Qt::AlignLeft | Qt::AlignVCenter
                                                         : Qt::AlignRight | Qt::AlignVCenter);
    }
    if (!gControlsIni.empty())
        g->LoadColumnWidths(exeName(appName), "ZQGrid", "ColWidths", gControlsIni);
    g->SetColumnVisible(SpalteGewinner(kSlots), klassen == kSlots);
    g->SetColumnVisible(SpalteQuote(kSlots), klassen == kSlots);
}

void zqMeldeErgebnis(const draws::Ergebnis& e)
{
    if (!e.ok())
        ShowMsgBox(e.fehler, modSevMsgbox::vbCritical, e.titel);
}

} // namespace

// ---------------------------------------------------------------------------

// Once per window: the view's layout, its grid's notifications, and the
// listeners of the draw history (the view and the status bar's draws panel).
void frmMain::VerbindeZiehungen()
{
    if (layoutOf(this))
        return;
    auto* lay = new ZiehungenLayout(this);
    connect(ZQGrid, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& gr) { fuelleZiehungsZeile(mDraws, gr); });
    connect(ZQGrid, &ui::Grid::BeforeEdit, this, [this](int r, int c, bool&) { mGemerkterText = mDraws.Text(r, c); });
    connect(ZQGrid, &ui::Grid::AfterEdit, this, [this](int r, int c, const QString& text, bool& cancel) {
        cancel = true;   // the history holds what the view shows
        if (txtPaste->isVisible()) {
            mDraws.SetzeZelle(r, c, text.toStdString());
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
                zqKnopf(this, DrawsButton::Loeschen)->setEnabled(r == ZQGrid->Rows());
            });
    connect(ZQGrid, &ui::Grid::HeaderClick, this, [this](int c, Qt::MouseButton) { ZQGrid_ColumnClick(c); });
    connect(ZQGrid, &ui::Grid::CellToolTipRequest, this, [this](int, int, QString&) { picDurchschnitt->hide(); });
    connect(ZQGrid, &ui::Grid::ColumnToolTipRequest, this, [this](int, int, QString&) { picDurchschnitt->hide(); });
    connect(ZQGrid, &ui::Grid::ColumnWidthChanged, this, [this](int) {
        if (!gControlsIni.empty())
            ZQGrid->SaveColumnWidths(exeName(mAppName), "ZQGrid", "ColWidths", gControlsIni);
    });
    connect(chkShowGewinnklasse, &QCheckBox::toggled, this, [this] { SetQuotenCaptions(); });
    mDraws.Beobachte([this](draws::DrawHistory::Aenderung a) {
        using A = draws::DrawHistory::Aenderung;
        if (a == A::Gespeichert) {
            // the status bar's draws panel and the statistics follow the record file
            ShowLastZiehung();
            Get_Durchschnitt(0, 0);
            return;
        }
        if (a == A::Ersetzt && ZQGrid->Cols() != kSpalten)
            richteZQGridEin(this, mDraws.Klassen(), mAppName);
        // draws that arrive while the panel is open (a download) are shown
        if (a == A::Ersetzt && mDraws.Geladen() && picButton->isVisibleTo(this) && !ZQGrid->isVisibleTo(this)) {
            ZQGrid->show();
            zqKnopf(this, DrawsButton::Hinzufuegen)->setEnabled(true);
        }
        if (ZQGrid->Rows() != mDraws.Rows())
            ZQGrid->SetRows(mDraws.Rows());
        else
            ZQGrid->Refresh();
        if (a == A::Ersetzt && ZQGrid->Rows() > 0)
            ZQGrid->SetCurrentCell(ZQGrid->Rows(), Nr(Spalte::Zhg));
    });
    lay->place();
}

bool frmMain::LoadZiehungen(bool show)
{
    VerbindeZiehungen();

    // a missing draws text: no message, the grid keeps what it showed
    if (!modMain::SelectZiehungenDatei())
        return false;
    modACCOUNT::ConvertZiehungenLocale(gZQDatei);
    ui::WaitCursor warten;

    ZQGrid->hide();
    gAnzGewinnklassen = draws::DrawHistory::KlassenVon(gZQDatei);
    richteZQGridEin(this, gAnzGewinnklassen, mAppName);

    const auto geladen = mDraws.Load(gZQDatei, gZiehungsDatei);
    if (geladen == draws::DrawHistory::Laden::Unlesbar)
        ZQGrid->show();
    if (geladen != draws::DrawHistory::Laden::Geladen) {
        zqMeldeErgebnis(draws::DrawHistory::Ladefehler(geladen, gZQDatei));
        return false;
    }
    zqKnopf(this, DrawsButton::Loeschen)->setEnabled(true);
    ZQGrid->setVisible(show);
    if (chkShowGewinnklasse->isChecked())
        SetQuotenCaptions();
    Get_Durchschnitt(0, 0);
    return true;
}

void frmMain::mnuZiehungen_Click()
{
    HideViews();
    picButton->show();
    const bool geladen = LoadZiehungen(true);
    if (!geladen)
        ErsteZiehungBeginnen();
    // new rows and deletions need the grid; closing and the download do not
    const bool mitRaster = ZQGrid->isVisibleTo(this);
    zqKnopf(this, DrawsButton::Hinzufuegen)->setEnabled(mitRaster);
    if (!mitRaster)
        zqKnopf(this, DrawsButton::Loeschen)->setEnabled(false);
    if (auto* lay = layoutOf(this))
        lay->place();
    // only a history that holds the draws file may rebuild the record files
    if (!geladen)
        return;
    SaveZiehungen();
    if (commandLine_ == "MakePrize")
        MakePrizeQuoten();
}

void frmMain::ZiehungenHerunterladen()
{
    QPushButton* knopf = Button(DrawsButton::Download);
    // the button stops a running download under its other caption
    if (!draws::entries::DownloadDrawData || knopf->text().toUpper() != "DOWNLOAD" || ui::RunScope::Active(this))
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
        ui::RunScope lauf(this, knopf);
        d = draws::entries::DownloadDrawData(lauf.Progress());
    }
    // the other lottery's record files were rebuilt by the download; the
    // analyses read the record files of the one in use as well, so they
    // follow the new text at once through the history the views listen to
    modMain::SelectZiehungenDatei();
    if (std::find(d.ersetzt.begin(), d.ersetzt.end(), gZQDatei) == d.ersetzt.end())
        return;
    if (draws::entries::ConvertZiehungenLocale)
        draws::entries::ConvertZiehungenLocale(gZQDatei);
    if (!modMain::SelectZiehungenDatei())
        return;
    VerbindeZiehungen();
    ui::WaitCursor warten;
    const QString meldung = StatusBar1->Text(2);
    gAnzGewinnklassen = draws::DrawHistory::KlassenVon(gZQDatei);
    const draws::Ergebnis e = mDraws.Uebernehmen(gZQDatei, gZiehungsDatei);
    warten.restore();
    zqMeldeErgebnis(e);
    if (e.gespeichert)
        StatusBar1->SetText(2, meldung);   // the download's outcome stays in view
}

void frmMain::Get_Durchschnitt(int von, int bis) { Durchschnitt(gZiehungsDatei, von, bis, gQuotenStatistik); }

void frmMain::SaveZiehungenText()
{
    ui::WaitCursor warten;
    const draws::Ergebnis e = mDraws.SpeichereText();
    warten.restore();
    zqMeldeErgebnis(e);
}

void frmMain::SaveZiehungen() { zqMeldeErgebnis(mDraws.SpeichereSaetze()); }

void frmMain::MakePrizeQuoten() { zqMeldeErgebnis(mDraws.MakePrize()); }

bool frmMain::ErsteZiehungBeginnen()
{
    if (!mDraws.NeuBeginnen(gZQDatei, gZiehungsDatei))
        return false;
    gAnzGewinnklassen = mDraws.Klassen();
    richteZQGridEin(this, gAnzGewinnklassen, mAppName);
    ZQGrid->show();
    ZQGrid_NewDrawRow();
    return true;
}

void frmMain::ZQGrid_NewDrawRow()
{
    // a complete draw being added is stored first, so that the next can follow
    if (mDraws.NeueZeile() &&
        (!draws::NeueZeileVollstaendig(mDraws.Row(mDraws.Rows())) || !NeueZiehungSpeichern()))
        return;
    const int rows = mDraws.Rows();
    auto row =
        frame::NewDrawRow(rows, rows > 0 ? mDraws.Text(rows, Nr(Spalte::Datum)) : std::string(), gDezimalTrenner);
    // the first draw has no draw to follow: today's date, to be typed over
    if (rows == 0)
        row[static_cast<size_t>(Nr(Spalte::Datum) - 1)] = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
    mDraws.NeueZeileAnhaengen(std::move(row));
    ZQGrid->SetCurrentCell(mDraws.Rows(), Nr(Spalte::Z1));
    ZQGrid->View()->edit(ZQGrid->View()->currentIndex());
}

bool frmMain::NeueZiehungSpeichern()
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
void frmMain::ZQGrid_DeleteDrawRow()
{
    if (mDraws.Rows() == 0)
        return;
    const int r = ZQGrid->CurrentRow() > 0 ? ZQGrid->CurrentRow() : mDraws.Rows();
    const int col = std::max(1, ZQGrid->CurrentCol());
    if (ShowMsgBox("Datensatz löschen?",
                   modSevMsgbox::vbQuestion | modSevMsgbox::vbYesNo | modSevMsgbox::vbDefaultButton2,
                   exeName(mAppName)) !=
        modSevMsgbox::vbYes)
        return;
    const draws::Ergebnis e = mDraws.Loeschen(r);
    if (ZQGrid->Rows() > 0)
        ZQGrid->SetCurrentCell(ZQGrid->Rows(), col);
    // the removal moves the current row without a change the grid reports
    zqKnopf(this, DrawsButton::Loeschen)->setEnabled(ZQGrid->Rows() > 0 && ZQGrid->CurrentRow() == ZQGrid->Rows());
    zqMeldeErgebnis(e);
}

void frmMain::SetQuotenCaptions()
{
    const bool mit = chkShowGewinnklasse->isChecked();
    if (mit && gLotterie != "EuroMillions" && gLotterie != "EuroJackpot")
        return;
    for (int k = 1; k <= kSlots; ++k)
        ZQGrid->SetColumnCaption(SpalteQuote(k), QString::fromStdString(mit ? QuotenCaptionMitKlasse(k, gLotterie)
                                                                            : SpaltenCaption(SpalteQuote(k))));
}

void frmMain::ZQGrid_ColumnClick(int c)
{
    picDurchschnitt->setFixedHeight(std::max(Coolbar1->height(), Twips::ToPixels(1500)));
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
        if (auto* lay = layoutOf(this))
            lay->place();
        picDurchschnitt->show();
        picDurchschnitt->raise();
    }
    // the tool bar's two colours, in bands from the bottom up
    const QColor a = Coolbar1->palette().color(QPalette::Light), b = Coolbar1->palette().color(QPalette::Button);
    ModFarbverlauf::PaintFarbverlauf(picDurchschnitt, ModFarbverlauf::FromQColor(a), ModFarbverlauf::FromQColor(b), 1);
}
