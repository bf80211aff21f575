/*
 * Lets the user pick a base tip list and draws rows from it so that the chosen numbers spread
 * evenly over the rows appended to the open tip list. A click on a file counts its rows, a double
 * click loads it into basis_ and builds verteiler_ from it, and only then can a number of passes
 * be accepted and a run started. The run reports back through hooks that fill the row list, the
 * counters and the status bar, and it brings the list's companion file and a rest list of the base
 * along. After a stop the blocks may still be pending in the document when the run returns, so
 * loading, running and closing first wait for them. basis_, verteiler_ and the name of the
 * candidate file are shared by all these steps, and long work runs beside the window while its
 * events keep turning.
 */
#include "generators/frmGleichverteilung.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/QtText.h"

#include "core/MadeFiles.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/TipListStream.h"
#include "core/WorkLists.h"
#include "core/ModTools_progress.h"
#include "core/FileErrorBox.h"
#include "core/VbRuntime.h"
#include "core/modFunktionen.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/ui/KeyFilter.h"
#include "draws/modComboLoader.h"
#include "platform/Turning.h"
#include "platform/Twips.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/DirList.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/FileList.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/modXPIcon.h"
#include "tiplist/Document.h"
#include "tiplist/modDateiOperationen.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <chrono>
#include <optional>
#include <random>
#include <utility>

namespace generators {

namespace {

namespace gv = modGleichverteilung;
using modSevMsgbox::ShowMsgBox;
using Twips::ToPixels;

using ui::q;

const std::string kCrLf = "\r\n";

// Pads to two digits, 7 to "07" and 12 to "12", so that the lines of the number list stay aligned
// in its fixed-width font.
std::string Zwei(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The box after a stop or the time limit: what was kept of the run.
std::string AbbruchText(int64_t behalten)
{
    // Both texts end with this advice, as further rows can be added whether or not the stopped run
    // kept some.
    const std::string weiter = "Sie können, falls gewünscht, weitere Tipps hinzufügen." + kCrLf +
                               "Klicken Sie dazu auf den gewünschten Basistipp und" + kCrLf +
                               "geben Sie eine neue Zahl ein.";
    // Without a complete block there is no count to name, so this case gets a text of its own.
    if (behalten == 0)
        return "Die gewünschten Tippreihen wurden noch nicht erzeugt." + kCrLf +
               "Bis zum Abbruch wurde kein Block vollständig gezogen," + kCrLf +
               "es wurden keine Tippreihen in den neuen Tipp übernommen." + kCrLf + weiter;
    return "Die gewünschten Tippreihen wurden noch nicht erzeugt." + kCrLf + "Die " +
           ModTools::FormatAnzahl(behalten) + " Tippreihen der bis zum Abbruch vollständigen Blöcke" + kCrLf +
           "wurden in den neuen Tipp übernommen." + kCrLf + weiter;
}

// The parent owns the field. The length is the only limit set here: 6 characters let txtZufallMax
// go up to 999999. Which keys are accepted is decided in eventFilter, for the fields it is
// installed on.
QLineEdit* feld(QWidget* parent, const char* name, int maxLength)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setMaxLength(maxLength);
    return t;
}

} // namespace

// Builds the controls first, then places them, then connects them. All are children of the window
// or of Picture1, so Qt deletes them with it. Values from the settings and the chosen numbers come
// later, in Form_Load.
frmGleichverteilung::frmGleichverteilung(QWidget* parent) : ui::Form(parent)
{
    setObjectName("frmGleichverteilung");
    setWindowTitle("Tipp aus Vorgabe-Tippliste, mit Gleichverteilung der Systemzahlen");
    resize(ToPixels(13200), ToPixels(7335));

    Drive1 = new ui::DriveList(this);
    Drive1->setObjectName("Drive1");
    Dir1 = new ui::DirList(this);
    Dir1->setObjectName("Dir1");
    File1 = new ui::FileList(this);
    File1->setObjectName("File1");
    Dir1->SetFileList(File1);
    // Qt emits itemEntered only with mouse tracking on; without it the tooltip with the full file
    // name would not follow the mouse.
    File1->setMouseTracking(true);

    QFont courier("Courier New");
    courier.setPointSizeF(11.25);
    courier.setBold(true);
    lstWZ = new QListWidget(this);
    lstWZ->setObjectName("lstWZ");
    lstWZ->setFont(courier);
    lstWZ->setStyleSheet("background-color: #ffffe0;");
    txtInfo = new ui::TextBox(this);
    txtInfo->setObjectName("txtInfo");
    txtInfo->setReadOnly(true);
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setFont(courier);

    Picture1 = new QWidget(this);
    Picture1->setObjectName("Picture1");
    auto* rechts = new QVBoxLayout(Picture1);
    rechts->setContentsMargins(ToPixels(60), 0, ToPixels(60), ToPixels(60));
    rechts->setSpacing(ToPixels(30));
    // Paired by index with felder below: label i stands above field i, so both arrays need the
    // same order and length.
    const char* beschriftung[] = {"Zufallsbasis", "Fehlversuche", "Fehlercounter", "Durchgang", "Durchgänge"};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(beschriftung[i], Picture1);
        l->setObjectName(QString("lblBezeichner(%1)").arg(i));
        lblBezeichner.push_back(l);
    }
    txtZufallMax = feld(Picture1, "txtZufallMax", 6);
    txtFAILs = feld(Picture1, "txtFAILs", 7);
    txtErrCounter = feld(Picture1, "txtErrCounter", 7);
    txtErrCounter->setReadOnly(true);
    txtErrCounter->setStyleSheet("background-color: #c0ffc0;");
    lblDurchgangszaehler = new QLabel(Picture1);
    lblDurchgangszaehler->setObjectName("lblDürchgangszähler");
    lblDurchgangszaehler->setFrameShape(QFrame::Box);
    lblDurchgangszaehler->setStyleSheet("background-color: #c0ffc0;");
    Text1 = feld(Picture1, "Text1", 7);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFont(QFont("Verdana"));
    // Set before the signals are connected, and setText does not emit textEdited anyway, so this
    // start value does not run ValidatePasses.
    Text1->setText("3");
    QWidget* felder[] = {txtZufallMax, txtFAILs, txtErrCounter, lblDurchgangszaehler, Text1};
    for (int i = 0; i < 5; ++i) {
        rechts->addWidget(lblBezeichner[static_cast<size_t>(i)]);
        rechts->addWidget(felder[i]);
    }
    // One slot for each button value, so a button is reached by its enum value and not by the
    // order in which it is created.
    cmdButton.assign(ui::col(Button::Anzahl), nullptr);
    for (auto [k, caption] : {std::pair{Button::Weiter, "&Weiter"}, std::pair{Button::Abbrechen, "Ab&brechen"},
                              std::pair{Button::Schliessen, "Schli&eßen"}}) {
        auto* b = new QPushButton(caption, Picture1);
        b->setObjectName(QString("cmdButton(%1)").arg(ui::col(k)));
        // In a dialog an auto-default button is pressed by Enter; switched off, Enter in a number
        // field does not start or close anything.
        b->setAutoDefault(false);
        ui::at(cmdButton, k) = b;
        rechts->addWidget(b);
        // k is captured by value because the loop variable is gone when the click comes.
        connect(b, &QPushButton::clicked, this, [this, k] {
            if (k == Button::Schliessen)
                close();
            else if (k == Button::Abbrechen)
                CancelRun();
            else
                RunEvenDistribution();
        });
    }
    // Both start disabled: stopping needs a load or a run in progress, going on needs a loaded
    // base and a valid number of passes.
    ui::at(cmdButton, Button::Abbrechen)->setEnabled(false);
    ui::at(cmdButton, Button::Weiter)->setEnabled(false);
    sevProgressBar1 = new ui::ProgressBar(Picture1);
    sevProgressBar1->setObjectName("sevProgressBar1");
    rechts->addWidget(sevProgressBar1);
    rechts->addStretch(1);

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // SetText and SetWidth count the panels from 1: 1 shows the count of chosen numbers, 2 the
    // rows per pass, 4 the next step or the run's status, 5 the row count or the duration.
    StatusBar1->AddPanel(1200);
    StatusBar1->AddPanel(2000);
    StatusBar1->AddPanel(100);
    StatusBar1->AddPanel(6000, ui::StatusBar::Style::Text, true);
    StatusBar1->AddPanel(1200);

    // design places; Form_Resize moves and stretches them with the window
    Drive1->setGeometry(ui::TwipsRect(60, 60, 2355, 315));
    Dir1->setGeometry(ui::TwipsRect(60, 435, 2355, 2520));
    File1->setGeometry(ui::TwipsRect(2475, 60, 3735, 2910));
    lstWZ->setGeometry(ui::TwipsRect(60, 2985, 6135, 3720));
    txtInfo->setGeometry(ui::TwipsRect(6315, 2985, 1950, 3720));
    List1->setGeometry(ui::TwipsRect(8265, 60, 3300, 6960));
    Picture1->setGeometry(ui::TwipsRect(11565, 1020, 1635, 6000));

    Drive1->onChange = [this] {
        if (!Dir1->SetPath(Drive1->Drive()))
            modSevMsgbox::MsgBox("Auf " + Drive1->Drive().toStdString() + " kann nicht zugegriffen werden.",
                                 modSevMsgbox::vbOKOnly, "");
    };
    File1->onClick = [this] { CountBaseRows(); };
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { LoadBaseList(); });
    connect(File1, &QListWidget::itemEntered, this, [this](QListWidgetItem* it) { File1->setToolTip(it->text()); });
    // The list is for display only, so a selection is dropped at once. Clearing an empty selection
    // emits nothing, which ends the recursion after one step.
    connect(lstWZ, &QListWidget::itemSelectionChanged, this, [this] { lstWZ->clearSelection(); });
    // textEdited reports typing only. The setText calls in ValidatePasses and the clear in
    // CountBaseRows therefore do not run the check again.
    connect(Text1, &QLineEdit::textEdited, this, [this] { ValidatePasses(); });
    // The value steers the visibility: setting 0 hides the bar, anything above shows it. Code that
    // ends a run has to reset the value to 0 or the bar stays on screen.
    connect(sevProgressBar1, &QProgressBar::valueChanged, this,
            [this](int v) { sevProgressBar1->setVisible(v > 0); });
    // Only the fields the user types in are filtered; txtErrCounter is read-only and written by
    // the run.
    for (QLineEdit* t : {Text1, txtFAILs, txtZufallMax})
        t->installEventFilter(this);
}

// The hooks of a stopped run hold a pointer to this window and use its members, so the wait has to
// happen here, while basis_ and verteiler_ still exist.
frmGleichverteilung::~frmGleichverteilung()
{
    // the blocks of a stopped run go into the list with this window's files
    nachlaufAbwarten();
}

// Finishes a change of the tip list that is still pending and returns at once when there is none,
// so callers can use it freely. Loading, running, closing and the destructor call it first; the
// turn queued after a stopped run then finds nothing left to do if one of them was quicker.
void frmGleichverteilung::nachlaufAbwarten()
{
    if (!tiplist::Document::Instance().Pending())
        return;
    // Held until FinishPending has returned, so the window counts as occupied for the whole wait.
    const ui::RunScope lock(this);
    tiplist::Document::Instance().FinishPending();
}

// The end of a pending change, reached through the danach hook. By then RunEvenDistribution has
// returned and shown its box, so a failure has to be reported here, and the result of the rest
// list is shown only now.
void frmGleichverteilung::nachlaufEnde(const gv::LaufErgebnis& r, const Neben& rest)
{
    if (r.ende == gv::LaufEnde::Fehler) {
        // the blocks did not reach the list: the window takes them back
        zeigeLauf();
        ShowMsgBox("Beim Verteilen ist ein Fehler aufgetreten." + kCrLf +
                       "Die Tippliste bleibt unverändert, es wurden keine Tippreihen übernommen." + kCrLf +
                       FileErrorBox::Describe(r.datei, r.err, r.fehler),
                   modSevMsgbox::vbCritical, "Abbruch der Gleichverteilung");
        return;
    }
    // Empty when no name for the rest list was found or the rest list was not written; then there
    // is nothing to show.
    if (rest.ergebnis) {
        // Has to be set before zeigeRest, which writes restDauer_ into the status bar.
        restDauer_ = rest.dauer;
        zeigeRest(*rest.ergebnis);
    }
}

// Returning true swallows the event, so a key the filter rejects never reaches the field. A focus
// event is only used to select the text and still goes on to the base class.
bool frmGleichverteilung::eventFilter(QObject* watched, QEvent* event)
{
    auto* t = qobject_cast<QLineEdit*>(watched);
    if (t && ui::DropFilteredKey(t, event, 0, 9, 8))
        return true;
    if (t && event->type() == QEvent::FocusIn) {
        // With the whole text selected, the next digit typed replaces the old value.
        modComboLoader::SelectAllText(t);
    }
    return ui::Form::eventFilter(watched, event);
}

// Fills the window from the settings and the chosen numbers. The choice is read into wahl_ once,
// here, and loading a base later works with this copy.
void frmGleichverteilung::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    txtZufallMax->setText(q(modSubroutinen::ReadIni("Tipp_von_Basis", "ZufallsBasis", "", gHauptIni, 1024)));
    txtFAILs->setText(q(modSubroutinen::ReadIni("Tipp_von_Basis", "FehlerCounter", "", gHauptIni, 1024)));
    File1->SetPattern("*.qxt");

    wahl_ = AktuelleZahlenwahl();
    // B of the five places in a row are taken by bank numbers, so Z - B numbers share the other 5
    // - B places and come out even only if the division leaves no rest. With 20 numbers and 2 bank
    // numbers 18 % 3 is 0 and no box appears; with 22 and none, 22 % 5 is 2 and the box warns. B
    // >= 5 is tested first, as 5 - B would otherwise be a division by zero. It is a warning only,
    // the window stays usable.
    const int B = wahl_.AnzBank(), Z = wahl_.AnzGesamt();
    if (B >= 5 || (Z - B) % (5 - B) != 0)
        ShowMsgBox("Aufgrund der Anzahl der Wahlzahlen können diese möglicherweise" + kCrLf +
                       "nicht absolut gleichmäßig im neuen Tipp verteilt werden.",
                   modSevMsgbox::vbInformation, "Gleichverteilung gefährdet");

    // Trailing slashes are cut, but a single character is left alone: "/tips//" becomes "/tips",
    // while the root "/" stays.
    std::string ordner = gTipplistenOrdner;
    while (ordner.size() > 1 && ordner.back() == '/')
        ordner.pop_back();
    Dir1->SetPath(q(ordner));
    Drive1->ShowFolder(Dir1->Path());
    StatusBar1->SetText(4, "1. Wählen Sie einen Vorgabetipp (Basistipp) per Doppelklick auf den Dateinamen");
    // Without a known child area the window keeps its design size and place.
    if (gChildWidth > 0 && gChildHeight > 0)
        ui::PlaceInChildArea(this, gChildTop, gChildLeft, gChildHeight, gChildWidth);
    if (Z > 0)
        ShowChosenNumbers();
    // Applies on first use and whenever the stored value is empty. The info text names 100 as the
    // preset for this field.
    if (txtZufallMax->text().isEmpty())
        txtZufallMax->setText("100");
    if (txtFAILs->text().isEmpty())
        txtFAILs->setText("100");
    sevProgressBar1->setValue(0);
    sevProgressBar1->setVisible(false);
    QFont f = Text1->font();
    f.setPointSize(10);
    Text1->setFont(f);

    const std::string info =
        "Die Funktion Vorgabe-Tipp ermöglicht es, Tippreihen aus einer (Basis-)Tippliste in eine neue Tippliste zu "
        "übertragen." + kCrLf + "Dabei wird versucht, die gewählten Zahlen möglichst gleichmäßig zu verteilen." + kCrLf +
        "Dies ist gewährleistet wenn die Anzahl der Wahlzahlen 10, 15, 20, 25, 30, 35, 40, 45 oder 50 beträgt und der "
        "Basistipp die Wahlzahlen in ausreichend Tippreihen enthält." + kCrLf + kCrLf +
        "Informationen zu den Eingabefeldern:" + kCrLf +
        "Zufallsbasis: Hier können Sie einen eigenen Wert zwischen 1 und 999999 als Vorgabe für den Zufallsgenerator "
        "festlegen. Die Höhe dieses Wertes beeinflußt die Ablaufgeschwindigkeit maßgeblich, der Vorgabewert 100 ist "
        "optimal." + kCrLf +
        "Fehlversuche: Hier geben Sie vor, wie oft ein Ziehungsdurchgang ggf. wiederholt werden soll bevor er als "
        "Fehlversuch gewertet wird." + kCrLf +
        "In den Feldern 'Fehlercounter' und 'Durchgang' sind keine Eingaben möglich, da es sich hierbei um "
        "Zählerfelder handelt." + kCrLf +
        "Durchgänge: Ist das wichtigste Eingabefeld dieser Funktion, hier bestimmen Sie mittelbar - in Abhängigkeit "
        "der Anzahl gewählter Zahlen - die Anzahl der Tippreihen in der neuen Tippliste." + kCrLf;
    QFont v("Verdana");
    v.setPointSize(10);
    txtInfo->setFont(v);
    txtInfo->setPlainText(q(info).replace("\r\n", "\n"));
}

void frmGleichverteilung::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    // A minimized window has no useful size, so the last layout is kept until it is shown again.
    if (!isMinimized())
        Form_Resize();
}

// Lays out from the right: Picture1 and List1 keep their widths, and File1 and txtInfo take what
// is left between them and the left edge.
void frmGleichverteilung::Form_Resize()
{
    // A resize can arrive while the constructor is still building. StatusBar1 is created after the
    // other controls, so once it exists they all do.
    if (!StatusBar1)
        return;
    const int w = width(), h = height();
    const int sb = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, h - sb, w, sb);
    // A very small window gives negative differences; they are held at 0.
    auto breit = [](int v) { return std::max(0, v); };
    // List1 has to move first, as File1 and txtInfo below take their widths from its new x. In the
    // same way txtInfo takes its height from lstWZ after that was resized.
    List1->setGeometry(w - (List1->width() + Picture1->width()), List1->y(), List1->width(),
                       breit(h - (sb + ToPixels(60))));
    lstWZ->resize(lstWZ->width(), breit(h - (sb + File1->height() + ToPixels(90))));
    File1->resize(breit(List1->x() - (File1->x() + ToPixels(60))), File1->height());
    txtInfo->setGeometry(lstWZ->width() + ToPixels(120), lstWZ->y(),
                         breit(List1->x() - (lstWZ->width() + ToPixels(180))), lstWZ->height());
    // Keeps its size and sits in the lower right corner, directly above the status bar.
    Picture1->move(w - Picture1->width(), h - sb - Picture1->height());
}

void frmGleichverteilung::Form_QueryUnload(bool& cancel)
{
    // Closing during a load or a run is refused before anything is removed or saved, as that work
    // still uses the window's members.
    if (IsBusy()) {
        cancel = true;
        return;
    }
    // Has to come before the candidate list is removed: the pending rest list is made from basis_,
    // which names that same file.
    nachlaufAbwarten();
    // the candidate list goes with the window; a file a user put at its name stays
    MadeFiles::RemoveOwn(questDatei_);
    questDatei_.clear();
    // Written under the keys Form_Load reads, so both values are back the next time the window
    // opens.
    modSubroutinen::WriteIni("Tipp_von_Basis", "ZufallsBasis", txtZufallMax->text().toStdString(), gHauptIni);
    modSubroutinen::WriteIni("Tipp_von_Basis", "FehlerCounter", txtFAILs->text().toStdString(), gHauptIni);
}

void frmGleichverteilung::zeigeZeilen(const std::vector<std::string>& zeilen)
{
    lstWZ->clear();
    for (const auto& z : zeilen)
        lstWZ->addItem(q(z));
}

// Puts the display back to the start, with each chosen number at 0. The zeros are fixed text, so
// the distribution held by verteiler_ is reset with them to keep both in step.
void frmGleichverteilung::ShowChosenNumbers()
{
    std::vector<std::string> zeilen{" Aktuelle Verteilung der " + std::to_string(wahl_.AnzGesamt()) + " Wahlzahlen"};
    for (int z : wahl_.Zahlen())
        zeilen.push_back(" Zahl " + Zwei(z) + "= 0 mal im neuen Tipp vorhanden");
    zeigeZeilen(zeilen);
    if (verteiler_)
        verteiler_->ResetDistribution();
}

// Answers a single click: it only counts the rows and shows them in the title. The number of
// passes is cleared because its maximum depends on the base that is loaded.
void frmGleichverteilung::CountBaseRows()
{
    if (IsBusy())
        return;
    Text1->clear();
    const QString name = File1->FileName();
    setWindowTitle(name);
    basis_.anzBasisZeilen = 0;
    ShowChosenNumbers();
    if (name.isEmpty())
        return;
    const std::string pfad = (File1->Path() + "/" + name).toStdString();
    // A negative count means that the file could not be counted; the title then keeps the bare
    // name and no hint to load it appears.
    const int64_t zeilen = TipListStream::CountRows(pfad).rows;
    if (zeilen < 0)
        return;
    setWindowTitle(name + QString(" - (%1 Tipps)").arg(static_cast<qlonglong>(zeilen)));
    StatusBar1->SetText(4, "Laden Sie die Datei per Doppelklick");
}

// Takes the window back to choosing a file: no run can start and the passes cannot be typed until
// another load succeeds. File1 was disabled by LoadBaseList and has to be enabled here, also after
// a stop, which gets no box because the user asked for it.
void frmGleichverteilung::refuse(const gv::LadeErgebnis& r)
{
    const gv::Ablehnung a = r.ablehnung;
    ui::at(cmdButton, Button::Weiter)->setEnabled(false);
    Text1->setReadOnly(true);
    if (a == gv::Ablehnung::Fehler) {
        ShowMsgBox("Der Basistipp konnte nicht geladen werden." + kCrLf + FileErrorBox::Describe(r.datei, r.err, r.fehler),
                   modSevMsgbox::vbCritical, "Basistipp");
    } else if (a != gv::Ablehnung::Abgebrochen) {
        const gv::Meldung m = gv::AblehnungsText(a, basis_);
        const bool fehler = a == gv::Ablehnung::FehlendeTippreihen || a == gv::Ablehnung::Inkompatibel;
        ShowMsgBox(m.text, fehler ? modSevMsgbox::vbCritical : modSevMsgbox::vbInformation, m.titel);
    }
    File1->setEnabled(true);
}

// Loads the base chosen by double click and prepares the run. Each way out after File1 is disabled
// has to enable it again: refuse does so for a refused base, the last lines for a good one.
void frmGleichverteilung::LoadBaseList()
{
    if (IsBusy() || File1->FileName().isEmpty())
        return;
    nachlaufAbwarten();
    // the chosen numbers stand in the list's companion: one that is there
    // and cannot be read (a pipe, a folder, closed to the user) is named,
    // not taken for a list without chosen numbers
    if (const std::string list = tiplist::Document::Instance().Path(); !list.empty())
        if (const std::string refusal =
                tiplist::Document::CompanionRefusal(list, modDateiOperationen::TipplisteIniPath(list));
            !refusal.empty()) {
            ShowMsgBox(refusal, modSevMsgbox::vbCritical, "Tipp aus Vorgabe-Tippliste");
            return;
        }
    // Built from basis_, which LoadBase is about to refill, so it must go first. It stays empty
    // after a refused load, and RunEvenDistribution then returns at once.
    verteiler_.reset();
    File1->setEnabled(false);
    ui::at(cmdButton, Button::Abbrechen)->setEnabled(true);
    const int Z = wahl_.AnzGesamt();
    // A pass uses each number once in rows of five, so 20 numbers give 4 rows. The division drops
    // the rest: 22 numbers are shown as 4 rows too.
    const std::string p1 = "WZ: " + std::to_string(Z), p2 = "Tipps/Durchgang: " + std::to_string(Z / 5);
    StatusBar1->SetText(1, q(p1));
    // The panel width follows the text, 100 for each character plus two to spare: "WZ: 20" has 6
    // characters and gets 800.
    StatusBar1->SetWidth(1, static_cast<int>(p1.size() + 2) * 100);
    StatusBar1->SetText(2, q(p2));
    StatusBar1->SetWidth(2, static_cast<int>(p2.size() + 2) * 100);

    const std::string base = (Dir1->Path() + "/" + File1->FileName()).toStdString();
    // the candidate list of the base loaded before goes with it
    MadeFiles::RemoveOwn(questDatei_);
    // Cleared at once, so that a load that fails does not leave the name of a removed file behind.
    questDatei_.clear();
    // Optional so that it can be ended by hand before the boxes below, rather than at the end of
    // the function.
    std::optional<ui::RunScope> run(std::in_place, this, ui::at(cmdButton, Button::Abbrechen));
    // the base is read and the candidates written beside the window, its
    // steps taken on it
    const RunProgress step = platform::StepsInWindow(run->Progress(sevProgressBar1));
    // The list path and the choice are taken by value on the window's side before the work starts.
    // base, basis_ and step are used by reference, so nothing else may change them until r is
    // there.
    const auto r = platform::WhileTurning([&, target = tiplist::Document::Instance().Path(), auswahl = gv::AuswahlAus(wahl_)] {
        return gv::LoadBase(base, target, auswahl, basis_, step);
    });
    // A base refused for its content can have left a candidate list as well. Its name is kept in
    // those cases too, so that the next load or closing the window removes it.
    if (r.ablehnung != gv::Ablehnung::Fehler && r.ablehnung != gv::Ablehnung::Abgebrochen)
        questDatei_ = basis_.questDatei;
    run.reset();
    sevProgressBar1->setValue(0);
    ui::at(cmdButton, Button::Abbrechen)->setEnabled(false);
    // An incompatible base shows its distribution as well, so the user can see behind the box how
    // its numbers are spread.
    if (r.ablehnung == gv::Ablehnung::Inkompatibel || r.ablehnung == gv::Ablehnung::Keine) {
        // The largest count sets the number width for all lines, so the counts stand in one
        // column.
        int64_t groesste = 0;
        for (int64_t v : basis_.verteilung)
            groesste = std::max(groesste, v);
        zeigeZeilen(gv::BaseDistributionLines(basis_, gv::Stellen(groesste)));
    }
    if (r.ablehnung != gv::Ablehnung::Keine) {
        refuse(r);
        return;
    }
    // A new seed for each load, so loading the same base again does not simply repeat the former
    // draw.
    verteiler_ = std::make_unique<gv::Verteiler>(basis_, std::random_device{}());
    if (basis_.maxDurchgaenge > 1)
        StatusBar1->SetText(4, QString("2. geben Sie eine Zahl zwischen 1 und %1 ein.").arg(basis_.maxDurchgaenge));
    Text1->setVisible(true);
    File1->setEnabled(true);
    ui::at(cmdButton, Button::Weiter)->setEnabled(true);
    Text1->setReadOnly(false);
}

// Checks the number of passes after each edit by the user and decides whether the run can be
// started. Without a loaded base there is no maximum, and the user is told to choose one first.
void frmGleichverteilung::ValidatePasses()
{
    const int64_t max = verteiler_ ? basis_.maxDurchgaenge : 0;
    // Qt cuts a text that is longer than the new limit, so the value is read only after this line.
    Text1->setMaxLength(max > 0 ? gv::Stellen(max) : 7);
    const int64_t wert = vb::ValLong(Text1->text().toStdString());
    if (max != 0) {
        if (wert > max) {
            const int antwort = ShowMsgBox("Die eingegebene Zahl ist größer als das zulässige Maximum (" + std::to_string(max) +
                                               ")." + kCrLf + "Soll die Eingabe auf das zulässige Maximum geändert werden?",
                                           modSevMsgbox::vbQuestion | modSevMsgbox::vbYesNo, "Eingabe zu hoch");
            // With a maximum of 40 and an entry of 45, yes puts 40 into the field and no empties
            // it.
            Text1->setText(antwort == modSevMsgbox::vbYes ? QString::number(max) : QString());
        }
        // Read again because the answer above may have replaced the text. An empty field counts as
        // 0 and keeps the button disabled.
        ui::at(cmdButton, Button::Weiter)->setEnabled(vb::ValLong(Text1->text().toStdString()) > 0);
    } else {
        ShowMsgBox("Sie haben noch keinen Basistipp gewählt," + kCrLf + "bitte wählen Sie in der Tipp-Auswahl den Tipp" +
                       kCrLf + "den Sie gleichmäßig verteilen möchten",
                   modSevMsgbox::vbInformation, "TIRVO2022");
    }
}

void frmGleichverteilung::CancelRun()
{
    // the run scope of the run takes the stop; the window says at once what
    // still comes, as the complete blocks and the rest list take a while
    ui::at(cmdButton, Button::Abbrechen)->setEnabled(false);
    // During a load verteiler_ is empty, so only a stopped run gets this message; a stopped load
    // ends without one.
    if (verteiler_ && verteiler_->busy()) {
        StatusBar1->SetText(4, QString::fromUtf8("Abbruch: der Lauf endet mit den bis jetzt vollständigen Blöcken, "
                                                 "bitte warten …"));
        // From here zeigeStatus holds back the run's texts, which would otherwise overwrite this
        // message while the user waits.
        abbruchGesagt_ = true;
    }
}

// Brings the window in line with verteiler_ after a run. The rows were added one by one by the
// zeile hook, so the list is rebuilt only if its length differs.
void frmGleichverteilung::zeigeLauf()
{
    // a failed run takes its rows back
    const auto& zeilen = verteiler_->zeilen();
    if (List1->count() != static_cast<int>(zeilen.size())) {
        List1->clear();
        for (const auto& z : zeilen)
            List1->addItem(q(z));
    }
    // The width comes from the number of passes as typed, plus one: "12" gives 3.
    const int breite = static_cast<int>(Text1->text().size()) + 1;
    zeigeZeilen(verteiler_->NewDistributionLines(breite));
    const std::string tipps = std::to_string(List1->count()) + " Tipps";
    StatusBar1->SetText(5, q(tipps));
    StatusBar1->SetWidth(5, static_cast<int>(tipps.size() + 1) * 100);
}

// After an announced stop only the latest text is kept; RunEvenDistribution shows it once the run
// has returned.
void frmGleichverteilung::zeigeStatus(const std::string& text)
{
    if (abbruchGesagt_)
        spaeterStatus_ = text;
    else
        StatusBar1->SetText(4, q(text));
}

// Appends the drawn rows to the open tip list. All checks come before the run scope and the
// buttons are touched, so a refused start leaves the window as it was. After the run the order is:
// show the rows, name the end in a box, then see to the companion file and the rest list unless
// the run has already done so.
void frmGleichverteilung::RunEvenDistribution()
{
    if (IsBusy() || !verteiler_)
        return;
    // Blocks of an earlier stop must be in the list before it is counted and extended.
    nachlaufAbwarten();
    const std::string list = tiplist::Document::Instance().Path();
    if (list.empty()) {
        ShowMsgBox("Bitte öffnen Sie zuerst die Tippliste, an die die Tippreihen angehängt werden sollen.",
                   modSevMsgbox::vbExclamation, "Tipp aus Vorgabe-Tippliste");
        return;
    }
    // A negative count means the list cannot be read; it is refused here, before any row is drawn.
    if (const auto gezaehlt = TipListStream::CountRows(list); gezaehlt.rows < 0) {
        ShowMsgBox(TipListStream::Unreadable("Die Tippliste", list, gezaehlt.err), modSevMsgbox::vbCritical,
                   "Tipp aus Vorgabe-Tippliste");
        return;
    }
    if (vb::Trim(Text1->text().toStdString()).empty()) {
        ShowMsgBox("Geben Sie im weißen Feld oberhalb des Schalters [WEITER]" + kCrLf +
                       "die von Ihnen gewünschte Anzahl Verteilungen ein.",
                   modSevMsgbox::vbExclamation, "Fehlende Verteilungs-Angabe");
        return;
    }
    const int64_t durchgaenge = vb::ValLong(Text1->text().toStdString());
    // Stays off after the run as well: a new number of passes or a newly loaded base enables it
    // again.
    ui::at(cmdButton, Button::Weiter)->setEnabled(false);
    std::optional<ui::RunScope> run(std::in_place, this, ui::at(cmdButton, Button::Abbrechen));
    // Lets the disabled button and the stop button be painted before the work starts.
    DoEvents();
    gv::Hooks h;
    h.progress = run->Progress();
    // Reset before the hooks are set, so the status texts of this run are not held back by the
    // stop of the last one.
    abbruchGesagt_ = false;
    spaeterStatus_.clear();
    h.status = [this](const std::string& s) { zeigeStatus(s); };
    h.fehlercounter = [this](int64_t e) { txtErrCounter->setText(QString::number(e)); };
    h.durchgang = [this](int64_t d) { lblDurchgangszaehler->setText(QString::number(d)); };
    h.zeile = [this](const std::string& z) {
        List1->addItem(q(z));
        List1->scrollToBottom();
    };
    // blocks appended take the companion and the rest list with them, in
    // one change
    const std::string ini = modDateiOperationen::TipplisteIniPath(list);
    // ini is captured by value because this hook can still be called for a pending change, after
    // this function has returned. A false result comes with the file and the reason in why.
    h.begleitung = [this, ini](const std::string& rows, std::string* why) {
        int err = 0;
        std::string fehler;
        if (gv::SchreibeBegleitdatei(basis_, ini, rows, &fehler, &err))
            return true;
        *why = FileErrorBox::Describe(ini, err, fehler);
        return false;
    };
    // Filled only if the rest hook ran inside the change; later it tells whether the rest list
    // still has to be written.
    std::optional<gv::RestErgebnis> rest;
    const gv::RestName restName = gv::RestListName(basis_.vorgabeDatei);
    if (restName.status == gv::RestName::Ok) {
        h.restPfad = restName.path;
        // Works on the locals rest and restName by reference, so it may be called only while Run
        // has not returned. The hook for the time after that is restNeben.
        h.rest = [&](const std::string& rows, std::string* why) {
            rest = schreibeRest(rows, restName.path);
            return rest->status == gv::RestErgebnis::Ok;
        };
        // after a stop beside the window, which it is told at the end
        const auto neben = std::make_shared<Neben>();
        // Can run after this function has returned, so the path is copied and the result goes into
        // neben, which the two hooks share. It gets no status or progress callbacks and touches no
        // control; nachlaufEnde shows the result later.
        h.restNeben = [this, neben, pfad = restName.path](const std::string& rows, std::string* why) {
            const auto start = std::chrono::steady_clock::now();
            neben->ergebnis = gv::WriteRestOfBase(basis_, rows, nullptr, nullptr, pfad);
            const auto sek =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
            // Whole seconds, cut and not rounded: 2.9 seconds are shown as 2.
            neben->dauer = "Dauer: " + modFunktionen::FormatSekunden(static_cast<int32_t>(sek));
            return neben->ergebnis->status == gv::RestErgebnis::Ok;
        };
        h.danach = [this, neben](const gv::LaufErgebnis& ende) { nachlaufEnde(ende, *neben); };
    } else {
        // Without a name for the rest list an empty result is handed over, and nachlaufEnde then
        // shows a failure only.
        h.danach = [this](const gv::LaufErgebnis& ende) { nachlaufEnde(ende, {}); };
    }
    const gv::LaufErgebnis r = verteiler_->Run(list, durchgaenge, vb::ValLong(txtZufallMax->text().toStdString()),
                                               vb::ValLong(txtFAILs->text().toStdString()), h);
    // the run has ended: its last words replace the stop's
    if (abbruchGesagt_) {
        abbruchGesagt_ = false;
        StatusBar1->SetText(4, q(spaeterStatus_));
    }
    // Before the boxes, so the rows and the new distribution already stand behind them.
    zeigeLauf();

    using E = gv::LaufEnde;
    switch (r.ende) {
    case E::KeineListe:
        // The scope ends before the box and the function returns here: without a list there is no
        // companion file and no rest list to write.
        run.reset();
        ShowMsgBox("Bitte öffnen Sie zuerst die Tippliste, an die die Tippreihen angehängt werden sollen.",
                   modSevMsgbox::vbExclamation, "Tipp aus Vorgabe-Tippliste");
        ui::at(cmdButton, Button::Abbrechen)->setEnabled(false);
        return;
    case E::Fehlversuche:
        ShowMsgBox("Die vorgegebene Anzahl Fehlversuche wurde erreicht.", modSevMsgbox::vbExclamation,
                   "Funktionsabbruch durch Anwendervorgaben");
        break;
    case E::Duplikate:
        ShowMsgBox("Einige Tippreihen sind mehrfach vorhanden, eine Gleichverteilung ist somit nicht möglich!" + kCrLf +
                       "Die aktuelle Verteilungsanforderung wird abgebrochen!" + kCrLf +
                       " Bereinigen Sie den gewünschten Basistipp und Starten Sie die Funktion Vorgabetipp neu." +
                       kCrLf + kCrLf + "Zum Bereinigen öffnen Sie den Basistipp und sortieren Sie diesen.",
                   modSevMsgbox::vbCritical, "Gleichverteilung gefährdet!");
        break;
    case E::Fehler:
        // nothing of the run reached the list: the box says so, and names
        // the file and the reason
        ShowMsgBox("Beim Verteilen ist ein Fehler aufgetreten." + kCrLf +
                       "Die Tippliste bleibt unverändert, es wurden keine Tippreihen übernommen." + kCrLf +
                       FileErrorBox::Describe(r.datei, r.err, r.fehler),
                   modSevMsgbox::vbCritical, "Abbruch der Gleichverteilung");
        break;
    case E::Abgebrochen:
    case E::Zeitlimit:
        ShowMsgBox(AbbruchText(r.angehaengt), modSevMsgbox::vbExclamation, "Abbruch durch Anwender.");
        break;
    case E::Fertig:
        if (r.zeilen >= r.gewuenscht)
            ShowMsgBox("Die gewünschten Tippreihen wurden erzeugt." + kCrLf +
                           "Sie können nun, falls gewünscht, weitere Tippreihen" + kCrLf +
                           "erzeugen. Klicken Sie dazu auf den gewünschten" + kCrLf +
                           "Basistipp und geben Sie eine neue Zahl ein." + kCrLf +
                           "Wenn Sie eine neue Zahl eingeben, werden die" + kCrLf +
                           "neuen Tipps an die bestehenden angehängt." + kCrLf +
                           "Wählen Sie Schließen, so werden die erstellten" + kCrLf + "Tippreihen in den neuen Tipp übernommen.",
                       modSevMsgbox::vbInformation, "Zahlendurchläufe vollständig");
        break;
    }
    // A stop that kept no row and a failed run leave the list and its
    // companion file as they were; rows appended brought theirs already.
    const bool imWechsel = r.angehaengt > 0 && r.ende != E::Fehler;
    if (r.nachlauf) {
        // the blocks go into the list beside the window, which shows the
        // end now and the rest list when they are in
        run.reset();
        ui::at(cmdButton, Button::Abbrechen)->setEnabled(false);
        ui::at(cmdButton, Button::Weiter)->setEnabled(false);
        Text1->setFocus();
        // once the end is painted
        ui::AtNextTurn(this, [this] { nachlaufAbwarten(); });
        // Leaves out the steps below: for a pending change the begleitung and restNeben hooks
        // write the companion and the rest list, and danach reports the end.
        return;
    }
    // An end other than a stop or an error that appended no row has not written the companion
    // either, so the hook is called directly here, with the list itself as the source of the rows.
    if (!imWechsel && r.ende != E::Fehler && r.ende != E::Abgebrochen) {
        std::string fehler;
        if (!h.begleitung(list, &fehler))
            ShowMsgBox("Die Begleitdatei der Tippliste wurde nicht geschrieben." + kCrLf + fehler,
                       modSevMsgbox::vbCritical, "Abbruch der Gleichverteilung");
    }
    // If the rest list was written inside the change, only its result is shown. Otherwise it is
    // written now, without a given path; that also covers the case where no name was found before,
    // and the box then gives the reason.
    if (imWechsel && rest)
        zeigeRest(*rest);
    else if (imWechsel || (r.ende != E::Abgebrochen && r.ende != E::Fehler))
        zeigeRest(schreibeRest(list));
    run.reset();
    ui::at(cmdButton, Button::Abbrechen)->setEnabled(false);
    ui::at(cmdButton, Button::Weiter)->setEnabled(false);
    Text1->setFocus();
}

// Writes the rows of the base that are left over and returns the result without a box; zeigeRest
// does the telling. It can be called from the window or from work running beside it, so each
// access to a control goes through InWindow.
gv::RestErgebnis frmGleichverteilung::schreibeRest(const std::string& target, const std::string& pfad)
{
    const auto start = std::chrono::steady_clock::now();
    // Touches the status bar, so it may only be called inside InWindow. The text is also kept in
    // restDauer_, because zeigeLauf later overwrites panel 5 with the row count and zeigeRest puts
    // the duration back.
    const auto zeigeDauer = [this, start] {
        const auto sek =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
        const std::string dauer = "Dauer: " + modFunktionen::FormatSekunden(static_cast<int32_t>(sek));
        restDauer_ = dauer;
        StatusBar1->SetText(5, q(dauer));
        StatusBar1->SetWidth(5, static_cast<int>(dauer.size() + 2) * 100);
    };
    // the rest list may be written beside the window, inside the run's
    // change: the window is reached through InWindow
    platform::InWindow([this] {
        // At least 1, as Qt shows a bar with the range 0 to 0 as a busy indicator and the value 1
        // below has to fit. That value also makes the hidden bar visible.
        sevProgressBar1->setMaximum(static_cast<int>(std::max<int64_t>(1, basis_.anzKandidaten)));
        sevProgressBar1->setValue(1);
    });
    // the lists are read and the rest written beside the window; what it
    // shows is handed to it
    const auto status = [this](const std::string& s) { platform::InWindow([&] { zeigeStatus(s); }); };
    // The inner lambda takes the two counts by reference, which relies on InWindow returning only
    // after it has run.
    const auto fortschritt = [this, &zeigeDauer](int64_t gefunden, int64_t gesamt) {
        platform::InWindow([&] {
            // The maximum comes first, because Qt ignores a value outside the current range.
            sevProgressBar1->setMaximum(static_cast<int>(gesamt));
            sevProgressBar1->setValue(static_cast<int>(gefunden));
            zeigeDauer();
            DoEvents();
        });
    };
    const gv::RestErgebnis r = platform::WhileTurning(
        [&] { return gv::WriteRestOfBase(basis_, target, status, fortschritt, pfad); });
    platform::InWindow([&] {
        // Hides the bar again through its valueChanged handler, whatever the result was.
        sevProgressBar1->setValue(0);
        if (r.status == gv::RestErgebnis::Ok)
            zeigeDauer();
    });
    return r;
}

// Tells the user how writing the rest list ended. Success has no box, only the duration and the
// refreshed file list; each other status names its reason.
void frmGleichverteilung::zeigeRest(const gv::RestErgebnis& r)
{
    switch (r.status) {
    case gv::RestErgebnis::Ok: {
        // the rest list may have been written inside the run, before its rows were counted
        StatusBar1->SetText(5, q(restDauer_));
        StatusBar1->SetWidth(5, static_cast<int>(restDauer_.size() + 2) * 100);
        // The new rest list may lie in the folder on display and would not be listed until the
        // next reading.
        File1->Refresh();
        return;
    }
    case gv::RestErgebnis::ZuKurz:
        ShowMsgBox("Der Name des Basistipps muß aus mindestens 3 Zeichen bestehen!", modSevMsgbox::vbCritical,
                   "Basisname zu kurz.");
        return;
    case gv::RestErgebnis::ListeLeer:
        StatusBar1->SetText(4, "FEHLER");
        ShowMsgBox("Die Tippliste ist leer!", modSevMsgbox::vbCritical, "Enumeration der Basis Fehlgeschlagen.");
        return;
    case gv::RestErgebnis::KeinFreierName:
        ShowMsgBox("Für die restlichen Basistipps ist kein freier Name mit den Endungen -01 bis -99 vorhanden.",
                   modSevMsgbox::vbCritical, "Restliste nicht erstellt");
        return;
    case gv::RestErgebnis::Fehler:
        ShowMsgBox("Die restlichen Basistipps wurden nicht gespeichert." + kCrLf +
                       FileErrorBox::Describe(r.datei, r.err, r.fehler),
                   modSevMsgbox::vbCritical, "Restliste nicht erstellt");
        return;
    }
}

// The form lives on the stack, so it is destroyed as soon as the modal display returns; its
// destructor then waits for anything still pending.
void ShowFrmGleichverteilung()
{
    frmGleichverteilung f;
    ui::ToolHost::showModal(f);
}

} // namespace generators
