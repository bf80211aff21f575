/*
 * Shows a report of one combination against the current filter macro and lets the user test five
 * numbers of their own. Each report comes from a frmMakro editor built for that one request.
 * ZeigeReport keeps the raw text in report_ for printing and puts the readable form into the text
 * box. Every change in a number box decides anew whether the test button may be pressed.
 */
#include "filters/frmINFO.h"

#include "core/modGetID.h"
#include "core/modSevMsgbox.h"
#include "filters/frmMakro.h"
#include "filters/modMakroEditor.h"
#include "platform/Twips.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/TwipsRect.h"

#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <array>
#include <cmath>

namespace {

using Twips::ToPixels;


constexpr int kInfoPicHeight = 1000;

// the boxes take digits and the blank; other keys beep
class ZahlFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // True swallows the key press. The type is tested first because the cast to QKeyEvent holds
    // for key events alone.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress &&
               filters::ZahlTasteVerworfen(static_cast<QKeyEvent*>(event), static_cast<QWidget*>(watched));
    }
};

} // namespace

frmINFO::frmINFO(QWidget* parent) : ui::Form(parent)
{
    setObjectName("frmINFO");
    setFixedSize(ToPixels(7515), ToPixels(7950 - 400));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    sevText1 = new ui::TextBox(this);
    sevText1->setObjectName("sevText1");
    sevText1->setReadOnly(true);
    sevText1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(11.25);
    font.setBold(true);
    sevText1->setFont(font);

    PicButton = new QWidget(this);
    PicButton->setObjectName("PicButton");
    PicButton->resize(ToPixels(7515), ToPixels(kInfoPicHeight));
    sevFrame1 = new QGroupBox("Testziehung eingeben", PicButton);
    sevFrame1->setObjectName("sevFrame1");
    sevFrame1->setGeometry(ui::TwipsRect(60, 60, 2700, 800));
    auto* filter = new ZahlFilter(this);
    for (int i = 0; i < 5; ++i) {
        auto* t = new QLineEdit("0", sevFrame1);
        t->setObjectName(ui::ElementName("txtZahlen", i));
        t->setMaxLength(2);
        t->setAlignment(Qt::AlignCenter);
        t->setGeometry(ui::TwipsRect(120 + i * 500, 330, 420, 330));
        t->installEventFilter(filter);
        // Connected after the box got its "0": zahlenGeaendert reads all five boxes and the test
        // button, which do not exist yet while this loop runs.
        connect(t, &QLineEdit::textChanged, this, [this] { zahlenGeaendert(); });
        txtZahlen.push_back(t);
    }
    const char* captions[ui::col(Button::Anzahl)] = {"&Schließen", "&Drucken", "&Testen"};
    // Index 0 lies rightmost: 5940 + 1440 ends at 7380 of the 7515 twips, and each further button
    // starts 1560 or a little less... to its left.
    const int lefts[ui::col(Button::Anzahl)] = {5940, 4380, 2820};
    for (int i = 0; i < ui::col(Button::Anzahl); ++i) {
        auto* b = new QPushButton(captions[i], PicButton);
        b->setObjectName(ui::ElementName("cmdButton", i));
        b->setGeometry(ui::TwipsRect(lefts[i], 360, 1440, 435));
        b->setAutoDefault(false);
        cmdButton.push_back(b);
    }
    // Disabled until zahlenGeaendert finds five usable numbers; the boxes start with "0" in each.
    ui::at(cmdButton, Button::Testen)->setEnabled(false);
    ui::at(cmdButton, Button::Testen)->setToolTip("Testen\nder links eingegebenen Zahlen.");
    connect(ui::at(cmdButton, Button::Schliessen), &QPushButton::clicked, this, [this] { close(); });
    connect(ui::at(cmdButton, Button::Drucken), &QPushButton::clicked, this, [this] { Drucken(); });
    connect(ui::at(cmdButton, Button::Testen), &QPushButton::clicked, this, [this] { Testen(); });
}

frmINFO::~frmINFO() = default;

// The editor lives for this call alone. It has to be loaded before MAKROTRANSLATOR runs, because
// the report is made from its ticks, lists and frame captions. On failure the text shown and
// report_ stay as they were, so a printout still matches the window.
bool frmINFO::holeReport(int32_t idNr, bool test)
{
    frmMakro editor(this);
    editor.EnsureLoaded();
    std::string fehler;
    auto report = editor.MAKROTRANSLATOR("", idNr, 0, test, &fehler);
    if (!report) {
        modSevMsgbox::ShowMsgBox(fehler + "\r\nDer Makro-Bericht kann nicht erstellt werden.",
                                 modSevMsgbox::vbOKOnly | modSevMsgbox::vbExclamation, "MAKRO vs. FILTER");
        return false;
    }
    ZeigeReport(*report);
    return true;
}

void frmINFO::Form_Load()
{
    // Id 0 and draw 0 ask for the report of the latest draw. If it fails, the window still opens,
    // with an empty text and nothing to print.
    holeReport(0, false);
    setWindowTitle("MAKRO vs. FILTER F01-F15");
}

void frmINFO::ZeigeReport(const std::string& report)
{
    // The raw report is kept, not the converted text, since DruckeReport works from it.
    report_ = report;
    QString text = QString::fromStdString(modMakroEditor::InfoText(report));
    text.replace("\r\n", "\n");
    sevText1->setPlainText(text);
}

void frmINFO::zahlenGeaendert()
{
    std::array<std::string, 5> z;
    for (size_t i = 0; i < 5; ++i)
        z[i] = txtZahlen[i]->text().toStdString();
    // repeated numbers would name another combination
    ui::at(cmdButton, Button::Testen)->setEnabled(modMakroEditor::TestZahlenGueltig(z));
}

void frmINFO::Testen()
{
    std::string text;
    for (QLineEdit* t : txtZahlen)
        text += t->text().toStdString() + " ";
    // GetIdNr takes the numbers as one text, such as "3 7 12 25 40 ", and returns a double.
    // Rounding keeps a value a hair below a whole number from dropping to the id before it.
    const double id = modGetID::GetIdNr(text);
    holeReport(static_cast<int32_t>(std::lround(id)), true);
}

void frmINFO::Drucken()
{
    if (!report_.empty())
        modMakroEditor::DruckeReport(report_);
}

void frmINFO::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    if (isMinimized())
        return;
    // The button strip keeps its size in the bottom right corner; the text box takes the height
    // left above it, at least 0.
    PicButton->move(width() - PicButton->width(), height() - PicButton->height());
    sevText1->setGeometry(0, 0, width(), std::max(0, height() - PicButton->height()));
}

namespace filters {

void ShowMakroInfo()
{
    frmINFO f;
    ui::ToolHost::showModal(f);
}

} // namespace filters
