#pragma once
// The slip print preview: the open list's slips one by one as they will be
// printed, their printout and a PDF file of them.
#include "platform/RunProgress.h"
#include "platform/ui/Form.h"
#include "slips/modSpielschein.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPainter;
class QPdfWriter;
class QPushButton;
class QScrollArea;
namespace ui {
class StatusBar;
}

// cmdButton(i); Zurueck and Vor page through the slips, Abbrechen stops the PDF
enum class PrintPreviewQXButton { Schliessen, Drucken, Pdf, Zurueck, Vor, Abbrechen, Count };

class PrintPreviewQX : public ui::Form {
public:
    explicit PrintPreviewQX(QWidget* parent = nullptr);

    void Form_Load() override;
    void cmdButton_Click(int index);
    void ShowSlip(int64_t slip);
    // Slip s of all, with the chosen participation; the preview's page
    // leaves out the marks that have no position.
    modSpielschein::SlipPage PageOf(int64_t slip, bool vorschau = false) const;
    // Whether cell c of tip field k shows a chosen number of the slip shown
    // (cells 0 to 49 the numbers, then the Euro numbers).
    bool Chosen(size_t field, size_t cell) const;
    void PrintSlips();
    // Every slip into a PDF file, one page each, as the picture shows it: a
    // run with a step a slip, its progress in the status bar; a stop
    // ("Abbrechen" or Esc) leaves no file.
    void SavePdf();
    // Slip s's picture as the preview shows it, in the picture's pixels.
    void PaintPicture(QPainter& painter, int64_t slip) const;

    // What the slip picture shows, in its pixels: each tip field's frame
    // around its cells (numbers 1 to 50, then the Euro numbers), the marks'
    // origin, and the line above the fields with the slip's texts.
    struct PictureParts {
        std::vector<QRectF> frames;
        std::vector<std::vector<QRectF>> cells;
        QPointF origin;
        QRectF header;
        QString headerText;
    };
    PictureParts Parts() const { return PartsOf(slip_); }
    PictureParts PartsOf(int64_t slip) const;

    int64_t Slip() const { return slip_; }
    int64_t Slips() const { return slips_; }
    const modSpielschein::PreviewLayout& Layout() const { return layout_; }

protected:
    // Esc during the PDF stops it; otherwise it closes the window
    void reject() override;

private:
    QWidget* picSchein = nullptr;
    QComboBox* cmbLaufzeit = nullptr;
    QLabel* lblSchein = nullptr;
    std::vector<QPushButton*> cmdButton;  // by PrintPreviewQXButton
    ui::StatusBar* StatusBar1 = nullptr;

    friend class SlipPicture;
    // every print position 0: asks whether to print all the same
    bool trotzNullPositionen(const std::string& titel);
    // Rows without Euro numbers (00) make slips nobody can play: asked
    // first, "Nein" the default; false when the answer is no.
    bool trotzOhneEurozahlen(const std::string& titel, const std::string& frage);
    std::string pdfVorschlag() const;
    std::vector<TippSatz> rowsOf(int64_t slip) const;
    modSpielschein::SlipPage pageOf(const std::vector<TippSatz>& rows, int64_t slip, bool vorschau) const;
    PictureParts partsOf(const modSpielschein::SlipPage& page) const;
    void paintPicture(QPainter& painter, int64_t slip, const std::vector<TippSatz>& rows) const;
    // the PDF's pages into `writer`: false when a stop or the writer ended it
    bool paintPdf(QPainter& painter, double scale, QPdfWriter& writer, const RunProgress& step, bool& stopped);
    QScrollArea* scroll_ = nullptr;
    modSpielschein::Fields fields_;
    modSpielschein::PreviewLayout layout_;
    std::vector<TippSatz> rows_;   // of the slip shown
    int perSlip_ = 1;
    int64_t slip_ = 0, slips_ = 0;
};

void ShowPrintPreviewQX();
