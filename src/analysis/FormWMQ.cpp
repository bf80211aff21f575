/*
 * Counts how often each number from 1 to 50 was drawn in a chosen period, in total or for one
 * week, month or quarter, and turns groups of numbers into tip rows. Auswerten is the hub: it
 * takes the period, reads the draw file, keeps the counts in zaehler_ and hands on to FillGraph
 * and FillZahlenfolgen, which pick the view through Ansicht and the view lists. Numbers marked in
 * a list go into a group by its letter key, and the group fields feed both GruppenspielErzeugen,
 * which rewrites the open tip list, and the text export. The constructor builds the controls;
 * Form_Load fills the view and period lists before the first evaluation, which depends on them.
 */
#include "analysis/FormWMQ.h"
#include "platform/ui/QtText.h"

#include "analysis/modZiehungsverlauf.h"
#include "core/DoEvents.h"
#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/SaveOnName.h"
#include "core/Globals.h"
#include "core/Zahlenwahl.h"
#include "core/VbRuntime.h"
#include "core/ModTools.h"
#include "core/ModTools_progress.h"
#include "core/modDruckerKontext.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "draws/ModTools.h"
#include "draws/ZiehungsZeitraum.h"
#include "draws/modComboLoader.h"
#include "platform/ui/KeyFilter.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "platform/ShippedFile.h"
#include "platform/WorkFile.h"
#include "platform/ui/CheckButton.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/Graph.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/ToolPlacement.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"
#include "tiplist/modDateiOperationen.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

#include <chrono>
#include <optional>
#include <cstdio>
#include <filesystem>
#include <iterator>

namespace analysis {

namespace {

using modSevMsgbox::ShowMsgBox;
namespace gr = modWMQGruppen;

using ui::q;

// Pads to two digits, so 3 gives "03" and 12 stays "12"; the week and month entries then have
// equal length.
std::string zweistellig(int n)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// One command button, with position and width in twips. `check` decides whether buildButtons makes
// a ui::CheckButton, and checkButton() relies on that choice for its cast.
struct FormWMQKnopf {
    int x, y, w;
    const char* caption;
    const char* tipTitle;
    const char* tipText;
    bool check;
};
// Row i becomes cmdButton(i), and cmdButton_Click reads i as a FormWMQButton, so the rows have to
// stand in the order of that enum.
constexpr FormWMQKnopf kFormWMQKnoepfe[] = {
    {6420, 3720, 1440, "Schli&eßen", "Schließen", "der Analyse-Funktion", false},
    {6420, 3240, 1440, "&Drucken", "Drucken",
     "das jeweilige Ergebnis wird, in Form einer Liste, auf Ihrem Drucker ausgegeben.", false},
    {6420, 2760, 1440, "&Erzeugen", "Erzeugen",
     "von Tippreihen aus den gewählten Gruppen unter Berücksichtigung der jeweiligen Minimal-/Maximalwerte", false},
    {3240, 3720, 1620, "Aktualisieren", "Aktualisieren", "der Anzeige nach Änderung der Von-Bis Werte", false},
    {5160, 2760, 1200, "&Total", "Total",
     "deaktiviert die Wochen-,Monats-,Quartalsansicht in der Anzeige sehen Sie die Ziehungshäufigkeit der "
     "einzelnen Zahlen im ausgewählten Auswertungszeitraum.\"",
     true},
    {4920, 3720, 1440, "&Info", "Info", "zeigt eine Anleitung zur Erstellung von Tippreihen über Gruppen", true},
    {4920, 3240, 1440, "Speichern", "Speichern", "der Gruppen A bis H in eine Textdatei", false},
};
// Compares the counts alone: two swapped rows would still compile and give a button the other
// one's action.
static_assert(std::size(kFormWMQKnoepfe) == static_cast<size_t>(FormWMQButton::Count));

} // namespace

FormWMQ::FormWMQ(QWidget* parent) : ui::Form(parent)
{
    setObjectName("FormWMQ");
    setWindowTitle(QString::fromUtf8("Wochen-/ Monate-/ Quartalsübersicht"));
    // The size is set before the lists are built because makeList takes the window's current
    // height. At 96 dpi, 15 twips to the pixel, this is 1024 by 600.
    resize(Twips::ToPixels(15360), Twips::ToPixels(9000));

    // buildGroups creates Picture1, the parent of what buildButtons and buildRange make, so it has
    // to run before those two.
    buildLists();
    buildGroups();
    buildButtons();
    buildRange();
    buildStatusAndMenu();
}

// the number lists, the graph and the hidden print box
void FormWMQ::buildLists()
{
    QFont courier("Courier New", 10);
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSizeF(9.75);
    auto makeList = [&](const char* name) {
        auto* l = new ui::ListBox(this, true);
        l->setObjectName(name);
        l->setFont(courier);
        l->setStyleSheet("QListWidget { background-color: #C0FFFF; }");
        l->resize(Twips::ToPixels(3750), height());
        // The window's eventFilter catches the keys A to H here, which put the marked numbers into
        // a group.
        l->installEventFilter(this);
        return l;
    };
    List1 = makeList("List1");
    List3 = makeList("List3");
    // Stays hidden; FillZahlenfolgen fills it with "hits,number" entries in the order of List3.
    List2 = new ui::ListBox(this);
    List2->setObjectName("List2");
    List2->hide();
    for (ui::ListBox* l : {List1, List3}) {
        connect(l, &ui::ListBox::MouseDown, this, [this, l](Qt::MouseButton b) { listMouseDown(l, b); });
        connect(l, &ui::ListBox::MouseUp, this, [this, l](Qt::MouseButton b) { listMouseUp(l, b); });
    }

    Graph1 = new ui::Graph(this);
    Graph1->setObjectName("Graph1");
    Graph1->SetTitle("Wochen/Monate/Quartale");
    Graph1->SetAxisRange(0, 100);
    // The graph is made after the lists and so lies above them, which lets the widened graph cover
    // both. Its current width tells which of the two states it is in.
    connect(Graph1, &ui::Graph::MouseDown, this, [this](Qt::MouseButton) {
        // zoom over both lists, and back
        if (Graph1->width() != width())
            Graph1->setGeometry(0, Graph1->y(), width(), Graph1->height());
        else
            placeGraph();
    });

    RTBA = new ui::RichTextBox(this);
    RTBA->setObjectName("RTBA");
    RTBA->hide();
}

// the lower half and its groups A to H, each with its delete button, minimum and maximum
void FormWMQ::buildGroups()
{
    Picture1 = new QWidget(this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(ui::TwipsRect(0, 0, 8040, 4200));
    Picture3 = new QWidget(Picture1);
    Picture3->setObjectName("Picture3");
    Picture3->setGeometry(ui::TwipsRect(180, 180, 7695, 2535));

    for (int i = 0; i < gr::kGruppen; ++i) {
        // Rows are 300 twips apart and 285 high. Group H (i = 7) starts at 60 + 2100 = 2160 and
        // ends at 2445, inside the 2535 of Picture3; another row would need a taller box.
        const int y = 60 + 300 * i;
        const QString letter(QChar(gr::Buchstabe(i)));
        // the key of a group is its letter, the letter that takes numbers into it
        auto* del = new QPushButton(letter, Picture3);
        del->setObjectName(QString("btnDelGroup(%1)").arg(i));
        del->setGeometry(ui::TwipsRect(60, y, 400, 285));
        ui::SetBalloonTip(del, "Gruppe " + letter, QString::fromUtf8("wird gelöscht"));
        // Empties the numbers but leaves the group's minimum and maximum as they are. The marks in
        // both lists go too, so a letter key pressed next does not take over an old selection.
        connect(del, &QPushButton::clicked, this, [this, i] {
            txtGruppe[static_cast<size_t>(i)]->clear();
            List1->clearSelection();
            List3->clearSelection();
        });
        btnDelGroup.push_back(del);

        auto* g = new QLineEdit(Picture3);
        g->setObjectName(QString("txtGruppe(%1)").arg(i));
        // an empty group still says which it is
        g->setPlaceholderText("Gruppe " + letter);
        g->setGeometry(ui::TwipsRect(540, y, 6345, 285));
        g->installEventFilter(this);
        // Leaving one group field normalizes the numbers of all groups. The setText calls in there
        // do not emit editingFinished, so this does not call itself again.
        connect(g, &QLineEdit::editingFinished, this, [this] { NormalizeGruppen(); });
        txtGruppe.push_back(g);

        // Makes a one-character field for the minimum or maximum. eventFilter limits the keys
        // typed; `rule` corrects what is left in the field when editing ends, which also covers an
        // emptied field and pasted text.
        auto field = [&](const char* name, int x, const char* text, std::string (*rule)(const std::string&),
                         std::vector<QLineEdit*>& into) {
            auto* e = new QLineEdit(text, Picture3);
            e->setObjectName(QString("%1(%2)").arg(name).arg(i));
            e->setGeometry(ui::TwipsRect(x, y, 270, 285));
            e->setMaxLength(1);
            e->setAlignment(Qt::AlignCenter);
            e->installEventFilter(this);
            // `e` and `rule` are captured by value because the connection outlives this call;
            // `into` and `name` are used during the call alone.
            connect(e, &QLineEdit::editingFinished, this, [e, rule] {
                const QString t = q(rule(e->text().toStdString()));
                if (t != e->text())
                    e->setText(t);
            });
            into.push_back(e);
        };
        field("txtGrpMin", 6960, "0", &gr::MinRegel, txtGrpMin);
        field("txtGrpMax", 7320, "5", &gr::MaxRegel, txtGrpMax);
    }
}

// the view lists, the command buttons and the progress bar above them
void FormWMQ::buildButtons()
{
    auto viewList = [&](const char* name, int x, int w, int ansicht) {
        auto* c = new QComboBox(Picture1);
        c->setObjectName(name);
        c->setGeometry(ui::TwipsRect(x, 2760, w, 315));
        // setzen_ is true while the program itself fills or resets the view lists, so that these
        // index changes do not count as a choice by the user.
        connect(c, &QComboBox::currentIndexChanged, this, [this, ansicht](int i) {
            if (!setzen_)
                ansichtGewaehlt(ansicht, i);
        });
        return c;
    };
    cmbWoche = viewList("cmbWoche", 180, 1635, modWMQ::Woche);
    cmbMonat = viewList("cmbMonat", 1860, 1635, modWMQ::Monat);
    cmbQuartal = viewList("cmbQuartal", 3540, 1575, modWMQ::Quartal);

    for (int i = 0; i < ui::col(FormWMQButton::Count); ++i) {
        const FormWMQKnopf& k = kFormWMQKnoepfe[i];
        // checkButton() casts without a check, so a button whose state is read there needs `check`
        // set in its table row.
        QPushButton* b = k.check ? new ui::CheckButton(QString::fromUtf8(k.caption), Picture1)
                                 : new QPushButton(QString::fromUtf8(k.caption), Picture1);
        b->setObjectName(QString("cmdButton(%1)").arg(i));
        b->setGeometry(ui::TwipsRect(k.x, k.y, k.w, 435));
        ui::SetBalloonTip(b, QString::fromUtf8(k.tipTitle), QString::fromUtf8(k.tipText));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton.push_back(b);
    }

    sevProgressBar1 = new ui::ProgressBar(Picture1);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setGeometry(ui::TwipsRect(3240, 3540, 1620, 135));
    sevProgressBar1->setTextVisible(false);
    sevProgressBar1->setVisible(false);
    // The value alone controls whether the bar shows: GruppenspielErzeugen sets 1 to bring it up
    // at the start and 0 to hide it at the end.
    connect(sevProgressBar1, &QProgressBar::valueChanged, this, [this](int v) { sevProgressBar1->setVisible(v != 0); });
}

void FormWMQ::buildRange()
{
    sevFrame2 = new QGroupBox("Auswertungszeitraum von - bis", Picture1);
    sevFrame2->setObjectName("sevFrame2");
    sevFrame2->setGeometry(ui::TwipsRect(180, 3480, 3015, 675));
    cmbVON = new QComboBox(sevFrame2);
    cmbVON->setObjectName("cmbVON");
    cmbVON->setGeometry(ui::TwipsRect(60, 240, 1395, 315));
    cmbBIS = new QComboBox(sevFrame2);
    cmbBIS->setObjectName("cmbBIS");
    cmbBIS->setGeometry(ui::TwipsRect(1560, 240, 1395, 315));
    zeitraum_ = new draws::ZiehungsZeitraum(this, cmbVON, cmbBIS);
    // the weekday letters pass in both games
    zeitraum_->SetEingabe(true, false);
    // Qt runs the filter installed last first, so the window may see a key release before the
    // period pair has dealt with it. That is why eventFilter queues its evaluation.
    for (QComboBox* c : {cmbVON, cmbBIS})
        c->installEventFilter(this);
    connect(cmbBIS, &QComboBox::currentTextChanged, this, [this] {
        const int i = cmbBIS->currentIndex();
        // The menu is built after this connection is made, hence the test above. The entry names
        // the draw that MarkLetzteZiehung marks, since both go by the current index of cmbBIS.
        if (mnuPop1)
            mnuPop1->setText("Ziehung " + (i >= 0 ? cmbBIS->itemText(i) : QString()) + " markieren");
    });
}

void FormWMQ::buildStatusAndMenu()
{
    // SetText and SetWidth count these panels from 1: panel 4 is the wide one for status messages,
    // panel 5 shows how long a run has taken.
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->AddPanel(1500);
    StatusBar1->AddPanel(600);
    StatusBar1->AddPanel(600);
    StatusBar1->AddPanel(6000, ui::StatusBar::Style::Text, true);
    StatusBar1->AddPanel(1000);

    mnuPopUp = new QMenu(this);
    mnuPopUp->setObjectName("mnuPopUp");
    mnuPop1 = mnuPopUp->addAction("letzte Ziehung markieren");
    mnuPop1->setObjectName("mnuPop1(1)");
    connect(mnuPop1, &QAction::triggered, this, [this] { MarkLetzteZiehung(); });
    addAction(mnuPop1);
}

FormWMQ::~FormWMQ() = default;

// Valid for Total and Info alone, the two rows of kFormWMQKnoepfe with `check` set. For another
// index the static_cast would name a type the button does not have.
ui::CheckButton* FormWMQ::checkButton(FormWMQButton index) const
{
    return static_cast<ui::CheckButton*>(ui::at(cmdButton, index));
}

// Needs the finished controls, since it registers the group fields by index. Form_Load calls it
// when gToolTipsAnzeigen is -1, and Form_Unload destroys the tips again.
void FormWMQ::hilfetexte()
{
    ToolTips = std::make_unique<ui::clsToolTipDeluxe>();
    ToolTips->Create(this, true, true);
    ToolTips->MaxWidth(600);
    ToolTips->VisibleTime(10000);
    ToolTips->DelayTime(1000);
    ToolTips->ToolTipBackColor(0xC0FFFF);
    ToolTips->ToolTipTextColor(0);
    auto add = [this](QWidget* w, const char* text) { ToolTips->AddControl(w, QString::fromUtf8(text), false); };
    add(cmbWoche, "wählen Sie hier die gewünschte Woche. \r\nIn der Anzeige werden daraufhin die bisherigen Ziehungen "
                  "der gewählten Woche, im gewählten Zeitrahmen, angezeigt");
    add(cmbQuartal, "wählen Sie hier das gewünschte Quartal. \r\nIn der Anzeige werden daraufhin die bisherigen "
                    "Ziehungen des gewählten Quartals, im gewählten Zeitrahmen, angezeigt");
    add(cmbMonat, "wählen Sie hier den gewünschten Monat \r\nIn der Anzeige werden daraufhin die bisherigen Ziehungen "
                  "des gewählten Monats, im gewählten Zeitrahmen, angezeigt");
    add(cmbVON, "hiermit stellen Sie den Startwert des Auswahlzeitraumes ein.");
    add(cmbBIS, "hiermit stellen Sie den Endwert des Auswahlzeitraumes ein.");
    add(List1, "Zahl - Häufigkeit - zuletzt gezogen - wie lange nicht gezogen");
    for (int i = 0; i < gr::kGruppen; ++i) {
        const std::string l(1, gr::Buchstabe(i));
        const auto k = static_cast<size_t>(i);
        ToolTips->AddControl(
            txtGruppe[k],
            q("zeigt die, von Ihnen gewählten, Zahlen der Gruppe " + l +
              "\r\nPro Gruppe können maximal 18 Zahlen gewählt werden.\r\nSie können maximal 8 Gruppen A-H "
              "erzeugen.\r\n\r\nLöschen können Sie diese Gruppe, indem Sie die erste Zeile der rechten Liste "
              "selektieren und dann auf den Buchstaben " +
              l + " Ihrer Tastatur drücken."),
            false);
        ToolTips->AddControl(txtGrpMin[k], q("Minimalsumme Zahlen der Gruppe " + l + " pro Tippreihe (max. 6)."),
                             false);
        ToolTips->AddControl(txtGrpMax[k], q("Maximalsumme Zahlen der Gruppe " + l + " pro Tippreihe (max. 6)."),
                             false);
    }
}

// Fills the lists and runs the first evaluation. ProcName is set before the try so that the
// message for an exception can say where it happened.
void FormWMQ::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    ui::FillWorkArea(this);
    setWindowTitle(q(modSubroutinen::BuildCaption("Wochen-/ Monate-/ Quartalsübersicht")));
    ProcName = "Load";
    try {
        if (gToolTipsAnzeigen == -1)
            hilfetexte();
        for (QLineEdit* g : txtGruppe)
            g->clear();
        // Adding the first entry and setting the index both emit currentIndexChanged; the flag
        // keeps them from reaching ansichtGewaehlt.
        setzen_ = true;
        // The title takes index 0, so the index of an entry equals its week number; months and
        // quarters work the same way. auswahl() and ansichtGewaehlt build on this.
        cmbWoche->addItem("WOCHEN");
        // A year can have a 53rd calendar week, so the list runs to 53 and not to 52.
        for (int w = 1; w <= 53; ++w)
            cmbWoche->addItem(q(zweistellig(w) + ". Wochen"));
        cmbMonat->addItem("MONATE");
        for (int m = 1; m <= 12; ++m)
            cmbMonat->addItem(q(zweistellig(m) + ". Monate"));
        cmbQuartal->addItem("QUARTALE");
        for (int k = 1; k <= 4; ++k)
            cmbQuartal->addItem(q(std::to_string(k) + ". Quartale"));
        for (QComboBox* c : {cmbWoche, cmbMonat, cmbQuartal}) {
            c->setCurrentIndex(0);
            c->setMaxVisibleItems(26);
        }
        setzen_ = false;
        // Has to come before Auswerten below, which takes its period from these two lists.
        zeitraum_->Fill();

        // the guide ships with the program; a program folder that lacks it gets it here
        platform::ProvideShippedFile("Dokumente/Grpinstr.rtf");

        Ansicht = modWMQ::Gesamt;
        Auswerten();
    } catch (const std::exception&) {
        ShowMsgBox("Ein unerwarteter Fehler ist in " + ProcName +
                       " aufgetreten.\r\nDie Analysefunktion kann nicht geladen werden.\r\n"
                       "Melden Sie diesen Fehler dem Programmierer.",
                   modSevMsgbox::vbInformation, "Unerwarteter Fehler");
    }
}

// Each activation runs ToggleTotal, so coming back to the window hides the guide and puts the view
// lists back on their titles; with Total pressed it also evaluates anew.
void FormWMQ::Form_Activate()
{
    ToggleTotal();
}

void FormWMQ::Form_Unload(bool&)
{
    if (ToolTips)
        ToolTips->Destroy();
}

// Puts the graph between the lists with a gap of 30 twips on each side, hence 60 in the width. The
// height is kept, so resizeEvent has to set it before. In a window narrower than the two lists the
// width becomes 0, not negative.
void FormWMQ::placeGraph()
{
    const int x = List1->width() + Twips::ToPixels(30);
    Graph1->setGeometry(x, 0, std::max(0, width() - (List1->width() + List3->width() + Twips::ToPixels(60))),
                        Graph1->height());
}

// Lays the window out from the bottom up: status bar, lower half, then the graph in the space left
// above. The lists keep their width and reach down to the status bar.
void FormWMQ::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    ProcName = "Resize";
    // A minimized window has no useful size, so the last layout is kept.
    if (isMinimized())
        return;
    const int statusHeight = StatusBar1->height();
    StatusBar1->setGeometry(0, height() - statusHeight, width(), statusHeight);
    // Comes before the graph because the top edge of Picture1 is the graph's height. In a low
    // window that edge can lie above the window, which the max(0, ...) on the next line catches.
    Picture1->move((width() - Picture1->width()) / 2, height() - (statusHeight + Picture1->height()));
    Graph1->resize(Graph1->width(), std::max(0, Picture1->y()));
    // Also ends the widened state: after a resize the graph stands between the lists again.
    placeGraph();
    List1->setGeometry(0, 0, List1->width(), std::max(0, height() - statusHeight));
    List3->setGeometry(width() - List3->width(), 0, List3->width(), std::max(0, height() - statusHeight));
    // The guide gets the graph's height, so the lower half with its Info button stays reachable
    // while the guide is shown.
    RTBA->setGeometry(0, 0, width(), Graph1->height());
}

// Handles keys and focus for the lists, the group fields and the period lists. Returning true
// swallows the event; what is not taken here goes on to ui::Form.
bool FormWMQ::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        for (ui::ListBox* l : {List1, List3})
            if (watched == l && k->key() >= Qt::Key_A && k->key() <= Qt::Key_H) {
                // The letter is consumed, so the list does not also use it for its own search by
                // first letter.
                ZahlenInGruppe(k->key(), l);
                return true;
            }
        // True drops the key. A key without a character gives a negative value and passes through,
        // so that moving about in the field still works; FilterKeyAscii sets a refused character
        // to 0.
        auto filter = [&](int low, int high) {
            int key = ui::KeyAscii(*k);
            if (key < 0)
                return false;
            ui::FilterKeyAscii(key, low, high, ' ');
            return key == 0;
        };
        // One index serves the three vectors because buildGroups adds one field to each of them
        // per group.
        for (size_t i = 0; i < txtGruppe.size(); ++i) {
            if (watched == txtGruppe[i])
                return filter(0, 9);
            if (watched == txtGrpMin[i])
                return filter(0, 5);
            if (watched == txtGrpMax[i])
                return filter(1, 6);
        }
    }
    if (type == QEvent::KeyRelease) {
        // a complete draw code is replaced by its draw (the period pair does it); then evaluate
        for (QComboBox* c : {cmbVON, cmbBIS})
            if (watched == c && ModTools::IsWeekCode(c->currentText().toStdString()))
                QMetaObject::invokeMethod(this, [this] { Auswerten(); }, Qt::QueuedConnection);
    }
    // The fields hold one character, so a new digit fits only when the old one is selected and
    // gets replaced. A click sets the cursor and drops the selection made on focus, hence the
    // mouse release as well.
    if (type == QEvent::FocusIn || type == QEvent::MouseButtonRelease) {
        for (size_t i = 0; i < txtGrpMin.size(); ++i)
            if (watched == txtGrpMin[i] || watched == txtGrpMax[i])
                modComboLoader::SelectAllText(static_cast<QWidget*>(watched));
    }
    return ui::Form::eventFilter(watched, event);
}

// Keeps marks in one list at a time by clearing the other one, so the status count and the letter
// keys refer to a single list. The right button clears this list too before its own row is marked.
void FormWMQ::listMouseDown(ui::ListBox* list, Qt::MouseButton button)
{
    ui::ListBox* other = list == List1 ? List3 : List1;
    other->clearSelection();
    if (button == Qt::RightButton)
        list->clearSelection();
    if (list == List1)
        StatusBar1->SetText(4, "Status: 0 Zeilen sind markiert");
}

void FormWMQ::listMouseUp(ui::ListBox* list, Qt::MouseButton button)
{
    int n = 0;
    // The count in List1 leaves out the heading in row 0. In List3 the heading counts as a row,
    // because marking it and pressing a letter is the way to empty a group.
    for (int i = list == List1 ? 1 : 0; i < list->count(); ++i)
        n += list->Selected(i);
    if (list == List1) {
        StatusBar1->SetText(4, q("Status: " + std::to_string(n) + " Zeilen sind markiert"));
        // List1 ends here, so the popup menu belongs to List3, the list in which MarkLetzteZiehung
        // marks its rows.
        return;
    }
    StatusBar1->SetText(4, q("Status: " + std::to_string(n) + (n == 1 ? " Zeile ist markiert" : " Zeilen sind markiert")));
    if (button == Qt::RightButton)
        ui::PopupMenu(mnuPopUp, QCursor::pos());
}

// Takes the texts just as they stand, in the order numbers, minimum, maximum. They may not be
// normalized yet if a field is still being edited.
gr::Felder FormWMQ::felder() const
{
    gr::Felder f;
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = {txtGruppe[i]->text().toStdString(), txtGrpMin[i]->text().toStdString(),
                txtGrpMax[i]->text().toStdString()};
    return f;
}

// Puts the numbers marked in `list` into the group of the pressed letter: key 67, "C", gives index
// 2. modWMQGruppen decides which numbers are accepted, looking at the fields of all groups; the
// ones it turns down lose their mark.
void FormWMQ::ZahlenInGruppe(int keyCode, ui::ListBox* list)
{
    if (keyCode < 65 || keyCode > 72)
        return;
    const int g = keyCode - 65;
    std::vector<int> selected;
    // Row by number, with index 0 unused. It is needed because List3 is sorted by hits: number 7
    // can stand in any row there.
    std::vector<int> zeile(51, 0);
    // Starts after the heading. With the heading alone marked, `selected` stays empty.
    for (int r = 1; r < list->count(); ++r)
        if (list->Selected(r)) {
            const int z = gr::ZahlDerZeile(list->item(r)->text().toStdString());
            selected.push_back(z);
            if (z >= 1 && z <= 50)
                zeile[static_cast<size_t>(z)] = r;
        }
    const gr::Uebernahme u = gr::ZahlenInGruppe(selected, felder());
    for (int z : u.abgewaehlt)
        if (z >= 1 && z <= 50)
            list->SetSelected(zeile[static_cast<size_t>(z)], false);
    txtGruppe[static_cast<size_t>(g)]->setText(q(u.text));
    StatusBar1->SetText(4, q("Status: " + std::to_string(u.anzahl) + " Zahlen in Gruppe " +
                             std::string(1, gr::Buchstabe(g)) + " übernommen"));
}

void FormWMQ::NormalizeGruppen()
{
    for (QLineEdit* g : txtGruppe) {
        const QString t = q(gr::Normalize(g->text().toStdString()));
        // Writes only on a difference, so an unchanged field keeps its cursor.
        if (t != g->text())
            g->setText(t);
    }
}

// Sets the name of the view and leaves it as the one row of List1. A following Auswerten replaces
// that row, unless it stops at a wrong period; then the row stays.
void FormWMQ::SetAnsichtText(int code)
{
    AnsichtText = modWMQ::AnsichtText(code, AnsichtText);
    List1->clear();
    List2->clear();
    List1->addItem(q("Zahlenübersicht " + AnsichtText));
}

// Position in the list of the active view, for example 5 for the fifth week. The other two lists
// may still stand on an earlier choice and are ignored; the total has no position and gives 0.
int FormWMQ::auswahl() const
{
    switch (Ansicht) {
    case modWMQ::Woche: return cmbWoche->currentIndex();
    case modWMQ::Monat: return cmbMonat->currentIndex();
    case modWMQ::Quartal: return cmbQuartal->currentIndex();
    default: return 0;
    }
}

void FormWMQ::ansichtGewaehlt(int ansicht, int position)
{
    // the title entry names no week, month or quarter: the shown evaluation stays
    if (position < 1)
        return;
    // One code range for three lists: months are 1 to 12, quarters 13 to 16, weeks 17 to 69.
    // Quarter 2 gives 14 and week 53 gives 69; the code 70 that ToggleTotal uses for the total
    // follows on.
    const int code = ansicht == modWMQ::Woche ? position + 16 : ansicht == modWMQ::Quartal ? position + 12 : position;
    SetAnsichtText(code);
    // View and text have to be set before the evaluation, since FillGraph reads both.
    Ansicht = ansicht;
    Auswerten();
}

void FormWMQ::cmdButton_Click(int index)
{
    switch (static_cast<FormWMQButton>(index)) {
    case FormWMQButton::Schliessen: close(); break;
    case FormWMQButton::Drucken: PrintUebersicht(); break;
    case FormWMQButton::Erzeugen:
        // while the run goes on the button is its stop, which the run's scope takes
        if (!ui::RunScope::Active(this))
            GruppenspielErzeugen();
        break;
    case FormWMQButton::Aktualisieren: Auswerten(); break;
    case FormWMQButton::Total: ToggleTotal(); break;
    case FormWMQButton::Info: ShowGruppenInfo(); break;
    case FormWMQButton::Speichern: ExportGruppen(); break;
    default: break;
    }
}

void FormWMQ::ReadZiehungsBereich()
{
    const auto bereich = zeitraum_->Waehle();
    VonPos = bereich.von;
    BisPos = bereich.bis;
    AnzahlZiehungen = bereich.anzahl;
}

// Recounts from the draw file and redraws graph and lists. The counts are kept for all views, so
// FillGraph picks the wanted one afterwards.
void FormWMQ::Auswerten()
{
    ReadZiehungsBereich();
    // Tested before anything is cleared: after a wrong period the graph and both lists still show
    // the previous result.
    if (BisPos < VonPos) {
        ShowMsgBox("Die Von-Ziehung darf nicht jünger als die BIS-Ziehung sein.\r\nBitte berichtigen Sie die Eingabe.",
                   modSevMsgbox::vbInformation, "Fehler im Auswertungszeitraum");
        return;
    }
    List1->clear();
    List2->clear();
    List3->clear();
    std::string fehler;
    const std::vector<ZiehungSatz> draws = ziehungsverlauf::LeseZiehungen(gZiehungsDatei, &fehler);
    // An empty result counts as a failure only when an error text came with it. A draw file
    // without draws goes on and is evaluated like another.
    if (draws.empty() && !fehler.empty()) {
        ShowMsgBox(FileErrorBox::Unreadable("Die Ziehungsdatei", gZiehungsDatei, 0, lesegrenzen::kZiehungsSaetze,
                                            fehler),
                   modSevMsgbox::vbCritical,
                   "Wochen-/ Monate-/ Quartalsübersicht");
        return;
    }
    zaehler_ = modWMQ::Auswerten(draws, VonPos, BisPos);
    FillGraph();
}

// Draws from zaehler_ without reading the file. Label, value and hint use the number itself as the
// index, 1 to 50.
void FormWMQ::FillGraph()
{
    // Holds back painting until Resume, so the cleared graph and the single values are not shown
    // one by one.
    Graph1->Suspend();
    Graph1->Clear();
    Graph1->SetPointCount(50);
    const int a = auswahl();
    for (int n = 1; n <= 50; ++n) {
        const int v = modWMQ::Wert(zaehler_, Ansicht, a, n);
        Graph1->SetLabel(n, QString::number(n));
        Graph1->SetValue(1, n, v);
        Graph1->SetHint(1, n, QString("Zahl %1 Ist: %2").arg(n).arg(v));
    }
    Graph1->SetTitle(q(gLotterie + " - Häufigkeit der Zahlen " + AnsichtText), 8, true);
    Graph1->SetFooter(q("Ziehungswochen : " + cmbVON->currentText().toStdString() + " - " +
                        cmbBIS->currentText().toStdString() + " = " + ModTools::FormatAnzahl(AnzahlZiehungen) +
                        " Ziehungen"),
                      8, false);
    Graph1->Resume();
    FillZahlenfolgen();
}

// Clears List2 and List3 but not List1, which Auswerten has emptied before. A call without that
// step would add a second heading and 50 more rows to List1.
void FormWMQ::FillZahlenfolgen()
{
    List2->clear();
    List3->clear();
    // Indexed by the number, so there are 51 places and place 0 stays unused.
    std::array<int, 51> werte{};
    const int a = auswahl();
    for (int n = 1; n <= 50; ++n)
        werte[static_cast<size_t>(n)] = modWMQ::Wert(zaehler_, Ansicht, a, n);
    auto zeile = [&](int n) {
        const auto k = static_cast<size_t>(n);
        return q(modWMQ::Zeile(n, werte[k], zaehler_.ZuletztGezogen[k], zaehler_.NichtGezogenSeit[k]));
    };
    List1->addItem(" numerische Zahlenfolge");
    for (int n = 1; n <= 50; ++n)
        List1->addItem(zeile(n));
    List3->addItem(" nach Treffern sortiert");
    for (int n : modWMQ::NachTreffern(werte)) {
        char b[32];
        // Count padded to three places, then the number: 17 hits for number 5 give " 17,05".
        // Entries of equal length compare as text in the order of their counts.
        std::snprintf(b, sizeof b, "%3d,%02d", werte[static_cast<size_t>(n)], n);
        List2->addItem(b);
        List3->addItem(zeile(n));
    }
}

// With Total pressed, the view lists are locked and the whole period is evaluated. Released, they
// are unlocked and nothing is recounted: the figures on show stay until the next evaluation.
void FormWMQ::ToggleTotal()
{
    RTBA->hide();
    const bool total = checkButton(FormWMQButton::Total)->Checked();
    // The reset to the titles must not act as a choice of view, so it is done under the flag.
    setzen_ = true;
    for (QComboBox* c : {cmbWoche, cmbMonat, cmbQuartal}) {
        c->setEnabled(!total);
        c->setCurrentIndex(0);
    }
    setzen_ = false;
    if (total) {
        AnsichtText = modWMQ::AnsichtText(70, AnsichtText);
        Ansicht = modWMQ::Gesamt;
        Auswerten();
    }
}

// Marks the numbers of the draw chosen in cmbBIS, not necessarily the newest one. It works on
// List3, whose rows are searched because they are sorted by hits.
void FormWMQ::MarkLetzteZiehung()
{
    for (int i = 1; i < List3->count(); ++i)
        List3->SetSelected(i, false);
    // Records count from 1, list entries and the vector from 0: entry 0 is record 1 and draws[0].
    // No entry gives record 0, and an unreadable file an empty vector; both end quietly below.
    const int record = cmbBIS->currentIndex() + 1;
    const std::vector<ZiehungSatz> draws = ziehungsverlauf::LeseZiehungen(gZiehungsDatei);
    if (record < 1 || record > static_cast<int>(draws.size()))
        return;
    for (uint8_t z : draws[static_cast<size_t>(record - 1)].Zahlen)
        for (int i = 1; i < List3->count(); ++i)
            if (static_cast<int>(vb::Val(vb::Trim(List3->item(i)->text().left(3).toStdString()))) == z) {
                List3->SetSelected(i, true);
                break;
            }
}

// Makes tip rows from the groups and lets them replace the rows of the open list, or of a new one
// if none is open. The rows are written inside Document::Rewrite; the outcome is then sorted out
// from two results, `done` for the document and `lauf` for the generator.
void FormWMQ::GruppenspielErzeugen()
{
    StatusBar1->SetText(4, "Erzeuge Tippreihen, bitte warten...");
    StatusBar1->SetText(5, "");
    // Lets the status text appear before the work begins.
    DoEvents();
    gr::Felder f = felder();
    bool inUse = false;
    for (const gr::Feld& feld : f)
        inUse |= !vb::Trim(feld.zahlen).empty();
    if (!inUse) {
        ShowMsgBox("Sie haben noch keine Gruppen vorgegeben.\r\nÜber den Info-Schalter erhalten Sie u.a.\r\n"
                   "eine kleine Anleitung zur Erstellung von\r\nGruppen und deren Parameter.",
                   modSevMsgbox::vbInformation, "Fehlende Gruppen");
        return;
    }
    tiplist::Document& doc = tiplist::Document::Instance();
    // rows replaced in a list that held some: the backup brings them back on RESET
    const bool neueListe = vb::Trim(doc.Path()).empty();
    if (neueListe) {
        const std::string neu = modDateiOperationen::NewTipplisteName();
        modSevMsgbox::ShowMsgBox(modDateiOperationen::NewNameNotice(neu), modSevMsgbox::vbInformation,
                                 modDateiOperationen::kNewNameTitle);
        modDateiOperationen::NewTippliste(neu);
        if (QWidget* haupt = parentWidget())
            haupt->window()->setWindowTitle(
                q(modSubroutinen::BuildCaption(std::filesystem::path(doc.Path()).filename().string())));
        DoEvents();
    }
    // Prepare may change the fields it is given, so they are written back: the window then shows
    // the numbers the run really uses.
    const gr::Spiel spiel = gr::Prepare(f);
    for (size_t i = 0; i < f.size(); ++i)
        txtGruppe[i]->setText(q(f[i].zahlen));
    const auto& pool = spiel.gruppen.pool;
    const int n = static_cast<int>(pool.size());
    // "&Erzeugen" stops the run it started
    QPushButton* erzeugen = ui::at(cmdButton, FormWMQButton::Erzeugen);
    const QString erzeugenText = erzeugen->text();
    // Held in an optional so that the run can be ended by hand, before the message boxes and not
    // only on return. While it lives, cmdButton_Click does not start a second run.
    std::optional<ui::RunScope> run(std::in_place, this, erzeugen);
    erzeugen->setText("Ab&brechen");
    // Number of ways to take 5 out of n: 10 numbers give 30240 / 120 = 252, and all 50 give
    // 2118760, which still fits the int of the bar. Fewer than 5 numbers give 0.
    const int64_t total = n < 5 ? 0 : int64_t{n} * (n - 1) * (n - 2) * (n - 3) * (n - 4) / 120;
    // The upper end is at least 1, because QProgressBar shows a range of 0 to 0 as a busy
    // indicator without an end.
    sevProgressBar1->setRange(0, static_cast<int>(std::max<int64_t>(total, 1)));
    sevProgressBar1->setValue(1);
    const auto start = std::chrono::steady_clock::now();
    // Shows the time since the start in panel 5 and widens the panel to the text: 8 characters ask
    // for 8 * 100 + 200 = 1000. The text is returned for the final message.
    auto dauer = [&] {
        const auto s = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
        const std::string t = ModTools::FormatDuration(static_cast<double>(s.count()));
        StatusBar1->SetText(5, q(t));
        StatusBar1->SetWidth(5, static_cast<int>(t.size()) * 100 + 200);
        return t;
    };
    gr::Fortschritt fortschritt{run->Progress(sevProgressBar1), [&](int64_t written) {
                                    dauer();
                                    StatusBar1->SetText(4, q(ModTools::FormatAnzahl(written) + " Tippreihen erzeugt"));
                                }};
    // the open list is rewritten through its owner, which refuses one that
    // may not be written before anything is touched
    gr::Lauf lauf;
    // the list's rows give way to the group play's: the document backs it up first
    const auto done = doc.Rewrite(
        doc.Path(), {.run =
                         [&](const std::string& list, std::string* error) {
                             // Writes to the path handed in by the document, not to doc.Path();
                             // the result tells the document whether it may take the new rows.
                             lauf = gr::Erzeugen(spiel, f, list, doc.Companion(), fortschritt);
                             *error = lauf.error;
                             return lauf.ok;
                         },
                     .counts = tiplist::Document::Counts::Unknown,
                     .backup = neueListe ? tiplist::Document::BackupWhen::AtSwap : tiplist::Document::BackupWhen::First});
    const std::string zeit = dauer();
    sevProgressBar1->setValue(0);
    // The run ends before the caption is restored, so "&Erzeugen" starts a run again as soon as it
    // reads that way.
    run.reset();
    erzeugen->setText(erzeugenText);
    // The document's own answers come first: when it refused or had no backup, `lauf` does not
    // tell what happened.
    if (done.refused) {
        StatusBar1->SetText(4, "");
        ShowMsgBox(done.error, modSevMsgbox::vbExclamation, "Tippliste schreibgeschützt");
        return;
    }
    if (done.noBackup) {
        // the list keeps its rows
        StatusBar1->SetText(4, "");
        tiplist::entries::BackupFailed(done.error);
        return;
    }
    // Asked before `ok`, so that a stop by the user is not reported as a failed write.
    if (lauf.gestoppt) {
        // the rows counted so far were thrown away with the work file
        StatusBar1->SetText(4, "Vorgang durch Benutzer abgebrochen!");
        return;
    }
    if (!lauf.ok) {
        StatusBar1->SetText(4, "");
        ShowMsgBox("Die Tippliste\r\n" + doc.Path() + "\r\nkonnte nicht geschrieben werden:\r\n" + lauf.error,
                   modSevMsgbox::vbCritical, "Gruppenspiel erzeugen");
        return;
    }
    // Reached on success alone, so a stopped or failed run leaves the program's number selection
    // as it was.
    SetzeZahlenwahl(Zahlenwahl(gr::Systemzahlen(spiel), ""));
    const std::string written = ModTools::FormatAnzahl(lauf.ergebnis.written);
    StatusBar1->SetText(4, q("FERTIG " + written + " Tippreihen erzeugt"));
    ShowMsgBox("Aus den Gruppen wurden " + written + " Tippreihen erstellt.\r\nDauer: " + zeit +
                   "\r\n\r\nKlicken Sie auf Schließen um die Tippreihen anzuzeigen.",
               modSevMsgbox::vbInformation, "Gruppenspiel erzeugen");
}

// Writes the groups to a text file. Each question that can end the export comes before the earlier
// file is touched: the dialog, the check for groups and the choice of the target.
void FormWMQ::ExportGruppen()
{
    const std::string ordner = platform::ProgPath("Textdateien");
    platform::EnsureFolder(ordner);
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Save;
    req.title = "Speichern unter...";
    req.initial = ordner + "/WMQ.txt";
    req.filter = "Text-Dateien (*.txt)|*.txt|";
    req.askOverwrite = false;
    // a cancelled dialog exports (and deletes) nothing
    const std::optional<std::string> gewaehlt = platform::modal::ChooseFile(req);
    if (!gewaehlt || vb::Trim(*gewaehlt).empty())
        return;
    const std::string text = gr::ExportText(felder());
    if (text.empty()) {
        // the earlier file stays: without groups there is nothing to replace it with
        ShowMsgBox("Es konnte keine Datei erzeugt werden, da noch keine Gruppen definiert wurden!",
                   modSevMsgbox::vbCritical, "Funktion inaktiv");
        return;
    }
    const SaveOnName::Target ziel = tiplist::entries::OpenForSave({}, *gewaehlt, {".txt"}, req.title);
    if (ziel.path.empty())
        return;
    const std::string* pfad = &ziel.path;
    SaveOnName::Replacing replacing(ziel);
    // Ends here if the earlier file could not be put away, before a new one is begun.
    if (tiplist::entries::TrashFailed(replacing, req.title))
        return;
    bool ok = false;
    {
        ui::WaitCursor sanduhr;
        platform::WorkFile file(*pfad);
        // The text goes to a work file, and Commit follows only a complete write, so a failed
        // write does not pass for the finished export.
        ok = file.Write(text.data(), text.size()) && file.Commit();
    }
    // Replacing is told of success only after the commit, when the new file is in place.
    if (ok)
        replacing.Done();
    if (!ok) {
        ShowMsgBox("Die Datei konnte nicht erzeugt werden!", modSevMsgbox::vbCritical, "Fehler");
        return;
    }
    ShowMsgBox("Die Datei wurde unter " + *pfad + " gespeichert", modSevMsgbox::vbInformation, "Gruppen exportieren");
}

// Follows the state of the Info button: pressed loads and shows the guide, released hides it. The
// file is read anew each time, up to the limit kAnzeigeText.
void FormWMQ::ShowGruppenInfo()
{
    if (!checkButton(FormWMQButton::Info)->Checked()) {
        RTBA->hide();
        return;
    }
    const std::string pfad = platform::ProgPath("Dokumente/Grpinstr.rtf");
    if (!RTBA->LoadFile(pfad, lesegrenzen::kAnzeigeText)) {
        ShowMsgBox("Die Datei \"" + pfad + "\"fehlt.", modSevMsgbox::vbInformation, "Info's zum Gruppenspiel");
        return;
    }
    RTBA->show();
    // The guide was created before the lower half and shares its area with lists and graph, so it
    // is brought to the front.
    RTBA->raise();
}

// Prints both lists with the title and footer of the graph, as they stand in the window. Nothing
// is recounted.
void FormWMQ::PrintUebersicht()
{
    namespace pp = platform::printer;
    // A copy taken before the dialog, since the choice made there holds for this printout and is
    // undone at the end.
    const pp::Settings noted = pp::Current();
    if (modDruckerKontext::ShowDruckerDialog(1) == modDruckerKontext::kAbbruch)
        return;
    std::vector<std::string> l1, l3;
    for (int i = 0; i < List1->count(); ++i)
        l1.push_back(List1->item(i)->text().toStdString());
    for (int i = 0; i < List3->count(); ++i)
        l3.push_back(List3->item(i)->text().toStdString());
    const std::vector<std::string> lines =
        gr::Druckzeilen(l1, l3, Graph1->Title().toStdString(), Graph1->Footer().toStdString());

    bool ok = false;
    {
        // The block ends the wait cursor and releases the device before a message box can open.
        ui::WaitCursor sanduhr;
        std::unique_ptr<pp::Device> device = pp::Open();
        if (device) {
            pp::Printer p(*device);
            // `ok` carries the first failure through: later steps are skipped, and the job is
            // thrown away with KillDoc in place of EndDoc.
            ok = p.SetPaper(pp::kPaperA4, pp::kPortrait) && p.SetFont("Courier New", 12) && device->SetBold(true);
            // 1440 twips, one inch from the top. It is set once; the line position then moves on
            // with the printing, while the left edge is set for each line.
            p.CurrentY = 1440;
            for (size_t i = 0; i < lines.size() && ok; ++i) {
                // every line starts one inch inside the page
                p.CurrentX = 1440;
                ok = p.Print(lines[i]);
                // the caption alone is large and bold
                if (ok && i == 1)
                    ok = p.SetFont("Courier New", 10) && device->SetBold(false);
            }
            ok = ok && p.EndDoc();
            if (!ok)
                device->KillDoc();
        }
    }
    // the printer chosen before the printout is the program's printer again
    pp::Current() = noted;
    // a PDF file the printer could not have was named in its own box
    if (!ok && !pp::Told())
        ShowMsgBox("Der Ausdruck konnte nicht durchgeführt werden.\r\nPrüfen Sie bitte ob Ihr Drucker eingeschaltet ist",
                   modSevMsgbox::vbInformation, "Druckerfehler");
}

// The window lives as long as this call: a new opening starts with empty groups and a fresh
// evaluation.
void ShowFormWMQ()
{
    FormWMQ form;
    ui::ToolHost::showModal(form);
}

} // namespace analysis
