/*
 * Analyses a chosen range of draws for segments of 3 or 4 numbers and turns the result into a
 * filter for the open list. An analysis reads the draws file into Segmente, and the left grid, the
 * single-draw view on the right, the criterion and the settings text all work from that object.
 * Changing the segment size empties Segmente and disables the run until a new analysis. Making a
 * draw current on the left rebuilds the right grid, while ergebnisZeilen_ links each result row
 * back to its draw.
 */
#include "filters/zusatz/ZF03.h"
#include "platform/ui/QtText.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/ModTools.h"
#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "draws/ModTools.h"
#include "draws/ZiehungsZeitraum.h"
#include "draws/modComboLoader.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/GridKeys.h"
#include "platform/Twips.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"

#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>

namespace zusatzfilter {

namespace {

using Twips::ToPixels;

// what the draws grid shows in row r, column c: the analysis's own row
std::string zf03Zelle(const modZF03::Analyse& a, int r, int c)
{
    // Rows and columns count from 1 as in the grids, while the vectors count from 0. Anything
    // outside gives an empty text, so callers need no bounds check of their own.
    if (r < 1 || r > static_cast<int>(a.zeilen.size()))
        return {};
    // Every call builds the texts of the whole row to hand out one of them, which matters in loops
    // over many rows.
    const std::vector<std::string> zellen = modZF03::Zellen(a.zeilen[static_cast<size_t>(r - 1)]);
    return c >= 1 && c <= static_cast<int>(zellen.size()) ? zellen[static_cast<size_t>(c - 1)] : std::string();
}

constexpr frmZusatzfilter::Layout kZF03Layout =
    frmZusatzfilter::LayoutOf<ZF03Button>("ZF03", "Controls SegmentFilter", 5, false, -1);
// the cells drawn in the button face
constexpr int kZF03SepCols[4] = {ui::col(ZF03Col::Sep0), ui::col(ZF03Col::Sep1), ui::col(ZF03Col::Sep2), ui::col(ZF03Col::Sep3)};
const QColor kGelb(0xFF, 0xFF, 0x00);

using ui::q;

} // namespace

// Builds the two grids, the notice panel and the two button bars, and connects them. No draws are
// read here; the period is filled in Form_Load and the first analysis comes with Form_Activate.
ZF03::ZF03(QWidget* parent) : frmZusatzfilter(kZF03Layout, parent)
{
    resize(ToPixels(15000), ToPixels(8000));
    setMinimumSize(ToPixels(8000), ToPixels(6000));
    picButton->setObjectName("picButtons(0)");

    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");
    Grid2 = new ui::Grid(this);
    Grid2->setObjectName("Grid2");
    // The filter sits on the inner view of each grid, because that is where the key presses arrive
    // that eventFilter passes to HomeEndKey.
    for (ui::Grid* g : {Grid1, Grid2})
        g->View()->installEventFilter(this);

    picInfo = new QWidget(this);
    picInfo->setObjectName("picInfo");
    picInfo->setAutoFillBackground(true);
    picInfo->setGeometry(ToPixels(600), ToPixels(600), ToPixels(6000), ToPixels(2200));
    lblInfo = new QLabel(picInfo);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);
    lblInfo->setGeometry(ToPixels(120), ToPixels(120), ToPixels(5760), ToPixels(1960));
    // Hidden until a change of segment size calls for a new analysis, which hides it again.
    picInfo->setVisible(false);

    picButtons1 = new QWidget(this);
    picButtons1->setObjectName("picButtons(1)");
    picButtons1->resize(ToPixels(6915), ToPixels(900));
    sevFrame2 = new ui::Frame("Auswertung von - bis", picButtons1);
    sevFrame2->setObjectName("sevFrame2");
    sevFrame2->setGeometry(ToPixels(60), ToPixels(30), ToPixels(3915), ToPixels(810));
    cmbVON = new QComboBox(sevFrame2);
    cmbVON->setObjectName("cmbVON");
    cmbVON->setGeometry(ToPixels(90), ToPixels(330), ToPixels(1380), ToPixels(375));
    cmbBis = new QComboBox(sevFrame2);
    cmbBis->setObjectName("cmbBis");
    cmbBis->setGeometry(ToPixels(1530), ToPixels(330), ToPixels(1380), ToPixels(375));
    chkSort = new QCheckBox("sort.", sevFrame2);
    chkSort->setObjectName("chkSort");
    chkSort->setChecked(true);
    chkSort->setGeometry(ToPixels(2970), ToPixels(360), ToPixels(900), ToPixels(300));
    zeitraum_ = new draws::ZiehungsZeitraum(this, cmbVON, cmbBis);
    // A different period no longer fits the last run, so its take-back is withdrawn.
    connect(zeitraum_, &draws::ZiehungsZeitraum::Changed, this, [this] { hideTakeBack(); });
    for (QComboBox* c : {cmbVON, cmbBis})
        c->installEventFilter(this);
    // The sorting takes effect in the analysis, so the table is emptied until the next one builds
    // it in the chosen order. Segmente itself is not touched.
    connect(chkSort, &QCheckBox::clicked, this, [this] { Grid1->Clear(); });

    sevFrame4 = new ui::Frame("Segment-Größe", picButtons1);
    sevFrame4->setObjectName("sevFrame4");
    sevFrame4->setGeometry(ToPixels(4020), ToPixels(30), ToPixels(1755), ToPixels(810));
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(i == 0 ? "3er" : "4er", sevFrame4);
        o->setObjectName(ui::ElementName("optSegment", i));
        o->setGeometry(ToPixels(120 + 800 * i), ToPixels(360), ToPixels(760), ToPixels(300));
        // clicked comes from the user only; setChecked does not emit it. Preselecting a button
        // below therefore does not clear the table or raise the notice.
        connect(o, &QRadioButton::clicked, this, [this, i] {
            InitSegmentTabelle();
            StatusBar1->SetText(4, "Starten Sie bitte die Analyse.");
            picInfo->setVisible(true);
            picInfo->raise();
            optSegment[static_cast<size_t>(i)]->setChecked(true);
            hideTakeBack();
        });
        optSegment[static_cast<size_t>(i)] = o;
    }
    optSegment[0]->setChecked(true);

    sevFrame3 = new ui::Frame("Zhg-Anz", picButtons1);
    sevFrame3->setObjectName("sevFrame3");
    sevFrame3->setGeometry(ToPixels(5820), ToPixels(30), ToPixels(1035), ToPixels(810));
    txtZhgAnz = new QLineEdit("100", sevFrame3);
    txtZhgAnz->setObjectName("txtZhgAnz");
    txtZhgAnz->setAlignment(Qt::AlignCenter);
    txtZhgAnz->setGeometry(ToPixels(120), ToPixels(330), ToPixels(795), ToPixels(375));
    txtZhgAnz->installEventFilter(this);
    // textEdited is not emitted by setText, so cutting the count inside this handler does not call
    // it again.
    connect(txtZhgAnz, &QLineEdit::textEdited, this, [this] {
        // what the key release does: the run needs a count, and a count
        // beyond the draws is cut to them
        const int n = txtZhgAnz->text().toInt();
        // With 500 draws in the list, 900 typed into the field becomes 500.
        if (n > cmbBis->count())
            txtZhgAnz->setText(QString::number(cmbBis->count()));
        ui::at(cmdButton, ZF03Button::Run)->setEnabled(txtZhgAnz->text().toInt() > 0);
        hideTakeBack();
    });
    // Enter or leaving the field commits the count
    connect(txtZhgAnz, &QLineEdit::editingFinished, this, [this] { ZhgAnzahlUebernehmen(); });
    connect(sevFrame3, &ui::Frame::FrameClick, this, [this] {
        // A click on the frame takes every draw in the file. A negative count, as from a file that
        // cannot be counted, is shown as 0, which ZhgAnzahlUebernehmen then ignores.
        txtZhgAnz->setText(QString::number(std::max<int64_t>(0, RecordFile<ZiehungSatz>::CountOf(gZiehungsDatei))));
        ZhgAnzahlUebernehmen();
    });

    picButton->resize(ToPixels(5760), ToPixels(900));
    // "Anal&yse", "&Filtern" (take-back on its place), cancel, close
    const int lefts[5] = {4320, 2880, 1440, 0, 1440};
    // Entries 2 and 4 share the place at 1440. Steps of 1440 with a width of 1380 leave 60 twips
    // between neighbours.
    for (int i = 0; i < 5; ++i)
        cmdButton[static_cast<size_t>(i)]->setGeometry(ToPixels(60 + lefts[i]), ToPixels(330), ToPixels(1380),
                                                        ToPixels(450));
    ui::at(cmdButton, ZF03Button::Analyse)->setText("Anal&yse");
    ui::at(cmdButton, ZF03Button::Run)->setEnabled(false);
    ui::SetBalloonTip(ui::at(cmdButton, ZF03Button::TakeBack), "Rücknahme", "der Filterung");
    sevProgressBar1->setGeometry(ToPixels(60), ToPixels(120), ToPixels(1380), ToPixels(150));

    connect(Grid1, &ui::Grid::CellClick, this, [this](int row, int, Qt::MouseButton) { AnalyseZiehungsreihe(row); });
    // Covers movement by keyboard as well as by mouse. AnalyseFertig keeps it quiet while the
    // table is being built, and the model's row counts from 0, hence the + 1.
    connect(Grid1->View()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                if (AnalyseFertig && now.isValid())
                    AnalyseZiehungsreihe(now.row() + 1);
            });
    connect(Grid2, &ui::Grid::CellClick, this, [this](int row, int col, Qt::MouseButton) {
        if (col != ui::col(ZF03Col::Nr) || row < 1 || row > static_cast<int>(ergebnisZeilen_.size()))
            return;
        // Translates the result row into its draw row on the left. Making that row current
        // rebuilds Grid2 and ergebnisZeilen_ through the signal above, which is why the call is
        // queued. The range test covers a Grid1 that was emptied meanwhile.
        const int r = ergebnisZeilen_[static_cast<size_t>(row - 1)];
        if (r < 1 || r > Grid1->Rows())
            return;
        // not while the result grid handles its own click
        QMetaObject::invokeMethod(
            this, [this, r] { Grid1->SetCurrentCell(r, ui::col(ZF03Col::Nr)); }, Qt::QueuedConnection);
    });
}

// Fills the window to the work area, which replaces the size set in the constructor, and loads the
// period boxes that the analysis on activation reads.
void ZF03::Form_Load()
{
    LoadFrame();
    if (ui::clsToolTipDeluxe* tips = CreateTips(false)) {
        (void)tips;
        ui::SetBalloonTip(txtZhgAnz, "Ziehungs-Anzahl",
                          "geben Sie hier an, wieviele Ziehungen der gewählten Wettart rückwirkend für die Filterung "
                          "des Tipps über die voreingestellte Segmentgröße herangezogen werden sollen");
    }
    ui::FillWorkArea(this);
    setWindowTitle(q(modSubroutinen::BuildCaption("Segment-Filterung")));
    zeitraum_->Fill();
    lblInfo->setText("WICHTIG!\r\n========\r\nNach Änderung des Auswertungszeitraumes oder der Segmentgröße muss die "
                     "Analyse erneut durchgeführt werden!\r\nEine korrekte Filterung nach Ihren Vorgaben ist sonst "
                     "nicht möglich!\r\n\r\nDiese Anzeige verschwindet nach dem Klick auf den Schalter Analyse.");
    layoutControls();
}

// Starts the analysis on activation without a click, unless an action is already running.
void ZF03::Form_Activate()
{
    if (!IsBusy())
        analyseClick();
}

// Only the second button is asked, so 3 is the answer whenever 4 is not chosen.
int ZF03::segmentGroesse() const
{
    return optSegment[1]->isChecked() ? 4 : 3;
}

// The take-back button shares its place with another button, so hiding it brings that one back
// into view.
void ZF03::hideTakeBack()
{
    ui::at(cmdButton, ZF03Button::TakeBack)->setVisible(false);
}

// Shows the whole seconds since start, rounded down, and fits panel 5 to the text: 8 characters
// give a width of 1000.
void ZF03::showLaufzeit(std::chrono::steady_clock::time_point start)
{
    const std::string t = ModTools::FormatDuration(
        std::floor(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()));
    StatusBar1->SetText(5, q(t));
    StatusBar1->SetWidth(5, static_cast<int>(t.size()) * 100 + 200);
}

// Copies the chosen period into ZhgVon, ZhgBis and ZhgAnzahl. These are snapshots and do not
// follow later changes in the boxes, so callers fetch them again before use.
void ZF03::GetZiehungBereich()
{
    const auto bereich = zeitraum_->Waehle();
    ZhgVon = bereich.von;
    ZhgBis = bereich.bis;
    ZhgAnzahl = bereich.anzahl;
}

// Drops the last analysis together with its table rows. The run is disabled along with it, since
// the criterion is built from Segmente.
void ZF03::InitSegmentTabelle()
{
    Segmente = modZF03::Analyse{};
    ui::at(cmdButton, ZF03Button::Run)->setEnabled(false);
    Grid1->ClearRows();
}

// Gives both grids the same columns. Their order must match ZF03Col and the cells from
// modZF03::Zellen, because rows are filled by position.
void ZF03::buildColumns(ui::Grid* g)
{
    g->Clear();
    g->AddColumn("sep0", "", 120);
    g->AddColumn("kNr", "Zhg-Nr.", 840);
    g->AddColumn("kKW", "KW", 1100);
    g->AddColumn("kDate", "Datum", 2000);
    g->AddColumn("sep1", "", 120);
    for (int k = 1; k <= 5; ++k)
        g->AddColumn(QString("p%1").arg(k), QString("z%1").arg(k), 390);
    g->AddColumn("sep2", "", 120);
    g->AddColumn("p7", "€1", 390);
    g->AddColumn("p8", "€2", 360);
    g->AddColumn("sep3", "", 120);
    g->AddColumn("id", "Id", 360);
}

// Runs the whole analysis: resets both grids, loads the draws into Segmente, fills Grid1 and
// finally shows the last draw in Grid2. analyseClick calls it under WhileBusy.
void ZF03::AnalyseSegmente()
{
    GetZiehungBereich();
    picInfo->setVisible(false);
    Grid2->Clear();
    ergebnisZeilen_.clear();
    // Keeps the row-change signal from starting single analyses while Grid1 is cleared and
    // refilled.
    AnalyseFertig = false;
    StatusBar1->SetText(5, {});
    DoEvents();
    InitSegmentTabelle();
    // Read a second time because DoEvents above can let a changed selection through.
    GetZiehungBereich();
    Grid1->SetRedraw(false);
    buildColumns(Grid1);
    StatusBar1->SetText(4, q("Datei \"" + gZiehungsDatei + "\" wird geladen, bitte warten..."));
    std::string error;
    // After a read error the message appears and the code goes on with whatever Segmente holds, so
    // the grid is still redrawn and AnalyseFertig is set again.
    if (!modZF03::AnalyseSegmente(gZiehungsDatei, ZhgVon, ZhgBis, segmentGroesse(), chkSort->isChecked(), Segmente,
                                  &error))
        modSevMsgbox::ShowMsgBox(FileErrorBox::Unreadable("Die Ziehungsdatei", gZiehungsDatei, 0,
                                                           lesegrenzen::kZiehungsSaetze, error),
                                 modSevMsgbox::vbCritical, "Segment-Filter");
    // the protocol names the range this table was counted over
    Segmente.vonText = cmbVON->currentText().trimmed().toStdString();
    Segmente.bisText = cmbBis->currentText().trimmed().toStdString();
    const QColor face = palette().color(QPalette::Button);
    for (const modZF03::Zeile& z : Segmente.zeilen) {
        QStringList cells;
        for (const std::string& c : modZF03::Zellen(z))
            cells << q(c);
        // Tabs separate the cells, in the order of the columns.
        const int r = Grid1->AddItem(cells.join('\t'));
        for (int c : kZF03SepCols)
            Grid1->SetCellBackColor(r, c, face);
    }
    // The last row becomes current while AnalyseFertig is still false. Its single analysis
    // therefore runs once, by the explicit call at the end, and not through the signal as well.
    if (Grid1->Rows() > 0)
        Grid1->SetCurrentCell(Grid1->Rows(), ui::col(ZF03Col::Nr));
    Grid1->SetRedraw(true);
    Grid1->setVisible(true);
    if (Grid1->Rows() > 0)
        Grid1->ScrollToRow(Grid1->Rows());
    AnalyseFertig = true;
    StatusBar1->SetText(5, {});
    StatusBar1->SetText(4, {});
    // the result grid shows the draw the analysis left current, rather than
    // half a window of nothing until a click
    if (Grid1->Rows() > 0)
        AnalyseZiehungsreihe(Grid1->CurrentRow());
    DoEvents();
}

// The run button is set after WhileBusy has returned and follows fertig(), so an analysis without
// a usable result leaves it disabled.
void ZF03::analyseClick()
{
    WhileBusy([this] { AnalyseSegmente(); });
    ui::at(cmdButton, ZF03Button::Run)->setEnabled(Segmente.fertig());
}

// Shows in Grid2 the hits of row R among the rows up to it, with the matching numbers in yellow.
// The data come from Segmente; Grid1 supplies only its row and column counts.
void ZF03::AnalyseZiehungsreihe(int R)
{
    // Row 1 is left out because it has no earlier row to be compared with.
    if (R < 2 || R > Grid1->Rows())
        return;
    const auto start = std::chrono::steady_clock::now();
    const int s = segmentGroesse();
    StatusBar1->SetText(4, q("analysiere Reihe " + ModTools::FormatAnzahl(R)));
    Grid2->SetRedraw(false);
    buildColumns(Grid2);
    // Emptied together with Grid2, as the two must stay in step row by row.
    ergebnisZeilen_.clear();
    Grid2->SetTitle("Ergebnis");
    std::vector<std::string> texte;
    // Collects the five numbers of rows 1 to R as texts such as "3 12 19 27 45", so that texte[r -
    // 1] belongs to row r.
    for (int r = 1; r <= R; ++r) {
        std::string z;
        for (int c = ui::col(ZF03Col::Z1); c <= ui::col(ZF03Col::Z5); ++c)
            z += (c == ui::col(ZF03Col::Z1) ? "" : " ") + zf03Zelle(Segmente, r, c);
        texte.push_back(z);
    }
    const modZF03::Einzel e = modZF03::EinzelAnalyse(texte, R, s);
    if (e.fehler) {
        // Redrawing was switched off above and must be switched on again before this early return,
        // or the grid would stay frozen.
        Grid2->SetRedraw(true);
        modSevMsgbox::ShowMsgBox("Bei der Segment-Analyse der gewählten Ziehungsreihe ist ein Fehler aufgetreten.",
                                 modSevMsgbox::vbCritical, "Segment-Filter");
        return;
    }
    const QColor face = palette().color(QPalette::Button);
    for (const modZF03::Treffer& t : e.treffer) {
        // The leading empty cell stands for the first separator column, so the loop can start at
        // the draw number and the positions still match.
        QStringList cells = {""};
        for (int c = ui::col(ZF03Col::Nr); c <= Grid1->Cols(); ++c)
            cells << q(zf03Zelle(Segmente, t.zeile, c));
        const int r = Grid2->AddItem(cells.join('\t'));
        // Added in the same order as the grid rows, so entry row - 1 names the draw behind a
        // clicked result row.
        ergebnisZeilen_.push_back(t.zeile);
        for (int c : kZF03SepCols)
            Grid2->SetCellBackColor(r, c, face);
        // Numbers are compared as texts, so t.zahlen must hold them in the same form as the cells.
        for (int c = ui::col(ZF03Col::Z1); c <= ui::col(ZF03Col::Z5); ++c)
            if (std::find(t.zahlen.begin(), t.zahlen.end(), zf03Zelle(Segmente, t.zeile, c)) != t.zahlen.end())
                Grid2->SetCellBackColor(r, c, kGelb);
    }
    StatusBar1->SetText(4, q(modZF03::EinzelText(e, R, zf03Zelle(Segmente, R, ui::col(ZF03Col::Nr)))));
    showLaufzeit(start);
    Grid2->SetRedraw(true);
}

// Turns the typed count into a new start of the period and analyses again. The end of the period
// stays as chosen.
void ZF03::ZhgAnzahlUebernehmen()
{
    if (IsBusy())
        return;
    GetZiehungBereich();
    const int32_t n = txtZhgAnz->text().toInt();
    // editingFinished also comes when the field merely loses the focus. An unchanged count
    // therefore stops here and does not repeat the analysis.
    if (n < 1 || n == ZhgAnzahl)
        return;
    // The draw position counts from 1 and the box index from 0.
    cmbVON->setCurrentIndex(modZF03::VonAusAnzahl(ZhgBis, n) - 1);
    analyseClick();
}

// Gives an empty criterion when no finished analysis exists. Otherwise it also starts the clock
// that the progress callback and AfterRun read.
modZusatzfilter::Criterion ZF03::Criterion()
{
    if (!Segmente.fertig())
        return {};
    runStart_ = std::chrono::steady_clock::now();
    showLaufzeit(runStart_);
    return modZF03::Segmentfilter(Segmente);
}

std::string ZF03::SettingsText()
{
    return modZF03::SettingsText(Segmente);
}

// Extends the base's options with a running time display, leaving the rest as the base sets it.
modZusatzfilter::RunOptions ZF03::Options()
{
    modZusatzfilter::RunOptions o = frmZusatzfilter::Options();
    // At least 26 rows lie between two reports: a suggested interval of 10 becomes 26, while 500
    // stays 500.
    o.interval = [](int32_t rows) { return std::max<int32_t>(26, ModTools::ProgressInterval(rows)); };
    // The base's callback is copied before o.progress is overwritten, so the new one can call it.
    // Its answer is passed on, which keeps a requested stop working; without a base callback the
    // run goes on.
    auto bar = o.progress;
    o.progress = [this, bar](int64_t value, int64_t maximum) {
        const bool go = !bar || bar(value, maximum);
        showLaufzeit(runStart_);
        return go;
    };
    return o;
}

void ZF03::AfterRun()
{
    // panel 5 keeps the running time
    showLaufzeit(runStart_);
    ui::at(cmdButton, ZF03Button::Run)->setEnabled(Segmente.fertig());
}

// Puts the progress bar above the pressed button. DoEvents lets the move be painted before the
// work begins.
void ZF03::BeforeButton(int index)
{
    const QRect r = cmdButton[static_cast<size_t>(index)]->geometry();
    sevProgressBar1->setGeometry(r.left(), sevProgressBar1->y(), sevProgressBar1->width(), sevProgressBar1->height());
    DoEvents();
}

// Only the Analyse button is handled here, and only while nothing else is running.
void ZF03::OtherButton(int index)
{
    if (index == ui::col(ZF03Button::Analyse) && !IsBusy())
        analyseClick();
}

// Serves three kinds of watched widgets: the period boxes select their text on focus, the count
// field drops unwanted characters, and the grids get their Home and End handling. Whatever is not
// consumed goes on to the base.
bool ZF03::eventFilter(QObject* watched, QEvent* event)
{
    for (QComboBox* c : {cmbVON, cmbBis})
        if (watched == c && event->type() == QEvent::FocusIn)
            modComboLoader::SelectAllText(c);
    if (watched == txtZhgAnz && event->type() == QEvent::KeyPress) {
        int code = ui::KeyAscii(*static_cast<QKeyEvent*>(event));
        // A negative code skips the filter, and a result of 0 swallows the key before the field
        // sees it.
        if (code >= 0 && ui::FilterKeyAscii(code, 0, 9, 8) == 0)
            return true;
    }
    if (ui::HomeEndKey(watched, event, Grid1, Grid2))
        return true;
    return frmZusatzfilter::eventFilter(watched, event);
}

// Anchors one button bar at the right and the other at the left above the status bar, and shares
// the space over them between the grids. LayoutBottom runs first, so the positions set here are
// the ones that last.
void ZF03::layoutControls()
{
    LayoutBottom();
    const int statusH = StatusBar1->sizeHint().height();
    const int top = std::max(0, height() - (statusH + picButton->height()));
    picButton->move(std::max(0, width() - picButton->width()), top);
    picButtons1->move(0, top);
    const int inner = Twips::FromPixels(width());
    // the two grids share the width: each shows all its columns where there is room
    const int gridW = (inner - 180) / 2;
    // The 60 twips keep a gap between the grids and the button bars; in a very low window the
    // height stops at 0.
    const int gridH = std::max(0, height() - (statusH + picButton->height() + ToPixels(60)));
    // At a width of 15000 twips each grid gets (15000 - 180) / 2 = 7410. The second starts at 7530
    // and ends at 14940, leaving 60 at the edge.
    Grid1->setGeometry(0, 0, ToPixels(gridW), gridH);
    Grid2->setGeometry(ToPixels(gridW + 120), 0, ToPixels(gridW), gridH);
}

// The layout is skipped while minimised, so the grids are not squeezed to a meaningless size.
void ZF03::resizeEvent(QResizeEvent* e)
{
    frmZusatzfilter::resizeEvent(e);
    if (!isMinimized())
        layoutControls();
}

void ShowZF03()
{
    // The window is a local object, so showModal has to last until it is closed.
    ZF03 f;
    ui::ToolHost::showModal(f);
}

} // namespace zusatzfilter
