/*
 * Turns the program's printer settings into Qt printing and back. InstallPrinter hands the dialog,
 * the cancel notice and a device factory to the platform layer. A PrintJob owns a QPrinter and,
 * for PDF output, the work file behind it. PrinterDevice draws text on such a job or on a
 * preview's printer, starting with the first output, and must be closed by EndDoc or KillDoc.
 * PrintRichText uses a PrintJob directly with a painter of its own. In both cases the painter has
 * to end before PrintJob::Finish, because only then are the pages complete in the file.
 */
#include "platform/ui/Printer.h"
#include "platform/Modal.h"
#include "platform/WorkFile.h"
#include "platform/sound.h"
#include "platform/ui/QtText.h"

#include <QAbstractTextDocumentLayout>
#include <algorithm>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace ui {

namespace pp = platform::printer;

namespace {

struct PaperCode {
    int code;
    QPageSize::PageSizeId id;
};
// Read in both directions, by pageSizeOf and codeOf. Each code and each id stands here once, so a
// listed paper survives the way to Qt and back.
const PaperCode kPapers[] = {
    {1, QPageSize::Letter}, {5, QPageSize::Legal}, {8, QPageSize::A3}, {9, QPageSize::A4}, {11, QPageSize::A5},
};

QPageSize::PageSizeId pageSizeOf(int code)
{
    for (const auto& p : kPapers)
        if (p.code == code)
            return p.id;
    // A code outside the table prints on A4: 5 gives Legal, 0 gives A4.
    return QPageSize::A4;
}

int codeOf(QPageSize::PageSizeId id)
{
    for (const auto& p : kPapers)
        if (p.id == id)
            return p.code;
    return pp::kPaperA4;
}

QPageLayout::Orientation orientationOf(int code)
{
    return code == pp::kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

using ui::q;

// Takes the old settings by value and overwrites what the printer can tell, so fields not assigned
// here keep what they had before the dialog.
pp::Settings settingsOf(const QPrinter& p, pp::Settings s)
{
    if (!p.outputFileName().isEmpty()) {
        s.deviceName = "PDF";
        s.outputFile = p.outputFileName().toStdString();
    } else {
        s.deviceName = p.printerName().toStdString();
        // Must be emptied: a file name left from an earlier PDF choice would send the next job to
        // that file, since ApplySettings looks at outputFile first.
        s.outputFile.clear();
    }
    s.copies = p.copyCount();
    s.orientation = p.pageLayout().orientation() == QPageLayout::Landscape ? pp::kLandscape : pp::kPortrait;
    s.colorMode = p.colorMode() == QPrinter::GrayScale ? 1 : 2;
    switch (p.duplex()) {
    case QPrinter::DuplexLongSide: s.duplex = 2; break;
    case QPrinter::DuplexShortSide: s.duplex = 3; break;
    // Qt's automatic duplex mode also ends here and is stored as 1, which ApplySettings turns into
    // no duplex.
    default: s.duplex = 1; break;
    }
    s.paperSize = codeOf(p.pageLayout().pageSize().id());
    // The quality is kept as dots per inch, the same unit ApplySettings passes to setResolution.
    s.printQuality = p.resolution();
    return s;
}

pp::DialogReply showDialog(const pp::DialogRequest& r, const pp::Settings& current)
{
    pp::DialogReply reply;
    QPrinter printer(QPrinter::HighResolution);
    ApplySettings(printer, current);
    // the dialog shows the file chosen last; this printer prints nothing
    if (!current.outputFile.empty())
        printer.setOutputFileName(q(current.outputFile));
    // Declared after the printer it points to, so it is destroyed first.
    QPrintDialog dlg(&printer, QApplication::activeWindow());
    dlg.setObjectName("PrinterDialog");
    if (!r.title.empty())
        dlg.setWindowTitle(q(r.title));
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dlg.setMinMax(r.minPage, r.maxPage);
    dlg.setFromTo(r.fromPage, r.toPage);
    const NormalPointer pointer;
    if (dlg.exec() != QDialog::Accepted) {
        reply.kind = pp::DialogReply::Cancelled;
        return reply;
    }
    reply.kind = pp::DialogReply::Chosen;
    reply.chosen = settingsOf(printer, current);
    // A from-page of 0 means that no range was entered. That case, like every choice other than a
    // page range, replies with the full span from minPage to maxPage.
    if (dlg.printRange() == QAbstractPrintDialog::PageRange && dlg.fromPage() > 0) {
        reply.fromPage = dlg.fromPage();
        reply.toPage = dlg.toPage();
    } else {
        reply.fromPage = r.minPage;
        reply.toPage = r.maxPage;
    }
    return reply;
}

// Every printout tells a cancelled dialog in the standard system box: the
// information icon's sound, the pointer left as the run has it.
void tellPrinterCancelled()
{
    platform::sound::PlayAlias("SystemAsterisk");
    platform::modal::MessageRequest box;
    box.prompt = "Abbrechen wurde gedrückt";
    box.buttons = 64;   // OK, information icon
    box.title = "Drucker-Kontext";
    platform::modal::ShowMessage(box);
}

} // namespace

void ApplySettings(QPrinter& p, const pp::Settings& s)
{
    // The format is chosen before the other properties. PrintJob relies on this: the descriptor
    // path it sets later has no .pdf ending from which Qt could tell the format.
    if (!s.outputFile.empty()) {
        p.setOutputFormat(QPrinter::PdfFormat);
    } else {
        p.setOutputFormat(QPrinter::NativeFormat);
        // Without a device name the QPrinter stays on the printer Qt picked by default.
        if (!s.deviceName.empty())
            p.setPrinterName(q(s.deviceName));
    }
    p.setCopyCount(s.copies > 0 ? s.copies : 1);
    p.setPageSize(QPageSize(pageSizeOf(s.paperSize)));
    p.setPageOrientation(orientationOf(s.orientation));
    p.setColorMode(s.colorMode == 1 ? QPrinter::GrayScale : QPrinter::Color);
    p.setDuplex(s.duplex == 2 ? QPrinter::DuplexLongSide : s.duplex == 3 ? QPrinter::DuplexShortSide
                                                                         : QPrinter::DuplexNone);
    // With 0 or less the resolution the QPrinter was constructed with remains.
    if (s.printQuality > 0)
        p.setResolution(s.printQuality);
    // Moves the origin to the corner of the sheet instead of the printable area. Text positions
    // and the margins of PrintRichText are measured from there.
    p.setFullPage(true);
}

QFont PrintFont(const QString& family, double points)
{
    QFont f(family);
    f.setPointSizeF(points);
    // QFont accepts any family name and silently substitutes another; QFontInfo tells which one
    // was really matched. The system font brings its own size, so the size is set again.
    if (QFontInfo(f).family().compare(family, Qt::CaseInsensitive) != 0) {
        f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setPointSizeF(points);
    }
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

void InstallPrinter()
{
    pp::SetDialogHandler(showDialog);
    pp::SetCancelNotice(tellPrinterCancelled);
    pp::SetDeviceFactory([](const pp::Settings& s) -> std::unique_ptr<pp::Device> {
        auto device = std::make_unique<PrinterDevice>(s);
        // A refused PDF file gives no device at all. A printer that cannot be started shows only
        // later, when the first output calls begin().
        if (!device->Ready())
            return nullptr;   // its box is shown
        return device;
    });
}

// ------------------------------------------------------------ print jobs

PrintJob::PrintJob(const pp::Settings& settings)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)), target_(settings.outputFile)
{
    pp::JobStarts();
    ApplySettings(*printer_, settings);
    if (target_.empty())
        return;
    // a write-protected file at the name is kept, as every rewrite keeps it
    const std::string linked = platform::LinkTarget(target_);
    if (const std::string refusal = platform::RewriteRefusal(linked); !refusal.empty()) {
        refused_ = true;
        // ReportFile gets either an error number or a text. There is no system error here, so the
        // number is 0 and the refusal is the text.
        pp::ReportFile(target_, 0, refusal);
        return;
    }
    pdf_ = std::make_unique<platform::WorkFile>(target_);
    if (!pdf_->Ok()) {
        refused_ = true;
        pp::ReportFile(target_, pdf_->ErrorNumber(), pdf_->ErrorNumber() != 0 ? std::string() : pdf_->Error());
        pdf_.reset();
        return;
    }
    // Qt opens its output by a name: the work file's own descriptor's, so
    // the pages land in the file made above whatever lies at any name now
    printer_->setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(pdf_->Descriptor()));
}

// Defined here because the header only declares QPrinter and WorkFile, and unique_ptr needs the
// complete types to delete them.
PrintJob::~PrintJob() = default;

// Without a work file there is nothing to rename, so a device job succeeds at once. The error is
// read before the reset, which destroys the object that holds it.
bool PrintJob::Finish()
{
    if (refused_)
        return false;
    if (!pdf_)
        return true;
    const bool ok = pdf_->Commit();
    if (!ok)
        pp::ReportFile(target_, pdf_->ErrorNumber(), pdf_->ErrorNumber() != 0 ? std::string() : pdf_->Error());
    pdf_.reset();
    return ok;
}

// own_ is declared before printer_ and painter_ in the class: it exists when its printer's address
// is taken, and it outlives the painter that draws on that printer.
PrinterDevice::PrinterDevice(const pp::Settings& settings)
    : own_(std::make_unique<PrintJob>(settings)), printer_(&own_->printer())
{
    paperSize_ = settings.paperSize;
    orientation_ = settings.orientation;
    font_ = PrintFont("Courier New", 10);
}

// Has no PrintJob, so there is no file to finish and no wait cursor. Paper and orientation are
// read from the printer because begin() applies the stored values again.
PrinterDevice::PrinterDevice(QPrinter& printer) : printer_(&printer)
{
    printer_->setFullPage(true);
    paperSize_ = codeOf(printer.pageLayout().pageSize().id());
    orientation_ = printer.pageLayout().orientation() == QPageLayout::Landscape ? pp::kLandscape : pp::kPortrait;
    font_ = PrintFont("Courier New", 10);
}

// Ends a painter still active while its printer exists. Finish is not called here, so a PDF given
// up this way does not take its name.
PrinterDevice::~PrinterDevice()
{
    if (painter_.isActive())
        painter_.end();
}

void PrinterDevice::applyPaper()
{
    printer_->setPageSize(QPageSize(pageSizeOf(paperSize_)));
    printer_->setPageOrientation(orientationOf(orientation_));
}

// Called by each output method. started_ is set before anything can fail, so a failed start is not
// tried again: later calls see an inactive painter and return false. The same holds after EndDoc
// or KillDoc of a started job, so a device serves one job.
bool PrinterDevice::begin()
{
    if (started_)
        return painter_.isActive();
    started_ = true;
    if (!Ready())
        return false;
    if (own_)
        printing_.set(true);
    applyPaper();
    if (!painter_.begin(printer_)) {
        printing_.restore();
        error_ = "Der Drucker kann nicht angesprochen werden.";
        return false;
    }
    painter_.setFont(font_);
    return true;
}

bool PrinterDevice::SetPaper(int paperSize, int orientation)
{
    // Stored even before the job starts: PageWidth and PageHeight answer from these fields, and
    // begin() applies them.
    paperSize_ = paperSize;
    orientation_ = orientation;
    // a running job takes the paper with its next page
    if (started_)
        applyPaper();
    return true;
}

bool PrinterDevice::SetFont(const std::string& family, double points)
{
    // Builds a new font, so bold and underline start off again; a caller wanting them sets them
    // after the family.
    font_ = PrintFont(q(family), points);
    if (painter_.isActive())
        painter_.setFont(font_);
    return true;
}

bool PrinterDevice::SetBold(bool bold)
{
    font_.setBold(bold);
    if (painter_.isActive())
        painter_.setFont(font_);
    return true;
}

bool PrinterDevice::SetUnderline(bool underline)
{
    font_.setUnderline(underline);
    if (painter_.isActive())
        painter_.setFont(font_);
    return true;
}

bool PrinterDevice::Text(int xTwips, int yTwips, const std::string& text)
{
    if (!begin())
        return false;
    const double dpi = printer_->resolution();
    QFontMetricsF fm(painter_.font(), printer_);
    // There are 1440 twips to the inch: at 600 dpi, 720 twips become 300 pixels. drawText expects
    // the baseline, so the ascent is added to make yTwips the top of the line.
    const QPointF at(xTwips * dpi / 1440.0, yTwips * dpi / 1440.0 + fm.ascent());
    painter_.drawText(at, q(text));
    return true;
}

bool PrinterDevice::NewPage()
{
    // As the first output this starts the job, leaves page one blank and goes on to page two.
    if (!begin())
        return false;
    if (!printer_->newPage()) {
        error_ = "Neue Seite nicht möglich.";
        return false;
    }
    return true;
}

bool PrinterDevice::EndDoc()
{
    // The painter ends before Finish, which gives the PDF its name. A job whose start failed
    // returns false here, and a preview has nothing to finish.
    if (!started_)
        return true; // nothing was printed: no job
    printing_.restore();
    if (!painter_.isActive())
        return false;
    if (!painter_.end())
        return false;
    return !own_ || own_->Finish();
}

void PrinterDevice::KillDoc()
{
    printing_.restore();
    if (painter_.isActive()) {
        // Aborted while the painter is still active, then ended. Finish is left out, so a PDF's
        // work file never takes the target name.
        printer_->abort();
        painter_.end();
    }
}

// the paper in twips, from its exact size in millimetres
static QSize paperTwips(int paperSize, int orientation)
{
    // The table's papers are upright, so landscape swaps the sides. A4 is 210 by 297 mm: 210 *
    // 1440 / 25.4 is cut to 11905 and 297 * 1440 / 25.4 to 16837 twips.
    const QSizeF mm = QPageSize(pageSizeOf(paperSize)).size(QPageSize::Millimeter);
    QSize t(static_cast<int>(mm.width() * 1440 / 25.4), static_cast<int>(mm.height() * 1440 / 25.4));
    return orientation == pp::kLandscape ? t.transposed() : t;
}

int PrinterDevice::PageWidth() const
{
    return paperTwips(paperSize_, orientation_).width();
}

int PrinterDevice::PageHeight() const
{
    return paperTwips(paperSize_, orientation_).height();
}

// ------------------------------------------------------------ preview

PrintPreview::PrintPreview(QWidget* parent)
    : QWidget(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName("PrintPreview");
    ApplySettings(*printer_, pp::Current());
    view_ = new QPrintPreviewWidget(printer_.get(), this);
    view_->setObjectName("PrintPreviewView");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(view_);
    // Runs whenever the view wants its pages, with a fresh device on the view's printer each time,
    // since a device cannot be started twice.
    QObject::connect(view_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        if (!render_)
            return;
        PrinterDevice device(*p);
        if (render_(device))
            device.EndDoc();
        else
            device.KillDoc();
    });
}

PrintPreview::~PrintPreview() = default;

void PrintPreview::SetRender(Render render)
{
    render_ = std::move(render);
    Refresh();
}

void PrintPreview::Refresh()
{
    view_->updatePreview();
}

int PrintPreview::PageCount() const
{
    return view_->pageCount();
}

// Runs the same render function as the preview, but on a device from Open(), which may be null. A
// render that returns false discards the job.
bool PrintPreview::Print()
{
    if (!render_)
        return false;
    auto device = pp::Open();
    if (!device)
        return false;
    if (!render_(*device)) {
        device->KillDoc();
        return false;
    }
    return device->EndDoc();
}

} // namespace ui

// ------------------------------------------------------------ rich text

namespace {

bool printerBlockEmpty(const QTextBlock& b)
{
    return b.text().trimmed().isEmpty();
}

// A run of blank lines that only pushes the closing lines (a report's
// footer) onto a page of their own gives way, as far as needed, so that the
// closing lines stay on the last page of text. False when that cannot be.
bool printerKeepClosingLines(QTextDocument& doc)
{
    const int pages = doc.pageCount();
    if (pages < 2)
        return false;
    // Walks up from the end: first over trailing blank lines, then over the closing lines, so that
    // b is the last blank line above them.
    QTextBlock b = doc.lastBlock();
    while (b.isValid() && printerBlockEmpty(b))
        b = b.previous();
    while (b.isValid() && !printerBlockEmpty(b))
        b = b.previous();
    int blank = 0;
    for (QTextBlock e = b; e.isValid() && printerBlockEmpty(e); e = e.previous())
        ++blank;
    // the text before the blank lines must reach the page before the last
    if (blank == 0 || !b.previous().isValid())
        return false;
    // Each round deletes the break between b and the line before it, which joins the two. With
    // three blank lines, the third round joins the rest to the text above. It stops once the
    // document is a page shorter; on failure the document stays changed, so the caller passes a
    // copy.
    for (int removed = 0; removed < blank; ++removed) {
        QTextCursor c(b);
        c.movePosition(QTextCursor::PreviousBlock, QTextCursor::MoveAnchor);
        c.movePosition(QTextCursor::EndOfBlock);
        c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        b = c.block();
        if (doc.pageCount() < pages)
            return true;
    }
    return false;
}

} // namespace

bool modWYSIWYG_RTF::PrintRichText(QTextEdit* box, int leftMargin, int topMargin, int rightMargin, int bottomMargin,
                                   std::string* error)
{
    auto fail = [error](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!box)
        return fail("Es gibt nichts zu drucken.");
    ui::PrintJob job(platform::printer::Current());
    if (!job.Ready())
        return fail({});   // its box is shown
    QPrinter& printer = job.printer();
    const std::string device = platform::printer::Current().outputFile.empty()
                                   ? printer.printerName().toStdString()
                                   : platform::printer::Current().outputFile;
    QPainter painter;
    if (!painter.begin(&printer))
        return fail("Der Drucker \"" + device + "\" nimmt keinen Druckauftrag an.");
    const double dpi = printer.resolution();
    auto px = [dpi](int twips) { return twips * dpi / 1440.0; };
    // The whole sheet in device pixels; the margins are then taken off on each side.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF body(px(leftMargin), px(topMargin), paper.width() - px(leftMargin) - px(rightMargin),
                      paper.height() - px(topMargin) - px(bottomMargin));
    if (body.width() <= 0 || body.height() <= 0) {
        printer.abort();
        painter.end();
        return fail("Die Ränder lassen auf dem Papier keinen Platz.");
    }
    // Lays out a copy, so the box on the screen keeps its own layout. Measuring on the printer
    // makes line breaks fit its resolution, and the page size gives the page count. The document's
    // own margin is 0 because body already leaves the margins out.
    auto laidOut = [&] {
        std::unique_ptr<QTextDocument> d(box->document()->clone());
        d->documentLayout()->setPaintDevice(&printer);
        d->setDocumentMargin(0);
        d->setPageSize(body.size());
        return d;
    };
    std::unique_ptr<QTextDocument> doc = laidOut();
    if (auto shorter = laidOut(); printerKeepClosingLines(*shorter))
        doc = std::move(shorter);
    const int pages = std::max(1, doc->pageCount());
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !printer.newPage())
            return painter.end(), fail("Der Drucker nimmt keine weitere Seite an.");
        painter.save();
        painter.translate(body.left(), body.top() - i * body.height());
        doc->drawContents(&painter, QRectF(0, i * body.height(), body.width(), body.height()));
        painter.restore();
    }
    if (doc->isEmpty())
        painter.drawText(QPointF(body.left(), body.top() + QFontMetricsF(painter.font(), &printer).ascent()), " ");
    if (!painter.end())
        return fail("Der Druckauftrag konnte nicht abgeschlossen werden.");
    // The painter has ended, so the PDF can take its name. Finish reports a failure in its own
    // box, hence the empty reason.
    return job.Finish() || fail({});
}
