/*
 * Runs the options window in which a slip type is chosen and its print positions are entered,
 * filled from a library, tested on paper and saved. The constructor builds the controls, and
 * Form_Load fills them from gHauptIni. Values then travel as ms::Fields, out of the boxes through
 * CurrentFields and back through SetFields, with boxes_ tying names to controls. tipFields_
 * follows the chosen type and limits the tips per slip shown, printed and saved. Saving a
 * different type closes the window with restartWanted_ set, and ShowFormResourceWriter acts on
 * that.
 */
#include "slips/FormResourceWriter.h"
#include "core/Lotterie.h"
#include "platform/FileAt.h"
#include "platform/ui/QtText.h"

#include "platform/Paths.h"

#include "core/Globals.h"
#include "core/modDruckerKontext.h"
#include "core/modLAND.h"
#include "core/modMain.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "platform/com.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/Printer.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/ToolPlacement.h"
#include "slips/Entries.h"
#include "slips/SlipPainter.h"
#include "tiplist/Document.h"
#include "tiplist/modScheinNrVergabe.h"
#include "tiplist/modTippliste.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <filesystem>

namespace ms = modSpielschein;

namespace {
using ui::q;
using ui::u;

constexpr const char* kSection = "RC-Writer";

// the captions of the groups of boxes
struct Group {
    const char* array;
    const char* caption;
};
// The first column has to match the array names from ms::PositionArrays; an array without a row
// here gets an empty caption.
const Group kGroups[] = {
    {"txtZahlTop", "Zahlen oben"},           {"txtZahlLeft", "Zahlen links"},
    {"txtSternTop", "Eurozahlen oben"},      {"txtSternLeft", "Eurozahlen links"},
    {"txtAnzSterneTop", "Anzahl Eurozahlen oben"}, {"txtAnzSterneLeft", "Anzahl Eurozahlen links"},
    {"txtAnzZahlenTop", "Anzahl Zahlen oben"},     {"txtAnzZahlenLeft", "Anzahl Zahlen links"},
    {"txtZiehungenTop", "Ziehungen oben"},   {"txtZiehungenLeft", "Ziehungen links"},
    {"txtAddGameTop", "Zusatzspiele oben"},  {"txtAddGameLeft", "Zusatzspiele links"},
    {"txtJokerTop", "Joker oben"},           {"txtJokerLeft", "Joker links"},
    {"txtZodiakTop", "Tierkreiszeichen oben"}, {"txtZodiakLeft", "Tierkreiszeichen links"},
    {"txtJokerOben", "Österreich Joker oben"}, {"txtJokerLinks", "Österreich Joker links"},
    {"txtTagOben", "Ziehungstage oben"},     {"txtTagLinks", "Ziehungstage links"},
};

// the Euro-number boxes by the lottery's own word
std::string captionOf(const std::string& array)
{
    for (const auto& g : kGroups)
        if (array == g.array) {
            std::string c = g.caption;
            // The 10 below is the length of "Eurozahlen", so "Anzahl Eurozahlen oben" keeps its
            // beginning and its end and changes just the word between.
            if (const size_t at = c.find("Eurozahlen"); at != std::string::npos)
                c.replace(at, 10, lotterie::Zweitzahlen());
            return c;
        }
    return "";
}

struct SingleBox {
    const char* name;
    const char* caption;
};
// The constructor lays these out two to a row and reads entry i + 1 without a check, so their
// number must stay even. The names are the keys of boxes_ and of the fields.
const SingleBox kSingleBoxes[] = {
    {"txtRandTop", "Rand oben zur Zahl 1"},       {"txtRandLeft", "Rand links zur Zahl 1"},
    {"txtScheinHeight", "Spielschein Höhe"},      {"txtScheinWidth", "Spielschein Breite"},
    {"txtTippDistanz(0)", "Abstand Tippfelder waagerecht"}, {"txtTippDistanz(1)", "Abstand Tippfelder senkrecht"},
    {"txtTippsProSchein(0)", "Tippfelder nebeneinander"},   {"txtTippsProSchein(1)", "Tippfelder untereinander"},
    {"txtOffsetTop(7)", "Schein-Info oben"},      {"txtOffsetLeft(7)", "Schein-Info links"},
};

} // namespace

FormResourceWriter::FormResourceWriter(bool atStart, QWidget* parent) : ui::Form(parent), atStart_(atStart)
{
    setObjectName("FormResourceWriter");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* outer = new QVBoxLayout(this);
    lblHinweis = new QLabel(
        u("Wählen Sie Ihr Spielschein-Land und klicken Sie auf „Speichern“. Die Druckpositionen können Sie später "
          "eintragen."),
        this);
    lblHinweis->setObjectName("lblHinweis");
    lblHinweis->setWordWrap(true);
    lblHinweis->hide();
    outer->addWidget(lblHinweis);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u("Spielschein-Land:"), this));
    cmbLand = new QComboBox(this);
    cmbLand->setObjectName("cmbLand");
    cmbLand->setMinimumWidth(Twips::ToPixels(3600));
    top->addWidget(cmbLand);
    top->addStretch();
    // Filling the list in Form_Load also changes the index; loading_ keeps that from putting a
    // library's defaults over the stored values.
    connect(cmbLand, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_)
            cmbLand_Change();
    });
    outer->addLayout(top);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* page = new QWidget(scroll);
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    // A validator restrains typing but not setText, which is why SetFields filters its texts
    // through DigitsOnly.
    auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    auto makeBox = [&](const std::string& name) {
        auto* box = new QLineEdit(page);
        box->setObjectName(q(name));
        box->setValidator(digits);
        box->setMaxLength(6);
        box->setFixedWidth(Twips::ToPixels(660));
        // The object name and the map key are the same string, so a box can be found by either.
        boxes_[name] = box;
        return box;
    };
    int row = 0;
    constexpr int kPerLine = 10;
    for (const auto& a : ms::PositionArrays()) {
        grid->addWidget(new QLabel(ui::q(captionOf(a.name)), page), row, 0);
        for (int i = 0; i < a.count; ++i) {
            QLineEdit* box = makeBox(ms::Element(a.name, i));
            box->setToolTip(q(ms::Element(a.name, i)));
            grid->addWidget(box, row + i / kPerLine, 1 + i % kPerLine);
        }
        // Rounds up to whole grid rows: 12 boxes fill one row of ten and two places of the next,
        // and (12 + 9) / 10 = 2.
        row += (a.count + kPerLine - 1) / kPerLine;
    }
    for (size_t i = 0; i < std::size(kSingleBoxes); i += 2) {
        grid->addWidget(new QLabel(u(kSingleBoxes[i].caption), page), row, 0);
        grid->addWidget(makeBox(kSingleBoxes[i].name), row, 1);
        grid->addWidget(new QLabel(u(kSingleBoxes[i + 1].caption), page), row, 2, 1, 4);
        grid->addWidget(makeBox(kSingleBoxes[i + 1].name), row, 6);
        ++row;
    }
    grid->addWidget(new QLabel(u("Tipps je Spielschein"), page), row, 0);
    // Kept out of boxes_ because its value is computed: CurrentFields does not collect it and
    // ClearPositions does not empty it. Box still finds it by name.
    product_ = new QLineEdit(page);
    product_->setObjectName("txtTippsProSchein(2)");
    product_->setReadOnly(true);
    product_->setFixedWidth(Twips::ToPixels(660));
    grid->addWidget(product_, row, 1);
    // The column after the ten box columns takes up the spare width, so the boxes stay together at
    // the left.
    grid->setColumnStretch(kPerLine + 1, 1);
    grid->setRowStretch(row + 1, 1);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);

    // Runs after the boxes exist, since operator[] would put a null entry into boxes_ for a name
    // not yet there.
    for (const char* n : {"txtTippsProSchein(0)", "txtTippsProSchein(1)"})
        connect(boxes_[n], &QLineEdit::textChanged, this, [this] { updateProduct(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Sized by the enum first because the loop fills the slots by enum value, in the order the
    // buttons stand on screen.
    cmdButton.resize(static_cast<size_t>(FormResourceWriterButton::Count));
    for (auto k :
         {FormResourceWriterButton::Laden, FormResourceWriterButton::Loeschen, FormResourceWriterButton::Probedruck,
          FormResourceWriterButton::Speichern, FormResourceWriterButton::Schliessen}) {
        const int i = ui::col(k);
        cmdButton[i] = new QPushButton(this);
        cmdButton[i]->setObjectName(QString("cmdButton(%1)").arg(i));
        cmdButton[i]->setMinimumWidth(Twips::ToPixels(1200));
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        buttons->addWidget(cmdButton[i]);
    }
    ui::at(cmdButton, FormResourceWriterButton::Schliessen)->setText(u("Schli&eßen"));
    ui::at(cmdButton, FormResourceWriterButton::Speichern)->setText(u("&Speichern"));
    ui::at(cmdButton, FormResourceWriterButton::Probedruck)->setText(u("&Probedruck"));
    // 2 and 4 are picture buttons
    ui::at(cmdButton, FormResourceWriterButton::Laden)->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    ui::at(cmdButton, FormResourceWriterButton::Loeschen)
        ->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    ui::at(cmdButton, FormResourceWriterButton::Laden)->setToolTip(u("Laden"));
    ui::at(cmdButton, FormResourceWriterButton::Loeschen)->setToolTip(u("Löschen"));
    outer->addLayout(buttons);

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->AddPanel(1440, ui::StatusBar::Style::Text, true);
    outer->addWidget(StatusBar1);
}

FormResourceWriter::~FormResourceWriter() = default;

// Fills the window in a fixed order: geometry, tool tips, the main ini, the list of types, the
// library's tip fields and last the boxes. Later steps use what earlier ones set, such as
// gSpielscheinTyp and tipFields_.
void FormResourceWriter::Form_Load()
{
    modMain::CalcChildArea();
    modMain::WriteStartLog("Optionen-Dialog geladen");
    // Measures are in twips. A child area of 3000 or less is too low to use, so 9000 is taken. The
    // window is centred across: an area 15000 wide gives a left edge of 1500, while one of 10000
    // gives 0 and not a negative value.
    const int width = 12000, height = gChildHeight > 3000 ? gChildHeight : 9000;
    setGeometry(Twips::ToPixels((gChildWidth - width) / 2 > 0 ? (gChildWidth - width) / 2 : 0),
                Twips::ToPixels(gChildTop), Twips::ToPixels(width), Twips::ToPixels(height));
    // the child area's height with the frame around it may reach below the screen
    ui::KeepInWorkArea(this);
    setWindowTitle(q(modSubroutinen::BuildCaption("Optionen")));
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    if (gToolTipsAnzeigen != 0) {
        // one tip window holds one title: each button's title heads its own text
        tips_ = ui::ButtonTips(this, {{ui::at(cmdButton, FormResourceWriterButton::Laden),
                                       u("Laden\nPositionen aus der Bibliothek des Spielscheins laden")},
                                      {ui::at(cmdButton, FormResourceWriterButton::Loeschen),
                                       u("Löschen\nAlle Positionen leeren")}});
    }
    modMain::ReadMainIni();
    // The type to compare with at saving; a different one then leads to a restart.
    storedType_ = gSpielscheinTyp;
    std::vector<std::string> lands;
    modLAND::FillLandCombo(lands, true, true);
    // the stored choice is shown as stored, not filled with defaults
    loading_ = true;
    cmbLand->clear();
    for (const auto& l : lands)
        cmbLand->addItem(q(l));
    // A stored type that is not in the list gives index -1, which leaves the box without a choice.
    cmbLand->setCurrentIndex(cmbLand->findText(q(gSpielscheinTyp)));
    loading_ = false;
    lblHinweis->setVisible(!ms::IsChoosableSlipType(gSpielscheinTyp));
    // Has to come before SetFields, which ends in updateProduct and needs the limit of the stored
    // type.
    readTipFields();
    // Set before the fields, so that a notice from updateProduct about too many tips can take the
    // place of the path.
    StatusBar1->SetText(1, q(gHauptIni));
    SetFields(ms::ReadFields(gHauptIni));
}

// Takes the number of tip fields from the library of the type chosen in cmbLand; 0 if no library
// object can be had. It leaves the product box alone, so updateProduct has to run afterwards.
void FormResourceWriter::readTipFields()
{
    std::shared_ptr<platform::com::Object> lib = positionLibrary(nullptr);
    tipFields_ = lib ? ms::TippfelderDesLayouts([&](int id) { return lib->TryLoadText(id); }).anzahl : 0;
}

// Stores the control values in gControlsIni on leaving the window, whether or not they were saved
// as slip settings, which go to gHauptIni.
void FormResourceWriter::Form_Unload(bool&)
{
    modSaveRestore::SaveControlValues(this, kSection, gControlsIni);
}

// Null for an unknown name. Uses find because operator[] would add an empty entry, and it includes
// the computed box that boxes_ lacks.
QLineEdit* FormResourceWriter::Box(const std::string& name) const
{
    if (name == "txtTippsProSchein(2)")
        return product_;
    auto it = boxes_.find(name);
    return it == boxes_.end() ? nullptr : it->second;
}

// Empty boxes are included as empty texts, so the receiver can tell a cleared position from a name
// that does not exist.
ms::Fields FormResourceWriter::CurrentFields() const
{
    ms::Fields f;
    for (const auto& [name, box] : boxes_)
        f[name] = box->text().trimmed().toStdString();
    return f;
}

// Names without a box are skipped, and boxes not named in fields keep their text.
void FormResourceWriter::SetFields(const ms::Fields& fields)
{
    for (const auto& [name, text] : fields)
        if (QLineEdit* box = Box(name))
            box->setText(q(ms::DigitsOnly(text)));
    // Setting the two factors one after the other has already triggered this with a half-filled
    // set; the last call counts with the complete one and replaces a product that came in with the
    // fields.
    updateProduct();
}

// Shows the tips per slip after the limit of the chosen slip type. If the boxes ask for 12 and
// PassendeTippanzahl returns 6, the box shows 6 and the status bar names both numbers.
void FormResourceWriter::updateProduct()
{
    // empty boxes keep the stored count at saving: that is what counts then
    int n = ms::TippsProScheinOf(CurrentFields());
    if (n <= 0)
        n = std::max<int>(gTippsProSchein, 0);
    const int passend = ms::PassendeTippanzahl(n, 0, tipFields_);
    product_->setText(QString::number(passend));
    // arg() replaces both places of %1 at once, so the limit goes in first and the count asked for
    // becomes %2.
    if (n > passend)
        StatusBar1->SetText(1, u("Der Spielschein hat %1 Tippfelder: Tipps je Spielschein auf %1 begrenzt (statt %2).")
                                   .arg(passend)
                                   .arg(n));
}

void FormResourceWriter::cmdButton_Click(int index)
{
    switch (static_cast<FormResourceWriterButton>(index)) {
    case FormResourceWriterButton::Schliessen: close(); break;
    case FormResourceWriterButton::Speichern: {
        // A failed save leaves the window open and storedType_ as it was, so the user can correct
        // the input and try again.
        if (!SaveSlipSettings())
            break;
        // a list opened from the desktop is normal use, not the developer's command line
        if (!QString::fromStdString(slips::entries::CommandLine).trimmed().isEmpty() &&
            !platform::HasExtension(QString::fromStdString(slips::entries::CommandLine).trimmed().toStdString(), ".qxt") &&
            modSevMsgbox::ShowMsgBox("RC-File schreiben?", 36, "DLL-Programmierungsabfrage") ==
                modSevMsgbox::vbYes &&
            slips::entries::Do_SAVE_RC)
            slips::entries::Do_SAVE_RC(this);
        // Compares with the type from loading or from the last save. restartWanted_ is set before
        // close() because the caller reads it once the window has gone.
        if (ms::IsChoosableSlipType(gSpielscheinTyp) && gSpielscheinTyp != storedType_ && !restartWanted_) {
            restartWanted_ = true;
            // the program starts anew with the new slip type: nothing else to do here
            close();
        }
        // From here on the type just saved is the one to compare with, so saving it again asks for
        // no restart.
        storedType_ = gSpielscheinTyp;
        break;
    }
    case FormResourceWriterButton::Laden: LoadSlipDefaults(); break;
    case FormResourceWriterButton::Probedruck: Probedruck(); break;
    case FormResourceWriterButton::Loeschen: ClearPositions(); break;
    default: break;
    }
}

// Checks the type, writes the settings, then brings the game type, the folders and the slip
// numbers into line with them. False means that the type was refused or the write failed; a
// failure to renumber still returns true, because the settings are stored by then.
bool FormResourceWriter::SaveSlipSettings()
{
    const std::string type = cmbLand->currentText().trimmed().toStdString();
    if (!ms::IsChoosableSlipType(type)) {
        modSevMsgbox::ShowMsgBox("Bitte wählen Sie das \"Spielschein-Land\"\r\nDer Speichervorgang wurde abgebrochen!",
                                 modSevMsgbox::vbCritical, "Fehler beim Speichern");
        return false;
    }
    std::string error;
    // Taken before the write, so that the comparison at the end notices a changed slip size.
    const int16_t perSlipBefore = gTippsProSchein;
    if (!ms::WriteSlipSettings(type, CurrentFields(), gHauptIni, &error, tipFields_)) {
        modSevMsgbox::ShowMsgBox("Die Einstellungen konnten nicht gespeichert werden:\r\n" + error,
                                 modSevMsgbox::vbCritical, "Fehler beim Speichern");
        return false;
    }
    // the game type first: the folders made next are the new type's only
    modMain::SelectZiehungenDatei();
    modMain::SetSpielart(true);
    if (slips::entries::CreateOrdner)
        slips::entries::CreateOrdner();
    // Comes before the renumbering, which may replace this text with one that also gives the
    // number of slips.
    StatusBar1->SetText(1, u("Einstellungen gespeichert: ") + q(gHauptIni));
    if (gTippsProSchein != perSlipBefore)
        numberRegroupedSlips();
    return true;
}

void FormResourceWriter::numberRegroupedSlips()
{
    // slips of another size would share their numbers: the listing, the
    // preview and the PDF show each slip with a number of its own
    const std::string list = tiplist::Document::Instance().Path();
    // Without a list file there are no slip numbers to bring into line.
    if (platform::WhatLiesAt(list).kind != platform::FileKind::Regular)
        return;
    // Below zero means that the numbering failed, zero that nothing was changed, and above zero is
    // the number of slips renumbered.
    int64_t renumbered = 0;
    std::string why;
    {
        // The inner block ends the run before a message box can open.
        ui::RunScope run(this);
        // The callback receives the path to work on and reports failure by returning false. It
        // sets renumbered by reference, which stays 0 if Rewrite refuses before calling it.
        const auto r = tiplist::Document::Instance().Rewrite(
            list, {[&](const std::string& path, std::string* error) {
                       renumbered = modScheinNrVergabe::NumberRegroupedSlips(
                           path, gTippsProSchein, modTippliste::ScheinNrVergabe::Random(), run.Progress(), error);
                       return renumbered >= 0;
                   },
                   false, tiplist::Document::Counts::Unchanged});
        // Both kinds of failure pass their reason on in why; a refusal is recognised below by that
        // text, since renumbered may still be 0.
        if (r.refused || renumbered < 0)
            why = r.error;
    }
    if (renumbered < 0 || !why.empty()) {
        modSevMsgbox::ShowMsgBox("Die Spielscheinnummern der Tippliste passen nicht mehr zur Tippanzahl je Schein "
                                 "und konnten nicht neu vergeben werden.\r\n" + list + "\r\n" + why,
                                 modSevMsgbox::vbExclamation, "Spielscheinnummern");
        return;
    }
    if (renumbered > 0)
        StatusBar1->SetText(1, u("Einstellungen gespeichert; %1 Spielschein(e) der Tippliste neu nummeriert")
                                   .arg(renumbered));
}

// Goes by the type chosen in cmbLand, which need not be saved yet. The name is handed out before
// the checks, so LoadSlipDefaults can say which library is missing; for a type without a code it
// is just "QX_".
std::shared_ptr<platform::com::Object> FormResourceWriter::positionLibrary(std::string* name) const
{
    const modLAND::Land* land = modLAND::Find(cmbLand->currentText().trimmed().toStdString());
    const std::string library = std::string("QX_") + (land ? land->code : "");
    if (name)
        *name = library;
    if (!land || platform::WhatLiesAt(platform::com::LibraryPath(library)).kind != platform::FileKind::Regular)
        return nullptr;
    // A file at the path does not guarantee a usable library, so a failure to create the object
    // counts as no library as well.
    try {
        return platform::com::CreateObject(library + ".LanguageRes");
    } catch (const platform::com::Error&) {
        return nullptr;
    }
}

// Brings the limit and the product up to date first, so they follow the type even if it has no
// library or no defaults. The defaults are then written over a copy of the current fields, and
// fields they do not cover keep their values.
void FormResourceWriter::cmbLand_Change()
{
    const std::string type = cmbLand->currentText().trimmed().toStdString();
    std::shared_ptr<platform::com::Object> lib = positionLibrary(nullptr);
    readTipFields();
    updateProduct();
    if (!lib || !ms::IsChoosableSlipType(type))
        return;
    ms::Fields fields = CurrentFields();
    // A result of 0 means that nothing was filled in, and the boxes stay untouched. Without a
    // positive gAnzStars the count passed is 12.
    if (ms::FillSlipDefaults(fields, [&](int id) { return lib->TryLoadText(id); }, type,
                             gAnzStars > 0 ? gAnzStars : 12) == 0)
        return;
    SetFields(fields);
    // Reads the boxes after SetFields, so the message names the numbers that are really shown.
    StatusBar1->SetText(1, u("Vorgaben des Spielscheins ") + q(type) + u(" eingetragen: ") +
                               Box("txtTippsProSchein(0)")->text() + u(" Tippfelder nebeneinander, ") +
                               Box("txtTippsProSchein(1)")->text() + u(" untereinander"));
}

// The button's counterpart to cmbLand_Change: it takes print positions through FillFromLibrary,
// not the defaults, and tells the user when there is no library or nothing in it. In both cases
// the boxes keep their contents.
void FormResourceWriter::LoadSlipDefaults()
{
    const std::string type = cmbLand->currentText().trimmed().toStdString();
    std::string library;
    std::shared_ptr<platform::com::Object> lib = positionLibrary(&library);
    if (!lib) {
        modSevMsgbox::ShowMsgBox("Für den Spielschein " + type + " ist keine Positionsbibliothek " + library +
                                     " vorhanden.",
                                 modSevMsgbox::vbExclamation, "Laden");
        return;
    }
    ms::Fields fields = CurrentFields();
    // the shipped libraries hold the screen layout only
    if (ms::FillFromLibrary(fields, [&](int id) { return lib->TryLoadText(id); }, type,
                            gAnzStars > 0 ? gAnzStars : 12) == 0) {
        StatusBar1->SetText(1, q("Für den Spielschein " + type +
                                 " sind keine Druckpositionen hinterlegt; die eingetragenen Positionen bleiben."));
        return;
    }
    SetFields(fields);
    StatusBar1->SetText(1, q("Druckpositionen für den Spielschein " + type + " geladen"));
}

// Empties the boxes on screen, the slip size and the tip counts included. The stored settings stay
// until Speichern is clicked, and updateProduct falls back to gTippsProSchein for the product.
void FormResourceWriter::ClearPositions()
{
    for (const auto& [name, box] : boxes_)
        box->clear();
    updateProduct();
}

// Prints one slip with the values now in the boxes, saved or not, so positions can be tried before
// they are kept.
void FormResourceWriter::Probedruck()
{
    const ms::Fields fields = CurrentFields();
    // At least one tip per slip, so SlipRows is not asked for an empty slip when the counts are
    // blank.
    const int perSlip = std::max(1, ms::PassendeTippanzahl(ms::TippsProScheinOf(fields), 0, tipFields_));
    // The dialog comes before the job, which is made for the printer that is current at that
    // moment.
    const std::string range = modDruckerKontext::ShowDruckerDialog(1);
    if (range == modDruckerKontext::kAbbruch) {
        modDruckerKontext::AusdruckAbgebrochen(StatusBar1);
        return;
    }
    // a PDF file the printer cannot have is named in its box
    ui::PrintJob job(platform::printer::Current());
    if (!job.Ready())
        return;
    QPrinter& printer = job.printer();
    const auto rows = ms::SlipRows(tiplist::Document::Instance().Path(), 1, perSlip);
    QString error;
    // Page 1 alone is printed, so the callback can ignore the number it is given.
    if (!slips::PrintSlips(printer, 1, 1, [&](int) { return ms::LayoutSlip(fields, rows, -1, 1, 1); }, &error)) {
        StatusBar1->SetText(1, error);
        return;
    }
    // Success is reported after Finish has agreed, not merely after the drawing.
    if (!job.Finish())
        return;
    StatusBar1->SetText(1, u("Probedruck gedruckt"));
}

// Returns whether a new slip type calls for a restart. With atStart the caller has to act on the
// answer; otherwise the restart is begun here, after the modal window has closed.
bool ShowFormResourceWriter(QWidget*, bool atStart)
{
    FormResourceWriter form(atStart);
    ui::ToolHost::showModal(form);
    if (form.RestartWanted() && !atStart)
        modMain::RestartProgram();
    return form.RestartWanted();
}
