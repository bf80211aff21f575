/*
 * Evaluates a tip list against a range of past draws, or against a second list taken as pseudo
 * draws, and shows the hits per winning class with costs, winnings and return. OpenTipList turns
 * the list into a balance file, evaluate() has modTrefferbilanz fill that file and a hits file,
 * and finish() loads both into the grids. Grid1 reads the balance file through bilanz_ on demand,
 * so that reader is closed before the file is replaced or deleted and opened again afterwards.
 * Long work runs inside a ui::RunScope while the window keeps turning its event loop, and IsBusy()
 * holds off clicks and closing meanwhile. A stopped run may leave files still to be put in place;
 * nachlaufAbwarten() has to finish that before the files are used again.
 */
#include "analysis/Trefferbilanz.h"
#include "tiplist/ResultFile.h"
#include "platform/FileAt.h"
#include "platform/ui/QtText.h"

#include "core/TipListStream.h"
#include "core/DoEvents.h"
#include "core/Lotterie.h"
#include "core/SaveOnName.h"
#include "core/Gewinnklassen.h"
#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/Ganzzahl.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/TipListInvert.h"
#include "core/modDruckerKontext.h"
#include "core/modFunktionen.h"
#include "draws/ModTools.h"
#include "draws/ZiehungsZeitraum.h"
#include "platform/ui/GridKeys.h"
#include "platform/ui/ControlIndex.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"
#include "tiplist/modDateiOperationen.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Turning.h"
#include "platform/Twips.h"
#include "platform/ui/CheckButton.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/Printer.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/FitTexts.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <set>

namespace analysis {

namespace {

using Twips::ToPixels;
using namespace modSevMsgbox;

using ui::q;
using ui::u;

QString anzahl(int64_t n)
{
    return q(ModTools::FormatAnzahl(n));
}

QString betrag(double v)
{
    return q(modGewinne::Betrag(v));
}

// the return, as the balance shows it: before any evaluation too
QString rueckflussText(double v)
{
    return betrag(v) + "%";
}

QString zweiStellig(uint8_t v)
{
    return q(modGewinne::ZahlenText(&v, 1));
}

// An empty path is skipped, so callers may pass names that are not set yet: Form_Load runs
// InitDrawRange, which deletes HitsDatei, before it gives HitsDatei its name.
void loeschen(const std::string& path)
{
    if (path.empty())
        return;
    // freeing a large scratch file waits for a busy disk: within a run the
    // window turns its loop meanwhile
    platform::WhileTurning([&path] { tiplist::ResultFile::Remove(path); });
}

// The file dialog's choice; empty when cancelled.
std::string dateiDialog(platform::modal::FileKind kind, const std::string& title, const std::string& initial,
                        const std::string& filter, bool askOverwrite = true)
{
    platform::modal::FileRequest req;
    req.kind = kind;
    req.title = title;
    req.initial = initial;
    req.filter = filter;
    // SaveSelection and SaveReport pass false here because they deal with an existing file
    // themselves after the dialog; asking in the dialog too would put the question twice.
    req.askOverwrite = askOverwrite;
    return platform::modal::ChooseFile(req).value_or("");
}


// the title of the boxes about the window's own files
constexpr const char* kTrefferbilanzTitel = "Trefferbilanz";

const QColor kBilanzZahlenFarbe(255, 192, 192);
const QColor kBilanzSterneFarbe(255, 255, 192);
const QColor kWeiss(255, 255, 255);
// Pitch of the button bar in twips. The buttons themselves are 60 twips narrower, which leaves the
// gap between neighbours, and buildButtons derives the bar's width from eight such steps.
constexpr int kButtonBreite = 1380;

struct TrefferbilanzKnopf {
    TrefferbilanzButton index;
    const char* caption;
    const char* tipTitle;
    const char* tip;
};
// How the two tip texts combine in buildButtons: with a tip, the balloon shows title and tip; with
// a title alone, the title serves as both; with neither there is no balloon. The order of the
// entries does not matter, because each button is stored in cmdButton under its index.
constexpr TrefferbilanzKnopf kTrefferbilanzKnoepfe[] = {
    {TrefferbilanzButton::Schliessen, "Schli&eßen", "", ""},
    {TrefferbilanzButton::Drucken, "&Drucken", "Drucken", ""},
    {TrefferbilanzButton::Speichern, "&Speichern", "", ""},
    {TrefferbilanzButton::Gewinne, "&Gewinne", "Gewinne",
     "innerhalb des jeweiligen Auswertungszeitraumes ermitteln"},
    {TrefferbilanzButton::Oeffnen, "&Öffnen", "Öffnen", "eines vorhandenen Tipps"},
    {TrefferbilanzButton::Details, "&Details", "Detail-Umschalter",
     "hiermit können Sie von der normalen Listenansicht zur Trefferansicht umschalten "},
    {TrefferbilanzButton::Abbrechen, "Ab&brechen", "", ""},
    {TrefferbilanzButton::Zurueck, "&Zurück", "Zurück",
     "beendet die Detailanzeige und kehrt zur Listenansicht der Trefferanzeige zurück."},
    {TrefferbilanzButton::AuswahlSpeichern, "gewählte Reihen als &Tippliste speichern",
     "gewählte Reihen als Tippliste speichern",
     "dabei wird das Filterprotokoll der ausgewerteten Tippliste in die neu erstellte Tippliste übernommen."},
    {TrefferbilanzButton::Pseudotipp, "&Pseudotipp", "Pseudotipp",
     "als Ziehungsergebnisse zu Trefferprüfung laden."},
    {TrefferbilanzButton::RangMarkieren, "Trefferbereich des Ranges markieren", "", ""},
};
// order in the button bar, right to left
constexpr int kTrefferbilanzPlatz[ui::col(TrefferbilanzButton::Count)] = {0, 2, 3, 5, 4, 6, 7, -1, -1, 1, -1};

// the separators of both views, in the button face
constexpr TrefferbilanzSpalte kBilanzTrenner[] = {TrefferbilanzSpalte::Trenner0, TrefferbilanzSpalte::Trenner1,
                                                  TrefferbilanzSpalte::Trenner2, TrefferbilanzSpalte::Trenner3};

// Columns as the table gives them; the 13th class only where it is played.
void bilanzSpaltenAnlegen(ui::Grid* g, std::span<const TrefferbilanzSpaltenDef> spalten, int klassen)
{
    for (const TrefferbilanzSpaltenDef& c : spalten)
        ui::AddColumn(g, c);
    // The column is added in either case and merely hidden, so that column numbers stay the same
    // for lotteries with twelve and with thirteen classes. Code that computes a column from
    // ErsteKlasse depends on that.
    g->SetColumnVisible(ui::col(TrefferbilanzSpalte::LetzteKlasse), klassen == Gewinnklassen::kKlassen);
}

// The cells a list row and a hit row show alike: numbers, class counts and separators.
void bilanzZellen(const uint8_t (&zahlen)[5], const uint8_t (&euro)[2], const int16_t (&treffer)[13],
                  const QColor& knopf, ui::GridRow& r)
{
    for (auto c : kBilanzTrenner)
        r.Cell(ui::col(c)).back = knopf;
    // The number columns are addressed as Z1 + i and E1 + i, so the five and the two columns have
    // to stay adjacent and in this order in TrefferbilanzSpalte.
    for (int i = 0; i < 5; ++i)
        r.Cell(ui::col(TrefferbilanzSpalte::Z1) + i).text = zweiStellig(zahlen[i]);
    for (int i = 0; i < 2; ++i)
        r.Cell(ui::col(TrefferbilanzSpalte::E1) + i).text = zweiStellig(euro[i]);
    // A class without hits leaves its cell empty instead of showing 0. hitSortKeys follows the
    // same rule and gives such a cell the lowest key. RangTreffer counts from 0, the classes from
    // 1, hence k - 1.
    for (int k = 1; k <= 13; ++k)
        if (treffer[k - 1] > 0)
            r.Cell(ui::col(TrefferbilanzKlasse(k))).text = QString::number(treffer[k - 1]);
}

QString bilanzTrefferText(TrefferbilanzHaken h)
{
    // There is no default branch, so a compiler that checks switches over enums can point here
    // when a new tick state is added. An empty state falls through to the empty text.
    switch (h) {
    case TrefferbilanzHaken::Wahr: return "Wahr";
    case TrefferbilanzHaken::Falsch: return "Falsch";
    case TrefferbilanzHaken::Eins: return "1";
    case TrefferbilanzHaken::Leer: break;
    }
    return {};
}

// Read from the palette at each call instead of being kept, so separators painted after a change
// of the colour scheme take the new button colour.
QColor knopfFarbe()
{
    return QApplication::palette().color(QPalette::Button);
}

} // namespace

// The build order matters: buildButtons places buttons inside sevFrame4, made by buildGrids, and
// inside picMARKER, made by buildResults, and buildRange connects a check box to a button of
// cmdButton. The column table arrives as a span, which owns nothing, so the table passed in has to
// outlive the window.
Trefferbilanz::Trefferbilanz(QWidget* parent, std::span<const TrefferbilanzSpaltenDef> trefferSpalten)
    : ui::Form(parent), trefferSpalten_(trefferSpalten)
{
    setObjectName("Trefferbilanz");
    setWindowTitle("Trefferbilanz");
    resize(ToPixels(15300), ToPixels(9000));
    buildGrids();
    buildResults();
    buildButtons();
    buildRange();

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // The order of these calls fixes the panel numbers, counted from 1, that the rest of the code
    // uses: 1 the list's name, 2 the number of tips, 3 the draws or a duration, 4 messages, 5 the
    // number of ticked rows.
    StatusBar1->AddPanel(2400);
    StatusBar1->AddPanel(1440);
    StatusBar1->AddPanel(1800);
    StatusBar1->AddPanel(6000, ui::StatusBar::Style::Text, true);
    StatusBar1->AddPanel(2400);
}

Trefferbilanz::~Trefferbilanz() = default;

void Trefferbilanz::buildGrids()
{
    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");
    // In virtual mode the grid asks for a row's cells when it needs them, and fillListRow answers
    // from the balance file. The list is therefore not copied into the grid, but the rows can be
    // filled only while bilanz_ is open.
    Grid1->SetVirtualMode(true);
    connect(Grid1, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& r) { fillListRow(r); });
    // Setting the bar to 0 also hides it, through the valueChanged handler connected in
    // buildButtons.
    connect(Grid1, &ui::Grid::CellClick, this, [this](int, int, Qt::MouseButton) { sevProgressBar1->setValue(0); });

    Grid2 = new ui::Grid(this);
    Grid2->setObjectName("Grid2");
    Grid2->SetMultiSelect(true);
    Grid2->hide();
    // Binds the grid to a record store: treffer_ holds the rows with their tick state, and
    // hitCells makes the cells from a record. Changes go to the record first and are then
    // announced with Changed or ChangedAll. Grid3 works the same way with details_.
    treffer_.Bind(Grid2, [this](const TrefferbilanzZeile& z, ui::GridRow& r) { hitCells(z, r); });
    Grid2->SetSortKeys([this](int col, std::span<double> keys) { return hitSortKeys(col, keys); });
    // Only the left button acts on a cell. The right button has a meaning in the header alone,
    // where hitHeaderClick takes any button but the left one as "untick all".
    connect(Grid2, &ui::Grid::CellClick, this, [this](int row, int col, Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            hitCellClick(row, col);
    });
    connect(Grid2, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton b) { hitHeaderClick(col, b); });

    sevFrame4 = new ui::Frame({}, this);
    sevFrame4->setObjectName("sevFrame4");
    sevFrame4->hide();
    Grid3 = new ui::Grid(sevFrame4);
    Grid3->setObjectName("Grid3");
    Grid3->move(ToPixels(60), ToPixels(180));
    details_.Bind(Grid3, [](const TippHitSatz& t, ui::GridRow& r) {
        // The record's texts are character arrays of fixed length, so the length is passed
        // explicitly instead of looking for a terminating zero, and the padding blanks are trimmed
        // off.
        auto text = [](const char* p, size_t len) {
            return QString::fromLatin1(p, static_cast<qsizetype>(len)).trimmed();
        };
        r.Cell(ui::col(TrefferbilanzDetailSpalte::ZhgNr)).text = anzahl(t.Ziehung);
        r.Cell(ui::col(TrefferbilanzDetailSpalte::Datum)).text = text(t.Datum, sizeof t.Datum);
        r.Cell(ui::col(TrefferbilanzDetailSpalte::Ziehungszahlen)).text =
            text(t.Ziehungszahlen, sizeof t.Ziehungszahlen);
        r.Cell(ui::col(TrefferbilanzDetailSpalte::Gewinnzahlen)).text = text(t.Trefferbild, sizeof t.Trefferbild);
        r.Cell(ui::col(TrefferbilanzDetailSpalte::Rang)).text = q(modTrefferbilanz::RangText(t.Rang));
        r.Cell(ui::col(TrefferbilanzDetailSpalte::Gewinn)).text = betrag(t.Quote);
    });
    // The filter goes on each grid's inner view, so that eventFilter can hand the Home and End
    // keys to ui::HomeEndKey before the view handles them.
    for (ui::Grid* g : {Grid1, Grid2, Grid3})
        g->View()->installEventFilter(this);

    rtbBilanz = new ui::RichTextBox(this);
    rtbBilanz->setObjectName("rtbBilanz");
    QFont f("Courier New");
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(11.25);
    rtbBilanz->document()->setDefaultFont(f);
    rtbBilanz->hide();
}

void Trefferbilanz::buildResults()
{
    sevFrame3 = new ui::Frame(u("Ergebnis der Auswertung"), this);
    sevFrame3->setObjectName("sevFrame3");
    sevFrame3->resize(ToPixels(4560), ToPixels(7800));
    // The report lies over the grids; a click on the results frame puts it away and uncovers them
    // again. switchView hides it too.
    connect(sevFrame3, &ui::Frame::FrameClick, this, [this] { rtbBilanz->hide(); });
    // Positions and sizes are given in twips and turned into pixels here, so the numbers in the
    // calls below must stay twips.
    auto box = [](QWidget* parent, const QString& name, int left, int top, int width) {
        auto* t = new QLineEdit(parent);
        t->setObjectName(name);
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setGeometry(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(315));
        return t;
    };
    auto label = [](QWidget* parent, const QString& name, const QString& text, int left, int top, int width) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(name);
        l->setGeometry(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(315));
        return l;
    };
    const char* kosten[4] = {"Einsatz je Ziehung", "Gebühren je Ziehung", "Kosten je Ziehung",
                             "Gesamtkosten im Auswertungszeitraum"};
    for (int i = 0; i < 4; ++i) {
        Label2[static_cast<size_t>(i)] =
            label(sevFrame3, ui::ElementName("Label2", i), u(kosten[i]), 120, 300 + i * 390, 2800);
        Text3[static_cast<size_t>(i)] = box(sevFrame3, ui::ElementName("Text3", i), 2940, 300 + i * 390, 1500);
    }
    // the last, long caption takes two lines of the room down to the columns' heads
    Label2[3]->setWordWrap(true);
    // The caption starts at 300 + 3 * 390 = 1470 twips and the column heads at 1920, which leaves
    // 450 twips of height instead of the usual 315.
    Label2[3]->resize(Label2[3]->width(), ToPixels(1920 - (300 + 3 * 390)));
    Label4[0] = label(sevFrame3, ui::ElementName("Label4", 0), "Anzahl", 1560, 1920, 1000);
    Label4[1] = label(sevFrame3, ui::ElementName("Label4", 1), "Gewinne", 2700, 1920, 1000);
    // The row of the 13th class has a container of its own, so that Form_Load can hide label,
    // count and amount together. It sits at 2280 + 12 * 360 = 6600 twips; when it is hidden,
    // resizeEvent moves PicResult up from 6960 to that place.
    PicRang13 = new QWidget(sevFrame3);
    PicRang13->setObjectName("PicRang13");
    PicRang13->setGeometry(0, ToPixels(2280 + 12 * 360), ToPixels(4560), ToPixels(360));
    for (int k = 1; k <= 13; ++k) {
        QWidget* parent = k == 13 ? PicRang13 : sevFrame3;
        // Child positions count from the parent's corner, so inside PicRang13 the row starts at 0,
        // while classes 1 to 12 go from 2280 to 2280 + 11 * 360 = 6240 in the frame.
        const int top = k == 13 ? 0 : 2280 + (k - 1) * 360;
        Label1[static_cast<size_t>(k - 1)] =
            label(parent, ui::ElementName("Label1", k - 1), q(modTrefferbilanz::KlassenText(k)), 120, top, 1400);
        Text1[static_cast<size_t>(k)] = box(parent, ui::ElementName("Text1", k), 1560, top, 1000);
        // Text2 is not numbered like Text1. Index 13 of Text2 is the return in percent, so the
        // winnings of class 13 go to index 14; index 0 is the total in both. Every loop over these
        // fields has to observe this, as showTotals, Textausgabe and ResetResults do.
        const int g = k == 13 ? 14 : k;
        Text2[static_cast<size_t>(g)] = box(parent, ui::ElementName("Text2", g), 2640, top, 1800);
    }
    PicResult = new QWidget(sevFrame3);
    PicResult->setObjectName("PicResult");
    PicResult->setGeometry(0, ToPixels(6960), ToPixels(4560), ToPixels(780));
    label(PicResult, "lblSumme", "Gesamtsumme:", 120, 0, 1400);
    Text1[0] = box(PicResult, ui::ElementName("Text1", 0), 1560, 0, 1000);
    Text2[0] = box(PicResult, ui::ElementName("Text2", 0), 2640, 0, 1800);
    Label3 = label(PicResult, "Label3", u("Rückfluss prozentual"), 120, 390, 2400);
    Text2[13] = box(PicResult, ui::ElementName("Text2", 13), 2640, 390, 1800);

    // The panel for quick marking lies over the four cost rows: it spans 240 to 1800 twips, the
    // rows 300 to 1785. It fills its background so that the fields beneath do not show through,
    // and it stays hidden until hitCellClick shows it.
    picMARKER = new QWidget(sevFrame3);
    picMARKER->setObjectName("picMARKER");
    picMARKER->setAutoFillBackground(true);
    picMARKER->setGeometry(ToPixels(60), ToPixels(240), ToPixels(4440), ToPixels(1560));
    label(picMARKER, "lblRang", "Rang", 120, 60, 1400);
    label(picMARKER, "lblBereich", "Trefferbereich", 1680, 60, 1800);
    sevRang = new QComboBox(picMARKER);
    sevRang->setObjectName("sevRang");
    sevRang->setEditable(true);
    sevRang->setGeometry(ToPixels(120), ToPixels(400), ToPixels(1400), ToPixels(315));
    sevBereich = new QLineEdit(picMARKER);
    sevBereich->setObjectName("sevBereich");
    sevBereich->setGeometry(ToPixels(1680), ToPixels(400), ToPixels(1400), ToPixels(315));
    picMARKER->hide();
}

void Trefferbilanz::buildButtons()
{
    Picture1 = new QWidget(this);
    Picture1->setObjectName("Picture1");
    Picture1->resize(ToPixels(8 * kButtonBreite + 60), ToPixels(645));
    sevProgressBar1 = new ui::ProgressBar(Picture1);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setTextVisible(false);
    sevProgressBar1->setGeometry(0, 0, ToPixels(kButtonBreite - 60), ToPixels(135));
    sevProgressBar1->setVisible(false);
    // The bar is visible exactly while its value is above 0. That is why runs begin by setting 1
    // and end by setting 0, with no call to show or hide it.
    connect(sevProgressBar1, &QProgressBar::valueChanged, this, [this](int v) { sevProgressBar1->setVisible(v > 0); });

    for (const TrefferbilanzKnopf& k : kTrefferbilanzKnoepfe) {
        QPushButton* b = nullptr;
        if (k.index == TrefferbilanzButton::Details) {
            btnDetails = new ui::CheckButton(u(k.caption), Picture1);
            b = btnDetails;
        } else {
            // Each button lives in the widget it belongs to and so appears and disappears with it:
            // "Zurück" with the details frame, the marking button with picMARKER. The button that
            // saves the selection belongs to the window itself, since it lies beside the grid.
            QWidget* parent = k.index == TrefferbilanzButton::Zurueck            ? static_cast<QWidget*>(sevFrame4)
                              : k.index == TrefferbilanzButton::RangMarkieren    ? picMARKER
                              : k.index == TrefferbilanzButton::AuswahlSpeichern ? static_cast<QWidget*>(this)
                                                                                 : Picture1;
            b = new QPushButton(u(k.caption), parent);
        }
        b->setObjectName(ui::ElementName("cmdButton", ui::col(k.index)));
        b->setAutoDefault(false);
        // The place counts from the right end of the bar, and -1 means the button is not in the
        // bar. Place 0 starts at 60 + 7 * 1380 = 9720 twips and place 7 at 60. At a width of 1320,
        // the rightmost button ends 60 twips before the bar's edge at 11100.
        if (const int platz = kTrefferbilanzPlatz[ui::col(k.index)]; platz >= 0)
            b->setGeometry(ToPixels(60 + (7 - platz) * kButtonBreite), ToPixels(210), ToPixels(kButtonBreite - 60),
                           ToPixels(435));
        if (*k.tip)
            ui::SetBalloonTip(b, u(k.tipTitle), u(k.tip));
        else if (*k.tipTitle)
            ui::SetBalloonTip(b, u(k.tipTitle), u(k.tipTitle));
        const int i = ui::col(k.index);
        // The index is captured by value because the loop variable is gone by the time the button
        // is clicked. All buttons share cmdButton_Click, which Form_Load also calls directly.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton[static_cast<size_t>(i)] = b;
    }
    ui::at(cmdButton, TrefferbilanzButton::Zurueck)->resize(ToPixels(1500), ToPixels(435));
    ui::at(cmdButton, TrefferbilanzButton::AuswahlSpeichern)->resize(ToPixels(4200), ToPixels(435));
    ui::at(cmdButton, TrefferbilanzButton::RangMarkieren)
        ->setGeometry(ToPixels(120), ToPixels(900), ToPixels(4200), ToPixels(435));
    // shown while rows are ticked
    ui::at(cmdButton, TrefferbilanzButton::AuswahlSpeichern)->hide();
    ui::at(cmdButton, TrefferbilanzButton::Abbrechen)->hide();
    // These wait until there is something to act on: a loaded list for "Gewinne", a finished
    // evaluation for the others, and the ticked pseudo option for "Pseudotipp".
    for (auto k : {TrefferbilanzButton::Drucken, TrefferbilanzButton::Speichern, TrefferbilanzButton::Gewinne,
                   TrefferbilanzButton::Details, TrefferbilanzButton::Pseudotipp})
        ui::at(cmdButton, k)->setEnabled(false);
}

// the draw range and the pseudo options beside it
void Trefferbilanz::buildRange()
{
    Picture2 = new QWidget(this);
    Picture2->setObjectName("Picture2");
    Picture2->resize(ToPixels(5400), ToPixels(645));
    sevFrame2 = new ui::Frame("Auswertung von - bis", Picture2);
    sevFrame2->setObjectName("sevFrame2");
    sevFrame2->setGeometry(0, 0, ToPixels(2880), ToPixels(645));
    cmbVON = new QComboBox(sevFrame2);
    cmbVON->setObjectName("cmbVON");
    cmbVON->setGeometry(ToPixels(120), ToPixels(250), ToPixels(1275), ToPixels(315));
    cmbBIS = new QComboBox(sevFrame2);
    cmbBIS->setObjectName("cmbBIS");
    cmbBIS->setGeometry(ToPixels(1485), ToPixels(250), ToPixels(1275), ToPixels(315));
    // the range check paints the fields; panel 1 of this window names the list
    zeitraum_ = new draws::ZiehungsZeitraum(sevFrame2, cmbVON, cmbBIS);
    zeitraum_->SetEingabe(true, false);
    for (QComboBox* c : {cmbVON, cmbBIS}) {
        // The signal fires for picks and for each typed character, and also while the code fills
        // the fields. rangeTextChanged sorts out which of these completes a range.
        connect(c, &QComboBox::editTextChanged, this, [this] { rangeTextChanged(); });
        c->installEventFilter(this);
    }
    // the fields as wide as a week code needs, the boxes beside them as their
    // captions need
    ui::FitPeriodFields(cmbVON, cmbBIS, ToPixels(90), ToPixels(120));
    // Taken after FitPeriodFields, which may have changed the frame's width. QRect::right() is the
    // last pixel inside the rectangle, so 1 is added to get to the first one beyond it.
    const int rechts = sevFrame2->geometry().right() + 1 + ToPixels(120);
    chkPseudoLaden = new QCheckBox("Pseudo-Ziehungszeitraum", Picture2);
    chkPseudoLaden->setObjectName("chkPseudoLaden");
    chkPseudoLaden->setGeometry(rechts, ToPixels(60), std::max(ToPixels(2400), ui::TextWidthNeeded(chkPseudoLaden)),
                                ToPixels(255));
    chkAdd2 = new QCheckBox("2er werten", Picture2);
    chkAdd2->setObjectName("chkAdd2");
    chkAdd2->setGeometry(rechts, ToPixels(360), chkPseudoLaden->width(), ToPixels(255));
    // Picture2 grows if the caption of the pseudo option needs more than the planned 5400 twips;
    // otherwise the parent would cut the box off at its edge.
    Picture2->resize(std::max(Picture2->width(), chkPseudoLaden->geometry().right() + 1), Picture2->height());
    connect(chkPseudoLaden, &QCheckBox::toggled, this, [this](bool on) {
        // pseudo draws take the place of the draw range
        ui::at(cmdButton, TrefferbilanzButton::Pseudotipp)->setEnabled(on);
        sevFrame2->setEnabled(!on);
    });
}

// --- load and close ---

void Trefferbilanz::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    // the whole work area when it is narrow, else centred over the main window
    QRect area(0, 0, ToPixels(17800), ToPixels(12000));
    if (QScreen* s = screen())
        area = s->availableGeometry();
    if (area.width() < ToPixels(13600)) {
        ui::FillWorkArea(this);
    } else {
        // Two widths are in use, 17800 and 15300 twips: a gChildWidth of 20000 gives 17800, one of
        // 16000 gives 15300. The branch is reached only with a work area of at least 13600 twips,
        // and KeepInWorkArea follows for screens narrower than the window.
        const int w = ToPixels(gChildWidth > 17800 ? 17800 : 15300);
        // The work area's width stands in when no top-level widget is called frmMain, so the
        // window is then centred on the screen.
        int mainWidth = area.width();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "frmMain")
                mainWidth = top->width();
        setGeometry(std::max(0, (mainWidth - w) / 2), ToPixels(gChildTop), w,
                    gChildHeight > 0 ? ToPixels(gChildHeight) : ToPixels(9000));
        ui::KeepInWorkArea(this);
    }
    sevProgressBar1->setValue(0);
    // The list offers R1 to R12, but the field is editable and SelectRowsByClass takes class
    // numbers up to 13.
    for (int k = 1; k <= 12; ++k)
        sevRang->addItem(QString("R%1").arg(k));
    InitDrawRange();

    const modTrefferbilanz::Spielschein schein = modTrefferbilanz::SpielscheinFuer(gSpielscheinTyp);
    setWindowTitle(q(modSubroutinen::BuildCaption(schein.titel)));
    // Klassen has to be known before a grid is filled, because bilanzSpaltenAnlegen decides by it
    // whether the column of the last class is visible.
    Klassen = Gewinnklassen::Anzahl(lotterie::Aktuell());
    Preise = schein.preise;
    PicRang13->setVisible(Klassen == Gewinnklassen::kKlassen);
    Label1[5]->setText(q(modTrefferbilanz::KlassenText(6)));
    Label1[6]->setText(q(modTrefferbilanz::KlassenText(7)));

    StartOrdner = gTipplistenOrdner;
    HitsDatei = gTipplistenOrdner + modTrefferbilanz::kHitsDatei;
    TippHitsDatei = gTipplistenOrdner + modTrefferbilanz::kTippHitsDatei;
    // Removes result files still lying at the names just set, so that nothing from an earlier
    // session can be taken for a result of this one.
    DeleteWorkFiles();
    ScheinTipps = static_cast<int16_t>(
        vb::Val(modSubroutinen::ReadIni("SPIELSCHEIN", "Tippanzahl", "", gHauptIni, 1024)));
    // Called without an event just to lay the window out: the visibility of PicRang13 was settled
    // above, and the place of PicResult and the height of the frame depend on it.
    resizeEvent(nullptr);

    const std::string& list = tiplist::Document::Instance().Path();
    // a list that cannot be counted is opened all the same, which names why
    const int64_t rows = list.empty() ? -1 : TipListStream::CountRows(list).rows;
    // Up to 20000 rows the open list is loaded and evaluated at once; from 20001 on a message is
    // shown instead. A negative count passes the test on purpose. Should loading fail, the click
    // on "Gewinne" does nothing, because evaluate() returns while BilanzDatei is empty.
    if (!list.empty() && rows <= 20000) {
        OpenTipList(list);
        cmdButton_Click(ui::col(TrefferbilanzButton::Gewinne));
    } else if (rows > 20000) {
        // "Gewinne" waits for a list: say why the open one is not taken
        StatusBar1->SetText(4, "Die Tippliste hat mehr als 20.000 Reihen und wird nicht sofort ausgewertet: "
                               "mit \"Öffnen\" laden, dann \"Gewinne\".");
    }
}

void Trefferbilanz::Form_QueryUnload(bool& cancel)
{
    // A running evaluation still uses this window and its files, so closing is refused until it
    // ends. Otherwise the files of a stopped run are first put in place, since deleting the work
    // files before that would let them turn up again afterwards.
    if (IsBusy()) {
        cancel = true;
        return;
    }
    nachlaufAbwarten();
    DeleteWorkFiles();
}

// --- the buttons ---

void Trefferbilanz::enableMainButtons(bool on)
{
    // Reaches from the first button to Zurueck in enum order. Buttons behind it, such as the one
    // for saving the selection or the pseudo list, keep their state. A new enumerator before
    // Zurueck is switched along with the rest.
    for (int i = 0; i <= ui::col(TrefferbilanzButton::Zurueck); ++i)
        cmdButton[static_cast<size_t>(i)]->setEnabled(on);
}

// Dispatches all buttons. While a run is active, only "Abbrechen" passes; before any other action,
// the files of a stopped run are awaited. A branch that breaks out ends with the bar at 0; closing
// and stopping return early and leave the bar alone.
void Trefferbilanz::cmdButton_Click(int index)
{
    if (index < 0 || index >= ui::col(TrefferbilanzButton::Count))
        return;
    const auto knopf = static_cast<TrefferbilanzButton>(index);
    if (IsBusy() && knopf != TrefferbilanzButton::Abbrechen)
        return;
    if (!IsBusy())
        nachlaufAbwarten();
    // Switching to and from the details changes only the view, so the message in panel 4 is kept
    // for these two buttons. For the others the old message goes before the action writes its own.
    if (knopf != TrefferbilanzButton::Details && knopf != TrefferbilanzButton::Zurueck && !IsBusy()) {
        // the bar runs above the button clicked last
        const QWidget* b = ui::at(cmdButton, knopf);
        // x() counts from the button's parent, so it fits the bar's coordinates only for buttons
        // that lie in Picture1 like the bar itself.
        if (b->parentWidget() == Picture1)
            sevProgressBar1->move(b->x(), sevProgressBar1->y());
        sevProgressBar1->setValue(0);
        StatusBar1->SetText(4, {});
    }
    switch (knopf) {
    case TrefferbilanzButton::Schliessen:
        close();
        return;
    case TrefferbilanzButton::Gewinne:
        evaluate();
        break;
    case TrefferbilanzButton::Oeffnen:
        openList();
        break;
    case TrefferbilanzButton::Drucken:
        PrintReport();
        break;
    case TrefferbilanzButton::Speichern:
        SaveReport();
        break;
    case TrefferbilanzButton::Details:
        switchView();
        break;
    case TrefferbilanzButton::Abbrechen:
        // during a run the button only stops it (the run scope sets the
        // flag); the window says so at once, the run may still put things back
        if (IsBusy()) {
            // Only the message is written here. The evaluation notices the stop at its next
            // progress step and ends by itself.
            StatusBar1->SetText(4, ui::kWirdAbgebrochen);
            return;
        }
        leaveHitView();
        break;
    case TrefferbilanzButton::Zurueck:
        leaveDetails();
        break;
    case TrefferbilanzButton::AuswahlSpeichern:
        SaveSelection();
        break;
    case TrefferbilanzButton::Pseudotipp:
        loadPseudo();
        break;
    case TrefferbilanzButton::RangMarkieren:
        // Hidden and painted away before the marking starts, so the panel is also gone when
        // SelectRowsByClass returns early with a message.
        picMARKER->hide();
        DoEvents();
        SelectRowsByClass();
        break;
    default:
        break;
    }
    sevProgressBar1->setValue(0);
}

// Runs one evaluation from the checks to the final message. Both result files are claimed first,
// and if either is refused nothing has been changed yet. Then come the notices about missing
// quotas or Euro numbers, the run itself, and last the buttons and the status text, which depends
// on whether the run was stopped, failed or finished.
void Trefferbilanz::evaluate()
{
    if (BilanzDatei.empty())
        return;
    // both are written by the run: a link at either name is written through
    const tiplist::ResultFile bilanz(BilanzDatei, kTrefferbilanzTitel);
    if (!bilanz)
        return;
    const tiplist::ResultFile hits(HitsDatei, kTrefferbilanzTitel);
    if (!hits)
        return;
    // The path actually used can differ from the requested one when a link lies there, so from
    // here on both members name the real file, and later reads and deletions meet the same one.
    BilanzDatei = bilanz.Path();
    HitsDatei = hits.Path();
    const bool pseudo = chkPseudoLaden->isChecked();
    if (pseudo) {
        ShowMsgBox("Wenn ein Pseudotipp als Ziehungszeitraum geladen wird, gilt folgendes:\r\n"
                   "1. Die Trefferbilanz ist unvollständig da keine Quoten vorhanden sind.\r\n"
                   "2. Es werden nur die Treffer der Ränge 3+0, 4+0 und 5+0 angezeigt.",
                   vbExclamation, "Pseudo-Trefferbilanz");
        StatusBar1->SetText(4, "Pseudo-Treffer werden ermittelt, bitte warten...");
    } else if (EuroVorhanden == 0) {
        ShowMsgBox("Den geladenen Tipps wurden noch keine Eurozahlen zugewiesen,\r\n"
                   "eine vollständige Trefferbilanz kann deshalb nicht erfolgen.\r\n"
                   "Es werden nur die Ränge 3+0, 4+0 und 5+0 ausgewertet!",
                   vbExclamation, "Fehlende Eurozahlen");
        // ResetResults empties panel 4, so the message has to be set after it.
        ResetResults();
        StatusBar1->SetText(4, "Gewinne ohne Eurozahlen werden ermittelt, bitte warten...");
    }
    // Back to the list view before the run: Grid1_fill shows Grid1 only while the details switch
    // is off.
    btnDetails->SetChecked(false);
    ui::at(cmdButton, TrefferbilanzButton::Abbrechen)->show();
    ui::at(cmdButton, TrefferbilanzButton::Abbrechen)->setEnabled(true);
    // Copied out of the run scope, which ends at the closing brace. The buttons are set after
    // that, when the scope no longer holds them.
    bool stopped = false;
    {
        // the range, the pseudo option and every other button wait for the end
        ui::RunScope run(this, ui::at(cmdButton, TrefferbilanzButton::Abbrechen));
        DoEvents();
        if (pseudo) {
            EvaluatePseudoDraws(run);
        } else {
            // Reads the range again and thereby clears the earlier results, then shows the costs,
            // evaluates and writes the report. Pseudo draws skip both the range and the report,
            // because they replace the draw range.
            ReadDrawRange();
            ComputeBalance(0);
            EvaluateHitBalance(run);
            Textausgabe();
        }
        stopped = run.Stopped();
    }
    enableMainButtons(true);
    btnDetails->setEnabled(Grid2->Rows() > 1);
    ui::at(cmdButton, TrefferbilanzButton::Abbrechen)->hide();
    // A stop takes precedence over the success message. After a failure panel 4 is not written
    // here; evalFailed_ was set by failed() or by the missing draws file.
    if (stopped)
        StatusBar1->SetText(4, "Der Vorgang wurde abgebrochen");
    else if (!pseudo && !evalFailed_)
        StatusBar1->SetText(4, "Gewinnermittlung erfolgreich beendet.");
    else if (pseudo && !evalFailed_)
        StatusBar1->SetText(4, q(modTrefferbilanz::GekapptText(Ergebnis)));
}

void Trefferbilanz::openList()
{
    QPushButton* stop = ui::at(cmdButton, TrefferbilanzButton::Abbrechen);
    // The stop button is borrowed for the loading and gets its former state back afterwards.
    // isHidden() asks for the button's own setting, which does not depend on whether its parent is
    // visible at the moment.
    const bool stopShown = !stop->isHidden(), stopOn = stop->isEnabled();
    stop->show();
    stop->setEnabled(true);
    bool opened = false, stopped = false;
    {
        // the whole list is read and laid out: only "Abbrechen" acts meanwhile
        ui::RunScope run(this, stop);
        // The empty path makes OpenTipList ask for a file. The true lets it clear the old results,
        // but not before the new list has been read, so that a stop leaves the old ones standing.
        opened = OpenTipList({}, run.Progress(sevProgressBar1), true);
        stopped = run.Stopped();
    }
    stop->setVisible(stopShown);
    stop->setEnabled(stopOn);
    // Stopped with nothing opened means that window and files are as before, so the buttons below
    // must not change either.
    if (stopped && !opened) {
        StatusBar1->SetText(4, "Der Vorgang wurde abgebrochen");
        return;
    }
    ui::at(cmdButton, TrefferbilanzButton::AuswahlSpeichern)->hide();
    btnDetails->setEnabled(false);
    ui::at(cmdButton, TrefferbilanzButton::Gewinne)->setEnabled(true);
}

void Trefferbilanz::leaveHitView()
{
    // The switch is turned off first because switchView decides by it which view to show. The
    // message follows afterwards, since switchView writes the view's title into panel 4.
    btnDetails->SetChecked(false);
    switchView();
    StatusBar1->SetText(4, "Der Vorgang wurde abgebrochen");
    ui::at(cmdButton, TrefferbilanzButton::Abbrechen)->hide();
    enableMainButtons(true);
}

void Trefferbilanz::leaveDetails()
{
    // Back to the hit view, which still lies under the details frame. The records of the row are
    // deleted with the display. The button for saving comes back only if rows are ticked, and
    // CountSelectedRows refreshes panel 5 along the way.
    clearDetails();
    loeschen(TippHitsDatei);
    sevFrame4->hide();
    ui::at(cmdButton, TrefferbilanzButton::Abbrechen)->hide();
    enableMainButtons(true);
    ui::at(cmdButton, TrefferbilanzButton::AuswahlSpeichern)->setVisible(CountSelectedRows() > 0);
}

void Trefferbilanz::loadPseudo()
{
    // The dispatcher put the bar above the button clicked; for loading a list it is moved above
    // "Öffnen".
    sevProgressBar1->move(ui::at(cmdButton, TrefferbilanzButton::Oeffnen)->x(), sevProgressBar1->y());
    ui::at(cmdButton, TrefferbilanzButton::AuswahlSpeichern)->hide();
    ResetResults();
    btnDetails->setEnabled(false);
    {
        // The scope ends before "Gewinne" is enabled. That button is enabled even if no pseudo
        // list was chosen; the evaluation checks its own inputs.
        ui::RunScope run(this);
        LoadPseudoList();
    }
    ui::at(cmdButton, TrefferbilanzButton::Gewinne)->setEnabled(true);
}

void Trefferbilanz::switchView()
{
    const QString bereich = btnDetails->Checked() ? "Trefferansicht der " + anzahl(Grid2->Rows()) + " Gewinnreihen"
                                                  : "Listenansicht der " + anzahl(Grid1->Rows()) + " Tippreihen";
    // Shows the view chosen by the switch. In the hit view, all main buttons except the switch,
    // "Abbrechen" and "Zurück" are off and the range is locked, because a new range would clear
    // the rows being looked at. Going back, the range is freed only if no pseudo draws are in use.
    if (btnDetails->Checked()) {
        ui::at(cmdButton, TrefferbilanzButton::Abbrechen)->show();
        enableMainButtons(false);
        for (auto k : {TrefferbilanzButton::Details, TrefferbilanzButton::Abbrechen, TrefferbilanzButton::Zurueck})
            ui::at(cmdButton, k)->setEnabled(true);
        sevFrame2->setEnabled(false);
        Grid2->show();
        Grid2->SetTitle(bereich);
        Grid1->hide();
    } else {
        ui::at(cmdButton, TrefferbilanzButton::Abbrechen)->hide();
        enableMainButtons(true);
        sevFrame2->setEnabled(!chkPseudoLaden->isChecked());
        ui::at(cmdButton, TrefferbilanzButton::Abbrechen)->setEnabled(false);
        Grid2->hide();
        Grid1->show();
        Grid1->SetTitle(bereich);
    }
    StatusBar1->SetText(4, bereich);
    sevFrame4->hide();
    rtbBilanz->hide();
}

// --- the list ---

bool Trefferbilanz::OpenTipList(const std::string& path, const RunProgress& step, bool clearResults)
{
    // Loads a list in two stages. First everything that can be stopped: choosing, preparing the
    // grid's memory and building the balance file. Then the old list is given up and the new one
    // shown. A return of false after a stop therefore means nothing changed; after a cancelled
    // dialog or a failure the old list has been dropped.
    std::string chosen = path;
    if (chosen.empty()) {
        chosen = dateiDialog(platform::modal::FileKind::Open, "Öffnen", StartOrdner, "Tipplisten (*.qxt*)|*.qxt*");
        if (chosen.empty()) {
            if (clearResults)
                ResetResults();
            DeleteWorkFiles();
            BilanzDatei.clear();
            return false;
        }
    }
    // the grid's memory for the whole list and the list's balance file come
    // first: a stop in them leaves the window and the files as they were
    const int64_t rows = TipListStream::CountRows(chosen).rows;
    // A count below 0, which stands for an unreadable list, becomes 0 here, so that the build
    // below gets to report the reason. At the upper end the count is held to what an int can
    // carry.
    if (!Grid1->ReadyRows(static_cast<int>(std::clamp<int64_t>(rows, 0, INT32_MAX))))
        return false;
    const tiplist::ResultFile bilanz(modTrefferbilanz::BilanzDateiFuer(chosen), kTrefferbilanzTitel);
    // Without a step from the caller the bar is moved here and the answer is always true, so
    // loading at window start cannot be stopped this way.
    const RunProgress shown = step ? step : RunProgress([this](int64_t done, int64_t total) {
        sevProgressBar1->setMaximum(static_cast<int>(total));
        sevProgressBar1->setValue(static_cast<int>(done));
        DoEvents();
        return true;
    });
    const BalanceBuilt built = bilanz ? BuildBalanceFile(chosen, bilanz.Path(), shown) : BalanceBuilt::Failed;
    if (built == BalanceBuilt::Stopped)
        return false;
    // the earlier list's balance file goes, unless the new one took its place
    if (built == BalanceBuilt::Built && BilanzDatei == bilanz.Path())
        BilanzDatei.clear();
    if (clearResults) {
        // a failure's words stay in the status bar
        const QString said = StatusBar1->Text(4);
        ResetResults();
        if (built == BalanceBuilt::Failed)
            StatusBar1->SetText(4, said);
    }
    // Deletes whatever BilanzDatei still names. If the new balance file took over the old one's
    // name, the member was emptied above, for otherwise this call would delete the file just
    // built.
    DeleteWorkFiles();
    BilanzDatei.clear();
    GeladeneTippliste = chosen;
    if (built == BalanceBuilt::Failed)
        return false;
    // Set only now that the old files are gone. Grid1_fill opens this file and sets AnzahlZeilen,
    // which the message below asks for.
    BilanzDatei = bilanz.Path();
    Grid1->Clear();
    Grid1_fill(BilanzDatei);
    setWindowTitle("Trefferbilanz - " + q(chosen));
    ComputeBalance(0);
    StatusBar1->SetText(4, AnzahlZeilen == 0 ? "die Tippdatei enthält keine Tipps"
                                             : "Listenansicht der " + anzahl(Grid1->Rows()) + " Tippreihen");
    return true;
}

Trefferbilanz::BalanceBuilt Trefferbilanz::BuildBalanceFile(const std::string& tipListPath,
                                                            const std::string& balancePath, const RunProgress& step)
{
    const QString before = StatusBar1->Text(4);
    StatusBar1->SetText(4, "Tippliste wird geladen, bitte warten...");
    sevProgressBar1->setRange(0, 1);
    sevProgressBar1->setValue(0);
    modTrefferbilanz::Aufbau a;
    std::string error;
    // the list read and the file written beside the window, each step on it
    const bool ok = platform::WhileTurning([&, steps = platform::StepsInWindow(step)] {
        return modTrefferbilanz::BuildBalanceFile(tipListPath, balancePath, a, steps, &error, platform::StopAtTurns());
    });
    sevProgressBar1->setValue(0);
    // A stop is checked before success or failure, because it must leave everything as it was,
    // including the earlier message and the counts of the list still shown.
    if (a.gestoppt) {
        StatusBar1->SetText(4, before);
        return BalanceBuilt::Stopped;
    }
    // the earlier balance file may just have been replaced: its blocks are
    // freed beside the window
    bilanz_.CloseBeside();
    // Set to 0 first, so that after a failure no tips of the earlier list are counted in the
    // costs. The real count follows once the list has been read.
    AnzahlTipps = 0;
    // Two failures are told apart: the list was read but its balance file could not be written, or
    // the list itself could not be read. The user has to look in different places for each.
    if (!ok && a.schreibfehler) {
        // the list was read; its balance file beside it could not be written
        StatusBar1->SetText(4, "Die Trefferbilanz konnte nicht angelegt werden.");
        ShowMsgBox("Die Trefferbilanz der Tippliste\r\n" + tipListPath + "\r\nkonnte nicht angelegt werden.\r\n\r\n" +
                       error,
                   vbCritical, "Dateifehler");
        return BalanceBuilt::Failed;
    }
    if (!ok) {
        StatusBar1->SetText(4, "Die Tippliste konnte nicht geladen werden.");
        ShowMsgBox("Die Tippliste konnte nicht geladen werden.\r\n\r\n" + FileErrorBox::NamedOnce(tipListPath, error),
                   vbCritical, "Dateifehler");
        return BalanceBuilt::Failed;
    }
    AnzahlTipps = a.anzahlTipps;
    ListenZeilen = a.zeilen;
    // Truth values of this kind are -1 and 0 here, as PseudoInvertiert is; evaluate() tests for 0.
    EuroVorhanden = a.euroVorhanden ? -1 : 0;
    return BalanceBuilt::Built;
}

// --- the range ---

void Trefferbilanz::rangeTextChanged()
{
    // Filling or setting the fields in code fires the same signal. The flag keeps these changes
    // from each starting a read and clearing the results.
    if (readingRange_)
        return;
    // a complete draw name, picked, completed or typed whole
    for (QComboBox* c : {cmbVON, cmbBIS}) {
        // Both fields must hold the full text of an entry. While a name is being typed, no entry
        // matches and the method returns, so results are not cleared at each keystroke but once
        // the range is complete.
        const QString t = c->currentText().trimmed();
        bool found = false;
        for (int i = 0; i < c->count() && !found; ++i)
            found = c->itemText(i).trimmed() == t;
        if (!found)
            return;
    }
    ReadDrawRange();
}

void Trefferbilanz::ReadDrawRange()
{
    if (readingRange_)
        return;
    // Comes before the reset: ResetResults deletes the hits file, and files of a stopped run put
    // in place after that would bring old results back.
    nachlaufAbwarten();
    readingRange_ = true;
    // All results belong to the earlier range and go with it. The loaded list's balance file stays
    // on disk, so the list can be evaluated over the new range without being loaded again.
    ResetResults();
    btnDetails->setEnabled(false);
    const auto bereich = zeitraum_->Waehle();
    ZiehungVon = bereich.von;
    ZiehungBis = bereich.bis;
    AnzahlZiehungen = bereich.anzahl;
    SetStatusPanel(3, "Ziehungen: " + anzahl(AnzahlZiehungen), {});
    readingRange_ = false;
}

void Trefferbilanz::InitDrawRange()
{
    loeschen(HitsDatei);
    btnDetails->setEnabled(false);
    ResetResults();
    ui::WaitCursor sanduhr;
    // Filling the fields and choosing the last draw in both would start several reads. The flag
    // holds them back and is cleared before the single read at the end, which would otherwise
    // return at once.
    readingRange_ = true;
    zeitraum_->Fill();
    if (cmbVON->count() > 0) {
        cmbVON->setCurrentIndex(cmbVON->count() - 1);
        cmbBIS->setCurrentIndex(cmbBIS->count() - 1);
    }
    readingRange_ = false;
    ReadDrawRange();
}

// --- the evaluation ---

void Trefferbilanz::showTotals()
{
    // Has to run first: SummeTreffer and GesamtCent are read below. The method is called at every
    // progress step as well as at the end, so the totals grow before the user's eyes.
    Ergebnis.Summieren();
    for (int k = 1; k <= 13; ++k)
        Text1[static_cast<size_t>(k)]->setText(anzahl(Ergebnis.RangTreffer[static_cast<size_t>(k)]));
    Text1[0]->setText(anzahl(Ergebnis.SummeTreffer));
    for (int k = 1; k <= 12; ++k)
        Text2[static_cast<size_t>(k)]->setText(q(modGewinne::CentBetrag(Ergebnis.RangCent[static_cast<size_t>(k)])));
    Text2[14]->setText(q(modGewinne::CentBetrag(Ergebnis.RangCent[13])));
    Text2[0]->setText(q(modGewinne::CentBetrag(Ergebnis.GesamtCent)));
    DoEvents();
}

void Trefferbilanz::EvaluateHitBalance(ui::RunScope& run)
{
    evalFailed_ = false;
    Ergebnis = {};
    if (gZiehungsDatei.empty() || platform::WhatLiesAt(gZiehungsDatei).kind != platform::FileKind::Regular) {
        evalFailed_ = true;
        ShowMsgBox("Fehlende Ziehungsdaten", vbCritical, "Funktionsabbruch");
        return;
    }
    const int64_t n = RecordFile<BilanzSatz>::CountOf(BilanzDatei);
    // The maximum is at least 1, because a Qt progress bar with minimum and maximum both 0 shows
    // an endless busy animation instead of a value.
    sevProgressBar1->setRange(0, static_cast<int>(std::max<int64_t>(1, n)));
    sevProgressBar1->setValue(1);
    ComputeBalance(0);

    modTrefferbilanz::Auswertung a;
    // The job is handed over complete, since the evaluation runs on a helper thread and should not
    // read the window's members. Its progress steps are passed back to this window's thread, where
    // touching the widgets is allowed.
    a.ziehungsDatei = gZiehungsDatei;
    a.bilanzDatei = BilanzDatei;
    a.hitsDatei = HitsDatei;
    a.von = ZiehungVon;
    a.bis = ZiehungBis;
    a.lotterie = lotterie::Aktuell();
    a.step = platform::StepsInWindow(refreshStep(run));
    std::string error;
    // the list view reads the file about to be replaced
    bilanz_.Close();
    // its reads, writes and renames wait for the disk on a helper thread; the
    // steps, which show the totals, come to this window
    const auto r =
        platform::WhileTurning([&a, this, &error] { return modTrefferbilanz::EvaluateHitBalance(a, Ergebnis, &error); });
    if (failed(r, error))
        return;
    // The hit rows are loaded only below 200000 hits in total: 199999 still fills the hit view,
    // 200000 leaves it empty. The totals and the list view are shown in both cases.
    finish(Ergebnis.SummeTreffer < 200000, run);
}

RunProgress Trefferbilanz::refreshStep(ui::RunScope& run)
{
    // Each step moves the bar, shows the hits and winnings so far and computes the return from
    // them. The scope's own answer tells the evaluation whether to go on.
    return run.Progress(sevProgressBar1, [this](int64_t, int64_t) {
        showTotals();
        ComputeBalance(0);
    });
}

bool Trefferbilanz::failed(modTrefferbilanz::Ergebnis r, const std::string& error)
{
    // Any other outcome counts as not failed, so a stopped run goes on to finish() and shows what
    // it has counted.
    if (r != modTrefferbilanz::Ergebnis::Fehler)
        return false;
    // Tells evaluate() not to write a success message over the error text.
    evalFailed_ = true;
    StatusBar1->SetText(4, q(error));
    // the reason in the box itself: the status bar may be out of sight
    ShowMsgBox("Während der Auswertung ist ein Fehler aufgetreten.\r\nDie Auswertung ist unvollständig!" +
                   (error.empty() ? std::string() : "\r\n\r\n" + error),
               vbCritical, "Auswertung 6aus49");
    sevProgressBar1->setValue(0);
    // the list view reads the unchanged file again
    bilanz_.Open(BilanzDatei);
    return true;
}

// Shows the end of a run that did not fail. Normally both grids are filled from the new files at
// once. After a stop whose files are still being put in place, the hit grid is emptied, the wish
// to fill it is kept in nachlaufTreffer_, and nachlaufAbwarten does the rest.
void Trefferbilanz::finish(bool fillHits, ui::RunScope& run)
{
    showTotals();
    ComputeBalance(0);
    if (modTrefferbilanz::StopNachlaufOffen()) {
        // the stopped run's files come into place beside the window: the
        // grids wait for them, the end shows now
        Grid2->Clear();
        treffer_.Clear();
        nachlaufTreffer_ = fillHits;
        // once the end is painted
        ui::AtNextTurn(this, [this] { nachlaufAbwarten(); });
        sevProgressBar1->setValue(0);
        return;
    }
    // Opens the balance file again, which was closed for the run, and sets AnzahlZeilen.
    // Grid2_fill takes the width of its row numbers from that, so the order of the two calls
    // matters.
    Grid1_fill(BilanzDatei);
    // a run stopped before its first row wrote no winning rows
    if (fillHits && platform::WhatLiesAt(HitsDatei).kind != platform::FileKind::Nothing)
        Grid2_fill(run.Progress(sevProgressBar1));
    btnDetails->setEnabled(Grid2->Rows() > 1);
    sevProgressBar1->setValue(0);
}

void Trefferbilanz::nachlaufAbwarten()
{
    // Returns at once when nothing is pending, so it can be called before any action. Of the calls
    // from the next event loop turn, a click, a new range or closing, the first one does the work
    // and the later ones find nothing left.
    if (!modTrefferbilanz::StopNachlaufOffen())
        return;
    std::string error;
    {
        // Marks the window as busy while it waits and fills the grids, because the loop keeps
        // turning and a click could otherwise start a new run on the same files.
        ui::RunScope lock(this);
        error = platform::WhileTurning(modTrefferbilanz::StopNachlaufAbwarten);
        if (error.empty()) {
            Grid1_fill(BilanzDatei);
            if (nachlaufTreffer_ && platform::WhatLiesAt(HitsDatei).kind != platform::FileKind::Nothing)
                Grid2_fill(lock.Progress(sevProgressBar1));
        }
    }
    // Reported after the scope has ended, so the window is no longer locked when the message box
    // opens.
    if (!error.empty()) {
        // neither file changed: the list view shows the earlier one
        failed(modTrefferbilanz::Ergebnis::Fehler, error);
        Grid1_fill(BilanzDatei);
        btnDetails->setEnabled(false);
        return;
    }
    btnDetails->setEnabled(Grid2->Rows() > 1);
    sevProgressBar1->setValue(0);
}

void Trefferbilanz::ComputeBalance(int32_t rows)
{
    modTrefferbilanz::BilanzEingabe in;
    // An empty BilanzDatei is the sign that no list is loaded; the calculation is told so instead
    // of being skipped here.
    in.listeGeladen = !BilanzDatei.empty();
    in.anzahlZiehungen = AnzahlZiehungen;
    in.zeilen = ListenZeilen;
    in.anzahlTipps = AnzahlTipps;
    in.zeilenArgument = rows;
    in.scheinTipps = ScheinTipps;
    in.preise = Preise;
    in.gesamtCent = Ergebnis.GesamtCent;
    // On false the fields keep what they show. Otherwise Bilanz holds the new values, which
    // Textausgabe later hands to the report.
    if (!modTrefferbilanz::ComputeBalance(in, Bilanz))
        return;
    Text3[0]->setText(betrag(Bilanz.EinsatzJeZiehung));
    Text3[1]->setText(betrag(Bilanz.GebuehrenJeZiehung));
    Text3[2]->setText(betrag(Bilanz.EinsatzJeZiehung + Bilanz.GebuehrenJeZiehung));
    Text3[3]->setText(betrag(Bilanz.Gesamtkosten));
    QPalette p = Text2[13]->palette();
    // Red as long as the return is below 100 percent: 99.9 is red, 100 is black.
    p.setColor(QPalette::Text, Bilanz.Rueckfluss < 100 ? QColor(255, 0, 0) : QColor(0, 0, 0));
    Text2[13]->setPalette(p);
    Text2[13]->setText(rueckflussText(Bilanz.Rueckfluss));
}

// --- the report ---

void Trefferbilanz::Textausgabe()
{
    ComputeBalance(0);
    ui::WaitCursor sanduhr;
    StatusBar1->SetText(4, "erstelle Dokument, bitte warten...");
    // The report takes the class names, counts and amounts from the fields as they stand, so it
    // shows the same figures in the same format as the window. It must therefore run after the
    // totals have been shown.
    modTrefferbilanz::ReportDaten d;
    d.lotterie = lotterie::Aktuell();
    d.datum = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
    d.tippliste = GeladeneTippliste;
    d.von = cmbVON->currentText().toStdString();
    d.bis = cmbBIS->currentText().toStdString();
    d.anzahlZiehungen = AnzahlZiehungen;
    d.zeilen = ListenZeilen;
    d.bilanz = Bilanz;
    for (int k = 0; k < 13; ++k)
        d.klassen[static_cast<size_t>(k)] = Label1[static_cast<size_t>(k)]->text().toStdString();
    // Index 0 is the total, 1 to 13 are the classes. The winnings of class 13 come from Text2[14],
    // because Text2[13] holds the return.
    for (int k = 0; k <= 13; ++k) {
        d.treffer[static_cast<size_t>(k)] = Text1[static_cast<size_t>(k)]->text().toStdString();
        d.gewinne[static_cast<size_t>(k)] = Text2[static_cast<size_t>(k == 13 ? 14 : k)]->text().toStdString();
    }
    d.programm = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
    d.version = gVersion;
    modTrefferbilanz::Textausgabe(d, Bericht);

    rtbBilanz->clear();
    QTextCursor c(rtbBilanz->document());
    for (const auto& r : Bericht) {
        QTextCharFormat f;
        f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
        f.setFontUnderline(r.underline);
        f.setForeground(r.red ? QColor(255, 0, 0) : QColor(0, 0, 0));
        // Carriage returns are taken out so that the line feeds alone make the line breaks. Each
        // piece of the report carries its own format.
        c.insertText(q(r.text).remove('\r'), f);
    }
    rtbBilanz->moveCursor(QTextCursor::Start);
    rtbBilanz->show();
    rtbBilanz->raise();
    StatusBar1->SetText(4, "Dokument erfolgreich erstellt.");
}

int32_t Trefferbilanz::CountSelectedRows()
{
    // Counts the rows ticked by hand or through the header. Rows marked by rank have the state
    // Eins and are not included; SelectRowsByClass reports their number itself.
    const auto& zeilen = treffer_.Records();
    const auto n = static_cast<int32_t>(std::count_if(zeilen.begin(), zeilen.end(), [](const TrefferbilanzZeile& z) {
        return z.haken == TrefferbilanzHaken::Wahr;
    }));
    const QString text = u("gewählte Tippreihen: ") + anzahl(n);
    StatusBar1->SetText(5, text);
    // The width follows the length of the text: 23 characters, as with a count of 12, give 23 *
    // 100 + 200 = 2500. SetStatusPanel uses the same rule.
    StatusBar1->SetWidth(5, static_cast<int>(text.size()) * 100 + 200);
    return n;
}

// --- the grids ---

void Trefferbilanz::SetStatusPanel(int panel, const QString& text, const QString& toolTip)
{
    StatusBar1->SetText(panel, text);
    StatusBar1->SetToolTip(panel, toolTip);
    StatusBar1->SetWidth(panel, static_cast<int>(text.size()) * 100 + 200);
}

void Trefferbilanz::Grid1_fill(const std::string& path)
{
    ui::WaitCursor sanduhr;
    // Builds the grid from scratch, columns included, and opens the file anew. With an empty path,
    // or a file that cannot be opened, AnzahlZeilen stays 0.
    Grid1->Clear();
    Grid1->SetRedraw(false);
    Grid1->SetVirtualMode(true);
    bilanzSpaltenAnlegen(Grid1, kTrefferbilanzListe, Klassen);
    Grid1->SetRedraw(true);
    bilanz_.Close();
    AnzahlZeilen = 0;
    if (!path.empty() && bilanz_.Open(path))
        AnzahlZeilen = static_cast<int32_t>(bilanz_.Count());
    // An empty list still gets one row; fillListRow sees AnzahlZeilen == 0 and fills it from a
    // blank record instead of asking the reader.
    const int rows = std::max(1, AnzahlZeilen);
    // the grid's memory made ready before, in one go
    Grid1->SetRows(rows);
    // The current cell is the last row and the grid scrolls there, so the end of the list is what
    // shows first.
    Grid1->SetCurrentCell(rows, ui::col(TrefferbilanzSpalte::TippNr));
    Grid1->ScrollToRow(rows);
    Grid1->SetTitle("Listenansicht der " + anzahl(rows) + " Tippreihen");
    Grid1->setVisible(!path.empty() && !btnDetails->Checked());
    Grid1->Refresh();
    SetStatusPanel(1, "..." + q(platform::FileNamePart(GeladeneTippliste)), q(GeladeneTippliste));
    SetStatusPanel(2, "Tipps: " + anzahl(rows), {});
}

void Trefferbilanz::fillListRow(ui::GridRow& r)
{
    const QColor knopf = knopfFarbe();
    for (auto c : kBilanzTrenner)
        r.Cell(ui::col(c)).back = knopf;
    r.Cell(ui::col(TrefferbilanzSpalte::TippNr)).text = anzahl(r.row);
    BilanzSatz leer;
    // Get returns null if the record cannot be had. The row then shows just its number and the
    // separators, and painting goes on.
    const BilanzSatz* b = AnzahlZeilen == 0 ? &leer : bilanz_.Get(r.row);
    if (!b)
        return;
    bilanzZellen(b->Zahlen, b->Eurozahlen, b->RangTreffer, knopf, r);
    for (int i = 0; i < 5; ++i)
        r.Cell(ui::col(TrefferbilanzSpalte::Z1) + i).back = kBilanzZahlenFarbe;
    for (int i = 0; i < 2; ++i)
        r.Cell(ui::col(TrefferbilanzSpalte::E1) + i).back = kBilanzSterneFarbe;
    if (b->Gewinn > 0)
        r.Cell(ui::col(TrefferbilanzSpalte::Summe)).text = betrag(b->Gewinn) + " Euro";
}

void Trefferbilanz::hitCells(const TrefferbilanzZeile& z, ui::GridRow& r) const
{
    const HitSatz& h = z.satz;
    const QColor knopf = knopfFarbe();
    bilanzZellen(h.Zahlen, h.Eurozahlen, h.RangTreffer, knopf, r);
    r.Cell(ui::col(TrefferbilanzSpalte::Trenner4)).back = knopf;
    // zero-padded, so that the text order is the list's
    const std::string nr = "0000000" + std::to_string(h.Zeile);
    // Cuts the padded number to the digits of the largest row number. In a list of 1500 rows
    // trefferStellen_ is 4, so row 37 becomes "000000037" and shows as "0037". The minimum keeps
    // substr from starting before the text.
    r.Cell(ui::col(TrefferbilanzSpalte::TippNr)).text =
        q(nr.substr(nr.size() - static_cast<size_t>(std::min<int>(trefferStellen_, static_cast<int>(nr.size())))));
    r.Cell(ui::col(TrefferbilanzSpalte::Trenner0)).text = " ";
    r.Cell(ui::col(TrefferbilanzSpalte::Summe)).text = betrag(h.Gewinn) + " Euro";
    ui::GridCell& haken = r.Cell(ui::col(TrefferbilanzSpalte::Auswahl));
    haken.text = bilanzTrefferText(z.haken);
    // Both the user's tick and the mark set by rank show as a checked box; the text beside it
    // tells them apart.
    haken.checked = z.haken == TrefferbilanzHaken::Wahr || z.haken == TrefferbilanzHaken::Eins;
}

bool Trefferbilanz::hitSortKeys(int col, std::span<double> keys) const
{
    // The key of an empty cell. It lies below every count, so rows without hits in the class come
    // last in the descending order hitHeaderClick uses.
    constexpr double kLeer = -std::numeric_limits<double>::infinity();
    const auto spalte = static_cast<TrefferbilanzSpalte>(col);
    // Turns the column into a class number: the column ErsteKlasse gives 1, the next one 2.
    // Columns outside 1 to 13 are handled by the other branches.
    const int klasse = col - ui::col(TrefferbilanzSpalte::ErsteKlasse) + 1;
    std::function<double(const HitSatz&)> key;
    if (spalte == TrefferbilanzSpalte::TippNr)
        key = [](const HitSatz& h) { return h.Zeile; };  // padded alike: the numbers' order is the texts'
    else if (klasse >= 1 && klasse <= 13)
        key = [klasse](const HitSatz& h) {
            const int16_t n = h.RangTreffer[klasse - 1];
            return n > 0 ? n : kLeer;
        };
    else if (spalte == TrefferbilanzSpalte::Summe)
        key = [](const HitSatz& h) { return static_cast<double>(Ganzzahl::Cent(h.Gewinn)); };
    else if (spalte == TrefferbilanzSpalte::Trenner2 || spalte == TrefferbilanzSpalte::Trenner3 ||
             spalte == TrefferbilanzSpalte::Trenner4)
        key = [](const HitSatz&) { return 0.0; };  // empty: the rows keep their order
    else
        return false;
    // The keys count from 1 like the grid's rows, so record 0 fills keys[1] and keys[0] is left
    // alone. The span needs one element more than there are records.
    const auto& zeilen = treffer_.Records();
    for (size_t i = 0; i < zeilen.size(); ++i)
        keys[i + 1] = key(zeilen[i].satz);
    return true;
}

void Trefferbilanz::Grid2_fill(const RunProgress& step)
{
    ui::WaitCursor sanduhr;
    Grid2->Clear();
    Grid2->SetRedraw(false);
    treffer_.Clear();
    bilanzSpaltenAnlegen(Grid2, trefferSpalten_, Klassen);
    Grid2Spalten = ui::col(TrefferbilanzSpalte::Auswahl);

    // Every way out before the rows are set has to go through here, because the grid's redraw was
    // switched off above and would otherwise stay off.
    auto refuse = [&] {
        Grid2->SetRedraw(true);
        btnDetails->setEnabled(false);
        ShowMsgBox("Aufgrund der Datenmenge ist eine detailierte Treffer-Ausgabe nicht möglich!", vbInformation,
                   "Mehr als 2000.000 Datensätze");
    };
    RecordFile<HitSatz> file;
    if (!file.Open(HitsDatei, true))
        return refuse();
    const int64_t n = file.Count();
    // Exactly 2000000 records are still loaded, one more is refused.
    if (n > 2000000)
        return refuse();
    // Reports progress about 22 times at most. With 1000 records s is 46, giving 21 steps, the
    // last at 966. The + 1 keeps s above 0 for short files, so the remainder below does not divide
    // by 0.
    const int64_t s = n / 22 + 1;
    sevProgressBar1->setRange(0, static_cast<int>(std::max<int64_t>(1, n)));
    sevProgressBar1->setValue(0);
    // Must be set before the rows are handed to the store, since hitCells pads the row numbers
    // with it.
    trefferStellen_ = static_cast<int>(std::to_string(AnzahlZeilen).size());
    constexpr int64_t kBlock = 4096;
    std::vector<HitSatz> buf;
    std::vector<TrefferbilanzZeile> zeilen;
    zeilen.reserve(static_cast<size_t>(n));
    bool stopped = false;
    for (int64_t first = 1; first <= n && !stopped; first += kBlock) {
        // The last block is cut to what is left: with 5000 records the first block reads 4096 from
        // record 1, the second 904 from record 4097. Records count from 1.
        const int64_t want = std::min(kBlock, n - first + 1);
        buf.resize(static_cast<size_t>(want));
        if (file.ReadBlock(first, buf.data(), want) != want)
            return refuse();
        for (int64_t j = 0; j < want; ++j) {
            const int64_t i = first + j;
            // A stop ends both loops and keeps the rows read so far; they are shown as the hit
            // view.
            if (i % s == 0 && !step(i, n)) {
                stopped = true;
                break;
            }
            zeilen.push_back({buf[static_cast<size_t>(j)]});
        }
    }
    treffer_.Set(std::move(zeilen));
    Grid2->SetTitle("Trefferansicht der " + anzahl(Grid2->Rows()) + " Gewinnreihen");
    Grid2->SetRedraw(true);
    Grid2->Refresh();
}

void Trefferbilanz::Grid3_fill(const RunProgress& step)
{
    ui::WaitCursor sanduhr;
    clearDetails();
    Grid3->SetRedraw(false);
    ui::AddColumns(Grid3, kTrefferbilanzDetails);
    RecordFile<TippHitSatz> file;
    std::vector<TippHitSatz> recs;
    int64_t n = 0;
    if (file.Open(TippHitsDatei, true)) {
        // The file holds the draws of a single row, so it is read in one go. From here on n = -1
        // stands for a file that could not be opened or read completely.
        n = file.Count();
        recs.resize(static_cast<size_t>(n));
        if (file.ReadBlock(1, recs.data(), n) != n)
            n = -1;
    } else {
        n = -1;
    }
    if (n < 0) {
        Grid3->SetRedraw(true);
        ShowMsgBox("Die Gewinn-Details konnten nicht gelesen werden.\r\n\r\n" +
                       FileErrorBox::NamedOnce(TippHitsDatei, file.Error()),
                   vbCritical, "Dateifehler");
        return;
    }
    // About eleven steps: 100 records give s = 9 and steps at 9, 18 and so on up to 99. Below 11
    // records the division gives 0, so s is raised to 1.
    const int64_t s = std::max<int64_t>(1, n / 11);
    sevProgressBar1->setRange(0, static_cast<int>(std::max<int64_t>(1, n)));
    sevProgressBar1->setValue(0);
    // a stop keeps the draws listed before it
    int64_t shown = n;
    for (int64_t i = 1; i <= n; ++i)
        if (i % s == 0 && !step(i, n)) {
            // The record at which the stop came is left out: a stop at 18 shows 17 draws.
            shown = i - 1;
            break;
        }
    recs.resize(static_cast<size_t>(shown));
    details_.Set(std::move(recs));
    Grid3->SetRedraw(true);
    Grid3->Refresh();
}

void Trefferbilanz::clearDetails()
{
    // Grid and store are emptied together, so that the grid has no rows left whose records are
    // gone.
    Grid3->Clear();
    details_.Clear();
}

void Trefferbilanz::hitCellClick(int row, int col)
{
    // after an inversion the pseudo draws are the complement: no ticks, no details
    if (IsBusy() || !treffer_.Valid(row) || PseudoInvertiert == -1)
        return;
    // The first valid click in the hit view brings up the panel for marking by rank, whichever
    // column was hit.
    picMARKER->show();
    picMARKER->raise();
    if (col == ui::col(TrefferbilanzSpalte::Auswahl)) {
        TrefferbilanzHaken& h = treffer_.Shown(row).haken;
        // an empty cell ticks the row, as the header's tick-all does; the quick marking's mark stays
        if (h == TrefferbilanzHaken::Wahr)
            h = TrefferbilanzHaken::Falsch;
        else if (h != TrefferbilanzHaken::Eins)
            h = TrefferbilanzHaken::Wahr;
        treffer_.Changed(row);
        ui::at(cmdButton, TrefferbilanzButton::AuswahlSpeichern)->setVisible(CountSelectedRows() > 0);
        sevProgressBar1->setValue(0);
        return;
    }
    // The record is copied, because the run below turns the event loop and the copy does not
    // depend on the store staying unchanged.
    const HitSatz satz = treffer_.Shown(row).satz;
    const QString zahlenText = q(modGewinne::ZahlenText(satz.Zahlen, 5));
    const QString euroText = q(modGewinne::ZahlenText(satz.Eurozahlen, 2));
    ui::at(cmdButton, TrefferbilanzButton::AuswahlSpeichern)->hide();
    // The same row is made current in the list view, so the user finds it there after switching
    // back.
    const int listRow = satz.Zeile;
    if (listRow >= 1 && listRow <= Grid1->Rows())
        Grid1->SetCurrentCell(listRow, ui::col(TrefferbilanzSpalte::TippNr));
    const tiplist::ResultFile tippHits(TippHitsDatei, kTrefferbilanzTitel);
    if (!tippHits)
        return;
    TippHitsDatei = tippHits.Path();
    const QString titel = "Gewinn-Detail's zu TippNr.: " + anzahl(listRow) + " - Tippreihe: " + zahlenText + " / " +
                          euroText;
    {
        // the list of the row's draws is a run of its own, with a stop of its own
        ui::RunScope run(this);
        const RunProgress step = run.Progress(sevProgressBar1);
        // The details have to come from the same source as the hits: the pseudo list or the draw
        // range. Both ways write TippHitsDatei and then fill Grid3 from it.
        if (chkPseudoLaden->isChecked())
            ShowPseudoRowDetails(zahlenText.toStdString(), euroText.toStdString(), step);
        else
            ShowRowDetails(zahlenText.toStdString(), euroText.toStdString(), step);
    }
    Grid3->SetTitle(titel);
    sevFrame4->SetCaption(titel);
    if (sevFrame4->isHidden()) {
        sevFrame4->show();
        sevFrame4->raise();
    }
    sevProgressBar1->setValue(0);
}

void Trefferbilanz::hitHeaderClick(int col, Qt::MouseButton button)
{
    if (IsBusy())
        return;
    ui::WaitCursor sanduhr;
    // The header of the tick column sets all rows at once: the left button ticks them, any other
    // button unticks them. Marks set by rank are overwritten in both cases.
    if (col == ui::col(TrefferbilanzSpalte::Auswahl)) {
        for (TrefferbilanzZeile& z : treffer_.Records())
            z.haken = button == Qt::LeftButton ? TrefferbilanzHaken::Wahr : TrefferbilanzHaken::Falsch;
        treffer_.ChangedAll();
        CountSelectedRows();
        return;
    }
    // Columns the table declares without a sort kind ignore the click. The keys for sorting come
    // from hitSortKeys.
    const auto spalte = std::find_if(trefferSpalten_.begin(), trefferSpalten_.end(),
                                     [col](const TrefferbilanzSpaltenDef& c) { return ui::col(c.id) == col; });
    // the row number ascending, the counts and winnings descending
    if (spalte != trefferSpalten_.end() && spalte->sort != ui::SortKind::None)
        Grid2->Sort(col, spalte->id == TrefferbilanzSpalte::TippNr ? 1 : 2);
}

void Trefferbilanz::SelectRowsByClass()
{
    StatusBar1->SetText(4, {});
    ui::WaitCursor sanduhr;
    QString rang = sevRang->currentText().trimmed();
    if (rang.isEmpty()) {
        ShowMsgBox("Wählen Sie mind. einen Gewinnrang zum Markieren", vbExclamation, "Schnellauswahl");
        return;
    }
    // A bare number is accepted too: "5" becomes "R5", which is looked up as the column key "r5".
    if (!rang.startsWith('R'))
        rang = "R" + rang;
    const QString bereich = sevBereich->text().trimmed();
    if (bereich.isEmpty()) {
        ShowMsgBox("Definieren Sie Bereich (-durch Bindestrich getrennt) zum Markieren", vbExclamation,
                   "Schnellauswahl");
        return;
    }
    StatusBar1->SetText(4, "Markiere Tippreihen, bitte warten...");
    // the class columns are headed "R1".."R13" under the keys "r1".."r13"
    bool digits = rang.size() > 1;
    for (int i = 1; i < rang.size(); ++i)
        digits = digits && rang[i].isDigit();
    // Column 0 stands for "not found" and leads to the message below, as does a column outside the
    // thirteen classes. The digits are checked first, so that text such as "Rx" is not looked up
    // at all.
    const int col = digits ? Grid2->ColumnIndex(rang.toLower()) : 0;
    const int klasse = col - ui::col(TrefferbilanzSpalte::ErsteKlasse) + 1;
    const auto bounds = modTrefferbilanz::Trefferbereich(bereich.toStdString());
    if (!bounds || col == 0 || klasse < 1 || klasse > 13 || Grid2Spalten == 0) {
        ShowMsgBox("Beim Selektieren ist eine Fehler aufgetreten,\r\nBitte wiederholen Sie den Vorgang.", vbCritical,
                   "Nach Vorgaben selektieren");
        return;
    }
    Grid2->SetRedraw(false);
    // Current cell and selection are cleared first, so that the selection afterwards holds exactly
    // the rows in the range. Ticks on other rows stay.
    Grid2->SetCurrentCell(0, 0);
    Grid2->ClearSelection();
    for (int r = 1; r <= treffer_.Count(); ++r) {
        TrefferbilanzZeile& z = treffer_.Shown(r);
        const double v = z.satz.RangTreffer[klasse - 1];
        // Both bounds belong to the range: with 2 and 4, rows with 2, 3 or 4 hits in the class are
        // marked.
        if (v >= bounds->first && v <= bounds->second) {
            // The row is marked and selected. SaveSelection goes by the tick Wahr or by the
            // selection, so the state Eins alone would not get a row saved.
            z.haken = TrefferbilanzHaken::Eins;
            Grid2->SelectRow(r);
        }
    }
    Grid2->SetRedraw(true);
    Grid2->Refresh();
    StatusBar1->SetText(4, anzahl(Grid2->SelCount()) + " Tippreihen zum Speichern gewählt.");
    ui::at(cmdButton, TrefferbilanzButton::AuswahlSpeichern)->setVisible(Grid2->SelCount() > 0);
    picMARKER->hide();
}

// --- the actions ---

void Trefferbilanz::SaveSelection()
{
    ui::at(cmdButton, TrefferbilanzButton::AuswahlSpeichern)->hide();
    // Asks until there is a name that no file has yet, or the user gives up. On an existing name
    // "Ja" takes a free name derived from it, "Nein" opens the dialog again, and anything else
    // cancels and brings the save button back.
    std::string ziel;
    for (;;) {
        // an existing name is asked about below
        ziel = dateiDialog(platform::modal::FileKind::Save, "neue Tippliste speichern", StartOrdner,
                           "Tipplisten (*.qxt)|*.qxt| ", false);
        if (ziel.empty()) {
            ui::at(cmdButton, TrefferbilanzButton::AuswahlSpeichern)->show();
            return;
        }
        // the list the name stands for in any case, its companion with it
        SaveOnName::Target t = SaveOnName::Decide(SaveOnName::Named({}, ziel, SaveOnName::kListe), SaveOnName::kListe);
        // The decided path can differ from the typed one, so everything below uses this one.
        ziel = t.path;
        if (!t.Replaces())
            break;
        const int antwort = ShowMsgBox("Der gewählte Dateiname existiert bereits.\r\n"
                                       "Soll der neue Tipp als Kopie abgespeichert werden?",
                                       vbYesNoCancel + vbQuestion, "Datei bereits vorhanden");
        if (antwort == vbYes) {
            ziel = modDateiOperationen::GetFreeFileName(ziel, 0);
            break;
        }
        if (antwort != vbNo) {
            ui::at(cmdButton, TrefferbilanzButton::AuswahlSpeichern)->show();
            return;
        }
        ShowMsgBox("Bitte geben Sie einen anderen Dateinamen ein oder\r\n"
                   "wählen Sie einen anderen Ordner zur Dateiablage",
                   vbInformation, "Datei bereits im Ordner vorhanden!");
    }

    ui::WaitCursor sanduhr;
    StatusBar1->SetText(4, "kopiere selektierte Tippreihen, bitte warten...");
    const int rows = treffer_.Count();
    sevProgressBar1->setRange(0, std::max(1, rows));
    sevProgressBar1->setValue(1);
    std::vector<int32_t> zeilen;
    std::vector<TrefferbilanzZeile*> genommen;
    const std::vector<int> markiert = Grid2->SelectedRows();
    // A set, because each shown row is looked up in it once; searching the plain list each time
    // would get slow with many selected rows.
    const std::set<int> auswahl(markiert.begin(), markiert.end());
    // in the order the hit view shows them
    for (int d = 1; d <= rows; ++d) {
        TrefferbilanzZeile& z = treffer_.Shown(d);
        // A row is taken if it is ticked, selected or both, and it is taken once. The loop follows
        // the display order, so the new list has the order in which the hit view is sorted.
        if (z.haken != TrefferbilanzHaken::Wahr && !auswahl.count(d))
            continue;
        zeilen.push_back(z.satz.Zeile);
        // Pointers into the store, valid only as long as its records are not replaced. They are
        // used up before ChangedAll announces the new tick states.
        genommen.push_back(&z);
    }
    std::string error;
    const bool ok = modTrefferbilanz::ZeilenSpeichern(GeladeneTippliste, zeilen, ziel, &error);
    sevProgressBar1->setValue(0);
    if (!ok) {
        StatusBar1->SetText(4, q(error));
        ShowMsgBox("Beim Erzeugen der Tippliste ist ein Fehler aufgetreten,\r\n"
                   "die gewünschte Tippliste konnte nicht erstellt werden.",
                   vbCritical, "Unbekannter Fehler");
        return;
    }
    // a ticked row stays ticked, a row taken for being selected shows it was not ticked
    for (TrefferbilanzZeile* z : genommen)
        if (z->haken != TrefferbilanzHaken::Wahr)
            z->haken = TrefferbilanzHaken::Falsch;
    treffer_.ChangedAll();
    QApplication::beep();
    StatusBar1->SetText(5, {});
    StatusBar1->SetWidth(5, 100);
    StatusBar1->SetText(4, q(ziel) + " erfolgreich erstellt.");
}

void Trefferbilanz::SaveReport()
{
    const std::string title = gSpielscheinTyp + "Gewinnermittung speichern";
    const SaveOnName::Kind kind{".doc"};
    const SaveOnName::Target ziel = tiplist::entries::OpenForSave(
        {},
        dateiDialog(platform::modal::FileKind::Save, title,
                    StartOrdner + modTrefferbilanz::BerichtDateiFuer(GeladeneTippliste), "Dokument-Dateien (*.doc)|*.doc| ",
                    false),
        kind, title);
    const std::string& path = ziel.path;
    // Empty after a cancelled dialog and also when OpenForSave did not settle on a target; nothing
    // has been touched by then.
    if (path.empty())
        return;
    // Looks after a file already at the target while the new one is written. Done() confirms the
    // replacement and is reached only after a successful write, so it has to stay behind the error
    // return.
    SaveOnName::Replacing replacing(ziel);
    if (tiplist::entries::TrashFailed(replacing, title))
        return;
    ui::WaitCursor sanduhr;
    std::string error;
    const bool ok = modTrefferbilanz::BerichtSpeichern(Bericht, path, &error);
    if (!ok) {
        ShowMsgBox("Die Trefferbilanz konnte nicht gespeichert werden.\r\n\r\n" + error,
                   vbInformation, "Fehler beim Speichern");
        return;
    }
    replacing.Done();
    StatusBar1->SetText(4, "Trefferbilanz wurde gespeichert");
}

void Trefferbilanz::PrintReport()
{
    if (platform::IEquals(modDruckerKontext::ShowDruckerDialog(1), modDruckerKontext::kAbbruch))
        return;
    // The button is off while printing, so a second click cannot start another print job in the
    // meantime.
    ui::at(cmdButton, TrefferbilanzButton::Drucken)->setEnabled(false);
    ui::WaitCursor sanduhr;
    std::string error;
    const bool ok = modWYSIWYG_RTF::PrintRichText(rtbBilanz, 1440, 1440, 1024, 1024, &error);
    ui::at(cmdButton, TrefferbilanzButton::Drucken)->setEnabled(true);
    // an empty reason: the PDF file's box was shown
    if (!ok && !error.empty())
        ShowMsgBox("Die Trefferbilanz konnte nicht gedruckt werden.\r\n" + error, vbInformation, "Fehler beim Drucken");
}

void Trefferbilanz::ShowRowDetails(const std::string& zahlenText, const std::string& euroText, const RunProgress& step)
{
    // The row is rebuilt from the two texts the caller made from the record. If they do not give a
    // valid row, the method ends with a message and no records are written.
    const auto reihe = modTrefferbilanz::ReiheAus(zahlenText, euroText);
    if (!reihe) {
        ShowMsgBox("Die gewählte Tippreihe konnte nicht ausgewertet werden", vbInformation, "");
        return;
    }
    modTrefferbilanz::DetailAuftrag a;
    // Uses the range read for the evaluation, not the text of the fields at this moment, so the
    // details match the counts in the clicked row.
    a.ziehungsDatei = gZiehungsDatei;
    a.von = ZiehungVon;
    a.bis = ZiehungBis;
    a.lotterie = lotterie::Aktuell();
    a.tippHitsDatei = TippHitsDatei;
    int64_t records = 0;
    std::string error;
    // no records of an earlier row may show
    loeschen(TippHitsDatei);
    if (!modTrefferbilanz::ShowRowDetails(a, *reihe, records, &error)) {
        ShowMsgBox("Die Gewinn-Details konnten nicht ermittelt werden.\r\n\r\n" + error, vbCritical, "Dateifehler");
        return;
    }
    Grid3_fill(step);
}

// --- pseudo draws ---

void Trefferbilanz::LoadPseudoList()
{
    // Forgotten before the dialog opens, so a cancelled choice leaves no pseudo list and no
    // inversion behind.
    PseudoTippliste.clear();
    PseudoInvertiert = 0;
    for (int panel : {1, 2, 3})
        StatusBar1->SetText(panel, {});
    PseudoTippliste = dateiDialog(platform::modal::FileKind::Open, "Pseudo-Tippliste öffnen", gTipplistenOrdner,
                                  "Tipp-Dateien (*.qxt)|*.qxt| ");
    if (PseudoTippliste.empty())
        return;
    // a list gone or no list at all is told, not counted as empty
    const TipListStream::ListRows count = TipListStream::CountRows(PseudoTippliste);
    const int64_t n = count.rows;
    if (n < 0) {
        ShowMsgBox("Die Pseudofile konnte nicht geladen werden.\r\n" +
                       lesegrenzen::Unlesbar(PseudoTippliste, count.err, lesegrenzen::kTippliste),
                   vbCritical, "FEHLER");
        PseudoTippliste.clear();
        return;
    }
    SetStatusPanel(1, q(platform::FileNamePart(PseudoTippliste)), "Name des Pseudotipps");
    SetStatusPanel(2, anzahl(n), "Tippanzahl im Pseudotipp");
    StatusBar1->SetText(4, "Tipp als Pseudoziehungen geladen.");
    // a list with a repeat is counted as it is: its complement would count
    // each combination once
    const bool anbieten = [&] {
        ui::WaitCursor wait;
        return TipListInvert::Anbieten(PseudoTippliste, n);
    }();
    // Inverting is offered only where Anbieten allows it. Without the offer the list is used as it
    // is.
    if (!anbieten)
        return;
    const std::string frage =
        "Die Reihenanzahl des gewählten Pseudotipps beträgt: " + ModTools::FormatAnzahl(n) + "\r\nAb " +
        ModTools::FormatAnzahl(TipListInvert::kRatsamAb) +
        " Tippreihen ist es zeitlich vorteilhaft, den Pseudotipp zu invertieren.\r\n"
        "Die Gewinnermittlung erfolgt damit ebenfalls invers.\r\n"
        "Der Invertier-Vorgang dauert etwas weniger als 90 Sec.\r\n\r\n"
        "Soll der Pseudotipp invertiert werden?";
    if (ShowMsgBox(frage, vbYesNo + vbQuestion, "Invertierung ratsam.") == vbYes)
        InvertPseudoList(PseudoTippliste);
}

void Trefferbilanz::InvertPseudoList(const std::string& path)
{
    // The flag and PseudoTippliste belong together: 0 means the list holds the draws themselves,
    // -1 that it holds their complement. Until the inversion has succeeded, the original list
    // stays in force.
    PseudoInvertiert = 0;
    // the complement beside the list: a user's file of that name is asked about
    const tiplist::ResultFile inverted(TipListInvert::InvertedPath(path), kTrefferbilanzTitel);
    if (!inverted)
        return;
    // The steady clock runs on evenly even if the system time is changed during the inversion, so
    // the duration shown stays right.
    const auto start = std::chrono::steady_clock::now();
    auto dauer = [this, start] {
        const auto s = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
        SetStatusPanel(3, "Dauer: " + q(modFunktionen::FormatSekunden(static_cast<int32_t>(s.count()))), {});
    };
    ui::WaitCursor sanduhr;
    StatusBar1->SetText(4, "Invertiere die Pseudo-Tippliste, bitte warten...");
    // the complement goes beside the list, never over it
    const std::string complement = inverted.Path();
    // Range 0 to 1 with value 1 makes the bar visible right away; the true number of rows comes
    // with the first step.
    sevProgressBar1->setRange(0, 1);
    sevProgressBar1->setValue(1);
    const TipListInvert::Result r = TipListInvert::InvertTipList(path, complement, [this](int64_t row, int64_t rows) {
        sevProgressBar1->setMaximum(static_cast<int>(rows));
        sevProgressBar1->setValue(static_cast<int>(row));
        return true;
    });
    dauer();
    sevProgressBar1->setValue(0);
    // After a failure PseudoTippliste still names the original list and the flag is 0, so an
    // evaluation counts that list directly.
    if (!r.Ok()) {
        StatusBar1->SetText(4, "Fehler beim Invertieren der Pseudo-Tippliste");
        StatusBar1->SetToolTip(4, q(r.error));
        return;
    }
    // Flag and path change together. EvaluatePseudoDraws passes the flag on as invertiert, and
    // hitCellClick refuses ticks and details while it is set.
    PseudoInvertiert = -1;
    PseudoTippliste = complement;
    SetStatusPanel(4, anzahl(r.rows) + " Inverstipps erzeugt.", {});
}

void Trefferbilanz::EvaluatePseudoDraws(ui::RunScope& run)
{
    evalFailed_ = false;
    Ergebnis = {};
    DoEvents();
    const int64_t n = RecordFile<BilanzSatz>::CountOf(BilanzDatei);
    ComputeBalance(0);
    sevProgressBar1->setRange(0, static_cast<int>(std::max<int64_t>(1, n)));
    sevProgressBar1->setValue(1);
    DoEvents();
    // the pseudo draws count as the evaluated draws from here on
    const int64_t p = PseudoTippliste.empty() ? -1 : TipListStream::CountRows(PseudoTippliste).rows;
    // A first count for the costs shown during the run; the evaluation's own count replaces it
    // afterwards. If the list cannot be counted, the earlier number stays. Larger counts are
    // capped at what the 32-bit field can hold.
    if (p >= 0)
        AnzahlZiehungen = static_cast<int32_t>(std::min<int64_t>(p, INT32_MAX));

    modTrefferbilanz::PseudoAuswertung a;
    a.pseudoListe = PseudoTippliste;
    a.bilanzDatei = BilanzDatei;
    a.hitsDatei = HitsDatei;
    a.invertiert = PseudoInvertiert == -1;
    a.step = refreshStep(run);
    std::string error;
    int32_t pseudoZiehungen = 0;
    // The list view reads the balance file this run replaces, so its reader is closed first. On an
    // error failed() opens it again, otherwise finish() does so through Grid1_fill.
    bilanz_.Close();
    if (failed(modTrefferbilanz::EvaluatePseudoDraws(a, Ergebnis, pseudoZiehungen, &error), error))
        return;
    AnzahlZiehungen = pseudoZiehungen;
    // The hit rows are wanted here whatever the number of hits; the limit of 2000000 records in
    // Grid2_fill still applies.
    finish(true, run);
}

void Trefferbilanz::ShowPseudoRowDetails(const std::string& zahlenText, const std::string& euroText,
                                         const RunProgress& step)
{
    const auto reihe = modTrefferbilanz::ReiheAus(zahlenText, euroText);
    if (!reihe) {
        ShowMsgBox("Die gewählte Tippreihe konnte nicht ausgewertet werden", vbInformation, "");
        return;
    }
    int64_t records = 0;
    std::string error;
    // Records of a row clicked earlier are removed first, so that an error below cannot leave them
    // to be taken for this row's.
    loeschen(TippHitsDatei);
    if (!modTrefferbilanz::ShowPseudoRowDetails(PseudoTippliste, *reihe, chkAdd2->isChecked(), TippHitsDatei, records,
                                                &error)) {
        ShowMsgBox("Die Gewinn-Details konnten nicht ermittelt werden.\r\n\r\n" + error, vbCritical, "Dateifehler");
        return;
    }
    Grid3_fill(step);
}

void Trefferbilanz::closeReaders()
{
    bilanz_.Close();
}

void Trefferbilanz::DeleteWorkFiles()
{
    // Grid1 fetches its rows through the reader on demand, so the grids are emptied before the
    // reader is closed and the files go. The names are kept: HitsDatei and TippHitsDatei serve the
    // next run, and OpenTipList clears BilanzDatei itself.
    Grid1->Clear();
    Grid2->Clear();
    treffer_.Clear();
    closeReaders();
    for (const std::string* p : {&BilanzDatei, &HitsDatei, &TippHitsDatei})
        loeschen(*p);
}

void Trefferbilanz::ResetResults()
{
    // Indexes 0 to 12 mean the same in both arrays. Index 13 is a count in Text1 but the
    // percentage in Text2, and Text2[14] is the amount of class 13, so these three are set
    // separately.
    for (int k = 0; k <= 12; ++k) {
        Text1[static_cast<size_t>(k)]->setText("0");
        Text2[static_cast<size_t>(k)]->setText(betrag(0));
    }
    Text1[13]->setText("0");
    Text2[13]->setText(rueckflussText(0));
    Text2[14]->setText(betrag(0));
    for (ui::Grid* g : {Grid1, Grid2, Grid3}) {
        g->Clear();
        g->SetTitle({});
    }
    treffer_.Clear();
    details_.Clear();
    // 0 marks the hit view as not built; SelectRowsByClass refuses to mark rows until Grid2_fill
    // has set it again.
    Grid2Spalten = 0;
    closeReaders();
    loeschen(TippHitsDatei);
    loeschen(HitsDatei);
    StatusBar1->SetText(4, {});
}

// --- layout and keys ---

bool Trefferbilanz::eventFilter(QObject* watched, QEvent* event)
{
    if (ui::HomeEndKey(watched, event, Grid1, Grid2, Grid3))
        return true;
    // Selects the whole text when a range field gets the focus, so that typing replaces it.
    // lineEdit() is null for a combo box that is not editable, so both fields have to stay
    // editable. The event is passed on afterwards, as the field still needs it.
    if (event->type() == QEvent::FocusIn)
        for (QComboBox* c : {cmbVON, cmbBIS})
            if (watched == c)
                c->lineEdit()->selectAll();
    return ui::Form::eventFilter(watched, event);
}

void Trefferbilanz::resizeEvent(QResizeEvent* e)
{
    // Form_Load calls this without an event to lay the window out; there is then nothing for the
    // base class to handle.
    if (e)
        ui::Form::resizeEvent(e);
    if (isMinimized())
        return;
    // Below 8000 by 6000 twips the window is enlarged and the method returns. The new size brings
    // a resize event of its own, which does the layout.
    if (width() < ToPixels(8000) || height() < ToPixels(6000)) {
        resize(std::max(width(), ToPixels(8000)), std::max(height(), ToPixels(6000)));
        return;
    }
    // The places depend on each other, so the order counts: the button bar sits on the status bar,
    // the results frame at the right edge, and the grids, report and details frame take the room
    // left between them.
    const int statusH = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - statusH, width(), statusH);
    Picture1->move(width() - Picture1->width(), height() - (statusH + Picture1->height()));
    Picture2->move(ToPixels(60), Picture1->y());
    sevFrame3->move(width() - (sevFrame3->width() + ToPixels(60)), ToPixels(60));
    const int gridH = std::max(0, Picture1->y() - ToPixels(180));
    sevFrame4->setGeometry(ToPixels(60), ToPixels(60), std::max(0, sevFrame3->x() - ToPixels(120)),
                           std::max(0, Picture1->y() - ToPixels(60)));
    ui::at(cmdButton, TrefferbilanzButton::Zurueck)
        ->move(sevFrame4->width() - (ui::at(cmdButton, TrefferbilanzButton::Zurueck)->width() + ToPixels(60)),
               sevFrame4->height() - (ui::at(cmdButton, TrefferbilanzButton::Zurueck)->height() + ToPixels(60)));
    ui::at(cmdButton, TrefferbilanzButton::AuswahlSpeichern)
        ->move(ToPixels(60), Picture1->y() - ui::at(cmdButton, TrefferbilanzButton::AuswahlSpeichern)->height());
    for (ui::Grid* g : {Grid1, Grid2})
        g->setGeometry(ToPixels(60), ToPixels(60), sevFrame4->width(), gridH);
    rtbBilanz->setGeometry(ToPixels(60), ToPixels(60), sevFrame4->width(), gridH);
    Grid3->resize(std::max(0, sevFrame4->width() - ToPixels(120)),
                  std::max(0, ui::at(cmdButton, TrefferbilanzButton::Zurueck)->y() - ToPixels(240)));
    // isVisibleTo asks whether the row would show once its frame does. isVisible would say no as
    // long as the window itself is not shown yet, as in Form_Load. Without the 13th class the
    // totals move up by one row of 360 twips.
    PicResult->move(0, ToPixels(PicRang13->isVisibleTo(sevFrame3) ? 6960 : 6600));
    sevFrame3->resize(sevFrame3->width(), PicResult->y() + PicResult->height() + ToPixels(60));
}

// Creates the window on the stack and shows it modally, so it lives exactly as long as this call.
void ShowTrefferbilanz()
{
    Trefferbilanz f;
    ui::ToolHost::showModal(f);
}

} // namespace analysis
