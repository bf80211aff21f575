/*
 * Shows the lottery draws of a chosen period in a list on the left and gathers rows picked by
 * searches in an extract on the right, with a table of euro number pairs that can cover the
 * extract. The period boxes become 1-based positions in ReadPeriod, FillDrawHistory cuts those
 * draws from the draw file into liste_, and the searches read liste_ in shown order and return
 * 1-based rows that TransferRowsToExtract copies to auszug_. A change of period or display option
 * empties the list, so it has to be filled again before marking or searching. While quiet_ is set,
 * changes made by the code itself do not trigger that reset. Keyboard and mouse shortcuts of the
 * grids and fields pass through eventFilter.
 */
#include "analysis/Ziehungsverlauf.h"
#include "platform/ui/QtText.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "draws/ModTools.h"
#include "draws/ZiehungsZeitraum.h"
#include "draws/modComboLoader.h"
#include "platform/ui/AsciiDigits.h"
#include "platform/ui/KeyFilter.h"
#include "draws/modDateiOperationen.h"
#include "platform/Twips.h"
#include "platform/profile.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace analysis {

namespace zv = ziehungsverlauf;

namespace {

using Twips::ToPixels;

using ui::TwipsRect;
using ui::q;

// The lowest byte is red, then green, then blue, the reverse of the usual RRGGBB order. 12640511
// is 0xC0E0FF, so it gives red 255, green 224 and blue 192, a light orange; read the other way
// round it would turn light blue.
QColor verlaufFarbe(uint32_t c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

const QColor kVerlaufGelb(255, 255, 0);
const QColor kHellorange = verlaufFarbe(12640511);
const char* const kVerlaufSection = "Ziehungsverlauf";
// Column widths have their own section, apart from the control values that Form_Load restores and
// Form_QueryUnload saves under kVerlaufSection.
const char* const kBreitenSection = "Ziehungsverlauf_0";
const char* const kKeineZiehungen = "Es sind keine Ziehungen vorhanden.";

int wert(const QString& s)
{
    return static_cast<int>(vb::Val(s.toStdString()));
}

int wert(const std::string& s)
{
    return static_cast<int>(vb::Val(s));
}

// Auto-default is off because Qt would otherwise let Enter in a dialog's text field press one of
// these buttons.
QPushButton* verlaufKnopf(QWidget* parent, const QString& name, const QString& caption, const QRect& geo)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geo);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// ---------------------------------------------------------------- building

Ziehungsverlauf::Ziehungsverlauf(QWidget* parent) : ui::Form(parent)
{
    // The build order matters: buildBars and buildPanels add to the layout or float over the grids
    // made here, and the stacking from top to bottom follows the order of the addWidget calls:
    // splitter, button bar, status bar.
    setObjectName("Ziehungsverlauf");
    setWindowTitle("Ziehungsverlauf");
    setMinimumSize(ToPixels(10000), ToPixels(6000));

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(ToPixels(120));

    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");
    Grid1->View()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid1->View()->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->SetFooterVisible(false);
    Grid2 = new ui::Grid(this);
    Grid2->setObjectName("Grid2");
    Grid2->View()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid2->View()->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid2->SetFooterVisible(true);
    Grid3 = new ui::Grid(this);
    Grid3->setObjectName("Grid3");
    Grid3->SetTitle(QString::fromUtf8("€Zahlen-Analyse"));
    Grid3->SetFooterVisible(true);
    // lying over the extract, it hides it whole
    Grid3->setAutoFillBackground(true);
    // the pair table lies over the extract, in its place
    auto* rechts = new QWidget(this);
    rechts->setObjectName("picExtract");
    // Both tables share cell (0, 0), so the splitter sees one right-hand child whichever table is
    // showing. layoutWindow relies on this when it passes exactly two sizes.
    auto* stapel = new QGridLayout(rechts);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->addWidget(Grid2, 0, 0);
    stapel->addWidget(Grid3, 0, 0);
    // Whether Grid2 is hidden also serves as a state: layoutWindow, frameClick and functionKey ask
    // isVisibleTo(this) to learn if there is an extract. SetupExtractGrid is what shows it.
    Grid2->hide();
    Grid3->hide();
    // the grids show records: a sort moves them with their marks
    liste_.Bind(Grid1, [this](const zv::Ziehungszeile& z, ui::GridRow& r) { zeigeZeile(z, r, false); });
    // Same renderer as the list, but the flag true makes zeigeZeile paint the separator columns of
    // the extract in the button colour.
    auszug_.Bind(Grid2, [this](const zv::Ziehungszeile& z, ui::GridRow& r) { zeigeZeile(z, r, true); });
    // Keeps auszug_ in step with rows leaving the grid. AuszugZahlen, AuszugKennungen and
    // UpdateExtractFooter read the records and not the cells, so without this they would still
    // count deleted rows.
    connect(Grid2, &ui::Grid::RowsDeleting, this, [this](const std::vector<int>& rows) { auszug_.Deleting(rows); });
    paare_.Bind(Grid3, [](const zv::PaarZeile& p, ui::GridRow& r) {
        // The row header array counts from 0 while the column enums count from 1, hence the - 1.
        // Cell() takes the 1-based number as it is.
        r.rowHeader[ui::col(PaarKopfSpalte::Paar) - 1] = q(p.paar);
        r.rowHeader[ui::col(PaarKopfSpalte::Anzahl) - 1] = q(p.anzahl);
        r.Cell(ui::col(PaarSpalte::Rueckstand)).text = q(p.rueckstand);
        r.Cell(ui::col(PaarSpalte::Plus1)).text = q(p.plus1);
        r.Cell(ui::col(PaarSpalte::LetzteZiehung)).text = q(p.letzte);
    });

    roSplitterBar1 = new QSplitter(Qt::Horizontal, this);
    roSplitterBar1->setObjectName("roSplitterBar1");
    roSplitterBar1->addWidget(Grid1);
    roSplitterBar1->addWidget(rechts);
    roSplitterBar1->setChildrenCollapsible(false);
    lay->addWidget(roSplitterBar1, 1);

    buildBars();
    buildPanels();
    buildPopups();

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // Panels are addressed from 1 in the order added here. Panel 1 holds the key hint, panel 4 the
    // messages on markings and transfers, panel 5 the number of draws or the state of a date
    // search; a panel inserted in between shifts these numbers in the SetText calls.
    StatusBar1->AddPanel(2700);
    StatusBar1->AddPanel(600);
    StatusBar1->AddPanel(600);
    StatusBar1->AddPanel(3000, ui::StatusBar::Style::Text, true);
    StatusBar1->AddPanel(1500);
    // Gives the focus back to the list, because the letters D, F and S work only when a key press
    // reaches a grid.
    connect(StatusBar1, &ui::StatusBar::PanelClick, this, [this](int) { Grid1->View()->setFocus(); });
    lay->addWidget(StatusBar1);

    // The filter sits on both the grid and its inner view, since a key press goes to whichever of
    // the two has the focus. eventFilter tests for both as well.
    for (QWidget* w : {static_cast<QWidget*>(Grid1), static_cast<QWidget*>(Grid1->View()),
                       static_cast<QWidget*>(Grid2), static_cast<QWidget*>(Grid2->View())})
        w->installEventFilter(this);
    for (ui::Grid* g : {Grid1, Grid2})
        connect(g, &ui::Grid::HeaderClick, this, [this, g](int col, Qt::MouseButton b) {
            HeaderClick(g, col, b == Qt::RightButton ? 2 : 1);
        });
    // The caption label is found by its object name, and eventFilter recognises it by the same
    // name plus its parent, so renaming it means changing both places.
    if (auto* caption = Grid1->findChild<QLabel*>("GridTitle"))
        caption->installEventFilter(this);
    // Widths are stored as soon as a column is dragged, under the same section and key from which
    // FillDrawHistory loads them after it has rebuilt the columns.
    connect(Grid1, &ui::Grid::ColumnWidthChanged, this, [this](int) {
        if (!gControlsIni.empty())
            Grid1->SaveColumnWidths("TIRVO2022", kBreitenSection, "ColWidths", gControlsIni);
    });
}

Ziehungsverlauf::~Ziehungsverlauf() = default;

void Ziehungsverlauf::buildBars()
{
    auto* bar = new QWidget(this);
    buttonBar_ = bar;
    bar->setFixedHeight(ToPixels(705));
    layout()->addWidget(bar);
    auto* barLay = new QHBoxLayout(bar);
    barLay->setContentsMargins(0, 0, 0, 0);

    // left: the period and the marking buttons
    auto* links = new QWidget(bar);
    links->setObjectName("picButtons(1)");
    links->setFixedSize(ToPixels(9015), ToPixels(705));
    auto* rechts = new QWidget(bar);
    rechts->setObjectName("picButtons(0)");
    rechts->setFixedSize(ToPixels(5415), ToPixels(705));
    // The right-hand bar is element 0 and the left-hand one element 1, matching the numbers in
    // their object names, although the left bar is created first.
    picButtons = {rechts, links};
    barLay->addWidget(links);
    barLay->addStretch(1);
    barLay->addWidget(rechts);
    buildPeriodFrame(links);
    buildButtons(links, rechts);
}

void Ziehungsverlauf::buildPeriodFrame(QWidget* links)
{
    sevFrame2 = new ui::Frame("Auswertungszeitraum von - bis", links);
    sevFrame2->setObjectName("sevFrame2");
    sevFrame2->setToolTip("Zeitraum der Analysiert werden soll.");
    sevFrame2->setGeometry(TwipsRect(60, 0, 5835, 690));
    sevFrame2->installEventFilter(this);
    cmbVON = new QComboBox(sevFrame2);
    cmbVON->setObjectName("cmbVON");
    cmbVON->setGeometry(TwipsRect(120, 270, 1350, 330));
    cmbBis = new QComboBox(sevFrame2);
    cmbBis->setObjectName("cmbBis");
    cmbBis->setGeometry(TwipsRect(1530, 270, 1350, 330));
    for (QComboBox* c : {cmbVON, cmbBis}) {
        // the weekday letters pass in both games
        modComboLoader::PrepareZiehungField(c, true, [this](QComboBox* f) { zeitraumGetippt(f); });
        c->installEventFilter(this);
        // Both signals are needed: picking an entry changes the index, while typing may change
        // just the text. One pick can raise both, so periodChanged has to cope with running twice
        // in a row.
        connect(c, &QComboBox::currentIndexChanged, this, [this] { periodChanged(true); });
        connect(c, &QComboBox::editTextChanged, this, [this] { periodChanged(true); });
    }
    chkQuoten = new QCheckBox("Quoten zeigen", sevFrame2);
    chkQuoten->setObjectName("chkQuoten");
    chkQuoten->setGeometry(TwipsRect(2950, 200, 1800, 240));
    chkSort = new QCheckBox("Zahlen sortiert", sevFrame2);
    chkSort->setObjectName("chkSort");
    chkSort->setGeometry(TwipsRect(2950, 430, 1800, 240));
    // These options alter how the list looks but not which draws it covers, so false is passed and
    // the extract keeps its rows while the list is emptied.
    for (QCheckBox* c : {chkQuoten, chkSort})
        connect(c, &QCheckBox::toggled, this, [this] { periodChanged(false); });
    txtZeitraumInJahren = new QLineEdit("1", sevFrame2);
    txtZeitraumInJahren->setObjectName("txtZeitraumInJahren");
    txtZeitraumInJahren->setToolTip(" Zeitraum in Jahren");
    txtZeitraumInJahren->setPlaceholderText(" Zeitraum in Jahren");
    txtZeitraumInJahren->setMaxLength(2);
    // A validator still lets unfinished input such as an empty field stand, which is why
    // ApplyYears raises the value to at least 1 itself.
    txtZeitraumInJahren->setValidator(ui::AsciiIntValidator(1, 60, txtZeitraumInJahren));
    txtZeitraumInJahren->setGeometry(TwipsRect(4780, 270, 1000, 330));
    // Stays hidden until frameClick shows it. Its text counts even while hidden: a left click on
    // the frame applies the number of years it holds, "1" at first.
    txtZeitraumInJahren->hide();
    txtZeitraumInJahren->installEventFilter(this);
}

void Ziehungsverlauf::buildButtons(QWidget* links, QWidget* rechts)
{
    // Sized up front because the buttons are stored by enum value and not in table order.
    // Form_Load, setAnalysisButtons and ButtonMenuItemClick walk this vector without a null test,
    // so a new enum value below Count also needs a row in the table below.
    cmdButton.assign(ui::col(ZiehungsverlaufButton::Count), nullptr);
    struct Knopf {
        ZiehungsverlaufButton knopf;
        const char* caption;
        QWidget* parent;
        int left;
    };
    using K = ZiehungsverlaufButton;
    // The last number is the left edge in twips inside the parent bar. Marking buttons are 960
    // wide at steps of 1005 (5985, 6990, 7995), the others 1035 wide at steps of 1065 (60, 1125,
    // 2190, 3255, 4320), which leaves gaps of 45 and 30.
    const Knopf knoepfe[] = {{K::Wiederholungen, "&Wiederh.", links, 5985}, {K::Zwillinge, "&Zwillinge", links, 6990},
                             {K::Summe51, "&TS.2_51", links, 7995},         {K::Analyse, "Anal&yse", rechts, 60},
                             {K::Report, "&Report", rechts, 1125},          {K::Export, "E&xport", rechts, 2190},
                             {K::Abbrechen, "Ab&brechen", rechts, 3255},    {K::Schliessen, "Schli&eßen", rechts, 4320}};
    for (const Knopf& k : knoepfe) {
        const QString caption = QString::fromUtf8(k.caption);
        // Exactly these three are built as MenuButton. The static_casts further down and in
        // ButtonClick depend on this set, so a button added to or taken from it must be changed
        // there too.
        const bool menu = k.knopf == K::Analyse || k.knopf == K::Report || k.knopf == K::Export;
        const bool markierung = k.knopf == K::Wiederholungen || k.knopf == K::Zwillinge || k.knopf == K::Summe51;
        const int index = ui::col(k.knopf);
        QPushButton* b = menu ? new ui::MenuButton(k.parent) : new QPushButton(k.parent);
        b->setText(caption);
        b->setObjectName(ui::ElementName("cmdButton", index));
        b->setGeometry(TwipsRect(k.left, 150, markierung ? 960 : 1035, 435));
        b->setAutoDefault(false);
        // a drop-down button opens its menu itself
        connect(b, &QPushButton::clicked, this, [this, index, menu] { ButtonClick(index, !menu); });
        if (menu)
            connect(static_cast<ui::MenuButton*>(b), &ui::MenuButton::MenuClick, this,
                    [this, index](int n, const QString&) { ButtonMenuItemClick(index, n); });
        ui::at(cmdButton, k.knopf) = b;
    }
    cmd(K::Abbrechen)->hide();
    // Menu entries are numbered from 1 in the order they are added, and ButtonMenuItemClick picks
    // the action by that number. For Report, 1 is the draw list, 2 the pair analysis and 3 the
    // summary, so moving an entry means changing the comparison there.
    auto* analyse = static_cast<ui::MenuButton*>(cmd(K::Analyse));
    analyse->AddItem("Eurozahlen");
    analyse->AddItem("Ziehungen und Treffer");
    auto* report = static_cast<ui::MenuButton*>(cmd(K::Report));
    for (const char* item : {"Ziehungsverlauf", "Eurozahlen-Analyse", "Zusammenfassung"})
        report->AddItem(item);
    auto* exportKnopf = static_cast<ui::MenuButton*>(cmd(K::Export));
    for (const char* item : {"als Tippliste", "als Excel-Tabelle"})
        exportKnopf->AddItem(item);
    updateReportItems();

    // The right bar is just its first home: ButtonClick moves it above the button last clicked,
    // keeping the top and height set here.
    sevProgressBar1 = new ui::ProgressBar(rechts);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setTextVisible(false);
    sevProgressBar1->setGeometry(TwipsRect(60, 20, 1035, 120));
}

namespace {

// Makes a floating panel that belongs to no layout. layoutWindow positions it, the filled
// background keeps the grids from showing through, and it stays hidden until a function key opens
// it.
QGroupBox* verlaufPanel(QWidget* parent, const char* name, int w, int h)
{
    auto* p = new QGroupBox(parent);
    p->setObjectName(name);
    p->setAutoFillBackground(true);
    p->resize(ToPixels(w), ToPixels(h));
    p->hide();
    return p;
}

QCheckBox* verlaufBox(QWidget* parent, const QString& name, const QString& caption, const QRect& geo)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setGeometry(geo);
    return c;
}

// Two digits at most, limited by the validator to 0 to hi. Callers that need a tighter range
// enforce it afterwards, as the date fields do on each text change.
QLineEdit* verlaufZahlFeld(QWidget* parent, const QString& name, const QString& text, int hi, const QRect& geo)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setMaxLength(2);
    e->setValidator(ui::AsciiIntValidator(0, hi, e));
    e->setGeometry(geo);
    return e;
}

} // namespace

void Ziehungsverlauf::buildPanels()
{
    // The four boxes are two pairs from different panels: 0 and 1 belong to the speed marker, 2
    // and 3 to the date search. In each pair the first means the following draw and the second the
    // draw itself. The slots must exist before the builders fill them, and the connections come
    // after both builders have run.
    sevCheck2.assign(4, nullptr);
    Command1.assign(ui::col(SuchleistenButton::Count), nullptr);
    buildDateSearch();
    buildNumberSearch();
    buildSpeedMarker();
    for (QCheckBox* c : sevCheck2)
        connect(c, &QCheckBox::clicked, this, [this] { emphasis(sevCheck2); });
    using S = SuchleistenButton;
    for (S k : {S::SpeedmarkerUebernahme, S::SpeedmarkerAbbrechen, S::DatumSchliessen, S::DatumSuchen})
        connect(ui::at(Command1, k), &QPushButton::clicked, this, [this, i = ui::col(k)] { command1Click(i); });
}

void Ziehungsverlauf::buildDateSearch()
{
    Picture2 = verlaufPanel(this, "Picture2", 4720, 2955);
    auto* f4 = new QGroupBox(QString::fromUtf8("Übernahme in Datumsabhängigkeit"), Picture2);
    f4->setObjectName("sevFrame4");
    f4->setGeometry(TwipsRect(60, 60, 4600, 2835));
    const char* kriterien[3] = {"Tag der Ziehung", "Monat der Ziehung", "Kalenderwoche"};
    const char* start[3] = {"31", "12", "53"};
    const int hoechst[3] = {31, 12, 53};
    for (int i = 0; i < 3; ++i) {
        sevCheck3.push_back(verlaufBox(f4, ui::ElementName("sevCheck3", i), kriterien[i], TwipsRect(120, 300 + 380 * i, 2400, 300)));
        // The validator allows up to 99 so that a value such as 45 for the day can be typed and
        // then corrected to 31 by the handler, instead of the second digit being refused without a
        // sign.
        QLineEdit* e = verlaufZahlFeld(f4, ui::ElementName("txtDatePart", i), start[i], 99, TwipsRect(2640, 300 + 380 * i, 600, 300));
        // a value beyond the range becomes its nearest end
        connect(e, &QLineEdit::textChanged, this, [e, hi = hoechst[i]](const QString& t) {
            // An empty field is left alone so that the old number can be deleted before a new one
            // is typed. The setText calls below fire textChanged again, but the second pass finds
            // a value within range and ends there; 13 in the month field becomes 12 and 0 becomes
            // 1.
            if (t.isEmpty())
                return;
            const int v = wert(t);
            if (v > hi)
                e->setText(QString::number(hi));
            else if (v < 1)
                e->setText("1");
        });
        txtDatePart.push_back(e);
        connect(sevCheck3.back(), &QCheckBox::clicked, this, [this] { emphasis(sevCheck3); });
    }
    sevCheck2[2] = verlaufBox(f4, "sevCheck2(2)", "die jeweils nachfolgende Ziehung", TwipsRect(120, 1460, 3600, 300));
    sevCheck2[3] = verlaufBox(f4, "sevCheck2(3)", "die jeweilige Ziehung", TwipsRect(120, 1800, 3600, 300));
    sevCheck2[3]->setChecked(true);
    using S = SuchleistenButton;
    ui::at(Command1, S::DatumSuchen) = verlaufKnopf(f4, "Command1(5)", QString::fromUtf8("Übernahme durchführen"), TwipsRect(120, 2250, 2400, 435));
    ui::at(Command1, S::DatumSchliessen) = verlaufKnopf(f4, "Command1(4)", QString::fromUtf8("&Schließen"), TwipsRect(2640, 2250, 1800, 435));
}

void Ziehungsverlauf::buildNumberSearch()
{
    picSuche = verlaufPanel(this, "picSuche", 3945, 1755);
    auto* f3 = new QGroupBox("Suchoptionen", picSuche);
    f3->setObjectName("sevFrame3");
    f3->setGeometry(TwipsRect(60, 60, 3825, 1635));
    sevCheck1 = verlaufBox(f3, "sevCheck1", "positionsbezogene Suche", TwipsRect(120, 260, 3000, 300));
    for (int k = 0; k < 7; ++k) {
        // Five number fields start at 120 in steps of 450, so the fifth stands at 1920. The two
        // euro number fields follow at 2520 and 2970, the wider gap setting them apart.
        const int left = k < 5 ? 120 + 450 * k : 2520 + 450 * (k - 5);
        QLineEdit* e = verlaufZahlFeld(f3, ui::ElementName("txtSeekNumber", k), "", k < 5 ? 99 : 99, TwipsRect(left, 640, 420, 330));
        if (k >= 5)
            e->setToolTip(QString::fromUtf8("%1 1 bis %2")
                             .arg(lotterie::Zweitzahlen(lotterie::Wort::Einzahl))
                             .arg(gAnzStars > 0 ? gAnzStars : 12));
        e->installEventFilter(this);
        txtSeekNumber.push_back(e);
    }
    // These buttons are appended, not assigned by slot, so the order close, search, clear has to
    // match the values of ZahlensucheButton. The at() calls are placed after the push_back they
    // need.
    Command2.push_back(verlaufKnopf(f3, "Command2(0)", "", TwipsRect(3400, 180, 330, 330)));
    using Z = ZahlensucheButton;
    ui::at(Command2, Z::Schliessen)->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    Command2.push_back(verlaufKnopf(f3, "Command2(1)", "&Suchen", TwipsRect(120, 1080, 1500, 435)));
    Command2.push_back(verlaufKnopf(f3, QString::fromUtf8("Command2(2)"), QString::fromUtf8("Löschen"), TwipsRect(1740, 1080, 1500, 435)));
    connect(ui::at(Command2, Z::Schliessen), &QPushButton::clicked, this, [this] {
        picSuche->hide();
        Grid1->View()->setFocus();
    });
    connect(ui::at(Command2, Z::Suchen), &QPushButton::clicked, this, [this] {
        if (sevCheck1->isChecked())
            PositionalNumberSearch();
        else
            NumberSearch();
    });
    connect(ui::at(Command2, Z::Loeschen), &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : txtSeekNumber)
            e->clear();
    });
}

void Ziehungsverlauf::buildSpeedMarker()
{
    picSpeedmarker = verlaufPanel(this, "picSpeedmarker", 6345, 2355);
    auto* l1 = new QLabel(QString::fromUtf8("schnelle Übernahme von Ziehungen in den Auszug"), picSpeedmarker);
    l1->setObjectName("Label1");
    l1->setGeometry(TwipsRect(120, 60, 6000, 300));
    const char* saetze[4] = {"Wenn die Zahl", "an Position", "im Auswertungszeitraum",
                             "gezogen wurde, dann soll in den Auszug übernommen werden:"};
    const QRect orte[4] = {TwipsRect(120, 440, 1300, 300), TwipsRect(2000, 440, 1000, 300), TwipsRect(3900, 440, 2300, 300),
                           TwipsRect(120, 800, 6100, 300)};
    // The labels leave gaps in the first row, which the number field and the position box fill, so
    // that the panel reads as one sentence.
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(saetze[i]), picSpeedmarker);
        l->setObjectName(ui::ElementName("Label2", i));
        l->setGeometry(orte[i]);
    }
    txtZahl = verlaufZahlFeld(picSpeedmarker, "txtZahl", "50", 99, TwipsRect(1440, 420, 500, 330));
    txtZahl->installEventFilter(this);
    txtPos = new QComboBox(picSpeedmarker);
    txtPos->setObjectName("txtPos");
    txtPos->setGeometry(TwipsRect(3000, 420, 800, 330));
    sevCheck2[0] = verlaufBox(picSpeedmarker, "sevCheck2(0)", "die jeweils nachfolgende Ziehung", TwipsRect(120, 1160, 3600, 300));
    sevCheck2[1] = verlaufBox(picSpeedmarker, "sevCheck2(1)", "die jeweilige Ziehung", TwipsRect(120, 1480, 3600, 300));
    sevCheck2[1]->setChecked(true);
    using S = SuchleistenButton;
    ui::at(Command1, S::SpeedmarkerUebernahme) = verlaufKnopf(picSpeedmarker, "Command1(0)", QString::fromUtf8("Übernahme durchführen"), TwipsRect(120, 1840, 2400, 435));
    ui::at(Command1, S::SpeedmarkerAbbrechen) = verlaufKnopf(picSpeedmarker, "Command1(1)", "&Abbrechen", TwipsRect(2640, 1840, 1800, 435));
    // Connected after the transfer button has been stored in Command1, because
    // UpdateSpeedMarkerButton uses that slot straight away when the text or the position changes.
    connect(txtZahl, &QLineEdit::textChanged, this, [this] { UpdateSpeedMarkerButton(); });
    connect(txtPos, &QComboBox::currentTextChanged, this, [this] { UpdateSpeedMarkerButton(); });
}

// ---------------------------------------------------------------- opening and closing

void Ziehungsverlauf::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    if (gToolTipsAnzeigen == -1) {
        using K = ZiehungsverlaufButton;
        const std::pair<K, const char*> knopfTips[] = {
            {K::Wiederholungen, "Wiederholungen\nder vorangegangenen Ziehung werden rot unterlegt."},
            {K::Zwillinge, "Zwillinge\ninnerhalb einer Ziehung werden blau hervorgehoben."},
            {K::Summe51, "TS.2_51\nist die Summe zweier Zahlen 51, so werden diese grün hervorgehoben."},
            {K::Analyse, "Analyse\nder Ziehungen im Auswertungszeitraum der Wettart."},
            {K::Report, "Webreport\nerstellen und im Standardbrowser anzeigen. Ein Ausdruck kann über die entsprechende "
                "Browserfunktion erfolgen."},
            {K::Export, "Export\nals Tippliste oder Excel-Tabelle."}};
        std::vector<std::pair<QWidget*, QString>> tips = {{sevFrame2, "Zeitraum der Analysiert werden soll."}};
        for (const auto& [i, text] : knopfTips)
            tips.emplace_back(cmd(i), QString::fromUtf8(text));
        tips_ = ui::ButtonTips(this, tips);
    }
    ui::PlaceInChildArea(this, gChildTop, gChildLeft, gChildHeight, gChildWidth);
    // Restoring values and filling the boxes changes the very controls that report to
    // periodChanged. Without this flag the list and the extract would be reset at each of those
    // changes. Both ways out of the loading phase, a failed sort and the filled boxes, must clear
    // it again, or later changes by the user would be ignored.
    quiet_ = true;
    modSaveRestore::RestoreControlValues(this, kVerlaufSection, gControlsIni);
    // The boxes report clicks, not changes made by code, so the bold type has to be brought in
    // line by hand after the restore.
    emphasis(sevCheck2);
    emphasis(sevCheck3);
    sevProgressBar1->setValue(0);
    // These need a filled list. ButtonMenuItemClick enables them once FillDrawHistory has run.
    for (auto k : {ZiehungsverlaufButton::Wiederholungen, ZiehungsverlaufButton::Zwillinge,
                   ZiehungsverlaufButton::Report, ZiehungsverlaufButton::Export, ZiehungsverlaufButton::Summe51})
        cmd(k)->setEnabled(false);
    // the game's name first, so the extract's first caption names it
    Spielname = zv::Spielname(gSpielscheinTyp);
    SetupExtractGrid();
    const QString hinweis = "Funktionstasten = [D] [F] [S]";
    StatusBar1->SetText(1, hinweis);
    // Allows 90 twips per character plus 90 spare: the hint has 29 characters, so the width is 29
    // * 90 + 90 = 2700.
    StatusBar1->SetWidth(1, static_cast<int>(hinweis.size()) * 90 + 90);
    layoutWindow();
    txtPos->clear();
    // The order is a contract with feldSpalte, which takes the index of the chosen entry: 0 to 4
    // lead to the five main numbers, 5 and 6 to the two euro numbers.
    txtPos->addItems({"z1", "z2", "z3", "z4", "z5", QString::fromUtf8("€1"), QString::fromUtf8("€2")});
    txtPos->setCurrentIndex(0);
    UpdateSpeedMarkerButton();

    std::string sortierGrund;
    // Sorting comes before the boxes are filled, because a position found among the box entries is
    // later used as a position among the draws read from the file. The two orders must therefore
    // agree. If sorting fails, loading stops here and the list stays empty.
    if (!modDateiOperationen::SortZiehungen(&sortierGrund)) {
        modSevMsgbox::ShowMsgBox(modDateiOperationen::SortierFehlerText(sortierGrund), modSevMsgbox::vbCritical,
                                 modDateiOperationen::SortierFehlerTitel());
        quiet_ = false;
        return;
    }
    cmbVON->clear();
    cmbBis->clear();
    modComboLoader::FillZiehungCombos(this, cmbVON, cmbBis, true);
    quiet_ = false;
    Grid1->SetTitle(BuildDrawListCaption());
    if (cmbVON->count() == 0) {
        // nothing to choose or analyse: the window says so once and stays idle
        for (QPushButton* b : cmdButton)
            if (b != cmd(ZiehungsverlaufButton::Schliessen) && b != cmd(ZiehungsverlaufButton::Abbrechen))
                b->setEnabled(false);
        cmbVON->setEnabled(false);
        cmbBis->setEnabled(false);
        sevFrame2->setEnabled(false);
        StatusBar1->SetText(4, q(kKeineZiehungen));
        keineZiehungen();
        return;
    }
    // Takes the same path as a pick from a button's menu. Both numbers are plain literals, so they
    // have to follow along if the button enum or the order of its menu entries changes.
    ButtonMenuItemClick(2, 2);
    QuotaRanking();
}

// Leaves cancel untouched, so closing is not refused here. The control values are saved under the
// section Form_Load restores them from, provided an ini file is set.
void Ziehungsverlauf::Form_QueryUnload(bool& cancel)
{
    liste_.Clear();
    auszug_.Clear();
    if (!gControlsIni.empty())
        modSaveRestore::SaveControlValues(this, kVerlaufSection, gControlsIni);
}

void Ziehungsverlauf::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    layoutWindow();
}

void Ziehungsverlauf::layoutWindow()
{
    if (isMinimized())
        return;
    // the extract keeps its width at the right edge
    const int gesamt = roSplitterBar1->width();
    // Example in pixels: with a splitter 1400 wide, an extract of 537 and a handle of 4, the list
    // gets 1400 - 537 - 4 = 859. If the splitter is not wider than the extract, the sizes are left
    // as they are, since the list's share would not be positive.
    const int auszug = ToPixels(8060);
    if (Grid2->isVisibleTo(this) && gesamt > auszug)
        roSplitterBar1->setSizes({gesamt - auszug - roSplitterBar1->handleWidth(), auszug});
    roSplitterBar1->setHandleWidth(Grid2->isVisibleTo(this) ? ToPixels(60) : 1);
    // The panels are centred across the window and sit a third of the way down the free height: a
    // panel 200 high in a window 800 high starts at (800 - 200) / 3 = 200. They belong to no
    // layout, so this has to be repeated at each resize.
    for (QWidget* p : {picSpeedmarker, picSuche, Picture2})
        p->move((width() - p->width()) / 2, (height() - p->height()) / 3);
}

// ---------------------------------------------------------------- period

std::vector<std::string> Ziehungsverlauf::entries() const
{
    // Reads the entries of the from-box alone. ReadPeriod looks up both ends of the period in
    // them, so the two boxes must list the same draws in the same order.
    std::vector<std::string> e;
    e.reserve(static_cast<size_t>(cmbVON->count()));
    for (int i = 0; i < cmbVON->count(); ++i)
        e.push_back(cmbVON->itemText(i).toStdString());
    return e;
}

void Ziehungsverlauf::ReadPeriod()
{
    // The positions count from 1. FillDrawHistory uses whatever was stored here last, so this has
    // to run after the boxes change and before the list is filled.
    const auto z = zv::LeseZeitraum(entries(), cmbVON->currentText().toStdString(), cmbBis->currentText().toStdString());
    VonPos = z.von;
    BisPos = z.bis;
    AnzahlZiehungen = z.anzahl;
}

// Not a plain query: when there are no draws it also shows the message, so a caller just returns
// on true and must not report the case again.
bool Ziehungsverlauf::keineZiehungen()
{
    if (cmbVON->count() > 0)
        return false;
    modSevMsgbox::ShowMsgBox(kKeineZiehungen, modSevMsgbox::vbInformation, "Ziehungsverlauf");
    return true;
}

// Brings boxes, positions and the Analyse button into line and tells whether the period holds at
// least one draw. It runs when a period box loses the focus or a complete week code has been
// typed.
bool Ziehungsverlauf::CheckPeriod()
{
    // an empty history has no period to be inverted
    if (keineZiehungen()) {
        cmd(ZiehungsverlaufButton::Analyse)->setEnabled(false);
        return false;
    }
    ReadPeriod();
    // the boxes show the entries the period takes
    quiet_ = true;
    // Position 3 is box index 2. A position outside the box is skipped, leaving the typed text as
    // it stands. With quiet_ set, these index changes do not reach periodChanged, which would
    // empty a list that still fits.
    if (VonPos >= 1 && VonPos <= cmbVON->count() && cmbVON->currentIndex() != VonPos - 1)
        cmbVON->setCurrentIndex(VonPos - 1);
    if (BisPos >= 1 && BisPos <= cmbBis->count() && cmbBis->currentIndex() != BisPos - 1)
        cmbBis->setCurrentIndex(BisPos - 1);
    quiet_ = false;
    // an empty period (first = last + 1) is as wrong as an inverted one
    if (AnzahlZiehungen <= 0)
        modSevMsgbox::ShowMsgBox("Die Von-Ziehung des Auswahlzeitraumes ist jünger als die Bis-Ziehung",
                                 modSevMsgbox::vbInformation, "Eingabefehler");
    // This is where Analyse gets switched off for an inverted period and on again for a valid one;
    // setAnalysisButtons leaves that button alone for this reason.
    cmd(ZiehungsverlaufButton::Analyse)->setEnabled(AnzahlZiehungen > 0);
    return AnzahlZiehungen > 0;
}

QString Ziehungsverlauf::BuildDrawListCaption() const
{
    if (cmbVON->count() == 0)
        return q(Spielname + " - Ziehungsverlauf - keine Ziehungen vorhanden");
    return q(zv::DrawListCaption(Spielname, cmbVON->currentText().toStdString(), cmbBis->currentText().toStdString(),
                                 chkSort->isChecked(), chkQuoten->isChecked()));
}

// Drops the list as soon as the controls no longer describe it and switches off the buttons that
// work on it, so no marking or export can run on rows of another period. The caption already shows
// the new choice. With box true the extract goes as well.
void Ziehungsverlauf::periodChanged(bool box)
{
    if (quiet_)
        return;
    liste_.Clear();
    setAnalysisButtons(false);
    Grid1->SetTitle(BuildDrawListCaption());
    if (box)
        SetupExtractGrid();
}

// Close and Analyse are left out: the window must stay closable, and Analyse is the way to fill
// the list again.
void Ziehungsverlauf::setAnalysisButtons(bool enabled)
{
    for (QPushButton* b : cmdButton)
        if (b != cmd(ZiehungsverlaufButton::Schliessen) && b != cmd(ZiehungsverlaufButton::Analyse))
            b->setEnabled(enabled);
}

void Ziehungsverlauf::ApplyYears()
{
    const int bis = cmbBis->currentIndex();
    // A field that reads as 0 counts as one year.
    const int jahre = std::max(1, wert(txtZeitraumInJahren->text()));
    // Without a matching start position nothing happens and the chosen period stays. Otherwise
    // setting the index runs periodChanged, which empties the list, and DoEvents lets pending
    // events through before the button's work starts.
    if (auto von = zv::VonPosFuerJahre(bis, jahre)) {
        cmbVON->setCurrentIndex(*von);
        DoEvents();
        ButtonClick(2);
    }
}

// A left click applies the number of years at once; another button opens the field to change it,
// but just while an extract is showing.
void Ziehungsverlauf::frameClick(Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        ApplyYears();
    } else if (Grid2->isVisibleTo(this)) {
        txtZeitraumInJahren->show();
        txtZeitraumInJahren->setFocus();
    }
}

// ---------------------------------------------------------------- grids

void Ziehungsverlauf::setupColumns(ui::Grid* g, bool quoten)
{
    g->Clear();
    QFont fett = g->View()->horizontalHeader()->font();
    fett.setBold(true);
    g->View()->horizontalHeader()->setFont(fett);
    // The option for the quotas decides the column set, so list and extract can differ in their
    // number of columns when it was changed between the two set-ups. TransferRowsToExtract allows
    // for that.
    for (const zv::SpaltenDef& s : zv::Spalten(quoten)) {
        const int c = ui::AddColumn(g, s);
        g->SetHeaderColors(c, Qt::black, zv::Trenner(c) ? kVerlaufGelb : QApplication::palette().color(QPalette::Button));
    }
}

// Cells are painted from the record, which holds text and marks together. To change a mark, alter
// the record's Stil and have the rows redrawn; a colour set straight on the grid cell would be
// lost at the next paint.
void Ziehungsverlauf::zeigeZeile(const zv::Ziehungszeile& z, ui::GridRow& r, bool auszug) const
{
    for (int c = 1; c <= static_cast<int>(r.cells.size()); ++c) {
        ui::GridCell& cell = r.Cell(c);
        cell.text = q(z.Text(c));
        const zv::Zellstil& stil = z.Stil(c);
        // A colour of the record wins over the separator colour. The separator shading applies to
        // the extract and ends with Trenner6.
        if (stil.back)
            cell.back = verlaufFarbe(*stil.back);
        else if (auszug && c <= ui::col(zv::Spalte::Trenner6) && zv::Trenner(c))
            cell.back = QApplication::palette().color(QPalette::Button);
        if (stil.fore)
            cell.fore = verlaufFarbe(*stil.fore);
        cell.bold = stil.fett;
    }
}

// Anything other than Grid1 yields the extract's records, so this must not be called with the pair
// table.
Ziehungsverlauf::Zeilen& Ziehungsverlauf::zeilenVon(const ui::Grid* g)
{
    return g == Grid1 ? liste_ : auszug_;
}

// Entry r - 1 belongs to shown row r, in the order after any sort. The result holds plain pointers
// into the records, so use it before the records are replaced; markButton and
// PositionalNumberSearch write marks through it.
zv::Gezeigt Ziehungsverlauf::gezeigt(Zeilen& zeilen)
{
    zv::Gezeigt out;
    out.reserve(zeilen.Records().size());
    for (int r = 1; r <= zeilen.Count(); ++r)
        out.push_back(&zeilen.Shown(r));
    return out;
}

std::vector<zv::Zahlenzeile> Ziehungsverlauf::AuszugZahlen() const
{
    std::vector<zv::Zahlenzeile> out;
    // Walks the shown rows and not the stored records, so the numbers come out in the order seen
    // on screen after a sort.
    for (int r = 1; r <= auszug_.Count(); ++r)
        out.push_back(zv::ZahlenVon(auszug_.Shown(r)));
    return out;
}

std::vector<std::string> Ziehungsverlauf::AuszugKennungen() const
{
    std::vector<std::string> out;
    for (int r = 1; r <= auszug_.Count(); ++r)
        out.push_back(auszug_.Shown(r).Text(ui::col(zv::Spalte::TippID)));
    return out;
}

std::string Ziehungsverlauf::VonText() const
{
    return cmbVON->currentText().trimmed().toStdString();
}

std::string Ziehungsverlauf::BisText() const
{
    return cmbBis->currentText().trimmed().toStdString();
}

// Starts a fresh, empty extract and makes it visible. Both number searches call this first and so
// replace the extract; the date search and the speed marker do not, so their rows are added to
// what is already there.
void Ziehungsverlauf::SetupExtractGrid()
{
    setupColumns(Grid2, chkQuoten->isChecked());
    auszug_.Clear();
    Grid2->SetTitle(q(Spielname + "-Auszug"));
    Grid2->show();
    StatusBar1->SetText(4, "");
}

void Ziehungsverlauf::FillDrawHistory()
{
    std::string fehler;
    const auto alle = zv::LeseZiehungen(gZiehungsDatei, &fehler);
    // The whole file is read and the period is then cut out by VonPos and BisPos, so ReadPeriod
    // must have run for the current boxes. If the number of euro numbers is not set, 12 is
    // assumed.
    verlauf_ = zv::FillDrawHistory(alle, VonPos, BisPos, chkSort->isChecked(), chkQuoten->isChecked(),
                                   gAnzStars > 0 ? gAnzStars : 12, lotterie::Aktuell());
    AnzahlSaetze = verlauf_.anzahlSaetze;
    Grid1->SetRedraw(false);
    setupColumns(Grid1, chkQuoten->isChecked());
    // Loading widths has to wait until setupColumns has created the columns they belong to.
    if (!gControlsIni.empty())
        Grid1->LoadColumnWidths("TIRVO2022", kBreitenSection, "ColWidths", gControlsIni);
    const int n = static_cast<int>(verlauf_.zeilen.size());
    std::vector<zv::Ziehungszeile> zeilen;
    zeilen.reserve(verlauf_.zeilen.size());
    // The rows are moved into the list with empty styles, so the list starts without marks.
    // Afterwards verlauf_ keeps its other results, from which EuroPairTable is built, but no rows;
    // the count n is taken before for that reason.
    for (zv::Zeile& z : verlauf_.zeilen)
        zeilen.push_back({std::move(z), {}});
    verlauf_.zeilen.clear();
    liste_.Set(std::move(zeilen));
    Grid1->SetRedraw(true);
    // Selects the last row, so the list opens at its end. An empty list has no such row.
    if (n > 0)
        Grid1->SetCurrentCell(n, ui::col(zv::Spalte::Nr));
    Grid1->SetTitle(BuildDrawListCaption());
    StatusBar1->SetText(5, q(ModTools::FormatAnzahl(n)));
    StatusBar1->SetToolTip(5, "Anzahl analysierter Ziehungen");
}

void Ziehungsverlauf::EuroPairTable()
{
    Grid3->Clear();
    Grid3->SetTitle(QString::fromUtf8("€Zahlen-Analyse ") + cmbVON->currentText().trimmed() + "-" +
                    cmbBis->currentText().trimmed());
    using K = PaarKopfSpalte;
    Grid3->SetRowHeaderColumn(ui::col(K::Paar), QString::fromUtf8("€1.€2"), 900);
    Grid3->SetRowHeaderColumn(ui::col(K::Anzahl), "Anz.", 700);
    // The number of the last header column doubles as the count of header columns, so a further
    // one would have to be used here in place of Anzahl. In the next call the minus sign addresses
    // a header column instead of a data column.
    Grid3->SetRowHeaderCols(ui::col(K::Anzahl));
    Grid3->SetColumnNumeric(-ui::col(K::Anzahl), true);
    ui::AddColumns(Grid3, kZiehungsverlaufPaare);
    // Built from the results of the last FillDrawHistory, not from the rows on screen, so sorting
    // or marking the list has no effect on the pairs.
    paare_.Set(zv::EuroPairRows(verlauf_));
    Grid3->SetRowHeaderFooter(ui::col(K::Paar), QString::number(paare_.Count()));
    Grid3->SetRowHeaderFooter(ui::col(K::Anzahl), QString::number(verlauf_.gelesen));
    Grid3->show();
    Grid3->raise();
    updateReportItems();
}

void Ziehungsverlauf::TransferRowsToExtract(const std::vector<int>& rows)
{
    // many rows repaint the extract once
    Grid2->SetRedraw(false);
    // Limits the copy to columns both grids have, because a toggled quota option rebuilds the list
    // but leaves an existing extract with its old columns.
    const int cols = std::min(Grid1->Cols(), Grid2->Cols());
    const zv::Ziehungszeile keine;
    // Rows are 1-based and refer to the shown order. A number outside the list adds an empty row
    // instead of being skipped.
    for (int row : rows)
        auszug_.Append(zv::AuszugsZeile(liste_.Valid(row) ? liste_.Shown(row) : keine, cols));
    Grid2->SetRedraw(true);
    // Counts the whole extract, not just this transfer: with 5 rows present and 3 added it reports
    // 8.
    StatusBar1->SetText(4, q(ModTools::FormatAnzahl(Grid2->Rows())) +
                               QString::fromUtf8(" wurden in die rechte Auszugstabelle übertragen."));
}

void Ziehungsverlauf::UpdateExtractFooter()
{
    for (int c = 2; c <= Grid2->Cols(); ++c) {
        // Counts go under the Nr column and the columns from Ez5 on, separators excluded. The
        // figure is the number of rows whose cell in that column is not empty, so 10 rows with 4
        // empty cells give 6.
        if ((c != ui::col(zv::Spalte::Nr) && c < ui::col(zv::Spalte::Ez5)) || zv::Trenner(c))
            continue;
        int n = 0;
        for (const zv::Ziehungszeile& z : auszug_.Records())
            n += !z.Text(c).empty();
        Grid2->SetFooterText(c, q(ModTools::FormatAnzahl(n)));
    }
}

// ---------------------------------------------------------------- buttons

QPushButton* Ziehungsverlauf::cmd(ZiehungsverlaufButton b) const
{
    return ui::at(cmdButton, b);
}

// The index must be a valid slot of cmdButton, as it is not checked. Menu buttons that open their
// own menu pass openMenu as false, so just the preparation below runs; other callers can have the
// menu opened here.
void Ziehungsverlauf::ButtonClick(int index, bool openMenu)
{
    QPushButton* b = cmdButton[static_cast<size_t>(index)];
    // the bar shows over the button that started the work
    if (b) {
        // Qt hides a widget when it gets a new parent, so the visibility has to be set again after
        // the move. The bar shows only when its value is above 0.
        sevProgressBar1->setParent(b->parentWidget());
        sevProgressBar1->setGeometry(b->x(), sevProgressBar1->y(), b->width(), sevProgressBar1->height());
        sevProgressBar1->setVisible(sevProgressBar1->value() > 0);
    }
    using K = ZiehungsverlaufButton;
    switch (static_cast<K>(index)) {
    case K::Schliessen:
        close();
        break;
    case K::Abbrechen:
        // during a run its scope takes the click (a workbook's asks first)
        if (!IsBusy())
            b->hide();
        break;
    case K::Analyse:
        StatusBar1->SetText(4, "");
        // Refreshes the stored positions before one of the menu entries is chosen.
        ReadPeriod();
        if (openMenu)
            static_cast<ui::MenuButton*>(b)->ShowMenu();
        break;
    case K::Wiederholungen:
    case K::Zwillinge:
    case K::Summe51:
        markButton(index);
        break;
    case K::Report:
    case K::Export:
        updateReportItems();
        if (openMenu)
            static_cast<ui::MenuButton*>(b)->ShowMenu();
        break;
    default:
        break;
    }
}

void Ziehungsverlauf::ButtonMenuItemClick(int button, int item)
{
    // analyses, reports and exports of no draws would only show an empty period
    if (keineZiehungen())
        return;
    using K = ZiehungsverlaufButton;
    const auto knopf = static_cast<K>(button);
    if (knopf == K::Report && item == 1)
        DrawListHtmlReport();
    else if (knopf == K::Report && item == 3)
        ShowSummary();
    else if (knopf == K::Export && item == 1)
        SaveDrawListAsTipList();
    else if (knopf == K::Report && item == 2)
        EuroPairReport();
    else if (knopf == K::Export && item == 2)
        ExportDrawListToSpreadsheet();
    // From here on just the two entries of Analyse are left: 1 builds the pair table and ends, 2
    // goes on to read the period and fill the list.
    if (knopf != K::Analyse)
        return;
    if (item == 1) {
        EuroPairTable();
        return;
    }
    if (item != 2)
        return;
    ReadPeriod();
    {
        // nothing else acts while the list fills
        ui::RunScope run(this);
        // The inner block ends the run before the loop below enables the buttons.
        FillDrawHistory();
    }
    // a filled list has its markings, reports and exports
    for (QPushButton* b : cmdButton)
        b->setEnabled(true);
}

void Ziehungsverlauf::markButton(int index)
{
    // Fewer than two rows are not marked; the buttons and the existing marks then stay as they
    // are.
    const int rows = Grid1->Rows();
    if (rows < 2)
        return;
    using K = ZiehungsverlaufButton;
    const auto knopf = static_cast<K>(index);
    const K markierungen[] = {K::Wiederholungen, K::Zwillinge, K::Summe51};
    for (K k : markierungen)
        cmd(k)->setEnabled(false);
    // Both containers are in shown order, so entry r of zahlen and of zeilen describe the same
    // draw. The functions in zv see just the numbers, and their row numbers lead back to the
    // records through zeilen.
    const zv::Gezeigt zeilen = gezeigt(liste_);
    zv::Zahlenzeilen zahlen(zeilen.size());
    for (size_t r = 0; r < zeilen.size(); ++r)
        for (int c = 0; c < 5; ++c)
            zahlen[r][static_cast<size_t>(c)] = wert(zeilen[r]->Text(ui::col(zv::Spalte::Z1) + c));
    // each button starts from plain number cells
    for (zv::Ziehungszeile* z : zeilen)
        for (int c = ui::col(zv::Spalte::Z1); c <= ui::col(zv::Spalte::Z5); ++c) {
            // Clears back and text colour of the five main numbers, nothing else. Bold type stays,
            // and so does a purple mark that a positional search left on a euro number.
            z->Stil(c).back.reset();
            z->Stil(c).fore.reset();
        }
    const zv::Markierungen m = knopf == K::Wiederholungen ? zv::Wiederholungen(zahlen)
                               : knopf == K::Zwillinge    ? zv::Zwillinge(zahlen)
                                            : zv::Summenpaare(zahlen, 51);
    for (const zv::Markierung& z : m.zellen) {
        // Marks count rows from 1, the vector from 0. A mark without a text colour leaves the
        // cell's default, which the reset above has restored.
        zv::Zellstil& stil = zeilen[static_cast<size_t>(z.zeile - 1)]->Stil(z.spalte);
        stil.back = z.back;
        if (z.fore)
            stil.fore = *z.fore;
    }
    // The styles were changed behind the grid's back, so the rows must be told to repaint.
    liste_.ChangedAll();
    const char* was = knopf == K::Wiederholungen ? " Wiederholungen markiert"
                      : knopf == K::Zwillinge    ? " Zwillinge markiert"
                                                                        : " Zahlenpaare mit der Summe 51 markiert";
    StatusBar1->SetText(4, QString::number(m.anzahl) + was);
    for (K k : markierungen)
        cmd(k)->setEnabled(true);
}

void Ziehungsverlauf::QuotaRanking()
{
    if (gHauptIni.empty())
        return;
    const std::string alt = platform::profile::GetString("QUOTEN_RANKING", Spielname, "", gHauptIni);
    std::string fehler;
    const auto alle = zv::LeseZiehungen(gZiehungsDatei, &fehler);
    // A failed read leaves the stored ranking as it is instead of replacing it with one from
    // incomplete data. The old entry and the number of draws decide whether a new one is due,
    // which spares the calculation at most openings.
    if (!fehler.empty() || !zv::QuotaRankingFaellig(static_cast<int>(alle.size()), alt))
        return;
    platform::profile::WriteString("QUOTEN_RANKING", Spielname, zv::QuotaRanking(alle), gHauptIni);
}

// ---------------------------------------------------------------- panels

void Ziehungsverlauf::emphasis(const std::vector<QCheckBox*>& boxes)
{
    for (QCheckBox* c : boxes) {
        QFont f = c->font();
        f.setBold(c->isChecked());
        c->setFont(f);
    }
}

void Ziehungsverlauf::command1Click(int index)
{
    using S = SuchleistenButton;
    switch (static_cast<S>(index)) {
    case S::SpeedmarkerUebernahme:
        SpeedMarkerTransfer();
        // Needed although SpeedMarkerTransfer hides the panel itself, because that method returns
        // early when no position is chosen.
        picSpeedmarker->hide();
        break;
    case S::SpeedmarkerAbbrechen:
        picSpeedmarker->hide();
        break;
    case S::DatumSchliessen:
        Picture2->hide();
        break;
    case S::DatumSuchen:
        // The panel stays open, so several date searches can be added to the extract one after
        // another.
        DateSearch();
        break;
    default:
        break;
    }
    // Runs after closing a panel too, so the footer is recounted and the function keys work again
    // at once.
    UpdateExtractFooter();
    Grid1->View()->setFocus();
}

void Ziehungsverlauf::DateSearch()
{
    ReadPeriod();
    Grid1->SetRedraw(false);
    zv::DatumKriterien k;
    // The pointers let the loop fill day, month and week in the order of the check boxes. A box
    // that is not ticked leaves its criterion without a value, which is different from a value of
    // 0.
    std::optional<int>* felder[3] = {&k.tag, &k.monat, &k.woche};
    for (int i = 0; i < 3; ++i)
        if (sevCheck3[static_cast<size_t>(i)]->isChecked())
            *felder[i] = wert(txtDatePart[static_cast<size_t>(i)]->text());
    std::vector<std::pair<std::string, std::string>> zeilen;
    for (const zv::Ziehungszeile* z : gezeigt(liste_))
        zeilen.emplace_back(z->Text(ui::col(zv::Spalte::Woche)), z->Text(ui::col(zv::Spalte::Datum)));
    const auto rows = zv::DateSearch(zeilen, k, sevCheck2[2]->isChecked(), sevCheck2[3]->isChecked());
    auto status = [this](const QString& t) {
        StatusBar1->SetText(5, t);
        // Widens the panel to the text, 100 twips per character plus one spare: "Datum-Suche
        // beendet" has 19 characters and gets 2000.
        StatusBar1->SetWidth(5, (static_cast<int>(t.size()) + 1) * 100);
    };
    status("Datum-Suche " + QString::number(rows.size()) + " wird verarbeitet, bitte warten...");
    TransferRowsToExtract(rows);
    Grid1->SetRedraw(true);
    if (Grid1->Rows() > 0)
        Grid1->SetCurrentCell(1, Grid1->CurrentCol());
    status("Datum-Suche beendet");
}

namespace {

// Expects exactly the seven search fields, five main numbers and then two euro numbers, because
// the loop does not check the size.
std::array<int, 7> felderWerte(const std::vector<QLineEdit*>& felder)
{
    std::array<int, 7> w{};
    for (size_t k = 0; k < 7; ++k)
        w[k] = wert(felder[k]->text());
    return w;
}

// Maps a field or position index from 0 to 6 to its grid column: 2 gives Z1 + 2, 6 gives E1 + 1.
// The search fields, the position box and the header highlight share this mapping, so they must
// keep the same order.
int feldSpalte(int k)
{
    return k < 5 ? ui::col(zv::Spalte::Z1) + k : ui::col(zv::Spalte::E1) + (k - 5);
}

} // namespace

namespace {

// Turns the shown rows into a table of seven numbers each, laid out like the search fields, so
// that column k of a row can be compared with field k. Entry 0 is shown row 1.
zv::Suchzeilen suchzeilen(const zv::Gezeigt& zeilen)
{
    zv::Suchzeilen out(zeilen.size());
    for (size_t r = 0; r < zeilen.size(); ++r)
        for (int k = 0; k < 7; ++k)
            out[r][static_cast<size_t>(k)] = wert(zeilen[r]->Text(feldSpalte(k)));
    return out;
}

std::array<std::string, 7> felderTexte(const std::vector<QLineEdit*>& felder)
{
    std::array<std::string, 7> t;
    for (size_t k = 0; k < 7; ++k)
        t[k] = felder[k]->text().toStdString();
    return t;
}

} // namespace

void Ziehungsverlauf::PositionalNumberSearch()
{
    ui::WaitCursor sanduhr;
    SetupExtractGrid();
    const auto felder = felderWerte(txtSeekNumber);
    const zv::Gezeigt zeilen = gezeigt(liste_);
    const auto rows = zv::PositionalNumberSearch(suchzeilen(zeilen), felder);
    // Colours the searched positions in the list itself, for fields with a number above 0 alone.
    // Rows count from 1, hence r - 1. The marks are set before the transfer, which reads the same
    // records.
    for (int r : rows)
        for (int k = 0; k < 7; ++k)
            if (felder[static_cast<size_t>(k)] > 0)
                zeilen[static_cast<size_t>(r - 1)]->Stil(feldSpalte(k)).back = zv::kLila;
    liste_.ChangedAll();
    TransferRowsToExtract(rows);
    Grid2->SetTitle("gesuchte Zahlen: " + q(zv::SearchNumbersText(felderTexte(txtSeekNumber))));
}

void Ziehungsverlauf::NumberSearch()
{
    const auto rows = zv::NumberSearch(suchzeilen(gezeigt(liste_)), felderWerte(txtSeekNumber), gAnzStars > 0 ? gAnzStars : 12);
    // No result at all is not the same as an empty one: without a result the extract stays as it
    // was, while an empty list of rows still clears it and shows that nothing was found.
    if (!rows)
        return;
    ui::WaitCursor sanduhr;
    SetupExtractGrid();
    TransferRowsToExtract(*rows);
    Grid2->SetTitle("gesuchte Zahlen: " + q(zv::SearchNumbersText(felderTexte(txtSeekNumber))));
}

void Ziehungsverlauf::HighlightSearchColumn(int k, bool on)
{
    const int c = feldSpalte(k);
    // With fewer columns than this field needs there is no header to colour. Switching off
    // restores the button colour that setupColumns gives ordinary columns.
    if (c > Grid1->Cols())
        return;
    const QColor back = !on ? QApplication::palette().color(QPalette::Button)
                        : k == 6 ? kHellorange
                                 : QApplication::palette().color(QPalette::Base);
    Grid1->SetHeaderColors(c, Qt::black, back);
}

void Ziehungsverlauf::UpdateSpeedMarkerButton()
{
    ui::at(Command1, SuchleistenButton::SpeedmarkerUebernahme)->setEnabled(false);
    // The limit depends on the chosen position, as euro numbers have a smaller range than main
    // numbers. A value of 0 does not pass, so an empty field keeps the transfer locked.
    const int limit = zv::SpeedMarkerLimit(txtPos->currentText().toStdString(), gAnzStars > 0 ? gAnzStars : 12);
    const int v = wert(txtZahl->text());
    ui::at(Command1, SuchleistenButton::SpeedmarkerUebernahme)->setEnabled(v > 0 && v <= limit);
}

void Ziehungsverlauf::SpeedMarkerTransfer()
{
    ReadPeriod();
    const int n = vb::CLng(vb::Val(txtZahl->text().toStdString()));
    const int i = txtPos->currentIndex();
    // Without a chosen position there is no column to search. This comes before redrawing is
    // switched off, so the early return does not leave the list frozen.
    if (i < 0)
        return;
    const int spalte = feldSpalte(i);
    Grid1->SetRedraw(false);
    std::vector<std::string> zellen;
    for (const zv::Ziehungszeile* z : gezeigt(liste_))
        zellen.push_back(z->Text(spalte));
    // The two flags ask for the draw after a hit and for the hit itself; with both set, both kinds
    // are requested.
    TransferRowsToExtract(zv::SpeedMarker(zellen, n, sevCheck2[0]->isChecked(), sevCheck2[1]->isChecked()));
    Grid1->SetRedraw(true);
    if (Grid1->Rows() > 0)
        Grid1->SetCurrentCell(1, Grid1->CurrentCol());
    picSpeedmarker->hide();
}

// ---------------------------------------------------------------- keys and mouse

bool Ziehungsverlauf::functionKey(ui::Grid* grid, const QString& text)
{
    // Returns true when the key was used, and eventFilter then swallows it. The letters are
    // compared in lower case. From the extract only s works; from the list a key is refused while
    // a panel is open, so two panels do not open on top of each other from there.
    if (Grid1->Rows() < 1 || !Grid2->isVisibleTo(this))
        return false;
    if (grid == Grid2) {
        if (text != "s")
            return false;
        picSpeedmarker->show();
        picSpeedmarker->raise();
        return true;
    }
    if (Picture2->isVisibleTo(this) || picSuche->isVisibleTo(this) || picSpeedmarker->isVisibleTo(this))
        return false;
    if (text == "d") {
        Picture2->show();
        Picture2->raise();
    } else if (text == "f") {
        picSuche->show();
        picSuche->raise();
        txtSeekNumber[0]->setFocus();
    } else if (text == "s" || text == "i") {
        picSpeedmarker->show();
        picSpeedmarker->raise();
    } else {
        return false;
    }
    return true;
}

void Ziehungsverlauf::zeitraumGetippt(QComboBox* c)
{
    // Typing passes through here while the entry is still incomplete; nothing happens until the
    // text is a full week code. It is then exchanged for the matching date and the period is
    // checked at once, without waiting for the focus to leave.
    if (!ModTools::IsWeekCode(c->currentText().toStdString()))
        return;
    ModTools::ComboTakeDate(c);
    CheckPeriod();
    Grid1->SetTitle(BuildDrawListCaption());
}

bool Ziehungsverlauf::eventFilter(QObject* watched, QEvent* event)
{
    // the status bar comes last: before, the controls are being built
    if (!StatusBar1)
        return ui::Form::eventFilter(watched, event);
    const auto type = event->type();
    // function keys and Home/End of the grids
    for (ui::Grid* g : {Grid1, Grid2}) {
        if ((watched != g && watched != g->View()) || type != QEvent::KeyPress)
            continue;
        auto* k = static_cast<QKeyEvent*>(event);
        // Moves by rows and keeps the column. Returning true keeps the key from the view, which
        // would otherwise move within the row.
        if (g == Grid1 && (k->key() == Qt::Key_Home || k->key() == Qt::Key_End) && Grid1->Rows() > 0) {
            const int r = k->key() == Qt::Key_End ? Grid1->Rows() : 1;
            Grid1->SetCurrentCell(r, Grid1->CurrentCol());
            Grid1->ScrollToRow(r);
            return true;
        }
        return functionKey(g, k->text()) || ui::Form::eventFilter(watched, event);
    }
    // the period boxes (their keys go through their own rules)
    for (QComboBox* c : {cmbVON, cmbBis}) {
        if (watched != c)
            continue;
        if (type == QEvent::FocusIn) {
            modComboLoader::SelectAllText(c);
        } else if (type == QEvent::FocusOut) {
            // The period is checked on leaving a box and not during typing, so a half-typed date
            // brings up no message.
            CheckPeriod();
            Grid1->SetTitle(BuildDrawListCaption());
        }
        return false;
    }
    // The name alone is not enough, as the captions of the other grids are tested by the same
    // name; the parent tells them apart.
    if (type == QEvent::MouseButtonPress && watched->objectName() == "GridTitle" && watched->parent() == Grid1) {
        CaptionClick();
        return false;
    }
    if (type == QEvent::MouseButtonPress && watched->objectName() == "GridTitle" && watched->parent() == Grid2) {
        SetupExtractGrid();
        return false;
    }
    if (type == QEvent::MouseButtonPress && watched->objectName() == "GridTitle" && watched->parent() == Grid3) {
        Grid3->hide();
        return false;
    }
    if (watched == sevFrame2 && type == QEvent::MouseButtonPress) {
        frameClick(static_cast<QMouseEvent*>(event)->button());
        return false;
    }
    if (watched == txtZeitraumInJahren && type == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Enter and Escape are swallowed so that they end the input in this small field and do not
        // reach the window, where Escape would close a dialog.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            txtZeitraumInJahren->hide();
            ApplyYears();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            txtZeitraumInJahren->hide();
            return true;
        }
        return false;
    }
    if (watched == txtZahl && type == QEvent::KeyPress) {
        int key = ui::KeyAscii(*static_cast<QKeyEvent*>(event));
        // Keys without a character code, Enter and Escape go on as usual. The filter turns a
        // refused character into 0, and returning true then stops it; digits and backspace, code
        // 8, get through.
        if (key < 0 || key == 13 || key == 27)
            return false;
        ui::FilterKeyAscii(key, 0, 9, 8);
        return key == 0;
    }
    if (watched == txtZahl && type == QEvent::KeyRelease) {
        // Checked on release because the field does not yet contain the new digit when the key
        // goes down. Typing 7 and then 5 gives 75, which is set back to 50 with a message.
        if (wert(txtZahl->text()) > 50) {
            txtZahl->setText("50");
            modSevMsgbox::ShowMsgBox("Der erlaubte Zahlenbereich liegt zwischen 1 und50", modSevMsgbox::vbInformation,
                                     "Eingabefehler");
        }
        if (wert(txtZahl->text()) == 0)
            txtPos->setCurrentIndex(txtPos->count() - 1);
        return false;
    }
    for (int k = 0; k < static_cast<int>(txtSeekNumber.size()); ++k) {
        if (watched != txtSeekNumber[static_cast<size_t>(k)])
            continue;
        // The header of the matching list column lights up while its search field has the focus,
        // which shows the position that field stands for.
        if (type == QEvent::FocusIn)
            HighlightSearchColumn(k, true);
        else if (type == QEvent::FocusOut)
            HighlightSearchColumn(k, false);
        else if (type == QEvent::KeyPress) {
            int key = ui::KeyAscii(*static_cast<QKeyEvent*>(event));
            if (key < 0 || key == 13 || key == 9)
                return false;
            ui::FilterKeyAscii(key, 0, 9, 8);
            return key == 0;
        }
        return false;
    }
    return ui::Form::eventFilter(watched, event);
}

void ShowZiehungsverlauf()
{
    // The window lives on the stack, so showModal must not return before it is closed. After that
    // it is destroyed along with its child controls.
    Ziehungsverlauf form;
    ui::ToolHost::showModal(form);
}

} // namespace analysis
