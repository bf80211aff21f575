/*
 * Lets the user pick which values of one draw statistic a filter keeps. The draws are counted per
 * value and charted over the range between two sliders, while menu picks or typing build a
 * blank-separated list that goes into a macro. Loading reads the list, then counts and sets the
 * slider limits, and draws last, because drawing needs both. Afterwards the sliders alone hold the
 * displayed range; zoom buttons, keys and the typed range all change them and redraw whichever
 * chart is showing. Typing and menu picks raise a change flag that saving clears and closing asks
 * about.
 */
#include "filters/dialogs/frmBereichsDialog.h"
#include "platform/ui/QtText.h"

#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "draws/modComboLoader.h"
#include "platform/ui/KeyFilter.h"
#include "filters/dialogs/FilterDialogTable.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Graph.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/Menus.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/modXPIcon.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace filterdialogs {

namespace {

using Twips::ToPixels;
using modBereichsDialog::Bereich;

using ui::q;


// Cuts blanks at both ends; tabs and line breaks stay. For "  3 5 " the first non-blank is at 2
// and the last at 4, so 4 - 2 + 1 = 3 characters remain: "3 5". A text of nothing but blanks
// becomes empty, by which SaveFilterSettings recognises an empty list.
std::string trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// design sizes in twips
constexpr int kBreite = 12000, kHoehe = 8000;

} // namespace

// def_ is a reference into the definition that Dialog returns, dereferenced at once, so the filter
// number must be one that Dialog knows; ShowBereichsDialog checks that first. Controls and
// connections are made here, while balloon texts, slider limits and counts follow in Form_Load.
frmBereichsDialog::frmBereichsDialog(int filter, QWidget* parent)
    : ui::Form(parent), def_(*modBereichsDialog::Dialog(filter))
{
    setObjectName(def_.form);
    resize(ToPixels(kBreite), ToPixels(kHoehe));
    setMinimumSize(ToPixels(6000), ToPixels(4000));

    // Both charts get the same place in layout(); each draw method shows its own and hides the
    // other.
    Graph1 = new ui::Graph(this);
    Graph1->setObjectName("Graph1");
    Graph2 = new ui::Graph(this);
    Graph2->setObjectName("Graph2");
    for (ui::Graph* g : {Graph1, Graph2}) {
        g->setVisible(false);
        if (def_.bereichsEingabe)
            connect(g, &ui::Graph::MouseDown, this, [this](Qt::MouseButton b) {
                if (b == Qt::RightButton)
                    AskDisplayRange();
            });
    }

    picSlider = new QWidget(this);
    picSlider->setObjectName("picSlider");
    // Slider 0 is the lower end of the displayed range and slider 1 the upper end. A move by the
    // user redraws at once through valueChanged; the methods here that set the sliders block that
    // signal.
    for (int i = 0; i < 2; ++i) {
        auto* s = new QSlider(Qt::Horizontal, picSlider);
        s->setObjectName(ui::ElementName("Slider1", i));
        s->setTickPosition(QSlider::TicksBelow);
        connect(s, &QSlider::valueChanged, this, [this] { redraw(); });
        s->installEventFilter(this);
        Slider1.push_back(s);
    }

    picButtons = new QWidget(this);
    picButtons->setObjectName("picButtons");
    // Filter 7 gets a bar 60 twips higher, with the list 60 and the buttons 30 twips further down.
    // layout() later moves the buttons sideways but keeps these tops and the bar height.
    const int barHoehe = def_.filter == 7 ? 495 : 435;
    picButtons->resize(ToPixels(kBreite), ToPixels(barHoehe));
    txtListe = new QLineEdit(picButtons);
    txtListe->setObjectName(def_.liste);
    txtListe->setFont(QFont("Verdana", 9));
    if (def_.filter == 7)
        txtListe->setGeometry(ToPixels(120), ToPixels(120), ToPixels(6000), ToPixels(375));
    else
        txtListe->setGeometry(ToPixels(60), ToPixels(60), ToPixels(6000), ToPixels(315));
    txtListe->installEventFilter(this);
    // textEdited fires for user input, not for setText, so filling the field from code never
    // reaches listeGetippt. editingFinished comes with Enter or when the field loses focus.
    connect(txtListe, &QLineEdit::textEdited, this, [this](const QString& t) { listeGetippt(t); });
    connect(txtListe, &QLineEdit::editingFinished, this, [this] { listeFertig(); });

    const int knopfTop = def_.filter == 7 ? 30 : 0;
    cmdSelect = new ui::MenuButton(picButtons);
    cmdSelect->setObjectName("cmdSelect");
    cmdSelect->setText("Wahl");
    cmdSelect->setGeometry(ToPixels(0), ToPixels(knopfTop), ToPixels(645), ToPixels(435));
    for (int n = 1; n <= def_.menuEintraege; ++n)
        cmdSelect->AddItem(q(modBereichsDialog::MenuCaption(n)), q(modBereichsDialog::MenuKey(n)));
    connect(cmdSelect, &ui::MenuButton::MenuClick, this,
            [this](int n, const QString& key) { TransferValues(n, key.toStdString()); });

    cmdOptions = new ui::MenuButton(picButtons);
    cmdOptions->setObjectName("cmdOptions");
    cmdOptions->setText("Grafik");
    cmdOptions->setGeometry(ToPixels(0), ToPixels(knopfTop), ToPixels(645), ToPixels(435));
    // The order counts: cmdOptions_Click takes 1 for this entry and 2 for the next.
    cmdOptions->AddItem("Soll/Ist");
    cmdOptions->AddItem("Standard");
    connect(cmdOptions, &ui::MenuButton::MenuClick, this, [this](int n, const QString&) { cmdOptions_Click(n); });

    const QStyle::StandardPixmap bilder[] = {QStyle::SP_DialogCloseButton, QStyle::SP_DialogSaveButton,
                                             QStyle::SP_DialogOpenButton, QStyle::SP_ArrowUp, QStyle::SP_ArrowDown};
    // Icons are picked by button index, so the array needs one for each BereichsButton before
    // Count; a button added without an icon stops the build here.
    static_assert(std::size(bilder) == static_cast<std::size_t>(ui::col(BereichsButton::Count)));
    for (int i = 0; i < ui::col(BereichsButton::Count); ++i) {
        auto* b = new QPushButton(picButtons);
        b->setObjectName(ui::ElementName("cmdButton", i));
        b->setIcon(style()->standardIcon(bilder[i]));
        if (i == ui::col(BereichsButton::ZoomHinein))
            b->setText("+");
        else if (i == ui::col(BereichsButton::ZoomHeraus))
            b->setText("−");
        b->setAutoDefault(false);
        b->setGeometry(0, ToPixels(knopfTop), ToPixels(480), ToPixels(435));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton.push_back(b);
    }

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // Panels are addressed from 1: the macro name goes into 1, transfer counts and the input hint
    // into 2, general hints into 4.
    StatusBar1->AddPanel(1440);
    StatusBar1->AddPanel(1440);
    StatusBar1->AddPanel(1440);
    StatusBar1->AddPanel(7215, ui::StatusBar::Style::Text, true);

    // the window sees every key before the focused control
    for (QWidget* w : findChildren<QWidget*>())
        if (w != txtListe && !Slider1.empty() && w != Slider1[0] && w != Slider1[1])
            w->installEventFilter(this);
}

frmBereichsDialog::~frmBereichsDialog() = default;

std::string frmBereichsDialog::titel() const
{
    return modSubroutinen::ExeName() + " - " + def_.wort;
}

// The sliders are the only store of the displayed range. Both ends are inclusive, and lo cannot
// exceed hi, because InitSliders starts the upper slider no lower than the lower slider's maximum.
// Until InitSliders has run, the values are still Qt's defaults.
Bereich frmBereichsDialog::Anzeigebereich() const
{
    return {Slider1[0]->value(), Slider1[1]->value()};
}

// The texts are put together from the words in def_, so the same sentences serve each dialog.
// Buttons are addressed through BereichsButton, which relies on cmdButton being filled in enum
// order.
void frmBereichsDialog::initControlTexts()
{
    const QString liste = q(def_.mehrzahl);
    ui::SetBalloonTip(ui::at(cmdButton, BereichsButton::Schliessen), "Schließen", "Rückkehr zum Programm-Hauptfenster");
    ui::SetBalloonTip(ui::at(cmdButton, BereichsButton::Speichern), "Speichern",
                      "die gewählten " + liste + " werden im aktuell geladenen Makro gespeichert");
    ui::SetBalloonTip(ui::at(cmdButton, BereichsButton::Laden), "Laden", "öffnen eine bestehenden oder erzeugen einer neuen Makro-Datei");
    ui::SetBalloonTip(ui::at(cmdButton, BereichsButton::ZoomHinein), "Zoom hinein", q(def_.zoomTip));
    ui::SetBalloonTip(ui::at(cmdButton, BereichsButton::ZoomHeraus), "Zoom heraus", q(def_.zoomTip));
    cmdSelect->SetBalloon("Übertrag", q(def_.auswahlTip));
    cmdOptions->SetBalloon("Graphik-Auswahl", "bitte wählen Sie eine Option");
    const QString wort = q(def_.wort);
    ui::SetBalloonTip(txtListe, q(def_.bereichTip),
                      "Diese " + liste + " werden für die Filterung verwendet.\r\nAlle Tippreihen, deren " + wort +
                          " nicht mit einer der hier\r\ngelisteten " + liste + " übereinstimmen, werden gelöscht.",
                      1);
}

// The list is loaded before the count, and ComputeSollIst has to come before DrawStandardGraph: it
// fills the counts and, through InitSliders, the range that the chart reads.
void frmBereichsDialog::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    // From here on the window works with its own path; choosing another macro in LoadMacroFile
    // changes this one and not gMakroDatei.
    MakroPfad = gMakroDatei;
    setWindowTitle(q("Filter " + MenuCaption(def_.filter)));
    if (gChildWidth > 0 && gChildHeight > 0)
        ui::PlaceInChildArea(this, gChildTop, gChildLeft, gChildHeight, gChildWidth);
    initControlTexts();
    LoadFilterSettings(MakroPfad);
    ComputeSollIst();
    Graph1->setVisible(false);
    Graph2->setVisible(false);
    sollIst_ = false;
    DrawStandardGraph();
    // zeigeListe leaves the cursor behind the last character; moving it to 0 brings the start of a
    // long list into view.
    txtListe->setCursorPosition(0);
    if (def_.bereichsEingabe)
        StatusBar1->SetText(4, "Rechtsklick auf die Grafik zur Vorgabe des Anzeigebereiches");
}

// The expected values come after the count, because they are computed for the number of draws that
// the count returns. InitSliders at the end resets the display to the full range, so a further
// call drops any zoom.
void frmBereichsDialog::ComputeSollIst()
{
    // every draw is counted; the window waits for it
    ui::RunScope run(this);
    KombiWerte = *def_.kombi;
    const auto ist = modBereichsDialog::CountIst(def_, gZiehungsDatei);
    IstWerte = ist.ist;
    StandDatum = ist.stand;
    SollWerte = modBereichsDialog::Soll(def_, ist.ziehungen);
    InitSliders();
}

void frmBereichsDialog::InitSliders()
{
    // setRange and setValue can both emit valueChanged, which would redraw with only some of the
    // limits set.
    const QSignalBlocker b0(Slider1[0]), b1(Slider1[1]);
    Slider1[0]->setRange(def_.minimum, def_.unteresMax);
    Slider1[0]->setValue(def_.minimum);
    // Starting at the larger of oberesMin and the lower slider's maximum keeps the two from
    // crossing. With unteresMax 100, an oberesMin of 90 gives a start of 100, and one of 120 gives
    // 120. The lower range must be set first, since its maximum is read here.
    Slider1[1]->setRange(std::max(def_.oberesMin, Slider1[0]->maximum()), def_.maximum);
    Slider1[1]->setValue(def_.maximum);
    for (QSlider* s : Slider1) {
        s->setPageStep(def_.schritt);
        s->setTickInterval(def_.schritt);
        s->setEnabled(true);
    }
}

// Draws the counted values alone, one bar per value, and makes this the current view by clearing
// sollIst_, which redraw() and TransferValues go by.
void frmBereichsDialog::DrawStandardGraph()
{
    const Bereich b = Anzeigebereich();
    sollIst_ = false;
    Graph2->setVisible(false);
    Graph1->setVisible(true);
    Graph1->Suspend();
    Graph1->Clear();
    Graph1->SetSeriesCount(1);
    // Both ends belong to the range, so 20 to 29 makes 10 points. Points are numbered from 1,
    // hence the - 1 when k is turned into a value.
    Graph1->SetPointCount(b.hi - b.lo + 1);
    for (int k = 1; k <= b.hi - b.lo + 1; ++k) {
        const int w = b.lo + k - 1;
        // The counts start at def_.minimum, not at the left edge of the chart. With a minimum of
        // 15 and lo at 20, the first bar has w = 20 and reads index 5. Without counts the bars are
        // 0.
        const int32_t ist = IstWerte.empty() ? 0 : IstWerte[static_cast<size_t>(w - def_.minimum)];
        // Multiples of schritt and the two ends of the dialog's whole range are labelled; the ends
        // of a zoomed range get no label of their own.
        const bool beschriftet = w % def_.schritt == 0 || w == def_.minimum || w == def_.maximum;
        Graph1->SetLabel(k, beschriftet ? QString::number(w) : QString());
        Graph1->SetPointColor(1, k, k % 10);
        Graph1->SetValue(1, k, ist);
        Graph1->SetHint(1, k, QString("%1: %2 x").arg(w).arg(ist));
    }
    // the colours only tell neighbouring bars apart, each every tenth bar
    // again: the legend names the values of each ("15, 25, …")
    for (int k = 1; k <= std::min(10, b.hi - b.lo + 1); ++k) {
        const int w = b.lo + k - 1;
        QString werte = QString::number(w);
        // With lo 15 and hi 30, the first colour is named "15, 25"; with hi 40 the value 35 fits
        // as well and the name becomes "15, 25, …". The tenth bar uses colour 0 here and above, as
        // 10 % 10 gives.
        if (w + 10 <= b.hi)
            werte += ", " + QString::number(w + 10);
        if (w + 20 <= b.hi)
            werte += QString::fromUtf8(", …");
        Graph1->SetColorLegend(k % 10, werte);
    }
    Graph1->SetTitle(QString("%1: %2 - %3").arg(def_.wort).arg(b.lo).arg(b.hi), 8, true);
    Graph1->SetFooter(q("Stand: " + StandDatum), 8, false);
    Graph1->Resume();
    ui::at(cmdButton, BereichsButton::Speichern)->setEnabled(true);
}

// Uses the same range and index arithmetic as DrawStandardGraph, but with two series on Graph2.
// Setting sollIst_ makes later slider moves and zooms come back to this view.
void frmBereichsDialog::DrawSollIstGraph()
{
    const Bereich b = Anzeigebereich();
    sollIst_ = true;
    Graph1->setVisible(false);
    Graph2->setVisible(true);
    Graph2->Suspend();
    Graph2->Clear();
    Graph2->SetSeriesCount(2);
    Graph2->SetPointCount(b.hi - b.lo + 1);
    for (int k = 1; k <= b.hi - b.lo + 1; ++k) {
        const int w = b.lo + k - 1;
        const size_t i = static_cast<size_t>(w - def_.minimum);
        // Each array is tested on its own, so an empty one gives bars of 0 instead of an index
        // past its end. A filled one must cover minimum to maximum.
        const int32_t ist = IstWerte.empty() ? 0 : IstWerte[i];
        const int32_t soll = SollWerte.empty() ? 0 : SollWerte[i];
        const bool beschriftet = w % def_.schritt == 0 || w == def_.minimum || w == def_.maximum;
        Graph2->SetLabel(k, beschriftet ? QString::number(w) : QString());
        Graph2->SetValue(1, k, ist);
        Graph2->SetHint(1, k, QString("IST %1 : %2 x").arg(w).arg(ist));
        Graph2->SetValue(2, k, soll);
        Graph2->SetHint(2, k, QString("SOLL %1 : %2 x").arg(w).arg(soll));
    }
    Graph2->SetTitle(QString("%1: %2 - %3").arg(def_.wort).arg(b.lo).arg(b.hi), 8, true);
    // IST comes first here, unlike the frame dialogs' chart
    Graph2->SetLegend(2, "SOLL");
    Graph2->SetSeriesColor(2, 10);
    Graph2->SetLegend(1, "IST");
    Graph2->SetSeriesColor(1, 1);
    Graph2->SetFooter(q("Stand: " + StandDatum), 8, false);
    Graph2->Resume();
    ui::at(cmdButton, BereichsButton::Speichern)->setEnabled(true);
}

void frmBereichsDialog::redraw()
{
    if (sollIst_)
        DrawSollIstGraph();
    else
        DrawStandardGraph();
}

// Changes both ends without a redraw, so the caller has to draw afterwards. QSlider pulls a value
// outside its limits back in: if the upper slider starts at 100, a hi of 90 becomes 100, and lo
// and hi stay in order.
void frmBereichsDialog::setzeBereich(Bereich b)
{
    const QSignalBlocker b0(Slider1[0]), b1(Slider1[1]);
    Slider1[0]->setValue(b.lo);
    Slider1[1]->setValue(b.hi);
}

// The new range is worked out from the current one by the function of the same name in
// modBereichsDialog. The qualifier is needed, since the bare name would mean this method.
void frmBereichsDialog::ZoomIn()
{
    setzeBereich(modBereichsDialog::ZoomIn(def_, Anzeigebereich()));
    redraw();
}

void frmBereichsDialog::ZoomOut()
{
    setzeBereich(modBereichsDialog::ZoomOut(def_, Anzeigebereich()));
    redraw();
}

// Asks for a displayed range, with a proposal formed from the current list. The test at the top
// repeats what the callers check, so a direct call in a dialog without range input does nothing.
void frmBereichsDialog::AskDisplayRange()
{
    if (!def_.bereichsEingabe)
        return;
    const std::string vorschlag = modBereichsDialog::BereichsVorschlag(def_, txtListe->text().toStdString());
    const std::string antwort =
        modSevMsgbox::InputBox(modBereichsDialog::BereichsFrage(def_), "Auswertungsbereich der Grafik", vorschlag);
    // No value means the answer yielded no range; sliders, chart and list then stay as they are.
    const auto b = modBereichsDialog::BereichAusEingabe(def_, antwort, Anzeigebereich());
    if (!b)
        return;
    setzeBereich(*b);
    redraw();
    // An accepted range empties the list. This has to come last, because the proposal above was
    // read from it.
    setzeListe("");
}

// Fills the list from the menu entry n. The choice depends on what is on screen, so the displayed
// range and the current view go in along with both arrays; key plays no part.
void frmBereichsDialog::TransferValues(int n, const std::string& /*key*/)
{
    const auto werte = modBereichsDialog::Auswahl(def_, n, Anzeigebereich(), IstWerte, SollWerte, sollIst_);
    setzeListe(modBereichsDialog::AlsListe(werte));
    // If nothing matches, the list has just been emptied and panel 2 keeps its text.
    if (!werte.empty()) {
        const std::string text = std::to_string(werte.size()) + def_.uebertragText;
        StatusBar1->SetText(2, q(text));
        // The width follows the text length: 20 characters give (20 + 3) * 100 = 2300.
        StatusBar1->SetWidth(2, (static_cast<int>(q(text).size()) + 3) * 100);
    }
    OptionenGeaendert = -1;
}

// The one place that writes the field. The text is shown as given, the cursor goes to its end, and
// saving is enabled only up to kMaxEintraege entries.
void frmBereichsDialog::zeigeListe(const std::string& text)
{
    const QSignalBlocker block(txtListe);
    txtListe->setText(q(text));
    txtListe->setCursorPosition(static_cast<int>(txtListe->text().size()));
    ui::at(cmdButton, BereichsButton::Speichern)
        ->setEnabled(modBereichsDialog::Eintraege(text) <= modBereichsDialog::kMaxEintraege);
}

// For text set by the window itself; NormalisiertBeimSetzen decides whether it is normalised
// first. Typed text goes through listeGetippt, which has its own test.
void frmBereichsDialog::setzeListe(const std::string& text)
{
    zeigeListe(modBereichsDialog::NormalisiertBeimSetzen(def_, text) ? modBereichsDialog::Normalisiere(def_, text)
                                                                      : text);
}

void frmBereichsDialog::listeGetippt(const QString& text)
{
    // a typed list is an unsaved change as much as a menu fill
    OptionenGeaendert = -1;
    std::string t = text.toStdString();
    // one line only: pasted line breaks become blanks
    for (char& c : t)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    // Text that does not call for normalising yet is shown as typed, so an entry still being
    // written is not reshaped under the user's hands.
    zeigeListe(modBereichsDialog::NormalisiertBeimTippen(t) ? modBereichsDialog::Normalisiere(def_, t) : t);
}

// Normalises once typing is finished, for dialogs with gesetztNormalisieren set. The comparison
// ignores outer blanks, so a field that differs in nothing else, such as "15 20 " against "15 20",
// is not rewritten.
void frmBereichsDialog::listeFertig()
{
    if (def_.gesetztNormalisieren) {
        const std::string t = txtListe->text().toStdString();
        const std::string n = modBereichsDialog::Normalisiere(def_, t);
        if (trim(n) != trim(t))
            zeigeListe(n);
    }
}

// Returns true only after the macro has been written, so the caller can report success. On failure
// a message has already been shown and the change flag keeps its value.
bool frmBereichsDialog::SaveFilterSettings(const std::string& pfad)
{
    const std::string datei = pfad.empty() ? gMakroDatei : pfad;
    // An empty list is never saved as such: the first menu entry fills it from the displayed
    // range. The field is read again afterwards for that reason.
    if (trim(txtListe->text().toStdString()).empty())
        TransferValues(1, "btnALL");
    const auto liste = modBereichsDialog::FuerMakro(def_, txtListe->text().toStdString());
    if (!liste.fehler.empty()) {
        modSevMsgbox::ShowMsgBox(liste.fehler, modSevMsgbox::vbOKOnly | modSevMsgbox::vbExclamation, titel());
        return false;
    }
    int err = 0;
    if (!modBereichsDialog::SchreibeMakro(def_, datei, liste.text, &err)) {
        FileErrorBox::Show(titel(), datei, err,
                           std::string("Die gewählten ") + def_.mehrzahl + " konnten nicht gespeichert werden.");
        return false;
    }
    OptionenGeaendert = 0;
    return true;
}

// An empty path means the macro loaded in the program. The panel shows the file name even if the
// macro holds no list.
void frmBereichsDialog::LoadFilterSettings(const std::string& pfad)
{
    const std::string datei = pfad.empty() ? gMakroDatei : pfad;
    const std::string s = modBereichsDialog::LeseMakro(def_, datei);
    // A macro without a stored list leaves the field as it is instead of clearing it.
    if (!s.empty())
        setzeListe(s);
    const QString name = q(platform::FileNamePart(datei));
    StatusBar1->SetText(1, name);
    StatusBar1->SetWidth(1, static_cast<int>(name.size()) * 100 + 200);
}

// The former path is kept aside, because MakroPfad is empty while the file dialog is open and must
// be put back if nothing is chosen.
void frmBereichsDialog::LoadMacroFile()
{
    const std::string vorher = MakroPfad;
    MakroPfad.clear();
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Open;
    req.initial = platform::ProgPath("Makro");
    req.filter = "Makro-Dateien (*.mak)|*.mak| ";
    req.anyName = true;
    const auto gewaehlt = platform::modal::ChooseFile(req);
    // Cancelling also reads the former macro again, so a list stored there replaces the text in
    // the field.
    if (!gewaehlt) {
        MakroPfad = vorher;
        if (!MakroPfad.empty())
            LoadFilterSettings(MakroPfad);
        return;
    }
    // An empty choice counts as staying with the former macro.
    MakroPfad = gewaehlt->empty() ? vorher : *gewaehlt;
    if (!MakroPfad.empty())
        LoadFilterSettings(MakroPfad);
}

void frmBereichsDialog::cmdButton_Click(int index)
{
    // Clears the hint about the right click or an earlier message before the button acts.
    StatusBar1->SetText(4, "");
    switch (static_cast<BereichsButton>(index)) {
    case BereichsButton::Schliessen:
        close();
        break;
    case BereichsButton::Speichern:
        // && runs from left to right: nothing is written until the question is answered with Yes,
        // and the success message appears only if SaveFilterSettings returned true.
        if (modSevMsgbox::ShowMsgBox("Möchten Sie die gewählten Werte speichern?",
                                     modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion, titel()) == modSevMsgbox::vbYes &&
            SaveFilterSettings(MakroPfad))
            modSevMsgbox::ShowMsgBox(std::string("Die gewählten ") + def_.mehrzahl +
                                         " wurden in folgender Datei gespeichert.\r\n\r\n" + MakroPfad,
                                     modSevMsgbox::vbOKOnly | modSevMsgbox::vbInformation, titel());
        break;
    case BereichsButton::Laden:
        LoadMacroFile();
        break;
    case BereichsButton::ZoomHinein:
        ZoomIn();
        break;
    case BereichsButton::ZoomHeraus:
        ZoomOut();
        break;
    case BereichsButton::Count:
        break;
    }
}

void frmBereichsDialog::cmdOptions_Click(int n)
{
    Graph1->setVisible(false);
    Graph2->setVisible(false);
    // Lets the window repaint with both charts hidden before the new one is filled; the draw
    // methods then show their own chart.
    QCoreApplication::processEvents();
    if (n == 1)
        DrawSollIstGraph();
    else if (n == 2)
        DrawStandardGraph();
}

// Returns true for a key that is used up. eventFilter asks for keys on their way to a control,
// keyPressEvent for those that reach the form itself. Page Up, Page Down, Home and End therefore
// move neither the list's cursor nor a slider directly.
bool frmBereichsDialog::vorschau(QKeyEvent* e)
{
    // the range keys are taken here, so a key that a control passes on to
    // its parent does not zoom twice
    const bool ziffernblock = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_F1:
        return true;
    case Qt::Key_PageUp:
        ZoomIn();
        return true;
    case Qt::Key_PageDown:
        ZoomOut();
        return true;
    case Qt::Key_Plus:
        // Plus and minus from the main keyboard are left to the focused control; only those on the
        // number pad zoom.
        if (!ziffernblock)
            return false;
        ZoomIn();
        return true;
    case Qt::Key_Minus:
        if (!ziffernblock)
            return false;
        ZoomOut();
        return true;
    // setzeBereich draws nothing, so a zoom in and back out follows. The second step goes through
    // the button handler, which also clears panel 4.
    case Qt::Key_Home:
        setzeBereich(modBereichsDialog::Voll(def_));
        ZoomIn();
        cmdButton_Click(ui::col(BereichsButton::ZoomHeraus));
        return true;
    case Qt::Key_End:
        // This is the narrowest range the sliders allow: the lower one at its maximum, the upper
        // one at its minimum, even where oberesMin lies below that.
        setzeBereich({def_.unteresMax, def_.oberesMin});
        ZoomOut();
        cmdButton_Click(ui::col(BereichsButton::ZoomHinein));
        return true;
    default:
        return false;
    }
}

// Sees events before the watched control does; returning true keeps them from it. Range keys are
// tested first, then the characters typed into the list. Focus and mouse events are only reacted
// to and still go on.
bool frmBereichsDialog::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (vorschau(k))
            return true;
        if (watched == txtListe) {
            // the list takes digits and blanks; Enter and Backspace pass
            int ascii = ui::KeyAscii(*k);
            // Control codes other than Backspace (8) and Enter (13) skip the character check, so a
            // shortcut such as Ctrl+V with code 22 still works. Delete (0x7f) skips it too.
            const bool steuer = ascii < 0x20 && ascii != 8 && ascii != 13;
            if (!steuer && ascii != 0x7f) {
                // A refused character comes back as 0 and is swallowed here; an accepted one goes
                // on to the field.
                ui::FilterKeyAscii(ascii, 0, 9, ' ');
                if (ascii == 0)
                    return true;
            }
        }
    }
    if (watched == txtListe) {
        if (e->type() == QEvent::FocusIn) {
            const QString hint = QString("Wichtig: Bitte nur Zahlen zwischen %1 und %2 durch Leerzeichen getrennt "
                                         "eingeben.")
                                     .arg(def_.minimum)
                                     .arg(def_.maximum);
            StatusBar1->SetText(2, hint);
            StatusBar1->SetWidth(2, static_cast<int>(hint.size()) * 100 + 200);
        } else if (e->type() == QEvent::FocusOut) {
            StatusBar1->SetText(2, "");
            StatusBar1->SetWidth(2, 200);
        } else if (e->type() == QEvent::MouseButtonRelease && def_.klickMarkiertAlles) {
            // The delay of 0 ms lets the field finish handling the click first, so that its own
            // handling does not undo the selection.
            QTimer::singleShot(0, txtListe, [this] { modComboLoader::SelectAllText(txtListe); });
        }
    }
    if (e->type() == QEvent::MouseButtonRelease && def_.bereichsEingabe &&
        (watched == Slider1[0] || watched == Slider1[1]) &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        redraw();
        AskDisplayRange();
    }
    return ui::Form::eventFilter(watched, e);
}

void frmBereichsDialog::keyPressEvent(QKeyEvent* e)
{
    if (vorschau(e))
        return;
    ui::Form::keyPressEvent(e);
}

// Places everything from the bottom up: status bar, button bar, then chart and sliders in the
// space left. Several positions are read back from controls placed just before, so the order of
// these lines matters.
void frmBereichsDialog::layout()
{
    const int w = width(), h = height();
    const int statusH = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, h - statusH, w, statusH);
    const int barH = picButtons->height();
    picButtons->setGeometry(0, h - (statusH + barH), w, barH);
    // Buttons line up from the right edge: button 0 starts 540 twips from it, button 4 2700. At
    // 480 twips wide, each leaves a gap of 60.
    for (int i = 0; i < ui::col(BereichsButton::Count); ++i)
        cmdButton[static_cast<size_t>(i)]->move(w - ToPixels(540 * i + 540),
                                                ui::at(cmdButton, BereichsButton::Schliessen)->y());
    const int links4 = ui::at(cmdButton, BereichsButton::ZoomHeraus)->x();
    cmdOptions->move(links4 - ToPixels(700), cmdOptions->y());
    cmdSelect->move(links4 - ToPixels(1400), cmdSelect->y());
    // The list takes the room up to 120 twips before cmdSelect, which must be moved first. max
    // keeps the width from going negative in a narrow window.
    txtListe->resize(std::max(0, cmdSelect->x() - ToPixels(120) - txtListe->x()), txtListe->height());
    const int grafikH = std::max(0, h - ToPixels(1900) - statusH / 2);
    for (ui::Graph* g : {Graph1, Graph2})
        g->setGeometry(ToPixels(60), ToPixels(60), std::max(0, w - ToPixels(120)), grafikH);
    const int sliderTop = ToPixels(60) + grafikH + ToPixels(60);
    picSlider->setGeometry(ToPixels(60), sliderTop, Graph1->width(),
                           std::max(ToPixels(300), picButtons->y() - sliderTop));
    const int halb = picSlider->width() / 2;
    Slider1[0]->setGeometry(0, 0, halb, picSlider->height());
    Slider1[1]->setGeometry(halb, 0, halb, picSlider->height());
}

// The one caller of layout(). Qt delivers a resize event before the first show, so the controls
// are placed by then; a minimised window is skipped.
void frmBereichsDialog::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    if (!isMinimized())
        layout();
}

// cancel is not touched, so the answer decides about saving and not about closing. Yes takes the
// way of the save button, with its own question and messages.
void frmBereichsDialog::Form_QueryUnload(bool& cancel)
{
    if (OptionenGeaendert == -1) {
        const int antwort = modSevMsgbox::MsgBox("Die Filteroptionen wurden geändert.\r\n"
                                                 "Die Änderungen wurden noch nicht gespeichert.\r\n"
                                                 "Möchten Sie die Änderungen speichern?",
                                                 modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion, modSubroutinen::ExeName());
        if (antwort == modSevMsgbox::vbYes)
            cmdButton_Click(ui::col(BereichsButton::Speichern));
    }
}

// The null test must come before the window is built, since the constructor dereferences the same
// pointer. An unknown filter number shows nothing.
void ShowBereichsDialog(int filter)
{
    if (!modBereichsDialog::Dialog(filter))
        return;
    frmBereichsDialog f(filter);
    ui::ToolHost::showModal(f);
}

} // namespace filterdialogs
