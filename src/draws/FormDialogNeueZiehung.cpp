/*
 * Builds the whole window in the constructor: the draw fields, fourteen rank rows with winner
 * count and quota, the button bar and the status bar. The fields go into vectors in index order,
 * and later code reaches them by that position alone. Both loading the window and the NeueZiehung
 * button end in ResetFields, which puts the rank rows back to their start texts.
 */
#include "draws/FormDialogNeueZiehung.h"

#include "platform/Twips.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/StatusBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Prize classes in slot order (matched main numbers + Euro numbers).
const char* const kKlassen[] = {"5+2", "5+1", "5+0", "4+2", "4+1", "3+2", "4+0",
                                "2+2", "3+1", "3+0", "1+2", "2+1", "2+0"};

QString rang(int index)
{
    // Index 0 gives "1. Rang(5+2)". kKlassen has 13 entries for 14 ranks, so index 13 must skip
    // the lookup and gives plain "14. Rang".
    QString r = QString("%1. Rang").arg(index + 1);
    if (index < 13)
        r += QString("(%1)").arg(kKlassen[index]);
    return r;
}

// A field with its caption beside it; the caption's name is the field's
// with "lbl" in place of "txt".
QLineEdit* feld(QGridLayout* grid, int row, int col, const QString& name, const QString& caption, const QString& text)
{
    // Created without a parent: the grid already hangs in the window's layout, so addWidget hands
    // both widgets to the window, which deletes them.
    auto* edit = new QLineEdit(text);
    edit->setObjectName(name);
    auto* label = new QLabel(caption);
    // Swaps the first three characters, so "txtDate(0)" gives "lblDate(0)"; a name needs a
    // three-letter prefix.
    label->setObjectName(QString(name).replace(0, 3, "lbl"));
    label->setBuddy(edit);
    grid->addWidget(label, row, col);
    grid->addWidget(edit, row, col + 1);
    return edit;
}

} // namespace

FormDialogNeueZiehung::FormDialogNeueZiehung(QWidget* parent) : ui::Form(parent)
{
    setObjectName("FormDialogNeueZiehung");
    setWindowTitle("Neue Ziehung erfassen");
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    const char* dateCaptions[] = {" Ziehungs-Datum", " Jahresziehung", " Ziehungs-Zahlen", "Ziehungs-Nr."};
    const char* dateTexts[] = {"15.09.2017", "036/2017", "", "036/2017"};
    // Each field takes two grid columns, caption and edit, hence the factor 2: i = 3 lands in row
    // 1 with its caption in column 2 and its edit in column 3.
    for (int i = 0; i < 4; ++i)
        txtDate.push_back(feld(grid, i / 2, (i % 2) * 2, QString("txtDate(%1)").arg(i), dateCaptions[i], dateTexts[i]));
    // five main numbers, two blanks, two Euro numbers
    txtDate[2]->setInputMask("00 00 00 00 00  00 00");
    // The rank rows start at grid row 2 because the four fields above fill rows 0 and 1.
    for (int i = 0; i < 14; ++i) {
        txtAnzahl.push_back(feld(grid, 2 + i, 0, QString("txtAnzahl(%1)").arg(i), rang(i) + " Treffer", "0"));
        txtQuote.push_back(feld(grid, 2 + i, 2, QString("txtQuote(%1)").arg(i), rang(i) + " Quote", "0,00"));
    }
    picButtons = new QWidget;
    picButtons->setObjectName("picButtons");
    auto* bar = new QHBoxLayout(picButtons);
    bar->addStretch();
    // The order must follow FormDialogNeueZiehungButton, since ui::at finds a button by its enum
    // value.
    const char* captions[] = {"Schli&eßen", "&Speichern", "&Neue Ziehung"};
    for (int i = 0; i < ui::col(FormDialogNeueZiehungButton::Count); ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]));
        b->setObjectName(QString("cmdButton(%1)").arg(i));
        b->setMinimumWidth(Twips::ToPixels(1400));
        bar->addWidget(b);
        cmdButton.push_back(b);
    }
    ui::at(cmdButton, FormDialogNeueZiehungButton::NeueZiehung)
        ->setToolTip("<b>Neue Ziehung</b><br>eingeben eines neuen Ziehung-Eergebnisses mit oder ohne Quoten");
    connect(ui::at(cmdButton, FormDialogNeueZiehungButton::Schliessen), &QPushButton::clicked, this,
            [this] { close(); });
    connect(ui::at(cmdButton, FormDialogNeueZiehungButton::NeueZiehung), &QPushButton::clicked, this,
            [this] { ResetFields(); });
    top->addWidget(picButtons);
    StatusBar1 = new ui::StatusBar;
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->AddPanel(1440, ui::StatusBar::Style::Text, true);
    top->addWidget(StatusBar1);
}

void FormDialogNeueZiehung::Form_Load()
{
    ResetFields();
}

void FormDialogNeueZiehung::ResetFields()
{
    // The bound matches the fourteen rows built in the constructor; the txtDate fields keep their
    // texts.
    for (int i = 0; i <= 13; ++i) {
        txtAnzahl[static_cast<size_t>(i)]->setText("0");
        txtQuote[static_cast<size_t>(i)]->setText("0,00");
    }
}
