#pragma once
// The printouts of the two distribution windows: the chart, the table of the
// numbers with the equalising summary, or both on one page, and the value
// table of the folder window. Positions are millimetres on the current
// printer; the printer is chosen once per window.
#include <QFont>
#include <QPainter>
#include <QRectF>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Graph;
class Grid;
class PrintJob;
} // namespace ui

namespace analysis::distribution {

// One print job: opened with its page's orientation, lines placed in
// millimetres from the printable area's corner, each moving down by the
// font's size (10 points = 3.53 mm). Nothing reaches the printer before
// Ende(): the steps are kept and drawn there, so a job given up before (or
// not ended at all) never starts one on the device.
class DruckAuftrag {
public:
    DruckAuftrag();
    ~DruckAuftrag();
    bool Beginne(int orientation);
    // the orientation the printer took
    int Ausrichtung() const;
    void Schrift(double points, bool bold);
    bool Zeile(const std::string& text);
    bool Bild(ui::Graph* graph, const QRectF& mm);
    bool Ende();
    void Abbruch();
    double x = 0, y = 0;   // millimetres

private:
    std::unique_ptr<ui::PrintJob> job_;
    QPainter painter_;
    std::vector<std::function<void(QPainter&)>> schritte_;
    double mm_ = 1;
    double zeile_ = 3.53;
};

// The printer choice of a window: the dialog when none was chosen yet or the
// last one was cancelled; false when it is cancelled now.
bool DruckerWaehlen(std::string& druckerAuswahl);

// A Yes/No/Cancel question whose Yes and No carry the captions given:
// 1 Yes, 0 No, -1 Cancel.
int Frage(const std::string& prompt, const std::string& title, const std::string& ja, const std::string& nein);

// "Beim Ausdruck ist ein Fehler aufgetreten ..."
void DruckFehler();

} // namespace analysis::distribution
