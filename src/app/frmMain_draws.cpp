// The draws view of the main window: the draws grid ZQGrid with its panel,
// editing and its checks, saving both draw files, and the quota info box.
#include "app/frmMain.h"

#include "app/FrameTexts.h"

#include "core/Globals.h"
#include "core/RecordFile.h"
#include "core/modSevMsgbox.h"
#include "draws/modACCOUNT.h"
#include "draws/modDateiOperationen.h"
#include "draws/modZiehungsDaten.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "platform/ui/ModFarbverlauf.h"
#include "platform/ui/Coolbar.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <filesystem>

using namespace modZiehungsDaten;
using modSevMsgbox::ShowMsgBox;

namespace {

const QColor kRot(255, 192, 192);
const QColor kGelb(255, 255, 192);
const QColor kGruen(192, 255, 192);

std::string exeName(const std::string& appName) { return appName.empty() ? std::string("TIRVO2022") : appName; }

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
        f_->cmdButton[2]->move(std::max(0, w - Twips::ToPixels(1500)), f_->cmdButton[2]->y());
        f_->ZQGrid->setGeometry(margin, top + margin, std::max(0, w - 2 * margin),
                                std::max(0, f_->picButton->y() - top - margin));
        QWidget* box = f_->picDurchschnitt;
        box->move(std::max(0, w - box->width()), f_->ZQGrid->y());
        f_->txtPaste->move(f_->ZQGrid->pos());
        f_->cmdPaste->move(f_->txtPaste->geometry().right() + 1 - f_->cmdPaste->width() - margin,
                           f_->txtPaste->y() + margin);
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
            f_->cmdButton_Click(0);
        else if (key == Qt::Key_Delete && f_->cmdButton[1]->isEnabled())
            f_->cmdButton_Click(1);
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

std::vector<Zeile> gridZeilen(const ui::Grid* g, int rows)
{
    std::vector<Zeile> out;
    out.reserve(static_cast<size_t>(std::max(0, rows)));
    for (int r = 1; r <= rows; ++r) {
        Zeile z(kSpalten);
        for (int c = 1; c <= kSpalten && c <= g->Cols(); ++c)
            z[static_cast<size_t>(c - 1)] = g->CellText(r, c).toStdString();
        out.push_back(std::move(z));
    }
    return out;
}

// Appends a row with the colours of its number, winner and quota cells.
int neueGridZeile(ui::Grid* g, const Zeile& z)
{
    const int r = g->AddRow();
    for (int c = 1; c <= kSpalten; ++c)
        g->SetCellText(r, c, QString::fromStdString(z[static_cast<size_t>(c - 1)]));
    for (int c = 3; c <= 7; ++c)
        g->SetCellBackColor(r, c, kRot);
    g->SetCellBackColor(r, 8, kGelb);
    g->SetCellBackColor(r, 9, kGelb);
    const QColor fenster = QApplication::palette().color(QPalette::Base);
    for (int k = 1; k <= gAnzGewinnklassen; ++k) {
        g->SetCellBackColor(r, SpalteQuote(k), kGruen);
        g->SetCellBackColor(r, SpalteGewinner(k), fenster);
    }
    return r;
}

std::string dateiFehler(const std::string& path, const std::string& was)
{
    return "Die Datei \r\n\"" + path + "\"\r\n konnte nicht " + was;
}

} // namespace

// ---------------------------------------------------------------------------

bool frmMain::LoadZiehungen(bool show)
{
    if (!layoutOf(this)) {
        auto* lay = new ZiehungenLayout(this);
        connect(ZQGrid, &ui::Grid::BeforeEdit, this,
                [this](int r, int c, bool&) { mGemerkterText = ZQGrid->CellText(r, c).toStdString(); });
        connect(ZQGrid, &ui::Grid::AfterEdit, this, [this](int r, int c, const QString& text, bool& cancel) {
            if (txtPaste->isVisible())
                return;
            cancel = true;   // the check puts the text it accepts into the cell itself
            const bool neu = mNeueZiehung && r == ZQGrid->Rows();
            Zeile row = gridZeilen(ZQGrid, ZQGrid->Rows()).at(static_cast<size_t>(r - 1));
            auto p = PruefeEingabe(row, r, c, text.toStdString(), mGemerkterText, neu);
            if (!p.gueltig) {
                ShowMsgBox("Sie haben keine gültige Zahl eingegeben.\r\nBitte prüfen Sie die letzte Änderung.",
                           modSevMsgbox::vbCritical, "Eingabe ist nicht zulässig.");
                ZQGrid->SetCellText(r, c, QString::fromStdString(p.zellText));
                return;
            }
            if (p.wiederholung)
                ShowMsgBox("Sie haben keine gültige Zahl eingegeben.\r\nDie Eingabe wird gelöscht!",
                           modSevMsgbox::vbCritical, "Eingabe ist nicht zulässig.");
            ZQGrid->SetCellText(r, c, QString::fromStdString(p.zellText));
            if (IstZahl(p.zellText))
                SaveZiehungenText();
        });
        connect(ZQGrid->View()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& cur, const QModelIndex& prevIdx) {
                    int r = cur.row() + 1;
                    const int prev = prevIdx.row() + 1;
                    if (mNeueZiehung && prev == ZQGrid->Rows() && r != prev && r > 0 && !mZurueck) {
                        if (!NeueZiehungSpeichern()) {
                            // stay on the new row; the change must not run this check again
                            mZurueck = true;
                            ZQGrid->SetCurrentCell(prev, std::max(1, prevIdx.column() + 1));
                            mZurueck = false;
                            r = prev;
                        }
                    }
                    cmdButton[1]->setEnabled(r == ZQGrid->Rows());
                });
        connect(ZQGrid, &ui::Grid::HeaderClick, this, [this](int c, Qt::MouseButton) { ZQGrid_ColumnClick(c); });
        connect(ZQGrid, &ui::Grid::CellToolTipRequest, this, [this](int, int, QString&) { picDurchschnitt->hide(); });
        connect(ZQGrid, &ui::Grid::ColumnToolTipRequest, this, [this](int, int, QString&) { picDurchschnitt->hide(); });
        connect(ZQGrid, &ui::Grid::ColumnWidthChanged, this, [this](int) {
            if (!gControlsIni.empty())
                ZQGrid->SaveColumnWidths(exeName(mAppName), "ZQGrid", "ColWidths", gControlsIni);
        });
        connect(chkShowGewinnklasse, &QCheckBox::toggled, this, [this] { SetQuotenCaptions(); });
        lay->place();
    }

    // a missing draws text: no message, the grid keeps what it showed
    if (!modMain::SelectZiehungenDatei())
        return false;
    modACCOUNT::ConvertZiehungenLocale(gZQDatei);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorBack {
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;

    mNeueZiehung = false;
    mZiehungenGeladen = false;   // until the grid holds the file again
    ZQGrid->hide();
    ZQGrid->Clear();
    ZQGrid->setFont(QFont("Verdana", 9));
    for (int c = 1; c <= kSpalten; ++c) {
        ZQGrid->AddColumn(QString::fromStdString(SpaltenKey(c)), QString::fromStdString(SpaltenCaption(c)),
                          SpaltenBreite(c), ui::GridColumnType::Text, true, true);
        ZQGrid->SetColumnAlignment(c, c == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    }
    if (!gControlsIni.empty())
        ZQGrid->LoadColumnWidths(exeName(mAppName), "ZQGrid", "ColWidths", gControlsIni);

    const std::string name = std::filesystem::path(gZQDatei).filename().string();
    gAnzGewinnklassen = platform::IEquals(name, "RZZQ.TXT") ? 13 : 12;
    ZQGrid->SetColumnVisible(SpalteGewinner(13), gAnzGewinnklassen == 13);
    ZQGrid->SetColumnVisible(SpalteQuote(13), gAnzGewinnklassen == 13);

    std::error_code ec;
    if (!std::filesystem::exists(gZQDatei, ec)) {
        ShowMsgBox(dateiFehler(gZQDatei, "gefunden werden"), modSevMsgbox::vbCritical, "Dateifehler");
        return false;
    }
    auto text = platform::ReadTextFile(gZQDatei);
    if (!text) {
        ZQGrid->show();
        ShowMsgBox(dateiFehler(gZQDatei, "eingelesen werden") + "\r\n\r\nFehler nach Pos: 7", modSevMsgbox::vbCritical,
                   "Dateifehler");
        return false;
    }
    for (const Zeile& z : ParseZQText(*text, gAnzGewinnklassen))
        neueGridZeile(ZQGrid, z);
    if (ZQGrid->Rows() > 0)
        ZQGrid->SetCurrentCell(ZQGrid->Rows(), 1);
    cmdButton[1]->setEnabled(true);
    ZQGrid->setVisible(show);
    if (chkShowGewinnklasse->isChecked())
        SetQuotenCaptions();
    mZiehungenGeladen = true;
    Get_Durchschnitt(0, 0);
    return true;
}

void frmMain::mnuZiehungen_Click()
{
    HideViews();
    picButton->show();
    const bool geladen = LoadZiehungen(true);
    if (auto* lay = layoutOf(this))
        lay->place();
    // only a grid that holds the draws file may rebuild the record files
    if (!geladen)
        return;
    SaveZiehungen();
    if (commandLine_ == "MakePrize")
        MakePrizeQuoten();
}

void frmMain::Get_Durchschnitt(int von, int bis) { Durchschnitt(gZiehungsDatei, von, bis, gQuotenStatistik); }

namespace {

// The committed rows of the grid as records; false (and the user told) when
// a cell cannot be converted.
bool gridSaetze(ui::Grid* g, int rows, std::vector<ZiehungSatz>& saetze)
{
    if (auto f = ZeilenZuSaetzen(gridZeilen(g, rows), saetze)) {
        ShowMsgBox(f->meldung + "\r\n\r\nDie Ziehungen wurden nicht gespeichert.", modSevMsgbox::vbCritical, "Datenfehler");
        return false;
    }
    return true;
}

bool schreibeSaetze(const std::vector<ZiehungSatz>& saetze)
{
    std::string err;
    if (SchreibeZiehungsDatei(gZiehungsDatei, saetze, &err))
        return true;
    ShowMsgBox(dateiFehler(gZiehungsDatei, "gespeichert werden") + "\r\n\r\n" + err, modSevMsgbox::vbCritical, "Dateifehler");
    return false;
}

} // namespace

bool frmMain::ZiehungenSpeicherbar(int rows) const
{
    if (!mZiehungenGeladen)
        return false;
    // zero draws over a file that holds some: only when the user deleted them
    return rows > 0 || mZiehungGeloescht || RecordFile<ZiehungSatz>::CountOf(gZiehungsDatei) == 0;
}

void frmMain::SaveZiehungenText()
{
    if (!ZiehungenSpeicherbar(ZQGrid->Rows() - (mNeueZiehung ? 1 : 0)))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorBack {
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;
    const int rows = ZQGrid->Rows() - (mNeueZiehung ? 1 : 0);
    std::vector<ZiehungSatz> saetze;
    if (!gridSaetze(ZQGrid, rows, saetze))
        return;
    std::string err;
    if (!platform::WriteFileAtomic(gZQDatei, ZQText(gridZeilen(ZQGrid, rows)), &err)) {
        ShowMsgBox(dateiFehler(gZQDatei, "gespeichert werden") + "\r\n\r\n" + err, modSevMsgbox::vbCritical, "Dateifehler");
        return;
    }
    SaveZiehungen();
}

void frmMain::SaveZiehungen()
{
    if (!ZiehungenSpeicherbar(ZQGrid->Rows() - (mNeueZiehung ? 1 : 0)))
        return;
    std::vector<ZiehungSatz> saetze;
    if (!gridSaetze(ZQGrid, ZQGrid->Rows() - (mNeueZiehung ? 1 : 0), saetze) || !schreibeSaetze(saetze))
        return;
    modDateiOperationen::SortZiehungen();
    ShowLastZiehung();
    // the info box shows the draws as saved, not as they were at the load
    Get_Durchschnitt(0, 0);
}

void frmMain::MakePrizeQuoten()
{
    auto rows = gridZeilen(ZQGrid, ZQGrid->Rows());
    if (!modZiehungsDaten::MakePrizeQuoten(rows))
        return;
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r)
        for (int k = 1; k <= 3; ++k)
            ZQGrid->SetCellText(r, SpalteQuote(k), QString::fromStdString(rows[static_cast<size_t>(r - 1)][static_cast<size_t>(SpalteQuote(k) - 1)]));
    SaveZiehungenText();
}

void frmMain::ZQGrid_NewDrawRow()
{
    if (mNeueZiehung)
        return;
    const int rows = ZQGrid->Rows();
    const int r = neueGridZeile(
        ZQGrid, frame::NewDrawRow(rows, rows > 0 ? ZQGrid->CellText(rows, 2).toStdString() : std::string(),
                                  gDezimalTrenner));
    mNeueZiehung = true;
    ZQGrid->SetCurrentCell(r, 3);
    ZQGrid->View()->edit(ZQGrid->View()->currentIndex());
}

bool frmMain::NeueZiehungSpeichern()
{
    if (!mNeueZiehung)
        return true;
    const int r = ZQGrid->Rows();
    if (!txtPaste->isVisible() && !NeueZeileVollstaendig(gridZeilen(ZQGrid, r).back())) {
        ShowMsgBox("Die Ziehungszahlen des neuen Datensatzes sind unvollständig!\r\n"
                   "Der Datensatz kann leider nicht gespeichert werden!",
                   modSevMsgbox::vbCritical, "Datenfehler");
        return false;
    }
    mNeueZiehung = false;
    SaveZiehungenText();
    return true;
}

// After the panel's own question: the grid's question, then the current
// row goes and both draw files are written again.
void frmMain::ZQGrid_DeleteDrawRow()
{
    if (ZQGrid->Rows() == 0)
        return;
    const int r = ZQGrid->CurrentRow() > 0 ? ZQGrid->CurrentRow() : ZQGrid->Rows();
    if (ShowMsgBox("Datensatz löschen?", modSevMsgbox::vbQuestion | modSevMsgbox::vbYesNo, exeName(mAppName)) !=
        modSevMsgbox::vbYes)
        return;
    if (mNeueZiehung && r == ZQGrid->Rows())
        mNeueZiehung = false;
    ZQGrid->RemoveRow(r);
    if (ZQGrid->Rows() > 0)
        ZQGrid->SetCurrentCell(ZQGrid->Rows(), std::max(1, ZQGrid->CurrentCol()));
    // the removal moves the current row without a change the grid reports
    cmdButton[1]->setEnabled(ZQGrid->Rows() > 0 && ZQGrid->CurrentRow() == ZQGrid->Rows());
    mZiehungGeloescht = true;
    SaveZiehungenText();
    mZiehungGeloescht = false;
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
    const bool gewinner = c >= 10 && c <= 34 && c % 2 == 0;
    const bool quote = c >= 11 && c <= 35 && c % 2 == 1;
    if (gewinner || quote) {
        const int k = gewinner ? (c - 8) / 2 : (c - 9) / 2;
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
