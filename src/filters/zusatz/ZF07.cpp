/*
 * Shows tip rows and lottery draws with the KOLONNE class that follows from their odd and even
 * numbers, counts the classes for a graph and filters the tip list by the ticked ones. Grid1 reads
 * its rows from the open list_ on demand, while Grid2 is filled with the draws read into draws_.
 * Both analyses count into KlassenAnzahl, from which ShowKolonnenGraph draws the bars and
 * EnableKlassen decides which classes stay selectable. The filter run and the take-back change the
 * file under Grid1, so list_ is closed before them and LoadTippGrid opens it again afterwards.
 */
#include "filters/zusatz/ZF07.h"
#include "platform/Paths.h"
#include "platform/ui/QtText.h"

#include "core/FileErrorBox.h"
#include "core/DoEvents.h"
#include "core/TipListStream.h"
#include "core/Globals.h"
#include "core/ModTools.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "draws/ModTools.h"
#include "draws/ZiehungsZeitraum.h"
#include "draws/modComboLoader.h"
#include "draws/modDateiOperationen.h"
#include "platform/ui/GridKeys.h"
#include "filters/zusatz/GraphPrint.h"
#include "platform/Twips.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/FitTexts.h"
#include "platform/ui/WaitCursor.h"
#include "tiplist/Document.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace zusatzfilter {

namespace {

using Twips::ToPixels;

constexpr frmZusatzfilter::Layout kZF07Layout =
    frmZusatzfilter::LayoutOf<ZF07Button>("ZF07", "Controls ZF07", 7, true, 0);
// Least width of both grids in twips; layoutControls takes more when the columns of Grid1 need it.
constexpr int kZF07GridWidth = 6700;
const QColor kKolonneBack(0xFF, 0xFF, 0xC0);

using ui::q;

QString TwoDigitsZF07(int n)
{
    return QString::asprintf("%02d", n);
}

// The status panels get their width from this count, 100 per character plus a margin: a text of 9
// characters makes panel 1 1000 wide and panel 5 1100.
int ZF07CharCount(const std::string& s)
{
    return static_cast<int>(vb::CharCount(s));
}

// The columns of both grids (the first one's key and caption differ).
// the cells drawn in the button face
constexpr int kZF07SepCols[5] = {ui::col(ZF07Col::Sep0), ui::col(ZF07Col::Sep1), ui::col(ZF07Col::Sep2), ui::col(ZF07Col::Sep3),
                                 ui::col(ZF07Col::Sep4)};

// The cells are addressed through ZF07Col and the draw rows are added as tab-separated text in
// this order, so a new or moved column needs the enum, LoadZiehungGrid and the row handler of
// Grid1 changed with it.
void BuildColumns(ui::Grid* g, const char* firstKey, const char* firstCaption, bool drawGrid)
{
    g->Clear();
    g->AddColumn(firstKey, firstCaption, 1170);
    g->AddColumn("sep0", "", 110);
    // Z1 to Z5 have to stay side by side, because the row handler of Grid1 reaches them as Z1 + k.
    for (int k = 1; k <= 5; ++k)
        g->AddColumn(QString("z%1").arg(k), QString("Z%1").arg(k), 390);
    g->AddColumn("sep1", "", 110);
    g->AddColumn("e1", "€1", 390);
    g->AddColumn("e2", "€2", 390);
    g->AddColumn("sep2", "", 110);
    g->AddColumn("kol", "Kolonne", 1120);
    g->AddColumn("sep3", "", 110);
    g->AddColumn("u1", "U", 540);
    g->AddColumn("g1", "G", 540);
    g->AddColumn("sep4", "", 110, ui::GridColumnType::Text, !drawGrid);
    // Neither grid puts a text into mesh and b12; the draw rows just carry empty fields for them.
    g->AddColumn("mesh", "Gitter", 850, ui::GridColumnType::Text, false);
    g->AddColumn("b12", "Block12", 820, ui::GridColumnType::Text, false);
}

} // namespace

// Builds the controls with sizes in twips turned into pixels. The places of the grids, the graph
// and the class frame come from layoutControls, which needs picButton and sevFrame1 at their final
// size.
ZF07::ZF07(QWidget* parent) : frmZusatzfilter(kZF07Layout, parent)
{
    resize(ToPixels(15000), ToPixels(7800));
    picButton->setObjectName("picButtons(0)");

    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");
    Grid1->SetTitle("Tippliste");
    Grid2 = new ui::Grid(this);
    Grid2->setObjectName("Grid2");
    Grid2->SetTitle("Ziehungsliste");
    Grid2->setVisible(false);
    // The filter sits on the inner view, the object that gets the keys, and not on the Grid around
    // it; eventFilter handles Home and End there.
    for (ui::Grid* g : {Grid1, Grid2})
        g->View()->installEventFilter(this);

    Graph1 = new ui::Graph(this);
    Graph1->setObjectName("Graph1");
    Graph1->SetTitle("Analyse-Ergebnis");
    Graph1->SetAxisRange(0, 100);

    sevFrame1 = new ui::Frame("KOLONNEN-Auswahl", this);
    sevFrame1->setObjectName("sevFrame1");
    sevFrame1->resize(ToPixels(2475), ToPixels(5175));
    for (int i = 0; i < modZF07::kKlassen; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(modZF07::kKlasse[static_cast<size_t>(i)].caption), sevFrame1);
        c->setObjectName(ui::ElementName("chkConnector", i));
        // Class 0 stands at the bottom and class 13 at the top: i = 13 gives 300 twips, i = 12
        // gives 300 + 4500 / 13 = 646, and i = 0 gives 300 + 4500 = 4800, which still fits into
        // the frame height of 5175.
        c->setGeometry(ToPixels(180), ToPixels(300 + (13 - i) * 4500 / 13), ToPixels(2200), ToPixels(285));
        // a ticked class stands out
        connect(c, &QCheckBox::toggled, this, [c](bool on) {
            QFont f = c->font();
            f.setBold(on);
            c->setFont(f);
        });
        // clicked comes from the user, unlike toggled, which setChecked fires as well. Ticks
        // changed by an analysis therefore update the bold font but leave the Run button as it is.
        connect(c, &QCheckBox::clicked, this, [this] { ui::at(cmdButton, ZF07Button::Run)->setEnabled(modZF07::AnyTicked(Ticks())); });
        chkConnector[static_cast<size_t>(i)] = c;
    }

    picButtons1 = new QWidget(this);
    picButtons1->setObjectName("picButtons(1)");
    picButtons1->resize(ToPixels(6000), ToPixels(900));
    sevFrame3 = new ui::Frame("Wettart", picButtons1);
    sevFrame3->setObjectName("sevFrame3");
    sevFrame3->setGeometry(ToPixels(60), ToPixels(30), ToPixels(1500), ToPixels(810));
    const char* wettarten[4] = {"S", "M", "L", "A"};
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(wettarten[i], sevFrame3);
        o->setObjectName(ui::ElementName("optWettart", i));
        o->setGeometry(ToPixels(90 + 350 * i), ToPixels(360), ToPixels(340), ToPixels(300));
        optWettart[static_cast<size_t>(i)] = o;
    }
    optWettart[0]->setChecked(true);
    sevFrame2 = new ui::Frame("Auswertung von - bis", picButtons1);
    sevFrame2->setObjectName("sevFrame2");
    sevFrame2->setGeometry(ToPixels(1620), ToPixels(30), ToPixels(2900), ToPixels(810));
    cmbVON = new QComboBox(sevFrame2);
    cmbVON->setObjectName("cmbVON");
    cmbVON->setGeometry(ToPixels(90), ToPixels(330), ToPixels(1340), ToPixels(375));
    cmbBis = new QComboBox(sevFrame2);
    cmbBis->setObjectName("cmbBis");
    cmbBis->setGeometry(ToPixels(1480), ToPixels(330), ToPixels(1340), ToPixels(375));
    // Works on both combo boxes from here on: Form_Load lets it fill them, and GetZiehungBereich
    // asks it for the chosen range.
    zeitraum_ = new draws::ZiehungsZeitraum(this, cmbVON, cmbBis);
    for (QComboBox* c : {cmbVON, cmbBis})
        c->installEventFilter(this);
    // This button sits in picButtons1, so its geometry is relative to another parent than that of
    // the buttons in picButton; BeforeButton tests for this.
    ui::at(cmdButton, ZF07Button::DrawAnalyse)->setParent(picButtons1);
    ui::at(cmdButton, ZF07Button::DrawAnalyse)->setText("Zhg-Analyse");
    ui::at(cmdButton, ZF07Button::DrawAnalyse)->setGeometry(ToPixels(4580), ToPixels(330), ToPixels(1380), ToPixels(450));
    // the four choices as wide as their letters need with the marks; what
    // lies right of them moves by what they grew
    int wahl = ToPixels(340);
    for (QRadioButton* o : optWettart)
        wahl = std::max(wahl, ui::TextWidthNeeded(o));
    for (int i = 0; i < 4; ++i)
        optWettart[static_cast<size_t>(i)]->setGeometry(ToPixels(90) + (wahl + ToPixels(10)) * i, ToPixels(360), wahl,
                                                        ToPixels(300));
    // right() is the last pixel inside the rectangle, hence the + 1. With choices at their least
    // width of 340 twips the last one ends at 90 + 3 * 350 + 340 = 1480; with the margin of 60
    // that is 1540, so the frame of 1500 grows by about 40, less or more by pixel rounding.
    const int mehr = std::max(0, optWettart[3]->geometry().right() + 1 + ToPixels(60) - sevFrame3->width());
    sevFrame3->resize(sevFrame3->width() + mehr, sevFrame3->height());
    for (QWidget* w : {static_cast<QWidget*>(sevFrame2), static_cast<QWidget*>(ui::at(cmdButton, ZF07Button::DrawAnalyse))})
        w->move(w->x() + mehr, w->y());
    picButtons1->resize(picButtons1->width() + mehr, picButtons1->height());

    picButton->resize(ToPixels(7100), ToPixels(900));
    const char* captions[6] = {"Schli&eßen", "Ab&brechen", "&Filtern", "&Rücknahme", "&Drucken", "Anal&yse"};
    // close (cancel on its place), run (take-back on it), print, analysis
    const int lefts[6] = {5640, 5640, 4200, 4200, 2760, 1320};
    // The position in captions and lefts is the index in cmdButton, so both arrays must follow the
    // button order.
    for (int i = 0; i < 6; ++i) {
        cmdButton[static_cast<size_t>(i)]->setText(QString::fromUtf8(captions[i]));
        cmdButton[static_cast<size_t>(i)]->setGeometry(ToPixels(lefts[i]), ToPixels(330), ToPixels(1380),
                                                        ToPixels(450));
    }
    ui::at(cmdButton, ZF07Button::Run)->setEnabled(false);
    ui::at(cmdButton, ZF07Button::DrawAnalyse)->setToolTip("Zhg-Analyse\nder KOLONNEN ungerader und gerader Zahlen in den Ziehungsergebnissen des "
                             "gewählten Auswertungszeitraumes der Wettart");
    ui::at(cmdButton, ZF07Button::TakeBack)->setToolTip("Rücknahme\nder Filterung");
    ui::at(cmdButton, ZF07Button::Run)->setToolTip("Filtern\ndes Tipps gemäß den gewählten Kolonnen.");
    ui::at(cmdButton, ZF07Button::Cancel)->setToolTip("Abbrechen\nder Filterfunktion");
    ui::at(cmdButton, ZF07Button::Close)->setToolTip("Schließen\ndes Filters");
    ui::at(cmdButton, ZF07Button::Print)->setToolTip("Drucken\ndes angezeigten Diagrammes auf A4 wahlweise senkrecht oder waagrecht.");
    ui::at(cmdButton, ZF07Button::ListAnalyse)->setToolTip("Analyse\nder KOLONNEN ungerader und gerader Zahlen in den Tippreihen der geöffneten "
                             "Tippliste");
    sevProgressBar1->setGeometry(ToPixels(lefts[5]), ToPixels(120), ToPixels(1380), ToPixels(150));

    Grid1->SetVirtualMode(true);
    // Runs whenever the grid wants a row. The row number is both the record number in list_ and
    // the number shown, and nothing is kept here, so a closed list_ leaves the cells blank.
    connect(Grid1, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& row) {
        TippSatz t;
        if (!list_.IsOpen() || !list_.Read(row.row, t))
            return;   // the single row of an empty list stays empty
        const QColor face = palette().color(QPalette::Button);
        row.Cell(ui::col(ZF07Col::Nr)).text = q(ModTools::FormatAnzahl(row.row));
        for (int k = 0; k < 5; ++k) {
            row.Cell(ui::col(ZF07Col::Z1) + k).text = TwoDigitsZF07(t.Zahlen[k]);
            row.Cell(ui::col(ZF07Col::Z1) + k).bold = true;
        }
        row.Cell(ui::col(ZF07Col::E1)).text = TwoDigitsZF07(t.Eurozahlen[0]);
        row.Cell(ui::col(ZF07Col::E2)).text = TwoDigitsZF07(t.Eurozahlen[1]);
        // The class is worked out from the numbers at each request; the U and G texts are then
        // taken from the class text, not from the numbers.
        const std::string kolonne = modZF07::GetKolonne(modZF07::RowText(t.Zahlen));
        ui::GridCell& kol = row.Cell(ui::col(ZF07Col::Kolonne));
        kol.text = q(kolonne);
        kol.bold = true;
        kol.back = kKolonneBack;
        row.Cell(ui::col(ZF07Col::U)).text = q(modZF07::URunText(kolonne));
        row.Cell(ui::col(ZF07Col::G)).text = q(modZF07::GRunText(kolonne));
        for (int c : kZF07SepCols)
            row.Cell(c).back = face;
    });
}

// layoutControls comes last because the width of Grid1 depends on its columns, which LoadTippGrid
// creates.
void ZF07::Form_Load()
{
    LoadFrame();
    setWindowTitle("KOLONNEN");
    // Without a stored child area the window falls back to 7800 by 15000 twips, the size set in
    // the constructor.
    ui::PlaceInChildArea(this, gChildTop, gChildLeft, gChildHeight > 0 ? gChildHeight : 7800,
                         gChildWidth > 0 ? gChildWidth : 15000);
    zeitraum_->Fill();
    LoadTippGrid();
    layoutControls();
}

// The base class may refuse the closing through cancel; the grids, the graph and the open list
// must then stay usable, so the clean-up waits for its answer.
void ZF07::Form_QueryUnload(bool& cancel)
{
    frmZusatzfilter::Form_QueryUnload(cancel);
    if (cancel)
        return;
    // The rows go before the file is closed, so that Grid1 has none left to request from a closed
    // list_.
    Grid1->ClearRows();
    Grid2->ClearRows();
    Graph1->Clear();
    list_.Close();
}

// The index is the class number, the same as in chkConnector and KlassenAnzahl.
modZF07::Ticks ZF07::Ticks() const
{
    modZF07::Ticks t{};
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = chkConnector[i]->isChecked();
    return t;
}

// Both grids lie on the same rectangle, set by layoutControls, so one has to be hidden for the
// other to be seen.
void ZF07::showGrid(ui::Grid* front)
{
    // the grid loaded last is in front, the other hidden
    Grid1->setVisible(front == Grid1);
    Grid2->setVisible(front == Grid2);
}

// Opens the current list afresh and puts Grid1 in front. It serves the first display as well as
// the reload after a run or a take-back, so it closes a list_ that is still open before anything
// else.
void ZF07::LoadTippGrid()
{
    ui::WaitCursor wait;
    list_.Close();
    BuildColumns(Grid1, "tippnr", "TippNr", false);
    Grid1->SetVirtualMode(true);
    Grid1->SetTitle(q(platform::FileNamePart(tiplist::Document::Instance().Path())));
    int64_t rows = 0;
    // With no list loaded, or one that fails to open, rows stays 0 and the window shows an empty
    // list without a message.
    if (const std::string& list = tiplist::Document::Instance().Path(); !list.empty() && list_.Open(list, true))
        rows = list_.Count();
    // An empty list still gets one blank row, while the footer and the status bar show the true
    // count of 0.
    Grid1->SetRows(static_cast<int>(std::max<int64_t>(rows, 1)));
    Grid1->SetFooterVisible(true);
    Grid1->SetFooterText(ui::col(ZF07Col::Nr), q(ModTools::FormatAnzahl(rows)));
    Grid1->ScrollToRow(1);
    const std::string p1 = ModTools::FormatAnzahl(rows) + " Tipps";
    StatusBar1->SetText(1, q(p1));
    StatusBar1->SetWidth(1, 100 * ZF07CharCount(p1) + 100);
    ui::at(cmdButton, ZF07Button::ListAnalyse)->setEnabled(true);
    showGrid(Grid1);
}

// Copies the range chosen in the combo boxes into the members; LoadZiehungGrid must call this
// before it reads draws or numbers its rows.
void ZF07::GetZiehungBereich()
{
    const auto bereich = zeitraum_->Waehle();
    ZhgVon = bereich.von;
    ZhgBis = bereich.bis;
    ZhgAnzahl = bereich.anzahl;
}

// Reads the chosen range into draws_ and turns each draw into a finished row, unlike Grid1, whose
// rows are made on request. draws_ stays filled, and AnalyseZiehungen counts from it afterwards.
void ZF07::LoadZiehungGrid()
{
    ui::WaitCursor wait;
    GetZiehungBereich();
    BuildColumns(Grid2, "zhgnr", "ZhgNr", true);
    Grid2->SetTitle(" " + cmbVON->currentText() + "-" + cmbBis->currentText());
    std::string error;
    if (!modZF07::ReadZiehungen(gZiehungsDateiSortiert, ZhgVon, ZhgBis, draws_, &error))
        StatusBar1->SetText(4, q(FileErrorBox::Unreadable("Die Ziehungsdatei", gZiehungsDatei, 0,
                                                          lesegrenzen::kZiehungsSaetze, error)));
    const QColor face = palette().color(QPalette::Button);
    for (size_t i = 0; i < draws_.size(); ++i) {
        const ZiehungSatz& z = draws_[i];
        const std::string kolonne = modZF07::KolonneOfIndex(modZF07::ParityIndex(z.Zahlen));
        // The number is counted on from the start of the range, not read from the draw: with
        // ZhgVon = 101 the third draw (i = 2) gets 103. This holds as long as draws_ starts at
        // ZhgVon and has no gaps.
        QStringList cells = {q(ModTools::FormatAnzahl(ZhgVon + static_cast<int64_t>(i))), ""};
        for (int k = 0; k < 5; ++k)
            cells << TwoDigitsZF07(z.Zahlen[k]);
        // Together with the seven fields above this makes 18, one for each column of BuildColumns;
        // the empty ones hold the place of the separators and of the two columns without text.
        // Leaving one out would shift all texts after it.
        cells << "" << TwoDigitsZF07(z.Eurozahlen[0]) << TwoDigitsZF07(z.Eurozahlen[1]) << "" << q(kolonne) << ""
              << q(modZF07::URunText(kolonne)) << q(modZF07::GRunText(kolonne)) << "" << "" << "";
        const int r = Grid2->AddItem(cells.join('\t'));
        // These rows do not pass through the handler of Grid1, so the colours have to be set cell
        // by cell here.
        for (int c : kZF07SepCols)
            Grid2->SetCellBackColor(r, c, face);
        Grid2->SetCellBackColor(r, ui::col(ZF07Col::Kolonne), kKolonneBack);
    }
    // Brings the end of the range into view; an empty range has no row to scroll to.
    if (Grid2->Rows() > 0)
        Grid2->ScrollToRow(Grid2->Rows());
    const std::string p1 = ModTools::FormatAnzahl(std::max(0, ZhgAnzahl)) + " Zhg.";
    StatusBar1->SetText(1, q(p1));
    StatusBar1->SetWidth(1, 100 * ZF07CharCount(p1) + 100);
    ui::at(cmdButton, ZF07Button::ListAnalyse)->setEnabled(true);
    showGrid(Grid2);
}

// Counts the classes of the open tip list and draws the graph. True means a complete count;
// without a list, after a stop or on a file error it returns false, and the caller must not use
// KlassenAnzahl to disable classes.
bool ZF07::AnalyseTippliste()
{
    KlassenAnzahl.fill(0);
    if (tiplist::Document::Instance().Path().empty()) {
        modSevMsgbox::ShowMsgBox("Laden Sie zunächst einen Tipp und\r\nstarten Sie danach die Tippanalyse.",
                                 modSevMsgbox::vbInformation, "Kein Tipp geladen");
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    auto panel5 = [&](const std::string& text) {
        StatusBar1->SetText(5, q(text));
        StatusBar1->SetWidth(5, 100 * ZF07CharCount(text) + 200);
    };
    const std::string& list = tiplist::Document::Instance().Path();
    const int64_t rows = std::max<int64_t>(0, TipListStream::CountRows(list).rows);
    const std::string subtitle = platform::FileNamePart(list) + ": " + ModTools::FormatAnzahl(rows) + " Tippreihen";
    // The maximum is kept at 1 or more, even for an empty list.
    sevProgressBar1->setMaximum(static_cast<int>(std::max<int64_t>(1, rows)));
    sevProgressBar1->setValue(1);
    std::string error;
    const RunProgress progress = Progress();
    const modZF07::CountResult result = modZF07::CountTippliste(
        list, KlassenAnzahl,
        [&](int64_t r, int64_t n) {
            panel5("Dauer bisher: " + ModTools::FormatDuration(elapsed()));
            StatusBar1->SetText(4, q("Analysiere Tippreihe " + ModTools::FormatAnzahl(r) + "/"
                                     + ModTools::FormatAnzahl(n) + " bitte warten..."));
            // Without a progress function the count simply goes on; otherwise its answer is handed
            // to CountTippliste, where false asks for a stop.
            return !progress || progress(r, n);
        },
        &error);
    sevProgressBar1->setValue(0);
    panel5("Dauer: " + ModTools::FormatDuration(std::floor(elapsed())));
    // A stop leaves the counts reached so far in KlassenAnzahl, whereas a file error below sets
    // them back to zero. Neither gets a graph.
    if (result == modZF07::CountResult::Stopped) {
        StatusBar1->SetText(4, "Analyse abgebrochen!");
        return false;
    }
    if (result == modZF07::CountResult::FileError) {
        KlassenAnzahl.fill(0);
        StatusBar1->SetText(4, "Analyse abgebrochen!");
        modSevMsgbox::ShowMsgBox(error, modSevMsgbox::vbCritical, "Dateifehler");
        return false;
    }
    StatusBar1->SetText(4, "Analyse fertig");
    ShowKolonnenGraph("KOLONNEN-Analyse ungrader/gerader Zahlen", subtitle);
    return true;
}

// Sorts the draws, loads the chosen range into Grid2 and counts the same draws_, so the grid and
// the graph rest on the same data.
void ZF07::AnalyseZiehungen()
{
    KlassenAnzahl.fill(0);
    for (int i = 0; i <= 7; ++i)
        chkConnector[static_cast<size_t>(i)]->setChecked(false);
    std::string sortierGrund;
    // Has to come before LoadZiehungGrid, which reads the sorted file. On failure the counts
    // remain zero and the graph is not redrawn.
    if (!modDateiOperationen::SortZiehungen(&sortierGrund)) {
        modSevMsgbox::ShowMsgBox(modDateiOperationen::SortierFehlerText(sortierGrund), modSevMsgbox::vbCritical,
                                 modDateiOperationen::SortierFehlerTitel());
        return;
    }
    LoadZiehungGrid();
    // Started after the loading, so the duration covers the counting alone.
    const auto start = std::chrono::steady_clock::now();
    modZF07::CountZiehungen(draws_, KlassenAnzahl);
    const std::string p5 = "Dauer: " + ModTools::FormatDuration(
                                           std::floor(std::chrono::duration<double>(std::chrono::steady_clock::now()
                                                                                    - start)
                                                          .count()));
    StatusBar1->SetText(5, q(p5));
    StatusBar1->SetWidth(5, 100 * ZF07CharCount(p5) + 200);
    StatusBar1->SetText(4, "Ziehungsanalyse fertig");
    ShowKolonnenGraph(" KOLONNEN-Analyse " + cmbVON->currentText().toStdString() + "-"
                          + cmbBis->currentText().toStdString(),
                      ModTools::FormatAnzahl(Grid2->Rows()) + " Ziehungen");
}

// Draws KlassenAnzahl as one series with a bar per class. The graph counts its points from 1 and
// the classes from 0, hence i + 1. The labels come from the tick boxes, so the graph and the
// choice carry the same names.
void ZF07::ShowKolonnenGraph(const std::string& title, const std::string& subtitle)
{
    const auto bars = modZF07::Bars(KlassenAnzahl);
    // Each Suspend needs the Resume below; an early return put in between would leave the graph
    // suspended.
    Graph1->Suspend();
    Graph1->Clear();
    Graph1->SetSeriesCount(1);
    Graph1->SetPointCount(modZF07::kKlassen);
    Graph1->SetTitle(q(title));
    Graph1->SetFooter(q(subtitle));
    for (int i = 0; i < modZF07::kKlassen; ++i) {
        Graph1->SetLabel(i + 1, chkConnector[static_cast<size_t>(i)]->text());
        Graph1->SetValue(1, i + 1, bars[static_cast<size_t>(i)].value);
        Graph1->SetValueText(1, i + 1, q(bars[static_cast<size_t>(i)].valueText));
    }
    Graph1->Resume();
    const std::string p5 = "Grafik-Prüfsumme " + ModTools::FormatAnzahl(modZF07::Pruefsumme(KlassenAnzahl));
    StatusBar1->SetText(5, q(p5));
    StatusBar1->SetWidth(5, 100 * ZF07CharCount(p5) + 200);
}

// Leaves just those classes selectable that occur in the counted tip list. An empty class also
// loses its tick, since a disabled box would otherwise still be read by Ticks.
void ZF07::EnableKlassen()
{
    for (size_t i = 0; i < chkConnector.size(); ++i) {
        chkConnector[i]->setEnabled(KlassenAnzahl[i] > 0);
        if (KlassenAnzahl[i] < 1)
            chkConnector[i]->setChecked(false);
    }
}

// Opens all classes and the Run button whatever is ticked; a start without a tick is caught by
// Criterion.
void ZF07::enableAfter()
{
    for (QCheckBox* c : chkConnector)
        c->setEnabled(true);
    ui::at(cmdButton, ZF07Button::Run)->setEnabled(true);
}

void ZF07::PrintGraph()
{
    // The namespace is needed: inside the class the plain name would mean this method and not the
    // free function.
    zusatzfilter::PrintGraph(Graph1, "Zusatzfilter: KOLONNEN", ui::at(cmdButton, ZF07Button::Print));
}

modZusatzfilter::Criterion ZF07::Criterion()
{
    // the run replaces the file under the grid
    list_.Close();
    const modZF07::Ticks t = Ticks();
    if (!modZF07::AnyTicked(t)) {
        modSevMsgbox::ShowMsgBox("Bitte wählen Sie mindestens eine Filteroption und\r\n"
                                 "starten Sie die Filterfunktion erneut.",
                                 modSevMsgbox::vbInformation, "Keine Filteroption gewählt");
        return {};
    }
    // list_ is closed by now, so rows left in Grid1 could no longer be read; AfterRun loads them
    // again.
    Grid1->ClearRows();
    Grid2->ClearRows();
    return modZF07::Kolonnen(t);
}

std::string ZF07::SettingsText()
{
    return " " + modZF07::SettingsText(Ticks());
}

// The list may differ after the run, so classes disabled by an earlier analysis are opened again
// before the grid is reloaded.
void ZF07::AfterRun()
{
    enableAfter();
    LoadTippGrid();
}

// BeforeButton closed list_ for the take-back; this opens the list again and shows its rows.
void ZF07::AfterTakeBack()
{
    LoadTippGrid();
}

// Prepares for the pressed button: the progress bar moves to its column and takes its width. This
// is done just for buttons in picButton, because the geometry of the others counts from a
// different parent.
void ZF07::BeforeButton(int index)
{
    const QRect r = cmdButton[static_cast<size_t>(index)]->geometry();
    if (cmdButton[static_cast<size_t>(index)]->parentWidget() == picButton)
        sevProgressBar1->setGeometry(r.left(), sevProgressBar1->y(), r.width(), sevProgressBar1->height());
    // The take-back changes the list file, which must not be held open by the grid meanwhile.
    if (index == ui::col(ZF07Button::TakeBack))
        list_.Close();
}

// Handles printing and the two analyses; a click while another job is running is ignored.
void ZF07::OtherButton(int index)
{
    if (IsBusy())
        return;
    switch (index) {
    case ui::col(ZF07Button::Print): PrintGraph(); break;
    case ui::col(ZF07Button::ListAnalyse): {
        bool counted = false;
        // The result leaves the callback through counted, which starts as false, so an analysis
        // that did not finish counts as failed.
        WhileBusy([&] { counted = AnalyseTippliste(); });
        // Must come before EnableKlassen, as it enables every class and would undo the selection
        // made there.
        enableAfter();
        // counts of a stopped or failed analysis would disable every class
        if (counted)
            EnableKlassen();
        showGrid(Grid1);
        break;
    }
    case ui::col(ZF07Button::DrawAnalyse):
        // No EnableKlassen follows here: the counts come from the draws and do not tell which
        // classes occur in the tip list.
        WhileBusy([this] { AnalyseZiehungen(); });
        enableAfter();
        showGrid(Grid2);
        break;
    default: break;
    }
}

// Focus on a combo box selects its text, but the event still travels on so that Qt can handle it;
// a Home or End key taken by HomeEndKey ends here.
bool ZF07::eventFilter(QObject* watched, QEvent* event)
{
    for (QComboBox* c : {cmbVON, cmbBis})
        if (watched == c && event->type() == QEvent::FocusIn)
            modComboLoader::SelectAllText(c);
    if (ui::HomeEndKey(watched, event, Grid1, Grid2))
        return true;
    return frmZusatzfilter::eventFilter(watched, event);
}

// Places everything relative to the button bar. LayoutBottom therefore goes first, since the top
// edge of picButton limits the height of the grids and the graph and carries the class frame.
void ZF07::layoutControls()
{
    LayoutBottom();
    const int top = picButton->y();
    picButtons1->move(std::max(0, picButton->x() - picButtons1->width()), top);
    // every column shows
    Grid1->setGeometry(0, 0, std::max(ToPixels(kZF07GridWidth), Grid1->ColumnsFitWidth()), std::max(0, top));
    Grid2->setGeometry(Grid1->geometry());
    // Right-aligned with a margin of 60 twips and standing on the button bar.
    sevFrame1->move(std::max(0, width() - (sevFrame1->width() + ToPixels(60))), std::max(0, top - sevFrame1->height()));
    // The graph takes what is left between grid and class frame; 180 is three gaps of 60. In a
    // window of 15000 twips with a grid of 6700 and a frame of 2475 it gets 15000 - 2475 - 6700 -
    // 180 = 5645, and in a narrow window 0 instead of a negative width.
    Graph1->setGeometry(Grid2->width() + ToPixels(60), 0,
                        std::max(0, width() - (sevFrame1->width() + Grid1->width() + ToPixels(180))),
                        std::max(0, top));
}

// A minimised window keeps its layout; the controls are placed again with the next resize event in
// a normal state.
void ZF07::resizeEvent(QResizeEvent* e)
{
    frmZusatzfilter::resizeEvent(e);
    if (!isMinimized())
        layoutControls();
}

// The window lives on the stack, so this relies on showModal returning no earlier than the window
// is done.
void ShowZF07()
{
    ZF07 f;
    ui::ToolHost::showModal(f);
}

} // namespace zusatzfilter
