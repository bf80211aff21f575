/*
 * Turns laid-out slip pages into strokes and text on a QPainter, and runs a range of slips through
 * a QPrinter. For each slip the print loop fetches the page from the caller's callback, sets the
 * paper, opens the printer page and then lets PaintSlip scale 1/100 mm to device dots. Nothing is
 * kept between calls.
 */
#include "slips/SlipPainter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace slips {

namespace ms = modSpielschein;

void PaintSlip(QPainter& p, const ms::SlipPage& page, double dotsPerUnit)
{
    p.save();
    QPen pen(Qt::black);
    // a line of 0.3 mm, at least one dot
    pen.setWidthF(std::max(1.0, 30 * dotsPerUnit));
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Marks hold the centre of the cross, so each stroke runs half the cross size to either side
    // of it.
    const double half = ms::kCrossSize / 2.0 * dotsPerUnit;
    for (const auto& m : page.marks) {
        const QPointF c(m.left * dotsPerUnit, m.top * dotsPerUnit);
        p.drawLine(QPointF(c.x() - half, c.y() - half), QPointF(c.x() + half, c.y() + half));
        p.drawLine(QPointF(c.x() - half, c.y() + half), QPointF(c.x() + half, c.y() - half));
    }
    QFont font("Arial");
    // 3 mm high digits
    font.setPixelSize(std::max(1, static_cast<int>(300 * dotsPerUnit)));
    p.setFont(font);
    // drawText takes the baseline, so the pixel size is added to make `top` the upper edge of the
    // text.
    for (const auto& t : page.texts)
        p.drawText(QPointF(t.left * dotsPerUnit, t.top * dotsPerUnit + font.pixelSize()),
                   QString::fromStdString(t.text));
    p.restore();
}

QSizeF PageSizeOf(const ms::SlipPage& page, const QPrinter& printer)
{
    if (page.width > 0 && page.height > 0)
        return {double(page.width), double(page.height)};
    const QSizeF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    return mm * 100.0;
}

bool PrintSlips(QPrinter& printer, int from, int to, const std::function<ms::SlipPage(int)>& pageOf,
                QString* error)
{
    // Slip positions count from the paper's corner, so the origin must not be moved in by the
    // printer's margins.
    printer.setFullPage(true);
    QPainter painter;
    for (int s = from; s <= to; ++s) {
        const ms::SlipPage page = pageOf(s);
        // The paper has to be set before begin or newPage, since it applies to the page opened
        // next. A slip without a size leaves the printer's paper as it is.
        if (page.width > 0 && page.height > 0) {
            const QPageSize size(QSizeF(page.width / 100.0, page.height / 100.0), QPageSize::Millimeter,
                                 "Spielschein", QPageSize::ExactMatch);
            printer.setPageOrientation(QPageLayout::Portrait);
            printer.setPageSize(size);
        }
        if (s == from) {
            if (!painter.begin(&printer)) {
                if (error)
                    *error = QString::fromUtf8("Der Drucker kann nicht angesprochen werden.");
                return false;
            }
        } else if (!printer.newPage()) {
            if (error)
                *error = QString::fromUtf8("Der Drucker kann nicht angesprochen werden.");
            painter.end();
            return false;
        }
        // An inch is 2540 units of 1/100 mm: at 600 dpi a unit is about 0.236 dots and a 300 unit
        // cross about 71 dots.
        PaintSlip(painter, page, printer.resolution() / 2540.0);
    }
    // With `from` above `to` the painter was never begun; that empty range counts as success.
    if (painter.isActive())
        painter.end();
    return true;
}

} // namespace slips
