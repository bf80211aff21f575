/*
 * Shows how often each row of the tip list scored 5 to 0 hits in the past draws, and deletes rows
 * whose counts fall outside the limits set for a hit class. Form_Load fills the period lists and
 * restores the settings; after that an analysis or a filter run goes through busy(), which sets up
 * the run that progress() reports to. Both read the draws through LoadZiehungsMatrix and take a
 * row's period from the Zeitraum fields, which CheckZeitraum overwrites at each call. The analysis
 * fills TrefferTabelle, from which the virtual grid draws its cells, its sort keys and the summary
 * text.
 */
#include "filters/dialogs/F30.h"
#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "platform/FileAt.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/QtText.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "draws/ModTools.h"
#include "draws/ZiehungsZeitraum.h"
#include "draws/modComboLoader.h"
#include "filters/zusatz/frmZusatzfilter.h"
#include "filters/zusatz/modZusatzfilter.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Turning.h"
#include "platform/Twips.h"
#include "platform/sound.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/CurrentRun.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace filterdialogs {

namespace {

using Twips::ToPixels;

using ui::q;

// Takes twips, as do the layout numbers in this window; passing pixels here would give a control
// of the wrong size.
void Place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}

// Counts the decimal digits without the sign: 0 gives 1, 3000 gives 4. The result is the width for
// Padded.
int Digits(int64_t n)
{
    return static_cast<int>(std::to_string(n < 0 ? -n : n).size());
}

// Fills with leading zeros, so 7 at width 4 becomes "0007". A number longer than the width is not
// cut.
QString Padded(int64_t n, int width)
{
    return QString("%1").arg(n, width, 10, QChar('0'));
}

// room for the hit grid's seven columns beside the frame
constexpr int kF30Width = 14400;
// Indexed like kKlasse and the control arrays: row 0 is the class of five hits, row 3 that of two.
constexpr int kRowTops[4] = {540, 900, 1260, 1620};
const char* const kKlasse[4] = {"5er", "4er", "3er", "2er"};

// Asks the disk and not the document, so a path that is empty, gone or a folder counts as no open
// list.
bool ListOpen()
{
    return platform::WhatLiesAt(tiplist::Document::Instance().Path()).kind == platform::FileKind::Regular;
}

} // namespace

// Builds the controls and their connections only; the draws, the saved settings and the tool tips
// come in Form_Load.
F30::F30(QWidget* parent) : ui::Form(parent)
{
    setObjectName("F30");
    setWindowTitle("F30 - Erfolgte Ziehungen");

    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");
    // In virtual mode the grid keeps no texts of its own: it asks for a row through
    // RowDataRequest, and fillRow makes the cells from TrefferTabelle. The table therefore has to
    // match the row count the grid was given.
    Grid1->SetVirtualMode(true);
    Grid1->SetTitle("Treffer in allen Ziehungen");
    Grid1->SetFooterVisible(true);
    {
        QPalette pal = Grid1->View()->palette();
        pal.setColor(QPalette::AlternateBase, QColor(192, 255, 255));
        Grid1->View()->setPalette(pal);
        Grid1->View()->setAlternatingRowColors(true);
    }
    connect(Grid1, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& r) { fillRow(r); });
    // the sort reads the counts, not the padded texts made of them
    Grid1->SetSortKeys([this](int col, std::span<double> keys) {
        // The hit columns run from 5 down to 0, so the distance to the column of 0 hits is the hit
        // count itself: three columns to its left means h = 3.
        const int h = ui::col(F30Col::Treffer0) - col;
        // Neither the row number nor a hit column: false says that no keys were supplied.
        if (col != ui::col(F30Col::TippNr) && (h < 0 || h > 5))
            return false;
        // Grid rows count from 1 and the table's rows from 0, so keys[r] belongs to rows[r - 1]
        // and slot 0 is left alone.
        const size_t n = std::min(keys.size() - 1, TrefferTabelle.rows.size());
        for (size_t r = 1; r <= n; ++r)
            keys[r] = col == ui::col(F30Col::TippNr) ? static_cast<double>(r)
                                                     : TrefferTabelle.rows[r - 1][static_cast<size_t>(h)];
        return true;
    });
    connect(Grid1, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton) {
        // a list of all combinations sorts for a while: the window turns meanwhile
        ui::RunScope run(this);
        Grid1->Sort(col, 0);
    });

    txtInfo = new ui::TextBox(this);
    txtInfo->setObjectName("txtInfo");
    txtInfo->setReadOnly(true);
    // where the analysis sums up its result: empty until then, not grey room
    txtInfo->show();

    sevFrame1 = new ui::Frame(QString::fromUtf8("Tippreihe ab folgender Trefferanzahl löschen"), this);
    sevFrame1->setObjectName("sevFrame1");
    sevFrame1->resize(ToPixels(6405), ToPixels(2055));
    const char* heads[3] = {"von - bis", "Ziehungsbereich von - bis", "Anzahl"};
    const int headLeft[3] = {780, 1860, 4890}, headWidth[3] = {1000, 2940, 1000};
    for (int i = 0; i < 3; ++i) {
        Label1[static_cast<size_t>(i)] = new QLabel(heads[i], sevFrame1);
        Label1[static_cast<size_t>(i)]->setObjectName(ui::ElementName("Label1", i));
        Place(Label1[static_cast<size_t>(i)], headLeft[i], 300, headWidth[i], 240);
    }
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<size_t>(i);
        const int top = kRowTops[i];
        chkDelete[k] = new QCheckBox(kKlasse[i], sevFrame1);
        chkDelete[k]->setObjectName(ui::ElementName("chkDelete", i));
        Place(chkDelete[k], 120, top, 640, 315);
        txtMin[k] = new QLineEdit("0", sevFrame1);
        txtMin[k]->setObjectName(ui::ElementName("txtMin", i));
        // One digit for the classes of five and four hits, two for three and two hits, where
        // higher counts are to be expected.
        txtMin[k]->setMaxLength(i < 2 ? 1 : 2);
        Place(txtMin[k], 780, top, 450, 315);
        txtMax[k] = new QLineEdit("1", sevFrame1);
        txtMax[k]->setObjectName(ui::ElementName("txtMax", i));
        Place(txtMax[k], 1290, top, 450, 315);
        for (QLineEdit* e : {txtMin[k], txtMax[k]})
            e->setToolTip(" ");
        cmbVON[k] = new QComboBox(sevFrame1);
        cmbVON[k]->setObjectName(ui::ElementName("cmbVON", i));
        Place(cmbVON[k], 1860, top - 15, 1440, 315);
        cmbBIS[k] = new QComboBox(sevFrame1);
        cmbBIS[k]->setObjectName(ui::ElementName("cmbBIS", i));
        Place(cmbBIS[k], 3360, top - 15, 1440, 315);
        // Picking an entry and typing both end in CheckZeitraum, so the label beside the fields
        // follows each change. A typed week code goes through zeitraumGetippt, which turns it into
        // an entry of the list.
        for (QComboBox* c : {cmbVON[k], cmbBIS[k]}) {
            modComboLoader::PrepareZiehungField(c, false, [this, i](QComboBox* f) { zeitraumGetippt(i, f); });
            connect(c, &QComboBox::editTextChanged, this, [this, i] { CheckZeitraum(i); });
            connect(c, &QComboBox::currentIndexChanged, this, [this, i] { CheckZeitraum(i); });
        }
        lblAnz[k] = new QLabel(sevFrame1);
        lblAnz[k]->setObjectName(ui::ElementName("lblAnz", i));
        Place(lblAnz[k], 4890, top + 30, 1020, 255);
        cmdEinzelAnalyse[k] = new QPushButton(sevFrame1);
        cmdEinzelAnalyse[k]->setObjectName(ui::ElementName("cmdEinzelAnalyse", i));
        cmdEinzelAnalyse[k]->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        // In a dialog an auto-default button would take the Enter key pressed in one of the fields
        // and start an analysis.
        cmdEinzelAnalyse[k]->setAutoDefault(false);
        cmdEinzelAnalyse[k]->setVisible(false);
        Place(cmdEinzelAnalyse[k], 5940, top - 15, 345, 345);
        connect(cmdEinzelAnalyse[k], &QPushButton::clicked, this, [this, i] { analyse(i); });
    }

    picButton = new QWidget(this);
    picButton->setObjectName("picButton");
    picButton->resize(ToPixels(6600), ToPixels(660));
    sevProgressBar1 = new ui::ProgressBar(picButton);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setTextVisible(false);
    Place(sevProgressBar1, 2040, 0, 1500, 135);
    sevProgressBar1->setVisible(false);
    // The bar's visibility hangs on its value: setting 1 brings it up, setting 0 hides it. Code
    // that ends a run has only to set the value back to 0.
    connect(sevProgressBar1, &QProgressBar::valueChanged, this, [this](int v) { sevProgressBar1->setVisible(v > 0); });
    struct ButtonDesign {
        F30Button index;
        const char* caption;
        int left, width;
    };
    // "Filtern" and "Rücknahme" share the left edge 2040, since only one of them is offered at a
    // time; cmdButton_Click swaps them. The array is ordered for layout, and the index in each
    // entry decides its slot in cmdButton.
    const ButtonDesign buttons[5] = {{F30Button::Analyse, "&Analyse", 540, 1440},
                                     {F30Button::Run, "&Filtern", 2040, 1440},
                                     {F30Button::TakeBack, "&Rücknahme", 2040, 1500},
                                     {F30Button::Cancel, "Ab&brechen", 3600, 1440},
                                     {F30Button::Close, "Schli&eßen", 5100, 1440}};
    for (const auto& b : buttons) {
        auto* btn = new QPushButton(QString::fromUtf8(b.caption), picButton);
        btn->setObjectName(ui::ElementName("cmdButton", ui::col(b.index)));
        btn->setAutoDefault(false);
        Place(btn, b.left, 180, b.width, 435);
        connect(btn, &QPushButton::clicked, this, [this, i = ui::col(b.index)] { cmdButton_Click(i); });
        cmdButton[static_cast<size_t>(b.index)] = btn;
    }
    ui::at(cmdButton, F30Button::TakeBack)->setVisible(false);
    ui::at(cmdButton, F30Button::TakeBack)->setEnabled(false);
    ui::RunScope::StopOnly(ui::at(cmdButton, F30Button::Cancel));

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    for (int i = 0; i < 3; ++i)
        StatusBar1->AddPanel(2540);
    // Panels count from 1. This fourth one carries the window's messages, while the first three
    // are left to the filter run's figures.
    StatusBar1->AddPanel(13203, ui::StatusBar::Style::Text, true);
}

F30::~F30() = default;

// The order matters from the lists onward: FillZeitraumListen resets the selections to the whole
// period, so the saved values have to be restored after it. As filling blocks the signals, the
// rows are then checked by hand to bring their labels up to date.
void F30::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    setWindowTitle(q(modSubroutinen::BuildCaption("Erfolgte Ziehungen")));
    sevProgressBar1->setValue(0);
    int left = gChildLeft;
    // Centres the window over its owner, in twips: an owner at 3000 with width 20400 gives 3000 +
    // (20400 - 14400) / 2 = 6000. A result left of the area is raised to 0 below.
    if (QWidget* owner = parentWidget())
        left = Twips::FromPixels(owner->x()) + (Twips::FromPixels(owner->width()) - kF30Width) / 2;
    ui::PlaceInChildArea(this, gChildTop, std::max(0, left), gChildHeight > 0 ? gChildHeight : 7500, kF30Width);

    if (gToolTipsAnzeigen == -1) {
        tips_ = std::make_unique<ui::clsToolTipDeluxe>();
        tips_->Create(this, true, true);
        tips_->MaxWidth(600);
        tips_->ToolTipBackColor(0xC0FFFF);
        tips_->ToolTipTextColor(0);
        struct Tip {
            QWidget* w;
            const char* title;
            const char* text;
        };
        std::vector<Tip> list = {
            {ui::at(cmdButton, F30Button::Analyse), "Analyse", "der Tippreihen auf Treffer"},
            {ui::at(cmdButton, F30Button::Run), "Filtern", "der Tippreihen unter Berücksichtigung der gewählten Einstellungen"},
            {ui::at(cmdButton, F30Button::TakeBack), "Rücknahme", "der Filterfunktion"},
            {ui::at(cmdButton, F30Button::Cancel), "Abbrechen", "der Filterfunktion"},
            {ui::at(cmdButton, F30Button::Close), "Schließen", "der Filterfunktion"},
        };
        for (int i = 0; i < 4; ++i) {
            const auto k = static_cast<size_t>(i);
            list.push_back({txtMin[k], "Minimale Trefferanzahl", " "});
            list.push_back({txtMax[k], "Maximale Trefferanzahl", " "});
            list.push_back({cmdEinzelAnalyse[k], "Einzelanalyse", "des Gewinnranges im Ziehungsbereich"});
        }
        for (const auto& t : list) {
            tips_->SetToolTipTitle(QString::fromUtf8(t.title), 1);
            tips_->AddControl(t.w, QString::fromUtf8(t.text));
        }
    }
    for (QPushButton* b : cmdEinzelAnalyse)
        b->setVisible(true);

    FillZeitraumListen();
    modSaveRestore::RestoreControlValues(this, "Controls F30", gControlsIni);
    for (int i = 0; i < 4; ++i)
        CheckZeitraum(i);
    StatusBar1->SetText(4, {});

    const std::string nfo = platform::ProgPath("INFO/F30.nfo");
    // When the text file can be read it keeps the info box for good: infoFromFile_ stops
    // zeigeUebersicht from replacing it with a summary.
    if (auto text = platform::ReadTextFile(nfo, lesegrenzen::kAnzeigeText)) {
            txtInfo->setPlainText(q(*text));
            txtInfo->setVisible(true);
            infoFromFile_ = true;
        }
}

// Gives the eight period fields the same list of draws and selects the whole span in each row.
void F30::FillZeitraumListen()
{
    const auto entries = modComboLoader::ZiehungsEintraege(gZiehungsDatei);
    const int n = static_cast<int>(entries.size());
    // The upper end is at least 1 because a Qt progress bar with the range 0 to 0 shows an endless
    // busy animation.
    sevProgressBar1->setRange(0, std::max(1, n));
    sevProgressBar1->setValue(n > 0 ? 1 : 0);
    QStringList items;
    for (const auto& e : entries)
        items << q(e);
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<size_t>(i);
        for (QComboBox* c : {cmbVON[k], cmbBIS[k]}) {
            // Without the blocker, clearing and filling would call CheckZeitraum on half-filled
            // lists, with a beep and an error message for a period that is only being built.
            const QSignalBlocker block(c);
            c->clear();
            c->addItems(items);
        }
        if (n > 0) {
            const QSignalBlocker b1(cmbVON[k]), b2(cmbBIS[k]);
            // First to last entry: with 3000 draws the fields stand at index 2999 and 0.
            cmbBIS[k]->setCurrentIndex(n - 1);
            cmbVON[k]->setCurrentIndex(0);
        }
    }
    sevProgressBar1->setValue(0);
}

// Reads the period of one class row into ZeitraumVon, ZeitraumBis and ZeitraumAnzahl and shows its
// length. The three fields are shared by the four rows, so a caller has to use them before the
// next row is checked.
void F30::CheckZeitraum(int row)
{
    if (row < 0 || row > 3)
        return;
    const auto k = static_cast<size_t>(row);
    StatusBar1->SetText(4, {});
    // the row shows its period in its label, not in the fields' colours
    const auto bereich = draws::ZiehungsZeitraum::Lies(cmbVON[k], cmbBIS[k]);
    ZeitraumVon = bereich.von;
    ZeitraumBis = bereich.bis;
    ZeitraumAnzahl = bereich.anzahl;
    lblAnz[k]->setText(q(ModTools::FormatAnzahl(ZeitraumAnzahl) + " Zhg."));
    QFont f = lblAnz[k]->font();
    QPalette pal = lblAnz[k]->palette();
    // A count below 1 marks the period as unusable; the fields are still set, and AnalyseTreffer
    // tests the count again before it uses them. Both branches set weight and colour, because the
    // label keeps the look of the previous check.
    if (ZeitraumAnzahl >= 1) {
        f.setBold(false);
        pal.setColor(QPalette::WindowText, Qt::black);
    } else {
        platform::sound::Beep();
        StatusBar1->SetText(4, QString::fromUtf8("Eingabefehler: Der Ziehungsbereich für ") + kKlasse[row]
                                   + " ist negativ!");
        f.setBold(true);
        pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    }
    lblAnz[k]->setFont(f);
    lblAnz[k]->setPalette(pal);
}

// Acts only on a week code; other text is left to CheckZeitraum, which already runs at each change
// of the text.
void F30::zeitraumGetippt(int row, QComboBox* field)
{
    if (!ModTools::IsWeekCode(field->currentText().toStdString()))
        return;
    // a typed week: its first draw for the start, its last for the end
    std::vector<std::string> entries;
    for (int i = 0; i < field->count(); ++i)
        entries.push_back(field->itemText(i).toStdString());
    const bool bis = field == cmbBIS[static_cast<size_t>(row)];
    const std::string code = field->currentText().toStdString();
    // The field's name tells the search which end of the period is meant.
    const std::string found = ModTools::ComboFindDate(code, entries, bis ? "cmbBIS" : "cmbVON");
    int at = -1;
    // The end field is searched from the back, so of entries with equal text the last is taken:
    // with 5 entries, i = 0 looks at j = 4. An empty find skips the loop and leaves at = -1, and
    // with it the field as typed.
    for (int i = 0; i < field->count() && !found.empty(); ++i) {
        const int j = bis ? field->count() - 1 - i : i;
        if (field->itemText(j).trimmed() == q(found)) {
            at = j;
            break;
        }
    }
    if (at >= 0) {
        field->setCurrentIndex(at);
        // Puts the entry's text in place of the typed code.
        field->setEditText(field->itemText(at));
    }
    // The message appears even if an entry was selected, and names it, so the user learns that the
    // period does not start or end with what was typed.
    if (!ModTools::NamesADraw(code, entries))
        ModTools::TellNoDraw(code, at >= 0 ? field->itemText(at) : QString());
    CheckZeitraum(row);
}

// Loads the draws at the first need and keeps them for later runs. A failure leaves Ziehungen
// empty, so the next call tries again; the reason stands in panel 4, and the callers must not go
// on after false.
bool F30::LoadZiehungsMatrix()
{
    if (Ziehungen)
        return true;
    StatusBar1->SetText(4, "lade Ziehungsdaten, bitte warten...");
    std::string error;
    Ziehungen = modTrefferzaehlung::LadeZiehungen(gZiehungsDatei, &error);
    StatusBar1->SetText(4, Ziehungen ? QString()
                                     : q(FileErrorBox::Unreadable("Die Ziehungsdatei", gZiehungsDatei, 0,
                                                                  lesegrenzen::kZiehungsSaetze, error)));
    return Ziehungen.has_value();
}

// Delivers one row when the grid asks for it. A row outside the table is left blank, which covers
// requests that come while the table is empty or still growing.
void F30::fillRow(ui::GridRow& r) const
{
    if (r.row < 1 || static_cast<size_t>(r.row) > TrefferTabelle.rows.size())
        return;
    const auto& t = TrefferTabelle.rows[static_cast<size_t>(r.row - 1)];
    ui::GridCell& nr = r.Cell(ui::col(F30Col::TippNr));
    // rowPad_ comes from the number of tip rows and pad_ from the number of draws, both set by
    // AnalyseTreffer before the first row is shown. Equal widths keep the figures aligned.
    nr.text = Padded(r.row, rowPad_);
    nr.back = QApplication::palette().color(QPalette::Button);
    nr.bold = true;
    for (int h = 5; h >= 0; --h)
        r.Cell(ui::col(F30Col::Treffer0) - h).text = Padded(t[static_cast<size_t>(h)], pad_);
}

// Counts the hits of each tip row, over all draws for a row index outside 0..3 (the "Analyse"
// button passes -1), else over the period of that class. The class chooses only the period and the
// title: the columns for 5 to 0 hits are filled in either case. Has to run inside busy(), or there
// is no progress and no way to stop it.
void F30::AnalyseTreffer(int row)
{
    if (!ListOpen())
        return;
    if (!LoadZiehungsMatrix())
        return;
    const int32_t anz = static_cast<int32_t>(Ziehungen->size());
    // A row cannot score in more draws than there are, so the digits of that number are wide
    // enough: 3000 draws give width 4.
    pad_ = Digits(anz);
    int32_t von = 1, bis = anz;
    QString caption = QString("Treffer in allen %1 Ziehungen").arg(anz);
    if (row >= 0 && row <= 3) {
        const auto k = static_cast<size_t>(row);
        // Checked again because the shared fields may hold the period of another row.
        CheckZeitraum(row);
        if (ZeitraumAnzahl < 1) {
            modSevMsgbox::ShowMsgBox("Der Ziehungsbereich für " + chkDelete[k]->text().toStdString()
                                         + " ist negativ!\r\nEine Analyse ist deshalb nicht möglich\r\n"
                                           "Bitte ändern Sie Ziehungsbereich.",
                                     modSevMsgbox::vbExclamation, "Eingabefehler");
            return;
        }
        von = ZeitraumVon;
        bis = ZeitraumBis;
        caption = chkDelete[k]->text() + " im Auswertungsbereich " + cmbVON[k]->currentText() + " bis "
                  + cmbBIS[k]->currentText();
    }
    // The grid is emptied before the table's rows are cleared further down, so it does not keep
    // rows whose data is gone.
    Grid1->Clear();
    Grid1->SetRedraw(false);
    Grid1->SetTitle(caption);
    Grid1->AddColumn("tNr", "TippNr", 1000);
    for (int h = 5; h >= 0; --h)
        Grid1->AddColumn(QString("trf%1").arg(h), QString("%1 Treffer").arg(h), 1000);

    const std::string& list = tiplist::Document::Instance().Path();
    // A negative count is treated as an empty list, so the widths and the bar's range stay valid.
    const int64_t rows = std::max<int64_t>(0, TipListStream::CountRows(list).rows);
    rowPad_ = Digits(rows);
    TrefferTabelle.rows.clear();
    sevProgressBar1->setRange(0, static_cast<int>(std::max<int64_t>(1, rows)));
    sevProgressBar1->setValue(1);
    DoEvents();
    const int32_t step = ModTools::ProgressInterval(static_cast<int32_t>(rows));
    StatusBar1->SetText(4, "Analyse läuft, bitte warten...");
    // its tables of the draws are made while the event loop turns
    const auto tabellen = platform::WhileTurning([this, von, bis] {
        return std::make_unique<const modTrefferzaehlung::Teilmengenzaehler>(*Ziehungen, von, bis);
    });
    const modTrefferzaehlung::Teilmengenzaehler& zaehler = *tabellen;
    std::string error;
    const RunProgress shown = progress();
    // the rows counted so far join the grid at each step: laying out a whole
    // list in one piece keeps the window waiting (the table's room is kept
    // from the start, so the grid reads rows that stay where they are)
    auto grow = [&] {
        const int have = static_cast<int>(TrefferTabelle.rows.size());
        if (have > Grid1->Rows())
            Grid1->AppendRows(have - Grid1->Rows());
        else if (have < Grid1->Rows())
            Grid1->SetRows(have);
    };
    // the grid's memory for every row first; a stop there ends the analysis
    const bool ready = Grid1->ReadyRows(static_cast<int>(std::min<int64_t>(rows, INT32_MAX)));
    // If the grid could not get ready, the short circuit skips the counting: ok is false and error
    // stays empty, so panel 4 is blank and the summary marks the analysis as incomplete.
    const bool ok = ready && modTrefferzaehlung::AnalyseListe(
                                 list, zaehler, TrefferTabelle, step,
                                 [&](int32_t r) {
                                     grow();
                                     // False ends the counting. An empty progress function means
                                     // that nobody can stop it, so the work goes on.
                                     return !shown || shown(r, rows);
                                 },
                                 &error);
    for (int c = ui::col(F30Col::TippNr); c <= Grid1->Cols(); ++c)
        Grid1->SetFooterText(c, {});
    // Picks up the rows counted since the last step, also after a stop, so that the grid shows
    // what the table holds.
    grow();
    Grid1->SetRedraw(true);
    Grid1->Refresh();
    sevProgressBar1->setValue(0);
    StatusBar1->SetText(4, ok ? QString() : q(error));
    zeigeUebersicht(caption, ok);
}

// Writes the summary after an analysis, unless the info box shows the text file. After a stop it
// covers the rows counted so far and says so.
void F30::zeigeUebersicht(const QString& caption, bool ok)
{
    if (infoFromFile_)
        return;
    // per hit class: how many rows reached it at least once in the period
    const QLocale shown;
    std::array<int64_t, 6> reihen{};
    for (const auto& t : TrefferTabelle.rows)
        for (size_t h = 2; h <= 5; ++h)
            reihen[h] += t[h] > 0;
    QString text = caption + "\n" + shown.toString(static_cast<qlonglong>(TrefferTabelle.rows.size())) +
                   " Tippreihen" + (ok ? QString() : " (Analyse unvollständig)") + "\n\n";
    for (size_t h = 5; h >= 2; --h)
        text += QString("%1 Treffer: %2 Reihen mindestens einmal\n")
                    .arg(h)
                    .arg(shown.toString(static_cast<qlonglong>(reihen[h])));
    text += "\nEin Haken bei einer Trefferklasse und \"von - bis\" geben an, wie oft eine Reihe so viele "
            "Treffer haben darf; \"Filtern\" löscht die Reihen außerhalb.";
    txtInfo->setPlainText(text);
    txtInfo->setVisible(true);
}

// Frames each analysis and filter run. Work that calls progress() has to be started from here,
// since run_ is set only while the inner block lasts.
void F30::busy(const std::function<void()>& work)
{
    {
        // only "Abbrechen" acts while the work yields, and the window stays open
        ui::RunScope run(this, ui::at(cmdButton, F30Button::Cancel));
        // Declared after the scope and so destroyed before it: run_ is let go while the run it
        // points to still exists.
        const ui::CurrentRun current(run_, run);
        work();
    }
    // Reached after a normal end and after a stop alike; the value 0 also hides the bar.
    sevProgressBar1->setValue(0);
    ui::at(cmdButton, F30Button::Cancel)->setEnabled(false);
}

// Outside busy() the result is an empty function, which callers have to test before they call it.
RunProgress F30::progress()
{
    return run_ ? run_->Progress(sevProgressBar1) : RunProgress{};
}

// The window handles events while a run works, so a second click can arrive in the middle of one;
// it is dropped here. Afterwards the filter button is offered again in place of "Rücknahme", even
// when the analysis returned early.
void F30::analyse(int row)
{
    if (IsBusy())
        return;
    busy([this, row] { AnalyseTreffer(row); });
    ui::at(cmdButton, F30Button::TakeBack)->setVisible(false);
    ui::at(cmdButton, F30Button::TakeBack)->setEnabled(false);
    ui::at(cmdButton, F30Button::Run)->setEnabled(true);
}

// Collects the four class rows, runs the filter on the list and reports a file error. The outcome
// stays in LastRun; whether the list can be taken back is asked of the document by
// cmdButton_Click.
void F30::RunFilter()
{
    if (!ListOpen())
        return;
    if (!LoadZiehungsMatrix()) {
        modSevMsgbox::ShowMsgBox("Die Filterung kann nicht durchgeführt werden!", modSevMsgbox::vbCritical,
                                 "Fehlende Ziehungsdaten");
        return;
    }
    std::array<modErfolgteZiehungen::Klasse, 4> klassen;
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<size_t>(i);
        auto& kl = klassen[k];
        kl.ticked = chkDelete[k]->isChecked();
        kl.caption = chkDelete[k]->text().toStdString();
        // The limits are passed on as typed, without a check here.
        kl.minText = txtMin[k]->text().toStdString();
        kl.maxText = txtMax[k]->text().toStdString();
        // Only a ticked class needs its period. The values are copied at once, because the next
        // ticked row overwrites the shared fields.
        if (kl.ticked) {
            CheckZeitraum(i);
            kl.von = ZeitraumVon;
            kl.bis = ZeitraumBis;
        }
    }
    DoEvents();
    // The options hold only a pointer to the panels, so the object has to live until RunFilter has
    // returned.
    zusatzfilter::BarPanels panels(StatusBar1);
    modErfolgteZiehungen::Options o;
    o.list = tiplist::Document::Instance().Path();
    o.companion = tiplist::Document::Instance().Companion();
    o.status = &panels;
    o.progress = progress();
    o.sicherungsfehler = tiplist::entries::BackupFailed;
    o.wahlzahlen = tiplist::entries::ReportWahlzahlen;
    LastRun = modErfolgteZiehungen::RunFilter(*Ziehungen, klassen, o);
    sevProgressBar1->setValue(0);
    if (LastRun.outcome == modErfolgteZiehungen::Outcome::FileError) {
        // The error is recast as the result type of the additional filters in order to share their
        // message texts. The list counts as replaced when its row count changed: 5000 before and
        // 4200 now gives true, 5000 and 5000 false.
        modZusatzfilter::RunResult r;
        r.outcome = modZusatzfilter::Outcome::FileError;
        r.error = LastRun.error;
        r.replaced = LastRun.rows != LastRun.before;
        r.refused = LastRun.refused;
        modSevMsgbox::ShowMsgBox(modZusatzfilter::FailureText(r), modSevMsgbox::vbCritical,
                                 modZusatzfilter::FailureTitle(r));
    }
}

// The button numbers run from Close, the lowest, to Analyse, the highest; others are ignored
// before they can index cmdButton.
void F30::cmdButton_Click(int index)
{
    if (index < ui::col(F30Button::Close) || index > ui::col(F30Button::Analyse))
        return;
    // the bar runs above the button clicked last
    const QPushButton* b = cmdButton[static_cast<size_t>(index)];
    sevProgressBar1->setGeometry(b->x(), sevProgressBar1->y(), b->width(), sevProgressBar1->height());
    switch (index) {
    case ui::col(F30Button::Close):
        close();
        break;
    case ui::col(F30Button::Cancel):
        break;   // the run scope takes the click as its stop
    case ui::col(F30Button::Run): {
        if (IsBusy() || !ListOpen())
            return;
        busy([this] { RunFilter(); });
        // a run that left the list as it was: nothing to take back
        if (tiplist::Document::Instance().TakeBackOffered()) {
            ui::at(cmdButton, F30Button::Run)->setEnabled(false);
            ui::at(cmdButton, F30Button::TakeBack)->setVisible(true);
            ui::at(cmdButton, F30Button::TakeBack)->setEnabled(true);
            ui::at(cmdButton, F30Button::TakeBack)->raise();
        }
        break;
    }
    case ui::col(F30Button::TakeBack):
        if (IsBusy())
            return;
        // Withdrawn before the list is restored, so the same step cannot be taken back twice.
        ui::at(cmdButton, F30Button::TakeBack)->setVisible(false);
        ui::at(cmdButton, F30Button::TakeBack)->setEnabled(false);
        {
            ui::WaitCursor wait;
            tiplist::entries::RestoreTipList(0);
        }
        // Removes the figures of the run just undone; the message panel 4 is left as it is.
        for (int p = 1; p <= 3; ++p) {
            StatusBar1->SetText(p, {});
            StatusBar1->SetWidth(p, 1440);
        }
        ui::at(cmdButton, F30Button::Run)->setEnabled(true);
        break;
    case ui::col(F30Button::Analyse):
        analyse(-1);
        break;
    }
}

// Refuses to close during a run, because the work still on the call stack uses this window's
// controls and table. Otherwise the settings are saved under the section that Form_Load reads.
void F30::Form_QueryUnload(bool& cancel)
{
    if (IsBusy()) {
        cancel = true;
        return;
    }
    Grid1->Clear();
    txtInfo->setPlainText(" ");
    modSaveRestore::SaveControlValues(this, "Controls F30", gControlsIni);
}

// Lays the window out from the lower right corner: status bar, button strip above it, then the
// frame. The grid takes the room to the left and the info box what remains above the frame. Each
// step uses the position set by the one before, so the order has to stay.
void F30::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    // A minimized window has no useful size; the layout is kept until it is shown again.
    if (isMinimized())
        return;
    const int statusH = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - statusH, width(), statusH);
    picButton->move(width() - picButton->width(), height() - (statusH + picButton->height()));
    sevFrame1->move(width() - (sevFrame1->width() + ToPixels(60)), picButton->y() - (sevFrame1->height() + ToPixels(60)));
    // The lower bound 0 keeps a very low window from producing a negative height; the info box
    // below is treated alike.
    Grid1->setGeometry(0, 0, picButton->x(), std::max(0, height() - (statusH + ToPixels(30))));
    txtInfo->setGeometry(picButton->x() + ToPixels(60), ToPixels(60), picButton->width() - ToPixels(120),
                         std::max(0, sevFrame1->y() - ToPixels(120)));
}

// The form lives on the stack, so its draws and hit table are released on return and the next
// opening starts with an empty analysis.
void ShowF30()
{
    F30 f;
    ui::ToolHost::showModal(f);
}

} // namespace filterdialogs
