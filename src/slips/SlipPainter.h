#pragma once
// Draws slips: the same painter serves the preview on screen, the printer and
// the PDF file, so what is seen is what is printed.
#include "slips/modSpielschein.h"

#include <QSizeF>

#include <functional>

class QPainter;
class QPrinter;

namespace slips {

// Draws one slip page with its origin at the painter's origin; `dotsPerUnit`
// device dots for 1/100 mm.
void PaintSlip(QPainter& painter, const modSpielschein::SlipPage& page, double dotsPerUnit);

// The page's size in 1/100 mm: the slip's own size, else the paper's.
QSizeF PageSizeOf(const modSpielschein::SlipPage& page, const QPrinter& printer);

// Prints slips `from` .. `to` (1-based) onto the printer, one page each.
// False with a reason when the printer cannot be used.
bool PrintSlips(QPrinter& printer, int from, int to,
                const std::function<modSpielschein::SlipPage(int slip)>& pageOf, QString* error);

} // namespace slips
