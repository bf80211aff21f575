/*
 * Asks for the printer and the paper direction, then draws one chart with a title line on a single
 * page. PrintGraph holds the dialogs and the outcome, PrintPage the print job and the painter, and
 * GraphPrintArea the chart's place. Places are in millimetres until PrintPage scales them to
 * device pixels. The told flag links the two functions: it is true when the job has already
 * reported its failure, so that PrintGraph does not show a second box.
 */
#include "filters/zusatz/GraphPrint.h"

#include "core/DoEvents.h"
#include "core/modDruckerKontext.h"
#include "core/modSevMsgbox.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WaitCursor.h"

#include <cmath>
#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

namespace zusatzfilter {

namespace pp = platform::printer;

// With an offset of 20 mm and 30 mm taken off the size, 10 mm stay free on the far side. A
// portrait area of 200 x 287 gives 170 x 113, a landscape one of 287 x 200 gives 257 x 170. A tiny
// area can give a size below zero, which PrintPage checks before drawing.
GraphArea GraphPrintArea(double printableWidth, double printableHeight, int orientation)
{
    GraphArea a;
    a.x = 20;
    a.y = 20;
    if (orientation == pp::kLandscape) {
        a.w = std::floor(printableWidth - 30);
        a.h = std::floor(printableHeight - 30);
    } else {
        a.w = printableWidth - 30;
        a.h = std::floor(printableHeight / 2) - 30;
    }
    return a;
}

namespace {


// `told`: the PDF file's failure was named in its box already.
bool PrintPage(ui::Graph* graph, const std::string& title, int orientation, bool& told)
{
    ui::PrintJob job(pp::Current());
    if (!job.Ready()) {
        told = true;
        return false;
    }
    QPrinter& printer = job.printer();
    // the chart's drawing time grows with the resolution: 300 dpi is fine on
    // paper, the printer's full resolution takes seconds a page
    printer.setResolution(300);
    printer.setPageOrientation(orientation == pp::kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setColorMode(QPrinter::Color);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // At 300 dpi a millimetre is about 11.8 pixels, so the 20 mm margin is about 236.
    const double mm = printer.resolution() / 25.4;
    QFont font("Verdana");
    font.setPointSizeF(12);
    font.setBold(false);
    font.setUnderline(true);
    // "fi" stays two letters in the printout's text
    font.setStyleStrategy(QFont::PreferNoShaping);
    painter.setFont(font);
    // drawText places the baseline, so the ascent is added to put the top of the line at 10 mm.
    painter.drawText(QPointF(20 * mm, 10 * mm + painter.fontMetrics().ascent()), QString::fromStdString(title));
    const QRectF printable = printer.pageRect(QPrinter::Millimeter);
    const GraphArea a = GraphPrintArea(printable.width(), printable.height(), orientation);
    if (a.w > 0 && a.h > 0)
        graph->Render(&painter, QRectF(a.x * mm, a.y * mm, a.w * mm, a.h * mm));
    if (!painter.end())
        return false;
    told = !job.Finish();
    return !told;
}

} // namespace

PrintOutcome PrintGraph(ui::Graph* graph, const std::string& title, QPushButton* printButton)
{
    const std::string range = modDruckerKontext::ShowDruckerDialog(1);
    if (platform::ToUpperAscii(range) == modDruckerKontext::kAbbruch)
        return PrintOutcome::Cancelled;
    modSevMsgbox::MsgBoxExtras captions;
    captions.buttonCaptions = {"&vertikal", "&horizontal"};
    const int answer =
        modSevMsgbox::ShowMsgBox("In welcher Papierausrichtung soll der Ausdruck erfolgen?",
                                 modSevMsgbox::vbYesNoCancel | modSevMsgbox::vbQuestion, "Ausrichtung beim Drucken",
                                 captions);
    if (answer != modSevMsgbox::vbYes && answer != modSevMsgbox::vbNo)
        return PrintOutcome::Cancelled;
    bool ok;
    bool told = false;
    {
        // The wait cursor lasts only for this block, so it is gone before a failure box appears.
        ui::WaitCursor busy;
        DoEvents();
        ok = PrintPage(graph, title, answer == modSevMsgbox::vbYes ? pp::kPortrait : pp::kLandscape, told);
    }
    if (ok)
        return PrintOutcome::Printed;
    if (printButton)
        printButton->setEnabled(true);
    if (!told)
        modSevMsgbox::ShowMsgBox("Beim Ausdruck ist ein Fehler aufgetreten\r\nPrüfen Sie ob der Drucker eingeschaltet ist\r\n"
                                 "und ob genügend Papier im Drucker ist\r\n\r\nStarten Sie danach den Ausdruck erneut.",
                                 modSevMsgbox::vbCritical | modSevMsgbox::vbOKCancel, "Fehler beim Drucken");
    return PrintOutcome::Failed;
}

} // namespace zusatzfilter
