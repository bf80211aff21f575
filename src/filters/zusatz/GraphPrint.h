#pragma once
// The printout of an additional filter's chart: the printer dialog, the
// question for portrait or landscape, an underlined title line and the chart
// under it, over the upper half of a portrait page or the whole of a
// landscape one.
#include <string>

class QPushButton;

namespace ui {
class Graph;
}

namespace zusatzfilter {

// The chart's place in millimetres on a printable area of w x h.
struct GraphArea {
    double x = 0, y = 0, w = 0, h = 0;
};
GraphArea GraphPrintArea(double printableWidth, double printableHeight, int orientation);

enum class PrintOutcome { Printed, Cancelled, Failed };

// A cancelled dialog or question prints nothing; a failure shows
// "Fehler beim Drucken" and leaves the print button enabled.
PrintOutcome PrintGraph(ui::Graph* graph, const std::string& title, QPushButton* printButton);

} // namespace zusatzfilter
