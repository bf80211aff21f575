#include "analysis/distribution/VerteilungsDruck.h"
#include "core/modDateiOperationen.h"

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
    Abbruch();
}

bool DruckAuftrag::Beginne(int orientation)
{
    schritte_.clear();
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    ui::ApplySettings(*printer_, pp::Current());
    // the chart's drawing time grows with the resolution; 300 dpi is fine on paper
    printer_->setResolution(300);
    printer_->setPageOrientation(orientation == pp::kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!printer_->isValid()) {
        printer_.reset();
        return false;
    }
    mm_ = printer_->resolution() / 25.4;
    Schrift(10, false);
    return true;
}

int DruckAuftrag::Ausrichtung() const
{
    if (!printer_)
        return 0;
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? pp::kLandscape : pp::kPortrait;
}

void DruckAuftrag::Schrift(double points, bool bold)
{
    QFont f = ui::PrintFont("Courier New", points);
    f.setBold(bold);
    if (printer_)
        schritte_.push_back([f](QPainter& p) { p.setFont(f); });
    zeile_ = points * 25.4 / 72.0;
}

bool DruckAuftrag::Zeile(const std::string& text)
{
    if (!printer_)
        return false;
    const QPointF at(x * mm_, y * mm_);
    schritte_.push_back([at, t = QString::fromStdString(text)](QPainter& p) {
        p.drawText(at + QPointF(0, p.fontMetrics().ascent()), t);
    });
    y += zeile_;
    return true;
}

bool DruckAuftrag::Bild(ui::Graph* graph, const QRectF& mm)
{
    if (!printer_ || !graph)
        return false;
    const QRectF r(mm.x() * mm_, mm.y() * mm_, mm.width() * mm_, mm.height() * mm_);
    schritte_.push_back([graph, r](QPainter& p) { graph->Render(&p, r); });
    return true;
}

bool DruckAuftrag::Ende()
{
    if (!printer_)
        return false;
    // the job starts on the device only now, with every part of it known
    bool ok = painter_.begin(printer_.get());
    if (ok) {
        for (const auto& s : schritte_)
            s(painter_);
        ok = painter_.end();
    }
    if (!ok)
        Abbruch();
    schritte_.clear();
    printer_.reset();
    return ok;
}

void DruckAuftrag::Abbruch()
{
    schritte_.clear();
    if (!printer_)
        return;
    if (painter_.isActive()) {
        // an engine that cannot drop a started job (a PDF file) ends it; the
        // file of a job given up goes into the trash then, as it lies at a
        // name the user chose
        const bool verworfen = printer_->abort();
        painter_.end();
        if (!verworfen && !printer_->outputFileName().isEmpty())
            AuftragsdateiVerwerfen(printer_->outputFileName().toStdString());
    }
    printer_.reset();
}

void AuftragsdateiVerwerfen(const std::string& datei)
{
    if (const auto stayed = modDateiOperationen::TrashFiles({datei}); !stayed.empty())
        FileErrorBox::ShowFiles("Fehler beim Drucken",
                                "Die Datei des abgebrochenen Ausdrucks konnte nicht gelöscht werden:", stayed);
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
    return a == modSevMsgbox::vbYes ? 1 : a == modSevMsgbox::vbNo ? 0 : -1;
}

void DruckFehler()
{
    modSevMsgbox::ShowMsgBox("Beim Ausdruck ist ein Fehler aufgetreten\r\nPrüfen Sie ob der Drucker eingeschaltet ist\r\n"
                             "und ob genügend Papier im Drucker ist\r\n\r\nStarten Sie danach den Ausdruck erneut.",
                             modSevMsgbox::vbCritical | modSevMsgbox::vbOKCancel, "Fehler beim Drucken");
}

} // namespace analysis::distribution
