/*
 * Turns a period picked in two combo boxes into counts of the drawn numbers, a bar chart and the
 * criterion of a filter run. A changed entry, the step buttons and a new limit all end in recount,
 * which resolves the period, reads the draw file and redraws. Zahlenzaehler and Filtergrenze are
 * the shared state: the chart shows them and Criterion hands on the same values, so a run filters
 * by the last count. Two flags guard the handlers: Geladen stays false until loading is over, and
 * counting_ is true while code moves the boxes itself.
 */
#include "filters/zusatz/ZF04.h"
#include "platform/ui/QtText.h"

#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "draws/ZiehungsZeitraum.h"
#include "draws/modComboLoader.h"
#include "platform/Twips.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/WaitCursor.h"
#include "platform/profile.h"
#include "core/FileErrorBox.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace zusatzfilter {

namespace {

using Twips::ToPixels;

constexpr frmZusatzfilter::Layout kZF04Layout =
    frmZusatzfilter::LayoutOf<ZF04Button>("ZF04", "Controls ZF04", 4, true, -1);

using ui::q;

// Narrowed to int because the callers multiply it into a panel width.
int CharCount(const std::string& s)
{
    return static_cast<int>(vb::CharCount(s));
}

} // namespace

// The window is resized before its children exist. Qt holds back the resize event of a hidden
// widget until it is shown, so layoutControls finds its pointers set.
ZF04::ZF04(QWidget* parent) : frmZusatzfilter(kZF04Layout, parent)
{
    resize(ToPixels(13110), ToPixels(6855));

    Graph1 = new ui::Graph(this);
    Graph1->setObjectName("Graph1");

    picOptions = new QWidget(this);
    picOptions->setObjectName("picOptions");
    picOptions->resize(ToPixels(4200), ToPixels(900));
    sevFrame2 = new ui::Frame("Auswertungszeitraum von - bis", picOptions);
    sevFrame2->setObjectName("sevFrame2");
    sevFrame2->setGeometry(ToPixels(60), ToPixels(30), ToPixels(3000), ToPixels(810));
    cmbVON = new QComboBox(sevFrame2);
    cmbVON->setObjectName("cmbVON");
    cmbVON->setGeometry(ToPixels(90), ToPixels(330), ToPixels(1380), ToPixels(375));
    cmbBis = new QComboBox(sevFrame2);
    cmbBis->setObjectName("cmbBis");
    cmbBis->setGeometry(ToPixels(1530), ToPixels(330), ToPixels(1380), ToPixels(375));
    const char* steps[2] = {"-1", "+1"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(steps[i], picOptions);
        b->setObjectName(ui::ElementName("Command1", i));
        b->setAutoDefault(false);
        b->setGeometry(ToPixels(3120 + 540 * i), ToPixels(360), ToPixels(495), ToPixels(450));
        // Index 0 steps back by one draw and index 1 forward; the index is captured by value
        // because the loop variable is gone when the click comes.
        connect(b, &QPushButton::clicked, this,
                [this, i] { MovePeriod(static_cast<ZF04Schritt>(i) == ZF04Schritt::Zurueck ? -1 : 1); });
        Command1[static_cast<size_t>(i)] = b;
    }

    picButton->resize(ToPixels(8400), ToPixels(900));
    sevFrame1 = new ui::Frame("Verhältnis über/unter Filtergrenze", picButton);
    sevFrame1->setObjectName("sevFrame1");
    sevFrame1->setGeometry(ToPixels(60), ToPixels(30), ToPixels(4500), ToPixels(810));
    // Box j carries the label kVerhaeltnis[j], and ticks() reports it at the same position j. The
    // sixth box ends at 120 + 720 * 5 + 690 = 4410, inside the frame's width of 4500.
    for (int j = 0; j < 6; ++j) {
        auto* c = new QCheckBox(modZF04::kVerhaeltnis[j], sevFrame1);
        c->setObjectName(ui::ElementName("chkVerhältnis", j));
        c->setGeometry(ToPixels(120 + 720 * j), ToPixels(360), ToPixels(690), ToPixels(300));
        chkVerhaeltnis[static_cast<size_t>(j)] = c;
    }
    connect(sevFrame1, &ui::Frame::FrameClick, this, [this] { AskSperrzahlen(); });
    // close (the cancel button on its place during a run), run (take-back on it)
    const int lefts[4] = {6960, 6960, 5400, 5400};
    for (int i = 0; i < 4; ++i)
        cmdButton[static_cast<size_t>(i)]->setGeometry(ToPixels(lefts[i]), ToPixels(330), ToPixels(1380),
                                                        ToPixels(450));
    // There is no count to filter by yet; DrawJahrestrend enables the button.
    ui::at(cmdButton, ZF04Button::Run)->setEnabled(false);
    ui::at(cmdButton, ZF04Button::Close)->setToolTip("Schließen\ndes Filters");
    ui::at(cmdButton, ZF04Button::Cancel)->setToolTip("Abbrechen\nder Filterfunktion");
    ui::at(cmdButton, ZF04Button::Run)->setToolTip("Filtern\ndes Tipp gemäß den gewählten Verhältnissen große zu kleine Zahlen");
    ui::at(cmdButton, ZF04Button::TakeBack)->setToolTip("Rücknahme\nder Filterung");
    sevProgressBar1->setGeometry(ToPixels(5400), ToPixels(180), ToPixels(2940), ToPixels(90));

    // The panel number is ignored, so a click on any panel that reports one asks for the limit.
    connect(StatusBar1, &ui::StatusBar::PanelClick, this, [this](int) { ChangeFiltergrenze(); });

    zeitraum_ = new draws::ZiehungsZeitraum(this, cmbVON, cmbBis);
    for (QComboBox* c : {cmbVON, cmbBis}) {
        // a chosen entry (also a completed week code) recounts at once
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (Geladen && !counting_)
                recount();
        });
        c->installEventFilter(this);
    }
}

// The order matters: the boxes are filled before a start can be chosen by their count, and the
// limit is read before the first recount because the bars and the axis depend on it.
void ZF04::Form_Load()
{
    LoadFrame();
    setWindowTitle("ZF04 - Jahrestrend");
    StatusBar1->SetText(4, "zum Ändern der Filtergrenze hier klicken!");
    if (ui::clsToolTipDeluxe* tips = CreateTips(true))
        tips->AddControl(sevFrame1, "Hier klicken wenn Sie einzelne Zahlen blockieren möchten");
    zeitraum_->Fill();
    // the latest 52 draws (all of them when there are fewer)
    counting_ = true;
    // With 200 entries the start is index 148, and 148 to 199 are 52 draws. With 30 entries the
    // difference is negative and the start becomes index 0.
    cmbVON->setCurrentIndex(std::max(0, cmbBis->count() - modZF04::kDefaultDraws));
    counting_ = false;
    if (QScreen* s = screen()) {
        const QRect a = s->availableGeometry();
        move(a.center() - rect().center());
        ui::KeepInWorkArea(this);
    }
    Filtergrenze = modZF04::ReadFiltergrenze(gHauptIni);
    // From here on a change in the boxes recounts by itself.
    Geladen = true;
    recount();
}

void ZF04::recount()
{
    GetZiehungBereich();
    ShowPeriodStatus();
    CountJahrestrend();
}

// Takes the range from the two boxes into ZhgVon, ZhgBis and ZhgAnzahl. counting_ is set around
// the call so that a box moved by Waehle does not start a recount from inside this one.
void ZF04::GetZiehungBereich()
{
    counting_ = true;
    const auto bereich = zeitraum_->Waehle();
    counting_ = false;
    ZhgVon = bereich.von;
    ZhgBis = bereich.bis;
    ZhgAnzahl = bereich.anzahl;
}

void ZF04::ShowPeriodStatus()
{
    StatusBar1->SetText(1, q(std::to_string(ZhgAnzahl) + " Ziehungen"));
    const std::string p2 = "Filtergrenze = " + std::to_string(Filtergrenze);
    StatusBar1->SetText(2, q(p2));
    // The panel grows with its text: "Filtergrenze = 7" has 16 characters and gets 16 * 90 + 180 =
    // 1620.
    StatusBar1->SetWidth(2, CharCount(p2) * 90 + 180);
}

// Resolves the period itself, so it can also be called without recount. A file that cannot be read
// is reported in panel 4 instead of a message box, and the drawing and the step buttons are still
// brought up to date.
void ZF04::CountJahrestrend()
{
    ui::WaitCursor wait;
    GetZiehungBereich();
    ShowPeriodStatus();
    std::string error;
    if (!modZF04::CountJahrestrend(gZiehungsDatei, ZhgVon, ZhgBis, Zahlenzaehler, &error))
        StatusBar1->SetText(4, q(FileErrorBox::Unreadable("Die Ziehungsdatei", gZiehungsDatei, 0,
                                                          lesegrenzen::kZiehungsSaetze, error)));
    DrawJahrestrend();
    UpdatePeriodButtons();
}

void ZF04::DrawJahrestrend()
{
    const auto bars = modZF04::Bars(Zahlenzaehler, Filtergrenze);
    // Suspend and Resume enclose the whole rebuild, so the chart is changed as one step; an early
    // return between them would leave it suspended.
    Graph1->Suspend();
    Graph1->Clear();
    Graph1->SetSeriesCount(1);
    Graph1->SetPointCount(static_cast<int>(bars.size()));
    for (size_t i = 0; i < bars.size(); ++i) {
        // The chart numbers its points from 1, the vector from 0.
        const int k = static_cast<int>(i) + 1;
        Graph1->SetLabel(k, q(bars[i].label));
        Graph1->SetValue(1, k, bars[i].value);
        Graph1->SetValueText(1, k, q(bars[i].valueText));
        Graph1->SetHint(1, k, q(bars[i].hint));
    }
    Graph1->SetTitle(q(modZF04::Title(gLotterie)), 11, false);
    Graph1->SetFooter(q(modZF04::Footer(cmbVON->currentText().toStdString(), cmbBis->currentText().toStdString(),
                                        ZhgAnzahl)),
                      9, false);
    // The axis is worked out from the counts and the limit together, so it has to be set again
    // whenever either changes.
    const auto [lo, hi] = modZF04::AxisRange(Zahlenzaehler, Filtergrenze);
    Graph1->SetAxisRange(lo, hi);
    Graph1->Resume();
    const std::string p2 = "Filtergrenze = " + std::to_string(Filtergrenze);
    StatusBar1->SetText(2, q(p2));
    StatusBar1->SetWidth(2, CharCount(p2) * 90 + 180);
    ui::at(cmdButton, ZF04Button::Run)->setEnabled(true);
}

// Back needs room below the start, forward needs room above the end. Thus a step from an enabled
// button moves both ends and keeps the length of the period. With empty boxes the index is -1 and
// the count 0, and both buttons are off.
void ZF04::UpdatePeriodButtons()
{
    ui::at(Command1, ZF04Schritt::Zurueck)->setEnabled(cmbVON->currentIndex() > 0);
    ui::at(Command1, ZF04Schritt::Vor)->setEnabled(cmbBis->currentIndex() < cmbBis->count() - 1);
}

// Moves both ends by step and recounts once at the end; without counting_ each box would start a
// recount of its own, the first with only one end moved.
void ZF04::MovePeriod(int step)
{
    counting_ = true;
    for (QComboBox* c : {cmbVON, cmbBis}) {
        // The inner max keeps the upper bound at 0 for an empty box, since std::clamp needs a
        // lower bound that is not above the upper one.
        const int i = std::clamp(c->currentIndex() + step, 0, std::max(0, c->count() - 1));
        c->setCurrentIndex(i);
        c->setEditText(c->itemText(i));
    }
    counting_ = false;
    if (Geladen)
        recount();
}

// The blocked numbers go into the criterion of the next run but not into the counts, so no recount
// follows.
void ZF04::AskSperrzahlen()
{
    const std::string answer = std::string(vb::Trim(modSevMsgbox::InputBox(
        "Wenn einzelne Zahlen blockiert werden, ist die fehlerfrei Funktionsweise des Filters gefährdet.\r\n"
        "Wenn Sie dennoch einzelne Zahlen blockieren möchten, geben Sie diese durch Leerzeichen getrennt ein.",
        "Filternausnahmen (= blockierte Zahlen", Sperrzahlen)));
    // An answer of blanks counts as empty too: it lifts all blocks and clears the panel.
    if (answer.empty()) {
        Sperrzahlen.clear();
        StatusBar1->SetText(3, {});
        return;
    }
    Sperrzahlen = modZF04::ParseSperrzahlen(answer);
    const std::string p3 = "FA: " + Sperrzahlen;
    StatusBar1->SetText(3, q(p3));
    StatusBar1->SetWidth(3, CharCount(p3) * 100 + 100);
    StatusBar1->SetToolTip(3, "Filterausnahme(n)");
}

// Refused during a run, whose criterion was built with the present limit. An answer that fails
// IsLimitAnswer changes nothing.
void ZF04::ChangeFiltergrenze()
{
    if (IsBusy())
        return;
    const std::string answer = modSevMsgbox::InputBox("Wo soll die neue Filtergrenze sein?", "ZF04-Filtergrenze ändern",
                                                      std::to_string(Filtergrenze));
    if (!modZF04::IsLimitAnswer(answer))
        return;
    platform::profile::Document ini(gHauptIni);
    if (!ini.Set("ZUSATZFILTER", "ZF04", answer) || !ini.Commit())
        FileErrorBox::Show("ZF04-Filtergrenze ändern", gHauptIni, ini.ErrorNumber(),
                           "Die Filtergrenze konnte nicht gespeichert werden.");
    // The limit is read back from the INI instead of taken from the answer, so the member follows
    // what the file yields even when saving failed.
    Filtergrenze = modZF04::ReadFiltergrenze(gHauptIni);
    recount();
}

modZF04::Ticks ZF04::ticks() const
{
    modZF04::Ticks t{};
    for (size_t j = 0; j < t.size(); ++j)
        t[j] = chkVerhaeltnis[j]->isChecked();
    return t;
}

// Built from the counts in memory; the draw file is not read again here.
modZusatzfilter::Criterion ZF04::Criterion()
{
    return modZF04::Jahrestrend(Zahlenzaehler, Filtergrenze, Sperrzahlen, ticks());
}

std::string ZF04::SettingsText()
{
    return modZF04::SettingsText(cmbVON->currentText().toStdString(), cmbBis->currentText().toStdString(), ticks());
}

// Entering a box selects its text; leaving it after loading resolves the period and refreshes the
// panels. The event is passed on in either case, so the combo box still handles its own focus.
bool ZF04::eventFilter(QObject* watched, QEvent* event)
{
    for (QComboBox* c : {cmbVON, cmbBis}) {
        if (watched != c)
            continue;
        if (event->type() == QEvent::FocusIn) {
            modComboLoader::SelectAllText(c);
        } else if (event->type() == QEvent::FocusOut && Geladen) {
            GetZiehungBereich();
            ShowPeriodStatus();
        }
    }
    return frmZusatzfilter::eventFilter(watched, event);
}

// LayoutBottom must come first, because the top of picButton decides where the options sit and how
// much height is left for the chart. In a very small window the chart shrinks to 0 instead of
// getting a negative size.
void ZF04::layoutControls()
{
    LayoutBottom();
    const int top = picButton->y();
    picOptions->move(0, top);
    Graph1->setGeometry(ToPixels(60), ToPixels(60), std::max(0, width() - ToPixels(120)),
                        std::max(0, top - ToPixels(120)));
}

void ZF04::resizeEvent(QResizeEvent* e)
{
    frmZusatzfilter::resizeEvent(e);
    if (!isMinimized())
        layoutControls();
}

// The form lives only for this call: the period and the blocked numbers start afresh at each
// opening, while the limit comes back from the INI.
void ShowZF04()
{
    ZF04 f;
    ui::ToolHost::showModal(f);
}

} // namespace zusatzfilter
