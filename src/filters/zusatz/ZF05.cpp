/*
 * Filters by four groups of numbers: the latest draw, its neighbours, the user's favourites and
 * the recommended numbers. Each group has a tick in its frame, a list, a minimum and a maximum,
 * and frames_, boxes_, members_ and changed_ are all indexed by the same group number. Loading
 * restores ticks and limits, activation fills the lists, and leaving an edited list normalises it
 * and rebuilds its members. For a run, Criterion rebuilds the members from the texts and turns
 * them into rules; it also keeps the settings text that SettingsText returns later.
 */
#include "filters/zusatz/ZF05.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/QtText.h"

#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "draws/modComboLoader.h"
#include "platform/ui/KeyFilter.h"
#include "platform/Twips.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/WaitCursor.h"
#include "tiplist/ResultFile.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextCursor>

namespace zusatzfilter {

namespace {

using Twips::ToPixels;
using namespace modNachbarzahlen;

constexpr frmZusatzfilter::Layout kZF05Layout =
    frmZusatzfilter::LayoutOf<ZF05Button>("ZF05", "Controls ZF05", 5, false, -1);

using ui::q;

std::string text(const QLineEdit* e)
{
    return e->text().toStdString();
}

const char* const kHelp =
    "empfohlene Zahlen:\r\n"
    "Aufgrund eines komplexen Verfahrens, wobei die Häufigkeit der Ziehungsintervalle "
    "pro Zahl berücksichtigt wird, werden Zahlen vorgeschlagen, welche nach diesem "
    "ausgefeilten Verfahren in der nächsten Ziehung als 'fällig' eingestuft werden.\r\n"
    "Für die Berechnung kann die 'Intensität' eingestellt werden, was zu einer "
    "unterschiedlichen Anzahl empfohlener Zahlen führt.\r\n"
    "\r\n"
    "persönliche Favoriten:\r\n"
    "Hier können Sie Ihre eigene Favoritenzahlen vorschlagen.\r\n"
    "\r\n"
    "letzte Ziehungszahlen:\r\n"
    "Die Gewinnzahlenreihe der letzten Ziehung wird hier geladen.\r\n"
    "\r\n"
    "Nachbarzahlen:\r\n"
    "Von den angezeigten Ziehungszahlen werden die Nachbarzahlen gebildet.\r\n"
    "Besonderheit:\r\n"
    "Die Nachbarzahlen der Zahl 1 ist neben der 2 auch die 50, "
    "genauso sind die Zahle 49 und die Zahl 1 die Nachbarn der Zahl 50.";

// In group order, as frames_ is; fillEmpfohlen replaces the last caption by one with the count.
const char* const kFrameCaptions[kGroups] = {
    "(Z) - Ziehungszahlen einbeziehen", "(N) - Nachbarzahlen der Ziehungszahlen - in die Filterung einbeziehen",
    "(P) - persönliche Favoriten  - einbeziehen", "(E) - empfohlene Zahlen - in die Filterung einbeziehen"};

// Reads gLotterie at the time of the call, so the caption names the lottery in use then.
std::string Empfohlen(int count)
{
    return "Aufgrund aller bisherigen Ziehungen im " + gLotterie + " empfohlene Zahlen(" + std::to_string(count)
           + ") - in die Filterung einbeziehen";
}

} // namespace

ZF05::ZF05(QWidget* parent) : frmZusatzfilter(kZF05Layout, parent)
{
    setWindowTitle("Nachbarzahlen");
    resize(ToPixels(14760), ToPixels(7395));
    setMinimumSize(ToPixels(8000), ToPixels(6000));

    sevText1 = new ui::TextBox(this);
    sevText1->setObjectName("sevText1");
    sevText1->move(ToPixels(60), ToPixels(60));

    sevFrame5 = new ui::Frame({}, this);
    sevFrame4 = new ui::Frame({}, this);
    sevFrame3 = new ui::Frame({}, this);
    sevFrame2 = new ui::Frame({}, this);
    // These four arrays run in the same group order. Swapping entries in just one of them would
    // attach a list to the wrong frame, rule or name.
    frames_ = {sevFrame2, sevFrame3, sevFrame4, sevFrame5};
    const char* frameNames[kGroups] = {"sevFrame2", "sevFrame3", "sevFrame4", "sevFrame5"};
    const char* boxNames[kGroups] = {"txtZHG", "txtNachbar", "txtFavoriten", "txtHNumber"};
    std::array<QLineEdit*, 3>* arrays[kGroups] = {&txtZHG, &txtNachbar, &txtFavoriten, &txtHNumber};
    for (int g = 0; g < kGroups; ++g) {
        ui::Frame* f = frames_[static_cast<size_t>(g)];
        f->setObjectName(frameNames[g]);
        f->SetHeaderCheck(true);
        f->SetCaption(QString::fromUtf8(kFrameCaptions[g]));
        f->resize(ToPixels(7000), ToPixels(795));
        connect(f, &ui::Frame::Click, this, [this] { UpdateFilterButton(); });
        // Box 0 is the list, box 1 the minimum and box 2 the maximum; the last two hold a single
        // digit.
        for (int i = 0; i < 3; ++i) {
            auto* e = new QLineEdit(f);
            e->setObjectName(ui::ElementName(boxNames[g], i));
            e->setGeometry(0, ToPixels(330), ToPixels(315), ToPixels(315));
            if (i > 0) {
                e->setMaxLength(1);
                e->setAlignment(Qt::AlignCenter);
            }
            e->installEventFilter(this);
            const auto group = static_cast<Group>(g);
            // textEdited comes from typing only, not from setText, so lists filled by the program
            // do not count as changed.
            connect(e, &QLineEdit::textEdited, this, [this, group] { changed_[group] = true; });
            // Comes on Enter or when the focus leaves. An emptied minimum falls back to 0 and an
            // emptied maximum to 1, the lowest digits their key filters accept.
            connect(e, &QLineEdit::editingFinished, this, [this, group, i, e] {
                if (i == 0)
                    listLeft(group);
                else if (vb::Trim(text(e)).empty())
                    e->setText(i == 1 ? "0" : "1");
            });
            // A long list may not fit its box, so the tooltip carries the whole of it.
            if (i == 0)
                connect(e, &QLineEdit::textChanged, e,
                        [e](const QString& t) { e->setToolTip(t.trimmed()); });
            (*arrays[g])[static_cast<size_t>(i)] = e;
            // The same widget is reachable by group through boxes_ and by name through its txt
            // array.
            boxes_[static_cast<size_t>(g)][static_cast<size_t>(i)] = e;
        }
    }

    picButton1 = new QWidget(this);
    picButton1->setObjectName("picButton(1)");
    picButton1->resize(ToPixels(4200), ToPixels(870));
    sevFrameIntens = new ui::Frame(QString::fromUtf8("Intensität"), picButton1);
    sevFrameIntens->setObjectName("sevFrameIntens");
    sevFrameIntens->setGeometry(ToPixels(60), ToPixels(30), ToPixels(4080), ToPixels(810));
    Slider1 = new QSlider(Qt::Horizontal, sevFrameIntens);
    Slider1->setObjectName("Slider1");
    Slider1->setRange(0, 10);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(1);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setValue(3);
    Slider1->setGeometry(ToPixels(120), ToPixels(300), ToPixels(3840), ToPixels(450));
    // The list belongs to the intensity it was computed with, so a move of the slider empties it
    // and turns filtering off. A new analysis fills it again and enables the button; a click on a
    // frame with some group ticked enables it as well.
    connect(Slider1, &QSlider::valueChanged, this, [this] {
        ui::at(cmdButton, ZF05Button::Run)->setEnabled(false);
        ui::at(cmdButton, ZF05Button::Analyse)->setEnabled(true);
        txtHNumber[0]->clear();
        setIntensCaption();
    });

    // the buttons left to right: Analyse, Filtern (Rücknahme on it),
    // Abbrechen, Schließen
    picButton->setObjectName("picButton(0)");
    picButton->resize(ToPixels(6300), ToPixels(870));
    // The buttons are 1500 wide at steps of 1560, so the rightmost ends at 4740 + 1500 = 6240
    // inside the panel's 6300. The value 1620 occurs twice because Rücknahme lies on Filtern.
    const int lefts[5] = {4740, 3180, 1620, 60, 1620};
    for (int i = 0; i < 5; ++i)
        cmdButton[static_cast<size_t>(i)]->setGeometry(ToPixels(lefts[i]), ToPixels(375), ToPixels(1500),
                                                        ToPixels(435));
    ui::at(cmdButton, ZF05Button::Analyse)->setText("Anal&yse");
    ui::at(cmdButton, ZF05Button::Analyse)->setToolTip("Analyse\nder Ziehungsergebnisse");
    ui::at(cmdButton, ZF05Button::Run)->setToolTip("Filtern\ndes Tipps");
    ui::at(cmdButton, ZF05Button::TakeBack)->setToolTip("Rücknahme\nder Filterung");
    ui::at(cmdButton, ZF05Button::Cancel)->setToolTip("Abbrechen\nder Filterung");
    ui::at(cmdButton, ZF05Button::Close)->setToolTip("Schließen \ndes Filterfensters");
    sevProgressBar1->setGeometry(ToPixels(60), ToPixels(120), ToPixels(1500), ToPixels(195));
    sevProgressBar2 = new ui::ProgressBar(picButton);
    sevProgressBar2->setObjectName("sevProgressBar2");
    sevProgressBar2->setTextVisible(false);
    // It sits above the filter button and shows the run, while sevProgressBar1 sits above the
    // analysis button and shows the analysis.
    sevProgressBar2->setGeometry(ToPixels(1620), ToPixels(120), ToPixels(1500), ToPixels(195));
}

void ZF05::Form_Load()
{
    LoadFrame();
    setWindowTitle("ZF05 - Nachbarzahlen");
    // the intensity is not kept: every opening starts at 3
    {
        // Without the blocker a changed value would run the slider's handler, which turns
        // filtering off and clears the recommended list. The caption normally set there is
        // therefore set by hand below.
        const QSignalBlocker block(Slider1);
        Slider1->setValue(3);
    }
    setIntensCaption();
    if (ui::clsToolTipDeluxe* tips = CreateTips(false)) {
        for (QLineEdit* e : {txtZHG[1], txtFavoriten[1], txtNachbar[1], txtHNumber[1]})
            tips->AddControl(e, "Minimum 0-5 (empfohlen 1)");
        for (QLineEdit* e : {txtZHG[2], txtFavoriten[2]})
            tips->AddControl(e, "Maximum 1-6 (empfohlen 2)");
        for (QLineEdit* e : {txtNachbar[2], txtHNumber[2]})
            tips->AddControl(e, "Maximum 1-6 (empfohlen 3)");
        tips->AddControl(sevFrameIntens, "durch Bewegen des Schiebereglers nach recht und erneuter\n"
                                         "Analyse, werden mehr Zahlen in der obersten Reihe vorgeschlagen");
    }
    sevProgressBar1->setValue(0);
    sevProgressBar2->setValue(0);
    // Criterion writes this entry, so the ticks and limits come back as they were at the last
    // filtering.
    setSettings(ParseCheckStatus(modSubroutinen::ReadIni("Favoriten", "CheckStatus", "", gHauptIni)));
    sevText1->setPlainText(QString::fromUtf8(kHelp).replace("\r\n", "\n"));
    QTextCursor c = sevText1->textCursor();
    c.setPosition(0);
    sevText1->setTextCursor(c);
}

// The lists are filled here and not in Form_Load, which restores just the ticks and limits.
void ZF05::Form_Activate()
{
    LoadGroups();
    setIntensCaption();
}

// Closing is refused while a run is busy. The boxes have to be blanked before the base class is
// called.
void ZF05::Form_QueryUnload(bool& cancel)
{
    if (IsBusy()) {
        cancel = true;
        return;
    }
    // the lists are not kept: a blank goes to Controls.ini for them
    for (size_t g = 0; g < kGroups; ++g)
        boxes_[g][0]->setText(" ");
    sevText1->setPlainText(" ");
    frmZusatzfilter::Form_QueryUnload(cancel);
}

void ZF05::setIntensCaption()
{
    sevFrameIntens->SetCaption(QString::fromUtf8("Intensität ") + QString::number(Slider1->value()));
}

// Reads the ticks and limits as they stand on the form; the limits stay text until Criterion
// converts them. setSettings is the way back, and neither touches the lists.
Settings ZF05::settings() const
{
    Settings s;
    for (size_t g = 0; g < kGroups; ++g)
        s[g] = {frames_[g]->Value() == 1, text(boxes_[g][1]), text(boxes_[g][2])};
    return s;
}

void ZF05::setSettings(const Settings& s)
{
    for (size_t g = 0; g < kGroups; ++g) {
        frames_[g]->SetValue(s[g].ticked ? 1 : 0);
        boxes_[g][1]->setText(q(s[g].minimum));
        boxes_[g][2]->setText(q(s[g].maximum));
    }
}

// Reads the latest draw, derives its neighbours and fetches the stored favourites, then has the
// recommendation computed. A count of 0 or less from LatestDraw empties the first two lists.
// Favourites and recommended numbers get no members at this point; Criterion builds them from the
// texts before a run.
void ZF05::LoadGroups()
{
    members_ = {};
    ui::WaitCursor wait;
    StatusBar1->SetText(4, "Ziehungsdaten werden geladen, bitte warten...");
    ZiehungSatz last;
    const int32_t count = LatestDraw(gZiehungsDatei, last);
    if (count > 0) {
        const std::string p1 = std::to_string(count) + " / " + last.DatumText();
        StatusBar1->SetText(1, q(p1));
        // Room for the text: 20 bytes give 20 * 100 + 200 = 2200.
        StatusBar1->SetWidth(1, static_cast<int>(p1.size()) * 100 + 200);
        txtZHG[0]->setText(q(ZiehungsListe(last)));
        txtNachbar[0]->setText(q(NachbarListe(last)));
    } else {
        StatusBar1->SetText(1, {});
        txtZHG[0]->clear();
        txtNachbar[0]->clear();
    }
    // A list that cannot be turned into members yields an empty group here instead of an error.
    members_[Z] = BuildMembers(text(txtZHG[0])).value_or(Members{});
    members_[N] = BuildMembers(text(txtNachbar[0])).value_or(Members{});
    txtFavoriten[0]->setText(q(modSubroutinen::ReadIni("Favoriten", "persönliche", "", gHauptIni)));
    // All lists have just been loaded, so edits noted earlier no longer apply.
    changed_ = {};
    fillEmpfohlen(true);
    StatusBar1->SetText(4, {});
}

// Computes the recommendation for the slider's intensity and puts it into the list and the
// caption. On activation the list gets a trailing blank and the caption its "(E) - " prefix; an
// analysis sets both without them.
void ZF05::fillEmpfohlen(bool onActivation)
{
    // files nobody reads back: a user's file there is left alone without a
    // word, a write-protected one of the program's named once
    std::vector<std::unique_ptr<tiplist::ResultFile>> dateien;
    // TendenzAnalyse asks this callback for each output file: a path means write there, an empty
    // string means leave it out. The ResultFile objects are held in dateien so that they outlive
    // the callback and last until the analysis is over.
    const auto tuer = [this, &dateien](const std::string& path) -> std::string {
        if (tendenzGelassen_.count(path))
            return {};
        dateien.push_back(
            std::make_unique<tiplist::ResultFile>(path, "Nachbarzahlen", tiplist::ResultFile::Users::kLeave));
        if (*dateien.back())
            return dateien.back()->Path();
        // A path that failed once is remembered in the form, so later analyses skip it at the top
        // without trying or reporting it again.
        tendenzGelassen_.insert(path);
        return {};
    };
    const std::string empfohlen = TendenzAnalyse(gZiehungsDatei, static_cast<int16_t>(Slider1->value()),
                                                 [this](int64_t value, int64_t maximum) {
                                                     // The progress counts in 64 bits, the bar in int: a
                                                     // maximum of 0 becomes 1, and one above INT32_MAX is
                                                     // cut to it.
                                                     sevProgressBar1->setMaximum(
                                                         static_cast<int>(std::clamp<int64_t>(maximum, 1, INT32_MAX)));
                                                     sevProgressBar1->setValue(static_cast<int>(value));
                                                     return true;  // one quick pass, nothing to stop
                                                 },
                                                 {}, tuer);
    txtHNumber[0]->setText(q(onActivation ? empfohlen + " " : empfohlen));
    // Counted from the result itself, so the blank added on activation plays no part.
    const int n = CountEntries(empfohlen);
    sevFrame5->SetCaption(q((onActivation ? "(E) - " : "") + Empfohlen(n)));
    // every number recommended filters nothing
    if (n > 49) {
        sevFrame5->SetValue(0);
        txtHNumber[0]->clear();
        sevFrame5->setEnabled(false);
    }
}

// Recomputes the recommended list and refreshes the neighbour caption with its count. The inner
// block ends the RunScope first, so enabling the filter button is the last change made to it.
void ZF05::Analyse()
{
    {
        // one quick pass over the draws, with nothing to stop
        ui::RunScope run(this);
        fillEmpfohlen(false);
        sevFrame3->SetCaption(q("Nachbarzahlen der Ziehungszahlen("
                                + ModTools::FormatAnzahl(CountEntries(text(txtNachbar[0])))
                                + "} - in die Filterung einbeziehen"));
    }
    // an analysis offers its recommendation for filtering; there is no run to stop
    ui::at(cmdButton, ZF05Button::Run)->setEnabled(true);
}

// The button is turned off first and on again by any ticked frame, so it stays off only when no
// group is ticked.
void ZF05::UpdateFilterButton()
{
    ui::at(cmdButton, ZF05Button::Run)->setEnabled(false);
    for (ui::Frame* f : frames_)
        if (f->Value() == 1)
            ui::at(cmdButton, ZF05Button::Run)->setEnabled(true);
}

// Turns the text of a list into the group's members. If the text does not parse, the old members
// and the changed mark stay. For the favourites a true result also means that they were stored;
// when just the storing fails, the new members are already in place.
bool ZF05::buildGroupMembers(Group g)
{
    const std::string list = text(boxes_[g][0]);
    const auto m = BuildMembers(list);
    if (!m)
        return false;
    members_[g] = *m;
    changed_[g] = false;
    if (g == P)
        return modSubroutinen::WriteIni("Favoriten", "persönliche", StoredList(list), gHauptIni);
    return true;
}

// Runs when a list is left, and does nothing unless the user typed in the group. The text is
// normalised before the members are built, so the box shows what was used. The result is not
// looked at here, because Criterion builds the group again and reports a failure.
void ZF05::listLeft(Group g)
{
    if (!changed_[g])
        return;
    QLineEdit* e = boxes_[g][0];
    e->setText(q(NormalizeNumberList(text(e))));
    buildGroupMembers(g);
}

// Collects the rules for the run from the form. Every group is built, ticked or not, so a list
// that fails stops the run with a message and an empty criterion even if its frame is not ticked.
// Ticks and limits have been saved by then.
modZusatzfilter::Criterion ZF05::Criterion()
{
    ui::WaitCursor wait;
    // A group without numbers is unticked before settings() reads the ticks; otherwise the rules,
    // the settings text and the saved status would still name it as active.
    for (size_t g = 0; g < kGroups; ++g)
        if (vb::Trim(text(boxes_[g][0])).empty())
            frames_[g]->SetValue(0);
    const Settings s = settings();
    settingsText_ = modNachbarzahlen::SettingsText(s, sevFrameIntens->Caption().toStdString());
    modSubroutinen::WriteIni("Favoriten", "CheckStatus", CheckStatusText(s), gHauptIni);
    std::array<GroupRule, kGroups> rules{};
    for (const Group g : {Z, N, P, E}) {
        if (!buildGroupMembers(g)) {
            modSevMsgbox::ShowMsgBox("Die Filterfunktion konnte leider nicht durchgeführt werden",
                                     modSevMsgbox::vbInformation, "Fehler in der Anwendung");
            return {};
        }
        // The limits become numbers only here; the text "2" turns into 2.
        rules[g] = {s[g].ticked, members_[g], vb::ValLong(s[g].minimum), vb::ValLong(s[g].maximum)};
    }
    return Nachbarzahlen(rules);
}

// Returns the text kept by Criterion, so it describes the settings the run was built with and not
// later changes on the form. Before the first Criterion it is just the blank.
std::string ZF05::SettingsText()
{
    return " " + settingsText_;
}

// Keeps the base class options and swaps only the progress target.
modZusatzfilter::RunOptions ZF05::Options()
{
    modZusatzfilter::RunOptions o = frmZusatzfilter::Options();
    // the run's progress shows on the second bar
    o.progress = Progress(sevProgressBar2);
    return o;
}

// Enables all four frames, including one that fillEmpfohlen disabled because every number was
// recommended.
void ZF05::AfterRun()
{
    sevProgressBar2->setValue(0);
    for (ui::Frame* f : frames_)
        f->setEnabled(true);
    ui::at(cmdButton, ZF05Button::Cancel)->setEnabled(false);
}

void ZF05::OtherButton(int index)
{
    if (index == ui::col(ZF05Button::Analyse))
        Analyse();
}

// Guards the typing in all twelve boxes. A key that is refused is swallowed by returning true;
// everything else goes on to the base class.
bool ZF05::eventFilter(QObject* watched, QEvent* event)
{
    for (const auto& group : boxes_) {
        for (int i = 0; i < 3; ++i) {
            QLineEdit* e = group[static_cast<size_t>(i)];
            if (watched != e)
                continue;
            // The limits hold one digit at most, so a full box takes a new digit only because the
            // old one is selected and gets replaced.
            if (event->type() == QEvent::FocusIn && i > 0) {
                modComboLoader::SelectAllText(e);
            } else if (event->type() == QEvent::KeyPress) {
                int key = ui::KeyAscii(*static_cast<QKeyEvent*>(event));
                // Control characters such as Backspace (8) and Enter (13) lie below 32 and pass
                // unfiltered.
                if (key >= 32) {
                    // lists take digits and blanks, minima 0-5, maxima 1-6
                    if (i == 0)
                        ui::FilterKeyAscii(key, 0, 9, ' ');
                    else if (i == 1)
                        ui::FilterKeyAscii(key, 0, 5, 0);
                    else
                        ui::FilterKeyAscii(key, 1, 6, 0);
                    // The filter sets the key to 0 when it does not fit, such as a 7 typed into a
                    // maximum that takes 1 to 6.
                    if (key == 0)
                        return true;
                }
            }
        }
    }
    return frmZusatzfilter::eventFilter(watched, event);
}

// Stacks the frames upwards from the button row: two side by side, then sevFrame4, then sevFrame5,
// with the help text in what is left. Each step uses the position set just before it, so
// LayoutBottom has to run first and the order has to stay.
void ZF05::layoutControls()
{
    for (QWidget* w : {picButton, picButton1, static_cast<QWidget*>(sevFrame2), static_cast<QWidget*>(sevFrame3),
                       static_cast<QWidget*>(sevFrame4), static_cast<QWidget*>(sevFrame5)})
        w->setBackgroundRole(QPalette::Window);
    LayoutBottom();
    const int w = width();
    const int gap = ToPixels(60);
    picButton1->move(0, picButton->y());
    const int frameH = sevFrame3->height();
    const int rowTop = picButton->y() - gap - frameH;
    // Three gaps are left, right and between the two frames. With w 1000 and gap 4 each is 494
    // wide: the left one covers 4 to 498 and the right one starts at 502.
    const int half = (w - 3 * gap) / 2;
    sevFrame3->setGeometry(w - gap - half, rowTop, half, frameH);
    sevFrame2->setGeometry(gap, rowTop, half, frameH);
    const int inner = std::max(0, w - ToPixels(120));
    sevFrame4->setGeometry(gap, rowTop - gap - frameH, inner, frameH);
    sevFrame5->setGeometry(gap, sevFrame4->y() - gap - frameH, inner, frameH);
    // Of the 180 taken off, 60 are the margin at the top and 120 the space above sevFrame5.
    sevText1->setGeometry(gap, gap, inner, std::max(0, sevFrame5->y() - ToPixels(180)));
    // Comes last because it needs the new frame widths. The list ends 1020 before the right edge,
    // the minimum starts at 855 and the maximum at 435 before it, so the limits stay at the right
    // while the list takes up the change in width.
    for (size_t g = 0; g < kGroups; ++g) {
        ui::Frame* f = frames_[g];
        const int fw = f->width();
        boxes_[g][0]->setGeometry(ToPixels(120), ToPixels(330), std::max(0, fw - ToPixels(1140)), ToPixels(315));
        boxes_[g][1]->move(fw - ToPixels(855), ToPixels(330));
        boxes_[g][2]->move(fw - ToPixels(435), ToPixels(330));
    }
}

void ZF05::resizeEvent(QResizeEvent* e)
{
    frmZusatzfilter::resizeEvent(e);
    // A minimised window keeps its last layout, as its size says nothing about the space for the
    // controls.
    if (!isMinimized())
        layoutControls();
}

// The form exists only during this call, so the intensity and the lists are gone afterwards;
// favourites, ticks and limits return through the main INI.
void ShowZF05()
{
    ZF05 f;
    ui::ToolHost::showModal(f);
}

} // namespace zusatzfilter
