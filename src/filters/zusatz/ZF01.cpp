/*
 * Shows the tip list in a grid and supplies a minimum and maximum filter for a run over it. The
 * form builds on frmZusatzfilter and adds its own steps around a run: Criterion checks the two
 * fields and hands over the filter, AfterRun and AfterTakeBack reload the grid. list_ is the open
 * file under the grid, read row by row as the grid asks. It has to be closed before a run replaces
 * the file, and LoadTipGrid opens it again.
 */
#include "filters/zusatz/ZF01.h"
#include "core/Lesegrenzen.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/QtText.h"

#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "draws/modComboLoader.h"
#include "platform/ui/KeyFilter.h"
#include "filters/zusatz/modZF01.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/WaitCursor.h"
#include "tiplist/Document.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>

namespace zusatzfilter {

namespace {

using Twips::ToPixels;

constexpr frmZusatzfilter::Layout kZF01Layout =
    frmZusatzfilter::LayoutOf<ZF01Button>("ZF01", "Controls ZF01", 4, false, 0);
constexpr int kGridWidth = 4460;
constexpr int kMinWidth = 12100;

using ui::q;

QString TwoDigitsZF01(int n)
{
    return QString::asprintf("%02d", n);
}

} // namespace

ZF01::ZF01(QWidget* parent) : frmZusatzfilter(kZF01Layout, parent)
{
    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");

    txtInfo = new ui::TextBox(this);
    txtInfo->setObjectName("txtInfo");
    txtInfo->setFont(QFont("Courier New", 11));
    txtInfo->setVisible(false);

    picButton->resize(ToPixels(7200), ToPixels(900));
    sevFrame2 = new ui::Frame("min-max", picButton);
    sevFrame2->setObjectName("sevFrame2");
    sevFrame2->setGeometry(ToPixels(60), ToPixels(30), ToPixels(1500), ToPixels(810));
    const char* defaults[2] = {"2", "3"};
    for (int i = 0; i < 2; ++i) {
        auto* t = new QLineEdit(defaults[i], sevFrame2);
        t->setObjectName(ui::ElementName("txtVal", i));
        t->setMaxLength(1);
        t->setAlignment(Qt::AlignCenter);
        t->setGeometry(ToPixels(120 + 690 * i), ToPixels(330), ToPixels(570), ToPixels(375));
        t->installEventFilter(this);
        txtVal[static_cast<size_t>(i)] = t;
    }
    // close, cancel, run; the take-back lies on the run button
    const int lefts[4] = {5760, 4200, 2640, 2640};
    // Neighbours stand 1560 twips apart, 1380 for the button and 180 of gap; the rightmost ends at
    // 5760 + 1380 = 7140 of the 7200 in picButton.
    for (int i = 0; i < 4; ++i)
        cmdButton[static_cast<size_t>(i)]->setGeometry(ToPixels(lefts[i]), ToPixels(330), ToPixels(1380),
                                                        ToPixels(450));
    sevProgressBar1->setGeometry(ToPixels(lefts[ui::col(ZF01Button::Run)]), ToPixels(120), ToPixels(1380), ToPixels(150));

    // Rows are filled when the grid asks for them, with one record read per request, so list_ has
    // to stay open while the grid shows tips.
    Grid1->SetVirtualMode(true);
    connect(Grid1, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& row) {
        TippSatz t;
        if (!list_.IsOpen() || !list_.Read(row.row, t))
            return;   // a row that cannot be read stays empty
        const QColor face = palette().color(QPalette::Button);
        row.Cell(ui::col(ZF01Col::IdNr)).text = q(ModTools::FormatAnzahl(t.IdNr));
        row.Cell(ui::col(ZF01Col::Sep0)).back = face;
        row.Cell(ui::col(ZF01Col::Sep1)).back = face;
        for (int k = 0; k < 5; ++k) {
            ui::GridCell& c = row.Cell(ui::col(ZF01Col::Z1) + k);
            c.text = TwoDigitsZF01(t.Zahlen[k]);
            c.back = QColor(0xFF, 0xC0, 0xC0);
            c.bold = true;
        }
        for (int k = 0; k < 2; ++k) {
            ui::GridCell& c = row.Cell(ui::col(ZF01Col::E1) + k);
            c.text = TwoDigitsZF01(t.Eurozahlen[k]);
            c.back = QColor(0xFF, 0xFF, 0xC0);
            c.fore = QColor(0, 0, 0xFF);
            c.bold = true;
        }
    });
    setMinimumWidth(ToPixels(kMinWidth) / 2);
}

void ZF01::Form_Load()
{
    LoadFrame();
    setWindowTitle(q(modSubroutinen::BuildCaption("ZF01: Folge-Tippreihe")));
    const int width = 12000;
    int left = gChildLeft;
    // Centred over the owner in twips: an owner at 1000 and 14000 wide gives 1000 + (14000 -
    // 12000) / 2 = 2000. Without an owner gChildLeft stands.
    if (QWidget* owner = parentWidget())
        left = Twips::FromPixels(owner->x()) + (Twips::FromPixels(owner->width()) - width) / 2;
    ui::PlaceInChildArea(this, gChildTop, left, gChildHeight > 0 ? gChildHeight : 7000, width);
    LoadTipGrid(tiplist::Document::Instance().Path());
    const std::string nfo = platform::ProgPath("INFO/ZF01.nfo");
    // Without the text file the box stays hidden, and layoutControls then gives the grid the whole
    // width. Hence the layout comes last.
    if (auto text = platform::ReadTextFile(nfo, lesegrenzen::kAnzeigeText)) {
        txtInfo->setPlainText(q(*text));
        txtInfo->setReadOnly(true);
        txtInfo->setVisible(true);
    }
    layoutControls();
}

void ZF01::LoadTipGrid(const std::string& path)
{
    ui::WaitCursor wait;
    // Closed first, so that the row handler finds no open list while the columns are rebuilt.
    list_.Close();
    Grid1->Clear();
    Grid1->SetVirtualMode(true);
    Grid1->AddColumn("idnr", "Id-Nr", 1200);
    Grid1->AddColumn("sep0", "", 90);
    for (int k = 1; k <= 5; ++k)
        Grid1->AddColumn(QString("z%1").arg(k), QString("Z%1").arg(k), 390);
    Grid1->AddColumn("sep1", "", 90);
    Grid1->AddColumn("e1", "€1", 390);
    Grid1->AddColumn("e2", "€2", 390);
    int64_t rows = 0;
    if (!path.empty() && list_.Open(path, true))
        rows = list_.Count();
    // An empty path or a file that does not open counts as 0 rows. The grid still gets one row,
    // which the row handler leaves empty, while the status bar tells the true count.
    Grid1->SetRows(static_cast<int>(std::max<int64_t>(rows, 1)));
    Grid1->setVisible(true);
    StatusBar1->SetText(4, q(ModTools::FormatAnzahl(rows) + " Tippreihen"));
}

// Refused input returns an empty criterion after its message and leaves list_ open, so the grid
// can still be read; the file is closed only once both values have passed. Equal values pass too,
// such as 3 and 3.
modZusatzfilter::Criterion ZF01::Criterion()
{
    const char* names[2] = {"Minimalwert", "Maximalwert"};
    for (int i = 0; i < 2; ++i)
        if (txtVal[static_cast<size_t>(i)]->text().trimmed().isEmpty()) {
            modSevMsgbox::ShowMsgBox(std::string("Bitte geben Sie einen ") + names[i] + " ein (Feld '"
                                         + (i == 0 ? "min" : "max") + "').\r\nDer Vorgang wurde abgebrochen!",
                                     modSevMsgbox::vbInformation, "Eingabefehler");
            return {};
        }
    const int minimum = txtVal[0]->text().toInt();
    const int maximum = txtVal[1]->text().toInt();
    if (maximum < minimum) {
        modSevMsgbox::ShowMsgBox("Der Minimalwert ist größer als der Maximalwert eingestellt.\r\n"
                                 "Durch diese Einstellung können keine Tippreihen gelöscht werden.\r\n"
                                 "Der Vorgang wurde abgebrochen!",
                                 modSevMsgbox::vbInformation, "Eingabefehler");
        return {};
    }
    // the run replaces the file under the grid
    list_.Close();
    return modZF01::Folgereihe(minimum, maximum);
}

std::string ZF01::SettingsText()
{
    return modZF01::SettingsText(txtVal[0]->text().toStdString(), txtVal[1]->text().toStdString());
}

void ZF01::AfterRun()
{
    // a run is taken back before the next one
    if (!ui::at(cmdButton, ZF01Button::TakeBack)->isHidden())
        ui::at(cmdButton, ZF01Button::Run)->setEnabled(false);
    // the view shows the row count; a stopped run still tells where it stopped
    const QString stopped = StatusBar1->Text(4);
    // LoadTipGrid writes the row count into the same pane 4, so the text had to be taken before
    // this call.
    LoadTipGrid(tiplist::Document::Instance().Path());
    if (LastRun.outcome == modZusatzfilter::Outcome::Aborted)
        StatusBar1->SetText(4, stopped);
}

void ZF01::AfterTakeBack()
{
    for (int p = 1; p <= 3; ++p)
        StatusBar1->SetWidth(p, 1440);
    ui::at(cmdButton, ZF01Button::Run)->setEnabled(true);
    LoadTipGrid(tiplist::Document::Instance().Path());
}

// Moves the progress bar over the pressed button: it takes the button's left edge and width but
// keeps its own height and vertical place.
void ZF01::BeforeButton(int index)
{
    const QRect r = cmdButton[static_cast<size_t>(index)]->geometry();
    sevProgressBar1->setGeometry(r.left(), sevProgressBar1->y(), r.width(), sevProgressBar1->height());
}

bool ZF01::eventFilter(QObject* watched, QEvent* event)
{
    for (QLineEdit* t : txtVal) {
        if (watched != t)
            continue;
        if (event->type() == QEvent::FocusIn) {
            modComboLoader::SelectAllText(t);
        } else if (event->type() == QEvent::KeyPress) {
            int key = ui::KeyAscii(*static_cast<QKeyEvent*>(event));
            // Only printable characters are judged: Backspace and other control keys lie outside
            // 32..126 and go on to the base class. A refused key comes back as 0, and returning
            // true then keeps it from the field.
            if (key >= 32 && key < 127) {
                ui::FilterKeyAscii(key, 0, 9, 0);
                if (key == 0)
                    return true;
            }
        }
    }
    return frmZusatzfilter::eventFilter(watched, event);
}

void ZF01::Form_QueryUnload(bool& cancel)
{
    // The base class may refuse the close, so the text is dropped only when it goes ahead.
    frmZusatzfilter::Form_QueryUnload(cancel);
    if (!cancel)
        txtInfo->clear();
}

void ZF01::layoutControls()
{
    const int statusH = StatusBar1->sizeHint().height();
    // Runs before picButton's place is read, as the heights and the width test below depend on it.
    LayoutBottom();
    const int top = picButton->y();
    // every column shows; a grid that grew so wide ends above the buttons,
    // and so does one with no info text beside it, over the whole width
    const bool info = txtInfo->isVisibleTo(this);
    // The columns need 1200 + 90 + 5 * 390 + 90 + 2 * 390 = 4110 twips, so 4460 leaves 350 over;
    // ColumnsFitWidth takes over when it is larger.
    const int gridW = info ? std::max(ToPixels(kGridWidth), Grid1->ColumnsFitWidth()) : width();
    Grid1->setGeometry(0, 0, gridW, std::max(0, gridW > picButton->x() ? top : height() - statusH));
    // 90 twips beside the grid and 60 at the window's edge make the 150 taken off the width; 60
    // above and 120 below make the 180. The max keeps a small window from giving a negative size.
    txtInfo->setGeometry(gridW + ToPixels(90), ToPixels(60), std::max(0, width() - (gridW + ToPixels(150))),
                         std::max(0, top - ToPixels(180)));
}

void ZF01::resizeEvent(QResizeEvent* e)
{
    frmZusatzfilter::resizeEvent(e);
    if (!isMinimized())
        layoutControls();
}

void ShowZF01()
{
    // The form lives on the stack, so it is destroyed once showModal has returned.
    ZF01 f;
    ui::ToolHost::showModal(f);
}

} // namespace zusatzfilter
