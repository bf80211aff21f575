/*
 * Writes pairs of second numbers into the rows of tip lists, either drawn from ticked numbers or
 * taken from a typed or stored pair sequence. The constructor builds the controls, Form_Load adds
 * the number boxes and restores the last settings, and Form_Activate marks the open list.
 * Einsetzen then takes one of two paths: ticked table rows make new copies of the marked lists,
 * otherwise the marked lists themselves are rewritten. Both end in withProgress, which runs the
 * work through the document object and feeds the bar. The table's records in zeilen_ are the data
 * and the grid only shows them, while ticked_ caches whether one is ticked and has to be renewed
 * after a tick changes.
 */
#include "generators/FormSternEditor.h"
#include "platform/ui/QtText.h"

#include "core/MadeFiles.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/ModTools_progress.h"
#include "core/FileErrorBox.h"
#include "core/SaveOnName.h"
#include "core/TipListStream.h"
#include "core/WorkLists.h"
#include "core/VbRuntime.h"
#include "core/modArrayRandomize.h"
#include "core/modDruckerKontext.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "generators/modSternEditor.h"
#include "platform/MoveFile.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "platform/WorkFile.h"
#include "platform/sound.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/DirList.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridAdd.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/FitTexts.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"
#include "platform/ui/CurrentRun.h"
#include "platform/ui/RunScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
namespace se = modSternEditor;
using lotterie::Wort, lotterie::Zweitzahlen;
using modSevMsgbox::ShowMsgBox;

namespace {
using ui::q;
using ui::u;

// In twips like the other positions here. The width is a minimum: Form_Load widens the boxes when
// the largest number needs more room.
constexpr int kBoxWidth = 495, kBoxTop = 300;


// Takes twips. Widths and heights below zero become 0, which layoutControls relies on when its
// subtractions go negative in a small window.
void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(Twips::ToPixels(left), Twips::ToPixels(top), std::max(0, Twips::ToPixels(width)),
                   std::max(0, Twips::ToPixels(height)));
}

// A bank option: the right button clears it.
class BankOption : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // The right button does not reach the base class, so no clicked signal follows and
    // chkBank_Click does not run. Unticking works only with auto-exclusive off, because Qt refuses
    // to uncheck the chosen button of an exclusive group; the code that creates these buttons
    // switches it off.
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::RightButton) {
            setChecked(false);
            return;
        }
        QRadioButton::mousePressEvent(e);
    }
};

// The sequence box lets through digits, blank, "," and the editing keys.
class SequenzEdit : public QLineEdit {
public:
    SequenzEdit(std::function<void(const QString&)> panel2, QWidget* parent)
        : QLineEdit(parent), panel2_(std::move(panel2))
    {
    }

protected:
    // Each key first clears the message left by a refused one. Only a single printable character
    // without Ctrl is tested: backspace has a code below 32 and arrow keys carry no text, so both
    // go straight to the base class. Ctrl+V passes as well, so pasted text is not filtered here
    // and reaches writeSequence as it is.
    void keyPressEvent(QKeyEvent* e) override
    {
        panel2_({});
        const QString t = e->text();
        if (t.size() == 1 && t[0].unicode() >= 32 && !(e->modifiers() & Qt::ControlModifier)) {
            const QChar c = t[0];
            // isDigit also accepts the digits of other scripts; the limit of 128 keeps it to 0 to
            // 9.
            if (!(c.isDigit() && c.unicode() < 128) && c != ' ' && c != ',') {
                platform::sound::Beep();
                panel2_(u("unerlaubtes Zeichen!"));
                return;
            }
        }
        QLineEdit::keyPressEvent(e);
    }

private:
    std::function<void(const QString&)> panel2_;
};

// Indexed by the button's distance from Hinzufuegen, so the order has to follow the button values.
// The constructor puts the current name of the second numbers in place of %1.
const char* const kTableTips[5] = {
    "fügt eine neue Sequenzzeile hinzu.",
    "löscht die gewählte(n) Sequenzzeile(N)",
    "speichert den Inhalt der Tabelle in eine Textdatei.",
    "Druckt alle markierten Zeilen der %1-Tabelle.",
    "fügt eine neue Sequenzzeile hinzu.",
};

// the sequence table; the tick shows as "1" or "0"
constexpr std::array<ui::ColumnDef<SternSpalte>, 3> kSternSpalten{{
    {SternSpalte::Auswahl, "c1", "#", 400, ui::ColumnAlign::Center},
    {SternSpalte::Name, "ext", "Name", 700, ui::ColumnAlign::Left, ui::SortKind::None, ui::GridColumnType::Text, true,
     true},
    {SternSpalte::Sequenz, "c2", "Eurozahlen-Sequenz", 200000, ui::ColumnAlign::Left, ui::SortKind::None,
     ui::GridColumnType::Text, true, true},
}};
// The handlers use the enum value as the grid's column number, so a definition out of order would
// read and write the wrong cells.
static_assert(ui::ColumnsInOrder(kSternSpalten));

std::string sternTrimmed(const std::string& s) { return std::string(vb::Trim(s)); }

} // namespace

// Creates the controls without their final places: the frames, lists and grid get their geometry
// in layoutControls, and the number boxes after the first come in Form_Load, when the count of
// numbers is read.
FormSternEditor::FormSternEditor(QWidget* parent) : ui::Form(parent)
{
    setObjectName("FormSternEditor");
    sevFrame1 = new ui::Frame(u("wählen Sie die gewünschten ") + q(Zweitzahlen()), this);
    sevFrame1->setObjectName("sevFrame1");
    sevFrame3 = new ui::Frame(q(Zweitzahlen(Wort::DieseEinzahl)) + u("  in jeder Tippreihe verwenden (Bank)"), this);
    sevFrame3->setObjectName("sevFrame3");
    sevFrame2 = new ui::Frame(u("Art der ") + q(Zweitzahlen()) + u("-Verteilung"), this);
    sevFrame2->setObjectName("sevFrame2");
    sevFrame4 = new ui::Frame(u("folgende ") + q(Zweitzahlen()) + u(" auf die Spielscheine verteilen"), this);
    sevFrame4->setObjectName("sevFrame4");
    sevFrame4->SetHeaderCheck(true);

    const char* const options[3] = {"direkt", "zufällig", "fortlaufend"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(u(options[i]), sevFrame2);
        o->setObjectName(QString("optVerteilungsart(%1)").arg(i));
        // unticking a number may leave no option chosen
        o->setAutoExclusive(false);
        place(o, 180 + i * 1500, kBoxTop, 1400, 300);
        // With exclusivity off, a click on the chosen option would untick it. The loop ticks
        // option i again and clears the other two; setChecked does not emit clicked, so the
        // handler does not call itself.
        connect(o, &QRadioButton::clicked, this, [this, i] {
            for (int k = 0; k < 3; ++k)
                optVerteilungsart[static_cast<size_t>(k)]->setChecked(k == i);
        });
        optVerteilungsart[static_cast<size_t>(i)] = o;
    }
    optVerteilungsart[0]->setChecked(true);

    // Reads StatusBar1 only when a key is pressed, so it can be handed over before the status bar
    // exists.
    auto panel2 = [this](const QString& t) { StatusBar1->SetText(2, t); };
    txtSequenz = new SequenzEdit(panel2, sevFrame4);
    txtSequenz->setObjectName("txtSequenz");

    Dir1 = new ui::DirList(this);
    Dir1->setObjectName("Dir1");
    File1 = new ui::FileList(this);
    File1->setObjectName("File1");
    File1->SetPattern("*.qxt");
    File1->SetMultiSelect(true);
    Dir1->SetFileList(File1);

    // Several rows may be selected, which joining needs. Selecting a row and ticking it are
    // separate: the selection serves deleting and joining, the tick makes list copies.
    sevGrid1 = new ui::Grid(this);
    sevGrid1->setObjectName("sevGrid1");
    sevGrid1->SetTitle(q(Zweitzahlen()) + u(" zum Einfügen"));
    sevGrid1->SetMultiSelect(true);
    sevGrid1->SetFooterVisible(true);
    picGridbuttons = new QWidget(this);
    picGridbuttons->setObjectName("picGridbuttons");

    const char* const captions[ui::col(Button::Anzahl)] = {"Schli&eßen", "Einsetzen", "Neu", "Löschen",
                                                           "Speichern",  "",          "Verbinden"};
    // the first of the table's buttons
    constexpr int tabelle = ui::col(Button::Hinzufuegen);
    for (int i = 0; i < ui::col(Button::Anzahl); ++i) {
        auto* b = new QPushButton(u(captions[i]), i >= tabelle ? picGridbuttons : static_cast<QWidget*>(this));
        b->setObjectName(QString("cmdButton(%1)").arg(i));
        // Buttons from Hinzufuegen on sit in picGridbuttons and are placed relative to it, so
        // layoutControls moves them as one block. This place is provisional until the common width
        // is known.
        if (i >= tabelle) {
            b->setToolTip(u(kTableTips[i - tabelle]).replace("%1", q(Zweitzahlen())));
            place(b, (i - tabelle) * 900, 0, 850, 375);
        }
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton[static_cast<size_t>(i)] = b;
    }
    // the table's buttons as wide as their captions need, 850 twips at least
    int knopf = 850;
    // The widest caption sets the width for all of them; the 15 twips on top are a margin for
    // rounding between pixels and twips.
    for (int i = tabelle; i < ui::col(Button::Anzahl); ++i)
        knopf = std::max(knopf, Twips::FromPixels(ui::TextWidthNeeded(cmdButton[static_cast<size_t>(i)])) + 15);
    for (int i = tabelle; i < ui::col(Button::Anzahl); ++i)
        place(cmdButton[static_cast<size_t>(i)], (i - tabelle) * (knopf + 50), 0, knopf, 375);
    // Kept as a property because layoutControls needs the block's width later. At the minimum of
    // 850 it is 5 * 900 = 4500 twips.
    picGridbuttons->setProperty("widthTwips", 5 * (knopf + 50));
    ui::at(cmdButton, Button::Drucken)->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // Both start disabled: Einsetzen waits for two ticked numbers, a sequence or a ticked row,
    // Verbinden for a second selected row.
    ui::at(cmdButton, Button::Einsetzen)->setEnabled(false);
    ui::at(cmdButton, Button::Verbinden)->setEnabled(false);

    sevProgressBar1 = new ui::ProgressBar(this);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setTextVisible(false);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->AddPanel(1440);
    StatusBar1->AddPanel(4000, ui::StatusBar::Style::Text, true);
    StatusBar1->AddPanel(1440);

    // element 0 of each array exists from the start, the rest come at load
    auto* star = new QCheckBox("1", sevFrame1);
    star->setObjectName("chkSTAR(0)");
    place(star, 180, kBoxTop, kBoxWidth, 300);
    connect(star, &QCheckBox::clicked, this, [this] { chkSTAR_Click(); });
    chkSTAR.push_back(star);
    auto* bank = new BankOption("1", sevFrame3);
    bank->setObjectName("chkBank(0)");
    // Without this a chosen bank could not be cleared again, neither by the right button nor by
    // the frame's heading. A bank stays disabled until its number is ticked in sevFrame1.
    bank->setAutoExclusive(false);
    bank->setEnabled(false);
    place(bank, 180, kBoxTop, kBoxWidth, 300);
    connect(bank, &QRadioButton::clicked, this, [this] { chkBank_Click(0); });
    chkBank.push_back(bank);

    connect(sevFrame3, &ui::Frame::FrameClick, this, [this] { sevFrame3_Click(); });
    connect(sevFrame4, &ui::Frame::Click, this, [this] { sevFrame4_Click(); });
    connect(sevGrid1, &ui::Grid::CellClick, this, [this](int row, int col, Qt::MouseButton) {
        sevGrid1_CellClick(row, col);
    });
    connect(sevGrid1, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton b) {
        if (b == Qt::LeftButton)
            sevGrid1_HeaderClick(col);
    });
    // Joining needs at least two rows, so one selected row leaves the button off.
    connect(sevGrid1, &ui::Grid::SelectionChanged, this,
            [this] { ui::at(cmdButton, Button::Verbinden)->setEnabled(sevGrid1->SelCount() > 1); });
    connect(sevGrid1, &ui::Grid::RowsChanged, this, [this] { UpdateTickCounts(); });
    // Draws one record into its grid row. Code that changes a record has to report it through
    // zeilen_, by Changed or ChangedAll, for the cells to follow.
    zeilen_.Bind(sevGrid1, [](const se::TableRow& z, ui::GridRow& r) {
        r.Cell(ui::col(SternSpalte::Auswahl)).text = z.ticked ? "1" : "0";
        r.Cell(ui::col(SternSpalte::Name)).text = q(z.name);
        r.Cell(ui::col(SternSpalte::Sequenz)).text = q(z.sequence);
    });
    // Carries an edit back from the grid into the record, since saving, joining and copying read
    // the records and not the cells. An edit outside the name column goes to the sequence.
    connect(sevGrid1, &ui::Grid::AfterEdit, this, [this](int row, int col, const QString& text, bool&) {
        if (!zeilen_.Valid(row))
            return;
        se::TableRow& z = zeilen_.Shown(row);
        (col == ui::col(SternSpalte::Name) ? z.name : z.sequence) = text.toStdString();
    });
    // Passes on the rows about to go, so that records and grid rows keep matching one to one.
    connect(sevGrid1, &ui::Grid::RowsDeleting, this, [this](const std::vector<int>& rows) { zeilen_.Deleting(rows); });
    setMinimumSize(Twips::ToPixels(12000), Twips::ToPixels(6500));
}

FormSternEditor::~FormSternEditor() = default;

int FormSternEditor::maxStar() const
{
    // An unset or zero count falls back to 12. The number of boxes and the upper limit for
    // sequence pairs both come from here, so they agree.
    return gAnzStars > 0 ? gAnzStars : 12;
}

std::string FormSternEditor::SequencesFile()
{
    return platform::ProgPath("Textdateien/EuroSEQUENZEN.txt");
}

// The order matters: the number boxes have to exist before their saved values can be restored, and
// the click handlers run after that to bring the enabled states into line with the restored ticks.
void FormSternEditor::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    // The setting holds -1 for on, as a Basic True does, so a plain truth test would not be the
    // same.
    if (gToolTipsAnzeigen == -1) {
        tips_ = std::make_unique<ui::clsToolTipDeluxe>();
        tips_->MaxWidth(500);
        tips_->DelayTime(500);
        tips_->VisibleTime(10000);
        tips_->ToolTipBackColor(0xC0FFFF);
        tips_->ToolTipTextColor(0);
        tips_->Create(this, true, true);
        tips_->AddControl(sevFrame1,
                          q(std::string("Die hier gewählten ") + Zweitzahlen() +
                            " werden in jede Tippreihe der Tippliste geschrieben.\n"
                            "direkt: zwei Zahlen, jede Tippreihe erhält dieses Paar.\n"
                            "zufällig: jede Tippreihe erhält ein zufälliges Paar der gewählten Zahlen.\n"
                            "fortlaufend: die Tippreihen erhalten alle Paare der gewählten Zahlen der Reihe nach."));
        tips_->AddControl(sevFrame3,
                          u("Die Bank steht in jeder Tippreihe, gepaart mit einer der übrigen gewählten "
                            "Zahlen.\nEin Klick auf die Überschrift dieses Rahmens löscht die Bank."));
        tips_->AddControl(sevFrame4,
                          q(std::string("Die Sequenz der ") + Zweitzahlen() +
                            "-Paare wird bis zum Ende der Tippliste wiederholt.\n"
                            "Format: Paare durch Leerzeichen getrennt, z.B. 3;8 2;9 4;7 5;10 8;1\n"
                            "Bei gewählter Sequenz sind alle anderen Optionen inaktiv."));
    }
    const int stars = maxStar();
    // a box wide enough for a two-digit number
    const QString widest = QString::number(stars);
    // Puts the largest number into the first box only to measure it, then restores its own
    // caption. The caption is the box's number: chosenStars reads it back.
    chkSTAR[0]->setText(widest);
    const int w0 = std::max(kBoxWidth, Twips::FromPixels(ui::TextWidthNeeded(chkSTAR[0])) + 15);
    chkSTAR[0]->setText("1");
    place(chkSTAR[0], 180, kBoxTop, w0, 300);
    place(chkBank[0], 180, kBoxTop, w0, 300);
    // Box i carries the number i + 1 and stands i widths to the right. With a width of 495, the
    // box for 12 has i = 11 and starts at 5625.
    for (int i = 1; i < stars; ++i) {
        auto* s = new QCheckBox(QString::number(i + 1), sevFrame1);
        s->setObjectName(QString("chkSTAR(%1)").arg(i));
        place(s, w0 * i + 180, kBoxTop, w0, 300);
        connect(s, &QCheckBox::clicked, this, [this] { chkSTAR_Click(); });
        chkSTAR.push_back(s);
        auto* b = new BankOption(QString::number(i + 1), sevFrame3);
        b->setObjectName(QString("chkBank(%1)").arg(i));
        b->setAutoExclusive(false);
        b->setEnabled(false);
        place(b, w0 * i + 180, kBoxTop, w0, 300);
        connect(b, &QRadioButton::clicked, this, [this, i] { chkBank_Click(i); });
        chkBank.push_back(b);
    }
    // The right edge of the last box plus 60. For 12 boxes of 495 this is 495 * 11 + 180 + 495 +
    // 60 = 6180 twips; layoutControls gives all four frames this width.
    sevFrame1->setProperty("widthTwips", w0 * (stars - 1) + 180 + w0 + 60);
    ui::PlaceInChildArea(this, gChildTop, gChildLeft, gChildHeight, std::max(gChildWidth, 12000));
    LoadSequenceTable();
    setWindowTitle(q(Zweitzahlen(Wort::Editor)));
    modSaveRestore::RestoreControlValues(this, kSection, gControlsIni);
    // the restored ticks and frame hold as clicks on them would
    const int bank = bankStar();
    chkSTAR_Click();
    // The bank is a number and the array counts from 0, so bank 5 is chkBank[4]. chkSTAR_Click has
    // just disabled the banks of unticked numbers, so a saved bank whose number is no longer
    // ticked is dropped here.
    if (bank > 0 && static_cast<size_t>(bank) <= chkBank.size() && chkBank[static_cast<size_t>(bank - 1)]->isEnabled())
        chkBank[static_cast<size_t>(bank - 1)]->setChecked(true);
    sevFrame4_Click();
    sevProgressBar1->setValue(0);
    layoutControls();
}

// Runs on each activation and marks the open list, so that Einsetzen has a target without a choice
// by the user. Marks on other files are not cleared here.
void FormSternEditor::Form_Activate()
{
    // the folder of the open list, else the tip folder
    const std::string open = tiplist::Document::Instance().Path();
    const std::string folder = !open.empty() ? fs::path(open).parent_path().string() : gTipplistenOrdner;
    // If the open list's folder cannot be shown, the tip folder takes its place, provided one is
    // set.
    if (!Dir1->SetPath(q(folder)) && !gTipplistenOrdner.empty())
        Dir1->SetPath(q(gTipplistenOrdner));
    if (open.empty())
        return;
    const QString name = q(fs::path(open).filename().string());
    for (int i = 0; i < File1->ListCount(); ++i)
        if (File1->List(i) == name) {
            File1->SetSelected(i, true);
            break;
        }
}

// Keeps the window open while a run is under way, because the run still uses its controls and
// members.
void FormSternEditor::Form_QueryUnload(bool& cancel)
{
    cancel = IsBusy();
}

// Counterpart of the restore in Form_Load: same section and same file.
void FormSternEditor::Form_Unload(bool&)
{
    modSaveRestore::SaveControlValues(this, kSection, gControlsIni);
}

void FormSternEditor::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    layoutControls();
}

// Works in twips and stacks the right column from the bottom up, leaving the rest to the folder
// list. With a height of 6500 the buttons start at 5765, the bar at 5570, the frames at 4810,
// 3990, 3170 and 2350, and Dir1 gets the remaining 2230.
void FormSternEditor::layoutControls()
{
    if (isMinimized())
        return;
    const int W = Twips::FromPixels(width()), H = Twips::FromPixels(height());
    const int sbH = 300, btnH = 375;
    // A resize can arrive before Form_Load has measured the number boxes; 6600 stands in until
    // then.
    const int f1w = sevFrame1->property("widthTwips").isValid() ? sevFrame1->property("widthTwips").toInt() : 6600;
    const int f1left = W - (f1w + 60);
    const int btnTop = H - (sbH + btnH + 60);
    place(StatusBar1, 0, H - sbH, W, sbH);
    place(ui::at(cmdButton, Button::Schliessen), W - 1500, btnTop, 1400, btnH);
    place(ui::at(cmdButton, Button::Einsetzen), W - 3000, btnTop, 1400, btnH);
    const int progTop = btnTop - 195;
    place(sevProgressBar1, f1left, progTop, f1w, 150);
    const int f4h = 700, f2h = 700, f3h = 700, f1h = 700;
    const int f4top = progTop - 60 - f4h;
    place(sevFrame4, f1left, f4top, f1w, f4h);
    place(txtSequenz, 60, kBoxTop, f1w - 120, 300);
    const int f2top = f4top - 120 - f2h;
    place(sevFrame2, f1left, f2top, f1w, f2h);
    const int f3top = f2top - 120 - f3h;
    place(sevFrame3, f1left, f3top, f1w, f3h);
    const int f1top = f3top - 120 - f1h;
    place(sevFrame1, f1left, f1top, f1w, f1h);
    place(Dir1, f1left, 0, f1w, f1top - 120);
    place(File1, 0, 0, 4000, H - sbH);
    const int pw = picGridbuttons->property("widthTwips").toInt();
    // The button block ends where the right column begins, so a wider block grows to the left.
    place(picGridbuttons, f1left - pw, btnTop, pw, btnH);
    const int gl = 4000 + 120;
    // The grid takes what is left between the file list and the right column. In a narrow window
    // this can go below zero, which place turns into 0.
    place(sevGrid1, gl, 0, f1left - (gl + 60), btnTop - 120);
    sevGrid1->setVisible(true);
}

// Calls need not be paired: turning it on twice keeps one cursor, and turning it off when none is
// held does nothing. That lets showRunFailure switch it off although its callers may have done so.
void FormSternEditor::hourglass(bool on)
{
    // one wait cursor of the window's own, given back once
    if (on && !hourglass_)
        hourglass_.emplace();
    else if (!on)
        hourglass_.reset();
}

// --- ticks, bank and options ---

std::vector<int> FormSternEditor::chosenStars() const
{
    // The boxes were added in rising order, so the result is sorted without a sort. Ticks on 3, 8
    // and 9 give {3, 8, 9}.
    std::vector<int> chosen;
    for (QCheckBox* c : chkSTAR)
        if (c->isChecked())
            chosen.push_back(c->text().toInt());
    return chosen;
}

// Returns the number itself, not its index; 0 means no bank is chosen.
int FormSternEditor::bankStar() const
{
    for (QRadioButton* b : chkBank)
        if (b->isChecked())
            return b->text().toInt();
    return 0;
}

// Derives everything that depends on the number of ticks, so it also has to run after ticks are
// set from code, as Form_Load does.
void FormSternEditor::chkSTAR_Click()
{
    for (QRadioButton* o : optVerteilungsart)
        o->setEnabled(false);
    const size_t c = chosenStars().size();
    // Two numbers form just one pair, so only "direkt" is offered and it is chosen at once. From
    // three on, "direkt" is closed and the other two open. With none or one, all three stay
    // disabled.
    if (c == 2) {
        optVerteilungsart[0]->setEnabled(true);
        for (int k = 0; k < 3; ++k)
            optVerteilungsart[static_cast<size_t>(k)]->setChecked(k == 0);
    } else if (c > 2) {
        optVerteilungsart[1]->setEnabled(true);
        optVerteilungsart[2]->setEnabled(true);
    }
    // A disabled option must not stay chosen, since ReplaceEuroNumbers reads the options. Going
    // from two ticks to three clears "direkt" and may leave nothing chosen; RunMode then settles
    // the mode.
    for (QRadioButton* o : optVerteilungsart)
        if (!o->isEnabled())
            o->setChecked(false);
    // Only a ticked number can be the bank, so unticking a number also clears its bank.
    for (size_t i = 0; i < chkBank.size() && i < chkSTAR.size(); ++i) {
        const bool on = chkSTAR[i]->isChecked();
        chkBank[i]->setEnabled(on);
        if (!on)
            chkBank[i]->setChecked(false);
    }
    // Any one of three sources of work is enough: two or more ticked numbers, a switched-on
    // sequence frame, or a ticked table row. updateTickedFlag applies the same rule, so a change
    // belongs in both places.
    ui::at(cmdButton, Button::Einsetzen)->setEnabled(c > 1 || sevFrame4->Value() == 1 || ticked_);
}

// The clicked button is left as the click made it. With exclusivity off a second click on the
// chosen bank unticks it, which leaves no bank.
void FormSternEditor::chkBank_Click(int index)
{
    // one option group: at most one bank number
    for (size_t i = 0; i < chkBank.size(); ++i)
        if (static_cast<int>(i) != index)
            chkBank[i]->setChecked(false);
}

void FormSternEditor::sevFrame3_Click()
{
    for (QRadioButton* b : chkBank)
        b->setChecked(false);
}

// Value 1 means the frame's heading is ticked. The sequence then replaces the choice by numbers,
// so the three other frames are closed to input.
void FormSternEditor::sevFrame4_Click()
{
    const bool seq = sevFrame4->Value() == 1;
    sevFrame1->setEnabled(!seq);
    sevFrame2->setEnabled(!seq);
    sevFrame3->setEnabled(!seq);
    if (seq)
        ui::at(cmdButton, Button::Einsetzen)->setEnabled(true);
}

// --- the rewrite ---

void FormSternEditor::cmdButton_Click(int index)
{
    switch (static_cast<Button>(index)) {
    case Button::Schliessen: close(); break;
    case Button::Einsetzen:
        // during the run the button is its stop, which the run's scope takes
        if (!run_)
            Einsetzen();
        break;
    case Button::Hinzufuegen: AddSequenceRow(); break;
    // The deleted rows may have held the last tick, so the flag and the counts are renewed
    // afterwards.
    case Button::Loeschen:
        sevGrid1->DeleteSelectedRows();
        updateTickedFlag();
        UpdateTickCounts();
        break;
    case Button::Speichern: SaveSequenceTable(); break;
    case Button::Drucken: PrintSequenceTable(); break;
    case Button::Verbinden: JoinSequenceRows(); break;
    default: break;
    }
}

// Ticked table rows come first: with one ticked, the number boxes and the typed sequence are not
// used. The inner block ends the run before the caption is put back.
void FormSternEditor::Einsetzen()
{
    QPushButton* einsetzen = ui::at(cmdButton, Button::Einsetzen);
    const QString caption = einsetzen->text();
    {
        // The order of these two matters: locals are destroyed in reverse, so current lets go of
        // run_ before the run it refers to ends.
        ui::RunScope run(this, einsetzen);
        const ui::CurrentRun current(run_, run);
        einsetzen->setText("Ab&brechen");
        if (ticked_) {
            CopyListsPerSequence();
        } else {
            // the main window let the open list go when this window opened; it
            // shows the list again once this window closes
            const std::string open = tiplist::Document::Instance().Path();
            int done = 0;
            const std::string folder = File1->Path().toStdString();
            // A stop ends the loop before the next list. The result of each list is not tested, so
            // a list that fails shows its message and the next one still gets its turn.
            for (int i = 0; i < File1->ListCount() && !stopped(); ++i) {
                if (!File1->Selected(i))
                    continue;
                ReplaceEuroNumbers(folder + "/" + File1->List(i).toStdString());
                // Unmarks each list as it is dealt with, so after a stop the marks show what has
                // not been started.
                File1->SetSelected(i, false);
                ++done;
            }
            // The open list is the fallback only when no file was marked. With three files marked,
            // those three are rewritten and the open one is touched only if it is among them.
            if (!open.empty() && done == 0)
                ReplaceEuroNumbers(open);
        }
    }
    einsetzen->setText(caption);
}

// Switches the wait cursor off before a box appears. A refused list gets its own milder box with
// the reason alone, because nothing was attempted on it.
void FormSternEditor::showRunFailure(const std::string& list, const std::string& error, bool refused)
{
    hourglass(false);
    StatusBar1->SetText(2, q(std::string(Zweitzahlen()) + " wurden NICHT ersetzt!"));
    if (refused) {
        ShowMsgBox(error, modSevMsgbox::vbExclamation, "Tippliste schreibgeschützt");
        return;
    }
    // a reason that names the list already is not put behind its name again
    const std::string text = error.find(list) != std::string::npos
                                 ? std::string("Die ") + Zweitzahlen() + " konnten nicht ersetzt werden:\r\n" + error
                                 : std::string("Die ") + Zweitzahlen() + " der Tippliste\r\n" + list +
                                       "\r\nkonnten nicht ersetzt werden (" + error + ").";
    ShowMsgBox(text + "\r\nDie Tippliste blieb unverändert.", modSevMsgbox::vbCritical, Zweitzahlen(Wort::Editor));
}

// The sequence frame overrides the ticked numbers. Returns true only when the list was rewritten;
// a stop, a failure or too few numbers give false.
bool FormSternEditor::ReplaceEuroNumbers(const std::string& list)
{
    if (sevFrame4->Value() == 1)
        return InsertSequence(list);
    const int bank = bankStar();
    const std::vector<int> chosen = chosenStars();
    if (chosen.empty()) {
        hourglass(false);
        ShowMsgBox("Fehler beim Erzeugen der Sternzahlen!", modSevMsgbox::vbInformation, "Interner Fehler");
        return false;
    }
    // One number cannot form a pair, so the list is left alone without a message.
    if (chosen.size() == 1)
        return false;
    const se::Mode mode = se::RunMode(chosen.size(), optVerteilungsart[1]->isChecked());
    // The mode can come out as "fortlaufend" without the user having picked it, so the options are
    // set to show what is really used.
    if (mode == se::Mode::Fortlaufend) {
        for (int k = 0; k < 3; ++k)
            optVerteilungsart[static_cast<size_t>(k)]->setChecked(k == 2);
    }
    hourglass(true);
    StatusBar1->SetText(2, q(std::string("Ersetze ") + Zweitzahlen() + " " + se::ModeCaps(mode) + ", bitte warten..."));
    // The lambda holds its values by reference, which works because withProgress calls it before
    // returning.
    const auto r = withProgress(list, [&](const se::Step& step) {
        return se::ReplaceEuroNumbers(list, chosen, bank, mode, modArrayRandomize::Generator(), step);
    });
    hourglass(false);
    // Tested before ok, so that a run the user stopped ends with a status text and not with an
    // error box.
    if (r.stopped) {
        StatusBar1->SetText(2, q(std::string("Abgebrochen: ") + Zweitzahlen() + " wurden NICHT ersetzt!"));
        return false;
    }
    if (!r.ok) {
        showRunFailure(list, r.error, r.refused);
        return false;
    }
    StatusBar1->SetText(2, q(std::string("FERTIG, ") + Zweitzahlen() + " wurden " + se::ModeCaps(mode) + " ersetzt"));
    return true;
}

// --- sequences ---

void FormSternEditor::showSequenceError()
{
    hourglass(false);
    StatusBar1->SetText(2, {});
    ShowMsgBox(std::string("Beim Einsetzen der ") + Zweitzahlen() + "-Sequenz ist ein Fehler aufgetreten!\r\n"
               "Mögliche Ursache ist ein Fehler in der Texteingabe(-Sequenz).\r\n"
               "Prüfen Sie bitte die Eingabe und wiederholen Sie den Vorgang.",
               modSevMsgbox::vbCritical, "Sequenz einsetzen");
}

// Uses the text in the sequence box; InsertSequenceIntoFile is given its sequence by the caller
// and picks the in-place variant.
bool FormSternEditor::InsertSequence(const std::string& list)
{
    return writeSequence(txtSequenz->text().toStdString(), list, false);
}

bool FormSternEditor::InsertSequenceIntoFile(const std::string& sequence, const std::string& path)
{
    return writeSequence(sequence, path, true);
}

bool FormSternEditor::writeSequence(const std::string& sequence, const std::string& path, bool inPlace)
{
    // The normalized text goes back into the box, so the user sees what is really written. This
    // also happens for sequences from table rows, so making copies replaces the text typed there.
    const std::string seq = se::NormalizeSequence(sequence);
    txtSequenz->setText(q(seq));
    hourglass(true);
    StatusBar1->SetText(2, q(std::string(Zweitzahlen()) + "-Sequenz wird eingesetzt, bitte warten..."));
    const auto r = withProgress(path, [&](const se::Step& step) {
        return inPlace ? se::InsertSequenceIntoFile(path, seq, maxStar(), step)
                       : se::InsertSequence(path, seq, maxStar(), step);
    });
    hourglass(false);
    if (r.stopped) {
        StatusBar1->SetText(2, q(std::string("Abgebrochen: ") + Zweitzahlen() + "-Sequenz wurde NICHT eingesetzt!"));
        return false;
    }
    // A faulty pair has its own box, which points at the input, so it is handled before the
    // general failure that concerns the file.
    if (r.faultyPair) {
        showSequenceError();
        return false;
    }
    if (!r.ok) {
        showRunFailure(path, r.error, r.refused);
        return false;
    }
    StatusBar1->SetText(2, q(std::string("FERTIG: ") + Zweitzahlen() + "-Sequenz wurde eingesetzt."));
    return true;
}

// Shared by both kinds of rewrite. The caller supplies only the work; counting rows, the bar and
// the refusal of a protected list are handled here.
se::RunResult FormSternEditor::withProgress(const std::string& path,
                                            const std::function<se::RunResult(const se::Step&)>& run)
{
    // A negative count is taken as 0, and the bar's range is capped at the largest int because the
    // row count is 64 bits wide.
    const int64_t rows = std::max<int64_t>(TipListStream::CountRows(path).rows, 0);
    sevProgressBar1->setRange(0, static_cast<int>(std::min<int64_t>(rows, INT32_MAX)));
    sevProgressBar1->setValue(1);
    // the open list is rewritten through its owner; a list that may not be
    // written is refused untouched, whichever it is
    se::RunResult r;
    const auto done = tiplist::Document::Instance().Rewrite(
        path, {[&](const std::string&, std::string* error) {
                   // Inside a run, progress goes through the run, which can also stop it. Outside
                   // one, the step only moves the bar, lets events through and returns true to
                   // carry on.
                   r = run(run_ ? run_->Progress(sevProgressBar1) : RunProgress([this](int64_t row, int64_t) {
                       sevProgressBar1->setValue(static_cast<int>(row));
                       DoEvents();
                       return true;
                   }));
                   *error = r.error;
                   // rows written up to a faulty pair stay written
                   return r.ok || r.written > 0;
               },
               false, tiplist::Document::Counts::Unchanged});
    // On refusal the result is built afresh from the document's reason, so that showRunFailure
    // takes its write-protected branch.
    if (done.refused) {
        r = {};
        r.error = done.error;
        r.refused = true;
    }
    sevProgressBar1->setValue(0);
    return r;
}

// First collects the usable rows, then makes one copy for each pair of marked list and usable row:
// two lists and three rows give up to six files. A problem with one copy skips only that copy,
// while a stop ends the whole job.
void FormSternEditor::CopyListsPerSequence()
{
    // the ticked rows whose name can be part of a file name
    std::vector<int> rows;
    // Records count from 1 here. The index is kept because CopyTarget takes the row number as well
    // as the name.
    for (int j = 1; j <= zeilen_.Count(); ++j) {
        if (!zeilen_.At(j).ticked)
            continue;
        const std::string name = sternTrimmed(zeilen_.At(j).name);
        // The name becomes part of the file name, so it is checked before any file is made. A bad
        // row is reported once and left out, not once for each list.
        if (!se::ValidCopyName(name)) {
            ShowMsgBox("Der Name \"" + name + "\" der Sequenzzeile " + std::to_string(j) +
                           " kann nicht Teil eines Dateinamens sein.\r\n"
                           "Erlaubt sind Buchstaben, Ziffern, Leerzeichen, \"-\" und \"_\".",
                       modSevMsgbox::vbExclamation, "Sequenz einsetzen");
            continue;
        }
        rows.push_back(j);
    }
    const std::string folder = File1->Path().toStdString();
    const SaveOnName::Kind kind{".qxt", false};
    for (int i = 0; i < File1->ListCount(); ++i) {
        if (!File1->Selected(i))
            continue;
        const std::string source = folder + "/" + File1->List(i).toStdString();
        for (int j : rows) {
            const std::string target =
                se::CopyTarget(source, zeilen_.At(j).name, j);
            const SaveOnName::Target ziel = SaveOnName::Decide(target, kind);
            // The question is put only when a file would really be replaced and nothing already
            // forbids it; MayWrite deals with refused targets and is told whether the question was
            // asked. The box has No as its default button.
            const bool asked = ziel.Replaces() && ziel.refused.empty();
            if (asked &&
                ShowMsgBox("Die Tippliste\r\n" + target + "\r\nbesteht bereits. Soll sie ersetzt werden?",
                           modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion | modSevMsgbox::vbDefaultButton2,
                           "Sequenz einsetzen") != modSevMsgbox::vbYes)
                continue;
            if (!tiplist::entries::MayWrite(ziel, kind, "Sequenz einsetzen", asked))
                continue;
            // the copy takes the sequence in the program's work list and
            // takes the target's name only when complete: a stop leaves the
            // target as it was
            const std::string work = WorkLists::Name(folder, "Sequenz");
            std::string error;
            int err = 0;
            // A failed copy may have left part of a work file, so it is removed before the next
            // row.
            if (!platform::CopyFileAtomic(source, work, &error)) {
                MadeFiles::RemoveOwn(work);
                showRunFailure(target, error);
                continue;
            }
            WorkLists::Note(work);
            const std::string seq = sternTrimmed(zeilen_.At(j).sequence);
            // A ticked row without a sequence gives a plain copy of the list under the new name.
            if (!seq.empty())
                InsertSequenceIntoFile(seq, work);
            // This has to come before the target is touched: a stop throws away only the work
            // file. Copies finished earlier stay, and the refresh brings them into the list.
            if (stopped()) {
                MadeFiles::RemoveOwn(work);
                File1->Refresh();
                return;
            }
            // The order is old target to the trash, work file into its place, then Done. Done is
            // reached only after the move has succeeded; the error branches leave the scope
            // without it.
            SaveOnName::Replacing replacing(ziel);
            if (tiplist::entries::TrashFailed(replacing, "Sequenz einsetzen")) {
                MadeFiles::RemoveOwn(work);
                continue;
            }
            if (!platform::MoveMadeFile(work, target, &error, &err)) {
                MadeFiles::RemoveOwn(work);
                FileErrorBox::Show("Sequenz einsetzen", target, err, error);
                continue;
            }
            replacing.Done();
        }
    }
    // Waits until the loops are over, because they walk the file list by index and read its marks.
    File1->Refresh();
}

// --- the table ---

void FormSternEditor::LoadSequenceTable()
{
    // The columns are added anew after the clear, and the last caption is then replaced by the
    // current name of the second numbers.
    sevGrid1->Clear();
    ui::AddColumns(sevGrid1, kSternSpalten);
    sevGrid1->SetColumnCaption(ui::col(SternSpalte::Sequenz), q(std::string(Zweitzahlen()) + "-Sequenz"));
    zeilen_.Set(se::LoadSequenceTable(SequencesFile()));
    if (sevGrid1->Rows() > 0)
        sevGrid1->SetCurrentCell(1, ui::col(SternSpalte::Name));
    // the current row is no choice of rows: joining and printing go by
    // the rows the user selects
    sevGrid1->ClearSelection();
    sevGrid1->Refresh();
    updateTickedFlag();
    UpdateTickCounts();
}

// Shows the ticked count under the tick column and the total beside it: 3 ticked rows out of 12
// read "3" and "v. 12".
void FormSternEditor::UpdateTickCounts()
{
    const auto& rows = zeilen_.Records();
    const auto n = std::count_if(rows.begin(), rows.end(), [](const se::TableRow& z) { return z.ticked; });
    sevGrid1->SetFooterText(ui::col(SternSpalte::Auswahl), q(ModTools::FormatAnzahl(n)));
    sevGrid1->SetFooterText(ui::col(SternSpalte::Name), "v. " + q(ModTools::FormatAnzahl(sevGrid1->Rows())));
}

// Has to run after each change of ticks or rows, because Einsetzen, chkSTAR_Click and the header
// click read ticked_ and not the records.
void FormSternEditor::updateTickedFlag()
{
    const auto& rows = zeilen_.Records();
    ticked_ = std::any_of(rows.begin(), rows.end(), [](const se::TableRow& z) { return z.ticked; });
    // ticked rows make copies, which need no ticked Euro numbers
    ui::at(cmdButton, Button::Einsetzen)->setEnabled(ticked_ || chosenStars().size() > 1 || sevFrame4->Value() == 1);
}

void FormSternEditor::sevGrid1_CellClick(int row, int col)
{
    // Panel 3 describes only the sequence cell just clicked, so each click first empties it and
    // returns it to its normal width.
    StatusBar1->SetText(3, {});
    StatusBar1->SetWidth(3, 1440);
    // A click that belongs to no record stops here, before a record is looked up.
    if (!zeilen_.Valid(row))
        return;
    se::TableRow& z = zeilen_.Shown(row);
    if (col == ui::col(SternSpalte::Auswahl)) {
        z.ticked = !z.ticked;
        zeilen_.Changed(row);
    }
    if (col == ui::col(SternSpalte::Sequenz)) {
        const std::string s = sternTrimmed(z.sequence);
        if (!s.empty()) {
            const std::string name = sternTrimmed(z.name);
            // Pairs are counted by splitting at blanks: "3;8 2;9 4;7" gives 3 sequences and 11
            // characters. A row without a name is called by its row number.
            const std::string info = std::to_string(vb::Split(s, ' ').size()) + " Sequenzen in der Zeile " +
                                     (name.empty() ? std::to_string(row) : name) + " = " +
                                     std::to_string(vb::CharCount(s)) + " Zeichen";
            StatusBar1->SetText(3, q(info));
            // Allows 100 twips for each character plus 200, so a text of 40 characters gets 4200.
            StatusBar1->SetWidth(3, static_cast<int>(vb::CharCount(info)) * 100 + 200);
        }
    }
    updateTickedFlag();
    UpdateTickCounts();
}

// Works as a switch for all rows. If at least one is ticked the click clears all, otherwise it
// ticks all: with 1 of 5 ticked, the first click leaves 0 and the second gives 5.
void FormSternEditor::sevGrid1_HeaderClick(int col)
{
    if (col != ui::col(SternSpalte::Auswahl))
        return;
    // Renewed before the loop because the new state of the rows is the opposite of this flag.
    updateTickedFlag();
    for (se::TableRow& z : zeilen_.Records())
        z.ticked = !ticked_;
    zeilen_.ChangedAll();
    updateTickedFlag();
    UpdateTickCounts();
}

void FormSternEditor::AddSequenceRow()
{
    // Does nothing while another row is still being edited, so that no second input begins on top
    // of it.
    if (ui::RowEditState(*sevGrid1) != ui::GridEditState::None)
        return;
    // The record has to exist before its grid row, which draws from it. If no row comes about, the
    // result is 0 and the record is taken off again, or records and rows would no longer match.
    zeilen_.Records().emplace_back();
    if (ui::AddRowWithInput(*sevGrid1, ui::col(SternSpalte::Name)) == 0)
        zeilen_.Records().pop_back();
    UpdateTickCounts();
}

void FormSternEditor::JoinSequenceRows()
{
    ui::at(cmdButton, Button::Verbinden)->setEnabled(false);
    const std::vector<int> sel = sevGrid1->SelectedRows();
    // Nothing selected is reported in the status bar, and no empty row is added.
    if (sel.empty()) {
        StatusBar1->SetText(2, u("Fehler beim Verbinden der Sequenzen!"));
        return;
    }
    std::string joined;
    // Each part gets a blank behind it and the last one is trimmed off: "3;8 2;9" and "4;7" become
    // "3;8 2;9 4;7". The new row has no name and no tick, and the source rows stay.
    for (int r : sel)
        joined += zeilen_.Shown(r).sequence + " ";
    zeilen_.Append({"", std::string(vb::Trim(joined)), false});
    UpdateTickCounts();
    ShowMsgBox("Die " + std::to_string(sevGrid1->SelCount()) +
                   " gewählten Sequenzen wurden zu neuer Sequenzzeile verbunden.",
               modSevMsgbox::vbInformation, modSubroutinen::ExeName());
}

// Checks the records against the same upper number that the insertion uses. Saving depends on the
// result; a faulty pair also moves the cursor to its cell.
bool FormSternEditor::CheckSequenceTable()
{
    StatusBar1->SetText(2, u("Prüfe die Eigabe der Tabelle, bitte warten..."));
    const se::TableCheck c = se::CheckSequenceTable(zeilen_.Records(), maxStar());
    if (c.status == se::TableCheck::Ok) {
        StatusBar1->SetText(2, u("Der Tabelleninhalt ist OK!"));
        return true;
    }
    if (c.status == se::TableCheck::BadPair) {
        // The check counts records from 0 and the grid its rows from 1, so record 0 is row 1.
        sevGrid1->SetCurrentCell(static_cast<int>(c.row) + 1, ui::col(SternSpalte::Sequenz));
        ShowMsgBox("Die Tabelle entält folgenden Fehler: " + c.part +
                       "\r\nDie Tabelle kann so nicht gespeichert werden!\r\n"
                       "Bitte berichtigen und speichern  Sie die Eingabe",
                   modSevMsgbox::vbCritical, "Fehler in der Eingabe");
    }
    StatusBar1->SetText(2, u("Eigabe ist fehlerhaft!"));
    return false;
}

// A faulty table is not written, so the file keeps its earlier content. The folder is created
// first, since it may not exist yet.
void FormSternEditor::SaveSequenceTable()
{
    if (!CheckSequenceTable())
        return;
    const std::string path = SequencesFile();
    platform::EnsureFolder(fs::path(path).parent_path().string());
    std::string error;
    if (!se::SaveSequenceTable(path, zeilen_.Records(), &error)) {
        ShowMsgBox("Die Änderungen wurden NICHT gespeichert!", modSevMsgbox::vbCritical, "Fehler beim Speichern");
        return;
    }
    ShowMsgBox("Änderungen wurden wie folgt gespeichert:\r\n" + path, modSevMsgbox::vbInformation, "Speichern");
}

void FormSternEditor::PrintSequenceTable()
{
    if (modDruckerKontext::ShowDruckerDialog(1) == modDruckerKontext::kAbbruch)
        return;
    // With nothing selected, the whole table is ticked for the printout. The ticks stay set
    // afterwards, so the flag and the counts have to be renewed here too.
    if (sevGrid1->SelCount() == 0) {
        for (se::TableRow& z : zeilen_.Records())
            z.ticked = true;
        updateTickedFlag();
        UpdateTickCounts();
    }
    // Lets the window repaint after the printer dialog, before the print job holds up the event
    // loop.
    sevGrid1->Refresh();
    DoEvents();
    hourglass(true);
    auto device = platform::printer::Open();
    std::string error;
    // Without a device nothing is printed and ok stays false, which leads to the same error box as
    // a failed job.
    const bool ok = device && se::PrintSequenceTable(*device, zeilen_.Records(), &error);
    hourglass(false);
    // a PDF file the printer could not have was named in its own box
    if (!ok && !platform::printer::Told())
        ShowMsgBox("Beim Erstellen des Druckauftrages ist ein Fehler aufgetreten.\r\n"
                   "Der Ausdruck konnte nicht erstellt werden!",
                   modSevMsgbox::vbCritical, "Fehler in der Druckprozedur");
}

// The form lives on the stack, so it exists until the modal call returns and is then destroyed
// with its controls.
void ShowFormSternEditor()
{
    FormSternEditor f;
    ui::ToolHost::showModal(f);
}
