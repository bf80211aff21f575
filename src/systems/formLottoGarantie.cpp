/*
 * Builds the window that calculates guarantee tables for chosen system files and runs that
 * calculation. The constructor creates the controls, Form_Load brings in the stored folder and
 * parameters, and resizeEvent places what depends on the window's size. A click on a file shows
 * its stored result; the Berechnen button walks the selected files and has SystemBerechnen read,
 * compute, report and save each one. The heavy work runs on a helper thread while the window's
 * thread keeps turning its event loop, so the hooks reach the controls through platform::InWindow.
 * The member run_ links the button's run scope with the progress steps reported from below.
 */
#include "systems/formLottoGarantie.h"

#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/ModTools.h"
#include "core/ModTools_progress.h"
#include "core/FileErrorBox.h"
#include "core/SaveOnName.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Turning.h"
#include "platform/Twips.h"
#include "platform/profile.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/EnableControls.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menus.h"
#include "platform/ui/CurrentRun.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/ToolPlacement.h"
#include "systems/ModPrintGarantieliste.h"
#include "systems/modGarantieBerechnung.h"
#include "tiplist/Entries.h"
#include "tiplist/ResultFile.h"
#include "platform/ui/TwipsRect.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <filesystem>
#include <optional>

namespace g = modGarantieBerechnung;
using Twips::ToPixels;

namespace {

const char* const kSection = "Garantieberechnung";
const char* const kOrdnerText = "aktuell gewählter Ordner: ";


QFont courier(int points)
{
    QFont f("Courier New");
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(points);
    return f;
}

// 15 twips make a pixel, so 800 pixels give 12000. resizeEvent needs this direction because
// g::FontSizes takes its width in twips.
int toTwips(int pixels) { return pixels * 15; }

} // namespace

// The controls are created with this window or sevFrame1 as parent, so Qt deletes them along with
// it and the raw pointers need no delete.
formLottoGarantie::formLottoGarantie(QWidget* parent) : ui::Form(parent)
{
    setObjectName("formLottoGarantie");
    // closing during a run stops it first; the window closes when it ends
    SetStopThenClose(true);
    // The window is still hidden here, and Qt holds the resize event of a hidden widget back until
    // it is shown. resizeEvent can therefore use StatusBar1 and the other controls that are
    // created further down.
    resize(ToPixels(12000), ToPixels(8000));

    fileDateiLaden = new ui::FileList(this);
    fileDateiLaden->setObjectName("fileDateiLaden");
    fileDateiLaden->SetMultiSelect(true);
    fileDateiLaden->setGeometry(ui::TwipsRect(60, 60, 2235, 6000));
    fileDateiLaden->hide();
    fileDateiLaden->onClick = [this] { fileDateiLaden_Click(); };

    Label2 = new QLabel("Zahlen-Häufigkeit:", this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(ui::TwipsRect(60, 60, 2235, 255));
    listAnzZahlen = new QListWidget(this);
    listAnzZahlen->setObjectName("listAnzZahlen");
    listAnzZahlen->setFont(courier(8));
    listAnzZahlen->setGeometry(ui::TwipsRect(60, 300, 2235, 3000));
    Label1 = new QLabel("Berechnungs-Dauer:", this);
    Label1->setObjectName("Label1");
    listZeit = new QListWidget(this);
    listZeit->setObjectName("listZeit");
    listZeit->setFont(courier(8));
    listZeit->resize(ToPixels(2235), ToPixels(1905));

    txtGarantie = new ui::TextBox(this);
    txtGarantie->setObjectName("txtGarantie");
    txtGarantie->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtGarantie->setFont(courier(8));
    txtGarantie->setPlaceholderText(QString::fromUtf8(
        "Mit „Liste“ die Systeme zeigen (ein anderer Ordner: „Ordner“), Systeme anklicken, dann „Berechnen“."));

    Picture1 = new QWidget(this);
    Picture1->setObjectName("Picture1");
    Picture1->resize(ToPixels(9135), ToPixels(435));
    // The rows must follow the order of the Button enum: row i becomes cmdButton[i], and
    // cmdButton_Click casts i back to Button. The first two rows have nearly the same left because
    // the close and stop buttons take turns in one place.
    const struct {
        const char* caption;
        int left;
        const char* tip;
    } buttons[ui::col(Button::Anzahl)] = {
        {"Schli&eßen", 7600, "Schließen\nbeendet dieses Systemberechnungsmodul"},
        {"Ab&brechen", 7605, "Abbrechen\nder aktuell laufenden Berechnung"},
        {"&Drucken", 6090, "Drucken\ngibt das Ergebnis der Berechnung auf dem Drucker aus"},
        {"&Berechnen", 4560, "Berechnen\nstartet die Berechnung"},
        {"&Liste", 3045, "Liste\nder vorhandenen Systeme anzeigen/verbergen"},
        {"&Ordner", 1515, "Ordner\nwelcher die zuberechnenden Systeme enthält auswählen"},
        {"&Parameter", 0, "Parameter\nfür die Berechnung einstellen/anzeigen"},
    };
    std::vector<std::pair<QWidget*, QString>> tips;
    for (int i = 0; i < ui::col(Button::Anzahl); ++i) {
        // direct children of the window, so the stop button stays usable
        // while a run locks everything else
        auto* b = new QPushButton(QString::fromUtf8(buttons[i].caption), this);
        b->setObjectName(ui::ElementName("cmdButton", i));
        b->resize(ToPixels(1455), ToPixels(435));
        b->setAutoDefault(false);
        // The offset stays on the button in twips; resizeEvent adds it to the left edge of
        // Picture1, which moves with the window's width.
        b->setProperty("stripLeft", buttons[i].left);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton[static_cast<size_t>(i)] = b;
        tips.push_back({b, QString::fromUtf8(buttons[i].tip)});
    }
    // The button's checked state doubles as the record of whether the file list is open;
    // cmdButton_Click reads and sets it.
    ui::at(cmdButton, Button::Liste)->setCheckable(true);
    ui::at(cmdButton, Button::Berechnen)->setEnabled(false);
    ui::at(cmdButton, Button::Abbrechen)->hide();
    tips_ = ui::ButtonTips(this, tips);

    sevFrame1 = new ui::Frame("Parameter der Berechnung(en)", this);
    sevFrame1->setObjectName("sevFrame1");
    sevFrame1->resize(ToPixels(4665), ToPixels(2715));
    const char* options[3] = {"keine Komprimierung", "Komprimierung Frontrang", "Komp. 1 Fall je Rang"};
    for (int i = 0; i < 3; ++i) {
        optKomp[static_cast<size_t>(i)] = new QRadioButton(options[i], sevFrame1);
        optKomp[static_cast<size_t>(i)]->setObjectName(ui::ElementName("optKomp", i));
        optKomp[static_cast<size_t>(i)]->setGeometry(ui::TwipsRect(240, 360 + i * 360, 4000, 300));
    }
    chkZusatzzahl = new QCheckBox("mit Zusatzzahl", sevFrame1);
    chkZusatzzahl->setObjectName("chkZusatzzahl");
    chkZusatzzahl->setGeometry(ui::TwipsRect(240, 1500, 4000, 300));
    chkZusatzzahl->setChecked(true);
    chkBZAusw = new QCheckBox("Falls Bankzahlen: alle Bankzahlvariationen", sevFrame1);
    chkBZAusw->setObjectName("chkBZAusw");
    chkBZAusw->setGeometry(ui::TwipsRect(240, 1860, 4300, 300));
    cmdSaveParameter = new QPushButton("&Speichern", sevFrame1);
    cmdSaveParameter->setObjectName("cmdSaveParameter");
    cmdSaveParameter->setGeometry(ui::TwipsRect(3000, 2220, 1455, 375));
    cmdSaveParameter->setEnabled(false);
    cmdSaveParameter->setAutoDefault(false);
    connect(cmdSaveParameter, &QPushButton::clicked, this, [this] { cmdSaveParameter_Click(); });
    // The signal clicked comes from the user but not from setChecked, so restoring the stored
    // values in Form_Load leaves the save button disabled.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(optKomp[0]), static_cast<QAbstractButton*>(optKomp[1]),
                               static_cast<QAbstractButton*>(optKomp[2]), static_cast<QAbstractButton*>(chkZusatzzahl),
                               static_cast<QAbstractButton*>(chkBZAusw)})
        connect(b, &QAbstractButton::clicked, this, [this] { cmdSaveParameter->setEnabled(true); });
    // This choice remains if Form_Load finds no stored parameters.
    setOption(1);
    sevFrame1->hide();

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    const struct {
        const char* text;
        const char* tip;
        int width;
    } panels[10] = {
        {"Dateiname", "Name der aktuellen Datei", 2540}, {"RG", "Gewinnränge", 882},
        {"BZ", "Anzahl der Bänke", 882},                  {"SZ", "Anzahl der Systemzahlen", 882},
        {"Anz. Tipps", "Anzahl der Tippreihen", 2540},    {"", "", 2540},
        {"ZZ", "Zusatzzahl", 706},                         {"RNG", "aktueller Rang", 882},
        {"Z1", "Zahl 1", 706},                             {"Z2", "Zahl 2", 706},
    };
    for (int i = 0; i < 10; ++i) {
        // The other methods address the panels from 1, so row i here is panel i + 1. The row with
        // i == 5 is panel 6, which starts empty and later shows the folder.
        const int p = StatusBar1->AddPanel(panels[i].width, ui::StatusBar::Style::Text, i == 5);
        StatusBar1->SetText(p, QString::fromUtf8(panels[i].text));
        if (*panels[i].tip)
            StatusBar1->SetToolTip(p, QString::fromUtf8(panels[i].tip));
    }
}

formLottoGarantie::~formLottoGarantie() = default;

// A checked radio button in an exclusive group cannot be unchecked directly, so exclusivity is
// lifted while each button is set. An index outside 0 to 2 leaves none checked, and option() then
// returns -1.
void formLottoGarantie::setOption(int index)
{
    for (int i = 0; i < 3; ++i) {
        QRadioButton* o = optKomp[static_cast<size_t>(i)];
        o->setAutoExclusive(false);
        o->setChecked(i == index);
        o->setAutoExclusive(true);
    }
}

int formLottoGarantie::option() const
{
    for (int i = 0; i < 3; ++i)
        if (optKomp[static_cast<size_t>(i)]->isChecked())
            return i;
    return -1;
}

void formLottoGarantie::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    fileDateiLaden->SetPattern("*.TXT;*.qx?;*.ba?;*.tm?");
    setWindowTitle(QString::fromStdString(modSubroutinen::BuildCaption("Berechnung von Eurojackpot-Garantieverhältnissen")));
    // This has to be set before the first ReadIni below; ChooseSystemFolder and
    // cmdSaveParameter_Click later write to the same path.
    mPfadeIni = platform::ProgPath("Pfade.ini");
    const std::string ordner = modSubroutinen::ReadIni(kSection, "Ordner", "", mPfadeIni);
    // a stored folder that is gone shows the systems folder
    if (ordner.find_first_not_of(' ') == std::string::npos || !fileDateiLaden->SetPath(QString::fromStdString(ordner)))
        fileDateiLaden->SetPath(QString::fromStdString(platform::ProgPath("Systeme")));
    StatusBar1->SetText(6, kOrdnerText + fileDateiLaden->Path());
    ui::FillWorkArea(this);
    const g::Parameter p = g::ParseParameter(modSubroutinen::ReadIni(kSection, "Parameter", "", mPfadeIni));
    // A blank entry must not touch the radio buttons, so the constructor's choice stays. The two
    // check boxes need no such test, since their parsed values are optional and change a box only
    // when present.
    if (modSubroutinen::ReadIni(kSection, "Parameter", "", mPfadeIni).find_first_not_of(' ') != std::string::npos)
        setOption(p.option);
    if (p.zusatzzahl)
        chkZusatzzahl->setChecked(*p.zusatzzahl != 0);
    if (p.alleBankzahlen)
        chkBZAusw->setChecked(*p.alleBankzahlen != 0);
}

void formLottoGarantie::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    if (isMinimized())
        return;
    // Each anchor is placed before what hangs on it: the status bar fixes Picture1, Picture1 fixes
    // the buttons and the lower edge of txtGarantie, and listZeit fixes Label1, which limits
    // listAnzZahlen. In another order a control would take the position left from the previous
    // size. The floor of 10 keeps widths and heights positive in a very small window.
    const int W = width(), H = height();
    const int sb = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, H - sb, W, sb);
    Picture1->move(W - Picture1->width(), H - (sb + Picture1->height()));
    for (QPushButton* b : cmdButton)
        b->move(Picture1->x() + ToPixels(b->property("stripLeft").toInt()), Picture1->y());
    fileDateiLaden->resize(fileDateiLaden->width(), std::max(10, H - (sb + ToPixels(60))));
    // The file list sets this edge even while it is hidden, so the text does not jump when the
    // list is opened or closed.
    const int left = fileDateiLaden->x() + fileDateiLaden->width() + ToPixels(105);
    txtGarantie->setGeometry(left, ToPixels(60), std::max(10, W - (fileDateiLaden->width() + ToPixels(240))),
                             std::max(10, Picture1->y() - ToPixels(120)));
    listZeit->move(ToPixels(60), H - (sb + listZeit->height()));
    Label1->setGeometry(ToPixels(60), listZeit->y() - ToPixels(255), ToPixels(2235), ToPixels(255));
    listAnzZahlen->resize(listAnzZahlen->width(), std::max(10, Label1->y() - (Label2->height() + ToPixels(120))));
    sevFrame1->move((W - sevFrame1->width()) / 2, (H - sevFrame1->height()) / 3);
    // Without a result for this width both fonts stay as they are.
    if (auto sizes = g::FontSizes(toTwips(txtGarantie->width()))) {
        txtGarantie->setFont(courier(sizes->first));
        QFont f = fileDateiLaden->font();
        f.setPointSize(sizes->second);
        fileDateiLaden->setFont(f);
    }
}

// The panel grows with the name, at 90 per character and room for two more: "System.TXT" has 10
// characters and gives 12 * 90 = 1080.
void formLottoGarantie::showFileName(const QString& name)
{
    StatusBar1->SetText(1, name);
    StatusBar1->SetWidth(1, (static_cast<int>(name.size()) + 2) * 90);
}

// Gives panels 7 to 10 back the captions from the constructor, which a calculation overwrites with
// its running values.
void formLottoGarantie::ResetStatusPanels()
{
    StatusBar1->SetText(7, "ZZ");
    StatusBar1->SetText(8, "RNG");
    StatusBar1->SetText(9, "Z1");
    StatusBar1->SetText(10, "Z2");
}

void formLottoGarantie::ChooseSystemFolder()
{
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Folder;
    req.title = "Wählen Sie den Ordner in dem sich die Systeme befinden. Die Systeme müssen im Textformat mit der "
                "Endung .TXT vorliegen";
    req.initial = platform::ProgramFolder();
    const auto chosen = platform::modal::ChooseFile(req);
    // A cancelled dialog or a folder the list does not accept ends here, before the stored folder
    // and the panel are changed.
    if (!chosen || !fileDateiLaden->SetPath(QString::fromStdString(*chosen)))
        return;
    platform::profile::WriteString(kSection, "Ordner", fileDateiLaden->Path().toStdString(), mPfadeIni);
    StatusBar1->SetText(6, kOrdnerText + fileDateiLaden->Path());
}

void formLottoGarantie::fileDateiLaden_Click()
{
    showFileName(fileDateiLaden->FileName());
    ui::at(cmdButton, Button::Berechnen)->setEnabled(true);
    // Cleared before the result is looked up, so a system without a readable result shows an empty
    // text and not the one of the file clicked before.
    txtGarantie->clear();
    if (fileDateiLaden->ListIndex() < 0)
        return;
    const std::string result =
        g::ResultFileName(fileDateiLaden->Path().toStdString() + "/" + fileDateiLaden->FileName().toStdString());
    if (auto text = platform::ReadTextFile(result, lesegrenzen::kAnzeigeText))
            txtGarantie->setPlainText(QString::fromStdString(*text).replace("\r\n", "\n"));
}

void formLottoGarantie::cmdSaveParameter_Click()
{
    platform::profile::WriteString(
        kSection, "Parameter",
        g::FormatParameter(option(), chkZusatzzahl->isChecked() ? 1 : 0, chkBZAusw->isChecked() ? 1 : 0), mPfadeIni);
    sevFrame1->hide();
}

void formLottoGarantie::cmdButton_Click(int index)
{
    switch (static_cast<Button>(index)) {
    case Button::Schliessen:
        close();
        break;
    case Button::Abbrechen:
        // during a run its scope takes the stop
        ui::at(cmdButton, Button::Abbrechen)->hide();
        // Outside a run this only swaps the two buttons back. During a run the button belongs to
        // the RunScope made under Berechnen.
        ui::at(cmdButton, Button::Schliessen)->show();
        break;
    case Button::Drucken: {
        txtGarantie->selectAll();
        ui::WaitCursor sanduhr;
        QString text = txtGarantie->toPlainText();
        // The text box hands out its lines with \n alone, while the printing function is given
        // \r\n; the display code makes the opposite change when it loads a text.
        text.replace("\n", "\r\n");
        if (!ModPrintGarantieliste::PrintGarantieliste(text.toStdString()))
            modSevMsgbox::ShowMsgBox(ModPrintGarantieliste::kDruckfehlerText, modSevMsgbox::vbCritical,
                                     ModPrintGarantieliste::kDruckfehlerTitel);
        break;
    }
    case Button::Berechnen: {
        ui::at(cmdButton, Button::Liste)->setChecked(false);
        fileDateiLaden->hide();
        Label2->show();
        sevFrame1->hide();
        // The button stays disabled after the run as well; the next click in the file list enables
        // it again.
        ui::at(cmdButton, Button::Berechnen)->setEnabled(false);
        // Lets the hidden list and the changed buttons be drawn before the work begins.
        QApplication::processEvents();
        const int n = fileDateiLaden->ListCount();
        {
            // one run over every chosen system: a stop ends them all
            ui::RunScope run(this, ui::at(cmdButton, Button::Abbrechen));
            // Makes the scope reachable through run_ for SystemBerechnen. It is declared after run
            // and so is destroyed before it, which keeps run_ from outlasting the scope. The
            // surrounding braces end both before the case is left.
            const ui::CurrentRun current(run_, run);
            for (int i = 0; i < n && !run.Stopped(); ++i) {
                if (!fileDateiLaden->Selected(i))
                    continue;
                showFileName(fileDateiLaden->List(i));
                QApplication::processEvents();
                ui::at(cmdButton, Button::Abbrechen)->show();
                ui::at(cmdButton, Button::Abbrechen)->raise();
                // a result that cannot be written was told once; the
                // files after it would meet the same disk
                const bool weiter = SystemBerechnen(i);
                // SystemBerechnen has several early returns that leave the stop button showing and
                // the panels filled, so the window is put back here after each file, whichever way
                // it ended.
                ResetStatusPanels();
                ui::at(cmdButton, Button::Abbrechen)->hide();
                ui::at(cmdButton, Button::Schliessen)->show();
                if (!weiter)
                    break;
            }
        }
        break;
    }
    case Button::Liste:
        // A checkable button changes its state before clicked is sent, so isChecked() is already
        // the new state.
        fileDateiLaden->setVisible(ui::at(cmdButton, Button::Liste)->isChecked());
        Label2->setVisible(!ui::at(cmdButton, Button::Liste)->isChecked());
        break;
    case Button::Ordner:
        ChooseSystemFolder();
        // The list opens even if the folder dialog was cancelled, and then shows the folder it had
        // before.
        ui::at(cmdButton, Button::Liste)->setChecked(true);
        fileDateiLaden->show();
        Label2->hide();
        break;
    case Button::Parameter:
        sevFrame1->show();
        sevFrame1->raise();
        break;
    default: break;
    }
}

// Calculates one file of the list and saves its result. False means that the result could not be
// stored, and the caller then ends the batch. A stop, an empty name or an unreadable system
// returns true: the loop sees a stop by itself, and the other cases concern this one file.
bool formLottoGarantie::SystemBerechnen(int index)
{
    ui::at(cmdButton, Button::Abbrechen)->show();
    ui::at(cmdButton, Button::Schliessen)->hide();
    // If no option is checked, option() gives -1, which becomes mode 0.
    const int mode = std::max(0, option());
    const QString name = fileDateiLaden->List(index);
    if (name.isEmpty()) {
        QApplication::beep();
        return true;
    }
    const std::string path = fileDateiLaden->Path().toStdString() + "/" + name.toStdString();
    txtGarantie->setPlainText(StatusBar1->Text(1) + "\n");

    auto fehler = [] {
        modSevMsgbox::ShowMsgBox("Während der System-Berechnung ist ein Fehler aufgetreten,\r\n"
                                 "Die laufende Berechnung mußte leider abgebrochen werden.",
                                 modSevMsgbox::vbCritical, "TIRVO2022 " + gVersion);
    };
    // Reading, the tables and the blocks run on a helper thread while the
    // window turns its loop; the steps and the window's texts come back here.
    const RunProgress step = run_ ? run_->Progress() : RunProgress{};
    // The helper's lambda uses path by reference, which works because WhileTurning comes back only
    // with the finished outcome. StepsInWindow wraps the step, so a progress report made on the
    // helper is carried out in the window.
    const g::ReadOutcome in =
        platform::WhileTurning([&, steps = platform::StepsInWindow(step)] { return g::ReadSystem(path, steps); });
    // The stop is tested before the other outcomes so that a read the user broke off brings up no
    // message box.
    if (in.stopped)
        return true;
    if (in.badLine > 0) {
        modSevMsgbox::ShowMsgBox(g::RowWarning(name.toStdString(), in.badLine), modSevMsgbox::vbOKOnly, "");
        return true;
    }
    if (!in.ok) {
        // With an error number the box names the file and the cause; without one there is only the
        // general message.
        if (in.err != 0)
            FileErrorBox::Show("Garantieberechnung", path, 0, in.error);
        else
            fehler();
        return true;
    }
    // the rows count in their normal form; the file the user keeps as it is
    if (!in.kept.empty())
        FileErrorBox::Show("Garantieberechnung", path, 0, in.kept);
    const g::Numbers z = g::Classify(in.rows);
    listAnzZahlen->clear();
    for (const std::string& l : g::AnzZahlenLines(z))
        listAnzZahlen->addItem(QString::fromStdString(l));
    StatusBar1->SetText(4, QString::number(z.N));
    StatusBar1->SetText(2, "5");
    StatusBar1->SetText(5, QString::fromStdString(ModTools::FormatAnzahl(z.M)));

    const ui::WaitCursor sanduhr;
    // run times the whole calculation. blockTimer starts again only at a reported block, so the
    // time of an unreported one is counted in the next line of listZeit.
    QElapsedTimer run, blockTimer;
    run.start();
    blockTimer.start();
    listZeit->clear();
    // the numbers at the first two places, shown at the steps
    int first = 0, second = 0;
    bool positionShown = true;
    // The hooks are called from within Compute, off the window's thread, and hold references to
    // locals of this method. They must not be used after the WhileTurning call below has returned.
    g::Hooks hooks;
    hooks.blockStart = [&](int s, int) {
        platform::InWindow([&] {
            StatusBar1->SetText(8, g::kKlasse[2 * s]);
            StatusBar1->SetText(7, "0");
        });
    };
    // Only remembers the place and touches no control, so a change of position does not wait for
    // the window. The next progress step shows the latest pair, and pairs passed over in between
    // are never drawn.
    hooks.position = [&](int a, int b) {
        first = a;
        second = b;
        positionShown = false;
    };
    // The return value tells Compute whether to go on. It is set inside the window's lambda and
    // read after it, so InWindow has to finish that lambda before it returns.
    hooks.progress = [&](int64_t done, int64_t total) {
        bool go = true;
        platform::InWindow([&] {
            if (!positionShown) {
                StatusBar1->SetText(9, QString::number(first));
                StatusBar1->SetText(10, second ? QString::number(second) : QString());
                positionShown = true;
            }
            // Without a run there is no step to ask and the calculation continues; otherwise the
            // run's answer decides.
            go = !step || step(done, total);
        });
        return go;
    };
    hooks.blockDone = [&](int s, int, bool reported) {
        platform::InWindow([&] {
            if (reported) {
                // The division is in whole numbers and cuts off the rest: 2999 ms are entered as 2
                // seconds. The total duration below is cut in the same way before it becomes a
                // double.
                listZeit->addItem(QString::fromStdString(g::ZeitLine(s, blockTimer.elapsed() / 1000)));
                blockTimer.restart();
            }
            const std::string d = "Dauer: " + ModTools::FormatDuration(static_cast<double>(run.elapsed() / 1000));
            StatusBar1->SetText(5, QString::fromStdString(d));
            StatusBar1->SetWidth(5, (static_cast<int>(QString::fromStdString(d).size()) + 2) * 100);
        });
    };
    // the newest block on top while the run goes on
    hooks.reported = [&](const g::Result& sofar) {
        // The report is put together on the calling thread, so only the setting of the text takes
        // up the window's time.
        const QString text = QString::fromStdString(g::ReportText(sofar)).replace("\r\n", "\n");
        platform::InWindow([&] { txtGarantie->setPlainText(text); });
    };
    const g::Options options{mode, chkBZAusw->isChecked()};
    const g::Result result = platform::WhileTurning([&] { return g::Compute(in.rows, options, hooks); });

    StatusBar1->SetText(7, "");
    StatusBar1->SetText(9, "");
    StatusBar1->SetText(10, "");
    // a stopped run's tables stay in the window only: the stored result is
    // always a whole one, and an earlier one stays as it was
    if (result.stopped)
        return true;
    const std::string file = g::ResultFileText(path, g::ReportText(result), "TIRVO2022", gVersion);
    const std::string ziel = g::ResultFileName(path);
    // the name beside the system may hold a file of the user's
    const tiplist::ResultFile gespeichert(ziel, "Garantieberechnung speichern");
    // This test comes before the write, which goes to gespeichert.Path() and not to ziel directly.
    if (!gespeichert)
        return false;   // kept as it was, and the batch ends as after a failed write
    std::string error;
    int err = 0;
    // its flush waits for the disk off the window's thread
    if (!platform::WhileTurning(
            [&] { return platform::WriteFileAtomic(gespeichert.Path(), file, &error, &err); })) {
        // With an error number the box gets no text of its own; the writer's message is passed on
        // only when the number is 0.
        FileErrorBox::Show("Garantieberechnung speichern", ziel, err, err != 0 ? std::string() : error);
        return false;
    }
    // The text box shows what went into the file, not just the report. Blanks at the end are
    // removed for display only, since the file is already written.
    QString shown = QString::fromStdString(file).replace("\r\n", "\n");
    while (shown.endsWith(' '))
        shown.chop(1);
    txtGarantie->setPlainText(shown);
    txtGarantie->moveCursor(QTextCursor::Start);
    ui::at(cmdButton, Button::Abbrechen)->hide();
    ui::at(cmdButton, Button::Schliessen)->show();
    return true;
}

namespace systems {
void ShowLottoGarantie()
{
    // The form lives on the stack, so showModal must not return before the window has closed; its
    // controls go with it when this function ends.
    formLottoGarantie f;
    ui::ToolHost::showModal(f);
}
} // namespace systems
