/*
 * Finds number combinations that past draws hit often enough and turns them into rows of the open
 * tip list. An analysis builds combinations of three or four numbers, counts their hits in the
 * chosen draw range, lists those between two limits in the grid and writes them to a text file. A
 * second pass reads that file back and records its finds in marken_, from which generating appends
 * rows to the list. Both runs start in ButtonClick, which ties a RunScope to run_; the yield and
 * progress helpers ask run_ whether the user wants to stop. Form_Load has to come first, because
 * it sizes marken_, sets tag_ and fills the draw range.
 */
#include "generators/FormVORGABETIPP.h"
#include "platform/ui/QtText.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Zahlenwahl.h"
#include "core/ModTools.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modTrefferzaehlung.h"
#include "draws/ZiehungsZeitraum.h"
#include "draws/modComboLoader.h"
#include "platform/ui/KeyFilter.h"
#include "generators/modVorgabetipp.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/profile.h"
#include "platform/sound.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridSearch.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/CurrentRun.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/ToolPlacement.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"
#include "tiplist/ResultFile.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace generators {

namespace {

using Twips::ToPixels;

using ui::q;

QPushButton* knopf(QWidget* parent, int index, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString("cmdButton(%1)").arg(index));
    // An auto-default button in a dialog is pressed by Enter, which would start a run while the
    // user is still typing in a field.
    b->setAutoDefault(false);
    b->setFixedSize(ToPixels(1200), ToPixels(375));
    return b;
}

// the window yields this often while listing or pairing
constexpr int kSlotsJeSchritt = 256;

} // namespace

// The widgets belong to their Qt parents, so the members are plain pointers that nobody deletes
// here. Controls that carry an index get it in their object name as well, in the form
// "cmdButton(1)".
FormVORGABETIPP::FormVORGABETIPP(QWidget* parent) : ui::Form(parent)
{
    setObjectName("FormVORGABETIPP");
    setWindowTitle("Vorgabe-Tipp berechnen");
    setMinimumSize(ToPixels(8000), ToPixels(6000));

    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");
    Grid1->SetMultiSelect(true);
    Grid1->SetFooterVisible(true);

    lblWahlzahlen = new QLabel("  Zahlen", this);
    lblWahlzahlen->setObjectName("lblWahlzahlen");
    txtWahlzahlen = new QLineEdit(this);
    txtWahlzahlen->setObjectName("txtWahlzahlen");
    txtWahlzahlen->setToolTip("Zahlen\nGeben Sie hier die Zahlen ein aus welchen die Dreierkombinationen gebildet "
                              "werden sollen. Wenn nichts angegeben ist, werden alle Zahlen der Wettart verwendet.");
    txtWahlzahlen->installEventFilter(this);
    txtWahlzahlenButton = new QToolButton(this);
    txtWahlzahlenButton->setObjectName("txtWahlzahlenButton");
    txtWahlzahlenButton->setText("...");

    // frame bar: combination size, parameters, draw range
    picButtons = {new QWidget(this), new QWidget(this)};
    picButtons[0]->setObjectName("picButtons(0)");
    picButtons[1]->setObjectName("picButtons(1)");
    auto* frames = new QHBoxLayout(picButtons[1]);
    frames->setContentsMargins(0, 0, 0, 0);

    sevFrame4 = new QGroupBox("Kombination", picButtons[1]);
    sevFrame4->setObjectName("sevFrame4");
    auto* l4 = new QVBoxLayout(sevFrame4);
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(i == 0 ? "3er" : "4er", sevFrame4);
        o->setObjectName(QString("optKombi(%1)").arg(i));
        o->setProperty("Tag", i == 0 ? "3er" : "4er");
        // The Tag text ends up in the name of the combination file. It is stored on a click and
        // not on a mere change of the checked state, so a setChecked call leaves tag_ as it was.
        connect(o, &QRadioButton::clicked, this, [this, o] { tag_ = o->property("Tag").toString().toStdString(); });
        optKombi.push_back(o);
        l4->addWidget(o);
    }
    optKombi[1]->setChecked(true);
    frames->addWidget(sevFrame4);

    sevFrame3 = new QGroupBox("Parameter", picButtons[1]);
    sevFrame3->setObjectName("sevFrame3");
    auto* l3 = new QHBoxLayout(sevFrame3);
    const char* hints[] = {"erste Basiszahl der Kombinationen", "ab dieser Trefferanzahl wird gelistet",
                           "bis zu dieser Trefferanzahl wird gelistet. 99=Maximum"};
    for (int i = 0; i < 3; ++i) {
        // With both limits at 1, the analysis lists the combinations that were hit exactly once,
        // until the user widens the limits.
        auto* t = new QLineEdit("1", sevFrame3);
        t->setObjectName(QString("sevText1(%1)").arg(i));
        t->setMaxLength(2);
        t->setFixedWidth(ToPixels(500));
        t->setToolTip(hints[i]);
        sevText1.push_back(t);
        l3->addWidget(t);
    }
    frames->addWidget(sevFrame3);

    sevFrame2 = new QGroupBox("Auswertung von - bis", picButtons[1]);
    sevFrame2->setObjectName("sevFrame2");
    auto* l2 = new QHBoxLayout(sevFrame2);
    cmbVON = new QComboBox(sevFrame2);
    cmbVON->setObjectName("cmbVON");
    cmbBis = new QComboBox(sevFrame2);
    cmbBis->setObjectName("cmbBis");
    for (QComboBox* c : {cmbVON, cmbBis}) {
        c->setMinimumWidth(ToPixels(1500));
        l2->addWidget(c);
    }
    zeitraum_ = new draws::ZiehungsZeitraum(this, cmbVON, cmbBis);
    for (QComboBox* c : {cmbVON, cmbBis}) {
        c->installEventFilter(this);
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            // Filling the boxes changes their index too, so filling_ holds this handler back
            // meanwhile. Otherwise a new range empties the grid, whose rows were counted for the
            // old one.
            if (!filling_)
                Init_Grid1();
        });
    }
    frames->addWidget(sevFrame2);
    frames->addStretch(1);

    // button bar
    auto* bar = new QHBoxLayout(picButtons[0]);
    bar->setContentsMargins(0, 0, 0, 0);
    sevProgressBar1 = new ui::ProgressBar(picButtons[0]);
    sevProgressBar1->setObjectName("sevProgressBar1");
    bar->addWidget(sevProgressBar1, 1);
    // The array is indexed by the Button values. An index without a button keeps its null pointer,
    // and ButtonClick tests for that.
    cmdButton.assign(ui::col(Button::Anzahl), nullptr);
    for (auto [k, caption] : {std::pair{Button::Schliessen, "Schli&eßen"}, std::pair{Button::Abbrechen, "Ab&brechen"},
                              std::pair{Button::Analyse, "Anal&yse"}, std::pair{Button::Erzeugen, "Er&zeugen"}}) {
        QPushButton* b = knopf(picButtons[0], ui::col(k), caption);
        ui::at(cmdButton, k) = b;
        bar->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, k] { ButtonClick(ui::col(k)); });
    }
    ui::RunScope::StopOnly(ui::at(cmdButton, Button::Abbrechen));
    ui::at(cmdButton, Button::Erzeugen)->setEnabled(false);

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // Of these panels, this code writes to 3 and 4: panel 3 takes running counts, panel 4 the
    // state of the run in words.
    StatusBar1->AddPanel(1500);
    StatusBar1->AddPanel(1000);
    StatusBar1->AddPanel(2500);
    StatusBar1->AddPanel(4000, ui::StatusBar::Style::Text, true);
    StatusBar1->AddPanel(1000);

    connect(txtWahlzahlenButton, &QToolButton::clicked, this, [this] { NumberButtonClick(); });
    connect(txtWahlzahlen, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The count shows once the text has 15 characters: "1 2 3 4 5 6 7 8" is eight digits and
        // seven spaces, so the label becomes " Zahlen(8)". Below that length the label keeps its
        // last text.
        if (t.trimmed().size() >= 15)
            lblWahlzahlen->setText(QString(" Zahlen(%1)").arg(t.split(' ').size()));
    });
    connect(Grid1, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton) {
        Grid1->Sort(col, 0);
        // After sorting, the cursor goes to the first row; an empty grid has no row 1 to go to.
        if (Grid1->Rows() > 0)
            Grid1->SetCurrentCell(1, col);
    });
    connect(Grid1, &ui::Grid::SelectionChanged, this, [this] {
        // A run moves the grid's cursor itself, so selection changes are ignored while the form is
        // busy and ButtonClick sets the button afterwards. The selection merely enables the
        // button: the rows generated come from marken_.
        if (!IsBusy())
            ui::at(cmdButton, Button::Erzeugen)->setEnabled(Grid1->SelCount() > 0);
    });
}

FormVORGABETIPP::~FormVORGABETIPP() = default;

void FormVORGABETIPP::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    ui::FillWorkArea(this);
    setWindowTitle(q(modSubroutinen::BuildCaption("Vorgabe-Tipp erzeugen")));
    sevProgressBar1->setValue(0);
    // The constructor's setChecked emitted no clicked signal, so this click is what runs the
    // handler that sets tag_ to "4er".
    optKombi[1]->click();
    NumberButtonClick();
    if (gToolTipsAnzeigen == -1) {
        ui::SetBalloonTip(txtWahlzahlen, "Hinweis",
                          "Geben Sie Zahlen durch Leerzeichen getrennnt und ggf. Bemerkungen in Klammern() ein.");
        txtWahlzahlenButton->setToolTip("Klicken Sie hier, um das Floskel-Fenster zu öffnen.");
        tips_ = ui::ButtonTips(this, {{ui::at(cmdButton, Button::Abbrechen), "Abbrechen\nlaufender Aktionen"},
                                      {ui::at(cmdButton, Button::Analyse),
                                       "Analyse\ndes gewählten Auswertungs-Zeitraumes im Bezug auf die "
                                       "gewählten Filter-Optionen"},
                                      {ui::at(cmdButton, Button::Erzeugen), "Erzeugen\nder Tippreihen"}});
    }
    {
        ui::WaitCursor sanduhr;
        // Both boxes report index changes while they are filled. The flag keeps each of these from
        // rebuilding the grid; one Init_Grid1 follows below.
        filling_ = true;
        zeitraum_->Fill();
        filling_ = false;
    }
    Init_Grid1();
    // The one extra element makes kZeilen itself a valid index. All zero means nothing is marked,
    // so generating before an analysis ends with a message and leaves the list alone.
    marken_.assign(static_cast<size_t>(modVorgabetipp::kZeilen) + 1, 0);
}

// Each activation replaces the number field with the system numbers stored in the open list's
// companion file. Without a companion the field is emptied.
void FormVORGABETIPP::Form_Activate()
{
    const std::string& ini = tiplist::Document::Instance().Companion();
    txtWahlzahlen->setText(
        ini.empty() ? QString() : q(platform::profile::GetString("ZAHLENAUSWAHL", "Systemzahlen", "", ini)));
}

// With tag_ "4er" this gives Textdateien/QX_4erKom.txt below the program's path. The analysis and
// the pairing after it both ask here, so tag_ must stay the same between them for the pairing to
// read what was just written.
std::string FormVORGABETIPP::KombinationsDatei() const
{
    return platform::ProgPath("Textdateien/QX_" + tag_ + "Kom.txt");
}

// Rebuilds the field's text from what it holds and the numbers of the current choice. With a blank
// field and no open list it leaves both field and label untouched.
void FormVORGABETIPP::NumberButtonClick()
{
    const std::string text = txtWahlzahlen->text().toStdString();
    if (vb::Trim(text).empty() && tiplist::Document::Instance().Path().empty())
        return;
    const std::string neu = modVorgabetipp::ZahlenAufbauen(text, AktuelleZahlenwahl().Zahlen());
    txtWahlzahlen->setText(q(neu));
    // Splitting an empty string yields one empty part, so the empty case is set to 0 by hand; it
    // would otherwise be counted as one number.
    lblWahlzahlen->setText(QString(" Zahlen(%1)").arg(neu.empty() ? 0 : QString::fromStdString(neu).split(' ').size()));
}

// Clear is followed by adding the columns again, so callers get an empty grid that is ready for
// rows. Drawing is off in between to avoid painting the half-built state.
void FormVORGABETIPP::Init_Grid1()
{
    Grid1->Clear();
    Grid1->SetRedraw(false);
    Grid1->SetTitle(q(gLotterie));
    Grid1->AddColumn("col0", "Nummer", 1000);
    Grid1->AddColumn("col1", "Kombination", 2000);
    Grid1->SetRedraw(true);
    Grid1->Refresh();
}

// Index 0 is the first base number of the combinations, 1 the lowest and 2 the highest hit count
// to list.
int FormVORGABETIPP::parameter(int i) const
{
    return vb::ValLong(sevText1[static_cast<size_t>(i)]->text().toStdString());
}

// Besides reporting whether the range holds any draws, this enables or disables "Analyse" to match
// and clears the message. von and bis are set even when it returns false.
bool FormVORGABETIPP::leseZiehungsbereich(int32_t& von, int32_t& bis)
{
    const auto bereich = zeitraum_->Pruefe();
    von = bereich.von;
    bis = bereich.bis;
    ui::at(cmdButton, Button::Analyse)->setEnabled(bereich.anzahl > 0);
    StatusBar1->SetText(4, "");
    return bereich.anzahl > 0;
}

// Common ending for a failed analysis. It leaves the buttons alone, since ButtonClick sets them
// once the run is over.
void FormVORGABETIPP::fehler()
{
    platform::sound::Beep();
    sevProgressBar1->setValue(0);
    StatusBar1->SetText(4, "Fehler in der Analyse");
}

void FormVORGABETIPP::abgebrochen()
{
    StatusBar1->SetText(4, "Analyse wurde abgebrochen!");
    ui::at(cmdButton, Button::Analyse)->setEnabled(true);
    sevProgressBar1->setValue(0);
}

// Lets waiting events through, which is how a click on "Abbrechen" gets noticed at all, then tells
// whether to stop. Without a run there is nothing to stop and the answer is false.
bool FormVORGABETIPP::stopGewuenscht()
{
    if (run_)
        return run_->YieldStopped();
    DoEvents();
    return false;
}

// The returned callback answers true to go on. The version without a run puts the done count
// straight into the bar, so the caller must set the bar's maximum to the total first. It captures
// the form and must not outlive it.
RunProgress FormVORGABETIPP::fortschritt()
{
    if (run_)
        return run_->Progress(sevProgressBar1);
    return [this](int64_t done, int64_t) {
        sevProgressBar1->setValue(static_cast<int>(done));
        DoEvents();
        return true;
    };
}

// Works in a fixed order: check the range, secure the result file, build the combinations, load
// the draws, count and list, write the file, and last the pairing, which reads that file. Each
// early return leaves its message in the status bar.
void FormVORGABETIPP::StarteAnalyse()
{
    ui::at(cmdButton, Button::Erzeugen)->setEnabled(false);
    Init_Grid1();
    int32_t von = 0, bis = 0;
    if (!leseZiehungsbereich(von, bis))
        return;
    start_ = QDateTime::currentDateTime();
    ui::at(cmdButton, Button::Analyse)->setEnabled(false);
    // the file the analysis writes anew is the program's own, or the user
    // says it may be replaced (it goes into the trash then)
    const tiplist::ResultFile kombis(KombinationsDatei(), "Analyse");
    // A file the user won't have replaced counts as a cancelled analysis, and nothing has been
    // computed yet at this point.
    if (!kombis) {
        abgebrochen();
        return;
    }
    const int k = optKombi[1]->isChecked() ? 4 : 3;
    const std::string kt = std::to_string(k);
    StatusBar1->SetText(4, q("erstelle " + kt + "er-Kombinationen, bitte warten..."));
    const auto liste = modVorgabetipp::Wahlzahlen(txtWahlzahlen->text().toStdString());
    // The field is rewritten from the parsed numbers, so the user sees what the combinations are
    // really built from.
    txtWahlzahlen->setText(q(modVorgabetipp::FeldText(liste)));
    StatusBar1->SetText(4, q("erstelle " + kt + "er-Kominationen, bitte warten..."));
    const auto tabelle = modVorgabetipp::Kombinationen(liste, k, parameter(0));
    if (!tabelle) {
        fehler();
        return;
    }
    StatusBar1->SetText(4, q(kt + "er-Kombinationen erstellt."));
    const int minimum = parameter(1), maximum = parameter(2);
    StatusBar1->SetText(4, "Analyse läuft, bitte warten...");

    // A last chance to stop before the draws are loaded, a step that does not yield here.
    if (stopGewuenscht()) {
        abgebrochen();
        return;
    }
    std::string why;
    const auto ziehungen = modTrefferzaehlung::LadeZiehungen(gZiehungsDatei, &why);
    if (!ziehungen) {
        fehler();
        return;
    }
    const modVorgabetipp::Trefferzaehler zaehler(*ziehungen, von, bis, k);
    StatusBar1->SetText(4, "Analyse läuft, bitte warten...(- Datenfeld gefüllt)");

    const int slotZahl = static_cast<int>(tabelle->size());
    sevProgressBar1->setMinimum(0);
    // An empty table would give the bar a range of 0 to 0; the lower bound of 1 avoids that.
    sevProgressBar1->setMaximum(std::max(slotZahl, 1));
    Grid1->ClearRows();
    Grid1->SetRedraw(false);
    // This must be asked before Show, after which a search bar exists in any case. Connecting
    // again on each analysis would run the handler several times for one search.
    const bool neueSuche = !ui::GridSearchBar::Of(Grid1);
    auto* suche = ui::GridSearchBar::Show(Grid1, "Suche:");
    if (neueSuche)
        connect(suche, &ui::GridSearchBar::SearchTextChanged, this, [this](const QString& text, int ab) {
            if (text.isEmpty())
                return;
            // A row of 0 or less means no match and leaves the cursor where it is. A match keeps
            // the current column, but not one left of the number column.
            if (const int row = ui::FindRowContaining(*Grid1, text, ab); row > 0)
                Grid1->SetCurrentCell(row, std::max(ui::col(VorgabetippSpalte::Nummer), Grid1->CurrentCol()));
        });
    std::vector<std::string> zeilen;
    int32_t gelistet = 0;
    // Slots count from 1 while the table counts from 0. With 600 slots the loop yields at 256, 512
    // and, as the last slot, 600, so the bar reaches its end.
    for (int s = 1; s <= slotZahl; ++s) {
        bool halt = false;
        if (s % kSlotsJeSchritt == 0 || s == slotZahl) {
            sevProgressBar1->setValue(s);
            halt = stopGewuenscht();
        }
        if (halt) {
            Grid1->SetRedraw(true);
            // A stopped analysis still saves the combinations found so far, so the file matches
            // the rows left in the grid.
            modVorgabetipp::SchreibeKombinationsdatei(kombis.Path(), zeilen);
            abgebrochen();
            return;
        }
        const std::string& kombi = (*tabelle)[static_cast<size_t>(s - 1)];
        // Empty slots are passed over but keep their number, so the numbers shown in the grid can
        // have gaps.
        if (kombi.empty())
            continue;
        const auto treffer = zaehler.Treffer(kombi);
        if (!treffer) {
            Grid1->SetRedraw(true);
            modVorgabetipp::SchreibeKombinationsdatei(kombis.Path(), zeilen);
            fehler();
            return;
        }
        // Both limits are included: with 2 and 5, combinations with 2 or 5 hits are listed, those
        // with 1 or 6 are not.
        if (minimum <= *treffer && *treffer <= maximum) {
            // The slot number is padded to five digits, 42 becoming "00042", so that sorting as
            // text agrees with sorting by value up to 99999.
            Grid1->AddItem(QString("%1\t%2").arg(s, 5, 10, QChar('0')).arg(q(kombi)));
            zeilen.push_back(kombi);
            // The count is refreshed at every hundredth row found, to spare the status bar an
            // update per row.
            if (++gelistet % 100 == 0)
                StatusBar1->SetText(3, q(ModTools::FormatAnzahl(gelistet) + " gefunden"));
        }
    }
    if (Grid1->Rows() > 0)
        Grid1->SetCurrentCell(1, ui::col(VorgabetippSpalte::Nummer));
    Grid1->SetRedraw(true);
    Grid1->Refresh();
    Grid1->SetFooterText(ui::col(VorgabetippSpalte::Nummer), "Summe:");
    Grid1->SetFooterText(ui::col(VorgabetippSpalte::Kombination), q(ModTools::FormatAnzahl(Grid1->Rows())));
    Grid1->Refresh();
    // The pairing below takes its input from this file and not from memory, so it must not start
    // when writing failed.
    if (!modVorgabetipp::SchreibeKombinationsdatei(kombis.Path(), zeilen)) {
        fehler();
        return;
    }
    StatusBar1->SetText(3, "");
    StatusBar1->SetText(4, q("Analyse beendet, Dauer: " +
                             ModTools::FormatDuration(static_cast<double>(start_.secsTo(QDateTime::currentDateTime())))));

    Ermittle5erKombinationen();
    ui::at(cmdButton, Button::Analyse)->setEnabled(true);
    sevProgressBar1->setValue(0);
}

// Pairs the combinations in the file and marks the results in marken_. It uses start_ from the
// analysis, so the durations shown cover both stages.
void FormVORGABETIPP::Ermittle5erKombinationen()
{
    std::optional<int64_t> paare = 0;
    const auto datei = modVorgabetipp::LeseKombinationsdatei(KombinationsDatei());
    if (!datei) {
        fehler();
        return;
    }
    if (!datei->zeilen.empty()) {
        StatusBar1->SetText(4, "Ermittle 5er-Kombinationen, bitte warten...");
        DoEvents();
        sevProgressBar1->setMinimum(0);
        sevProgressBar1->setMaximum(modVorgabetipp::kZeilen);
        // Shared by the two callbacks below: the second stores the latest pair count, the first
        // shows it with the progress.
        int64_t bisher = 0;
        const RunProgress weiter = fortschritt();
        modVorgabetipp::PaarSchritt schritt{[&](int64_t done, int64_t total) {
                                                const std::string t = "Erg: " + ModTools::FormatAnzahl(bisher) + ": (" +
                                                                      std::to_string(done) + "; " +
                                                                      std::to_string(total) + ")";
                                                StatusBar1->SetText(3, q(t));
                                                // The panel grows with its text: 20 characters give
                                                // a width of 2000, 30 give 3000.
                                                StatusBar1->SetWidth(3, 100 * static_cast<int>(t.size()));
                                                StatusBar1->SetText(
                                                    4, q("Bisherige Dauer: " +
                                                         ModTools::FormatDuration(static_cast<double>(
                                                             start_.secsTo(QDateTime::currentDateTime())))));
                                                // Handing on this answer is what lets a stop reach
                                                // MarkierePaare.
                                                return weiter(done, total);
                                            },
                                            [&](int64_t paare) { bisher = paare; }};
        paare = modVorgabetipp::MarkierePaare(*datei, marken_, schritt);
        // Without a result there is nothing to announce, so neither the count nor a message box
        // follows.
        if (!paare)
            return;
    }
    const int32_t markiert = modVorgabetipp::ZaehleMarken(marken_);
    StatusBar1->SetText(4, q("Analyse beendet, Dauer: " +
                             ModTools::FormatDuration(static_cast<double>(start_.secsTo(QDateTime::currentDateTime()))) +
                             " : " + ModTools::FormatAnzahl(markiert) + " Kombinationen"));
    ui::at(cmdButton, Button::Erzeugen)->setEnabled(true);
    if (markiert == 0) {
        modSevMsgbox::MsgBox("Es wurden keine 5er-Kombinationen gefunden: es gibt keine Tippreihen zu erzeugen.",
                             modSevMsgbox::vbInformation, "Information");
        return;
    }
    modSevMsgbox::MsgBox("Sie können nun die Tippreihen erzeugen.", modSevMsgbox::vbInformation, "Information");
}

// Appends the marked rows to the open list. Both conditions are tested before RewriteList, so a
// missing list or an empty result never touches a file.
void FormVORGABETIPP::TippreihenErzeugen()
{
    if (tiplist::Document::Instance().Path().empty()) {
        modSevMsgbox::ShowMsgBox(
            "Es ist keine Tippliste geöffnet, an die die Tippreihen angehängt werden können.",
            modSevMsgbox::vbExclamation, "Tippreihen erzeugen");
        return;
    }
    // nothing marked: the list is not rewritten for no row
    if (modVorgabetipp::ZaehleMarken(marken_) == 0) {
        modSevMsgbox::MsgBox("Es wurden keine Tippreihen angehängt: die Analyse hat keine 5er-Kombinationen "
                             "gefunden.\r\nDie Tippliste blieb unverändert.",
                             modSevMsgbox::vbInformation, "Tippreihen erzeugen");
        return;
    }
    std::string why;
    std::optional<int32_t> neu;
    // through the list's owner: a list that may not be written is refused
    // untouched, in one box naming it
    const std::string liste = tiplist::Document::Instance().Path();
    const std::string begleiter = tiplist::Document::Instance().Companion();
    // RewriteList calls this function to do the writing and learns from its result whether it
    // worked. The row count and the reason are kept outside it, because the messages below need
    // them.
    const auto r = tiplist::RewriteList(liste, [&](std::string* error) {
        // the companion counts the rows the list holds afterwards
        neu = modVorgabetipp::HaengeAn(liste, marken_, fortschritt(), &why, begleiter);
        if (!neu && error)
            *error = why;
        return neu.has_value();
    });
    // This has to be tested before neu: a refused list leaves neu and why empty, which would read
    // as a stop by the user below.
    if (r.refused) {
        modSevMsgbox::ShowMsgBox(r.error, modSevMsgbox::vbCritical, "Tippreihen erzeugen");
        return;
    }
    if (!neu) {
        // No count and no reason means the user stopped the run; a failure brings its reason in
        // why.
        if (why.empty()) {
            StatusBar1->SetText(4, "Erzeugen wurde abgebrochen!");
            return;
        }
        modSevMsgbox::ShowMsgBox("Die Tippreihen konnten nicht angehängt werden:\r\n" + why,
                                 modSevMsgbox::vbCritical, "Tippreihen erzeugen");
        return;
    }
    modSevMsgbox::MsgBox("Fertig!\r\nDie Tippreihen wurden in den Tipp übernommen.", modSevMsgbox::vbInformation,
                         "Tippreihen erzeugen");
}

// Entry point for all four buttons, by index. An index outside the array or without a button is
// ignored.
void FormVORGABETIPP::ButtonClick(int index)
{
    if (index < 0 || index >= static_cast<int>(cmdButton.size()) || !cmdButton[static_cast<size_t>(index)])
        return;
    QPushButton* b = cmdButton[static_cast<size_t>(index)];
    sevProgressBar1->move(b->x(), sevProgressBar1->y());
    switch (static_cast<Button>(index)) {
    case Button::Schliessen:
        close();
        break;
    case Button::Abbrechen:
        // during a run its scope takes the stop
        break;
    case Button::Analyse:
    case Button::Erzeugen: {
        bool ungestoppt = true;
        {
            // The helpers find the stop state through run_ while this block lasts. Locals are
            // destroyed in reverse order, so current goes before the run it refers to, and Stopped
            // must be read before the closing brace.
            ui::RunScope run(this, ui::at(cmdButton, Button::Abbrechen));
            const ui::CurrentRun current(run_, run);
            if (index == ui::col(Button::Analyse))
                StarteAnalyse();
            else
                TippreihenErzeugen();
            ungestoppt = !run.Stopped();
        }
        ui::at(cmdButton, Button::Abbrechen)->setEnabled(false);
        ui::at(cmdButton, Button::Analyse)->setEnabled(true);
        // After generating, the button stays available, stopped or not. After an analysis it
        // depends on the run: a stopped one leaves it off, because the marks may be incomplete.
        ui::at(cmdButton, Button::Erzeugen)->setEnabled(index == ui::col(Button::Erzeugen) || ungestoppt);
        break;
    }
    default:
        break;
    }
}

bool FormVORGABETIPP::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtWahlzahlen && event->type() == QEvent::KeyPress) {
        int code = ui::KeyAscii(*static_cast<QKeyEvent*>(event));
        // control keys (Tab, Esc, Delete) do what they do in any field
        if (code == 8 || code == 13 || (code >= 32 && code != 127)) {
            // The filter sets code to 0 for a character the field does not take. Returning true
            // then swallows the key press before the field sees it; an accepted key goes on as
            // usual.
            ui::FilterKeyAscii(code, 0, 9, ' ');
            return code == 0;
        }
    }
    // Selecting the whole text on focus lets typing replace the entry. The event still goes on to
    // the base class.
    if ((watched == cmbVON || watched == cmbBis) && event->type() == QEvent::FocusIn)
        modComboLoader::SelectAllText(static_cast<QWidget*>(watched));
    return ui::Form::eventFilter(watched, event);
}

void FormVORGABETIPP::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    // A minimized window has no useful size, so the last layout is kept.
    if (isMinimized())
        return;
    const int w = width(), h = height();
    const int sb = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, h - sb, w, sb);
    const QSize bar = picButtons[0]->sizeHint();
    const QSize frames = picButtons[1]->sizeHint();
    const int barH = std::max(bar.height(), frames.height());
    const int top = h - (sb + barH);
    // The buttons keep their natural width at the right edge and the frames get what remains, down
    // to zero in a narrow window.
    picButtons[0]->setGeometry(w - bar.width(), top, bar.width(), barH);
    picButtons[1]->setGeometry(ToPixels(60), top, std::max(0, w - bar.width() - ToPixels(60)), barH);
    // the number field across the window above the bars, the grid over all
    // the room above it: a grid of fixed width beside a field at its foot
    // left most of a window as large as the screen empty
    const int fh = txtWahlzahlen->sizeHint().height();
    const int bw = txtWahlzahlenButton->sizeHint().width();
    const int left = ToPixels(60), inner = std::max(0, w - 2 * left);
    // Positions are worked out from the bottom up. With top 520, a gap of 4 and a field height of
    // 22, the field starts at 494 and its label at 472; the grid then runs from 4 to 468, one gap
    // above the label.
    const int feld = top - ToPixels(60) - fh;
    lblWahlzahlen->setGeometry(left, feld - fh, inner, fh);
    txtWahlzahlen->setGeometry(left, feld, std::max(0, inner - bw), fh);
    txtWahlzahlenButton->setGeometry(w - left - bw, feld, bw, fh);
    Grid1->setGeometry(left, left, inner, std::max(0, feld - fh - 2 * left));
}

void ShowFormVORGABETIPP()
{
    // The form lives on the stack for as long as the modal call lasts, so each opening starts with
    // fresh marks and an empty grid.
    FormVORGABETIPP f;
    ui::ToolHost::showModal(f);
}

} // namespace generators
