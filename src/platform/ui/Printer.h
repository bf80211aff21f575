#pragma once
// The program's printer on Qt PrintSupport: the printer dialog, print jobs
// on the current printer (a real device or a PDF file), a print preview and
// the rich-text printout.
#include "platform/Printer.h"
#include "platform/ui/WaitCursor.h"

#include <QFont>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <memory>

class QPrinter;
class QPrintPreviewWidget;
class QTextEdit;

namespace platform {
class WorkFile;
}

namespace ui {

// Installs the Qt printer dialog, its cancel notice and print device (once,
// at application start; InstallModalHandlers does it).
void InstallPrinter();

// Gives a QPrinter the settings (device or PDF output, copies, orientation,
// colour, duplex, paper, quality); settings the device refuses are ignored.
// The PDF file's name is no part of it: only a PrintJob writes a file.
void ApplySettings(QPrinter& printer, const platform::printer::Settings& settings);

// A printer with the settings, for a printout that draws on it itself.
// A PDF file is never opened by its name: the pages go into a work file
// beside it, through that file's own descriptor, which takes the name once
// the job is finished (Finish), as every whole file is written: a link there
// stays a link and its regular target is written. A pipe, device, socket or
// folder at the name, or a write-protected file, is named in one box before
// anything is drawn (Ready false) and left as it is; a job never finished
// leaves nothing.
class PrintJob {
public:
    explicit PrintJob(const platform::printer::Settings& settings);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;
    QPrinter& printer() { return *printer_; }
    // False when the PDF file was refused (its box shown).
    bool Ready() const { return !refused_; }
    // After the painter ended: the PDF takes its name. False, after its box,
    // when it cannot; true at once for a device.
    bool Finish();

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<platform::WorkFile> pdf_;
    std::string target_;
    bool refused_ = false;
};

// The font of a printout: the family where it is installed, else the
// system's fixed-pitch font, at the size given.
QFont PrintFont(const QString& family, double points);

// A print job drawing into a QPrinter, positions in twips from the paper's
// corner. The job starts with its first output.
class PrinterDevice : public platform::printer::Device {
public:
    // A job on a printer of its own with these settings.
    explicit PrinterDevice(const platform::printer::Settings& settings);
    // A job on a printer someone else owns (a preview's).
    explicit PrinterDevice(QPrinter& printer);
    ~PrinterDevice() override;

    bool SetPaper(int paperSize, int orientation) override;
    bool SetFont(const std::string& family, double points) override;
    bool SetBold(bool bold) override;
    bool SetUnderline(bool underline) override;
    bool Text(int xTwips, int yTwips, const std::string& text) override;
    bool NewPage() override;
    bool EndDoc() override;
    void KillDoc() override;
    int PageWidth() const override;
    int PageHeight() const override;
    std::string Error() const override { return error_; }
    // False when its PDF file was refused (its box shown).
    bool Ready() const { return !own_ || own_->Ready(); }

private:
    bool begin();
    void applyPaper();
    std::unique_ptr<PrintJob> own_;
    QPrinter* printer_;
    QPainter painter_;
    QFont font_;
    int paperSize_ = platform::printer::kPaperA4;
    int orientation_ = platform::printer::kPortrait;
    bool started_ = false;
    std::string error_;
    // a job of its own shows the wait cursor from its first output to its end
    OverrideCursor printing_{Qt::WaitCursor, false};
};

// A print preview: shows the pages a printout gives on the current printer's
// paper, and prints them on the current printer.
class PrintPreview : public QWidget {
public:
    using Render = std::function<bool(platform::printer::Device&)>;
    explicit PrintPreview(QWidget* parent = nullptr);
    ~PrintPreview() override;
    void SetRender(Render render);
    // Renders the pages anew.
    void Refresh();
    int PageCount() const;
    // Runs the printout on the current printer.
    bool Print();

private:
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* view_ = nullptr;
    Render render_;
};

} // namespace ui

namespace modWYSIWYG_RTF {

// Prints the whole content of a rich-text box on the current printer, page
// by page inside the margins (twips from the paper's edges). An empty box
// prints one empty page. False with a reason when the printer refuses; with
// none when its PDF file was refused and named in a box already.
bool PrintRichText(QTextEdit* richTextBox, int leftMargin, int topMargin, int rightMargin, int bottomMargin,
                   std::string* error = nullptr);

} // namespace modWYSIWYG_RTF
