/*
 * Counts an extract of the draw history and shows the result in three tables side by side: main
 * numbers, Euro numbers and final digits. Activating the window leads to Fill, which takes the
 * extract from the owner, has it counted and hands the rows to the row sources that the
 * constructor bound to the grids. A click on a header sorts a grid, and PrintSummary reads the
 * rows back from the same sources in the order shown instead of counting again.
 */
#include "analysis/frmInfoGrid.h"

#include "analysis/Ziehungsverlauf.h"
#include "analysis/modZiehungsverlaufAuszug.h"
#include "core/Globals.h"
#include "core/modDruckerKontext.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QResizeEvent>

#include <memory>

namespace analysis {

namespace zv = ziehungsverlauf;
namespace pp = platform::printer;
using Twips::ToPixels;

namespace {


// Pads with a zero to two places: 7 gives "07", 12 stays "12".
QString infoZweistellig(int n)
{
    return QString("%1").arg(n, 2, 10, QChar('0'));
}

} // namespace

frmInfoGrid::frmInfoGrid(Ziehungsverlauf& owner) : ui::Form(&owner), owner_(owner)
{
    setObjectName("frmInfoGrid");
    setWindowTitle("Auszug Zusammenfassung");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    resize(ToPixels(6015), ToPixels(6435));
    const QColor blau(0, 0, 255);
    int left = 0;
    size_t tabelle = 0;
    // The loop walks the addresses of the members, so each new grid lands in its own member and
    // takes the row source of the same position: tabellen_[0] serves Grid1, tabellen_[2] serves
    // Grid3.
    for (ui::Grid** g : {&Grid1, &Grid2, &Grid3}) {
        *g = new ui::Grid(this);
        tabellen_[tabelle++].Bind(*g, [](const Zeile& z, ui::GridRow& r) {
            r.Cell(ui::col(frmInfoGridColumn::Zahl)).text = z.label;
            r.Cell(ui::col(frmInfoGridColumn::Trenner)).back = QApplication::palette().color(QPalette::Button);
            r.Cell(ui::col(frmInfoGridColumn::Anzahl)).text = QString::fromStdString(z.anzahl);
        });
        (*g)->setObjectName(g == &Grid1 ? "Grid1" : g == &Grid2 ? "Grid2" : "Grid3");
        (*g)->setGeometry(ui::TwipsRect(left, 0, 1935, 5715));
        (*g)->SetFooterVisible(false);
        // 1935 of width plus a gap of 105 twips; resizeEvent later replaces these places.
        left += 2040;
        ui::Grid* grid = *g;
        // Number and count each have a fixed sort mode, and a click on the separator column does
        // nothing. The lambda takes a copy of the grid pointer because g ends with the loop.
        connect(grid, &ui::Grid::HeaderClick, this, [grid](int c, Qt::MouseButton) {
            if (c == ui::col(frmInfoGridColumn::Zahl))
                grid->Sort(c, 1);
            else if (c == ui::col(frmInfoGridColumn::Anzahl))
                grid->Sort(c, 2);
        });
    }
    PicButton = new QWidget(this);
    PicButton->setObjectName("PicButton");
    PicButton->setFixedSize(ToPixels(3015), ToPixels(555));
    // The slots must exist before the buttons, because they are filled by enum value and not in
    // the order of creation.
    cmdButton.assign(static_cast<size_t>(frmInfoGridButton::Count), nullptr);
    ui::at(cmdButton, frmInfoGridButton::Schliessen) = new QPushButton(QString::fromUtf8("&Schließen"), PicButton);
    ui::at(cmdButton, frmInfoGridButton::Schliessen)
        ->setObjectName(ui::ElementName("cmdButton", ui::col(frmInfoGridButton::Schliessen)));
    ui::at(cmdButton, frmInfoGridButton::Schliessen)->setGeometry(ui::TwipsRect(1560, 60, 1395, 435));
    ui::at(cmdButton, frmInfoGridButton::Schliessen)->setAutoDefault(false);
    connect(ui::at(cmdButton, frmInfoGridButton::Schliessen), &QPushButton::clicked, this, [this] { close(); });
    auto* drucken = new ui::MenuButton(PicButton);
    drucken->setText("&Drucken");
    drucken->setObjectName(ui::ElementName("cmdButton", ui::col(frmInfoGridButton::Drucken)));
    drucken->setGeometry(ui::TwipsRect(60, 60, 1395, 435));
    drucken->setAutoDefault(false);
    for (const char* item : {"Wahlzahlen im Auswertungszeitraum", "Eurozahlen im Auswertungszeitraum",
                             "Id-Endziffern im Auswertungszeitraum", "Beides"})
        drucken->AddItem(item);
    // The item number goes on unchanged as the choice of PrintSummary, so the order of the menu
    // items is tied to the order of the tables, with all three last.
    connect(drucken, &ui::MenuButton::MenuClick, this, [this](int n, const QString&) { PrintSummary(n); });
    ui::at(cmdButton, frmInfoGridButton::Drucken) = drucken;
}

void frmInfoGrid::Form_Load()
{
    // beside the draw history: its height and top, centred on its width
    // measured from the screen's edge
    resize(width(), owner_.height());
    move((owner_.width() - width()) / 2, owner_.y());
    // its own title bar must not push it off the screen
    ui::KeepInWorkArea(this);
}

void frmInfoGrid::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    if (isMinimized())
        return;
    const QSize inner = e->size();
    PicButton->move(inner.width() - PicButton->width(), inner.height() - PicButton->height());
    // The tables end 120 twips above the button bar, which therefore has to be moved first.
    const int h = PicButton->y() - ToPixels(120);
    // Two gaps of 60 twips come off before the division. With 6015 twips each table gets (6015 -
    // 120) / 3 = 1965, and they start at 0, 2025 and 4050.
    const int w = (inner.width() - ToPixels(120)) / 3;
    if (h <= 0 || w <= 0)
        return;
    Grid1->setGeometry(0, 0, w, h);
    Grid2->setGeometry(w + ToPixels(60), 0, w, h);
    Grid3->setGeometry(Grid2->x() + w + ToPixels(60), 0, w, h);
}

void frmInfoGrid::Form_Activate()
{
    // the printer dialog activates the window again: it counts once a showing
    if (!filled_)
        Fill();
}

void frmInfoGrid::Fill()
{
    // Set before the extract is fetched, so an empty extract also counts as filled: the tables
    // stay without columns and later activations do not try again.
    filled_ = true;
    const std::vector<zv::Zahlenzeile> zeilen = owner_.AuszugZahlen();
    if (zeilen.empty())
        return;
    const std::vector<std::string> ids = owner_.AuszugKennungen();
    const int rows = static_cast<int>(zeilen.size());
    const zv::Zusammenfassung s = zv::Zaehle(zeilen, ids);
    struct Tabelle {
        ui::Grid* grid;
        const char* caption;
        const char* key;
        const char* kopf;
        int von, bis;
        const int* zaehler;
        // A reference, since the rows must reach the member source that the grid is bound to.
        ui::RowSource<Zeile>& zeilen;
    };
    // A star count outside 1..12 falls back to 12: 10 gives ten rows, 0 gives twelve.
    const int sterne = gAnzStars > 0 && gAnzStars <= 12 ? gAnzStars : 12;
    // The counters are indexed by the number itself, so the tables that start at 1 pass over
    // element 0, while the final digits need it for the digit 0.
    const Tabelle tabellen[] = {{Grid1, "Wahlzahlen", "wz", "WZ", 1, 50, s.zahlen.data(), tabellen_[0]},
                                {Grid2, "Eurozahlen", "ez", "€Z", 1, sterne, s.euro.data(), tabellen_[1]},
                                {Grid3, "ID-Endziffern", "id", "ID", 0, 9, s.endziffern.data(), tabellen_[2]}};
    for (const Tabelle& t : tabellen) {
        ui::Grid* g = t.grid;
        g->Clear();
        g->SetRedraw(false);
        QFont f("Verdana");
        f.setPointSizeF(9);
        g->setFont(f);
        g->SetTitle(QString::fromUtf8(t.caption));
        g->SetColumnAlignment(g->AddColumn(t.key, QString::fromUtf8(t.kopf), 450), Qt::AlignCenter);
        g->SetColumnAlignment(g->AddColumn("sep0", "", 120), Qt::AlignRight | Qt::AlignVCenter);
        g->SetColumnAlignment(g->AddColumn("anz", "Anzahl", 1000), Qt::AlignRight | Qt::AlignVCenter);
        std::vector<Zeile> zeilen;
        // Only the table that starts at 0 shows single digits; the others show "07". The number of
        // draws goes along with each count for its text.
        for (int n = t.von; n <= t.bis; ++n)
            zeilen.push_back({t.von == 0 ? QString::number(n) : infoZweistellig(n), zv::AnzahlText(t.zaehler[n], rows)});
        t.zeilen.Set(std::move(zeilen));
        g->SetRedraw(true);
    }
}

void frmInfoGrid::PrintSummary(int choice)
{
    const std::string range = modDruckerKontext::ShowDruckerDialog(1);
    // The answer is put into capitals before the comparison, so kAbbruch itself has to be in
    // capitals.
    if (platform::ToUpperAscii(range) == modDruckerKontext::kAbbruch) {
        QApplication::beep();
        return;
    }
    ui::WaitCursor wait;
    // in the order shown
    auto liste = [](const ui::RowSource<Zeile>& t, const char* kopf, const char* trenner) {
        zv::Liste l{kopf, trenner, {}};
        // Rows count from 1, and Shown gives the row at that place of the current sort order.
        for (int r = 1; r <= t.Count(); ++r)
            l.zeilen.emplace_back(t.Shown(r).label.toStdString(), t.Shown(r).anzahl);
        return l;
    };
    const std::array<zv::Liste, 3> listen = {liste(tabellen_[0], "WZ - Anzahl", " = "),
                                             liste(tabellen_[1], "€Z - Anzahl", " = "),
                                             liste(tabellen_[2], "Id - Anzahl", "  = ")};
    std::unique_ptr<pp::Device> device = pp::Open();
    if (!device) {
        QApplication::beep();
        return;
    }
    // The printer works on the device by reference, so the device is declared first and is
    // destroyed last.
    pp::Printer printer(*device);
    // nothing half-printed is sent: a failure gives the job up
    if (!zv::DruckeZusammenfassung(printer, choice, owner_.VonText(), owner_.BisText(), listen,
                                   modDruckerKontext::Fusszeile(70))) {
        printer.KillDoc();
        QApplication::beep();
    }
}

} // namespace analysis
