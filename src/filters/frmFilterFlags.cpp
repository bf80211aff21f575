/*
 * Lists the records of FILTER.DAT in a modal window, one row per combination with its 30 values,
 * and shows the file's last record, the mask, in the footer. The constructor builds the controls
 * and connects them; Form_Load then adds the columns, opens datei_ and sets the row count. Because
 * the grid is virtual, cell texts are fetched from datei_ when a row is requested, so the file has
 * to stay open until Form_Unload. The number box and its search button move the grid to a row.
 */
#include "filters/frmFilterFlags.h"

#include "core/Globals.h"
#include "core/modGetID.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "filters/Entries.h"
#include "filters/modMakroEditor.h"
#include "platform/Twips.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Scriptable.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/TwipsRect.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QTableView>
#include <cmath>

namespace {

using Twips::ToPixels;


// Upper bound for both the row count and the number box, and small enough for the grid's int rows.
constexpr int kMaxId = modGetFilterFile::kKombinationen;

// the grid's dump ends with its footer line
class FlagGrid : public ui::Grid {
public:
    using ui::Grid::Grid;
    std::optional<QStringList> ScriptDump() override
    {
        QStringList out = DumpText();
        QStringList footer;
        for (int c = 1; c <= Cols(); ++c)
            footer << FooterText(c);
        out << footer.join('\t');
        return out;
    }
};

// a click into the box is a user's click for test scripts too
class IndexBox : public QLineEdit, public ui::Scriptable {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> onClick;
    // Answers for the box as a whole, so a named item is refused. The real mouse press below runs
    // the same handler.
    bool ScriptClick(const QString& item) override
    {
        if (!item.isEmpty())
            return false;
        if (onClick)
            onClick();
        return true;
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // The base class goes first, so its cursor placement is done before the handler replaces
        // the text.
        QLineEdit::mousePressEvent(e);
        if (onClick)
            onClick();
    }
};

using Window = filters::entries::Window;

constexpr int kFlagsPicHeight = 600;

} // namespace

frmFilterFlags::frmFilterFlags(QWidget* parent) : ui::Form(parent)
{
    setObjectName("frmFilterFlags");
    resize(ToPixels(13000), ToPixels(8000));

    sevGrid1 = new FlagGrid(this);
    sevGrid1->setObjectName("sevGrid1");
    sevGrid1->SetTitle("Flagliste der Filter");
    sevGrid1->SetFooterVisible(true);

    picButton = new QWidget(this);
    picButton->setObjectName("picButton");
    picButton->resize(ToPixels(5200), ToPixels(kFlagsPicHeight));
    auto* label = new QLabel(" Tipp-ID", picButton);
    label->setGeometry(ui::TwipsRect(60, 150, 700, 300));
    auto* box = new IndexBox("2118760", picButton);
    box->setObjectName("sevText1");
    box->setMaxLength(7);
    // Digits and a length of 7 keep the entry at 9999999 or less, which fits an int. Empty text
    // and 0 still pass and are left to IndexPruefen.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), box));
    box->setGeometry(ui::TwipsRect(780, 120, 1200, 330));
    // A click replaces whatever was typed with the number of the last draw. GetIdNr's result is
    // handled as a double, hence the rounding before it becomes text.
    box->onClick = [box] {
        const double id = modGetID::GetIdNr(gLetzteZiehung);
        box->setText(QString::number(static_cast<long long>(std::llround(id))));
    };
    // Corrects the entry on Return or when the box loses focus, not while typing, so a number can
    // be entered digit by digit.
    connect(box, &QLineEdit::editingFinished, this, [this] { IndexPruefen(); });
    sevText1 = box;
    const char* captions[ui::col(Button::Anzahl)] = {"Schli&eßen", "&Suchen"};
    for (int i = 0; i < ui::col(Button::Anzahl); ++i) {
        auto* b = new QPushButton(captions[i], picButton);
        b->setObjectName(ui::ElementName("cmdButton", i));
        b->setGeometry(ui::TwipsRect(i == ui::col(Button::Schliessen) ? 3600 : 2100, 90, 1440, 400));
        // Keeps Return in the number box from pressing one of these buttons if the form acts as a
        // dialog.
        b->setAutoDefault(false);
        cmdButton.push_back(b);
    }
    ui::at(cmdButton, Button::Suchen)->setToolTip("Suchen\nder im Feld Tipp-ID vorgegebenen Zeilennummer.");
    connect(ui::at(cmdButton, Button::Schliessen), &QPushButton::clicked, this, [this] { close(); });
    connect(ui::at(cmdButton, Button::Suchen), &QPushButton::clicked, this, [this] { Suchen(); });

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->AddPanel(3000, ui::StatusBar::Style::Text, true);

    // Fills a row on request. The row is tested against the open file as well as kMaxId, because
    // Satz must not be asked for a record the file doesn't hold. Value i stands at index i - 1 and
    // in the column i - 1 places after F01.
    connect(sevGrid1, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& row) {
        if (row.row < 1 || row.row > kMaxId || row.row > datei_.Kombinationen())
            return;
        const FilterSatz& s = datei_.Satz(row.row);
        row.Cell(ui::col(FilterFlagsSpalte::TippId)).text = QString::number(row.row);
        for (int i = 1; i <= 30; ++i)
            row.Cell(ui::col(FilterFlagsSpalte::F01) + i - 1).text = QString::number(s.Wert[i - 1]);
    });
    // A left click in columns F01 to F15 opens that filter's dialog, whatever the row: the third
    // flag column gives filter 3. Columns F16 to F30 do nothing. The entry may be missing or hold
    // an empty function, so both are tested before the call.
    connect(sevGrid1, &ui::Grid::CellClick, this, [](int, int col, Qt::MouseButton b) {
        if (b != Qt::LeftButton || col < ui::col(FilterFlagsSpalte::F01) || col > ui::col(FilterFlagsSpalte::F15))
            return;
        if (Window* w = filters::entries::FilterDialog(col - ui::col(FilterFlagsSpalte::F01) + 1); w && *w)
            (*w)();
    });
}

frmFilterFlags::~frmFilterFlags() = default;

void frmFilterFlags::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    // Without a stored child area the size set in the constructor stays.
    if (gChildWidth > 0 && gChildHeight > 0)
        ui::PlaceInChildArea(this, gChildTop, gChildLeft, gChildHeight, gChildWidth);
    setWindowTitle(QString::fromStdString(modSubroutinen::BuildCaption("Filterflag-Auflistung")));
    // Redrawing is off while the 31 columns are added. Their order must match FilterFlagsSpalte,
    // since cells, footer and clicks address columns through it.
    sevGrid1->SetRedraw(false);
    sevGrid1->SetVirtualMode(true);
    sevGrid1->AddColumn("rhnr", "Tipp-ID", 1100);
    // a used filter's header shows a tick mark before its name
    const QHeaderView* header = sevGrid1->View()->horizontalHeader();
    const int tick = header->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, header);
    // Room for the name, the tick mark and a margin of 14 pixels, but never under 500 twips, so
    // the width follows the font and style in use.
    const int flagWidth =
        std::max(500, Twips::FromPixels(QFontMetrics(header->font()).horizontalAdvance("F00") + tick + 14));
    for (int i = 1; i <= 30; ++i) {
        // Two digits with a leading zero: filter 7 gets the key f07 and the title F07.
        const QString key = QString("f%1").arg(i, 2, 10, QChar('0'));
        sevGrid1->AddColumn(key, key.toUpper(), flagWidth);
    }
    sevGrid1->SetRedraw(true);

    datei_.Open(modGetFilterFile::FilterDateiPfad());
    // Needs the opened file, as the number of rows comes from it.
    sevGrid1->SetRows(static_cast<int>(std::min<int64_t>(datei_.Kombinationen(), kMaxId)));
    sevGrid1->SetFooterText(ui::col(FilterFlagsSpalte::TippId), "verwendet");
    // The mask is the record whose number equals the record count; an empty file has none, so the
    // footer keeps its label alone.
    if (datei_.Saetze() > 0) {
        const FilterSatz& maske = datei_.Satz(datei_.Saetze());
        for (int i = 1; i <= 30; ++i) {
            const int spalte = ui::col(FilterFlagsSpalte::F01) + i - 1;
            sevGrid1->SetFooterText(spalte, QString::number(maske.Wert[i - 1]));
            // A mask value of 1 marks the filter as used and gives its header a yellow colour and
            // a tick. Other values appear in the footer without a mark.
            if (maske.Wert[i - 1] == 1) {
                sevGrid1->SetHeaderColors(spalte, QColor(), QColor(255, 255, 0));
                sevGrid1->SetHeaderChecked(spalte, true);
            }
        }
    }
    sevGrid1->Refresh();
    // Gives the grid a current column, which Suchen later reuses.
    sevGrid1->SetCurrentCell(1, ui::col(FilterFlagsSpalte::TippId));
}

void frmFilterFlags::Form_Unload(bool&)
{
    datei_.Close();
}

// Forces the box into 1..kMaxId. Empty text converts to 0 and so becomes 1; a number above the
// limit becomes the limit.
void frmFilterFlags::IndexPruefen()
{
    const long long v = sevText1->text().toLongLong();
    if (v < 1)
        sevText1->setText("1");
    else if (v > kMaxId)
        sevText1->setText(QString::number(kMaxId));
}

void frmFilterFlags::Suchen()
{
    // Checked again here so that the search doesn't depend on the box having lost focus first.
    IndexPruefen();
    const int row = sevText1->text().toInt();
    // The file may hold fewer rows than kMaxId, so a number within the box's range can still lie
    // past the end; the grid then stays where it is.
    if (row < 1 || row > sevGrid1->Rows())
        return;
    sevGrid1->SetCurrentCell(row, sevGrid1->CurrentCol());
    QTableView* v = sevGrid1->View();
    // Grid rows and columns count from 1, the model's from 0: row 5 is model row 4.
    v->scrollTo(v->model()->index(row - 1, ui::col(FilterFlagsSpalte::TippId) - 1), QAbstractItemView::PositionAtTop);
}

// Works from the bottom up: status bar, then the button strip at the right edge, then the grid in
// what remains. With a height of 600, a status bar of 22 and a strip of 40 pixels, the grid gets
// 538. In a very low window its height stops at 0.
void frmFilterFlags::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    if (isMinimized())
        return;
    const int statusH = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - statusH, width(), statusH);
    const int top = height() - statusH - picButton->height();
    picButton->move(width() - picButton->width(), top);
    sevGrid1->setGeometry(0, 0, width(), std::max(0, top));
}

namespace filters {

// Tests for the files before the window is built, so a missing one ends in a message and no empty
// list. The form lives on the stack, which fits a modal call: it is destroyed on return.
void ShowFilterFlags()
{
    const std::string pfad = modGetFilterFile::FilterDateiPfad();
    if (auto fehlt = modMakroEditor::DateienFehlen(pfad, gZiehungsDatei, 0)) {
        modSevMsgbox::ShowMsgBox(*fehlt, modSevMsgbox::vbOKOnly | modSevMsgbox::vbExclamation,
                                 "Filterflags der Zahlenreihen");
        return;
    }
    frmFilterFlags f;
    ui::ToolHost::showModal(f);
}

} // namespace filters
