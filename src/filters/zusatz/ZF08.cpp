/*
 * Splits the rows of the open tip list by how many of their numbers lie above or below the mean
 * frequency, charts the six ratios and filters the rows of the ticked ones into a new list. The
 * analysis has to come first: it fills Analyse, which feeds the captions, the chart, the selected
 * count, the settings text and the run. Run and the preset frame therefore stay disabled until an
 * analysis has found numbers. Both long jobs run inside the base's WhileBusy, but filtering goes
 * through this window's own RunClick instead of RunWrapper and leaves its outcome in LastZF08Run.
 */
#include "filters/zusatz/ZF08.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/QtText.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/modSevMsgbox.h"
#include "filters/zusatz/GraphPrint.h"
#include "platform/Twips.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/modXPIcon.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zusatzfilter {

namespace {

using Twips::ToPixels;

// Cancel is hidden outside a run because it shares the place of Close. It is created after Close
// in the same parent, so Qt stacks it on top once WhileBusy shows it.
constexpr frmZusatzfilter::Layout kZF08Layout =
    frmZusatzfilter::LayoutOf<ZF08Button>("ZF08", "", 6, true, 0);

using ui::q;

// Texts shown until an analysis completes; AnalyseRatios then replaces them with captions that
// carry the counts. The position in the array is the box index u used for ticks, counts and
// presets.
const char* const kDesignCaptions[modZF08::kBoxes] = {"5:0 Oben/Unten", "4.1 Oben/Unten", "3.2 Oben/Unten",
                                                      "2:3 Oben/Unten", "1:4 Oben/Unten", "0:5 Oben/Unten"};

} // namespace

ZF08::ZF08(QWidget* parent) : frmZusatzfilter(kZF08Layout, parent)
{
    resize(ToPixels(11880), ToPixels(7395));
    setWindowTitle("Verhältnis O/U ober-/unterhalb  der durchschnittlichen WZ-Häufigkeit");
    picButton->setObjectName("picButton(0)");

    Graph1 = new ui::Graph(this);
    Graph1->setObjectName("Graph1");
    Graph1->SetAxisRange(0, 100);

    InfoText = new ui::TextBox(this);
    InfoText->setObjectName("InfoText");
    InfoText->setReadOnly(true);
    InfoText->setGeometry(ToPixels(7560), 0, ToPixels(4215), ToPixels(4815));
    // Mouse presses on a scrolling text control arrive at its viewport, so the filter has to sit
    // there for eventFilter to see them.
    InfoText->viewport()->installEventFilter(this);

    sevFrame1 = new ui::Frame("Verteilung O/U u. Anzahl", this);
    sevFrame1->setObjectName("sevFrame1");
    sevFrame1->resize(ToPixels(2595), ToPixels(1755));
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::TypeWriter);
    for (int u = 0; u < modZF08::kBoxes; ++u) {
        auto* c = new QCheckBox(kDesignCaptions[u], sevFrame1);
        c->setObjectName(ui::ElementName("sevCheck1", u));
        c->setGeometry(ToPixels(120), ToPixels(300 + 240 * u), ToPixels(2400), ToPixels(240));
        // the counts of the captions line up
        c->setFont(fixed);
        // toggled also fires when code changes a box, so a preset refreshes the count too. clicked
        // fires for the user alone, so Preset can tick boxes without clearing its own radio
        // button.
        connect(c, &QCheckBox::toggled, this, [this] { ShowSelectedCount(); });
        connect(c, &QCheckBox::clicked, this, [this] { deselectPresets(); });
        sevCheck1[static_cast<size_t>(u)] = c;
    }

    sevFrame2 = new ui::Frame("Schnellauswahl", this);
    sevFrame2->setObjectName("sevFrame2");
    sevFrame2->resize(ToPixels(1815), ToPixels(1515));
    sevFrame2->setEnabled(false);
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(modZF08::kPresetCaptions[i], sevFrame2);
        o->setObjectName(ui::ElementName("optSAW", i));
        o->setGeometry(ToPixels(120), ToPixels(300 + 300 * i), ToPixels(1500), ToPixels(285));
        connect(o, &QRadioButton::clicked, this, [this, i] { Preset(i); });
        optSAW[static_cast<size_t>(i)] = o;
    }
    connect(sevFrame2, &ui::Frame::FrameClick, this, [this] { deselectPresets(); });

    picButton->resize(ToPixels(6900), ToPixels(1200));
    const char* captions[6] = {"Schli&eßen", "Ab&brechen", "&Filtern", "&Rücknahme", "&Drucken", "Anal&yse"};
    // close (cancel on its place), run (take-back on it), print, analysis
    const int lefts[6] = {5460, 5460, 4020, 4020, 2580, 1140};
    for (int i = 0; i < 6; ++i) {
        cmdButton[static_cast<size_t>(i)]->setText(QString::fromUtf8(captions[i]));
        cmdButton[static_cast<size_t>(i)]->setGeometry(ToPixels(lefts[i]), ToPixels(630), ToPixels(1380),
                                                        ToPixels(450));
    }
    ui::at(cmdButton, ZF08Button::Run)->setEnabled(false);
    ui::at(cmdButton, ZF08Button::Print)->setToolTip("Drucken\ndes angezeigten Diagrammes auf A4 wahlweise senkrecht oder waagrecht.");
    sevProgressBar1->setGeometry(ToPixels(lefts[5]), ToPixels(420), ToPixels(1380), ToPixels(150));
    Label1 = new QLabel("label1", picButton);
    Label1->setObjectName("Label1");
    Label1->setGeometry(ToPixels(1140), ToPixels(60), ToPixels(5700), ToPixels(285));
}

// Does not call the base's LoadFrame, so no saved control values are read back, in step with
// Form_QueryUnload, which saves none.
void ZF08::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    Label1->clear();
    sevProgressBar1->setValue(0);
    InfoText->setPlainText(q(
        "ACHTUNG: \r\nVor der Verwendung dieses Filters, muß der Tipp gefiltert worden sein.\r\n"
        "Da speziell bei Vollsystemen alle Wahlzahlen gleich oft enthalten sind und deshalb nach der Analyse keine "
        "unterschiedlichen Verhältnisse erkennbar sind.\r\n\r\nZu Ausblenden dieser Information klicken Sie darauf."));
    layoutControls();
}

// Replaces the base version without calling it; the refusal to close during a run therefore has to
// be repeated here.
void ZF08::Form_QueryUnload(bool& cancel)
{
    // no control values kept
    if (IsBusy())
        cancel = true;
}

modZF08::Ticks ZF08::Ticks() const
{
    modZF08::Ticks t{};
    for (size_t u = 0; u < t.size(); ++u)
        t[u] = sevCheck1[u]->isChecked();
    return t;
}

// Meant to run inside WhileBusy: only there does Progress() report to the bar and notice the
// cancel button. The old chart is cleared and events are processed first, so the window does not
// show outdated bars during the count.
void ZF08::AnalyseRatios()
{
    Graph1->Clear();
    DoEvents();
    ListName = modZF08::ListName(tiplist::Document::Instance().Path());
    StatusBar1->SetText(4, "Analyse läuft, bitte warten...)");
    // The width in twips follows the text: 100 for each character and two spare ones. A text of 10
    // characters gets (10 + 2) * 100 = 1200.
    auto panel = [this](int p, const std::string& text) {
        StatusBar1->SetText(p, q(text));
        StatusBar1->SetWidth(p, (static_cast<int>(q(text).size()) + 2) * 100);
    };
    panel(1, ListName);
    std::string error;
    const modZF08::AnalyseResult result =
        modZF08::AnalyseRatios(tiplist::Document::Instance().Path(), Analyse, Progress(), &error);
    sevProgressBar1->setValue(0);
    if (result != modZF08::AnalyseResult::Done) {
        // Anything the call had already filled in is dropped, because OtherButton reads wzCount
        // afterwards to decide whether Run and the presets open. A cancelled analysis ends without
        // a message; an empty list and a failure each get their own.
        Analyse = modZF08::Analyse{};
        StatusBar1->SetText(4, "Analyse abgebrochen!");
        if (result == modZF08::AnalyseResult::Aborted)
            return;
        if (result == modZF08::AnalyseResult::Empty)
            modSevMsgbox::ShowMsgBox("Die Tippliste enthält keine Tippreihen.\r\nOhne Tippreihen gibt es keinen "
                                     "Durchschnitt; die Analyse wurde beendet.",
                                     modSevMsgbox::vbInformation, "Keine Tippreihen");
        else
            modSevMsgbox::ShowMsgBox(tiplist::Document::Instance().Path().empty()
                                         ? "Laden Sie zunächst einen Tipp und\r\nstarten Sie danach die Analyse."
                                         : error,
                                     modSevMsgbox::vbInformation, "Kein Tipp geladen");
        return;
    }
    panel(2, "WZ-Anz: " + std::to_string(Analyse.wzCount));
    panel(3, "Durchschnitt: " + ModTools::FormatAnzahl(Analyse.mean));
    for (int u = 0; u < modZF08::kBoxes; ++u)
        sevCheck1[static_cast<size_t>(u)]->setText(q(modZF08::Caption(u, Analyse.classCount)));
    DrawRatioGraph();
    // New counts change the sum without any box being toggled, so no signal would refresh the
    // label here.
    ShowSelectedCount();
    StatusBar1->SetText(4, "Analyse beendet.");
}

// Draws from the stored Analyse and ListName without counting again. The whole chart is rebuilt
// between Suspend and Resume, so its half-filled states are not meant to be drawn.
void ZF08::DrawRatioGraph()
{
    const auto bars = modZF08::Bars(Analyse.classCount);
    Graph1->Suspend();
    Graph1->Clear();
    Graph1->SetSeriesCount(1);
    Graph1->SetPointCount(modZF08::kBoxes);
    for (int i = 0; i < modZF08::kBoxes; ++i) {
        // Chart points count from 1 and bars from 0: bars[0] becomes point 1 and bars[5] point 6.
        Graph1->SetLabel(i + 1, q(bars[static_cast<size_t>(i)].label));
        Graph1->SetValue(1, i + 1, bars[static_cast<size_t>(i)].value);
        Graph1->SetValueText(1, i + 1, q(bars[static_cast<size_t>(i)].valueText));
    }
    Graph1->SetTitle(q(modZF08::GraphTitle()), 8, true);
    Graph1->SetFooter(q(modZF08::GraphFooter(ListName, Analyse.wzCount, Analyse.mean)), 8, false);
    Graph1->Resume();
}

// Sums the counts of the ticked boxes. The label stays empty when the sum is 0, be it that nothing
// is ticked or that the ticked ratios have no rows.
void ZF08::ShowSelectedCount()
{
    Label1->clear();
    const int64_t sum = modZF08::SelectedCount(Ticks(), Analyse.classCount);
    if (sum > 0)
        Label1->setText(q("Tipp-Anzahl gewählter Verteilungen: " + ModTools::FormatAnzahl(sum)));
}

void ZF08::PrintRatioGraph()
{
    zusatzfilter::PrintGraph(Graph1, "Zusatzfilter ZF08: Verhältnis über/unter Durchschnitt", ui::at(cmdButton, ZF08Button::Print));
}

// Clears all boxes before ticking those of the preset, so earlier ticks do not mix with it. Each
// change fires toggled, and the label ends on the sum of the final selection.
void ZF08::Preset(int index)
{
    for (QCheckBox* c : sevCheck1)
        c->setChecked(false);
    for (int u : modZF08::kPresetBoxes[static_cast<size_t>(index)])
        sevCheck1[static_cast<size_t>(u)]->setChecked(true);
}

// Qt does not let the checked button of an exclusive group be unchecked, so the exclusivity is
// lifted for the moment of the change and then restored.
void ZF08::deselectPresets()
{
    for (QRadioButton* o : optSAW) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

std::string ZF08::SettingsText()
{
    return modZF08::SettingsText(Ticks(), Analyse.mean);
}

// Checks and asks everything before the run starts: ticks, name, target, then replacement. Each
// refusal returns before WhileBusy, so LastZF08Run still holds the previous run.
void ZF08::RunClick()
{
    if (IsBusy())
        return;
    // One copy of the ticks serves both the check and the run, so the filter works with the
    // selection that was checked.
    const modZF08::Ticks ticks = Ticks();
    if (!modZF08::AnyTicked(ticks)) {
        modSevMsgbox::ShowMsgBox("Bitte wählen Sie mindestens eine Filteroption und\r\n"
                                 "starten Sie die Filterfunktion erneut.",
                                 modSevMsgbox::vbInformation, "Keine Filteroption gewählt");
        return;
    }
    const std::string answer = modSevMsgbox::InputBox("Wie soll die neue Tippliste heißen?",
                                                      "In neue Tippliste filtern",
                                                      modZF08::ListName(tiplist::Document::Instance().Path()));
    // Catches an empty answer as well as one made only of spaces; a name with any other character
    // goes on to NewList.
    if (answer.find_first_not_of(' ') == std::string::npos) {
        modSevMsgbox::ShowMsgBox("Während des Filtervorganges ist ein Fehler aufgetreten!\r\n"
                                 "Die Filterung konnte nicht durchgeführt werden!",
                                 modSevMsgbox::vbCritical, "Unbekannter Fehler!");
        return;
    }
    const modZF08::Target target = modZF08::NewList(tiplist::Document::Instance().Path(), answer);
    if (!target.error.empty()) {
        modSevMsgbox::ShowMsgBox(target.error, modSevMsgbox::vbExclamation, "In neue Tippliste filtern");
        return;
    }
    // The second button, No, is the default, so pressing Enter by reflex keeps the existing list.
    if (target.exists
        && modSevMsgbox::ShowMsgBox("Die Tippliste " + target.list + " gibt es bereits.\r\nSoll sie ersetzt werden?",
                                    modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion | modSevMsgbox::vbDefaultButton2,
                                    "In neue Tippliste filtern")
               != modSevMsgbox::vbYes)
        return;
    // Taken before the run begins, since it reads the check boxes and the mean from the window.
    const std::string settings = SettingsText();
    WhileBusy([&] {
        StatusBar1->SetText(4, "Status: Filterung läuft, bitte warten...");
        BarPanels panels(StatusBar1);
        modZF08::RunOptions o;
        o.status = &panels;
        o.progress = Progress();
        o.wahlzahlen = tiplist::entries::CheckWahlzahlen;
        const tiplist::Document& doc = tiplist::Document::Instance();
        LastZF08Run = modZF08::RunFilter(doc.Path(), doc.Companion(), Analyse, ticks, target, settings, o);
    });
    // Shown after WhileBusy has ended, so the window is no longer busy behind the message. Other
    // outcomes get no message here and can be read through LetzterLauf.
    if (LastZF08Run.outcome == modZF08::Outcome::FileError)
        modSevMsgbox::ShowMsgBox("Beim Filtern ist ein Dateifehler aufgetreten:\r\n" + LastZF08Run.error
                                     + "\r\nDie neue Tippliste wurde nicht geschrieben.",
                                 modSevMsgbox::vbCritical, "Dateifehler");
}

// Moves the bar from its first place above Analyse (1140) to above Run (4020), whichever button is
// clicked; height and size stay.
void ZF08::BeforeButton(int)
{
    const QRect r = ui::at(cmdButton, ZF08Button::Run)->geometry();
    sevProgressBar1->setGeometry(r.left(), sevProgressBar1->y(), sevProgressBar1->width(), sevProgressBar1->height());
}

void ZF08::OtherButton(int index)
{
    if (IsBusy())
        return;
    if (index == ui::col(ZF08Button::Print)) {
        PrintRatioGraph();
    } else if (index == ui::col(ZF08Button::Analyse)) {
        // Run is locked for the whole analysis and reopened only by its result, so a cancelled or
        // failed one cannot leave it enabled from an earlier list.
        ui::at(cmdButton, ZF08Button::Run)->setEnabled(false);
        WhileBusy([this] { AnalyseRatios(); });
        // a list without rows has no mean: nothing to filter or preset
        ui::at(cmdButton, ZF08Button::Run)->setEnabled(Analyse.wzCount > 0);
        sevFrame2->setEnabled(Analyse.wzCount > 0);
    }
}

// A click hides the notice, and nothing in this class shows it again. The event is still passed to
// the base.
bool ZF08::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == InfoText->viewport() && event->type() == QEvent::MouseButtonPress)
        InfoText->setVisible(false);
    return frmZusatzfilter::eventFilter(watched, event);
}

// The order matters: the chart's height is taken from the new position of sevFrame1, so the frame
// has to be moved first. The lower limit of 0 keeps sizes and positions from turning negative in a
// very small window.
void ZF08::layoutControls()
{
    LayoutBottom();
    const int statusH = StatusBar1->sizeHint().height();
    const int inner = height();
    sevFrame1->move(ToPixels(60), std::max(0, inner - (sevFrame1->height() + statusH)));
    Graph1->setGeometry(ToPixels(60), ToPixels(60), std::max(0, width() - ToPixels(120)),
                        std::max(0, sevFrame1->y() - ToPixels(120)));
    sevFrame2->move(sevFrame1->width() + ToPixels(120), std::max(0, inner - (sevFrame2->height() + statusH)));
    // The notice overlaps the chart and has to lie above it to be read and clicked.
    InfoText->raise();
}

void ZF08::resizeEvent(QResizeEvent* e)
{
    frmZusatzfilter::resizeEvent(e);
    if (!isMinimized())
        layoutControls();
}

// The window is a local object: its ticks, analysis and last result end with this call, and the
// next call starts afresh.
void ShowZF08()
{
    ZF08 f;
    ui::ToolHost::showModal(f);
}

} // namespace zusatzfilter
