/*
 * Runs the modal window in which system numbers and bank numbers are picked from a tableau of 50
 * and turned into tip rows. Clicks change the two text fields and the button colours;
 * UpdateZahlenauswahl then rebuilds auswahl_, the counters and the grid of systems that fit. From
 * there cmdButton_Click leads to erzeugen, zufallstipps or SaveDirektTipp, which see to a target
 * list and describe the choice in its companion file only once the rows exist. While a run lasts,
 * running_ turns away other clicks and menu entries. The constructor creates and wires the
 * controls, and Form_Load then gives them position and content, so it has to run before the window
 * is used.
 */
#include "systems/Systemauswahl.h"
#include "platform/FileAt.h"
#include "platform/ui/QtText.h"

#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/Lotteriename.h"
#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/modFunktionen.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "platform/profile.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToggleButton.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/FitTexts.h"
#include "systems/Entries.h"
#include "systems/ModTippAufbauen.h"
#include "systems/SystemDateien.h"
#include "systems/Zahlenauswahl.h"
#include "systems/modZufallsreihen.h"
#include "reslib/SlipPositionLibrary.h"
#include "tiplist/Document.h"
#include "tiplist/modDateiOperationen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QSpinBox>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

namespace fs = std::filesystem;
namespace za = Zahlenauswahl;

namespace {
using ui::q;
using ui::u;

std::string s(const QString& t) { return t.toStdString(); }

// The open list is rewritten through its owner: one that may not be written
// is refused untouched with one box. False when refused.
bool SystemauswahlRewrite(const std::function<bool()>& pass)
{
    tiplist::Document& doc = tiplist::Document::Instance();
    // The pass ignores the arguments Rewrite hands it, because the generation modules write
    // through the document and the target path themselves.
    const auto done = doc.Rewrite(doc.Path(),
                                  {[&](const std::string&, std::string*) { return pass(); }, false,
                                   tiplist::Document::Counts::Unknown});
    if (done.refused)
        modSevMsgbox::ShowMsgBox(done.error, modSevMsgbox::vbExclamation, "Tippliste schreibgeschützt");
    // True means only that the list could be written. A pass that was stopped or failed also ends
    // up here with true, so callers keep the run's own result in a variable the pass sets.
    return !done.refused;
}
// The box a generation run left for the window.
void SystemauswahlMeldung(const ModTippAufbauen::Meldung& m)
{
    // An empty text is how a run says that it has nothing to tell, so no box appears then.
    if (!m.text.empty())
        modSevMsgbox::ShowMsgBox(m.text, m.flags, m.titel);
}
// Builds indexed object names: cname("btnZahl", 7) gives "btnZahl(7)".
QString cname(const char* array, int i) { return QString("%1(%2)").arg(array).arg(i); }
int px(int twips) { return Twips::ToPixels(twips); }

// The strong colour doubles as the record of a number's kind: isBank compares against kBankStrong.
// The two strong colours must therefore stay different.
const QColor kSysLight(255, 192, 192), kSysStrong(255, 0, 0);
const QColor kBankLight(192, 255, 192), kBankStrong(0, 255, 0);

// number, row and column buttons in twips
constexpr int kW = 390, kH = 360;

// One entry of the bar: the caption, set in Form_Load, and the two parts of its tooltip. An empty
// tipTitle means the button gets no tooltip.
struct BarButton {
    SystemauswahlButton button;
    const char* caption;
    const char* tipTitle;
    const char* tipText;
};
const BarButton kBar[] = {
    {SystemauswahlButton::Schliessen, "Schli&eßen", "", ""},
    {SystemauswahlButton::Abbruch, "Abbruch", "", ""},
    {SystemauswahlButton::Sortierung, "S&ortierung", "Sortierung",
     "Die gewählten Systemzahlen werden numerisch aufsteigend  sortiert. Weitere Sortierfolgen stehen über das "
     "Schaltermenue zur Auswahl."},
    {SystemauswahlButton::Loeschen, "Löschen", "Löschen", "der Zahlenauswahl"},
    {SystemauswahlButton::Erzeugen, "Erzeugen", "Erzeugen",
     "der Tippreihen unter Berücksichtigung des gewählten Systemes und der Sortierfolge der gewählten Zahlen."},
    {SystemauswahlButton::Zufallstipps, "&Zufallstipps", "Zufallstipps",
     "erzeugt zufällige Tippreihen aus den gewählten Systemzahlen."},
};
// the bar's buttons, right to left
constexpr SystemauswahlButton kSystemauswahlLeiste[] = {
    SystemauswahlButton::Schliessen, SystemauswahlButton::Abbruch,  SystemauswahlButton::Sortierung,
    SystemauswahlButton::Loeschen,   SystemauswahlButton::Erzeugen, SystemauswahlButton::Zufallstipps};
// A text's position plus one is the item number that Sortierung switches on, so "Häufigkeit" at
// index 4 is item 5. The empty seventh text holds its place so that the last two stay items 8 and
// 9; inserting or removing a text shifts the meaning of those behind it.
const char* const kSortItems[] = {"aufsteigend",      "absteigend", "Rückstand",   "Rückstand invers",   "Häufigkeit",
                                  "Häufigkeit invers", "",           "Anwahlfolge", "Anwahlfolge invers"};

// The system-number text: a click on it imports the choice of another list.
// Every chosen number shows from the first on: a long choice takes a smaller
// font, down to a floor, and what is still too long is cut at its end.
class AuswahlText : public QLineEdit, public ui::Scriptable {
public:
    explicit AuswahlText(QWidget* parent) : QLineEdit(parent)
    {
        // after the text is set, which leaves the cursor at its end
        connect(this, &QLineEdit::textChanged, this, [this] { fit(); }, Qt::QueuedConnection);
    }
    std::function<void()> onClick;
    bool ScriptClick(const QString& item) override
    {
        // The field has no sub-items, so a named item is refused, as is a click while no handler
        // is set. The bank field has none and thus answers false.
        if (!item.isEmpty() || !onClick)
            return false;
        onClick();
        return true;
    }
    std::optional<QStringList> ScriptDump() override { return QStringList{text()}; }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // The base class handles the press first, so that cursor and focus are settled before the
        // handler opens a dialog.
        QLineEdit::mousePressEvent(e);
        if (onClick)
            onClick();
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QLineEdit::resizeEvent(e);
        fit();
    }
    void changeEvent(QEvent* e) override
    {
        QLineEdit::changeEvent(e);
        // a font set from outside (the program's font) is the new full size
        if (e->type() == QEvent::FontChange && !fitting_)
            full_ = font().pointSizeF();
    }

private:
    void fit()
    {
        // Zero stands for "not read yet": the size the field has at its first fit becomes the full
        // size.
        if (full_ <= 0)
            full_ = font().pointSizeF();
        // the room a line edit leaves its text: its frame and a margin each side
        const int room = contentsRect().width() - 2 * (style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 2);
        QFont f = font();
        // Measuring starts from the full size and not from the present one, so a text that has
        // become shorter gets its larger font back.
        f.setPointSizeF(full_);
        const int needed = QFontMetrics(f).horizontalAdvance(text());
        // Text width is taken as proportional to font size. With a full size of 10, room for 200
        // pixels and 250 needed, the result is 10 * 200 / 250 - 0.25 = 7.75; with 400 needed it
        // would be 4.75, and the floor of 6 holds. The quarter point leaves some slack for
        // rounding. The checks on room and needed keep a field without width from producing a zero
        // or negative size.
        if (needed > room && room > 0 && needed > 0)
            f.setPointSizeF(std::max(full_ * 0.6, full_ * room / needed - 0.25));
        if (f.pointSizeF() != font().pointSizeF()) {
            // setFont calls changeEvent before it returns, so the flag has to be up around exactly
            // this call.
            fitting_ = true;
            setFont(f);
            fitting_ = false;
        }
        // With the cursor at the start the field shows the first numbers, and a text still too
        // long loses its end instead of its beginning.
        setCursorPosition(0);
    }
    // Font size in points before any shrinking; the upper limit for fit.
    qreal full_ = 0;
    bool fitting_ = false;
};

// The status panels as the generation modules address them.
class Panels : public platform::StatusPanels {
public:
    // Keeps a bare pointer and does not own the bar, so the adapter may live no longer than the
    // window. The runs create it as a local.
    explicit Panels(ui::StatusBar* bar) : bar_(bar) {}
    void SetPanelText(int panel, const std::string& text) override { bar_->SetText(panel, q(text)); }
    void SetPanelWidth(int panel, int twips) override { bar_->SetWidth(panel, twips); }

private:
    ui::StatusBar* bar_;
};

// Creates a split button: a click on its face emits clicked, the arrow opens the menu. The menu
// comes back through the reference and belongs to the button, so it is deleted with it.
QToolButton* menuButton(QWidget* parent, const QString& name, QMenu*& menu)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setPopupMode(QToolButton::MenuButtonPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    menu = new QMenu(b);
    b->setMenu(menu);
    return b;
}

} // namespace

Systemauswahl::Systemauswahl(QWidget* parent) : ui::Form(parent)
{
    setObjectName("Systemauswahl");
    setWindowTitle(u("Zahlen-/u. Systemauswahl"));
    // Qt holds back the resize event of a hidden window until it is shown. That matters here,
    // since resizeEvent leads to layoutControls, which uses controls that are created only below.
    resize(px(15300), px(9600));

    // The order counts: createButtons moves buttons into the frames and lines them up with
    // sevText1, so createGridsAndFrames has to come first, and connectControls needs the grid, the
    // frames and the tableau.
    createTableau();
    createChoiceFields();
    createGridsAndFrames();
    createButtons();
    createFoot();
    connectControls();
    initVorschlag();
}

// The number tableau with its row and column keys; templates (index 0) stay hidden.
void Systemauswahl::createTableau()
{
    // The array index is the number itself, so btnZahl[17] is the button for 17 and the slot at 0
    // carries no number. The buttons stay hidden until BuildZahlenTableau has placed them.
    for (int n = 0; n <= 50; ++n) {
        auto* b = new ui::ToggleButton(n ? q(za::Zwei(n)) : QString(), this);
        b->setObjectName(cname("btnZahl", n));
        b->setFixedSize(px(kW), px(kH));
        b->setVisible(false);
        btnZahl[static_cast<size_t>(n)] = b;
    }
    // Only five of these and ten of the column kind exist. That is why a tableau with ten rows
    // swaps the two kinds in BuildZahlenTableau.
    for (int r = 0; r <= 5; ++r) {
        auto* b = new ui::ToggleButton(QString(), this);
        b->setObjectName(cname("btnROW", r));
        b->setFixedSize(px(kW), px(kH));
        b->setVisible(false);
        b->SetColors(QColor(200, 200, 255), QColor(0, 0, 255));
        btnROW[static_cast<size_t>(r)] = b;
    }
    for (int c = 0; c <= 10; ++c) {
        auto* b = new ui::ToggleButton(QString(), this);
        b->setObjectName(cname("btnCOL", c));
        b->setFixedSize(px(kW), px(kH));
        b->setVisible(false);
        b->SetColors(QColor(200, 200, 255), QColor(0, 0, 255));
        btnCOL[static_cast<size_t>(c)] = b;
    }
    btnInv = new QPushButton("+/-", this);
    btnInv->setObjectName("btnInv");
    btnInv->setFixedSize(std::max(px(kW), ui::TextWidthNeeded(btnInv)), px(kH));
    btnInv->setToolTip(u("Auswahl umkehren"));
}

// The chosen system and bank numbers.
void Systemauswahl::createChoiceFields()
{
    // Throughout the class, index 0 of these pairs means the system numbers and index 1 the bank
    // numbers.
    for (int i = 0; i < 2; ++i) {
        lblAuswahl[static_cast<size_t>(i)] = new QLabel(this);
        lblAuswahl[static_cast<size_t>(i)]->setObjectName(cname("lblAuswahl", i));
        auto* t = new AuswahlText(this);
        t->setObjectName(cname("txtAuswahl", i));
        t->setReadOnly(true);
        txtAuswahl[static_cast<size_t>(i)] = t;
    }
    txtAuswahl[0]->setToolTip("Systemzahlen");
    txtAuswahl[1]->setToolTip("Bankzahlen (max. 4)");
    lblAuswahl[0]->setText(" SZ(0)");
    lblAuswahl[1]->setText(" BZ(0)");
    // The cast holds because the loop above creates both fields as AuswahlText. Only the system
    // field gets a handler, so a click on the bank field imports nothing.
    static_cast<AuswahlText*>(txtAuswahl[0])->onClick = [this] { ReadZahlenFromTippliste(); };
}

// The systems and weights grids and the frames of the number proposals.
void Systemauswahl::createGridsAndFrames()
{
    GridSysteme = new ui::Grid(this);
    GridSysteme->setObjectName("GridSysteme");
    GridSysteme->SetTitle(u("Aufgrund der gewählten Zahlen verfügbare Systeme"));

    GridGewichtung = new ui::Grid(this);
    GridGewichtung->setObjectName("GridGewichtung");
    GridGewichtung->SetTitle(u("Gewichtung der Zahlen"));
    GridGewichtung->setVisible(false);
    FrameOptions = new ui::Frame(u("Zufallsgenerator Gewichtungs-Optionen"), this);
    FrameOptions->setObjectName("FrameOptions");
    FrameOptions->SetHeaderCheck(true);
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(FrameOptions);
        o->setObjectName(cname("optGewichtung", i));
        o->move(px(120 + 900 * i), px(300));
        optGewichtung[static_cast<size_t>(i)] = o;
    }
    FrameOptions->resize(px(5000), px(700));
    sevFrame2 = new ui::Frame(u("Zufallszahlen generieren"), this);
    sevFrame2->setObjectName("sevFrame2");
    sevFrame2->resize(px(5000), px(700));
    sevFrame1 = new ui::Frame(u("Zahlen dieses Ziehungszeitraumes"), this);
    sevFrame1->setObjectName("sevFrame1");
    sevFrame1->resize(px(5000), px(700));
    cmbVON = new QComboBox(sevFrame1);
    cmbVON->setObjectName("cmbVON");
    cmbVON->setGeometry(px(120), px(280), px(1500), px(330));
    cmbBIS = new QComboBox(sevFrame1);
    cmbBIS->setObjectName("cmbBIS");
    cmbBIS->setGeometry(px(1700), px(280), px(1500), px(330));
    sevText1 = new QSpinBox(sevFrame2);
    sevText1->setObjectName("sevText1");
    sevText1->setGeometry(px(1800), px(280), px(700), px(330));
    picBereichskuerzung = new QWidget(this);
    picBereichskuerzung->setObjectName(u("picBereichskürzung"));
    picBereichskuerzung->setVisible(false);
    Frame1 = new ui::Frame(u("Ziehungshäufigkeit"), picBereichskuerzung);
    Frame1->setObjectName("Frame1");
    c2Von = new QComboBox(Frame1);
    c2Von->setObjectName("c2Von");
    c2Bis = new QComboBox(Frame1);
    c2Bis->setObjectName("c2Bis");
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setVisible(false);
}

// The buttons and their menus.
void Systemauswahl::createButtons()
{
    picButtons = new QWidget(this);
    picButtons->setObjectName("picButtons");
    picButtons->resize(px(7200), px(420));
    // Both pointers are filled by menuButton inside the loop below, so the menus can be populated
    // only after it has passed Sortierung and Erzeugen.
    QMenu* sortMenu = nullptr;
    QMenu* makeMenu = nullptr;
    // the buttons lie on the window itself, so that a run's busy guard
    // leaves the stop button usable
    for (int i = 0; i < ui::col(Button::Anzahl); ++i) {
        QAbstractButton* b;
        if (i == ui::col(Button::Sortierung))
            b = menuButton(this, cname("cmdButton", i), sortMenu);
        else if (i == ui::col(Button::Erzeugen))
            b = menuButton(this, cname("cmdButton", i), makeMenu);
        else {
            b = new QPushButton(this);
            b->setObjectName(cname("cmdButton", i));
        }
        cmdButton[static_cast<size_t>(i)] = b;
        // The handler gets the plain index and casts it back to Button, so the array position and
        // the enum value have to stay the same.
        connect(b, &QAbstractButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }
    // The action's object name is the item number, from 1 to 9, that is also handed to Sortierung.
    for (int k = 1; k <= 9; ++k) {
        QAction* a = sortMenu->addAction(u(kSortItems[k - 1]));
        a->setObjectName(QString::number(k));
        connect(a, &QAction::triggered, this, [this, k] {
            // Menu entries do not pass through cmdButton_Click and its check, so they need their
            // own guard against acting during a run.
            if (running_)
                return;
            Sortierung(k);
        });
    }
    // The entry works through a function pointer that may be null; then it is shown disabled. The
    // pointer is tested again when the entry is triggered, because the call goes straight through
    // it.
    QAction* vorgabe = makeMenu->addAction("Vorgabetipp");
    vorgabe->setObjectName("1");
    vorgabe->setEnabled(systems::entries::frmGleichverteilung != nullptr);
    connect(vorgabe, &QAction::triggered, this, [this] {
        if (running_ || !systems::entries::frmGleichverteilung)
            return;
        // the even-distribution window works on the choice stored here;
        // this window closes once it has closed
        systems::entries::frmGleichverteilung();
        close();
    });
    // These buttons are not part of kBar, so Form_Load does not caption them. They need their
    // texts here already, since the widths below are measured from them.
    for (auto [b, caption] : {std::pair{Button::Zufallszahlen, "&Zufallszahlen erzeugen"},
                              std::pair{Button::Vorschlagen, "Vorschlagen"},
                              std::pair{Button::Ziehungszahlen, "&Ziehungszahlen"},
                              std::pair{Button::Kuerzung, "&Kürzung"}, std::pair{Button::KuerzungOK, "&OK"}})
        ui::at(cmdButton, b)->setText(u(caption));
    // setParent puts a widget at the top left corner of its new parent, so the geometry must be
    // set afterwards, and its coordinates then count from the frame.
    ui::at(cmdButton, Button::Zufallszahlen)->setParent(sevFrame2);
    ui::at(cmdButton, Button::Vorschlagen)->setParent(sevFrame2);
    ui::at(cmdButton, Button::Ziehungszahlen)->setParent(sevFrame1);
    ui::at(cmdButton, Button::Kuerzung)->setParent(picBereichskuerzung);
    ui::at(cmdButton, Button::KuerzungOK)->setParent(picBereichskuerzung);
    // the button, the count and the second button side by side, each as wide
    // as its caption needs
    QAbstractButton* zufall = ui::at(cmdButton, Button::Zufallszahlen);
    QAbstractButton* vorschlag = ui::at(cmdButton, Button::Vorschlagen);
    // In Qt right() is x plus width minus one, so adding 1 gives the first free pixel. Each
    // control takes its usual place, 1800 or 2600 twips, unless the caption before it needs more;
    // then it moves right by as much as necessary plus a small gap.
    zufall->setGeometry(px(120), px(280), std::max(px(1600), ui::TextWidthNeeded(zufall)), px(330));
    sevText1->move(std::max(px(1800), zufall->geometry().right() + 1 + px(80)), sevText1->y());
    vorschlag->setGeometry(std::max(px(2600), sevText1->geometry().right() + 1 + px(100)), px(280),
                           std::max(px(1400), ui::TextWidthNeeded(vorschlag)), px(330));
    ui::at(cmdButton, Button::Ziehungszahlen)->setGeometry(px(3300), px(280), px(1500), px(330));
    ui::at(cmdButton, Button::Direktuebernahme)->setText(u("&Diese 5 Zahlen direkt als Tippreihe übernehmen"));
    ui::at(cmdButton, Button::Direktuebernahme)->setVisible(false);
    ui::RunScope::StopOnly(ui::at(cmdButton, Button::Abbruch));
}

// The count of random tips, the bar and the status.
void Systemauswahl::createFoot()
{
    txtAnzahlZufallstipps = new QLineEdit("0", this);
    txtAnzahlZufallstipps->setObjectName("txtAnzahlZufallstipps");
    // Seven digits allow at most 9999999, which keeps the later conversion to int32_t within
    // range.
    txtAnzahlZufallstipps->setMaxLength(7);
    // The pattern admits digits only and also the empty text, so the field can be cleared while
    // typing; CheckAnzahlZufallstipps judges the value.
    txtAnzahlZufallstipps->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"),
                                                                        txtAnzahlZufallstipps));
    txtAnzahlZufallstipps->setAlignment(Qt::AlignRight);
    ui::at(cmdButton, Button::Zufallstipps)->setEnabled(false);
    // Connected after the starting "0" has been set. That value lies outside the permitted range,
    // and with the connection in place its check would open a message box while the window is
    // being built.
    connect(txtAnzahlZufallstipps, &QLineEdit::textChanged, this, [this] { CheckAnzahlZufallstipps(); });

    sevProgressBar1 = new ui::ProgressBar(this);
    sevProgressBar1->setObjectName("sevProgressBar1");
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // Panels are addressed from 1 in the order of these calls: the second shows the list's file
    // name, the third the number of rows after a direct takeover, and the fourth the messages of
    // this window.
    StatusBar1->AddPanel(1500);
    StatusBar1->AddPanel(200);
    StatusBar1->AddPanel(2000);
    StatusBar1->AddPanel(3000, ui::StatusBar::Style::Text, true);
}

// The grid's clicks and the tableau's keys.
void Systemauswahl::connectControls()
{
    // Choosing a system puts the weighting away: the frame's header check is cleared and the
    // weights grid, which lies over the right part of this grid, is hidden.
    connect(GridSysteme, &ui::Grid::CellClick, this, [this](int row, int col, Qt::MouseButton) {
        GridSysteme->SetCurrentCell(row, col);
        FrameOptions->SetValue(0);
        GridGewichtung->setVisible(false);
    });
    connect(GridSysteme, &ui::Grid::CellDoubleClick, this, [this](int row, int col) {
        // Without this guard a double click during a run would be ignored by cmdButton_Click, but
        // close would still be carried out.
        if (running_)
            return;
        GridSysteme->SetCurrentCell(row, col);
        cmdButton_Click(ui::col(Button::Erzeugen));
        close();
    });
    // The loops start at 1 because the hidden templates at index 0 take no clicks. A left click
    // switches a number on or off, a right press makes it a bank number.
    for (int n = 1; n <= 50; ++n) {
        ui::ToggleButton* b = btnZahl[static_cast<size_t>(n)];
        connect(b, &QAbstractButton::clicked, this, [this, n] { ClickZahl(n); });
        b->onRightPress = [this, n] { RightPressZahl(n); };
    }
    for (int r = 1; r <= 5; ++r)
        connect(btnROW[static_cast<size_t>(r)], &QAbstractButton::clicked, this, [this, r] { ClickRow(r); });
    for (int c = 1; c <= 10; ++c)
        connect(btnCOL[static_cast<size_t>(c)], &QAbstractButton::clicked, this, [this, c] { ClickCol(c); });
    connect(btnInv, &QPushButton::clicked, this, [this] { ClickInv(); });
}

Systemauswahl::~Systemauswahl() = default;

QString Systemauswahl::Caption(int index) const
{
    // Index 0 gives the system label, such as " SZ(7)", and index 1 the bank label; the leading
    // blank is part of the text.
    return lblAuswahl[static_cast<size_t>(index)]->text();
}

// ------------------------------------------------------------------ load

void Systemauswahl::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    for (const BarButton& b : kBar)
        ui::at(cmdButton, b.button)->setText(u(b.caption));
    sevProgressBar1->setValue(0);
    // The window is at least 9600 twips high and centred across the child area. With a width of
    // 18000 the left edge is (18000 - 15300) / 2 = 1350; in an area narrower than the window it is
    // 0 instead of negative.
    const int height = std::max<int>(gChildHeight, 9600);
    ui::PlaceInChildArea(this, gChildTop, std::max(0, (gChildWidth - 15300) / 2), height, 15300);
    setWindowTitle(q(modSubroutinen::BuildCaption("Zahlen-/u. Systemauswahl")));
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    // Tooltips are on only when the setting is -1, the value of True in Visual Basic; other
    // values, 1 included, leave them off.
    if (gToolTipsAnzeigen == -1) {
        tips_ = std::make_unique<ui::clsToolTipDeluxe>();
        tips_->Create(this, true, true);
        tips_->MaxWidth(400);
        for (const BarButton& b : kBar)
            if (*b.tipTitle)
                tips_->AddControl(ui::at(cmdButton, b.button), u(b.tipTitle) + "\n" + u(b.tipText));
        tips_->AddControl(ui::at(cmdButton, Button::Direktuebernahme),
                          u("Diektübernahme\ndie 5 Zahlen werden als Tippreihe gespeichert und die "
                            "Zahlenauswahl wird danach gelöscht."));
        for (Button b : {Button::Kuerzung, Button::KuerzungOK})
            tips_->AddControl(ui::at(cmdButton, b),
                              u("Kürzen\ndie Ziehungshaüfigkeit wird auf den eingegebenen Bereich festgelegt."));
        tips_->AddControl(ui::at(cmdButton, Button::Zufallszahlen),
                          u("Zufallszahlen erzeugen\nauf Basis der gewählten Gewichtung wird die "
                            "gewünschte Anzahl Systemzahlen per Zufall gewählt."));
        tips_->AddControl(ui::at(cmdButton, Button::Vorschlagen),
                          u("Vorschlagen\naufgrund der Gleichverteilung nach Gauss wird eine "
                            "undefinierte Anzahl von Zahlen gewählt."));
        tips_->AddControl(ui::at(cmdButton, Button::Ziehungszahlen),
                          u("Ziehungszahlen\ndes eingestellten Ziehungszeitraumes werden als "
                            "Zahlenauswahl markiert."));
    }
    // There are 50 numbers to draw from, so more cannot be asked for.
    sevText1->setMaximum(50);
    // The tableau comes before the stored choice, because BuildZahlenTableau gives all numbers the
    // system colours and would wipe out the bank marks LoadZahlenauswahl sets. It also comes
    // before layoutControls, which takes its measures from btnInv. FillGridSysteme creates the
    // grid's columns, which the later ClearRows calls leave in place.
    BuildZahlenTableau();
    FillGridSysteme();
    LoadZahlenauswahl(tiplist::Document::Instance().Companion());
    FillZiehungsBereiche();
    LoadGewichtung();
    // status panel 2: the list's file name, its path as the tooltip
    const std::string path = tiplist::Document::Instance().Path();
    // Both separators count. A path ending in "/abc.qxt" gives the name "abc.qxt", whose 8
    // characters make the panel 8 * 100 + 200 = 1000 twips wide. A path without a separator, the
    // empty one included, leaves the name empty.
    const size_t slash = path.find_last_of("/\\");
    const QString name = q(slash == std::string::npos ? std::string() : path.substr(slash + 1));
    StatusBar1->SetText(2, name);
    StatusBar1->SetWidth(2, static_cast<int>(name.size()) * 100 + 200);
    StatusBar1->SetToolTip(2, q(path));
    layoutControls();
}

void Systemauswahl::BuildZahlenTableau()
{
    // the numbers stand as on the slip of the chosen type, as its slip-position
    // library places them; without one in five rows of ten
    const za::Tableau t = za::BaueTableau(reslib::NumberPositions(gSpielscheinTyp), kW, kH);
    for (int n = 1; n <= 50; ++n) {
        ui::ToggleButton* b = btnZahl[static_cast<size_t>(n)];
        b->move(px(t.zahl[static_cast<size_t>(n)].x), px(t.zahl[static_cast<size_t>(n)].y));
        b->setProperty("Tag", "Zahl " + b->text());
        b->setToolTip("Zahl " + b->text());
        b->SetColors(kSysLight, kSysStrong);
        b->setVisible(true);
    }
    // one button beside each row and one below each column: a tableau of ten
    // rows of five takes the ten column buttons beside its rows
    const bool hoch = t.zeilen.size() == 10;
    for (size_t i = 0; i < t.zeilen.size(); ++i) {
        // The lists of rows and columns start at 0 and the key buttons at 1, hence i + 1. Keys
        // that the layout does not need are not touched and stay hidden.
        ui::ToggleButton* b = hoch ? btnCOL[i + 1] : btnROW[i + 1];
        b->move(px(t.seitenLinks), px(t.zeilen[i]));
        b->setVisible(true);
    }
    for (size_t i = 0; i < t.spalten.size(); ++i) {
        ui::ToggleButton* b = hoch ? btnROW[i + 1] : btnCOL[i + 1];
        b->move(px(t.spalten[i]), px(t.untenOben));
        b->setVisible(true);
    }
    // The inversion key takes the corner where the side keys and the bottom keys meet. clickLine
    // uses its x to tell the two groups apart, so it must share seitenLinks with the side keys.
    btnInv->move(px(t.seitenLinks), px(t.untenOben));
    btnROW[0]->move(px(t.seitenLinks), btnROW[0]->y());
    btnCOL[0]->move(btnCOL[0]->x(), px(t.untenOben));
}

void Systemauswahl::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    layoutControls();
}

void Systemauswahl::layoutControls()
{
    // A minimised window has no useful size; the positions are kept until it is restored.
    if (isMinimized())
        return;
    // The layout grows upwards from the status bar: button bar, number fields, progress bar, then
    // the three frames. Each control is placed from the y of the one below it, so the calls cannot
    // change places.
    const int w = width(), h = height();
    const int sb = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, h - sb, w, sb);
    // the bar's buttons as wide as the widest caption needs, 1050 twips at least
    int knopf = px(1050);
    for (Button b : kSystemauswahlLeiste)
        knopf = std::max(knopf, ui::TextWidthNeeded(ui::at(cmdButton, b)));
    // Room for six buttons with a gap of 50 twips each, the count field with 760, and a margin of
    // 120. At the smallest button width that is 6 * 1100 + 760 + 120 = 7480 twips. The 6 has to
    // match the length of kSystemauswahlLeiste.
    picButtons->resize(6 * (knopf + px(50)) + px(760) + px(120), picButtons->height());
    picButtons->move(w - picButtons->width(), h - (sb + picButtons->height()));
    const int barTop = picButtons->y();
    // the bar's buttons, right to left in the bar's place
    int x = w - px(60);
    for (Button k : kSystemauswahlLeiste) {
        QAbstractButton* b = ui::at(cmdButton, k);
        // After the loop x is the left edge of the leftmost button; the count field and the width
        // of the number fields are measured from it.
        x -= knopf + px(50);
        b->setGeometry(x, barTop + px(30), knopf, px(360));
    }
    txtAnzahlZufallstipps->setGeometry(x - px(760), barTop + px(30), px(700), px(360));
    // the grids begin right of the tableau, which a slip layout may make wider
    const int gridLeft = std::max(px(5220), btnInv->x() + btnInv->width() + px(60));
    // In a very narrow window nothing is left beside the tableau; the grid then keeps its old
    // geometry instead of getting a negative width.
    if (w - gridLeft > 0)
        GridSysteme->setGeometry(gridLeft, 0, w - gridLeft, std::max(0, barTop - px(60)));
    // the bank numbers at the bottom, the system numbers above them
    const int zeilenBreite = std::max(px(1000), std::min(px(5220 - 120), x - px(900)));
    lblAuswahl[1]->setGeometry(px(60), h - (sb + px(390) + px(250)), px(5000), px(240));
    txtAuswahl[1]->setGeometry(px(60), h - (sb + px(390)), zeilenBreite, px(360));
    txtAuswahl[0]->setGeometry(px(60), lblAuswahl[1]->y() - px(60) - px(360), zeilenBreite, px(360));
    lblAuswahl[0]->setGeometry(px(60), txtAuswahl[0]->y() - px(250), px(5000), px(240));
    sevProgressBar1->setGeometry(px(60), lblAuswahl[0]->y() - px(300), px(5000), px(240));
    const int frameW = std::max(px(1000), gridLeft - px(120));
    FrameOptions->setGeometry(px(60), sevProgressBar1->y() - FrameOptions->height() - px(60), frameW,
                              FrameOptions->height());
    sevFrame2->setGeometry(px(60), FrameOptions->y() - sevFrame2->height() - px(60), frameW, sevFrame2->height());
    sevFrame1->setGeometry(px(60), sevFrame2->y() - sevFrame1->height() - px(60), frameW, sevFrame1->height());
    if (GridSysteme->height() > 0)
        GridGewichtung->setGeometry(std::max(0, w - px(6430)), 0, px(6430), GridSysteme->height());
    List1->setGeometry(gridLeft, 0, px(2000), GridSysteme->height());
    ui::at(cmdButton, Button::Direktuebernahme)
        ->setGeometry(px(60), btnInv->y() + px(330) + px(90), frameW, px(400));
    // the frequency range lies over the draw-range frame while it is shown
    picBereichskuerzung->setGeometry(sevFrame1->geometry());
    Frame1->setGeometry(0, 0, sevFrame1->width(), sevFrame1->height());
    picBereichskuerzung->raise();
}

// ------------------------------------------------------------------ the choice

bool Systemauswahl::isBank(int n) const
{
    // A number's kind is kept nowhere but in its button's colour. This tells nothing about whether
    // the number is selected.
    return btnZahl[static_cast<size_t>(n)]->StrongColor() == kBankStrong;
}

void Systemauswahl::setKind(int n, bool bank)
{
    // Changes the colours only. Selection and text fields are left as they are, so callers have to
    // bring them in line afterwards.
    btnZahl[static_cast<size_t>(n)]->SetColors(bank ? kBankLight : kSysLight, bank ? kBankStrong : kSysStrong);
}

void Systemauswahl::rebuildBankText()
{
    // The bank text is built anew from the colours, in ascending order, while the system text
    // merely loses the bank numbers and keeps its order. If 17 has just been marked as bank, the
    // system text "12 17 25" becomes "12 25" and the bank text gets "17". So no bank number stays
    // among the system numbers.
    std::string bank, sys = s(txtAuswahl[0]->text());
    for (int n = 1; n <= 50; ++n)
        if (isBank(n)) {
            bank += za::Zwei(n) + " ";
            sys = za::RemoveZahl(sys, n);
        }
    txtAuswahl[0]->setText(q(std::string(vb::Trim(sys))));
    txtAuswahl[1]->setText(q(std::string(vb::Trim(bank))));
}

void Systemauswahl::ClickZahl(int n)
{
    ui::ToggleButton* b = btnZahl[static_cast<size_t>(n)];
    // The state is read before anything changes, because it decides both the new text and the new
    // selection.
    const bool was = b->Selected();
    // A left click takes the bank mark off first, so that rebuildBankText drops the number from
    // the bank text. Clicking a selected bank number thus deselects it altogether and does not
    // turn it into a system number.
    setKind(n, false);
    const std::string sys = s(txtAuswahl[0]->text());
    txtAuswahl[0]->setText(q(was ? za::RemoveZahl(sys, n) : za::AddZahl(sys, n)));
    rebuildBankText();
    b->SetSelected(!was);
    UpdateZahlenauswahl();
}

void Systemauswahl::RightPressZahl(int n)
{
    // Checked before anything is changed, so a refused press leaves colours, selection and texts
    // alone. With three bank numbers present a fourth is accepted; from four on the box appears.
    if (za::Teile(s(txtAuswahl[1]->text())) >= 4) {
        modSevMsgbox::ShowMsgBox("Es sind maximal 4 Bankzahlen wählbar!", modSevMsgbox::vbInformation,
                                 "Eingabefehler");
        return;
    }
    setKind(n, true);
    btnZahl[static_cast<size_t>(n)]->SetSelected(true);
    // Relies on the colour set above: it moves the number out of the system text into the bank
    // text.
    rebuildBankText();
    UpdateZahlenauswahl();
}

void Systemauswahl::rowOrColumn(ui::ToggleButton* button, const std::array<int, 10>& numbers, int count)
{
    // The key's own state decides for the whole line, not the state of its numbers. If three of
    // ten are already selected and the key is off, the click selects all ten; the next click
    // clears all ten.
    const bool on = !button->Selected();
    button->SetSelected(on);
    std::string sys = s(txtAuswahl[0]->text()), bank = s(txtAuswahl[1]->text());
    for (int i = 0; i < count; ++i) {
        const int n = numbers[static_cast<size_t>(i)];
        // Numbers of the line lose their bank mark in both directions: switched on they count as
        // system numbers, switched off they are gone from both texts.
        setKind(n, false);
        btnZahl[static_cast<size_t>(n)]->SetSelected(on);
        if (on)
            sys = za::AddZahl(sys, n);
        else
            sys = za::RemoveZahl(sys, n);
        bank = za::RemoveZahl(bank, n);
    }
    txtAuswahl[0]->setText(q(sys));
    txtAuswahl[1]->setText(q(bank));
    UpdateZahlenauswahl();
}

void Systemauswahl::ClickRow(int r)
{
    clickLine(btnROW[static_cast<size_t>(r)]);
}

void Systemauswahl::ClickCol(int c)
{
    clickLine(btnCOL[static_cast<size_t>(c)]);
}

void Systemauswahl::clickLine(ui::ToggleButton* button)
{
    // a button beside the tableau takes the numbers of its height, one below
    // it those of its column, wherever the slip's layout put them
    const bool beside = button->x() >= btnInv->x();
    std::array<int, 10> numbers{};
    int count = 0;
    // The match is exact equality of pixel positions, so keys and numbers must be placed from the
    // same twip values through the same conversion. The limit of 10 protects the array.
    for (int n = 1; n <= 50 && count < 10; ++n) {
        const QWidget* z = btnZahl[static_cast<size_t>(n)];
        if (beside ? z->y() == button->y() : z->x() == button->x())
            numbers[static_cast<size_t>(count++)] = n;
    }
    rowOrColumn(button, numbers, count);
}

void Systemauswahl::ClickInv()
{
    std::string sys = s(txtAuswahl[0]->text()), bank = s(txtAuswahl[1]->text());
    for (int n = 1; n <= 50; ++n) {
        ui::ToggleButton* b = btnZahl[static_cast<size_t>(n)];
        // The bank mark is removed before the flip. A selected bank number therefore ends up
        // unselected, and all newly selected numbers are system numbers: from 6 chosen numbers
        // come 44 system numbers and no bank number.
        setKind(n, false);
        if (b->Selected()) {
            b->SetSelected(false);
            sys = za::RemoveZahl(sys, n);
            bank = za::RemoveZahl(bank, n);
        } else {
            b->SetSelected(true);
            sys = za::AddZahl(sys, n);
        }
    }
    txtAuswahl[0]->setText(q(sys));
    txtAuswahl[1]->setText(q(bank));
    UpdateZahlenauswahl();
}

void Systemauswahl::ClearZahlenauswahl()
{
    // Puts everything back by hand instead of going through UpdateZahlenauswahl, since that method
    // only ever switches buttons on and could not clear the tableau.
    for (int n = 1; n <= 50; ++n) {
        btnZahl[static_cast<size_t>(n)]->SetSelected(false);
        setKind(n, false);
    }
    for (int r = 1; r <= 5; ++r)
        btnROW[static_cast<size_t>(r)]->SetSelected(false);
    for (int c = 1; c <= 10; ++c)
        btnCOL[static_cast<size_t>(c)]->SetSelected(false);
    ui::at(cmdButton, Button::Erzeugen)->setEnabled(false);
    ui::at(cmdButton, Button::Direktuebernahme)->setVisible(false);
    txtAuswahl[0]->clear();
    txtAuswahl[1]->clear();
    lblAuswahl[0]->setText(" SZ(0)");
    lblAuswahl[1]->setText(" BZ(0)");
    auswahl_ = {};
    // Grid rows and systeme_ are emptied together, because a row number is used as an index into
    // systeme_.
    GridSysteme->ClearRows();
    systeme_.clear();
}

void Systemauswahl::LoadZahlenauswahl(const std::string& companion)
{
    // A new or unsaved list has no companion file yet; the present choice then stays as it is.
    if (platform::WhatLiesAt(companion).kind != platform::FileKind::Regular)
        return;
    platform::profile::Document ini(companion);
    for (int i = 0; i < 2; ++i) {
        const std::string text = ini.Get("ZAHLENAUSWAHL", i ? "Bankzahlen" : "Systemzahlen", "");
        // A missing entry counts as an empty one and leaves its field unchanged.
        if (text.empty())
            continue;
        if (i == 0)
            anwahlfolge_ = q(std::string(vb::Trim(text)));
        for (int n : za::Zahlen(text)) {
            // The system numbers come first and the bank numbers second, so a number listed in
            // both ends up with the bank colours.
            setKind(n, i == 1);
            btnZahl[static_cast<size_t>(n)]->SetSelected(true);
        }
        txtAuswahl[static_cast<size_t>(i)]->setText(q(text));
    }
    // Filling the fields does not by itself refresh counters and grid, so this closing call is
    // needed here too.
    UpdateZahlenauswahl();
}

void Systemauswahl::UpdateZahlenauswahl()
{
    const std::string sys = s(txtAuswahl[0]->text()), bank = s(txtAuswahl[1]->text());
    // Remembers the order in which the numbers stand after a change of the choice. Sortierung
    // rewrites the field without calling this method, so its items 8 and 9 can bring this order
    // back, until the next change of the choice.
    anwahlfolge_ = q(sys);
    // Off until it is known that there is a system to generate; the early return below relies on
    // that.
    ui::at(cmdButton, Button::Erzeugen)->setEnabled(false);
    auswahl_ = Zahlenwahl(sys, bank);
    lblAuswahl[0]->setText(QString(" SZ(%1)").arg(auswahl_.AnzSystem()));
    lblAuswahl[1]->setText(QString(" BZ(%1)").arg(auswahl_.AnzBank()));
    for (const std::string& t : {sys, bank})
        for (int n : za::Zahlen(t))
            btnZahl[static_cast<size_t>(n)]->SetSelected(true);
    // Direct takeover is offered for exactly one complete row: five system numbers and no bank
    // number.
    ui::at(cmdButton, Button::Direktuebernahme)->setVisible(auswahl_.AnzSystem() == 5 && auswahl_.AnzBank() == 0);
    GridSysteme->ClearRows();
    systeme_.clear();
    // A row needs five numbers. With 3 system and 1 bank number the grid stays empty, Erzeugen
    // stays off and the shared choice is not replaced; one more number lets everything below run.
    if (auswahl_.AnzGesamt() < 5)
        return;
    FillGridSysteme();
    ui::at(cmdButton, Button::Erzeugen)->setEnabled(GridSysteme->Rows() > 0);
    // the companion describes rows that exist: the choice goes into it only
    // with the rows it made (Erzeugen, Zufallstipps, Direkt-Übernahme)
    SetzeZahlenwahl(auswahl_);
}

void Systemauswahl::FillGridSysteme()
{
    const int sz = auswahl_.AnzSystem(), bz = auswahl_.AnzBank();
    gAnzVollsystemTipps = modFunktionen::GetSystemTippAnzahl(auswahl_.AnzGesamt(), static_cast<int16_t>(bz), 5);
    ui::Grid* g = GridSysteme;
    // Clear also drops the columns, so they are set up again on each call. Their order must match
    // the SystemeSpalte values and the order of the texts joined below.
    g->Clear();
    // Drawing is off while rows are added and must be switched on again at the end, or the new
    // content would not show.
    g->SetRedraw(false);
    g->setFont(QFont("Verdana"));
    g->AddColumn("sysName", "Name", 2400);
    g->AddColumn("anzSys", "SZ", 400);
    g->AddColumn("anzBank", "BZ", 400);
    g->AddColumn("garantie", "Garantie", 1000);
    g->AddColumn("anzRow", "Tipp-Anzahl", 1400);
    g->AddColumn("sep1", " ", 100);
    g->AddColumn("sfilepath", "Ordner", 17500);
    for (SystemeSpalte c : {SystemeSpalte::Systemzahlen, SystemeSpalte::Bankzahlen, SystemeSpalte::Garantie})
        g->SetColumnAlignment(ui::col(c), Qt::AlignCenter);
    g->SetColumnAlignment(ui::col(SystemeSpalte::TippAnzahl), Qt::AlignRight | Qt::AlignVCenter);
    g->SetColumnAlignment(ui::col(SystemeSpalte::Trenner), Qt::AlignRight | Qt::AlignVCenter);
    const QString szText = QString::number(sz), bzText = QString::number(bz);
    systeme_.clear();
    // The first entry is the full system computed by the program itself. erzeugen recognises it by
    // row number 1 alone, so nothing may be inserted before it.
    systeme_.push_back({za::VollsystemName(sz, bz), za::VollsystemAnzahl(gAnzVollsystemTipps), "programmintern"});
    g->AddItem(QStringList{q(systeme_.back().name), szText, bzText, "5aus5", q(systeme_.back().anzahl), " ",
                           q(systeme_.back().pfad)}
                   .join('\t'));
    for (const auto& e : SystemDateien::Auflisten(auswahl_.AnzGesamt(), bz)) {
        // Each entry goes into systeme_ and the grid in the same step. Grid row r belongs to
        // systeme_[r - 1], and that holds only as long as both are filled and cleared together and
        // the rows are not rearranged.
        systeme_.push_back({e.name, e.anzahl, e.pfad});
        g->AddItem(QStringList{q(e.name), szText, bzText, q(e.garantie), q(e.anzahl), " ", q(e.pfad)}.join('\t'));
    }
    for (int r = 1; r <= g->Rows(); ++r)
        g->SetCellBackColor(r, ui::col(SystemeSpalte::Trenner), palette().color(QPalette::Button));
    g->SetRedraw(true);
    g->Refresh();
    // Selects the full system, so that Erzeugen has a row to work on without a click in the grid.
    g->SetCurrentCell(1, ui::col(SystemeSpalte::Name));
}

void Systemauswahl::StoreZahlenauswahl(std::optional<bool> hadRows)
{
    const Zahlenwahl wahl(s(txtAuswahl[0]->text()), s(txtAuswahl[1]->text()));
    SetzeZahlenwahl(wahl);
    // Has to come before the paths are read below: it may open a new list or correct the companion
    // path.
    TargetList(true);
    // Without a current row the first one counts. If there are no systems at all, row stays blank
    // and the numbers are stored without a system.
    const int r = std::max(1, GridSysteme->CurrentRow());
    za::Systemzeile row;
    if (r <= static_cast<int>(systeme_.size()))
        row = systeme_[static_cast<size_t>(r - 1)];
    std::string error;
    const tiplist::Document& doc = tiplist::Document::Instance();
    if (!za::SchreibeIni(doc.Companion(), doc.Path(), wahl, row,
                         hadRows.value_or(TipListStream::CountRows(doc.Path()).rows > 0), &error))
        modSevMsgbox::ShowMsgBox("Die Zahlenauswahl konnte nicht gespeichert werden:\r\n" + error,
                                 modSevMsgbox::vbCritical, "Zahlenauswahl");
}

void Systemauswahl::ReadZahlenFromTippliste()
{
    if (running_)
        return;
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Open;
    req.title = "Wahlzahlen aus Tippliste einlesen";
    // The dialog starts at the file imported last, or in the folder for tip lists the first time.
    req.initial = lastImport_.isEmpty() ? gTipplistenOrdner : s(lastImport_);
    req.filter = "Tipp-Dateien (*.qxt)|*.qxt";
    const auto chosen = platform::modal::ChooseFile(req);
    if (!chosen || chosen->empty())
        return; // cancelled: nothing changes
    lastImport_ = q(*chosen);
    // The numbers come from the companion beside the chosen list; the list's rows themselves are
    // not read, and the open list stays open.
    LoadZahlenauswahl(modDateiOperationen::TipplisteIniPath(*chosen));
}

void Systemauswahl::TargetList(bool showName)
{
    // the numbers go into the open list, or into a new one named now; the
    // companion is always the one beside the list
    auto& doc = tiplist::Document::Instance();
    // Without an open list a new name is made up, announced in a box and opened together with its
    // companion path. With one open, its companion path is only checked and the document reopened
    // if the two do not belong together.
    if (doc.Path().empty()) {
        const std::string neu = modDateiOperationen::NewTipplisteName();
        modSevMsgbox::ShowMsgBox(modDateiOperationen::NewNameNotice(neu), modSevMsgbox::vbInformation,
                                 modDateiOperationen::kNewNameTitle);
        doc.Open(neu, modDateiOperationen::TipplisteIniPath(neu));
        // zufallstipps passes false, because the fourth panel already shows its own waiting
        // message.
        if (showName)
            setStatus(4, q(neu));
        return;
    }
    const std::string ini = modDateiOperationen::TipplisteIniPath(doc.Path());
    if (doc.Companion() != ini)
        doc.Open(doc.Path(), ini);
}

// ------------------------------------------------------------------ the button bar

void Systemauswahl::setStatus(int panel, const QString& text)
{
    StatusBar1->SetText(panel, text);
}

void Systemauswahl::enableBar()
{
    // Undoes what cmdButton_Click switches off, except for two buttons: Abbruch stays off since
    // nothing is running, and Erzeugen depends on the grid. Zufallstipps is left to
    // CheckAnzahlZufallstipps.
    for (Button b : {Button::Schliessen, Button::Sortierung, Button::Loeschen})
        ui::at(cmdButton, b)->setEnabled(true);
    ui::at(cmdButton, Button::Erzeugen)->setEnabled(GridSysteme->Rows() > 0 && GridSysteme->CurrentRow() >= 1);
}

void Systemauswahl::cmdButton_Click(int index)
{
    if (running_) {
        // while a run lasts only the stop acts, through the run's scope
        return;
    }
    // Blocks the bar while the chosen action runs and perhaps shows boxes. The branches that break
    // out of the switch reach enableBar; closing returns directly, since the window is on its way
    // out.
    for (Button b : {Button::Schliessen, Button::Abbruch, Button::Sortierung, Button::Loeschen, Button::Erzeugen})
        ui::at(cmdButton, b)->setEnabled(false);
    switch (static_cast<Button>(index)) {
    case Button::Schliessen:
        close();
        return;
    case Button::Abbruch: break;   // nothing runs: nothing to stop
    // A click on the button itself sorts ascending; the other orders come from its menu.
    case Button::Sortierung: Sortierung(1); break;
    case Button::Loeschen: ClearZahlenauswahl(); break;
    case Button::Erzeugen: erzeugen(); break;
    case Button::Direktuebernahme:
        // the companion is written with the row, never after a failure
        SaveDirektTipp();
        break;
    case Button::Zufallszahlen:
        TakeZufallszahlen();
        break;
    case Button::Vorschlagen: TakeVorhersage(); break;
    case Button::Ziehungszahlen: TakeZiehungsZahlen(); break;
    case Button::Zufallstipps: zufallstipps(); break;
    case Button::Kuerzung:
        ui::at(cmdButton, Button::Kuerzung)->setEnabled(false);
        SortByHaeufigkeitsBereich();
        break;
    case Button::KuerzungOK: picBereichskuerzung->setVisible(false); break;
    default: break;
    }
    enableBar();
}

void Systemauswahl::Sortierung(int item)
{
    // Reads a stored ranking for the current slip type from the main INI file; it serves as the
    // order to sort by.
    auto ranking = [](const char* section) {
        return lotteriename::Lies(section, gSpielscheinTyp, gHauptIni);
    };
    std::string text;
    switch (item) {
    // The descending orders are the ascending ones read backwards: from 12 17 25 comes 25 17 12.
    case 2: text = za::ReverseZahlenText(za::Aufsteigend()); break;
    case 3: text = ranking("AUSBLEIBER_RANKING"); break;
    case 4: text = za::ReverseZahlenText(ranking("AUSBLEIBER_RANKING")); break;
    case 5:
        if (modSevMsgbox::ShowMsgBox("Möchten Sie den Analsyszeitraum für die Ziehungshaüfigkeit anpassen?",
                                     modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion,
                                     "Ziehungshaüfigkeit einstellen") == modSevMsgbox::vbYes) {
            // On yes nothing is sorted yet. The panel for the range opens, and its button leads to
            // SortByHaeufigkeitsBereich.
            picBereichskuerzung->setVisible(true);
            return;
        }
        text = ranking("ZIEHUNGSHÄUFIGKEIT_RANKING");
        break;
    case 6: text = za::ReverseZahlenText(ranking("ZIEHUNGSHÄUFIGKEIT_RANKING")); break;
    case 8: text = s(anwahlfolge_); break;
    case 9: text = za::ReverseZahlenText(s(anwahlfolge_)); break;
    default: text = za::Aufsteigend(); break;
    }
    // text is only the pattern; the numbers already in the field are arranged by it. Bank numbers,
    // selection and grid do not depend on this order and stay untouched.
    txtAuswahl[0]->setText(q(za::OrdneSystemzahlen(text, s(txtAuswahl[0]->text()))));
}

void Systemauswahl::erzeugen()
{
    // Taken from the fields as they stand, so an order set by Sortierung carries over into the
    // positions a system file is filled with.
    const Zahlenwahl wahl(s(txtAuswahl[0]->text()), s(txtAuswahl[1]->text()));
    SetzeZahlenwahl(wahl);
    TargetList(true);
    const int r = GridSysteme->CurrentRow();
    // Guards the index into systeme_: without a selected row, or with an empty grid, there is
    // nothing to generate.
    if (r < 1 || r > static_cast<int>(systeme_.size()))
        return;
    // A copy, so that the companion written after the run names the very system that was used.
    const za::Systemzeile row = systeme_[static_cast<size_t>(r - 1)];
    const std::string target = tiplist::Document::Instance().Path();
    Panels panels(StatusBar1);
    ModTippAufbauen::Anzeige a;
    a.status = &panels;
    // Set before the rewrite begins and cleared after it, so clicks handled in the meantime find
    // the window busy.
    running_ = true;
    // This start value covers a refused rewrite: if the pass does not run, e is still not Fertig
    // and the companion is left alone.
    ModTippAufbauen::Ergebnis e = ModTippAufbauen::Ergebnis::Abgebrochen;
    SystemauswahlRewrite([&] {
        ui::RunScope run(this, ui::at(cmdButton, Button::Abbruch));
        a.progress = run.Progress(sevProgressBar1);
        ModTippAufbauen::Meldung meldung;
        // meldung lives only inside the pass, so its text has to be shown before the pass ends.
        a.meldung = &meldung;
        // Row 1 is computed from the choice; the other rows name a system file, whose positions
        // are replaced by the chosen numbers.
        if (r == 1) {
            e = ModTippAufbauen::BuildVollsystem(tiplist::Document::Instance(), a, target, wahl);
        } else {
            e = ModTippAufbauen::ExpandSystemFile(tiplist::Document::Instance(), a, target,
                                                  std::string(vb::Trim(row.pfad)),
                                                  ModTippAufbauen::Positionen(wahl.Systemzahlen(), wahl.Bankzahlen()));
        }
        SystemauswahlMeldung(meldung);
        // Only a finished run lets the rewrite count as done; a stopped or failed one reports
        // false.
        return e == ModTippAufbauen::Ergebnis::Fertig;
    });
    sevProgressBar1->setValue(0);
    running_ = false;
    if (e != ModTippAufbauen::Ergebnis::Fertig)
        return; // the list and its companion file stay as they were
    std::string error;
    const tiplist::Document& doc = tiplist::Document::Instance();
    // False for the earlier rows, since the run has written the list anew and the companion
    // describes this system alone.
    if (!za::SchreibeIni(doc.Companion(), doc.Path(), wahl, row, false, &error))
        modSevMsgbox::ShowMsgBox("Die Zahlenauswahl konnte nicht gespeichert werden:\r\n" + error,
                                 modSevMsgbox::vbCritical, "Zahlenauswahl");
}

void Systemauswahl::zufallstipps()
{
    const Zahlenwahl wahl(s(txtAuswahl[0]->text()), s(txtAuswahl[1]->text()));
    SetzeZahlenwahl(wahl);
    ModTippAufbauen::Anzeige a;
    // Random tips need at least seven numbers. Ablehnung's result is used without a test, so its
    // own limit has to agree with this one.
    if (wahl.AnzGesamt() < 7) {
        SystemauswahlMeldung(*modZufallsreihen::Ablehnung(wahl, 0));
        return;
    }
    const auto n = static_cast<int32_t>(vb::Val(s(txtAnzahlZufallstipps->text())));
    // Kept so that a refusal or a failure can put the old message back in place of the waiting
    // text.
    const QString before = StatusBar1->Text(4);
    setStatus(4, q("Erzeuge " + ModTools::FormatAnzahl(n) + " Zufalls-Tippreihen, bitte warten..."));
    TargetList(false);
    Panels panels(StatusBar1);
    a.status = &panels;
    running_ = true;
    auto e = ModTippAufbauen::Ergebnis::Fehler;
    // False here means the list was refused, and that box has already been shown; a stop or a
    // failure is sorted out further down by e.
    if (!SystemauswahlRewrite([&] {
            ui::RunScope run(this, ui::at(cmdButton, Button::Abbruch));
            a.progress = run.Progress(sevProgressBar1);
            ModTippAufbauen::Meldung meldung;
            a.meldung = &meldung;
            e = modZufallsreihen::CreateRandomTipList(a, tiplist::Document::Instance().Path(), wahl, n);
            SystemauswahlMeldung(meldung);
            return e == ModTippAufbauen::Ergebnis::Fertig;
        })) {
        running_ = false;
        setStatus(4, before);
        return;
    }
    sevProgressBar1->setValue(0);
    running_ = false;
    if (e != ModTippAufbauen::Ergebnis::Fertig) {
        // A stop gets its own message; after a failure the former text returns, since the run
        // reports through meldung.
        setStatus(4, e == ModTippAufbauen::Ergebnis::Abgebrochen ? u("Zufallstipps abgebrochen.") : before);
        return;
    }
    std::string error;
    const std::string& ini = tiplist::Document::Instance().Companion();
    // Reached only after a finished run. A failure to write it is reported, but the rows are in
    // the list, so the closing message follows all the same.
    if (!modDateiOperationen::WriteTipplisteIni(ini, "ZUFALLSTIPPS", wahl.Systemzahlen(), &error))
        modSevMsgbox::ShowMsgBox(error, modSevMsgbox::vbCritical, "Zufallstipps");
    setStatus(4, q("Fertig, " + ModTools::FormatAnzahl(n) + " Zufalls-Tippreihen wurden erzeugt."));
}

void Systemauswahl::CheckAnzahlZufallstipps()
{
    // The upper limit is the number of rows of the full system for the present choice. It is
    // worked out afresh each time the text changes.
    const int32_t d = modFunktionen::GetSystemTippAnzahl(auswahl_.AnzGesamt(), static_cast<int16_t>(auswahl_.AnzBank()), 5);
    const double v = vb::Val(s(txtAnzahlZufallstipps->text()));
    if (v >= 1 && v <= d) {
        ui::at(cmdButton, Button::Zufallstipps)->setEnabled(true);
        return;
    }
    ui::at(cmdButton, Button::Zufallstipps)->setEnabled(false);
    // No full system exists with too few numbers, so the box asks for numbers first; otherwise it
    // names the valid range.
    if (d < 1)
        modSevMsgbox::ShowMsgBox("Es sind noch keine Systemzahlen gewählt!", modSevMsgbox::vbExclamation,
                                 "Bitte wählen Sie zuerst Zahlen.");
    else
        modSevMsgbox::ShowMsgBox("Eingabebereich für Zufallstippreihen aktuell: 1-" + ModTools::FormatAnzahl(d),
                                 modSevMsgbox::vbInformation, "Bitte beachten!");
}

bool Systemauswahl::SaveDirektTipp()
{
    SetzeZahlenwahl(Zahlenwahl(s(txtAuswahl[0]->text()), s(txtAuswahl[1]->text())));
    TargetList(true);
    setStatus(4, "Direkt-Übernahme");
    setStatus(2, "");
    StatusBar1->SetWidth(2, 200);
    const std::string t = AktuelleZahlenwahl().Systemzahlen();
    const std::vector<int> zahlen = za::Zahlen(t);
    // Starts out zeroed. SetzeZeile runs only with exactly five numbers, so the test of IdNr below
    // catches both a wrong count and a row that got no valid number.
    TippSatz rec{};
    if (zahlen.size() == 5) {
        uint8_t z[5];
        for (size_t i = 0; i < 5; ++i)
            z[i] = static_cast<uint8_t>(zahlen[i]);
        ModTippAufbauen::SetzeZeile(rec, z);
    }
    const char* const kTitel = "Fehler während der Direkt-Übernahme";
    const std::string kText = "Die direkte Tipp-Übernahme der Zahlen konnte nicht dürchgeführt werden!";
    if (rec.IdNr <= 0) {
        setStatus(4, "");
        modSevMsgbox::ShowMsgBox(kText, modSevMsgbox::vbCritical, kTitel);
        return false;
    }
    // the row and the companion that describes it, as one change
    const tiplist::Document& doc = tiplist::Document::Instance();
    const auto r = modDateiOperationen::DirektAlsTippreihe(doc.Path(), doc.Companion(), rec, t);
    if (!r.ok) {
        setStatus(4, "");
        // A write-protected list gets the same title as in the other runs. Other failures name the
        // file if one is known, or else give the bare error text.
        if (r.refused)
            modSevMsgbox::ShowMsgBox(r.error, modSevMsgbox::vbExclamation, "Tippliste schreibgeschützt");
        else
            modSevMsgbox::ShowMsgBox(kText + "\r\n\r\n" +
                                         (r.datei.empty() ? r.error : FileErrorBox::Describe(r.datei, r.err, r.error)),
                                     modSevMsgbox::vbCritical, kTitel);
        return false;
    }
    // Only now, after success, is the tableau cleared for the next row; after a failure the five
    // numbers stay selected and can be tried again.
    ClearZahlenauswahl();
    setStatus(4, q("Die Zahlen " + t + " wurden als Tippreihe gespeichert."));
    const std::string rows = "erzeugte Reihen: " + ModTools::FormatAnzahl(r.zeile);
    setStatus(3, q(rows));
    // Width follows length: "erzeugte Reihen: 12" has 19 characters and gets 19 * 100 + 200 = 2100
    // twips.
    StatusBar1->SetWidth(3, static_cast<int>(rows.size()) * 100 + 200);
    return true;
}

void ShowSystemauswahl()
{
    // The window lives on the stack, so showModal must not return before it is closed; a non-modal
    // call would destroy it at once.
    Systemauswahl form;
    ui::ToolHost::showModal(form);
}
