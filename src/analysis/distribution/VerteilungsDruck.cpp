/*
 * Turns print calls into a list of stored drawing steps and replays them on the printer in one go.
 * Beginne() opens the job and sets the scale, Schrift(), Zeile() and Bild() add steps in device
 * dots, and Ende() draws them in the order they were added. Without an open job the calls that
 * place something return false, so a caller must have a successful Beginne() first. The free
 * functions supply the printer choice, the question and the error box around such a job.
 */
#include "analysis/distribution/VerteilungsDruck.h"

#include "core/modDruckerKontext.h"
#include "core/modSevMsgbox.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Printer.h"

#include <QPrinter>

#include <cmath>

namespace analysis::distribution {

namespace pp = platform::printer;

DruckAuftrag::DruckAuftrag() = default;

DruckAuftrag::~DruckAuftrag()
{
    // Ends a painter that is still active before the members go, since it draws on the printer
    // inside job_.
    Abbruch();
}

bool DruckAuftrag::Beginne(int orientation)
{
    schritte_.clear();
    job_ = std::make_unique<ui::PrintJob>(pp::Current());
    if (!job_->Ready()) {
        job_.reset();
        return false;
    }
    QPrinter& printer = job_->printer();
    // the chart's drawing time grows with the resolution; 300 dpi is fine on paper
    printer.setResolution(300);
    // Any value but kLandscape gives portrait.
    printer.setPageOrientation(orientation == pp::kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!printer.isValid()) {
        job_.reset();
        return false;
    }
    // Dots per millimetre, read back because a printer may take another resolution than the one
    // asked for: 300 dpi gives 300 / 25.4 = 11.81. x and y are not reset here.
    mm_ = printer.resolution() / 25.4;
    Schrift(10, false);
    return true;
}

int DruckAuftrag::Ausrichtung() const
{
    if (!job_)
        return 0;
    return job_->printer().pageLayout().orientation() == QPageLayout::Landscape ? pp::kLandscape : pp::kPortrait;
}

void DruckAuftrag::Schrift(double points, bool bold)
{
    QFont f = ui::PrintFont("Courier New", points);
    f.setBold(bold);
    if (job_)
        schritte_.push_back([f](QPainter& p) { p.setFont(f); });
    // A point is 1/72 inch, so 12 points move y down by 4.23 mm per line.
    zeile_ = points * 25.4 / 72.0;
}

bool DruckAuftrag::Zeile(const std::string& text)
{
    if (!job_)
        return false;
    // The position is fixed now, so moving x or y later leaves this line in place.
    const QPointF at(x * mm_, y * mm_);
    schritte_.push_back([at, t = QString::fromStdString(text)](QPainter& p) {
        // drawText() wants the baseline, so the ascent of the font then set is added; y stays the
        // top edge of the line.
        p.drawText(at + QPointF(0, p.fontMetrics().ascent()), t);
    });
    y += zeile_;
    return true;
}

bool DruckAuftrag::Bild(ui::Graph* graph, const QRectF& mm)
{
    if (!job_ || !graph)
        return false;
    const QRectF r(mm.x() * mm_, mm.y() * mm_, mm.width() * mm_, mm.height() * mm_);
    // Only the pointer is kept: the graph must live until Ende() and is drawn as it looks then.
    schritte_.push_back([graph, r](QPainter& p) { graph->Render(&p, r); });
    return true;
}

bool DruckAuftrag::Ende()
{
    if (!job_)
        return false;
    // the job starts on the device only now, with every part of it known
    bool ok = painter_.begin(&job_->printer());
    if (ok) {
        for (const auto& s : schritte_)
            s(painter_);
        // Finish() runs only if the painter ended well.
        ok = painter_.end() && job_->Finish();
    }
    if (!ok)
        Abbruch();
    schritte_.clear();
    job_.reset();
    return ok;
}

void DruckAuftrag::Abbruch()
{
    schritte_.clear();
    if (!job_)
        return;
    if (painter_.isActive()) {
        // a PDF job given up leaves its work file, which goes with the job:
        // the name the user chose keeps what it held
        job_->printer().abort();
        painter_.end();
    }
    job_.reset();
}

bool DruckerWaehlen(std::string& druckerAuswahl)
{
    if (druckerAuswahl.empty() || druckerAuswahl == modDruckerKontext::kAbbruch) {
        druckerAuswahl = modDruckerKontext::ShowDruckerDialog(1);
        if (platform::ToUpperAscii(druckerAuswahl) == modDruckerKontext::kAbbruch)
            return false;
    }
    return true;
}

int Frage(const std::string& prompt, const std::string& title, const std::string& ja, const std::string& nein)
{
    modSevMsgbox::MsgBoxExtras captions;
    captions.buttonCaptions = {ja, nein};
    const int a = modSevMsgbox::ShowComponentMsgBox(prompt, modSevMsgbox::vbYesNoCancel | modSevMsgbox::vbQuestion,
                                                    title, captions);
    // Any answer other than Yes or No, not just Cancel, comes out as -1.
    return a == modSevMsgbox::vbYes ? 1 : a == modSevMsgbox::vbNo ? 0 : -1;
}

void DruckFehler()
{
    // a PDF file the job could not have was named in its own box
    if (pp::Told())
        return;
    modSevMsgbox::ShowMsgBox("Beim Ausdruck ist ein Fehler aufgetreten\r\nPrüfen Sie ob der Drucker eingeschaltet ist\r\n"
                             "und ob genügend Papier im Drucker ist\r\n\r\nStarten Sie danach den Ausdruck erneut.",
                             modSevMsgbox::vbCritical | modSevMsgbox::vbOKCancel, "Fehler beim Drucken");
}

} // namespace analysis::distribution
