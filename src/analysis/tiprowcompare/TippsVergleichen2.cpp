/*
 * Builds the window that checks the rows of a tip list against a range of draws, and routes its
 * clicks and keys. The constructor creates the controls and connects them, and Form_Load then
 * fills them and lays the window out. Grid1 keeps no data of its own: it asks Tips for each row it
 * shows, and its selection is copied back into Tips, whose marks the join and status code then
 * read. Commands arrive by index in ButtonClick, while the period fields are turned into
 * RangeFrom, RangeTo and RangeCount, which must be refreshed before they are used.
 */
#include "analysis/tiprowcompare/TippsVergleichen2.h"
#include "tiplist/ResultFile.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/QtText.h"

#include "analysis/PseudoListe.h"
#include "analysis/Vergleichsfenster.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "draws/ModTools.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/clsToolTipDeluxe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>

namespace analysis {

namespace {

using Twips::ToPixels;
using ui::TwipsRect;

const char* const kBreiten = "Tippvergleich2";

using ui::q;
namespace tr = tiprowcompare;

} // namespace

// ---------------------------------------------------------------- building

TippsVergleichen2::TippsVergleichen2(QWidget* parent)
    : Vergleichsfenster(parent, {.name = "TippsVergleichen2",
                                 .title = "Tippreihen vergleichen",
                                 .section = "Controls Tippvergleich2",
                                 .dayLettersAlways = true,
                                 .pseudoTipFullStop = true})
{
    buildFileList();
    roSplitterBar1->setStyleSheet("QSplitter::handle { background: rgb(192, 192, 192); }");
    // In virtual mode the RowDataRequest handler further down supplies the cells from Tips, so a
    // long list is never copied into the grid.
    Grid1->SetVirtualMode(true);

    // Just the width given here lasts: LayoutWindow reads it back to divide the window and takes
    // the height from the splitter.
    Grid3 = new ui::Grid(this);
    Grid3->setObjectName("Grid3");
    Grid3->SetTitle(QString::fromUtf8("Suchen, zählen u. wählen"));
    Grid3->resize(ToPixels(3855), Grid3->height());

    buildButtons();
    cmbVon = buildPeriod("cmbVon");
    Grid2 = vergleichsfenster::BuildPseudoFrame(this, framePseudo);

    // Stays hidden until a released S shows it in eventFilter. Its two buttons are its children,
    // so they appear and vanish with it, but they still report through ButtonClick.
    PicSelectOptions = new QWidget(this);
    PicSelectOptions->setObjectName("PicSelectOptions");
    PicSelectOptions->resize(ToPixels(7815), ToPixels(3090));
    PicSelectOptions->setAutoFillBackground(true);
    PicSelectOptions->hide();
    ui::at(cmdButton, Button::SelectByRanges) = new QPushButton(QString::fromUtf8("&Wählen"), PicSelectOptions);
    ui::at(cmdButton, Button::CloseSelection) = new QPushButton("&OK", PicSelectOptions);
    ui::at(cmdButton, Button::SelectByRanges)->setGeometry(TwipsRect(4800, 2580, 1335, 375));
    ui::at(cmdButton, Button::CloseSelection)->setGeometry(TwipsRect(6240, 2580, 1335, 375));

    buildProtocolAndStatus();
    buildPseudoCommands();
    wireCommands();

    setupGrid1();
    // Has to be set before buildMarking runs, because that wraps this handler in one that also
    // empties the counts of Grid3. Assigned later, it would replace the wrapper.
    File1->onMouseDown = [this](int) {
        clearTipGrid();
        JoinNameSuggestion.clear();
    };
    File1->onClick = [this] { ChooseList(); };
    buildDeleteMenu();

    connect(Grid1, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& row) {
        // Grid rows count from 1 like those of Tips; a request outside the table leaves the cells
        // as they are.
        if (row.row < 1 || row.row > Tips.Rows())
            return;
        for (int c = 1; c <= ui::col(tr::TipColumn::Wins) && c <= static_cast<int>(row.cells.size()); ++c)
            row.Cell(c).text = q(Tips.CellText(row.row, c));
        // Asked from the palette at each request, so the two separator columns follow a change of
        // the colour scheme.
        const QColor face = palette().color(QPalette::Button);
        if (static_cast<int>(row.cells.size()) >= ui::col(tr::TipColumn::OverUnder)) {
            row.Cell(ui::col(tr::TipColumn::Gap)).back = face;
            row.Cell(ui::col(tr::TipColumn::OverUnder)).back = face;
        }
    });
    connect(Grid1, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton) { HeaderClick(col); });
    // The marks in Tips are rebuilt from nothing at each change, so no code has to track single
    // rows joining or leaving. Shown row numbers go through DataIndex first, because Select takes
    // the table's own index and not the place on screen.
    connect(Grid1, &ui::Grid::SelectionChanged, this, [this] {
        Tips.ClearSelection();
        for (int r : Grid1->SelectedRows())
            if (r >= 1 && r <= Tips.Rows())
                Tips.Select(Tips.DataIndex(r), true);
        SelectionStatus();
    });
    // Without an ini path the widths are simply not kept.
    connect(Grid1, &ui::Grid::ColumnWidthChanged, this, [this](int) {
        if (!gControlsIni.empty())
            Grid1->SaveColumnWidths("TIRVO2022", kBreiten, "ColWidths", gControlsIni);
    });
    // Keys reach the inner table views and not the ui::Grid around them, so the filter sits on the
    // views.
    for (QWidget* w : {static_cast<QWidget*>(Grid1->View()), static_cast<QWidget*>(Grid2->View())})
        w->installEventFilter(this);
    buildMarking();
    buildOutput();
    // the window previews every key for its S
    previewKeys();
}

// Defined here because the header only declares tiplist::ResultFile: the unique_ptr SavedGrid
// needs the full type to delete it, and ResultFile.h is included above.
TippsVergleichen2::~TippsVergleichen2() = default;

void TippsVergleichen2::buildButtons()
{
    mnuOrdner = buildCommands(10125, 14, "&Ordner");
    mnuReport->AddItem("Report erstellen", "btnCreate");
    mnuReport->AddItem("Report-Ordner laden", "btnLoad");
    mnuReport->AddItem("Report-Ordner leeren", "nDelete");
    ui::at(cmdButton, Button::Join) = new QPushButton("&Verbinden", picButton);
    // Gives the order on screen, which is independent of the enum values. One step is 1395 twips,
    // a button of 1335 and a gap of 60, so Evaluate at k = 2 starts at 60 + 2790 = 2850. The
    // loop's limit of 7 must match the length of this array.
    const Button row[] = {Button::Close, Button::Report, Button::Evaluate, Button::Folder,
                          Button::Sums,  Button::Join,   Button::Protocol};
    for (int k = 0; k < 7; ++k)
        ui::at(cmdButton, row[k])->setGeometry(TwipsRect(60 + k * 1395, 60, 1335, 375));

    buildPseudoChoices(4380, false);
    chkEinzelauswertung->setToolTip(QString::fromUtf8(
        "Ist diese Option aktiviert, kann nur jeweils eine Tippliste ausgewählt werden und umgekehrt."));
    // clicked is sent for the user's clicks but not when code sets the tick, so restoring the
    // option does not empty the grid.
    connect(chkEinzelauswertung, &QCheckBox::clicked, this, [this] { clearTipGrid(); });

    frameSplit = new QGroupBox("Split-Parameter", picButton);
    frameSplit->setObjectName("frameSplit");
    // beside the pseudo choices, further right when their captions need more room
    const int shift = std::max(0, chkPseudo->geometry().right() + 1 + ToPixels(180) - ToPixels(4560));
    frameSplit->setGeometry(TwipsRect(4560, 480, 2700, 870).translated(shift, 0));
    auto* lbl = new QLabel(" Tipp-Anz.", frameSplit);
    lbl->setGeometry(TwipsRect(120, 330, 900, 315));
    txtTippAnz = new QLineEdit(frameSplit);
    txtTippAnz->setObjectName("txtTippAnz");
    txtTippAnz->setGeometry(TwipsRect(960, 330, 420, 315));
    ui::at(cmdButton, Button::Split) = new QPushButton("&Splitten", frameSplit);
    ui::at(cmdButton, Button::Split)->setGeometry(TwipsRect(1440, 300, 1155, 375));
    // A split needs more than one part, so a value of 1 or less keeps the button off.
    connect(txtTippAnz, &QLineEdit::textChanged, this,
            [this](const QString& t) { ui::at(cmdButton, Button::Split)->setEnabled(vb::Val(t.toStdString()) > 1); });

    sevProgressBar1 = new ui::ProgressBar(picButton);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setGeometry(TwipsRect(7380, 1080, 2700, 240));
    sevProgressBar1->setValue(0);

    // None of these has anything to work on before a list is loaded; Join, for one, comes on once
    // rows are marked.
    for (Button b : {Button::Evaluate, Button::Split, Button::Join})
        ui::at(cmdButton, b)->setEnabled(false);
}

void TippsVergleichen2::setupGrid1()
{
    struct Col {
        const char* key;
        const char* caption;
        int width;
        Qt::Alignment align;
    };
    // AddColumn numbers the columns in this order, so it has to agree with tr::TipColumn, through
    // which the handlers address the cells.
    const Col cols[] = {{"tnr", "TippNr.", 1000, Qt::AlignRight},        {"sep0", "", 90, Qt::AlignRight},
                        {"row1", "z1 z2 z3 z4 z5", 2000, Qt::AlignHCenter}, {"sep1", "O/U", 720, Qt::AlignHCenter},
                        {"q5", "5+0", 600, Qt::AlignHCenter},              {"q4", "4+0", 800, Qt::AlignHCenter},
                        {"q3", "3+0", 1200, Qt::AlignHCenter},             {"win", "Gewinne", 1200, Qt::AlignRight}};
    Grid1->Clear();
    for (const Col& c : cols) {
        const int n = Grid1->AddColumn(c.key, c.caption, c.width);
        Grid1->SetColumnAlignment(n, c.align | Qt::AlignVCenter);
        // The hit counts and winnings, from Hits5 on, are flagged numeric; the columns before them
        // are not.
        Grid1->SetColumnNumeric(n, n >= ui::col(tr::TipColumn::Hits5));
    }
}

// ---------------------------------------------------------------- opening and closing

void TippsVergleichen2::Form_Load()
{
    if (loadTips())
        ui::SetBalloonTip(ui::at(cmdButton, Button::Split), "Splitten",
                          "der angezeigtenTippliste in die unter Tipp-Anz definierte Anzahl Split-Tipplisten.");
    loadValuesAndLists();
    PseudoFile = platform::ProgramFolder() + "/PseudoTipps/Pseudoziehungen.txt";
    ui::at(cmdButton, Button::Stop)->hide();
    ui::at(cmdButton, Button::Sums)->setEnabled(false);
    SetPseudoMode();
    LayoutWindow();
    SetupGrid3();
}

// ---------------------------------------------------------------- layout

void TippsVergleichen2::LayoutWindow()
{
    // A minimised window has no useful size, and the layout from before should survive until it is
    // restored.
    if (isMinimized())
        return;
    const int w = width(), h = height();
    const int t60 = ToPixels(60), status = ToPixels(360);
    // What Grid3 and the bottom bar leave over goes to the lists; the lower limit of 0 avoids
    // negative sizes in a tiny window. At 15 twips to the pixel, a window 1000 wide less 257 for
    // Grid3 and a gap of 4 leaves 739.
    const int anzW = std::max(0, w - (Grid3->width() + t60));
    const int anzH = std::max(0, h - (picButton->height() + status));
    picAnzeige->setGeometry(0, 0, anzW, anzH);
    roSplitterBar1->setGeometry(t60, t60, std::max(0, anzW - 2 * t60), std::max(0, anzH - 2 * t60));
    Grid3->setGeometry(w - Grid3->width(), t60, Grid3->width(), roSplitterBar1->height());
    picButton->move(w - picButton->width(), anzH);
    // Positioned in window coordinates over picButton, just above the progress bar, so it must be
    // raised or the button bar would cover it.
    ui::at(cmdButton, Button::Stop)->setGeometry(picButton->x() + ToPixels(7380), anzH + ToPixels(600), ToPixels(1335),
                                             ToPixels(375));
    ui::at(cmdButton, Button::Stop)->raise();
    picOptions->move(0, anzH);
    framePseudo->move(0, anzH);
    StatusBar1->setGeometry(0, h - StatusBar1->sizeHint().height(), w, StatusBar1->sizeHint().height());
    // Uses the y that picButton was given a few lines up, so this has to come after that move.
    txtProtokoll->setGeometry(0, 0, w, picButton->y());
    PicSelectOptions->move((w - PicSelectOptions->width()) / 2, (h - PicSelectOptions->height()) / 3);
}

// ---------------------------------------------------------------- buttons

void TippsVergleichen2::ButtonClick(int index)
{
    if (!command(index))
        return;
    switch (static_cast<Button>(index)) {
    case Button::Close:
        close();
        break;
    case Button::Evaluate:
        // Panel 5 is cleared only after a run that ended by itself; a stopped or failed run leaves
        // its text standing. A false from runCommand skips the repaint below.
        if (!runCommand([this] {
                const bool ok = EvaluateTipRows();
                if (!runStopped() && ok)
                    StatusBar1->SetText(5, "");
            }))
            return;
        // The virtual grid has to ask for its rows again before the new counts show.
        Grid1->SetRedraw(true);
        Grid1->Refresh();
        break;
    case Button::Folder:
        ChangeTipFolder();
        break;
    case Button::Stop:
        stopRun();
        break;
    case Button::Sums:
        AppendColumnSums();
        break;
    case Button::Split:
        SplitTipRows();
        break;
    case Button::Join:
        // Done before the join, so that the sums describe the table as it stood at the click.
        if (ProtocolActive)
            AppendColumnSums();
        JoinSelectedRows();
        break;
    case Button::SelectByRanges:
        SelectByClassRanges();
        // Overwrites the text SelectByClassRanges has just written, but from two rows up; for none
        // or one its own message stays.
        if (Tips.SelCount() > 1)
            StatusBar1->SetText(5, q(ModTools::FormatAnzahl(Tips.SelCount())) + " Tippzeilen zu Verbinden gewählt");
        PicSelectOptions->hide();
        break;
    case Button::CloseSelection:
        PicSelectOptions->hide();
        break;
    // Report and Protocol have no case of their own and end here without effect.
    default:
        break;
    }
}

// ---------------------------------------------------------------- range and folder

std::vector<std::string> TippsVergleichen2::entries() const
{
    return vergleichsfenster::Entries(cmbVon);
}

void TippsVergleichen2::CountDrawRange()
{
    const auto e = entries();
    // Positions count from 1 and 0 means the text is no entry of the list. In that case the last
    // valid end is kept, and likewise for the other field below.
    if (const int32_t p = tiprowcompare::EntryPosition(e, cmbVon->currentText().toStdString()))
        RangeFrom = p;
    if (const int32_t p = tiprowcompare::EntryPosition(e, cmbBis->currentText().toStdString()))
        RangeTo = p;
    // Both ends belong to the range: 50 to 60 is 11 draws. A start of 80 with an end of 60 gives
    // -19, so the start is pulled to 60 and the count becomes 1.
    RangeCount = RangeTo - RangeFrom + 1;
    if (RangeCount < 1) {
        if (RangeTo >= 1 && RangeTo <= static_cast<int32_t>(e.size()))
            cmbVon->setCurrentIndex(RangeTo - 1);
        RangeFrom = RangeTo;
        RangeCount = 1;
    }
    txtAnzZhg->setText(q(ModTools::FormatAnzahl(RangeCount)));
}

void TippsVergleichen2::RangeFromCount()
{
    // The field is read before anything else, because CountDrawRange writes its own count into it.
    std::string t = txtAnzZhg->text().toStdString();
    // FormatAnzahl may have put thousands separators into the field. With a point as separator
    // "1.250" becomes 1250; reading then ends at the first character that is no digit, and no
    // digits at all count as 0.
    std::erase(t, gTausenderTrenner.empty() ? '.' : gTausenderTrenner[0]);
    size_t digits = 0;
    while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9')
        ++digits;
    // Twelve digits at most, so stoll cannot overflow however much is typed.
    const int64_t n = digits == 0 ? 0 : std::stoll(t.substr(0, std::min<size_t>(digits, 12)));
    // Brings RangeTo up to date, since the new start is counted back from it. The second call
    // below then takes over that start and shows the count really reached; a start outside the
    // list changes nothing.
    CountDrawRange();
    const int32_t from = tiprowcompare::FromForCount(RangeTo, n);
    if (from >= 1 && from <= cmbVon->count())
        cmbVon->setCurrentIndex(from - 1);
    CountDrawRange();
}

QString TippsVergleichen2::ChooseTipFolder()
{
    return vergleichsfenster::BrowseTipFolder();
}

// ---------------------------------------------------------------- keys

bool TippsVergleichen2::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    // Opens the quick selection without eating the key, which goes on through the checks below.
    // Repeats of a held key are ignored, as are widgets outside this window, and the panel needs
    // at least two rows.
    if (type == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_S && Tips.Rows() > 1 &&
        isAncestorOf(qobject_cast<QWidget*>(watched)) && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        PicSelectOptions->show();
        PicSelectOptions->raise();
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusIn)
        return ui::Form::eventFilter(watched, event);
    // The period fields come first; an event they handle never reaches the grid keys.
    if (bool eaten = false; periodEvent(watched, event, eaten))
        return eaten;
    ui::Grid* grid = watched == Grid1->View() ? Grid1 : watched == Grid2->View() ? Grid2 : nullptr;
    if (grid && type == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_End || k->key() == Qt::Key_Home) {
            // In an empty grid End yields 0, so nothing moves, but the key is still eaten.
            const int r = k->key() == Qt::Key_End ? grid->Rows() : 1;
            if (r >= 1) {
                grid->SetCurrentCell(r, std::max(1, grid->CurrentCol()));
                grid->ScrollToRow(r);
            }
            return true;
        }
        // type-ahead over the tip numbers; the view's own search would ask
        // for every row of a virtual grid
        const QString t = k->text();
        if (grid == Grid1 && t.size() == 1 && t[0].isPrint() && !(k->modifiers() & Qt::ControlModifier)) {
            // Keys typed within a second of each other add up: 1 and then 2 looks for "12", while
            // after a longer pause 2 starts a new search. Looking begins at the current row, and
            // without a match the cursor stays put.
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            if (now - searchAt_ > 1000)
                search_.clear();
            searchAt_ = now;
            search_ += t;
            const int32_t r = Tips.FindTipNumber(search_.toStdString(), std::max(1, Grid1->CurrentRow()));
            if (r > 0) {
                Grid1->SetCurrentCell(r, ui::col(tr::TipColumn::TipNumber));
                Grid1->ScrollToRow(r);
            }
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void TippsVergleichen2::setPanel(int panel, const QString& text, int twipsPerChar)
{
    StatusBar1->SetText(panel, text);
    // Two characters of margin are added: 12 characters at 100 twips give 1400. A value of 0
    // leaves the width alone.
    if (twipsPerChar > 0)
        StatusBar1->SetWidth(panel, (static_cast<int>(text.size()) + 2) * twipsPerChar);
}

void ShowTippsVergleichen2()
{
    // The window lives on the stack, so showModal may return only once it is closed.
    TippsVergleichen2 form;
    ui::ToolHost::showModal(form);
}

} // namespace analysis
