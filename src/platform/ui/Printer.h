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

namespace ui {

// Installs the Qt printer dialog, its cancel notice and print device (once,
// at application start; InstallModalHandlers does it).
void InstallPrinter();

// Gives a QPrinter the settings (device or PDF file, copies, orientation,
// colour, duplex, paper, quality); settings the device refuses are ignored.
void ApplySettings(QPrinter& printer, const platform::printer::Settings& settings);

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

private:
    bool begin();
    void applyPaper();
    std::unique_ptr<QPrinter> own_;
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
// prints one empty page. False with a reason when the printer refuses.
bool PrintRichText(QTextEdit* richTextBox, int leftMargin, int topMargin, int rightMargin, int bottomMargin,
                   std::string* error = nullptr);

} // namespace modWYSIWYG_RTF
