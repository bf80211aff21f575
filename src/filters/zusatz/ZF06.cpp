/*
 * Lets the user tick some of the 243 modulations of five drawn numbers, each position being "-",
 * "0" or "+", and hands the ticked set to the base window as the filter criterion. The ticks in
 * the left-hand list are the selection itself: the click, search and random handlers read it as a
 * bit set, change it and write it back, or replace it outright. Loading has a fixed order, because
 * the draw grid supplies the codes from which the hits are counted, and the hit classes and
 * frequency choices rest on those counts. A shared flag keeps bulk changes to the lists from
 * setting off the click handlers.
 */
#include "filters/zusatz/ZF06.h"
#include "platform/FileAt.h"
#include "platform/ui/QtText.h"

#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "draws/modComboLoader.h"
#include "platform/ui/KeyFilter.h"
#include "draws/modDateiOperationen.h"
#include "platform/Twips.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridFind.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace zusatzfilter {

namespace {
// the hit grid's width at design
constexpr int kZF06GridWidth = 7275;

using Twips::ToPixels;

constexpr frmZusatzfilter::Layout kZF06Layout =
    frmZusatzfilter::LayoutOf<ZF06Button>("ZF06", "Controls ZF06", 6, true, 0);
// Width in twips, used for the first size in the constructor and again in Form_Load to centre the
// window on its owner.
constexpr int kWidth = 13300;

using ui::q;

// colours as the designed values give them (blue in the high byte)
QColor Bgr(unsigned v)
{
    // The lowest byte is red, the next green, the third blue: 0xC0E0FF gives red 255, green 224,
    // blue 192, a light orange. Passing the value on as RGB would swap red and blue.
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// Takes its measures in twips and converts them here. The parent owns the button, so nobody
// deletes it by hand.
QPushButton* NewZF06Button(QWidget* parent, const QString& name, const QString& caption, int left, int top, int w, int h)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog an auto-default button reacts to Enter; switched off, Enter in a number field
    // does not set off a selection.
    b->setAutoDefault(false);
    b->setGeometry(ToPixels(left), ToPixels(top), ToPixels(w), ToPixels(h));
    return b;
}

// Pads to two places so that the numbers line up in the grid: 7 becomes "07", 12 stays "12". The
// callers pass unsigned bytes, so a minus sign cannot occur.
std::string TwoDigitsZF06(int v)
{
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

} // namespace

// Builds and connects the controls once and leaves them without data; Form_Load fills them. The
// random generator is seeded here, once per window, so repeated random choices carry on one
// sequence instead of restarting it.
ZF06::ZF06(QWidget* parent) : frmZusatzfilter(kZF06Layout, parent), Zufall(std::random_device{}())
{
    resize(ToPixels(kWidth), ToPixels(8400));

    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setFont(QFont("Courier New", 10));
    List1->setGeometry(ToPixels(60), ToPixels(60), ToPixels(2595), ToPixels(6555));
    // itemChanged comes once for each changed tick. During a bulk change syncing_ is set and the
    // count is left to the caller, otherwise ShowCount would walk the whole list again for each
    // item.
    connect(List1, &QListWidget::itemChanged, this, [this] {
        if (!syncing_)
            ShowCount();
    });
    connect(List1, &QListWidget::itemClicked, this, [this] { ShowCount(); });

    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");
    Grid1->setGeometry(ToPixels(2700), ToPixels(60), ToPixels(kZF06GridWidth), ToPixels(6555));
    connect(Grid1, &ui::Grid::HeaderClick, this, &ZF06::HeaderClicked);
    connect(Grid1, &ui::Grid::CellClick, this, &ZF06::CellClicked);
    connect(Grid1->View()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowCurrentRow(); });
    // The key presses arrive at the inner view, not at the grid widget, so the filter for "#" and
    // "$" has to sit there.
    Grid1->View()->installEventFilter(this);

    // right-hand column: search field, hit-class list, hit table
    Picture3 = new QWidget(this);
    Picture3->setObjectName("Picture3");
    Label1 = new QLabel("Modulation gesucht", Picture3);
    Label1->setObjectName("Label1");
    Label1->setGeometry(ToPixels(60), ToPixels(60), ToPixels(1815), ToPixels(240));
    txtSearch = new QLineEdit(Picture3);
    txtSearch->setObjectName("txtSearch");
    txtSearch->setFont(QFont("Courier New", 10));
    txtSearch->installEventFilter(this);
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { TxtSearchChanged(); });
    Image1 = new QLabel(Picture3);
    Image1->setObjectName("Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(ToPixels(480)));
    Image1->installEventFilter(this);
    lstTreffer = new QListWidget(Picture3);
    lstTreffer->setObjectName("lstTreffer");
    lstTreffer->setFont(QFont("Courier New", 10));
    // Covers moving through the list with the keys. The row is -1 when the list is emptied, and
    // item(-1) would give a null pointer, hence the check.
    connect(lstTreffer, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!syncing_ && row >= 0)
            HitClassClicked(modZF06::HitClassOfLine(lstTreffer->item(row)->text().toStdString()));
    });
    // A click on the row that is already current changes no row and raises no currentRowChanged,
    // so the click is handled as well.
    connect(lstTreffer, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        if (!syncing_)
            HitClassClicked(modZF06::HitClassOfLine(it->text().toStdString()));
    });

    Grid2 = new ui::Grid(this);
    Grid2->setObjectName("Grid2");
    connect(Grid2, &ui::Grid::CellClick, this, [this](int row, int col, Qt::MouseButton b) {
        if (col == ui::col(ZF06HitCol::Tick) && b == Qt::LeftButton)
            HitRowTicked(row);
    });
    // Cancels editing in all columns but the tick, so the counts cannot be overwritten by hand.
    connect(Grid2, &ui::Grid::BeforeEdit, this, [](int, int col, bool& cancel) { cancel = col != ui::col(ZF06HitCol::Tick); });

    // position boxes: rows "-", "0", "+", columns positions 1 to 5
    Picture2 = new QWidget(this);
    Picture2->setObjectName("Picture2");
    Picture2->resize(ToPixels(1860), ToPixels(780));
    const char* rowLabels[3] = {"-", "0", "+"};
    for (int r = 0; r < 3; ++r) {
        auto* l = new QLabel(rowLabels[r], Picture2);
        l->setObjectName(QString("Label%1").arg(r + 2));
        l->setGeometry(ToPixels(300), ToPixels(60 + 240 * r), ToPixels(240), ToPixels(195));
    }
    // class k of a symbol: 0 "0", 1 "-", 2 "+"
    const struct {
        const char* name;
        std::array<QCheckBox*, 5>* boxes;
        // The row on the screen and the class number differ: "-" stands in row 0 but is class 1,
        // and "0" stands in row 1 but is class 0. Mixing them up would select the wrong symbol.
        int row, k;
    } rows[3] = {{"chkM", &chkM, 0, 1}, {"chkN", &chkN, 1, 0}, {"chkP", &chkP, 2, 2}};
    for (const auto& r : rows) {
        for (int p = 1; p <= 5; ++p) {
            auto* c = new QCheckBox(Picture2);
            c->setObjectName(ui::ElementName(r.name, p - 1));
            c->setGeometry(ToPixels(600 + 240 * (p - 1)), ToPixels(60 + 240 * r.row), ToPixels(195), ToPixels(195));
            c->setChecked(true);
            const int k = r.k;
            // clicked is raised by the user's click but not by setChecked, so restoring or
            // clearing the boxes by code leaves the selection alone.
            connect(c, &QCheckBox::clicked, this, [this, k, p](bool on) { PositionClicked(k, p, on); });
            (*r.boxes)[static_cast<size_t>(p - 1)] = c;
        }
    }

    // the tool and button row
    picButton->resize(ToPixels(8760), ToPixels(780));
    chkEinsNeutral = new QCheckBox("Die Zahl 1 neutral werten", picButton);
    chkEinsNeutral->setObjectName("chkEinsNeutral");
    chkEinsNeutral->setGeometry(0, ToPixels(30), ToPixels(3255), ToPixels(195));
    chkEinsNeutral->setVisible(false);
    Text1 = new QLineEdit(picButton);
    Text1->setObjectName("Text1");
    Text1->setMaxLength(3);
    Text1->setGeometry(0, ToPixels(300), ToPixels(615), ToPixels(315));
    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1Changed(); });
    cmdZufall = NewZF06Button(picButton, "cmdZufall", "Z", 660, 300, 315, 315);
    cmdZufall->setToolTip("Z\nmarkiert die vorgegebene Anzahl Modulationen per Zufall");
    connect(cmdZufall, &QPushButton::clicked, this, [this] { SelectAtRandom(); });
    const char* hl[2] = {"H", "N"};
    const char* hlTips[2] = {"H\nmarkiert die meistgezogenen Modulationen",
                             "N\nmarkiert die am wenigsten gezogenen Modulationen"};
    for (int i = 0; i < 2; ++i) {
        QPushButton* b = NewZF06Button(picButton, ui::ElementName("cmdHighLow", i), hl[i], 1020 + 360 * i, 300, 315, 315);
        b->setToolTip(hlTips[i]);
        connect(b, &QPushButton::clicked, this, [this, i] { SelectByFrequency(i == 0); });
        cmdHighLow[static_cast<size_t>(i)] = b;
    }
    // The up button has index 0 but stands to the right of the number field, the down button to
    // its left: 1920 + 315 ends before the field at 2280, and the field ends at 2895, before 2940.
    const int markerLeft[2] = {2940, 1920};
    const char* markerTips[2] = {
        "Markiert\ndie gewählte Anzahl Modulationen oberhalb der gewählten -blau unterlegten- Ziehung",
        "Markiert\ndie gewählte Anzahl Modulationen unterhalb der gewählten -blau unterlegten- Ziehung"};
    for (int i = 0; i < 2; ++i) {
        QPushButton* b = NewZF06Button(picButton, ui::ElementName("cmdMarker", i), {}, markerLeft[i], 300, 315, 315);
        b->setIcon(style()->standardIcon(i == 0 ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
        b->setToolTip(markerTips[i]);
        // Stays off until TxtQueryChanged finds a number between 1 and the number of draws.
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, [this, i] { SelectByDraws(i == 0); });
        cmdMarker[static_cast<size_t>(i)] = b;
    }
    txtQuery = new QLineEdit(picButton);
    txtQuery->setObjectName("txtQuery");
    txtQuery->setMaxLength(4);
    txtQuery->setGeometry(ToPixels(2280), ToPixels(300), ToPixels(615), ToPixels(315));
    txtQuery->installEventFilter(this);
    connect(txtQuery, &QLineEdit::textChanged, this, [this] { TxtQueryChanged(); });

    // Indexes 0 and 4 share one place, as do 1 and 5, so of each pair only one can be seen at a
    // time.
    const int lefts[6] = {7200, 5640, 3480, 4080, 7200, 5640};
    for (int i = 0; i < 6; ++i)
        cmdButton[static_cast<size_t>(i)]->setGeometry(ToPixels(lefts[i]), ToPixels(240),
                                                        ToPixels(i == 2 ? 465 : 1500), ToPixels(435));
    ui::at(cmdButton, ZF06Button::SearchNext)->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ui::at(cmdButton, ZF06Button::SearchNext)->setEnabled(false);
    ui::at(cmdButton, ZF06Button::Clear)->setText("&Löschen");
    ui::at(cmdButton, ZF06Button::Close)->setToolTip("Schließen\ndes Mod3-Filterfensters ");
    ui::at(cmdButton, ZF06Button::Run)->setToolTip("Filtern\ndes Tipps unter der Berücksichtigung der festgelegten Filtereinstellungen");
    ui::at(cmdButton, ZF06Button::SearchNext)->setToolTip("Suche vorwärts\nden nächsten Datensatz mit der gesuchten Modulation.");
    ui::at(cmdButton, ZF06Button::Clear)->setToolTip("Löschen\naller gewählten Einstellungen");
    ui::at(cmdButton, ZF06Button::Cancel)->setToolTip("Schließen\ndes Mod3-Filterfensters ");
    ui::at(cmdButton, ZF06Button::TakeBack)->setToolTip("Rücknahme\nder Filterung");
    sevProgressBar1->setGeometry(ToPixels(4080), ToPixels(60), ToPixels(1500), ToPixels(135));
    // The empty field has not raised textChanged yet; the direct call makes the buttons that need
    // a number start disabled.
    Text1Changed();

    MenuPopUp = new QMenu("PopUp", this);
    MenuPopUp->setObjectName("MenuPopUp");
    QAction* all = ui::AddMenuItem(MenuPopUp, ui::ElementName("mnuPopup", 1), "Alle Anzeigen");
    connect(all, &QAction::triggered, this, [this] { ShowAllColumns(); });
    addAction(all);
}

// Runs in a fixed order: sort the draws, fill list and grid, count the hits, restore the control
// values, and last derive the ticks from the position boxes.
void ZF06::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    setWindowTitle("ZF06 - Mod3");
    sevProgressBar1->setValue(0);
    // While this is false, FindNextModulation does nothing and ShowDrawModulation shows no
    // message, so loading cannot set off either.
    Geladen = false;
    if (ui::clsToolTipDeluxe* tips = CreateTips(false)) {
        tips->AddControl(Text1, "Anzahl zu markierender Ziehungen");
        tips->AddControl(txtQuery, "Anzahl zu markierender Modulationen");
        tips->AddControl(lstTreffer,
                         "Durch klicken auf eine dieser Zeilen kann die entsprechende Anzahl Modulationen gewählt werden");
        tips->AddControl(txtSearch, "Die Ziehungen auf Häufigkeit dieser Modulation prüfen");
        for (int p = 1; p <= 5; ++p) {
            const std::string at = " an Position " + std::to_string(p) + " haben";
            tips->AddControl(chkM[static_cast<size_t>(p - 1)],
                             q("markiert alle diejenigen Modulationen welche ein Minuszeichen" + at));
            tips->AddControl(chkN[static_cast<size_t>(p - 1)],
                             q("markiert alle diejenigen Modulationen welche eine Null" + at));
            tips->AddControl(chkP[static_cast<size_t>(p - 1)],
                             q("markiert alle diejenigen Modulationen welche ein Pluszeichen" + at));
        }
        tips->AddControl(chkEinsNeutral, "Ist das Häkchen gesetzt wird die Zahl 1 neutral behandelt, d.h. die 1 wird "
                                         "als Minus+Null+Plus gewertet.");
    }
    // The global value holds when there is no owner. Otherwise the window is centred in twips: an
    // owner at 0 and 20000 wide gives (20000 - 13300) / 2 = 3350.
    int left = gChildLeft;
    if (QWidget* owner = parentWidget())
        left = Twips::FromPixels(owner->x()) + (Twips::FromPixels(owner->width()) - kWidth) / 2;
    ui::PlaceInChildArea(this, gChildTop, left, gChildHeight > 0 ? gChildHeight : 8400, kWidth);

    std::string sortierGrund;
    // FillDrawGrid reads the sorted file, so the sort has to succeed first. If it fails, the
    // modulation list stays empty, and CountModulationHits takes that as the sign that there are
    // no draws.
    if (modDateiOperationen::SortZiehungen(&sortierGrund)) {
        FillModulationList();
        FillDrawGrid();
    } else {
        modSevMsgbox::ShowMsgBox(modDateiOperationen::SortierFehlerText(sortierGrund), modSevMsgbox::vbCritical,
                                 modDateiOperationen::SortierFehlerTitel());
    }
    CountModulationHits();
    modSaveRestore::RestoreControlValues(this, "Controls ZF06", gControlsIni);
    chkEinsNeutral->setChecked(false);
    chkEinsNeutral->setVisible(false);
    // Must follow the restore, because positions() reads the boxes whose state may just have been
    // brought back. The freshly filled list has no ticks, so the boxes alone decide the first
    // selection.
    modZF06::Auswahl sel = Selection();
    modZF06::SelectByPositions(sel, positions());
    SetSelection(sel);
    Geladen = true;
    if (Grid1->Rows() > 0)
        Grid1->SetCurrentCell(Grid1->Rows(), ui::col(ZF06DrawCol::Modulation));
    SpaltenVersteckt = false;
    layoutControls();
}

void ZF06::Form_Activate()
{
    chkEinsNeutral->setChecked(false);
    chkEinsNeutral->setVisible(false);
}

// Sets cancel while a run is under way but does not reset it otherwise, so a refusal the caller
// already holds stays in force.
void ZF06::Form_QueryUnload(bool& cancel)
{
    // only the close button keeps the control values
    if (IsBusy())
        cancel = true;
}

// Finds the box for class k, 0 for "0", 1 for "-" and 2 for "+", at position p. p has to be 1 to
// 5: it is turned into an index without a check.
QCheckBox* ZF06::box(int k, int p) const
{
    const auto& row = k == 0 ? chkN : k == 1 ? chkM : chkP;
    return row[static_cast<size_t>(p - 1)];
}

// The result is indexed by class first, then by position counted from 0: the "-" box of position 3
// lands in [1][2].
modZF06::Positionen ZF06::positions() const
{
    modZF06::Positionen boxes{};
    for (int k = 0; k < 3; ++k)
        for (int p = 1; p <= 5; ++p)
            boxes[static_cast<size_t>(k)][static_cast<size_t>(p - 1)] = box(k, p)->isChecked();
    return boxes;
}

// Row i of the list stands for code i, and Selection and SetSelection rely on that. Sorting the
// list or putting another row in would tick the wrong modulations.
void ZF06::FillModulationList()
{
    syncing_ = true;
    List1->clear();
    for (int code = 0; code < modZF06::kModulations; ++code) {
        auto* it = new QListWidgetItem(q(modZF06::EntryText(code)), List1);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    syncing_ = false;
}

// Reads the sorted draws and builds three things in step: entry i of DrawCodes and of DrawPatterns
// belongs to grid row i + 1. Later lookups go by this offset, so a draw may not be left out of
// just one of them.
void ZF06::FillDrawGrid()
{
    DrawsWithOne = 0;
    DrawCodes.clear();
    DrawPatterns.clear();
    Grid1->Clear();
    Grid1->setFont(QFont("Verdana", 10));
    Grid1->SetRedraw(false);
    Grid1->AddColumn("zhgNr", "Z_Nr", 600);
    Grid1->AddColumn("zhgJ", "Jahr", 720);
    Grid1->AddColumn("kw", "KW", 420);
    Grid1->AddColumn("datum", "Datum", 1300);
    for (int k = 1; k <= 5; ++k)
        Grid1->AddColumn(QString("z%1").arg(k), QString("z%1").arg(k), 360);
    Grid1->AddColumn("e1", "€1", 360);
    Grid1->AddColumn("e2", "€2", 360);
    Grid1->AddColumn("ZhgMod", "Modulation", 1400);
    RecordFile<ZiehungSatz> file(gZiehungsDateiSortiert, true);
    // A file that did not open counts as empty; the grid then has its columns but no rows.
    const int64_t n = file.IsOpen() ? file.Count() : 0;
    std::vector<ZiehungSatz> all(static_cast<size_t>(std::max<int64_t>(0, n)));
    // The read may deliver fewer records than asked for, so the vector is cut to the number
    // received, and a negative result counts as none.
    const int64_t got = n > 0 ? file.ReadBlock(1, all.data(), n) : 0;
    all.resize(static_cast<size_t>(std::max<int64_t>(0, got)));
    file.Close();
    const QColor numbers = Bgr(0xC0E0FF), euros = Bgr(0xC0FFFF);
    for (size_t i = 0; i < all.size(); ++i) {
        const ZiehungSatz& z = all[i];
        // The text is split at the slash: "12/34" gives week 12 and year 34. Without a slash the
        // year stays empty and the whole text becomes the week, because min() turns npos into the
        // text's length.
        const std::string woche = z.WocheText();
        const size_t slash = woche.find('/');
        const std::string jahr = slash == std::string::npos ? std::string() : woche.substr(slash + 1);
        const std::string kw = woche.substr(0, std::min(slash, woche.size()));
        const int code = modZF06::CodeOf(z.Zahlen);
        // Counts how often the number 1 was drawn. The total is shown later in the footer of the
        // hit table.
        for (uint8_t v : z.Zahlen)
            if (v == 1)
                ++DrawsWithOne;
        DrawCodes.push_back(code);
        // The cells are parted by tabs and have to follow the order of the AddColumn calls above,
        // otherwise values slip into the wrong column.
        std::string line = std::to_string(i + 1) + "\t" + std::string(vb::Trim(jahr)) + "\t" +
                           std::string(vb::Trim(kw)) + "\t" + z.DatumText();
        for (uint8_t v : z.Zahlen)
            line += "\t" + TwoDigitsZF06(v);
        for (uint8_t v : z.Eurozahlen)
            line += "\t" + TwoDigitsZF06(v);
        DrawPatterns.push_back(modZF06::DrawPattern(z.Zahlen));
        line += "\t" + DrawPatterns.back();
        const int row = Grid1->AddItem(q(line));
        for (int c = ui::col(ZF06DrawCol::Z1); c <= ui::col(ZF06DrawCol::Z5); ++c) {
            Grid1->SetCellBackColor(row, c, numbers);
            Grid1->SetCellBold(row, c, true);
        }
        for (int c = ui::col(ZF06DrawCol::E1); c <= ui::col(ZF06DrawCol::E2); ++c)
            Grid1->SetCellBackColor(row, c, euros);
        Grid1->SetCellBold(row, ui::col(ZF06DrawCol::Modulation), true);
    }
    Grid1->SetRedraw(true);
    if (Grid1->Rows() > 0)
        Grid1->SetCurrentCell(Grid1->Rows(), ui::col(ZF06DrawCol::Modulation));
}

// Leaves redrawing switched off; CountModulationHits turns it on again after adding the rows.
// HitRows is emptied together with the grid because both are indexed by row.
void ZF06::InitHitGrid()
{
    Grid2->Clear();
    HitRows.clear();
    Grid2->setFont(QFont("Courier New", 10));
    Grid2->SetRedraw(false);
    Grid2->AddColumn("checkb", "", 240, ui::GridColumnType::CheckBox, true, true);
    Grid2->AddColumn("anz", "Anz.", 600);
    Grid2->AddColumn("sep0", "", 240);
    Grid2->AddColumn("mod", "Mods", 600);
    Grid2->AddColumn("sep1", "", 240);
    Grid2->AddColumn("sum", "Sum.", 700);
    Grid2->SetFooterVisible(true);
}

// Gets the hits of each modulation from the cache path or the codes of the draw grid, groups them
// by number of hits and fills the list and the hit table with the groups. It has to run after
// FillDrawGrid. Whether draws are there is judged by the full modulation list, which is filled
// only after a successful sort.
void ZF06::CountModulationHits()
{
    MaxHits = 0;
    const std::string path = modZF06::CachePath(lotterie::Aktuell());
    // no cache from a draw grid that could not be filled
    const bool drawsShown = List1->count() == modZF06::kModulations;
    // none is made without the draws: then it is not announced either
    if (drawsShown && platform::WhatLiesAt(path).kind == platform::FileKind::Nothing)
        modSevMsgbox::ShowMsgBox("Folgende Datei fehlt und muss deshalb neu erzeugt werden.\r\n\r\n" + path +
                                     "\r\n\r\nSie müssen nichts weiter unternehmen, bitte warten...",
                                 modSevMsgbox::vbInformation, "Fehlende Systemdatei");
    InitHitGrid();
    StatusBar1->SetText(4, "zähle Treffer der Modulationen");
    // Held in an optional so that the wait cursor can be dropped before the message boxes further
    // down instead of at the end of the method.
    std::optional<ui::WaitCursor> wait(std::in_place);
    const modZF06::CountResult r = modZF06::CountModulationHits(path, DrawCodes, drawsShown);
    Treffer = r.treffer;
    const std::vector<int32_t> classes = modZF06::HitClasses(Treffer.hits);
    // The index in classes is the number of hits, so the last index is the highest number of hits
    // a modulation has reached.
    MaxHits = static_cast<int32_t>(classes.size()) - 1;

    // Emptying and filling the list can change its current row, which would otherwise tick a whole
    // hit class.
    syncing_ = true;
    lstTreffer->clear();
    lstTreffer->setVisible(true);
    int64_t sum = 0;
    for (int32_t c = MaxHits; c >= 0; --c) {
        const int32_t b = classes[static_cast<size_t>(c)];
        lstTreffer->addItem(q(modZF06::HitClassLine(c, b, MaxHits)));
        // The leading tab leaves the tick column empty. Three hits reached by ten modulations give
        // the cells 3, x, 10, = and 30. The product is formed in 64 bits so that it cannot
        // overflow.
        const int row = Grid2->AddItem(QString("\t%1\tx\t%2\t=\t%3").arg(c).arg(b).arg(int64_t{c} * b));
        // Keeps hits and number of modulations for grid row n at index n - 1; HitRowTicked and
        // SettingsText look them up there.
        HitRows.emplace_back(c, b);
        Grid2->SetCellBackColor(row, ui::col(ZF06HitCol::Summe), Bgr(0xC0FFFF));
        Grid2->SetCellBold(row, ui::col(ZF06HitCol::Summe), true);
        sum += int64_t{c} * b;
    }
    syncing_ = false;
    Grid2->SetRedraw(true);
    const QString footer[6] = {"+", QString::number(DrawsWithOne), "x", "Eins", "=", QString::number(sum)};
    for (int c = 1; c <= 6; ++c)
        Grid2->SetFooterText(c, footer[c - 1]);
    wait.reset();
    StatusBar1->SetText(4, {});
    if (!r.unlesbar.empty())
        modSevMsgbox::ShowMsgBox(r.unlesbar + "\r\n\r\nDie Treffer wurden gezählt; die Datei bleibt, wie sie ist.",
                                 modSevMsgbox::vbExclamation, "Dateifehler");
    if (!r.error.empty())
        modSevMsgbox::ShowMsgBox("Die Datei konnte nicht geschrieben werden:\r\n" + r.error,
                                 modSevMsgbox::vbExclamation, "Dateifehler");
}

// Bit i is the tick of list row i. With an empty list, as after a failed sort, the loop does not
// run and nothing is selected.
modZF06::Auswahl ZF06::Selection() const
{
    modZF06::Auswahl sel;
    const int n = std::min(List1->count(), modZF06::kModulations);
    for (int i = 0; i < n; ++i)
        sel.set(static_cast<size_t>(i), List1->item(i)->checkState() == Qt::Checked);
    return sel;
}

// Writes the whole set back, touching only the ticks that differ, and counts once at the end
// instead of once per item. An empty set clears the list.
void ZF06::SetSelection(const modZF06::Auswahl& sel)
{
    syncing_ = true;
    const int n = std::min(List1->count(), modZF06::kModulations);
    for (int i = 0; i < n; ++i) {
        const Qt::CheckState want = sel.test(static_cast<size_t>(i)) ? Qt::Checked : Qt::Unchecked;
        if (List1->item(i)->checkState() != want)
            List1->item(i)->setCheckState(want);
    }
    syncing_ = false;
    ShowCount();
}

void ZF06::ShowCount()
{
    const auto n = Selection().count();
    // The filter can be started only with at least one modulation ticked and no run under way.
    ui::at(cmdButton, ZF06Button::Run)->setEnabled(n > 0 && !IsBusy());
    const std::string text = std::to_string(n) + " Modulation(en) sind gewählt";
    StatusBar1->SetText(3, q(text));
    // The panel grows with its text: the 31 characters for 243 modulations give 3100 + 200 = 3300.
    StatusBar1->SetWidth(3, 100 * static_cast<int>(vb::CharCount(text)) + 200);
}

void ZF06::ShowCurrentRow()
{
    const int row = Grid1->CurrentRow();
    if (row < 1)
        return;
    StatusBar1->SetText(5, q(ModTools::FormatAnzahl(row) + "/" + ModTools::FormatAnzahl(Grid1->Rows())));
}

// Clearing a box needs only its own class and position. Setting one passes the state of all
// fifteen boxes, which already includes the new tick, because clicked comes after the change. Both
// start from the current selection, so ticks made another way are taken into account.
void ZF06::PositionClicked(int k, int p, bool on)
{
    modZF06::Auswahl sel = Selection();
    if (!on) {
        modZF06::UnselectPosition(sel, p, k);
    } else {
        modZF06::SelectByPositions(sel, positions());
    }
    SetSelection(sel);
}

// Only adds a class to the selection; taking one away again is done by clearing its tick in the
// hit table. A negative class number changes nothing.
void ZF06::HitClassClicked(int32_t c)
{
    if (c < 0)
        return;
    modZF06::Auswahl sel = Selection();
    modZF06::SelectHitClass(sel, Treffer.hits, c, true);
    SetSelection(sel);
}

void ZF06::HitRowTicked(int row)
{
    std::optional<ui::WaitCursor> wait(std::in_place);
    modZF06::Auswahl sel = Selection();
    // The row is counted from 1 and checked against HitRows, so a click outside the data rows
    // changes nothing.
    if (row < 1 || row > static_cast<int>(HitRows.size()))
        return;
    modZF06::SelectHitClass(sel, Treffer.hits, HitRows[static_cast<size_t>(row - 1)].first,
                           Grid2->CellChecked(row, ui::col(ZF06HitCol::Tick)));
    SetSelection(sel);
    wait.reset();
}

// Replaces the selection by as many modulations as Text1 asks for, the most or the least drawn
// ones. A highest hit count of 0 means there is nothing to rank yet, so the hits are counted
// first.
void ZF06::SelectByFrequency(bool high)
{
    if (MaxHits == 0)
        CountModulationHits();
    std::optional<ui::WaitCursor> wait(std::in_place);
    SetSelection(modZF06::SelectByFrequency(Treffer.hits, Text1->text().toInt(), high));
    wait.reset();
}

// Starts from an empty set, so the previous ticks are replaced even when the number is refused.
void ZF06::SelectAtRandom()
{
    modZF06::Auswahl sel;
    if (!modZF06::SelectAtRandom(sel, Text1->text().toInt(), Zufall)) {
        SetSelection(sel);
        modSevMsgbox::ShowMsgBox("Sie haben keine gültige Zahl(1 - 243) eingegeben. Eingabe wird gelöscht!",
                                 modSevMsgbox::vbInformation, "Eingabefehler");
        // Emptying the field also runs Text1Changed, which disables the buttons that need a number
        // until something is typed again.
        Text1->clear();
    } else {
        SetSelection(sel);
    }
    Text1->setFocus();
    Text1->setSelection(0, 3);
}

// Adds to the selection the modulations of the given number of draws, going up or down from the
// current row. The row reached becomes the current one, so a second press goes on from there. The
// start is at least 1 in case no row is current.
void ZF06::SelectByDraws(bool up)
{
    if (Grid1->Rows() < 1)
        return;
    Grid1->SetRedraw(false);
    modZF06::Auswahl sel = Selection();
    const int last = modZF06::SelectByDraws(sel, DrawCodes, std::max(1, Grid1->CurrentRow()),
                                            txtQuery->text().toInt(), up);
    SetSelection(sel);
    Grid1->SetCurrentCell(last, Grid1->CurrentCol());
    Grid1->SetRedraw(true);
}

void ZF06::ClearSelection()
{
    SetSelection({});
    for (int row = 1; row <= Grid2->Rows(); ++row)
        Grid2->SetCellChecked(row, ui::col(ZF06HitCol::Tick), false);
    for (int k = 0; k < 3; ++k)
        for (int p = 1; p <= 5; ++p)
            box(k, p)->setChecked(false);
    // Writing 0 runs TxtQueryChanged, which switches off the two marker buttons, since 0 draws is
    // not a valid number.
    txtQuery->setText("0");
    Text1->setText("0");
}

void ZF06::Text1Changed()
{
    const bool on = !Text1->text().isEmpty();
    cmdZufall->setEnabled(on);
    for (QPushButton* b : cmdHighLow)
        b->setEnabled(on);
}

// An empty or unreadable text counts as 0. The marker buttons are on only from 1 up to the number
// of draws.
void ZF06::TxtQueryChanged()
{
    const QString t = txtQuery->text();
    const int value = t.toInt();
    const int draws = Grid1->Rows();
    if (t.size() == 3 && value > draws) {
        modSevMsgbox::ShowMsgBox("Die Eingabe darf " + std::to_string(draws) + " nicht übersteigen",
                                 modSevMsgbox::vbInformation, "Eingabefehler");
        // Emptying the field calls this method again with no text, and that inner call disables
        // the marker buttons; the outer one has nothing left to do.
        txtQuery->clear();
        return;
    }
    const bool on = value > 0 && value <= draws;
    for (QPushButton* b : cmdMarker)
        b->setEnabled(on);
}

void ZF06::TxtSearchChanged()
{
    const QString t = txtSearch->text();
    ui::at(cmdButton, ZF06Button::SearchNext)->setEnabled(!t.isEmpty() && !IsBusy());
    // At five symbols the text is put into the spaced form of the patterns. setText raises
    // textChanged again, so the spaced text must not itself be five characters long and different,
    // or the calls would go on.
    if (t.size() == 5) {
        const QString spaced = q(modZF06::SpacedSearch(t.toStdString()));
        txtSearch->setText(spaced);
    }
}

// Searches on from the current row, in the column whose header was clicked last. Without a hit the
// current cell stays where it is.
void ZF06::FindNextModulation()
{
    if (!Geladen)
        return;
    std::optional<ui::WaitCursor> wait(std::in_place);
    // without a chosen column the search looks at the patterns
    const int col = SuchSpalte > 0 ? SuchSpalte : ui::col(ZF06DrawCol::Modulation);
    const int row = ui::FindRow(*Grid1, txtSearch->text() + "*", Grid1->CurrentRow(), col);
    if (row > 0)
        Grid1->SetCurrentCell(row, Grid1->CurrentCol());
    wait.reset();
}

// Puts the clicked draw's pattern into the search field, ticks its modulation in addition to the
// present ones and tells how many draws share it. The field is emptied first, so a row outside the
// draws leaves no old text behind.
void ZF06::ShowDrawModulation(int row)
{
    txtSearch->clear();
    if (row < 1 || row > static_cast<int>(DrawPatterns.size()))
        return;
    const QString pattern = q(DrawPatterns[static_cast<size_t>(row - 1)]);
    txtSearch->setText(pattern);
    const int code = modZF06::CodeOfPattern(pattern.toStdString());
    // A pattern without a valid code, or an empty modulation list, leaves the selection as it is.
    if (code >= 0 && code < List1->count()) {
        modZF06::Auswahl sel = Selection();
        sel.set(static_cast<size_t>(code));
        SetSelection(sel);
    }
    if (!Geladen)
        return;
    std::optional<ui::WaitCursor> wait(std::in_place);
    int n = 0;
    const std::string wanted = txtSearch->text().toStdString();
    for (const std::string& p : DrawPatterns)
        if (p == wanted)
            ++n;
    wait.reset();
    modSevMsgbox::ShowMsgBox("Die gesuchte Modulation ist " + std::to_string(n) +
                                 " mal \r\nin den bisherigen Ziehungen aufgetreten.\r\n\r\n"
                                 "Die Modulation wurde zur Filterung angewählt.",
                             modSevMsgbox::vbInformation, "Hinweis zur Modulation");
}

// A click hides or shows a column, except for the modulation column, which stays visible. In
// either case the clicked column becomes the one FindNextModulation searches.
void ZF06::HeaderClicked(int col, Qt::MouseButton)
{
    if (col >= ui::col(ZF06DrawCol::Nr) && col < ui::col(ZF06DrawCol::Modulation)) {
        Grid1->SetColumnVisible(col, !Grid1->ColumnVisible(col));
        SpaltenVersteckt = true;
    }
    SuchSpalte = col;
}

void ZF06::CellClicked(int row, int col, Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        // The menu's single entry shows all columns again, so it is offered only after a header
        // click has changed their visibility.
        if (!SpaltenVersteckt)
            return;
        Grid1->setProperty("Tag", col);
        ui::PopupMenu(MenuPopUp, QCursor::pos());
    }
    if (col == ui::col(ZF06DrawCol::Modulation))
        ShowDrawModulation(row);
}

void ZF06::ShowAllColumns()
{
    // Stops at the number of columns actually present, because the grid has none if the draws
    // could not be sorted.
    for (int c = ui::col(ZF06DrawCol::Nr); c <= ui::col(ZF06DrawCol::Modulation) && c <= Grid1->Cols(); ++c)
        Grid1->SetColumnVisible(c, true);
    SpaltenVersteckt = false;
}

// Turns the ticked set into the filter condition. With nothing ticked it informs the user and
// returns an empty criterion.
modZusatzfilter::Criterion ZF06::Criterion()
{
    const modZF06::Auswahl sel = Selection();
    if (sel.none()) {
        modSevMsgbox::ShowMsgBox("Sie haben keine Parameter für die Filterung angegeben!\r\n"
                                 "Der Filtervorgang wird abgebrochen!",
                                 modSevMsgbox::vbInformation, "Fehlende Filterparameter");
        return {};
    }
    // Remembered for SettingsText, so the protocol names the number of modulations this run was
    // given; Criterion therefore has to come first.
    chosen_ = static_cast<int>(sel.count());
    return modZF06::Criterion(sel);
}

std::string ZF06::SettingsText()
{
    std::vector<std::pair<int32_t, int32_t>> ticked;
    // The table runs from the most hits down to 0, so reading it from the bottom gives the ticked
    // classes in rising order: with a maximum of 4, row 5 is class 0 and row 1 is class 4.
    for (int row = Grid2->Rows(); row >= 1; --row)
        if (Grid2->CellChecked(row, ui::col(ZF06HitCol::Tick)))
            ticked.push_back(HitRows[static_cast<size_t>(row - 1)]);
    // the protocol line puts a blank before the text
    return " " + modZF06::SettingsText(ticked, chosen_);
}

modZusatzfilter::RunOptions ZF06::Options()
{
    modZusatzfilter::RunOptions o = frmZusatzfilter::Options();
    o.interval = modZF06::ProgressInterval;
    o.judgeBeforeStep = true;
    return o;
}

void ZF06::AfterTakeBack()
{
    // The same panel shows the row position; ShowCurrentRow writes it again at the next change of
    // row.
    StatusBar1->SetText(5, {});
}

// Moves the progress bar above the pressed button. The control values are saved for the close
// button alone, so leaving by another way keeps the values stored earlier.
void ZF06::BeforeButton(int index)
{
    const QRect r = cmdButton[static_cast<size_t>(index)]->geometry();
    sevProgressBar1->move(r.left(), sevProgressBar1->y());
    if (index == ui::col(ZF06Button::Close) && !IsBusy())
        modSaveRestore::SaveControlValues(this, "Controls ZF06", gControlsIni);
}

void ZF06::OtherButton(int index)
{
    if (index == ui::col(ZF06Button::SearchNext))
        FindNextModulation();
    else if (index == ui::col(ZF06Button::Clear))
        ClearSelection();
}

// Returning true swallows the event, so a refused character does not reach its field. Whatever is
// not handled here goes on to the base class.
bool ZF06::eventFilter(QObject* watched, QEvent* event)
{
    // Selects the old content on entering a field, so typing replaces it.
    if (event->type() == QEvent::FocusIn && (watched == Text1 || watched == txtQuery || watched == txtSearch)) {
        modComboLoader::SelectAllText(static_cast<QWidget*>(watched));
    } else if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString s = k->text();
        int key = ui::KeyAscii(*k);
        // Limits the checks to printable ASCII; control characters such as backspace pass through
        // and editing still works.
        const bool typed = key >= 32 && key < 127;
        if (typed && (watched == Text1 || watched == txtQuery)) {
            ui::FilterKeyAscii(key, 0, 9, 8);
            if (key == 0)
                return true;
        } else if (typed && watched == txtSearch) {
            // A modulation consists of these three symbols only. Blanks need not be typed, since
            // TxtSearchChanged puts the text into its spaced form.
            if (s != "+" && s != "-" && s != "0")
                return true;
        } else if (typed && watched == Grid1->View() && (s == "#" || s == "$")) {
            // "#" jumps to the last draw and "$" to the first. In an empty grid "#" gives row 0
            // and nothing moves.
            const int row = s == "#" ? Grid1->Rows() : 1;
            if (row > 0) {
                Grid1->SetCurrentCell(row, Grid1->CurrentCol());
                Grid1->ScrollToRow(row);
            }
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == Image1) {
        // Keeps the part before the first dot; without a dot, substr up to npos returns the whole
        // text.
        const std::string version = gVersion.substr(0, gVersion.find('.'));
        modSevMsgbox::ShowMsgBox("Keine Informationen verfügbar!", modSevMsgbox::vbExclamation,
                                 modSubroutinen::ExeName() + " " + version);
        return true;
    }
    return frmZusatzfilter::eventFilter(watched, event);
}

// Goes from the bottom up and from left to right: the grid's height depends on the status bar and
// the button row, and the right-hand column starts where the grid ends.
void ZF06::layoutControls()
{
    LayoutBottom();
    const int statusH = StatusBar1->sizeHint().height();
    const int inner = height();
    const int gridH = std::max(ToPixels(600), inner - (statusH + picButton->height() + ToPixels(240)));
    // every column shows
    Grid1->setGeometry(Grid1->x(), Grid1->y(), std::max(ToPixels(kZF06GridWidth), Grid1->ColumnsFitWidth()), gridH);
    List1->setGeometry(List1->x(), List1->y(), List1->width(), gridH);
    Picture2->move(0, inner - (statusH + Picture2->height()));
    // right-hand column, top to bottom: search field, hit-class list, hit table
    const int left = Grid1->x() + Grid1->width() + ToPixels(60);
    const int w = std::max(ToPixels(1200), width() - (left + ToPixels(60)));
    const int bottom = Grid1->y() + gridH;
    // Half of the height below the search field goes to the list, the rest to the table. In twips,
    // a lower edge of 6615 gives (6615 - 840) / 2 = 2887 for the list and leaves 2888 for the
    // table. The lower limits keep both usable in a small window.
    const int listH = std::max(ToPixels(900), (bottom - ToPixels(840)) / 2);
    Picture3->setGeometry(left, 0, w, ToPixels(840) + listH);
    txtSearch->setGeometry(ToPixels(60), ToPixels(300), std::min(ToPixels(1815), w - ToPixels(600)), ToPixels(375));
    Image1->setGeometry(w - ToPixels(540), ToPixels(180), ToPixels(480), ToPixels(480));
    lstTreffer->setGeometry(ToPixels(60), ToPixels(840), w - ToPixels(120), listH - ToPixels(60));
    const int top2 = Picture3->y() + Picture3->height();
    Grid2->setGeometry(left + ToPixels(60), top2, w - ToPixels(120), std::max(ToPixels(600), bottom - top2));
}

void ZF06::resizeEvent(QResizeEvent* e)
{
    frmZusatzfilter::resizeEvent(e);
    // Skipped while minimized, so the controls keep their last arrangement.
    if (!isMinimized())
        layoutControls();
}

// The window lives on the stack and is destroyed on return, so showModal must not return before
// the window is closed.
void ShowZF06()
{
    ZF06 f;
    ui::ToolHost::showModal(f);
}

} // namespace zusatzfilter
