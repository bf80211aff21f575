/*
 * Builds the window that limits repeated number combinations and drives its two stages: a count
 * over the open list fills Counts, and a filter run then works from that count. Loading the window
 * first writes the combination text files and remembers in unwritten_ which sizes failed. The
 * analysis hands Counts to the grid fillers, which keep their rows in rows_ and widths_ for the
 * virtual grids to read on demand. The filter menu starts disabled and is enabled after an
 * analysis that counted rows; a take-back disables it again, so a new analysis has to come first.
 */
#include "filters/zusatz/ZF02.h"
#include "platform/ui/QtText.h"

#include "core/Globals.h"
#include "core/ModTools.h"
#include "core/ModTools_progress.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/Twips.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/FitTexts.h"
#include "platform/ui/WaitCursor.h"
#include "tiplist/Document.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace zusatzfilter {

namespace {

using Twips::FromPixels;
using Twips::ToPixels;

constexpr frmZusatzfilter::Layout kZF02Layout =
    frmZusatzfilter::LayoutOf<ZF02Button>("ZF02", "Controls ZF02", 5, false, 0);
constexpr const char* kTitle = "Kombinationen begrenzen";

using ui::q;

// the grid of size k
int GridIndex(int k)
{
    // Sizes 2, 3 and 4 map to grids 0, 1 and 2. Grid 4 holds the number sums and is addressed
    // directly, so k must stay within 2 to 4.
    return k - 2;
}

} // namespace

// Relies on the base constructor having made picButton, cmdButton and sevProgressBar1, which are
// only placed, relabelled or replaced here. All positions are design values in twips and pass
// through ToPixels.
ZF02::ZF02(QWidget* parent) : frmZusatzfilter(kZF02Layout, parent)
{
    resize(ToPixels(12000), ToPixels(7800));
    picButton->setObjectName("picButtons(0)");
    picButton->resize(ToPixels(11700), ToPixels(900));

    sevFrame2 = new ui::Frame("analysieren", picButton);
    sevFrame2->setObjectName("sevFrame2");
    sevFrame2->setGeometry(ToPixels(60), ToPixels(30), ToPixels(2100), ToPixels(810));
    const char* sizes[3] = {"2er", "3er", "4er"};
    // Box i stands for combinations of size i + 2; Analyse reads them back with k - 2. All three
    // start ticked, so the first analysis covers every size.
    for (int i = 0; i < 3; ++i) {
        auto* c = new QCheckBox(sizes[i], sevFrame2);
        c->setObjectName(ui::ElementName("chkUse", i));
        c->setChecked(true);
        c->setGeometry(ToPixels(120 + 660 * i), ToPixels(360), ToPixels(640), ToPixels(300));
        chkUse[static_cast<size_t>(i)] = c;
    }

    sevFrame1 = new ui::Frame("Filterparameter", picButton);
    sevFrame1->setObjectName("sevFrame1");
    sevFrame1->setGeometry(ToPixels(2220), ToPixels(30), ToPixels(3900), ToPixels(810));
    // max. <limit> gleiche <k> er-Zahlenkombis
    const char* labels[3] = {"er-Zahlenkombis", "max.", "gleiche"};
    // The labels are not numbered in reading order. From left to right come Label1(1) at 120, the
    // limit field at 630, Label1(2) at 1260, the size field at 1950 and Label1(0) at 2460.
    const int labelLefts[3] = {2460, 120, 1260};
    const int labelWidths[3] = {1380, 480, 660};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(labels[i], sevFrame1);
        l->setObjectName(ui::ElementName("Label1", i));
        l->setGeometry(ToPixels(labelLefts[i]), ToPixels(390), ToPixels(labelWidths[i]), ToPixels(285));
        Label1[static_cast<size_t>(i)] = l;
    }
    const char* defaults[2] = {"20", "4"};
    const int lengths[2] = {4, 1};
    const int lefts[2] = {630, 1950};
    for (int i = 0; i < 2; ++i) {
        auto* t = new QLineEdit(defaults[i], sevFrame1);
        t->setObjectName(ui::ElementName("sevText1", i));
        t->setMaxLength(lengths[i]);
        t->setAlignment(Qt::AlignCenter);
        // The pattern lets digits through but also an empty field. toInt then yields 0, which
        // maxValue and kValue raise to their lower bounds.
        t->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), t));
        t->setGeometry(ToPixels(lefts[i]), ToPixels(330), ToPixels(i == 0 ? 570 : 450), ToPixels(375));
        sevText1[static_cast<size_t>(i)] = t;
    }

    // "&Filtern" opens a choice of the two ways to run
    delete ui::at(cmdButton, ZF02Button::Run);
    cmdFiltern = new ui::MenuButton(picButton);
    cmdFiltern->setObjectName(ui::ElementName("cmdButton", ui::col(ZF02Button::Run)));
    cmdFiltern->setText("&Filtern");
    cmdFiltern->setAutoDefault(false);
    cmdFiltern->AddItem("in neuer Tippliste");
    cmdFiltern->AddItem("in aktueller Tippliste");
    // The menu reports its choice through MenuClick and not through the ordinary button path, so
    // BeforeButton is called by hand to move the progress bar over this button before the run
    // starts.
    connect(cmdFiltern, &ui::MenuButton::MenuClick, this, [this](int item, const QString&) {
        BeforeButton(ui::col(ZF02Button::Run));
        if (item == 1)
            Run(modZF02::Modus::NeueListe);
        else if (item == 2)
            Run(modZF02::Modus::AktuelleListe);
    });
    // Until this assignment the array still holds the pointer of the deleted button. It therefore
    // has to come before the loops below that measure and place every entry of cmdButton.
    ui::at(cmdButton, ZF02Button::Run) = cmdFiltern;
    ui::at(cmdButton, ZF02Button::Analyse)->setText("&Analyse");

    // analysis, run, take-back, cancel, close from left to right
    // each as wide as the widest caption needs, 1060 twips at least
    const int order[5] = {ui::col(ZF02Button::Analyse), ui::col(ZF02Button::Run), ui::col(ZF02Button::TakeBack),
                          ui::col(ZF02Button::Cancel), ui::col(ZF02Button::Close)};
    int knopf = ToPixels(1060);
    for (int i : order)
        knopf = std::max(knopf, ui::TextWidthNeeded(cmdButton[static_cast<size_t>(i)]));
    for (int p = 0; p < 5; ++p)
        cmdButton[static_cast<size_t>(order[p])]->setGeometry(ToPixels(6180) + (knopf + ToPixels(40)) * p,
                                                              ToPixels(330), knopf, ToPixels(450));
    // At the smallest button width the row ends at 6180 + 5 * (1060 + 40) = 11680 twips, just
    // inside the 11700 of the bar. Wider captions push it further, so the bar grows with them but
    // never shrinks.
    picButton->resize(std::max(picButton->width(), ToPixels(6180) + 5 * (knopf + ToPixels(40))), picButton->height());
    cmdFiltern->setEnabled(false);
    ui::at(cmdButton, ZF02Button::TakeBack)->setVisible(true);
    ui::at(cmdButton, ZF02Button::TakeBack)->setEnabled(false);
    ui::SetBalloonTip(ui::at(cmdButton, ZF02Button::Analyse), "Analyse", "der Zahlen-Kombinationen 2 bis 5");
    cmdFiltern->SetBalloon("Filtern", "der geladenen Tippliste unter Verwendung der gewählten Filter-Optionen");
    ui::SetBalloonTip(ui::at(cmdButton, ZF02Button::TakeBack), "Rücknahme", "der Filterung");
    ui::SetBalloonTip(ui::at(cmdButton, ZF02Button::Cancel), "Abbrechen", "laufender Aktionen");
    sevProgressBar1->setGeometry(ToPixels(6180), ToPixels(120), ToPixels(1060), ToPixels(150));

    const char* titles[5] = {"2er-Kombis", "3er-Kombis", "4er-Kombis", nullptr, "Wahlzahl-Summen"};
    // Index 3 is left out, so GridKombis[3] stays null and loops over the whole array have to test
    // for it.
    for (int i : {0, 1, 2, 4}) {
        auto* g = new ui::Grid(this);
        g->setObjectName(ui::ElementName("GridKombis", i));
        g->SetTitle(titles[i]);
        g->SetFooterVisible(true);
        // The current sort is recognised by comparing the column key plus " ASC" with the grid's
        // description. Anything else, be it another column or the reversed order, is sorted with
        // 1, so a third click returns to the first order.
        connect(g, &ui::Grid::HeaderClick, this, [g](int col, Qt::MouseButton) {
            // a second click on the sorted column turns the order round
            const QString asc = g->Column(col).key + " ASC";
            ui::WaitCursor wait;
            g->Sort(col, g->SortDescription() == asc ? 2 : 1);
        });
        GridKombis[static_cast<size_t>(i)] = g;
    }
    for (int k = 2; k <= 4; ++k) {
        ui::Grid* g = GridKombis[static_cast<size_t>(GridIndex(k))];
        // The grid holds no cell texts of its own for these sizes; it asks for a row when it needs
        // one and the handler answers from rows_ and widths_. Both must be up to date before the
        // grid is given its row count.
        g->SetVirtualMode(true);
        connect(g, &ui::Grid::RowDataRequest, this, [this, k](ui::GridRow& row) {
            const auto& rows = rows_[static_cast<size_t>(k)];
            // Grid rows count from 1 and the vector from 0. A request outside the present rows, as
            // can come after they were cleared, leaves the cells untouched.
            if (row.row < 1 || row.row > static_cast<int>(rows.size()))
                return;
            const modZF02::GridZeile& z = rows[static_cast<size_t>(row.row - 1)];
            row.Cell(ui::col(ZF02KombiCol::Kombi)).text = q(z.text);
            row.Cell(ui::col(ZF02KombiCol::Anzahl)).text = q(modZF02::Gepolstert(z.anzahl, widths_[static_cast<size_t>(k)]));
        });
    }
}

// Places the window in the child area, where a stored height or width of 0 or less falls back to
// the design size. The combination files are written before the first analysis can need them.
void ZF02::Form_Load()
{
    LoadFrame();
    ui::PlaceInChildArea(this, gChildTop, gChildLeft, gChildHeight > 0 ? gChildHeight : 7800,
                         gChildWidth > 0 ? gChildWidth : 12000);
    setWindowTitle(q(modSubroutinen::BuildCaption(kTitle)));
    ui::WaitCursor wait;
    CreateCombinationFiles();
    // Needed on each load, because Form_QueryUnload replaces Counts with a fresh object.
    modZF02::SizeKombiTables(Counts);
    layoutControls();
}

// Tries every size even after a failure and sets each flag anew, so one message can name all the
// files that failed. If sizes 4 and 2 fail, names becomes "K4.dat, K2.dat" and the plural wording
// is chosen.
void ZF02::CreateCombinationFiles()
{
    // one full disk fails all three: told once, each file with its reason
    std::string names, reasons;
    int failed = 0;
    for (int k : {4, 3, 2}) {
        const std::string name = "K" + std::to_string(k) + ".dat";
        StatusBar1->SetText(4, q(name + " wird erzeugt, bitte warten..."));
        std::string error;
        // Only the state Failed sets the flag; any other result leaves the size free to be shown
        // by fillKombiGrid.
        unwritten_[static_cast<size_t>(k)] =
            modZF02::CreateCombinationFile(modZF02::CombinationFile(k), k, &error) == modZF02::FileState::Failed;
        if (unwritten_[static_cast<size_t>(k)]) {
            names += (failed == 0 ? "" : ", ") + name;
            reasons += "\r\n" + error;
            ++failed;
        }
        StatusBar1->SetText(4, {});
    }
    if (failed == 0)
        return;
    modSevMsgbox::ShowMsgBox(
        (failed == 1 ? "Die Datei " + names + " konnte nicht geschrieben werden:"
                     : "Die Dateien " + names + " konnten nicht geschrieben werden:") +
            reasons +
            (failed == 1 ? "\r\nDie Kombinationen dieser Größe werden gezählt, aber nicht angezeigt."
                         : "\r\nDie Kombinationen dieser Größen werden gezählt, aber nicht angezeigt."),
        modSevMsgbox::vbExclamation, kTitle);
}

// The base decides first whether the window may close. If it sets cancel, the counts and grids
// stay as they are, since the window remains in use.
void ZF02::Form_QueryUnload(bool& cancel)
{
    frmZusatzfilter::Form_QueryUnload(cancel);
    if (cancel)
        return;
    Counts = modZF02::Zaehler{};
    for (auto& r : rows_)
        r.clear();
    // The null test is for the unused entry 3.
    for (ui::Grid* g : GridKombis)
        if (g)
            g->Clear();
}

// Returns the limit and writes the corrected value back into the field: an empty field or 0
// becomes 1, and 35 becomes 20.
int32_t ZF02::maxValue()
{
    // the box takes 1..20
    const int32_t v = std::clamp(sevText1[0]->text().toInt(), 1, 20);
    sevText1[0]->setText(QString::number(v));
    return v;
}

// Returns the combination size in the same way, held to 2 to 4: an empty field or 1 becomes 2, and
// 9 becomes 4.
int ZF02::kValue()
{
    const int v = std::clamp(sevText1[1]->text().toInt(), 2, 4);
    sevText1[1]->setText(QString::number(v));
    return v;
}

// Passes on the raw field texts, not the clamped numbers. A caller that wants them to agree with
// the run must call maxValue and kValue first, as Run does.
std::string ZF02::SettingsText()
{
    return modZF02::SettingsText(sevText1[0]->text().toStdString(), sevText1[1]->text().toStdString());
}

void ZF02::fillWahlzahlGrid()
{
    ui::Grid* g = GridKombis[4];
    const auto rows = modZF02::WahlzahlZeilen(Counts);
    // One width is worked out for the whole set of rows, so that all counts are formatted alike.
    const int w = modZF02::Breite(rows);
    g->SetRedraw(false);
    g->Clear();
    g->AddColumn("wz", "WZ", 480);
    g->AddColumn("sum", "Anzahl", 1500);
    const QColor face = palette().color(QPalette::Button);
    for (const auto& z : rows) {
        // The tab separates the two cells of the row.
        const int r = g->AddItem(q(z.text + "\t" + modZF02::Gepolstert(z.anzahl, w)));
        g->SetCellBackColor(r, ui::col(ZF02WahlzahlCol::Wahlzahl), face);
    }
    // The footer shows how many numbers are listed, not the sum of their counts.
    g->SetFooterText(ui::col(ZF02WahlzahlCol::Anzahl), QString::number(rows.size()));
    g->Sort(ui::col(ZF02WahlzahlCol::Anzahl));
    g->SetRedraw(true);
}

// Refills one combination grid from Counts and the text file of its size. The rows go straight
// into rows_[k], which the grid's request handler reads. After a read error the message is shown
// and the grid is still rebuilt from what rows holds.
void ZF02::fillKombiGrid(int k)
{
    ui::Grid* g = GridKombis[static_cast<size_t>(GridIndex(k))];
    auto& rows = rows_[static_cast<size_t>(k)];
    std::string error;
    // a size whose file could not be written was named as the window opened
    if (unwritten_[static_cast<size_t>(k)])
        rows.clear();
    else if (!modZF02::KombiZeilen(modZF02::CombinationFile(k), k, Counts.Kombis[static_cast<size_t>(k)], rows, &error))
        modSevMsgbox::ShowMsgBox(error, modSevMsgbox::vbExclamation, kTitle);
    // Set before SetRows and Sort, since the request handler formats each count with this width.
    widths_[static_cast<size_t>(k)] = modZF02::Breite(rows);
    g->SetRedraw(false);
    g->Clear();
    g->SetVirtualMode(true);
    // The text column grows with the size: 700, 1050 and 1400 twips for k = 2, 3 and 4.
    g->AddColumn("kom", k == 4 ? "Kombination" : "Kombi", k * 350);
    g->AddColumn("anz", "Anzahl", 1000);
    g->SetRows(static_cast<int>(rows.size()));
    g->Sort(ui::col(ZF02KombiCol::Anzahl));
    g->SetFooterText(ui::col(ZF02KombiCol::Anzahl), q(ModTools::FormatAnzahl(static_cast<int64_t>(rows.size()))));
    g->SetRedraw(true);
}

// Counts the open list for the ticked sizes and refills their grids; a size left unticked is not
// refilled. Without an open list nothing happens.
void ZF02::Analyse()
{
    if (tiplist::Document::Instance().Path().empty())
        return;
    const auto start = std::chrono::steady_clock::now();
    // Indexed by the size itself, so entries 0 and 1 are never set and stay false.
    std::array<bool, 5> use{};
    for (int k = 2; k <= 4; ++k)
        use[static_cast<size_t>(k)] = chkUse[static_cast<size_t>(k - 2)]->isChecked();
    StatusBar1->SetText(4, "Zähle Kombinationen der Tippliste, bitte warten...");
    std::string error;
    const bool ok = modZF02::CountKombinationen(tiplist::Document::Instance().Path(), use, Counts, Progress(), &error);
    sevProgressBar1->setValue(0);
    StatusBar1->SetText(4, {});
    if (!ok) {
        // a stop has no reason to show
        if (!error.empty())
            modSevMsgbox::ShowMsgBox(error, modSevMsgbox::vbCritical, kTitle);
        return;
    }
    fillWahlzahlGrid();
    for (int k : {4, 3, 2})
        if (use[static_cast<size_t>(k)])
            fillKombiGrid(k);
    // Whole seconds, rounded down: 3.8 becomes 3. The time includes filling the grids.
    const double seconds =
        std::floor(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    const std::string p5 = "Dauer: " + ModTools::FormatDuration(seconds);
    StatusBar1->SetText(5, q(p5));
    // The panel width is estimated from the text length: 15 characters give 15 * 100 + 200 = 1700.
    StatusBar1->SetWidth(5, static_cast<int>(q(p5).size()) * 100 + 200);
}

// Gathers the settings, names and answers in lauf, and only then starts the run under WhileBusy.
// Every early return comes before that point, so a refused name or a declined question starts no
// run.
void ZF02::Run(modZF02::Modus modus)
{
    if (IsBusy() || tiplist::Document::Instance().Path().empty())
        return;
    modZF02::Lauf lauf;
    lauf.modus = modus;
    // The limit and size are read before SettingsText because both calls write the corrected
    // values into the fields that it reads.
    lauf.max = maxValue();
    lauf.k = kValue();
    lauf.settings = SettingsText();
    if (modus == modZF02::Modus::NeueListe) {
        const std::string answer = modSevMsgbox::InputBox("Wie soll die neue Tippliste heißen?",
                                                          "In neue Tippliste filtern",
                                                          modZF02::FreierName(tiplist::Document::Instance().Path()));
        if (answer.find_first_not_of(' ') == std::string::npos)
            return;   // no name: nothing happens
        lauf.namen = modZF02::NeueListe(tiplist::Document::Instance().Path(), answer);
        if (!lauf.namen.error.empty()) {
            modSevMsgbox::ShowMsgBox(lauf.namen.error, modSevMsgbox::vbExclamation, "In neue Tippliste filtern");
            return;
        }
        if (!lauf.namen.existing.empty()) {
            std::string names;
            for (const auto& n : lauf.namen.existing)
                names += "\r\n" + n;
            // The second button, No, is the default, so a quick Enter does not replace an existing
            // list.
            if (modSevMsgbox::ShowMsgBox("Folgende Tippliste gibt es bereits:" + names + "\r\nSoll sie ersetzt werden?",
                                         modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion |
                                             modSevMsgbox::vbDefaultButton2,
                                         "In neue Tippliste filtern")
                != modSevMsgbox::vbYes)
                return;
        }
        // Handed over as a callback, so the question appears when the run calls it and not here.
        // It is set for a new list only.
        lauf.keepDeleted = [] {
            const int antwort = modSevMsgbox::ShowMsgBox("Möchten Sie eine Protokoll-Tippliste der gelöschten Tippreihen?\r\n"
                                                         "Dem Dateinamen der Protokoll-Tippliste wird der Buchstabe L angefügt.",
                                                         modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion, kTitle);
            return antwort == modSevMsgbox::vbYes;
        };
    } else {
        const tiplist::Document& doc = tiplist::Document::Instance();
        lauf.namen = modZF02::AktuelleListe(doc.Path(), doc.Companion());
        if (!lauf.namen.error.empty()) {
            modSevMsgbox::ShowMsgBox(lauf.namen.error, modSevMsgbox::vbCritical, kTitle);
            return;
        }
    }
    // panels lives only inside this lambda while lauf outlives it, so lauf.frame.status must not
    // be used once WhileBusy has returned.
    WhileBusy([&] {
        StatusBar1->SetText(4, "Filter läuft,bitte warten...");
        BarPanels panels(StatusBar1);
        lauf.frame = Options();
        lauf.frame.status = &panels;
        LastLimitRun = modZF02::RunFilter(Counts, tiplist::Document::Instance().Companion(), lauf);
    });
    // Copied into the base's record first, as the failure texts and RunToTakeBack below follow it.
    LastRun = LastLimitRun.run;
    if (LastRun.outcome == modZusatzfilter::Outcome::FileError)
        modSevMsgbox::ShowMsgBox(modZusatzfilter::FailureText(LastRun), modSevMsgbox::vbCritical,
                                 modZusatzfilter::FailureTitle(LastRun));
    if (LastLimitRun.lKept)
        modSevMsgbox::ShowMsgBox("Die Protokoll-Tippliste wurde unter folgender Pfadangabe gespeichert.\r\n"
                                     + lauf.namen.lList,
                                 modSevMsgbox::vbInformation, "Protokoll speichern?");
    else if (!LastLimitRun.lError.empty())
        modSevMsgbox::ShowMsgBox("Die Protokoll-Tippliste konnte nicht gespeichert werden:\r\n" + LastLimitRun.lError,
                                 modSevMsgbox::vbCritical, "Dateifehler");
    // a run that left the open list as it was leaves the take-back as it was
    if (modus != modZF02::Modus::AktuelleListe)
        ui::at(cmdButton, ZF02Button::TakeBack)->setEnabled(false);
    else if (RunToTakeBack())
        ui::at(cmdButton, ZF02Button::TakeBack)->setEnabled(true);
}

// Called after a take-back. Filtering stays closed until Analyse has counted again.
void ZF02::AfterTakeBack()
{
    // the take-back button keeps its place
    ui::at(cmdButton, ZF02Button::TakeBack)->setVisible(true);
    ui::at(cmdButton, ZF02Button::TakeBack)->setEnabled(false);
    cmdFiltern->setEnabled(false);
}

// Moves the progress bar to the left edge of the pressed button, keeping its height and size. The
// index must be a valid one for cmdButton.
void ZF02::BeforeButton(int index)
{
    const QRect r = cmdButton[static_cast<size_t>(index)]->geometry();
    sevProgressBar1->setGeometry(r.left(), sevProgressBar1->y(), sevProgressBar1->width(), sevProgressBar1->height());
}

// Handles the Analyse button only, and ignores it while another action is running.
void ZF02::OtherButton(int index)
{
    if (index != ui::col(ZF02Button::Analyse) || IsBusy())
        return;
    WhileBusy([this] { Analyse(); });
    // Decided by the counted rows, so a list without any leaves filtering disabled. The take-back
    // of an earlier run is closed in either case.
    cmdFiltern->setEnabled(Counts.rows > 0);
    ui::at(cmdButton, ZF02Button::TakeBack)->setEnabled(false);
}

// LayoutBottom has to run first: the top of the button bar it places is the height that all four
// grids get.
void ZF02::layoutControls()
{
    LayoutBottom();
    const int top = std::max(0, picButton->y());
    ui::Grid* wz = GridKombis[4];
    // a margin to the window's edge, as the grids on the left keep between them
    wz->setGeometry(std::max(0, width() - ToPixels(2355 + 120)), 0, ToPixels(2355), top);
    // the three combination grids share the room left of it in the
    // proportions of their design widths, never narrower than those
    const int widths[3] = {2080, 2400, 2720};
    const int gap = 120, design = 2080 + 2400 + 2720;
    // In a window 12000 twips wide the sums grid starts at 9525, so room is 9525 - 360 = 9165. The
    // three grids become 2647, 3055 and 3462 wide and start at 0, 2767 and 5942.
    const int room = std::max(design, FromPixels(wz->x()) - 3 * gap);
    int left = 0;
    for (int i = 0; i < 3; ++i) {
        // Multiplied before dividing, because widths[i] / design alone would be 0 in whole
        // numbers.
        const int w = widths[i] * room / design;
        GridKombis[static_cast<size_t>(i)]->setGeometry(ToPixels(left), 0, ToPixels(w), top);
        left += w + gap;
    }
}

// A minimised window has no useful size, so the grids keep their last layout until it is restored.
void ZF02::resizeEvent(QResizeEvent* e)
{
    frmZusatzfilter::resizeEvent(e);
    if (!isMinimized())
        layoutControls();
}

void ShowZF02()
{
    // The window lives on the stack, so showModal must not return before it is closed.
    ZF02 f;
    ui::ToolHost::showModal(f);
}

} // namespace zusatzfilter
