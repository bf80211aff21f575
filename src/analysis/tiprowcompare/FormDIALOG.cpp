/*
 * Shows the pair table in a virtual grid and lets the user mark, hide and take over its list
 * columns. The first activation builds `table` and the columns; after that the grid fetches its
 * cell texts from `table` row by row, while colours and visibility have to be pushed to it with
 * paintColumn. Clicks and menu items change the marks in `table`, then repaint the columns and
 * renew the counts in the footer and status bar. TakenOver records whether such changes still
 * wait, which decides if closing asks about them. Long work lets events run, so handlers that
 * change `table` check IsBusy() first.
 */
#include "analysis/tiprowcompare/FormDIALOG.h"
#include "platform/ui/QtText.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/modSevMsgbox.h"
#include "platform/Twips.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridColors.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <memory>
#include <optional>

namespace analysis {

namespace zl = modZweierListing;
namespace mb = modSevMsgbox;
using Twips::ToPixels;
using ui::TwipsRect;
using zl::Farbe;

namespace {

using ui::q;

// Pads with zeros to four places: 7 becomes "0007". A longer number keeps all its digits.
QString Vier(int n)
{
    return QString("%1").arg(n, 4, 10, QChar('0'));
}

const char* const kCrLf = "\r\n";



} // namespace

// Creates the controls and their connections only; the lists are read at the first activation.
FormDIALOG::FormDIALOG(QWidget* owner, Untick untick) : ui::Form(owner), untick_(std::move(untick))
{
    setObjectName("FormDIALOG");
    setWindowTitle("2er-Kombinationen-Listing");
    // a running step stops first; the window closes after it
    SetStopThenClose(true);
    setMinimumSize(ToPixels(9000), ToPixels(5000));

    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");
    // The grid asks for row texts through RowDataRequest, so a change of counts or row order in
    // `table` needs a Refresh() to show.
    Grid1->SetVirtualMode(true);
    Grid1->SetFooterVisible(true);
    connect(Grid1, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& r) {
        // Grid rows count from 1 and table.zeilen from 0. The check keeps a request beyond the
        // table from reading past the vector.
        if (r.row < 1 || r.row > table.Zeilen())
            return;
        const int paar = table.zeilen[static_cast<size_t>(r.row - 1)];
        r.Cell(ui::col(PairColumn::Pair)).text = q(zl::PaarLabel(paar));
        r.Cell(ui::col(PairColumn::Count)).text = Vier(table.Anz(r.row));
        for (int k = 1; k <= table.Spalten(); ++k)
            r.Cell(gridCol(k)).text = table.Zelle(r.row, k) ? "1" : "";
    });
    connect(Grid1, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton b) {
        if (b == Qt::LeftButton)
            HeaderClick(col);
    });

    picButtons = new QWidget(this);
    picButtons->setObjectName("picButtons(0)");
    picButtons->resize(ToPixels(9060), ToPixels(615));
    // The six slots must exist first, since the lines below assign buttons to them by index and
    // not in index order.
    cmdButton.assign(6, nullptr);
    mnuSuche = new ui::MenuButton(picButtons);
    mnuSuche->setText("Su&che");
    // The separator takes number 3, so the last two entries are 4 and 5. SearchMenu switches on
    // these numbers, and a new entry in between would shift them.
    for (const char* item : {"1. Schritt", "2. Schritt", "-", "Schritt 2 zurück", "Beste x"})
        mnuSuche->AddItem(QString::fromUtf8(item));
    mnuSuche->Item(3)->setSeparator(true);
    connect(mnuSuche, &ui::MenuButton::MenuClick, this, [this](int item, const QString&) { SearchMenu(item); });
    ui::at(cmdButton, Button::Close) = new QPushButton(QString::fromUtf8("Schli&eßen"), picButtons);
    // the stop button stays usable while the rest of the window is busy
    ui::at(cmdButton, Button::Stop) = new QPushButton("Ab&brechen", this);
    ui::at(cmdButton, Button::TakeOver) = new QPushButton("Über&nahme", picButtons);
    ui::at(cmdButton, Button::Search) = mnuSuche;
    ui::at(cmdButton, Button::HideShow) = new QPushButton("&Ausblenden", picButtons);
    ui::at(cmdButton, Button::HideShow)->setCheckable(true);
    ui::at(cmdButton, Button::Undo) = new QPushButton("&Undo", picButtons);
    // Left edges by button index, in twips and from right to left. The step is 1320 and the width
    // 1260, which leaves a gap of 60.
    const int left[] = {7740, 6420, 5100, 3780, 2460, 1140};
    for (size_t i = 0; i < cmdButton.size(); ++i) {
        cmdButton[i]->setObjectName(QString("cmdButton(%1)").arg(i));
        // In a dialog, Return can press an auto-default button. Switching that off keeps Return in
        // txtMax from triggering one of these.
        cmdButton[i]->setAutoDefault(false);
        cmdButton[i]->setGeometry(TwipsRect(left[i], 180, 1260, 375));
    }
    ui::at(cmdButton, Button::Stop)->hide();
    ui::at(cmdButton, Button::TakeOver)->setEnabled(false);
    connect(ui::at(cmdButton, Button::Close), &QPushButton::clicked, this, [this] { close(); });
    connect(ui::at(cmdButton, Button::TakeOver), &QPushButton::clicked, this, [this] { TakeOverColumnColours(); });
    connect(ui::at(cmdButton, Button::HideShow), &QPushButton::clicked, this, [this] { HideShowMarked(); });
    connect(ui::at(cmdButton, Button::Undo), &QPushButton::clicked, this, [this] { UndoMarks(); });
    sevFrame1 = new QGroupBox("2er-Max.", picButtons);
    sevFrame1->setObjectName("sevFrame1");
    sevFrame1->setGeometry(TwipsRect(60, 0, 1020, 585));
    txtMax = new QLineEdit("1", sevFrame1);
    txtMax->setObjectName("txtMax");
    txtMax->setGeometry(TwipsRect(120, 240, 780, 285));
    txtMax->setAlignment(Qt::AlignRight);
    sevProgressBar1 = new ui::ProgressBar(picButtons);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setGeometry(TwipsRect(1140, 60, 7860, 90));
    sevProgressBar1->setValue(0);
    sevProgressBar1->hide();
    // The bar shows itself whenever its value is above 0. Work that uses it must therefore end
    // with setValue(0), or the bar stays on top of the button row.
    connect(sevProgressBar1, &QProgressBar::valueChanged, this,
            [this](int v) { sevProgressBar1->setVisible(v > 0); });

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // setPanel counts these from 1: three for the figures of RecountPairs, the fourth for
    // messages, the fifth for the load count and the sixth for the marks.
    for (int w : {900, 1200, 1100})
        StatusBar1->AddPanel(w);
    StatusBar1->AddPanel(3000, ui::StatusBar::Style::Text, true);
    StatusBar1->AddPanel(1800);
    StatusBar1->AddPanel(2400);
}

FormDIALOG::~FormDIALOG() = default;

void FormDIALOG::Form_Load()
{
    ui::FillWorkArea(this);
    table.paarMaximum = 0;
    const QString help = QString::fromUtf8(
        "1.Schritt: Tipps welche die Gesamtsumme der 2er nicht beeinflussen werden grün markiert.\r\n"
        "2.Schritt: Tipps die das Maximum einer 2er-Kombi überschreiten werden rot markiert.\r\n"
        "Schritt zurück entfernt alle aktuell sichtbaren Rot-Markierungen.\r\n"
        "BesteX: Sucht in max. 35 Schritten die Tipp-Pakete die sich am Besten zum 2er-Maximum ergänzen.");
    mnuSuche->SetBalloon("Suche", help);
    ui::SetBalloonTip(ui::at(cmdButton, Button::Close), QString::fromUtf8("Schließen"), "des Filters");
    ui::SetBalloonTip(ui::at(cmdButton, Button::Stop), "Abbrechen", "der Filterfunktion");
    ui::SetBalloonTip(ui::at(cmdButton, Button::TakeOver), QString::fromUtf8("Übernahme"),
                      QString::fromUtf8("der gemachten Auswahl-Änderung."));
    ui::SetBalloonTip(ui::at(cmdButton, Button::HideShow), "Ausblenden",
                      QString::fromUtf8("bzw. Einblenden der grün markierten Spalten"));
    ui::SetBalloonTip(ui::at(cmdButton, Button::Undo), "Undo", "alle Spaltenmarkierungen werden entfernt.");
}

void FormDIALOG::Form_Activate()
{
    if (built_)
        return;
    // Set before build(), which lets events run: another activation arriving in between must not
    // build a second time.
    built_ = true;
    // Keeps the window busy during the build, so header clicks and the search menu are turned away
    // while the table is half filled.
    ui::RunScope run(this);
    build();
}

// ---------------------------------------------------------------- the table

void FormDIALOG::setPanel(int panel, const QString& text, int extra)
{
    StatusBar1->SetText(panel, text);
    // The width follows the text length: "Soll: 1234" has 10 characters and with an extra of 100
    // gets 1100. A negative extra, the default, leaves the width as it is.
    if (extra >= 0)
        StatusBar1->SetWidth(panel, static_cast<int>(text.size()) * 100 + extra);
}

void FormDIALOG::build()
{
    setPanel(4, "Erzeuge Datenfeld, bitte warten...");
    DoEvents();
    setPanel(4, "");
    repaint();
    // Works on a copy, so that the selection being read stays the same while the progress callback
    // lets events run.
    const std::vector<std::string> auswahl = gTipplistenAuswahl;
    if (auswahl.size() <= 1)
        return;  // an upper bound of 0 or less: no lists

    ui::WaitCursor busy;
    setPanel(4, "Erzeuge Tabelle, bitte warten...");
    DoEvents();
    table.Aufbauen(auswahl, [this](int geladen, int n) {
        setPanel(5, QString("%1/%2 Packs geladen").arg(geladen).arg(n), 200);
        DoEvents();
    });
    fillColumns();
    // a list that could not be read, or rows that are no five numbers, is
    // named rather than counted silently
    QStringList skipped;
    for (const zl::Spalte& s : table.spalten) {
        // A list with the error "nicht vorhanden" is not reported as unreadable. The comparison is
        // by text, so the wording must match what modZweierListing sets.
        if (!s.inhalt.gelesen && !s.inhalt.fehler.empty() && s.inhalt.fehler != "nicht vorhanden")
            skipped << q(s.titel) + " (" + q(s.inhalt.fehler) + ")";
        else if (s.inhalt.uebersprungen > 0)
            skipped << q(s.titel) + " (" + q(ModTools::FormatAnzahl(s.inhalt.uebersprungen)) + " Reihen)";
    }
    // A freshly built table has no marks by the user, so closing has nothing to ask about.
    TakenOver = -1;
    DoEvents();
    RecountPairs();
    // Has to follow RecountPairs(), which ends by writing "Fertig" into the same panel.
    if (!skipped.isEmpty())
        setPanel(4, QString::fromUtf8("Übergangen: ") + skipped.join(", "));
}

void FormDIALOG::fillColumns()
{
    const int n = table.Spalten();
    const std::string second = gTipplistenAuswahl.size() > 1 ? gTipplistenAuswahl[1] : std::string();
    // One width serves all list columns, taken from the entry at index 1: 150 per character but at
    // least 720. Four characters would give 600 and are raised to 720; ten give 1500.
    const int width = std::max(720, 150 * static_cast<int>(q(zl::KlammerName(second)).size()));
    // Drawing is held back until the columns, rows and footers are complete, then switched on
    // again below.
    Grid1->SetRedraw(false);
    Grid1->Clear();
    Grid1->SetTitle(QString("2er-Kombinationen der gewählten %1 Tipplisten").arg(n));
    Grid1->AddColumn("paar", "2er", 800);
    Grid1->AddColumn("anz", "Anz", 600);
    Grid1->SetColumnAlignment(ui::col(PairColumn::Count), Qt::AlignCenter);
    for (int k = 1; k <= n; ++k) {
        // The pair and count columns must have been added before, so that list k lands in column k
        // + 2. gridCol(k) computes that number, and paintColumn relies on it.
        const int c = Grid1->AddColumn(QString("%1c").arg(k), q(table.S(k).titel), width);
        Grid1->SetColumnAlignment(c, Qt::AlignCenter);
        Grid1->SetFooterText(c, QString::number(table.Fuss(k)));
        paintColumn(k);
    }
    Grid1->SetRows(table.Zeilen());
    Grid1->SetFooterText(ui::col(PairColumn::Pair), QString::number(table.Zeilen()));
    // Shows the target sum for now; RecountPairs() replaces it with the counted one.
    Grid1->SetFooterText(ui::col(PairColumn::Count), QString::number(table.Soll()));
    setPanel(5, QString("%1/%2 Packs geladen").arg(table.geladen).arg(n), 200);
    Grid1->SetRedraw(true);
    Grid1->Refresh();
    setPanel(4, "Fertig");
}

// Grey leaves the switch and gets the palette's button colour, so an unmarked column follows the
// desktop theme while the marks have fixed colours.
QColor FormDIALOG::ColumnColour(int k) const
{
    switch (table.S(k).farbe) {
    case Farbe::Schwarz:
        return QColor(0, 0, 0);
    case Farbe::Gruen:
        return QColor(0, 255, 0);
    case Farbe::Rot:
        return QColor(255, 128, 128);
    case Farbe::Test:
        return QColor(0, 192, 192);
    case Farbe::Grau:
        break;
    }
    return QApplication::palette().color(QPalette::Button);
}

// Carries the colour and the hidden flag of list k from `table` to the grid. The grid does not
// look at these fields itself, so each change of `farbe` or `versteckt` needs this call to become
// visible.
void FormDIALOG::paintColumn(int k)
{
    const int c = gridCol(k);
    ui::SetColumnBackColor(*Grid1, c, ColumnColour(k));
    // Black columns get white text to stay readable; the others pass an invalid QColor, which sets
    // no colour of their own.
    ui::SetColumnForeColor(*Grid1, c, table.S(k).farbe == Farbe::Schwarz ? QColor(255, 255, 255) : QColor());
    Grid1->SetColumnVisible(c, !table.S(k).versteckt);
}

// Counts the pairs anew from the current marks and writes the result to the footer and the panels.
// Called after the marks of many columns may have changed; a single header click takes table.Ist()
// instead.
void FormDIALOG::RecountPairs()
{
    ui::WaitCursor busy;
    setPanel(4, "zähle 2er-Kombis, bitte warten...");
    // The upper end is at least 1, because a Qt progress bar with the range 0 to 0 turns into a
    // busy indicator.
    sevProgressBar1->setRange(0, std::max(1, table.Zeilen()));
    // The count is a single call without progress reports, so the bar stands at its end meanwhile.
    sevProgressBar1->setValue(table.Zeilen());
    const int ist = table.Neuzaehlen();
    Grid1->SetFooterText(ui::col(PairColumn::Count), QString::number(ist));
    Grid1->Refresh();
    const int n = table.Spalten(), a = table.AktiveSpalten();
    setPanel(1, QString("WZ: %1").arg(table.wz), 100);
    setPanel(2, QString("Soll: %1").arg(table.Soll()), 100);
    setPanel(3, QString("Ist: %1").arg(ist), 100);
    setPanel(4, "Fertig");
    // black columns count as the rest here
    setPanel(6, QString("%1/%2 markiert, Rest = %3").arg(n - a).arg(n).arg(a), 100);
    sevProgressBar1->setValue(0);
}

// Takes its figure from Markiert(), whereas RecountPairs() derives it from AktiveSpalten(). Both
// write panel 6, so the later call decides what is shown.
void FormDIALOG::ShowMarkCount()
{
    const int n = table.Spalten(), m = table.Markiert();
    setPanel(6, QString("%1/%2 markiert, Rest = %3").arg(m).arg(n).arg(n - m), 200);
}

// ---------------------------------------------------------------- marks by hand, sort, hide, undo

void FormDIALOG::HeaderClick(int col)
{
    // A click can arrive while a step handles events. Sorting or toggling then would change the
    // table under the running step.
    if (IsBusy())
        return;
    if (col == ui::col(PairColumn::Pair) || col == ui::col(PairColumn::Count)) {
        if (col == ui::col(PairColumn::Pair))
            table.NachPaarSortieren();
        else
            table.NachAnzSortieren();
        Grid1->Refresh();
        // The count of the row now on top, less 1, becomes the proposed maximum: 12 gives 11. A
        // count of 1 gives 0, which is below the 1 that runStep demands for step 2.
        if (table.Zeilen() > 0)
            txtMax->setText(QString::number(table.Anz(1) - 1));
        // Sorting changes no marks, so TakenOver and the buttons stay as they are.
        return;
    }
    const int k = listOf(col);
    // Column 3 is list 1. When Umschalten refuses the list, nothing is repainted and no change is
    // noted.
    if (k < 1 || k > table.Spalten() || !table.Umschalten(k))
        return;
    paintColumn(k);
    Grid1->SetFooterText(ui::col(PairColumn::Count), QString::number(table.Ist()));
    Grid1->Refresh();
    const int n = table.Spalten(), m = table.Markiert();
    setPanel(6, QString("%1/%2 markiert, Rest = %3").arg(m).arg(n).arg(n - m));
    ui::at(cmdButton, Button::TakeOver)->setEnabled(true);
    ui::at(cmdButton, Button::HideShow)->setEnabled(true);
    // From here on ChangesPending() is true and closing the window asks about the take-over.
    TakenOver = 0;
}

void FormDIALOG::HideShowMarked()
{
    ui::at(cmdButton, Button::HideShow)->setEnabled(false);
    ui::WaitCursor busy;
    // Qt toggles a checkable button before it emits clicked, so this is already the new state.
    const bool hide = ui::at(cmdButton, Button::HideShow)->isChecked();
    sevProgressBar1->setRange(0, table.Spalten() + 1);
    for (int k = 1; k <= table.Spalten(); ++k) {
        sevProgressBar1->setValue(k);
        // Hides each column that is not grey, black ones included. When showing again, `hide` is
        // false and the flag is cleared for every column, whatever its colour.
        table.S(k).versteckt = hide && table.S(k).farbe != Farbe::Grau;
        paintColumn(k);
    }
    ui::at(cmdButton, Button::HideShow)->setText(hide ? "&Einblenden" : "&Ausblenden");
    sevProgressBar1->setValue(0);
    ui::at(cmdButton, Button::HideShow)->setEnabled(true);
}

void FormDIALOG::UndoMarks()
{
    // The second button, "No", is the default, so a hasty Return does not throw the marks away.
    if (mb::ShowMsgBox("Möchten Sie wirklich alle Markierungen zurücksetzen?",
                       mb::vbYesNo | mb::vbQuestion | mb::vbDefaultButton2,
                       "Undo bestätigen") != mb::vbYes)
        return;
    // setChecked emits no clicked signal, so HideShowMarked() does not run and the caption must be
    // set here.
    ui::at(cmdButton, Button::HideShow)->setChecked(false);
    ui::at(cmdButton, Button::HideShow)->setText("&Ausblenden");
    table.Zuruecksetzen();
    for (int k = 1; k <= table.Spalten(); ++k)
        paintColumn(k);
    // the counts follow the marks here as after every other change
    RecountPairs();
    // Follows RecountPairs() on purpose: both write panel 6, and the figure from Markiert() is the
    // one to remain.
    ShowMarkCount();
}

// ---------------------------------------------------------------- steps and Beste X

void FormDIALOG::SearchMenu(int item)
{
    // Without lists there is nothing to search, and a second search must not start inside a
    // running one.
    if (IsBusy() || table.Spalten() == 0)
        return;
    switch (item) {
    case 1:
    case 2:
        runStep(item);
        TakenOver = 0;
        DoEvents();
        RecountPairs();
        break;
    case 4:
        DoEvents();
        // The repaint and recount are needed only if red marks were really taken back.
        if (table.RotZurueck()) {
            for (int k = 1; k <= table.Spalten(); ++k)
                paintColumn(k);
            RecountPairs();
        }
        break;
    case 5: {
        DoEvents();
        TakenOver = 0;
        // Lives outside the callbacks, so the wait cursor lasts from one call to the next. Leaving
        // the case releases it, even if the search did not switch it off.
        std::unique_ptr<ui::WaitCursor> pointer;
        // The callbacks are matched by position: message text, wait cursor, changed column,
        // hiding, question box. Their order must stay that of the struct in modZweierListing.
        zl::BesteSuchen(table, {[this](const std::string& t) { setPanel(4, q(t)); },
                                [&pointer](bool on) {
                                    if (on)
                                        pointer = std::make_unique<ui::WaitCursor>();
                                    else
                                        pointer.reset();
                                },
                                [this](int k) {
                                    paintColumn(k);
                                    ShowMarkCount();
                                },
                                [this] {
                                    // Checking the button from code does not emit clicked, so
                                    // HideShowMarked() is called directly. It reads the checked
                                    // state, which is why that is set first.
                                    ui::at(cmdButton, Button::HideShow)->setChecked(true);
                                    HideShowMarked();
                                },
                                [](const std::string& text, int buttons, const std::string& title) {
                                    return mb::ShowMsgBox(text, buttons, title);
                                }});
        Grid1->Refresh();
        ui::at(cmdButton, Button::TakeOver)->setEnabled(true);
        break;
    }
    default:
        break;
    }
}

// Runs step 1 or 2 on the table with hooks that show each tested and marked column. An invalid
// maximum ends step 2 before the stop button appears or the window turns busy.
void FormDIALOG::runStep(int step)
{
    const int C = table.Spalten();
    int maximum = 0;
    if (step == 2) {
        // Only step 2 works with a maximum; for step 1 it stays 0 and is not passed on.
        maximum = zl::MaximumAus(txtMax->text().toStdString());
        if (maximum < 1) {
            mb::ShowMsgBox("Schritt 2 funktioniert nur mit Vorgabe eines 2er-Maximums größer 0",
                           mb::vbOKOnly | mb::vbExclamation, "Eingabefehler");
            return;
        }
    }
    sevProgressBar1->setRange(0, std::max(1, table.Zeilen()));
    ui::at(cmdButton, Button::Stop)->show();
    ui::at(cmdButton, Button::Stop)->raise();
    // a step lets events run: the window stays busy until it ends, and a
    // close stops it first
    std::optional<ui::RunScope> run(std::in_place, this, ui::at(cmdButton, Button::Stop));
    setPanel(4, "Suche läuft, bitte warten...");
    const QString name = step == 1 ? "1.Schritt" : "2.Schritt";
    zl::Tabelle::Schritt hooks;
    // Step 1 counts its marks from 0, while step 2 goes on from those already there. The number
    // appears in the progress text before the first new mark is reported.
    int marked = step == 1 ? 0 : table.Markiert();
    hooks.testet = [&](int k) {
        paintColumn(k);
        // The current cell moves along with the test to keep the column in view. An empty table
        // gives row 0 instead of 1.
        Grid1->SetCurrentCell(std::min(1, table.Zeilen()), gridCol(k));
        setPanel(4, QString("Prüfe %1/%2 (%3 markiert), bitte warten...").arg(k).arg(C).arg(marked));
        sevProgressBar1->setValue(table.Zeilen());
        // This is where a click on the stop button gets through; without it the step could not be
        // interrupted.
        DoEvents();
    };
    hooks.markiert = [&](int k, int m) {
        marked = m;
        paintColumn(k);
        setPanel(6, QString("%1/%2 markiert.").arg(m).arg(C), 100);
    };
    // Asks the scope whether a stop was requested. The hook refers to `run`, so it must not be
    // called after run.reset() below.
    hooks.abbrechen = [&run] { return run->Stopped(); };
    const auto r = step == 1 ? table.Schritt1(hooks) : table.Schritt2(maximum, hooks);
    // Brings all columns in line with the table once more, since a column last painted while under
    // test may have another colour by now.
    for (int k = 1; k <= C; ++k)
        paintColumn(k);
    sevProgressBar1->setValue(0);
    Grid1->Refresh();
    // Ends the busy state here and not at the end of the function, so the buttons are set for a
    // window that is free again.
    run.reset();
    ui::at(cmdButton, Button::TakeOver)->setEnabled(true);
    ui::at(cmdButton, Button::HideShow)->setEnabled(true);
    ui::at(cmdButton, Button::Stop)->hide();
    setPanel(4, name + (r.abgebrochen ? " abgebrochen! " : " fertig: ") + QString("%1 von %2 markiert.").arg(r.markiert).arg(C));
    setPanel(6, QString("%1/%2 markiert, Rest = %3").arg(r.markiert).arg(C).arg(C - r.markiert), 100);
}

// ---------------------------------------------------------------- take-over and closing

void FormDIALOG::TakeOverColumnColours()
{
    // Switched off before events run and the box opens, so a second click cannot start another
    // take-over inside this one.
    ui::at(cmdButton, Button::TakeOver)->setEnabled(false);
    DoEvents();
    mb::MsgBoxExtras extras;
    // The captions replace Yes, No and Cancel in this order, so "beide" comes back as vbCancel.
    extras.buttonCaptions = {"&grau", "&schwarz", "&beide"};
    const int answer = mb::ShowComponentMsgBox("Welche Spaltenfarben möchten Sie übernehmen?",
                                               mb::vbYesNoCancel | mb::vbQuestion, "Übernahme", extras);
    // Yes keeps grey only, No keeps black only, and Cancel makes both true.
    const bool grau = answer != mb::vbNo, schwarz = answer != mb::vbYes;
    for (int k = 1; k <= table.Spalten(); ++k) {
        const Farbe f = table.S(k).farbe;
        // A list in a kept colour stays selected. The rest, green and red columns among them, goes
        // on to be unticked.
        if ((f == Farbe::Grau && grau) || (f == Farbe::Schwarz && schwarz))
            continue;
        const int e = table.S(k).eintrag;
        // `eintrag` is the list's index in the global selection, which may have changed since the
        // build, so it is checked against the present size.
        if (e < 0 || static_cast<size_t>(e) >= gTipplistenAuswahl.size() || !untick_)
            continue;
        const std::string& path = gTipplistenAuswahl[static_cast<size_t>(e)];
        // The comparison window knows its lines by file name: "listen/A.qxt" is passed as "A.qxt".
        // Both kinds of slash are accepted.
        const size_t cut = path.find_last_of("/\\");
        // The entry is emptied rather than erased, because erasing would shift the indexes the
        // other columns hold in `eintrag`. It is left alone if no line showed the list.
        if (untick_(q(cut == std::string::npos ? path : path.substr(cut + 1))))
            gTipplistenAuswahl[static_cast<size_t>(e)].clear();
    }
    TakenOver = -1;
}

// The cancel flag is not used, so the window closes after either answer. "No" merely leaves the
// global selection as it was.
void FormDIALOG::Form_QueryUnload(bool&)
{
    if (TakenOver != 0)
        return;
    const int antwort = mb::ShowMsgBox(std::string("Sie haben die Änderungen noch nicht übernommen.") + kCrLf +
                                           "Möchten Sie vor dem Schließen übernehmen?" + kCrLf +
                                           "Wenn Sie NEIN wählen werden die Änderungen verworfen!",
                                       mb::vbYesNo | mb::vbQuestion, "Übernahme vor SChließen?");
    if (antwort == mb::vbYes)
        TakeOverColumnColours();
}

void FormDIALOG::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    // A minimised window has no useful size to lay the controls out in.
    if (isMinimized())
        return;
    const int sh = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - sh, width(), sh);
    // The button row sits right above the status bar and the grid takes what is left. In a very
    // low window the value stops at 0, so the grid never gets a negative height.
    const int top = std::max(0, height() - sh - picButtons->height());
    // Must come before the stop button is placed. That button belongs to the window, so the
    // take-over button's position inside picButtons is shifted by where picButtons now stands.
    picButtons->move(std::max(0, width() - picButtons->width()), top);
    Grid1->setGeometry(0, 0, width(), top);
    // over the take-over's place while a step runs
    ui::at(cmdButton, Button::Stop)
        ->setGeometry(ui::at(cmdButton, Button::TakeOver)->geometry().translated(picButtons->pos()));
    ui::at(cmdButton, Button::Stop)->raise();
}

} // namespace analysis
