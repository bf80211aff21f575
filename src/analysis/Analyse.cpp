/*
 * Shows statistics over a chosen run of draws in one window with three views that share the same
 * area: a quota table, charts of the Euro numbers and charts of the main numbers. A button click
 * hides the other views, turns the two period boxes into draw positions, has the draw file counted
 * and fills the grid or the charts. Printing saves whichever view is visible as an HTML page, with
 * chart images where there are charts. From the enlarged frequency chart the user can start a new
 * tip list with the numbers above or below the mean; that step relies on the counts and the mean
 * left by the last chart filled.
 */
#include "analysis/Analyse.h"
#include "tiplist/ResultFile.h"
#include "tiplist/Entries.h"
#include "core/modDateiOperationen.h"
#include "tiplist/Document.h"
#include "platform/ui/QtText.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Zahlenwahl.h"
#include "core/ModTools_progress.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modTXT2HTML.h"
#include "draws/ZiehungsZeitraum.h"
#include "draws/modZiehungsDaten.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "platform/profile.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridHtml.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/modXPIcon.h"
#include "systems/Entries.h"
#include "tiplist/modDateiOperationen.h"
#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QResizeEvent>

#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace analysis {

namespace {

using Twips::FromPixels;
using Twips::ToPixels;
using ui::TwipsRect;

using ui::q;

using ui::s;

// a failure while laying out (a very small window) leaves the control as it was
void place(QWidget* w, int left, int top, int width, int height)
{
    // Negative sizes arise when the window is smaller than the fixed margins, since the callers
    // subtract those without checking. Zero still passes, and so does a negative position.
    if (w && width >= 0 && height >= 0)
        w->setGeometry(TwipsRect(left, top, width, height));
}

int twipsW(const QWidget* w)
{
    return FromPixels(w->width());
}
int twipsH(const QWidget* w)
{
    return FromPixels(w->height());
}
int twipsLeft(const QWidget* w)
{
    return FromPixels(w->x());
}

// These are twips, as are all sizes handed to place and TwipsRect; only direct Qt calls such as
// resize and setMinimumSize need ToPixels.
constexpr int kButtonsBreite = 9735;
constexpr int kButtonsHoehe = 645;
constexpr int kFrameBreite = 3015;
constexpr int kFrameHoehe = 615;
constexpr int kGridHoehe = 4830;
const char* const kFehlerTitel = "Fehler in der Analyse";

// The bars' colours stand for the number's end digit; the legend says which
// is which, short enough for a chart a third of the window wide.
void analyseEndziffernLegende(ui::Graph* g)
{
    // Running from 1 to 10 and taking d % 10 puts the digit 0 last, as number 10 follows 9. The
    // colour index has to match the one the fill methods give a bar, which is the number modulo
    // 10.
    for (int d = 1; d <= 10; ++d)
        g->SetColorLegend(d % 10, d == 1 ? QString("Endziffer 1") : QString::number(d % 10));
}

} // namespace

// ---------------------------------------------------------------- building

Analyse::Analyse(QWidget* parent) : ui::Form(parent)
{
    setObjectName("Analyse");
    setMinimumSize(ToPixels(10200), ToPixels(4500));

    QGrid1 = new ui::Grid(this);
    QGrid1->setObjectName("QGrid1");
    QGrid1->setGeometry(TwipsRect(60, 60, 10230, kGridHoehe));
    // Every width change is stored at once under the same section and key that ShowQuotaTable
    // loads from. Without an ini path nothing is kept.
    connect(QGrid1, &ui::Grid::ColumnWidthChanged, this, [this](int) {
        if (!gControlsIni.empty())
            QGrid1->SaveColumnWidths("TIRVO2022", "QGrid1", "ColWidths", gControlsIni);
    });

    picNumbers = new QWidget(this);
    picNumbers->setObjectName("picNumbers");
    picNumbers->hide();
    const char* titel[6] = {"Häufigkeit der Zahlen",        "Zahlen an Ziehungsposition 1",
                            "Zahlen an Ziehungsposition 2", "Zahlen an Ziehungsposition 3",
                            "Zahlen an Ziehungsposition 4", "Zahlen an Ziehungsposition 5"};
    // Index 0 is the overall frequency and 1 to 5 are the draw positions. FillNumberGraph,
    // LayoutNumberGraphs and the report's file names all depend on this order.
    for (int i = 0; i < 6; ++i) {
        auto* g = new ui::Graph(picNumbers);
        g->setObjectName(ui::ElementName("GraphNumbers", i));
        g->SetTitle(QString::fromUtf8(titel[i]));
        g->SetLabelFont(7, false);
        connect(g, &ui::Graph::MouseDown, this, [this, i](Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                GraphClick(i);
        });
        GraphNumbers.push_back(g);
    }

    picStars = new QWidget(this);
    picStars->setObjectName("picStars");
    picStars->hide();
    auto stern = [this](const char* name, const char* title) {
        auto* g = new ui::Graph(picStars);
        g->setObjectName(name);
        g->SetTitle(QString::fromUtf8(title));
        g->SetLabelFont(7, false);
        return g;
    };
    GraphS1 = stern("GraphS1", "Stern 1");
    GraphS2 = stern("GraphS2", "Stern 2");
    GraphBoth = stern("GraphBoth", "Sterne 1&2");
    GraphKombi = stern("GraphKombi", "Star-Kombi's");

    picButtons = new QWidget(this);
    picButtons->setObjectName("picButtons");
    picButtons->resize(ToPixels(kButtonsBreite), ToPixels(kButtonsHoehe));
    sevProgressBar1 = new ui::ProgressBar(picButtons);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setTextVisible(false);
    sevProgressBar1->setGeometry(TwipsRect(1920, 0, 1515, 135));
    constexpr int knopfZahl = ui::col(AnalyseButton::Count);
    cmdButton.assign(knopfZahl, nullptr);
    // Left edge and width of each button in twips, in AnalyseButton order. The row runs from right
    // to left: index 0 sits at 8160 and ends at 9660, just inside the 9735 of the button area.
    const std::pair<int, int> knoepfe[knopfZahl] = {{8160, 1500}, {6600, 1500}, {5040, 1500},
                                                    {3480, 1500}, {1920, 1500}, {0, 1860}};
    for (int i = 0; i < knopfZahl; ++i) {
        // Only this one entry is a MenuButton, and wahlzahlen() casts without a check on the
        // strength of it.
        QPushButton* b = i == ui::col(AnalyseButton::Wahlzahlen) ? new ui::MenuButton(picButtons)
                                                                 : new QPushButton(picButtons);
        b->setObjectName(ui::ElementName("cmdButton", i));
        b->setGeometry(TwipsRect(knoepfe[i].first, 180, knoepfe[i].second, 435));
        b->setAutoDefault(false);
        cmdButton[static_cast<size_t>(i)] = b;
    }
    auto* wahl = wahlzahlen();
    wahl->setText("&Wahlzahlen");
    for (const char* item : {"über Duchschnitt", "unter Duchschnitt", "Durchschnitt und darüber",
                             "Durchschnitt und darunter"})
        wahl->AddItem(QString::fromUtf8(item));
    // It stays hidden until GraphClick enlarges the frequency chart, because its choices need that
    // chart's counts and mean.
    wahl->hide();
    wahl->setEnabled(false);
    // the drop-down button opens its menu itself; the click still moves the bar
    for (int i = 0; i < knopfZahl; ++i)
        if (i != ui::col(AnalyseButton::Wahlzahlen))
            connect(cmdButton[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { ButtonClick(i); });
    constexpr int wahlKnopf = ui::col(AnalyseButton::Wahlzahlen);
    connect(wahl, &QPushButton::pressed, this, [this] { ButtonClick(wahlKnopf); });
    connect(wahl, &ui::MenuButton::MenuClick, this,
            [this](int n, const QString&) { ButtonMenuItemClick(wahlKnopf, n); });

    sevFrame1 = new ui::Frame("Analyse von-bis", this);
    sevFrame1->setObjectName("sevFrame1");
    sevFrame1->resize(ToPixels(kFrameBreite), ToPixels(kFrameHoehe));
    cmbVON = new QComboBox(sevFrame1);
    cmbVON->setObjectName("cmbVON");
    cmbVON->setGeometry(TwipsRect(60, 240, 1400, 315));
    cmbBIS = new QComboBox(sevFrame1);
    cmbBIS->setObjectName("cmbBIS");
    cmbBIS->setGeometry(TwipsRect(1560, 240, 1395, 315));
    zeitraum_ = new draws::ZiehungsZeitraum(this, cmbVON, cmbBIS);
    // Quotas can be asked for only while the two boxes form a valid period.
    connect(zeitraum_, &draws::ZiehungsZeitraum::Changed, this, [this](bool valid) {
        ui::at(cmdButton, AnalyseButton::Quoten)->setEnabled(valid);
    });
    // a picked entry is that draw, whatever other entry shares its text
    connect(cmbVON, &QComboBox::activated, this, [this](int i) { VonPos = i + 1; });
    // Qt sends activated for a user's choice only, not for changes made in code. The positions are
    // 1-based, so the combo index is raised by one, and 0 or less is left to mean that nothing has
    // been picked yet.
    connect(cmbBIS, &QComboBox::activated, this, [this](int i) { BisPos = i + 1; });

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->AddPanel(1500);
    StatusBar1->AddPanel(3000, ui::StatusBar::Style::Text, true);
}

Analyse::~Analyse() = default;

// Usable only once the constructor has filled cmdButton; the static cast holds because that slot
// is created as a MenuButton.
ui::MenuButton* Analyse::wahlzahlen() const
{
    return static_cast<ui::MenuButton*>(ui::at(cmdButton, AnalyseButton::Wahlzahlen));
}

// ---------------------------------------------------------------- opening, layout, closing

void Analyse::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    // The lottery is taken once on opening, and the title, the quota table and the chart footer go
    // by this member afterwards.
    lotterie_ = lotterie::Aktuell();
    setWindowTitle(q(std::string(lotterie::Von(lotterie_).name) + "-Analyse"));
    ui::PlaceInChildArea(this, gChildTop, gChildLeft, gChildHeight, gChildWidth);
    const char* captions[] = {"Schli&eßen", "Drucken", "Quoten", "€Zahlen", "Zahlen"};
    // The captions cover exactly the buttons before Wahlzahlen, which has its own text from the
    // constructor. A button added before it without a caption stops the build here.
    static_assert(std::size(captions) == ui::col(AnalyseButton::Wahlzahlen));
    for (int i = 0; i < ui::col(AnalyseButton::Wahlzahlen); ++i)
        cmdButton[static_cast<size_t>(i)]->setText(QString::fromUtf8(captions[i]));
    // The boxes must be filled before the table is shown, because its title is made from their
    // texts. The table itself shows gQuotenStatistik as it stands; only the Quoten button has it
    // worked out again for the chosen period.
    zeitraum_->Fill();
    sevProgressBar1->setValue(0);
    ShowQuotaTable();
    Form_Resize();
}

void Analyse::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    Form_Resize();
}

// Works in twips from the current window size. The order matters: GraphBreite and GraphHoehe are
// set first, since LayoutNumberGraphs and the star charts use them, and GraphS1 is placed before
// GraphKombi, which takes its top from the height GraphS1 really has.
void Analyse::Form_Resize()
{
    picButtons->setAutoFillBackground(false);
    if (isMinimized())
        return;
    const int w = twipsW(this), h = twipsH(this);
    const int statusH = FromPixels(StatusBar1->sizeHint().height());
    StatusBar1->setGeometry(0, height() - ToPixels(statusH), width(), ToPixels(statusH));
    // Three columns with four gaps of 60. At w = 10200 a chart is 3320 wide, the columns start at
    // 60, 3440 and 6820, and the last one ends at 10140, again 60 from the edge.
    GraphBreite = (w - 240) / 3;
    // Two rows with 60 above each. The lower row starts at GraphHoehe + 120 and so ends at h -
    // statusH - 705, which is exactly the height given to picStars and picNumbers. The 180 has to
    // change together with those gaps.
    GraphHoehe = (h - (statusH + kButtonsHoehe + 180)) / 2;
    const int buttonsTop = h - (statusH + kButtonsHoehe);
    place(picButtons, w - kButtonsBreite, buttonsTop, kButtonsBreite, kButtonsHoehe);
    place(picStars, 0, 0, w, buttonsTop - 60);
    place(picNumbers, 0, 0, w, buttonsTop - 60);
    // the quota table down to the period frame, not a strip of its rows
    place(QGrid1, 60, 60, w - 120, std::max(0, h - statusH - (kFrameHoehe + 180)));
    LayoutNumberGraphs();
    place(GraphS1, 60, 60, GraphBreite, GraphHoehe);
    place(GraphS2, GraphBreite + 120, 60, GraphBreite, GraphHoehe);
    place(GraphBoth, 2 * GraphBreite + 180, 60, GraphBreite, GraphHoehe);
    place(GraphKombi, 60, twipsH(GraphS1) + 120, w - 120, GraphHoehe);
    place(sevFrame1, 60, h - statusH - (kFrameHoehe + 60), kFrameBreite, kFrameHoehe);
}

// Puts positions 1 to 3 in the upper row, 4 and 5 below them and the overall frequency in the free
// cell at the lower right. It also brings a chart enlarged by GraphClick or stretched for the
// report back to its cell.
void Analyse::LayoutNumberGraphs()
{
    for (int i = 1; i <= 3; ++i)
        place(GraphNumbers[static_cast<size_t>(i)], (i - 1) * GraphBreite + 60 * i, 60, GraphBreite, GraphHoehe);
    // The offset gives the same left edges as the upper row: for i = 4 it is 240 - 180 = 60, for i
    // = 5 it is GraphBreite + 300 - 180 = GraphBreite + 120.
    for (int i = 4; i <= 5; ++i)
        place(GraphNumbers[static_cast<size_t>(i)], (i - 4) * GraphBreite + 60 * i - 180, GraphHoehe + 120,
              GraphBreite, GraphHoehe);
    // The left edge is read from chart 3, so the upper row has to be placed first.
    place(GraphNumbers[0], twipsLeft(GraphNumbers[3]), GraphHoehe + 120, GraphBreite, GraphHoehe);
}

// ---------------------------------------------------------------- period

void Analyse::cmbVon_Change()
{
    ui::at(cmdButton, AnalyseButton::Quoten)->setEnabled(zeitraum_->Check());
}

void Analyse::cmbBis_Change()
{
    ui::at(cmdButton, AnalyseButton::Quoten)->setEnabled(zeitraum_->Check());
}

// Turns the two box texts into the 1-based positions VonPos and BisPos and counts the draws
// between them, both ends included. Every reader of the draw file here takes its range from these
// members, so this has to run before the counting.
void Analyse::DeterminePeriod()
{
    auto finde = [](QComboBox* c, int& pos) {
        const QString t = c->currentText().trimmed();
        // the entry shown is the one picked when its text is the box's
        if (pos >= 1 && pos <= c->count() && c->itemText(pos - 1).trimmed() == t)
            return;
        // Otherwise the first entry with the same text wins. If none matches, the position keeps
        // its former value, and the defaults below apply only when there was none.
        for (int k = 0; k < c->count(); ++k)
            if (c->itemText(k).trimmed() == t) {
                pos = k + 1;
                return;
            }
    };
    finde(cmbVON, VonPos);
    finde(cmbBIS, BisPos);
    if (VonPos < 1)
        VonPos = 1;
    if (BisPos < 1)
        BisPos = cmbBIS->count();
    // From 3 to 12 gives 10 draws. With empty boxes and nothing picked the positions are 1 and 0,
    // which gives 0.
    AnzahlZiehungen = BisPos - VonPos + 1;
}

// ---------------------------------------------------------------- buttons

void Analyse::ButtonClick(int index)
{
    QPushButton* b = cmdButton[static_cast<size_t>(index)];
    // The bar shares its parent with the buttons, so it can take over the x of the pressed one and
    // show progress right above it.
    sevProgressBar1->move(b->x(), sevProgressBar1->y());
    const auto knopf = static_cast<AnalyseButton>(index);
    // Any other button ends the state in which a number choice makes sense. Only a click on the
    // frequency chart brings the choice back.
    if (knopf != AnalyseButton::Wahlzahlen) {
        wahlzahlen()->hide();
        wahlzahlen()->setEnabled(false);
    }
    switch (knopf) {
    case AnalyseButton::Schliessen:
        close();
        break;
    case AnalyseButton::Drucken:
        // isVisibleTo asks whether the view itself has been hidden, whether or not the window is
        // on screen. This is how printing finds the view that is current.
        if (QGrid1->isVisibleTo(this))
            WriteQuotaReport();
        if (picStars->isVisibleTo(this))
            WriteStarsReport();
        if (picNumbers->isVisibleTo(this)) {
            WriteNumbersReport();
            // The report stretches and hides the number charts. Acting as if Zahlen had been
            // clicked puts them back in their cells and fills them again, also after a report that
            // broke off.
            ButtonClick(ui::col(AnalyseButton::Zahlen));
        }
        break;
    case AnalyseButton::Quoten:
        picStars->hide();
        picNumbers->hide();
        DeterminePeriod();
        // The averages go into gQuotenStatistik, which ShowQuotaTable reads next; the positions
        // have to be settled before this.
        modZiehungsDaten::Durchschnitt(gZiehungsDatei, VonPos, BisPos, lotterie::Aktuell(), gQuotenStatistik);
        ShowQuotaTable();
        break;
    case AnalyseButton::Eurozahlen:
        QGrid1->hide();
        picNumbers->hide();
        picStars->show();
        DeterminePeriod();
        CountEuroNumbers();
        break;
    case AnalyseButton::Zahlen:
        QGrid1->hide();
        picStars->hide();
        picNumbers->show();
        // The charts may still be enlarged or hidden from a click on one of them. This restores
        // the cells, and FillNumberGraph shows each chart again.
        LayoutNumberGraphs();
        DeterminePeriod();
        CountNumberFrequencies();
        break;
    default:
        break;
    }
}

// Enlarges one number chart to the whole area, with a label at every number. There is no way back
// from here itself; a press on Zahlen restores the six cells.
void Analyse::GraphClick(int i)
{
    for (ui::Graph* g : GraphNumbers)
        g->hide();
    ui::Graph* g = GraphNumbers[static_cast<size_t>(i)];
    place(g, 60, 60, twipsW(picNumbers) - 120, twipsH(picNumbers) - 120);
    // Besides drawing, this sets Durchschnitt to the mean of chart i. For i = 0 that is the mean
    // the number choice compares with, which is why the choice is offered for this chart alone.
    FillNumberGraph(i, 1);
    wahlzahlen()->setVisible(i == 0);
    wahlzahlen()->setEnabled(i == 0);
}

// ---------------------------------------------------------------- counting

bool Analyse::lesePeriode(modAnalyse::Periode& p)
{
    // Reads the draws from VonPos to BisPos into p. On failure the user is told here, so callers
    // just leave without a second message.
    std::string fehler;
    if (modAnalyse::LesePeriode(gZiehungsDatei, VonPos, BisPos, p, &fehler))
        return true;
    meldeFehler(FileErrorBox::Unreadable("Die Ziehungsdatei", gZiehungsDatei, 0, lesegrenzen::kZiehungsSaetze,
                                         fehler));
    return false;
}

void Analyse::CountNumberFrequencies()
{
    // Cleared before reading, so that after a failed read a click on a chart cannot show the
    // counts of an earlier period.
    zahlen = {};
    modAnalyse::Periode p;
    if (!lesePeriode(p))
        return;
    const int64_t n = p.anzahlSaetze;
    StandDatum = p.standDatum;
    // The upper end is at least 1, because Qt treats a range of 0 to 0 as a busy display without
    // end.
    sevProgressBar1->setRange(0, static_cast<int>(std::max<int64_t>(n, 1)));
    sevProgressBar1->setValue(1);
    {
        // The scope covers the counting only and is over before the charts are filled.
        ui::RunScope run(this);
        zahlen = modAnalyse::ZaehleZahlen(p, modAnalyse::Fortschrittsschritt(n, 12), run.Progress(sevProgressBar1));
    }
    sevProgressBar1->setValue(0);
    // All six charts are filled, labelled at every fifth number. Durchschnitt is then the mean of
    // chart 5, until another fill changes it.
    for (int g = 0; g <= 5; ++g)
        FillNumberGraph(g, 5);
}

// Draws one chart from the counts in zahlen: bar i stands for number i, from 1 to 50. A labelStep
// of 5 labels 5, 10 up to 50, 1 labels every bar and 0 none. The chart is made visible even if it
// was hidden before.
void Analyse::FillNumberGraph(int graph, int labelStep)
{
    const QString zeitraum = q(modAnalyse::Zeitraumtext(s(cmbVON->currentText()), s(cmbBIS->currentText()),
                                                         AnzahlZiehungen, StandDatum));
    ui::Graph* g = GraphNumbers[static_cast<size_t>(graph)];
    g->show();
    // Between Suspend and Resume the chart is rebuilt as a whole; both fill methods keep the two
    // calls paired.
    g->Suspend();
    g->Clear();
    analyseEndziffernLegende(g);
    g->SetPointCount(50);
    const int n = g->PointCount();
    for (int i = 1; i <= n; ++i) {
        if (labelStep > 0 && i % labelStep == 0)
            g->SetLabel(i, QString::number(i));
        // Number 37 gets colour 7, the one the legend names for end digit 7.
        g->SetPointColor(1, i, i % 10);
        const int wert = graph == 0 ? zahlen.Ziehungshaeufigkeit[i] : zahlen.ZahlAnPosition[graph][i];
        g->SetValue(1, i, wert);
        g->SetValueText(1, i, QString::number(wert));
        g->SetHint(1, i, q(ModTools::FormatAnzahl(wert)));
    }
    g->SetTitle(graph == 0 ? QString::fromUtf8("Ziehungshäufigkeit der Zahlen")
                           : "Zahlen an Ziehungsposition " + QString::number(graph),
                8, true);
    g->SetFooter(zeitraum, 8, false);
    g->Resume();
    // Taken after the values are in, and overwritten by every fill: the chart filled last decides
    // what the number choice later compares with.
    Durchschnitt = g->Mean(1);
}

// Counts the Euro numbers of the period and fills the four star charts. After a failed read it
// returns before touching them, so they keep what they showed.
void Analyse::CountEuroNumbers()
{
    const int lo = gMinEurozahl, hi = gMaxEurozahl > 0 ? gMaxEurozahl : 12;
    modAnalyse::Periode p;
    if (!lesePeriode(p))
        return;
    const int64_t m = p.anzahlSaetze;
    sevProgressBar1->setRange(0, static_cast<int>(std::max<int64_t>(m, 1)));
    sevProgressBar1->setValue(1);
    // The date comes from the period just read; the member StandDatum is set only by the count of
    // the main numbers.
    const QString zeitraum = q(modAnalyse::Zeitraumtext(s(cmbVON->currentText()), s(cmbBIS->currentText()),
                                                         AnzahlZiehungen, p.standDatum));
    // An optional, so that the scope can be ended right after the count while the result stays
    // available for the rest of the method.
    std::optional<ui::RunScope> run(std::in_place, this);
    const modAnalyse::Euro e =
        modAnalyse::ZaehleEurozahlen(p, lo, hi, modAnalyse::Fortschrittsschritt(m, 13), run->Progress(sevProgressBar1));
    run.reset();

    const QString ziehungen = q(ModTools::FormatAnzahl(e.ziehungen));
    struct Fuellung {
        ui::Graph* g;
        const std::vector<int16_t>* werte;
        const char* titel;
        QString fuss;
    };
    const Fuellung fuellungen[3] = {{GraphS1, &e.erste, "€Zahl_1", zeitraum},
                                    {GraphS2, &e.zweite, "€Zahl_2", zeitraum},
                                    {GraphBoth, &e.beide, "€Zahlen 1+2", ziehungen + " Ziehungen"}};
    for (const Fuellung& f : fuellungen) {
        f.g->show();
        f.g->Suspend();
        f.g->Clear();
        analyseEndziffernLegende(f.g);
        // Points are 1-based, so a range that starts at 0 needs one more. With 0 to 12 there are
        // 13 points and number 12 sits at point 13; with 1 to 12 there are 12 and it sits at point
        // 12.
        f.g->SetPointCount(lo > 0 ? hi : hi + 1);
        const int n = f.g->PointCount();
        for (int z = lo; z <= hi; ++z) {
            const int pt = lo == 0 ? z + 1 : z;
            if (pt > n)
                break;
            // The counts are indexed by the number itself, not by the chart point.
            const int wert = (*f.werte)[static_cast<size_t>(z)];
            f.g->SetLabel(pt, QString::number(z));
            f.g->SetPointColor(1, pt, z % 10);
            f.g->SetValue(1, pt, wert);
            f.g->SetValueText(1, pt, QString::number(wert));
            f.g->SetHint(1, pt, q(ModTools::FormatAnzahl(wert)));
        }
        f.g->SetTitle(QString::fromUtf8(f.titel), 8, true);
        f.g->SetFooter(f.fuss, 8, false);
        f.g->Resume();
    }

    // Element 0 of labels and paare is not shown, and the pairs start at 1: 67 labels make 66
    // points.
    const int paare = static_cast<int>(e.labels.size()) - 1;
    GraphKombi->show();
    GraphKombi->Suspend();
    GraphKombi->Clear();
    GraphKombi->SetPointCount(paare);
    for (int k = 1; k <= GraphKombi->PointCount(); ++k) {
        const std::string& label = e.labels[static_cast<size_t>(k)];
        const int32_t wert = e.paare[static_cast<size_t>(k)];
        GraphKombi->SetLabel(k, q(label));
        GraphKombi->SetValue(1, k, wert);
        GraphKombi->SetValueText(1, k, QString::number(wert));
        GraphKombi->SetHint(1, k, q(modAnalyse::EuroPaarHinweis(label, wert)));
    }
    GraphKombi->SetTitle(QString::fromUtf8("€Zahlen-Kombi's (") + QString::number(paare) + ")", 8, true);
    GraphKombi->SetFooter("Info: 0 = 10  A = 11  B = 12     " + ziehungen +
                              " " + lotterie::Von(lotterie_).name + "-Ziehungen",
                          8, false);
    GraphKombi->Resume();
    sevProgressBar1->setValue(0);
}

// ---------------------------------------------------------------- reports

void Analyse::meldeFehler(const std::string& text)
{
    modSevMsgbox::ShowMsgBox(text, modSevMsgbox::vbCritical, kFehlerTitel);
}

// Saves a chart at its present size and content. A false return tells the caller to drop the whole
// report; a failed save has been reported by then.
bool Analyse::speichereBild(ui::Graph* g, const std::string& pfad)
{
    const tiplist::ResultFile bild(pfad, "Analyse");
    if (!bild)
        return false;
    std::string fehler;
    if (g->SaveImage(bild.Path(), &fehler))
        return true;
    meldeFehler("Das Bild " + pfad + " kann nicht geschrieben werden.\n" + fehler);
    return false;
}

bool Analyse::schreibeSeite(const std::string& pfad, const std::vector<std::string>& zeilen)
{
    const tiplist::ResultFile seite(pfad, "Analyse");
    if (!seite)
        return false;
    std::string fehler;
    int err = 0;
    if (platform::WriteFileAtomic(seite.Path(), platform::JoinCrLf(zeilen), &fehler, &err))
        return true;
    // With an error number the text stays empty and the number explains the failure; only without
    // one is the message from the writer passed on.
    FileErrorBox::Show(kFehlerTitel, pfad, err, err != 0 ? std::string() : fehler);
    return false;
}

// Uses the charts on screen to make the images: each is placed large, filled, saved and hidden in
// turn. This leaves the layout disturbed, and ButtonClick puts it right afterwards.
void Analyse::WriteNumbersReport()
{
    std::string fehler;
    int err = 0;
    const std::string ordner = modAnalyse::ReportOrdner(platform::ProgramFolder(), &fehler, &err);
    // An empty folder name means it could not be made, and fehler then serves as the path in the
    // message.
    if (ordner.empty())
        return FileErrorBox::Show(kFehlerTitel, fehler, err, "Der Ordner kann nicht angelegt werden.");
    // the charts are drawn one by one between events: nothing else may act meanwhile
    ui::RunScope run(this);
    for (ui::Graph* g : GraphNumbers)
        g->hide();
    // The frequency chart comes last and is the one not hidden, so it stays in view and
    // Durchschnitt ends as its mean.
    for (int g : {1, 2, 3, 4, 5, 0}) {
        ui::Graph* graph = GraphNumbers[static_cast<size_t>(g)];
        place(graph, 60, 60, twipsW(picNumbers) - 120, twipsH(picNumbers) / 3);
        FillNumberGraph(g, 1);
        // Lets the resized chart be laid out and painted before its image is taken.
        QApplication::processEvents();
        const std::string name = g == 0 ? "FREQUENCY.bmp" : "POSITION" + std::to_string(g) + ".bmp";
        if (!speichereBild(graph, ordner + "/" + name))
            return;
        if (g != 0)
            graph->hide();
    }
    // The page is written and opened only when all six images are there, since any failed image
    // has already left the method.
    const std::string seite = ordner + "/NUMBERS.htm";
    if (schreibeSeite(seite, modAnalyse::NumbersPage()))
        modTXT2HTML::ShellOpenFile(seite);
}

// Saves the four star charts just as they are on screen; they were filled when the Euro number
// view was opened, so nothing is counted again. The first failed image ends the report before the
// page is written.
void Analyse::WriteStarsReport()
{
    std::string fehler;
    int err = 0;
    const std::string ordner = modAnalyse::ReportOrdner(platform::ProgramFolder(), &fehler, &err);
    if (ordner.empty())
        return FileErrorBox::Show(kFehlerTitel, fehler, err, "Der Ordner kann nicht angelegt werden.");
    const std::pair<ui::Graph*, const char*> bilder[4] = {
        {GraphS1, "star1.bmp"}, {GraphS2, "star2.bmp"}, {GraphBoth, "star1u2.bmp"}, {GraphKombi, "starkom.bmp"}};
    for (const auto& [g, name] : bilder)
        if (!speichereBild(g, ordner + "/" + name))
            return;
    const std::string seite = ordner + "/STARS.htm";
    if (schreibeSeite(seite, modAnalyse::StarsPage()))
        modTXT2HTML::ShellOpenFile(seite);
}

// ---------------------------------------------------------------- quotas

void Analyse::ShowQuotaTable()
{
    QGrid1->Clear();
    QGrid1->show();
    // Redrawing is off while the rows and cell colours go in and has to be switched on again
    // below.
    QGrid1->SetRedraw(false);
    QGrid1->SetTitle(q(modAnalyse::QuotenCaption(lotterie_, s(cmbVON->currentText()), s(cmbBIS->currentText()))));
    for (const auto& c : modAnalyse::QuotenSpalten())
        QGrid1->AddColumn(c.key, QString::fromUtf8(c.caption), c.breite);
    // The saved widths belong to the columns, so they are loaded only after all have been added.
    if (!gControlsIni.empty())
        QGrid1->LoadColumnWidths("TIRVO2022", "QGrid1", "ColWidths", gControlsIni);
    const QColor knopf = QApplication::palette().color(QPalette::Button);
    const QColor gelb(255, 255, 128), rosa(255, 192, 255);
    for (const std::string& zeile : modAnalyse::QuotenZeilen(gQuotenStatistik, lotterie_)) {
        const int r = QGrid1->AddItem(q(zeile));
        // Columns count from 1. Separators and the yellow columns are found by key, so they keep
        // their colour if the order changes, while the rank column goes by its enum position.
        for (int c = 1; c <= QGrid1->Cols(); ++c) {
            const QString key = QGrid1->Column(c).key;
            if (key.startsWith("sep"))
                QGrid1->SetCellBackColor(r, c, knopf);
            else if (key == "chan" || key == "proz")
                QGrid1->SetCellBackColor(r, c, gelb);
        }
        QGrid1->SetCellBackColor(r, ui::col(AnalyseQuotenSpalte::Rang), rosa);
        QGrid1->SetCellBold(r, ui::col(AnalyseQuotenSpalte::Rang), true);
    }
    QGrid1->SetRedraw(true);
    QGrid1->Refresh();
}

// Exports the grid as it is shown, so the report covers the period of the table and not a later
// choice in the boxes.
void Analyse::WriteQuotaReport()
{
    std::string fehler;
    int err = 0;
    const std::string ordner = modAnalyse::ReportOrdner(platform::ProgramFolder(), &fehler, &err);
    if (ordner.empty())
        return FileErrorBox::Show(kFehlerTitel, fehler, err, "Der Ordner kann nicht angelegt werden.");
    const tiplist::ResultFile bericht(ordner + "/Quoteninfo.htm", "Analyse");
    if (!bericht)
        return;
    std::optional<ui::RunScope> run(std::in_place, this);
    const QString heute = QDate::currentDate().toString("dd.MM.yyyy");
    ui::GridHtmlReport r;
    r.path = bericht.Path();
    r.title = QGrid1->Title();
    r.headline = "TIRVO2022";
    const std::string& list = tiplist::Document::Instance().Path();
    r.subline = "Protokoll:  " + q(std::filesystem::path(list).filename().string());
    r.rowsPerPage = 50;
    // The date is fixed once and captured by value, so every page carries the same one even if the
    // export runs past midnight.
    r.pageHeader = [heute](int page, int pages) {
        return "Seite " + QString::number(page) + " von " + QString::number(pages) + "|> " + heute;
    };
    r.pageFooter = [this](int page, int pages) {
        // The number of prize classes appears on the last page only; the other pages get an empty
        // footer.
        return page == pages ? "Gewinnklassen: " + q(ModTools::FormatAnzahl(QGrid1->Rows())) : QString();
    };
    const ui::GridHtmlResult ergebnis = ui::ExportHtml(*QGrid1, r, &fehler, &err);
    // The run ends before the page is opened or an error box comes up.
    run.reset();
    if (ergebnis == ui::GridHtmlResult::Written) {
        modTXT2HTML::ShellOpenFile(r.path);
    } else {
        FileErrorBox::Show(kFehlerTitel, r.path, err, err != 0 ? std::string() : fehler);
    }
}

// ---------------------------------------------------------------- numbers above or below the mean

void Analyse::ButtonMenuItemClick(int button, int item)
{
    // Starts a new tip list from the frequency counts: closes the current list, picks numbers by
    // comparing their counts with Durchschnitt, writes the companion file and hands over to the
    // system choice. It needs the counts and mean that GraphClick(0) leaves behind.
    if (static_cast<AnalyseButton>(button) != AnalyseButton::Wahlzahlen)
        return;
    std::string liste, ini;
    // the companion made here goes again unless it is complete; the list
    // itself is made later, by the number choice
    std::optional<tiplist::NewFile> neueIni;
    try {
        auto& dokument = tiplist::Document::Instance();
        dokument.Close();
        dokument.Forget();
        const modAnalyse::Wahl wahl = modAnalyse::Wahlzahlen(zahlen.Ziehungshaeufigkeit, Durchschnitt, item);
        wahlzahlen()->setEnabled(false);

        liste = modDateiOperationen::NewTipplisteName();
        modSevMsgbox::ShowMsgBox(modDateiOperationen::NewNameNotice(liste), modSevMsgbox::vbInformation,
                                 modDateiOperationen::kNewNameTitle);
        ini = modDateiOperationen::TipplisteIniPath(liste);
        // Registered before the first write, so a failure at any later step up to the reset finds
        // it and discards the file.
        neueIni.emplace(ini);
        dokument.Open(liste, ini);
        std::string fehler;
        if (!modDateiOperationen::WriteTipplisteIni(ini, "unbekannt", "", &fehler))
            throw std::runtime_error(fehler);
        SetzeZahlenwahl(Zahlenwahl(wahl.zahlen, ""));
        using platform::profile::WriteString;
        // The first failed write ends the chain, and the exception leads to the clean-up below.
        // Its text is not shown to the user.
        if (!WriteString("ZAHLENAUSWAHL", "Systemzahlen", wahl.zahlen, ini) ||
            !WriteString("ZAHLENAUSWAHL", "Bankzahlen", "", ini) ||
            !WriteString("ZAHLENAUSWAHL", "SZ", std::to_string(wahl.anzahl), ini) ||
            !WriteString("ZAHLENAUSWAHL", "BZ", "0", ini))
            throw std::runtime_error("companion file");
        // Giving it up without Discard keeps the companion. If something fails after this point,
        // the message still appears, but the file and the open document stay.
        neueIni.reset();

        hide();
        // Without a parent there is no main window whose title could name the new list.
        if (QWidget* haupt = parentWidget())
            haupt->window()->setWindowTitle(
                q(modSubroutinen::BuildCaption(std::filesystem::path(liste).filename().string())));
        // The hook may be unset; then the window just closes.
        if (systems::entries::Systemauswahl)
            systems::entries::Systemauswahl();
        close();
        DoEvents();
    } catch (...) {
        if (neueIni) {
            // no half-made companion stays behind
            neueIni->Discard();
            neueIni.reset();
            tiplist::Document::Instance().Forget();
        }
        modSevMsgbox::ShowMsgBox("Beim Erstellen der neuen Tippliste ist ein Fehler aufgetreten.",
                                 modSevMsgbox::vbCritical, kFehlerTitel);
    }
}

void ShowAnalyse()
{
    // The window lives on the stack for the length of the modal run, so each call starts without
    // earlier counts or positions.
    Analyse form;
    ui::ToolHost::showModal(form);
}

} // namespace analysis
