/*
 * Shows the open tip list as lottery slips on the screen, prints them or writes them to a PDF.
 * Form_Load reads the print positions, builds the preview layout, counts the slips and sizes the
 * picture, in that order because each step uses the one before. ShowSlip then keeps the shown
 * slip's number and rows together in slip_ and rows_, which painting and paging read. The screen
 * and the PDF share paintPicture, so they look alike, while the printer gets the bare pages of
 * PageOf. Printing and saving first ask about lists or positions that would give useless slips.
 */
#include "slips/PrintPreviewQX.h"
#include "platform/ui/Scriptable.h"
#include "platform/ui/QtText.h"

#include "core/FileErrorBox.h"
#include "core/Lotterie.h"
#include "core/Globals.h"
#include "core/SaveOnName.h"
#include "core/TipListStream.h"
#include "core/modDruckerKontext.h"
#include "core/modLAND.h"
#include "core/modMain.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/Turning.h"
#include "platform/Twips.h"
#include "platform/WorkFile.h"
#include "platform/com.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/Scriptable.h"
#include "platform/ui/Printer.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/modXPIcon.h"
#include "slips/SlipPainter.h"
#include "slips/modXYPositionen.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"
#include "tiplist/ModConvertTipp.h"
#include "tiplist/modDateiOperationen.h"

#include <QComboBox>
#include <filesystem>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPdfWriter>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace ms = modSpielschein;

namespace {
using ui::q;
using ui::u;

// the screen shows the page at 96 dots an inch
constexpr double kScreenDots = 96.0 / 2540.0;
// A4 where the slip has no size of its own
constexpr int kA4Width = 21000, kA4Height = 29700;

// Twips (1440 an inch) to hundredths of a millimetre (2540 an inch). The added 720 is half the
// divisor and rounds to the nearest unit: 567 twips give 1440900 / 1440 = 1000, which is 10 mm.
int twipsToUnits(int twips)
{
    // The product is taken in 64 bits, since an int would overflow from about 845,000 twips on.
    return static_cast<int>((static_cast<int64_t>(twips) * 2540 + 720) / 1440);
}

// the printout's 3 mm digits on the screen
QFont slipPreviewTextFont()
{
    QFont f("Arial");
    // 300 hundredths of a millimetre come to 11.3 pixels, cut to 11. Qt wants a pixel size above
    // 0, hence the lower bound.
    f.setPixelSize(std::max(1, static_cast<int>(300 * kScreenDots)));
    return f;
}

// Hands what is written to a work file, which notes a failed write.
class WorkFileDevice : public QIODevice {
public:
    // Opens itself, so that the PDF writer finds a device ready for writing. It holds only a
    // reference: the work file has to outlive it.
    explicit WorkFileDevice(platform::WorkFile& out) : out_(out) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // All or nothing: either the full size is reported as written or -1, QIODevice's sign for an
    // error.
    qint64 writeData(const char* data, qint64 size) override
    {
        return out_.Write(data, static_cast<size_t>(size)) ? size : -1;
    }

private:
    platform::WorkFile& out_;
};

// the number a cell shows: cells 0 to 49 the numbers, then the Euro numbers
int cellLabel(size_t c)
{
    // Cell 0 shows 1 and cell 49 shows 50; cell 50 starts again at 1, so cell 52 shows the Euro
    // number 3.
    return static_cast<int>(c >= 50 ? c - 50 + 1 : c + 1);
}

// room around the picture's parts, in pixels
constexpr double kSlipPreviewMargin = 8;
constexpr double kSlipPreviewCellPad = 3;
} // namespace

// The slip picture: the tip fields with their cells, the chosen numbers
// filled, and the marks as the printer puts them.
class SlipPicture : public QWidget, public ui::Scriptable {
public:
    explicit SlipPicture(PrintPreviewQX* form, QWidget* parent) : QWidget(parent), form_(form) {}

    // What the picture shows: the line above the fields, then each tip field
    // where the layout puts it (twips) with the numbers and, after "/", the
    // Euro numbers it shows filled
    std::optional<QStringList> ScriptDump() override
    {
        QStringList out{form_->Parts().headerText};
        const auto& l = form_->Layout();
        for (size_t k = 0; k < l.fields.size(); ++k) {
            QString zahlen, euros;
            // Cell indexes from 50 on mean Euro numbers, whatever the layout's number cells are. A
            // field at 240;480 with 3, 17 and the Euro number 2 gives "Tippfeld 1 (240;480): 03 17
            // / 02".
            for (size_t c = 0; c < 50 + l.euros.size(); ++c)
                if (form_->Chosen(k, c))
                    (c < 50 ? zahlen : euros) += QString(" %1").arg(cellLabel(c), 2, 10, QChar('0'));
            out << QString("Tippfeld %1 (%2;%3):%4 /%5")
                       .arg(k + 1)
                       .arg(l.fields[k].left)
                       .arg(l.fields[k].top)
                       .arg(zahlen, euros);
        }
        return out;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        form_->PaintPicture(p, form_->Slip());
    }

private:
    PrintPreviewQX* form_;
};

// Builds the controls only; the list, the layout and the runtimes come in Form_Load.
PrintPreviewQX::PrintPreviewQX(QWidget* parent) : ui::Form(parent)
{
    setObjectName("PrintPreviewQX");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* outer = new QVBoxLayout(this);
    scroll_ = new QScrollArea(this);
    picSchein = new SlipPicture(this, scroll_);
    picSchein->setObjectName("picSchein");
    scroll_->setWidget(picSchein);
    outer->addWidget(scroll_, 1);
    auto* bar = new QHBoxLayout;
    // A button's place in the vector is its enum value, and the same number goes to
    // cmdButton_Click. The order on the bar is set separately by the addWidget calls below.
    cmdButton.resize(static_cast<size_t>(PrintPreviewQXButton::Count));
    for (int i = 0; i < ui::col(PrintPreviewQXButton::Count); ++i) {
        cmdButton[i] = new QPushButton(this);
        cmdButton[i]->setObjectName(QString("cmdButton(%1)").arg(i));
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }
    ui::at(cmdButton, PrintPreviewQXButton::Schliessen)->setText(u("Schli&eßen"));
    ui::at(cmdButton, PrintPreviewQXButton::Drucken)->setText(u("&Drucken"));
    ui::at(cmdButton, PrintPreviewQXButton::Pdf)->setText(u("PDF"));
    ui::at(cmdButton, PrintPreviewQXButton::Zurueck)->setText(u("<"));
    ui::at(cmdButton, PrintPreviewQXButton::Vor)->setText(u(">"));
    ui::at(cmdButton, PrintPreviewQXButton::Abbrechen)->setText(u("Abbrechen"));
    ui::RunScope::StopOnly(ui::at(cmdButton, PrintPreviewQXButton::Abbrechen));
    lblSchein = new QLabel(this);
    lblSchein->setObjectName("lblSchein");
    cmbLaufzeit = new QComboBox(this);
    cmbLaufzeit->setObjectName("cmbLaufzeit");
    // The chosen runtime reaches the page through pageOf, so a repaint is enough to show it. With
    // picSchein as the context object the connection ends when the picture goes.
    connect(cmbLaufzeit, &QComboBox::currentIndexChanged, picSchein, [this] { picSchein->update(); });
    bar->addWidget(ui::at(cmdButton, PrintPreviewQXButton::Zurueck));
    bar->addWidget(lblSchein);
    bar->addWidget(ui::at(cmdButton, PrintPreviewQXButton::Vor));
    bar->addWidget(new QLabel(u("Ziehungen:"), this));
    bar->addWidget(cmbLaufzeit);
    bar->addStretch();
    bar->addWidget(ui::at(cmdButton, PrintPreviewQXButton::Pdf));
    bar->addWidget(ui::at(cmdButton, PrintPreviewQXButton::Abbrechen));
    bar->addWidget(ui::at(cmdButton, PrintPreviewQXButton::Drucken));
    bar->addWidget(ui::at(cmdButton, PrintPreviewQXButton::Schliessen));
    outer->addLayout(bar);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // Panel 1 tells where the layout comes from, panel 2 takes the messages about printing and
    // saving.
    StatusBar1->AddPanel(1440, ui::StatusBar::Style::Text, true);
    StatusBar1->AddPanel(2400);
    outer->addWidget(StatusBar1);
}

void PrintPreviewQX::Form_Load()
{
    setWindowTitle(q(modSubroutinen::BuildCaption("SPIELSCHEIN-VORSCHAU")));
    modXPIcon::SetFormIcon(this, "A00");
    // Sizes in twips. A child area of 3000 or less is not used for the height; 9000 is taken
    // instead. In an area narrower than the form the left edge stays at 0: 10000 - 12000 would
    // otherwise put it at -1000.
    const int width = 12000, height = gChildHeight > 3000 ? gChildHeight : 9000;
    setGeometry(Twips::ToPixels(std::max(0, (gChildWidth - width) / 2)), Twips::ToPixels(gChildTop),
                Twips::ToPixels(width), Twips::ToPixels(height));
    // the child area's height with the frame around it may reach below the screen
    ui::KeepInWorkArea(this);
    modLAND::SetSlipLayoutType();
    modMain::SetSpielart(false);
    modXYPositionen::CreatePositionLibrary();
    fields_ = ms::ReadFields(gHauptIni);
    perSlip_ = modMain::TippsProSchein();
    const ms::LoadText library = modXYPositionen::PositionText;
    // A null pointer stands for a missing position library; the function object behind it is local
    // and lives through this call. Without a count of Euro numbers 12 is used.
    layout_ = ms::LayoutSlipPreview(fields_, modXYPositionen::gPositionsDLL ? &library : nullptr, perSlip_,
                                    gAnzStars > 0 ? gAnzStars : 12);
    StatusBar1->SetText(1, layout_.fromLibrary ? u("Vorschau nach der Positionsbibliothek")
                           : modXYPositionen::gPositionsDLL
                               ? u("Positionsbibliothek ohne Tippfelder: Vorschau nach den Druckpositionen")
                               : u("Keine Positionsbibliothek: Vorschau nach den Druckpositionen"));
    const std::string laufzeiten = modLAND::GetLaufzeiten();
    // Empty parts are skipped, so a trailing semicolon adds no blank entry. The entry's index, not
    // its text, is what pageOf hands to the slip layout, so the order has to stay as delivered.
    for (const QString& entry : q(laufzeiten).split(';', Qt::SkipEmptyParts))
        cmbLaufzeit->addItem(entry);
    cmbLaufzeit->setCurrentIndex(cmbLaufzeit->count() > 0 ? 0 : -1);
    // an old list read as 24-byte rows would print other numbers than it holds
    const std::string& list = tiplist::Document::Instance().Path();
    // No open list, or an old one that could not be converted, counts as 0 rows. The form still
    // opens, with printing and PDF switched off.
    bool readable = !list.empty();
    if (readable && ModConvertTipp::IsOldTipList(list)) {
        std::string failure;
        readable = ModConvertTipp::ConvertTipList(list, &failure);
        if (!readable)
            modSevMsgbox::ShowMsgBox(failure, modSevMsgbox::vbCritical, ModConvertTipp::kKonvertierFehler);
    }
    const int64_t rows = readable ? TipListStream::CountRows(list).rows : 0;
    slips_ = ms::SlipCount(std::max<int64_t>(rows, 0), perSlip_);
    // The first slip's page sets the picture's size for all slips; ShowSlip does not resize it. A
    // width or height of 0 falls back to A4, about 794 pixels across.
    const ms::SlipPage first = PageOf(1);
    const int w = first.width > 0 ? first.width : kA4Width, h = first.height > 0 ? first.height : kA4Height;
    // the page, or more where the fields' frames reach beyond it
    QRectF shown(QPointF(0, 0), QSizeF(w * kScreenDots + 1, h * kScreenDots + 1));
    const PictureParts parts = Parts();
    shown = shown.united(parts.header);
    for (const QRectF& frame : parts.frames)
        shown = shown.united(frame.adjusted(0, 0, kSlipPreviewMargin, kSlipPreviewMargin));
    // SavePdf takes its page size from this widget size, so a change here changes the PDF pages
    // too.
    picSchein->resize(static_cast<int>(std::ceil(shown.right())) + 1, static_cast<int>(std::ceil(shown.bottom())) + 1);
    ui::at(cmdButton, PrintPreviewQXButton::Drucken)->setEnabled(slips_ > 0);
    ui::at(cmdButton, PrintPreviewQXButton::Pdf)->setEnabled(slips_ > 0);
    if (slips_ == 0)
        StatusBar1->SetText(2, u("Keine Tipps zum Drucken"));
    ShowSlip(1);
}

namespace {
// Tip field k shows row k of the slip. A last slip with fewer rows than fields leaves the rest
// unmarked. Cells count from 1, so a stored 0 never matches one.
bool chosenIn(const std::vector<TippSatz>& rows, size_t field, size_t cell)
{
    if (field >= rows.size())
        return false;
    const TippSatz& row = rows[field];
    if (cell >= 50) {
        const int e = static_cast<int>(cell - 50 + 1);
        return row.Eurozahlen[0] == e || row.Eurozahlen[1] == e;
    }
    const int n = static_cast<int>(cell + 1);
    return std::find(std::begin(row.Zahlen), std::end(row.Zahlen), n) != std::end(row.Zahlen);
}
} // namespace

// The shown slip's rows come from memory, another slip's are read from the list file. This holds
// only as long as slip_ and rows_ change together, as in ShowSlip.
std::vector<TippSatz> PrintPreviewQX::rowsOf(int64_t slip) const
{
    return slip == slip_ ? rows_ : ms::SlipRows(tiplist::Document::Instance().Path(), slip, perSlip_);
}

void PrintPreviewQX::PaintPicture(QPainter& p, int64_t slip) const
{
    paintPicture(p, slip, rowsOf(slip));
}

void PrintPreviewQX::paintPicture(QPainter& p, int64_t slip, const std::vector<TippSatz>& rows) const
{
    // Two pages are laid out from the same rows: the one with vorschau set gives the marks, the
    // other gives the text and left edge of the header line.
    ms::SlipPage page = pageOf(rows, slip, true);
    const PictureParts parts = partsOf(pageOf(rows, slip, false));
    p.save();
    QFont f("Arial");
    // A size in pixels, not points, lets paintPdf enlarge the text along with everything else by
    // scaling the painter.
    f.setPixelSize(9);
    p.setFont(f);
    for (size_t k = 0; k < parts.frames.size(); ++k) {
        p.setPen(QColor(200, 60, 60));
        p.drawRect(parts.frames[k]);
        const auto& cells = parts.cells[k];
        for (size_t c = 0; c < cells.size(); ++c) {
            // The fill goes down before the number, which would otherwise vanish under it.
            if (chosenIn(rows, k, c))
                p.fillRect(cells[c], QColor(255, 230, 120));
            p.setPen(QColor(200, 60, 60));
            p.drawText(cells[c], Qt::AlignCenter, QString::number(cellLabel(c)));
        }
    }
    // the slip's texts in the line above the fields, the marks where the
    // printer puts them (from the picture's origin)
    p.setFont(slipPreviewTextFont());
    p.setPen(Qt::black);
    p.drawText(parts.header, Qt::AlignLeft | Qt::AlignVCenter, parts.headerText);
    // The header line already shows these texts; left in the page, PaintSlip would get them a
    // second time.
    page.texts.clear();
    // Moves the marks to the same origin the fields were measured from. Without it they would sit
    // above and left of their cells by the margin and the header line.
    p.translate(parts.origin);
    slips::PaintSlip(p, page, kScreenDots);
    p.restore();
}

PrintPreviewQX::PictureParts PrintPreviewQX::PartsOf(int64_t slip) const
{
    return partsOf(PageOf(slip));
}

// Works out in pixels where the header, the frames and the cells go. It draws nothing, so
// Form_Load can use the same measures to size the picture.
PrintPreviewQX::PictureParts PrintPreviewQX::partsOf(const ms::SlipPage& page) const
{
    PictureParts parts;
    const double d = kScreenDots;
    // The texts are joined by three spaces into one line.
    for (const auto& t : page.texts)
        parts.headerText += (parts.headerText.isEmpty() ? "" : "   ") + q(t.text);
    const QFontMetricsF fm(slipPreviewTextFont());
    const double left = page.texts.empty() ? 0 : std::max(0, page.texts.front().left) * d;
    // The line starts at the first text's left position, with a negative one held at 0. Without
    // text its height is 0 and the fields move up: at a font height of 13 they start at 8 + 13 + 8
    // = 29 pixels, otherwise at 8.
    parts.header = QRectF(kSlipPreviewMargin + left, kSlipPreviewMargin, fm.horizontalAdvance(parts.headerText) + 2,
                          parts.headerText.isEmpty() ? 0 : fm.height());
    // the fields start below the header line, so that it never covers one
    parts.origin = QPointF(kSlipPreviewMargin,
                           kSlipPreviewMargin + (parts.headerText.isEmpty() ? 0 : fm.height() + kSlipPreviewMargin));
    const ms::PreviewLayout& l = layout_;
    // Fixed size in pixels; the layout's positions are taken as the cells' centres. A cell at 567
    // twips lies 37.8 pixels into the field, and its left edge 7 pixels before that.
    const QSizeF cell(14, 12);
    for (const auto& field : l.fields) {
        const QPointF o = parts.origin + QPointF(twipsToUnits(field.left) * d, twipsToUnits(field.top) * d);
        std::vector<QRectF> cells;
        auto at = [&](const ms::Cell& c) {
            return QRectF(o + QPointF(twipsToUnits(c.left) * d - cell.width() / 2, twipsToUnits(c.top) * d - cell.height() / 2),
                          cell);
        };
        // every cell stays inside the frame: the frame grows round them
        QRectF frame(o, QSizeF(twipsToUnits(l.fieldWidth) * d, twipsToUnits(l.fieldHeight) * d));
        // Numbers first, then Euro numbers: cellLabel and chosenIn tell them apart by index alone,
        // so the Euro cells must begin at index 50.
        for (const auto& c : l.numbers)
            cells.push_back(at(c));
        for (const auto& c : l.euros)
            cells.push_back(at(c));
        for (const QRectF& r : cells)
            frame = frame.united(r.adjusted(-kSlipPreviewCellPad, -kSlipPreviewCellPad, kSlipPreviewCellPad,
                                            kSlipPreviewCellPad));
        parts.frames.push_back(frame);
        parts.cells.push_back(std::move(cells));
    }
    return parts;
}

ms::SlipPage PrintPreviewQX::PageOf(int64_t slip, bool vorschau) const
{
    return pageOf(rowsOf(slip), slip, vorschau);
}

// The one place where the chosen runtime enters a page, so the preview, the printout and the PDF
// all follow the box. With no runtimes the index is -1.
ms::SlipPage PrintPreviewQX::pageOf(const std::vector<TippSatz>& rows, int64_t slip, bool vorschau) const
{
    return ms::LayoutSlip(fields_, rows, cmbLaufzeit->currentIndex(), static_cast<int>(slip),
                          static_cast<int>(slips_), vorschau);
}

// Answers for the shown slip only, from rows_.
bool PrintPreviewQX::Chosen(size_t field, size_t cell) const
{
    return chosenIn(rows_, field, cell);
}

// True means go on. The question appears only when the positions are all 0; on No the cancelled
// state is reported here, so the caller just returns.
bool PrintPreviewQX::trotzNullPositionen(const std::string& titel)
{
    if (!ms::KeinePositionen(fields_))
        return true;
    if (modSevMsgbox::ShowMsgBox("Alle Druckpositionen des Spielscheins sind 0: jede Markierung käme in die linke "
                                 "obere Ecke des Scheins.\r\nAuf echte Spielscheine druckt nur, wer die Positionen "
                                 "(in 1/100 mm) unter Extras → \"Optionen\" eingetragen hat.\r\n\"PDF\" schreibt "
                                 "die Scheine so, wie die Vorschau sie zeigt.\r\n\r\nTrotzdem drucken?",
                                 modSevMsgbox::vbYesNo + modSevMsgbox::vbExclamation, titel) == modSevMsgbox::vbYes)
        return true;
    modDruckerKontext::AusdruckAbgebrochen(StatusBar1);
    return false;
}

// True means go on: no such row was found, or the user agreed. The caller supplies the closing
// question, as printing and PDF word it differently.
bool PrintPreviewQX::trotzOhneEurozahlen(const std::string& titel, const std::string& frage)
{
    bool ohne = false;
    TipListStream::ReadBlocks(tiplist::Document::Instance().Path(), [&ohne](const TippSatz* rows, int64_t n, int64_t) {
        // One missing number is enough: a row with 3 and 0 counts. The search ends at the first
        // hit, and the callback then returns false.
        for (int64_t i = 0; i < n && !ohne; ++i)
            ohne = rows[i].Eurozahlen[0] == 0 || rows[i].Eurozahlen[1] == 0;
        return !ohne;
    });
    if (!ohne)
        return true;
    using lotterie::Wort, lotterie::Zweitzahlen;
    // The second button, No, is the default, so a hasty Enter does not start the output.
    if (modSevMsgbox::ShowMsgBox(std::string("Die Tippliste hat Reihen ohne ") + Zweitzahlen() +
                                     " (00): ihre Spielscheine lassen sich so nicht spielen.\r\nGeben Sie die " +
                                     Zweitzahlen() + " zuerst im " + Zweitzahlen(Wort::Editor) + " ein.\r\n\r\n" +
                                     frage,
                                 modSevMsgbox::vbYesNo + modSevMsgbox::vbExclamation + modSevMsgbox::vbDefaultButton2,
                                 titel) == modSevMsgbox::vbYes)
        return true;
    modDruckerKontext::AusdruckAbgebrochen(StatusBar1);
    return false;
}

// The open list's name for its slips, in the tip folder; a name taken gets
// the next free number, as a new list's does.
std::string PrintPreviewQX::pdfVorschlag() const
{
    // Only the last extension is dropped: a list "Mai.txt" suggests "Mai_Spielscheine.pdf".
    return modDateiOperationen::FreeNameInTipFolder(
        std::filesystem::path(tiplist::Document::Instance().Path()).stem().string() + "_Spielscheine", ".pdf");
}

void PrintPreviewQX::ShowSlip(int64_t slip)
{
    // With no slips the lower bound falls to 0 as well, because std::clamp needs its lower bound
    // not to exceed the upper. The label then reads 0 of 0.
    slip_ = std::clamp<int64_t>(slip, slips_ > 0 ? 1 : 0, slips_);
    rows_ = slip_ > 0 ? ms::SlipRows(tiplist::Document::Instance().Path(), slip_, perSlip_) : std::vector<TippSatz>{};
    lblSchein->setText(u("Schein %1 von %2").arg(slip_).arg(slips_));
    ui::at(cmdButton, PrintPreviewQXButton::Zurueck)->setEnabled(slip_ > 1);
    ui::at(cmdButton, PrintPreviewQXButton::Vor)->setEnabled(slip_ < slips_);
    picSchein->update();
}

void PrintPreviewQX::cmdButton_Click(int index)
{
    // Abbrechen lands in the default branch: that button belongs to the RunScope that SavePdf
    // opens.
    switch (static_cast<PrintPreviewQXButton>(index)) {
    case PrintPreviewQXButton::Schliessen: close(); break;
    case PrintPreviewQXButton::Drucken: PrintSlips(); break;
    case PrintPreviewQXButton::Pdf: SavePdf(); break;
    case PrintPreviewQXButton::Zurueck: ShowSlip(slip_ - 1); break;
    case PrintPreviewQXButton::Vor: ShowSlip(slip_ + 1); break;
    default: break;
    }
}

void PrintPreviewQX::PrintSlips()
{
    // A No to the first question returns at once, without putting the second.
    if (!trotzNullPositionen("Spielscheine drucken") ||
        !trotzOhneEurozahlen("Spielscheine drucken", "Trotzdem drucken?"))
        return;
    const std::string range = modDruckerKontext::ShowDruckerDialog(static_cast<int>(slips_));
    if (range == modDruckerKontext::kAbbruch) {
        modDruckerKontext::AusdruckAbgebrochen(StatusBar1);
        return;
    }
    int from = 1, to = static_cast<int>(slips_);
    // The dialog's answer is "from,to", held within the slips there are: "2,9" with 4 slips prints
    // 2 to 4. An answer without a comma prints them all.
    if (const size_t comma = range.find(','); comma != std::string::npos) {
        from = std::max(1, std::atoi(range.c_str()));
        to = std::min(to, std::atoi(range.c_str() + comma + 1));
    }
    // a PDF file the printer cannot have is named in its box
    ui::PrintJob job(platform::printer::Current());
    if (!job.Ready())
        return;
    QPrinter& printer = job.printer();
    QString error;
    // Pages are laid out one at a time as the printing asks for them, each with rows from rowsOf.
    if (!slips::PrintSlips(printer, from, to, [this](int s) { return PageOf(s); }, &error)) {
        StatusBar1->SetText(2, error);
        return;
    }
    // The success message waits for the job to finish, not just for the pages to be painted.
    if (!job.Finish())
        return;
    StatusBar1->SetText(2, u("Spielscheine %1 bis %2 gedruckt").arg(from).arg(to));
}

void PrintPreviewQX::SavePdf()
{
    // the picture, not the marks for a printed slip: it needs no print positions
    const char* title = "Spielscheine als PDF speichern";
    if (!trotzOhneEurozahlen(title, "Trotzdem als PDF speichern?"))
        return;
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Save;
    req.title = title;
    req.initial = pdfVorschlag();
    req.filter = "PDF-Dateien (*.pdf)|*.pdf";
    req.askOverwrite = false;
    auto chosen = platform::modal::ChooseFile(req);
    if (!chosen)
        return;
    const SaveOnName::Target ziel = tiplist::entries::OpenForSave({}, *chosen, {".pdf"}, title);
    // An empty path means there is no target to write to, so the save ends here.
    if (ziel.path.empty())
        return;
    // Has to live until the end of the method: only Done() settles the replacement, and a return
    // before it brings the old file back.
    SaveOnName::Replacing replacing(ziel);
    if (tiplist::entries::TrashFailed(replacing, title))
        return;
    // the PDF's bytes go through a work file that takes the name once complete
    platform::WorkFile out(ziel.path);
    // The order of declaration matters: file, device, writer and painter are destroyed in reverse,
    // so each still has the one it writes to.
    WorkFileDevice device(out);
    QPdfWriter writer(&device);
    writer.setResolution(1200);
    // Without margins the picture's corner is the page's corner.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // a page the picture's size: its pixels are 96 to the inch
    const QSizeF mm = QSizeF(picSchein->size()) * (25.4 / 96.0);
    // The page size is given upright and the orientation turns it: a picture of 300 x 200 mm is
    // set as 200 x 300 in landscape. ExactMatch keeps Qt from choosing a similar standard size.
    const bool wide = mm.width() > mm.height();
    writer.setPageOrientation(wide ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer.setPageSize(QPageSize(wide ? mm.transposed() : mm, QPageSize::Millimeter, "Spielschein",
                                 QPageSize::ExactMatch));
    QPainter painter;
    bool stopped = false;
    bool painted = false;
    // false once the work file failed: opening, a write or the swap
    bool fileOk = false;
    {
        ui::RunScope run(this, ui::at(cmdButton, PrintPreviewQXButton::Abbrechen));
        const RunProgress step = run.Progress(nullptr, [this](int64_t done, int64_t total) {
            StatusBar1->SetText(2, u("PDF: Schein %1 von %2").arg(done).arg(total));
        });
        // The writer's 1200 dots against the screen's 96 give a scale of 12.5. If the painter
        // cannot begin, no page is tried and stopped stays false.
        painted = painter.begin(&writer) && paintPdf(painter, writer.resolution() / 96.0, writer, step, stopped);
        // the writer hands over its last bytes as the painter ends
        if (painter.isActive() && !painter.end())
            painted = false;
        // Asked only after the painter has ended, since a write can still fail on those last
        // bytes.
        fileOk = out.Ok();
        // The file takes its name only when nothing was stopped and nothing failed. A failed
        // commit clears both flags, and is then reported as a file error.
        if (!stopped && painted && fileOk)
            fileOk = painted = platform::WhileTurning([&out] { return out.Commit(); });
    }
    // The stop is checked first because it leaves painted false too and would otherwise be
    // reported as a failure.
    if (stopped) {
        // the work file goes with `out`, an old file comes back from the trash
        StatusBar1->SetText(2, u("PDF abgebrochen: %1 nicht geschrieben").arg(q(ziel.path)));
        return;
    }
    if (!fileOk) {
        FileErrorBox::Show(title, ziel.path, out.ErrorNumber(), out.Error());
        return;
    }
    if (!painted) {
        StatusBar1->SetText(2, u("Die PDF-Datei %1 kann nicht geschrieben werden.").arg(q(ziel.path)));
        return;
    }
    // The new file is in place, so the old one need not come back.
    replacing.Done();
    StatusBar1->SetText(2, q("PDF: " + ziel.path));
}

// False has two meanings: with stopped set the run was cancelled, without it the writer could not
// start a new page.
bool PrintPreviewQX::paintPdf(QPainter& painter, double scale, QPdfWriter& writer, const RunProgress& step,
                              bool& stopped)
{
    const std::string& list = tiplist::Document::Instance().Path();
    // a step a slip: a page takes some milliseconds, the window answers between two
    for (int64_t s = 1; s <= slips_; ++s) {
        if (!step(s, slips_)) {
            stopped = true;
            return false;
        }
        // The writer begins with page 1 open, so a new page is asked for from the second slip on.
        if (s > 1 && !writer.newPage())
            return false;
        // Saving and restoring keeps the scales from multiplying: the second page would otherwise
        // be drawn at 12.5 x 12.5.
        painter.save();
        painter.scale(scale, scale);
        paintPicture(painter, s, s == slip_ ? rows_ : ms::SlipRows(list, s, perSlip_));
        painter.restore();
    }
    return true;
}

void PrintPreviewQX::reject()
{
    // During a run the form must stay, since SavePdf is still working with it. The request to
    // close then only stops the run; a second one closes the form.
    if (ui::RunScope::StopRunsOf(this))
        return;
    ui::Form::reject();
}

void ShowPrintPreviewQX()
{
    // The form lives on the stack, which holds because showModal returns only once it is closed.
    PrintPreviewQX form;
    ui::ToolHost::showModal(form);
}
