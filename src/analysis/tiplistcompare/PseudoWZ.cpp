/*
 * Lets the user pick numbers from 1 to 50 and turns them into rows of pseudo draws. The labels and
 * txtWZ carry the same choice: a label click rewrites the text, typed text marks the labels again,
 * and a changed text sets the buttons through changeRule. Distribute and Mix append rows to
 * lstRows, and Transfer hands that list to the owner's hook and empties it. Mix processes events
 * while it works, so running_ and the run scope hold back what would disturb it. BuildNumberLabels
 * has to run before labels can be clicked, as the constructor only makes the hidden lZahl[0].
 */
#include "analysis/tiplistcompare/PseudoWZ.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/QtText.h"

#include "tiplist/ResultFile.h"
#include "tiplist/Entries.h"
#include "analysis/modPseudoGenerator.h"
#include "core/DoEvents.h"
#include "core/VbRuntime.h"
#include "core/modFunktionen.h"
#include "core/modSevMsgbox.h"
#include "platform/ui/AsciiDigits.h"
#include "platform/ui/KeyFilter.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/Scriptable.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TwipsRect.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <iterator>
#include <optional>

namespace analysis {

namespace pg = modPseudoGenerator;
using ui::TwipsRect;

namespace {

using ui::q;

// A number label: a click (or a script's click) chooses or unchooses it.
class NumberLabel : public QLabel, public ui::Scriptable {
public:
    NumberLabel(QWidget* parent, std::function<void()> click) : QLabel(parent), click_(std::move(click)) {}
    bool ScriptClick(const QString& item) override
    {
        // A script may only click the label as a whole, so a named item is refused, as is a
        // disabled label. The mouse handler needs no such test because Qt passes no mouse presses
        // to disabled widgets.
        if (!item.isEmpty() || !isEnabled())
            return false;
        click_();
        return true;
    }

protected:
    void mousePressEvent(QMouseEvent*) override { click_(); }

private:
    std::function<void()> click_;
};

QString lines(const std::vector<std::string>& l)
{
    QString t;
    for (const std::string& s : l)
        t += q(s) + "\r\n";
    return t;
}

QString join(const std::vector<int>& order)
{
    QString t;
    for (int v : order)
        t += (t.isEmpty() ? "" : " ") + QString::number(v);
    return t;
}

} // namespace

// The form and status pointers in the hooks are borrowed and used later without a null test, as
// are the two functions, so the owner has to fill them and keep them alive while the panel is in
// use.
PseudoWZ::PseudoWZ(QWidget* parent, Hooks hooks) : QWidget(parent), h_(std::move(hooks))
{
    setObjectName("picPseudoWZ");
    resize(Twips::ToPixels(9060), Twips::ToPixels(3240));
    setAutoFillBackground(true);
    hide();
    picTipp = new QWidget(this);
    picTipp->setObjectName("picTipp");
    picTipp->setGeometry(TwipsRect(60, 60, 3390, 1740));
    picTipp->setAutoFillBackground(true);
    // One slot more than there are numbers, so that the index is the number itself. Slots 1 to 50
    // stay null until BuildNumberLabels, which is why other methods test them.
    lZahl.assign(51, nullptr);
    lZahl[0] = new QLabel(picTipp);
    lZahl[0]->setObjectName("lZahl(0)");
    lZahl[0]->setGeometry(TwipsRect(45, 45, 285, 285));
    lZahl[0]->hide();

    txtWZ = new QLineEdit(this);
    txtWZ->setObjectName("txtWZ");
    txtWZ->setGeometry(TwipsRect(60, 1860, 3390, 315));
    txtWZ->setToolTip(QString::fromUtf8("für die Pseudoziehung gewälte Zahlen"));
    txtWZ->installEventFilter(this);
    // textChanged also fires on setText, so the buttons follow label clicks and not just typing.
    connect(txtWZ, &QLineEdit::textChanged, this, [this] { changeRule(); });
    // what the user types marks the labels; the window's own texts do not
    connect(txtWZ, &QLineEdit::textEdited, this, [this] { MarkChosenNumbers(); });
    connect(txtWZ, &QLineEdit::editingFinished, this, [this] { validate(); });

    txtMischAnz = new QLineEdit("1", this);
    txtMischAnz->setObjectName("txtMischAnz");
    txtMischAnz->setMaxLength(5);
    txtMischAnz->setValidator(ui::AsciiIntValidator(0, 99999, txtMischAnz));
    txtMischAnz->setGeometry(TwipsRect(60, 2235, 660, 315));
    txtMischAnz->setToolTip("So oft wird gemischt.");
    sevLabel1 = new QLabel("x", this);
    sevLabel1->setObjectName("sevLabel1");
    sevLabel1->setGeometry(TwipsRect(780, 2235, 200, 315));

    struct B {
        const char* caption;
        const char* title;
        const char* tip;
        int top;
    };
    // The rows must stand in the order of PseudoWZButton; the assertion below compares only the
    // count. The position on screen comes from top. Schliessen and Abbrechen share 1740 because
    // they take each other's place during a mixing run.
    const B b[] = {
        {"Über&nahme", "Übernahme", "der erzeugten Pseudoreihen", 900},
        {"&Verteilen", "Verteilen", "der gewählten Zahlen innerhalb der Pseudoziehungen", 60},
        {"&Löschen", "Löschen", "der gewählten Zahlen", 1320},
        {"Schli&eßen", "Schließen", "des Bereiches zur Erzeugung von Pseudo-Ziehungsreihen", 1740},
        {"&Mischen", "Mischen", "der gewählten Zahlen und Verteilen", 480},
        {"&Abbrechen", "", "", 1740},
    };
    static_assert(std::size(b) == static_cast<size_t>(PseudoWZButton::Count));
    for (int k = 0; k < ui::col(PseudoWZButton::Count); ++k) {
        auto* btn = new QPushButton(QString::fromUtf8(b[k].caption), this);
        btn->setObjectName(QString("btnPseudo(%1)").arg(k));
        // Without this, Enter in a text field could press one of these buttons when the panel sits
        // in a dialog.
        btn->setAutoDefault(false);
        btn->setGeometry(TwipsRect(3540, b[k].top, 1335, 375));
        if (*b[k].title)
            ui::SetBalloonTip(btn, QString::fromUtf8(b[k].title), QString::fromUtf8(b[k].tip));
        btnPseudo.push_back(btn);
    }
    // These wait for enough chosen numbers or, for Uebernahme, for rows to take over.
    for (auto k : {PseudoWZButton::Uebernahme, PseudoWZButton::Verteilen, PseudoWZButton::Mischen})
        ui::at(btnPseudo, k)->setEnabled(false);
    ui::at(btnPseudo, PseudoWZButton::Abbrechen)->hide();
    connect(ui::at(btnPseudo, PseudoWZButton::Uebernahme), &QPushButton::clicked, this, [this] { Transfer(); });
    connect(ui::at(btnPseudo, PseudoWZButton::Verteilen), &QPushButton::clicked, this, [this] { Distribute(); });
    connect(ui::at(btnPseudo, PseudoWZButton::Loeschen), &QPushButton::clicked, this, [this] { ClearChoice(); });
    connect(ui::at(btnPseudo, PseudoWZButton::Schliessen), &QPushButton::clicked, this, [this] { ClosePanel(); });
    connect(ui::at(btnPseudo, PseudoWZButton::Mischen), &QPushButton::clicked, this, [this] { Mix(); });
    // the run scope of the mixing takes the stop
    connect(ui::at(btnPseudo, PseudoWZButton::Abbrechen), &QPushButton::clicked, this,
            [this] { ui::at(btnPseudo, PseudoWZButton::Abbrechen)->hide(); });

    txtInfo = new ui::TextBox(this);
    txtInfo->setObjectName("txtInfo");
    txtInfo->setReadOnly(true);
    txtInfo->setGeometry(TwipsRect(4980, 60, 4020, 1740));
    QFont courier("Courier New");
    courier.setStyleHint(QFont::Monospace);
    lstRows = new QListWidget(this);
    lstRows->setObjectName("lstRows");
    lstRows->setFont(courier);
    lstRows->setGeometry(TwipsRect(4980, 1860, 2400, 1320));
    lstAdd = new QListWidget(this);
    lstAdd->setObjectName("lstAdd");
    lstAdd->setGeometry(lstRows->geometry());
    lstAdd->hide();
    lstInfo = new QListWidget(this);
    lstInfo->setObjectName("lstInfo");
    lstInfo->setFont(courier);
    lstInfo->setGeometry(TwipsRect(7440, 1860, 1560, 375));
}

void PseudoWZ::ShowStartInfo()
{
    txtInfo->setPlainText(lines(pg::StartInfo()));
}

void PseudoWZ::BuildNumberLabels()
{
    for (int i = 1; i <= 50; ++i) {
        QLabel*& l = lZahl[static_cast<size_t>(i)];
        // Labels are made once. A second call only places and shows them again, so marked numbers
        // keep their mark.
        if (!l) {
            l = new NumberLabel(picTipp, [this, i] { ToggleChosenNumber(i); });
            l->setObjectName(QString("lZahl(%1)").arg(i));
            l->setAlignment(Qt::AlignCenter);
            l->setAutoFillBackground(true);
            l->setProperty("tag", QString::number(i));
            l->setText(QString("%1").arg(i, 2, 10, QChar('0')));
            setLabel(i, false);
            // setLabel has just written the plain tag, such as 7, over the text, so the two-digit
            // form 07 is set again.
            l->setText(QString("%1").arg(i, 2, 10, QChar('0')));
        }
        // Ten labels to a row: 23 gives row 2 and column 2, both counted from 0, and so lies at
        // 705, 705 twips.
        const int r = (i - 1) / 10, c = (i - 1) % 10;
        l->setGeometry(TwipsRect(45 + 330 * c, 45 + 330 * r, 285, 285));
        l->show();
    }
    picTipp->resize(Twips::ToPixels(3390), Twips::ToPixels(1740));
    lZahl[0]->hide();
}

void PseudoWZ::setLabel(int i, bool chosen)
{
    QLabel* l = lZahl[static_cast<size_t>(i)];
    // The caption itself is the state: "X" means chosen, and ToggleChosenNumber and ClearChoice
    // read it back. The number survives in the tag property, from which an unchosen label gets its
    // text.
    l->setText(chosen ? QString("X") : l->property("tag").toString());
    l->setStyleSheet(chosen ? "color: white; background: black;" : "color: black; background: white;");
}

void PseudoWZ::ToggleChosenNumber(int i)
{
    if (i < 1 || i > 50 || !lZahl[static_cast<size_t>(i)])
        return;
    // After the flip the text is rebuilt from all the labels in ascending order, so a typed order
    // is lost. With 7 and 12 marked, a click on 3 gives "3 7 12".
    setLabel(i, lZahl[static_cast<size_t>(i)]->text() != "X");
    QString t;
    int chosen = 0;
    for (int j = 1; j <= 50; ++j)
        if (lZahl[static_cast<size_t>(j)] && lZahl[static_cast<size_t>(j)]->text() == "X") {
            t += QString::number(j) + " ";
            ++chosen;
        }
    // This fires changeRule, which sets Mischen too. It does not fire textEdited, so the labels
    // are not marked a second time.
    txtWZ->setText(t.trimmed());
    ui::at(btnPseudo, PseudoWZButton::Verteilen)->setEnabled(chosen >= 5);
    ShowDistributionInfo();
}

void PseudoWZ::ShowDistributionInfo()
{
    txtInfo->setPlainText(lines(pg::Info(static_cast<int>(pg::Items(txtWZ->text().toStdString()).size()))));
}

bool PseudoWZ::eventFilter(QObject* watched, QEvent* event)
{
    // A dropped key ends here and never reaches the text box.
    if (watched == txtWZ && ui::DropFilteredKey(txtWZ, event, 0, 9, ' '))
        return true;
    return QWidget::eventFilter(watched, event);
}

void PseudoWZ::changeRule()
{
    // a mixing run's shuffles leave the buttons as the run set them
    if (running_)
        return;
    // Both are switched off first, so an empty text leaves them off. Six numbers then enable only
    // Verteilen, eight or more enable both.
    ui::at(btnPseudo, PseudoWZButton::Verteilen)->setEnabled(false);
    ui::at(btnPseudo, PseudoWZButton::Mischen)->setEnabled(false);
    const auto n = pg::Items(txtWZ->text().toStdString()).size();
    if (n == 0)
        return;
    ui::at(btnPseudo, PseudoWZButton::Mischen)->setEnabled(n >= 8);
    ui::at(btnPseudo, PseudoWZButton::Verteilen)->setEnabled(n >= 5);
}

void PseudoWZ::MarkChosenNumbers()
{
    const std::string text = txtWZ->text().toStdString();
    if (vb::Trim(text).empty())
        return;
    const pg::Marks m = pg::Mark(text);
    // m.outside only colours the box. The labels are set from m.chosen in either case.
    txtWZ->setStyleSheet(m.outside ? "color: white; background: rgb(255, 0, 0);" : "color: black; background: white;");
    for (int i = 1; i <= 50; ++i)
        if (lZahl[static_cast<size_t>(i)])
            setLabel(i, m.chosen[static_cast<size_t>(i)]);
}

void PseudoWZ::validate()
{
    const std::string text = txtWZ->text().toStdString();
    if (vb::Trim(text).empty())
        return;
    // setText raises no textEdited, so the labels have to be marked by hand afterwards.
    txtWZ->setText(q(pg::Validate(text)));
    MarkChosenNumbers();
}

void PseudoWZ::countInfo()
{
    lstInfo->clear();
    lstInfo->addItem(QString::number(lstRows->count()) + " Reihen erzeugt");
}

void PseudoWZ::Distribute()
{
    if (vb::Trim(txtWZ->text().toStdString()).empty())
        return;
    // Off until the text changes and changeRule finds at least five items again. The new rows are
    // added below those already in lstRows.
    ui::at(btnPseudo, PseudoWZButton::Verteilen)->setEnabled(false);
    {
        ui::WaitCursor wait;
        txtWZ->setText(txtWZ->text().trimmed());
        for (const std::string& r : pg::DistributionRows(pg::Items(txtWZ->text().toStdString())))
            lstRows->addItem(q(r));
        countInfo();
    }
    ui::at(btnPseudo, PseudoWZButton::Uebernahme)->setEnabled(true);
}

void PseudoWZ::Mix()
{
    // the text as leaving the box would leave it
    validate();
    // Read once before the run starts, because the shuffled hook rewrites txtWZ while the run is
    // going on.
    const std::vector<int> order = pg::Numbers(txtWZ->text().toStdString());
    const int64_t passes = vb::ValLong(txtMischAnz->text().toStdString());
    if (passes > 0) {
        const std::string why = pg::CheckMixing(order, passes);
        if (!why.empty()) {
            modSevMsgbox::ShowMsgBox(why, 0x30, "Mischen");
            return;
        }
    }
    const QDateTime start = QDateTime::currentDateTime();
    // Reset only after the check, so a refused start leaves the rows and flags of the last run as
    // they were.
    mPseudoReihen.clear();
    mAnzPseudoReihen = 0;
    mMischenKomplett = false;
    // the log is a by-product: a user's file there is asked about, and on No
    // the mixing runs without one
    tiplist::ResultFile doppelt(platform::ProgPath("PseudoTipps") + "/Doppelt.txt", "Mischen",
                                tiplist::ResultFile::Users::kAskMove);
    // An empty path stands for a run without a log. Run receives it like that, and Wrote is then
    // not called at the end.
    mDoppeltDatei = doppelt ? doppelt.Path() : std::string();
    // Abbrechen appears in the place of Schliessen, so the panel cannot be closed with its own
    // button during the run.
    ui::at(btnPseudo, PseudoWZButton::Schliessen)->hide();
    ui::at(btnPseudo, PseudoWZButton::Abbrechen)->show();
    // the window and the panel wait; only [Abbrechen] takes clicks, the lists still scroll
    std::optional<ui::RunScope> lauf(std::in_place, h_.form, ui::at(btnPseudo, PseudoWZButton::Abbrechen));
    for (QWidget* w : {static_cast<QWidget*>(lstRows), static_cast<QWidget*>(lstInfo), static_cast<QWidget*>(txtInfo)})
        w->setEnabled(true);
    running_ = true;
    // The panel's width follows its text at 100 a character plus the extra: 20 characters with an
    // extra of 200 give 2200.
    auto panel6 = [this](const QString& t, int extra) {
        h_.status->SetText(6, t);
        h_.status->SetWidth(6, static_cast<int>(t.size()) * 100 + extra);
    };
    pg::Mixing run(order, passes);
    pg::MixHooks hooks;
    hooks.beforePass = [&](int64_t pass) {
        // Returning false ends the run, so a stop is seen before the next pass is announced.
        // DoEvents is what lets the click on Abbrechen arrive at all.
        if (lauf->Stopped())
            return false;
        panel6("Misch-Durchgang: " + QString::number(pass), 0);
        DoEvents();
        return true;
    };
    hooks.attempt = [&] {
        // Events are processed before the test, so a click made during the last attempt counts at
        // once.
        DoEvents();
        return !lauf->Stopped();
    };
    hooks.shuffled = [&](const std::vector<int>& o) { txtWZ->setText(join(o)); };
    // Rows are added as they come in, so the list, the count and the duration move on while the
    // run is still working.
    hooks.stored = [&](const std::vector<std::string>& rows) {
        for (const std::string& r : rows)
            lstRows->addItem(q(r));
        countInfo();
        DoEvents();
        panel6("Dauer: " +
                   q(modFunktionen::FormatSekunden(static_cast<int32_t>(start.secsTo(QDateTime::currentDateTime())))),
               200);
    };
    // The hooks refer to lauf, start and other locals of this method, so they must not be kept
    // beyond this call.
    run.Run(mDoppeltDatei, hooks);
    if (!mDoppeltDatei.empty())
        doppelt.Wrote();
    // Holds this run's rows only, while lstRows may still show earlier ones. The two counts can
    // therefore differ.
    mPseudoReihen = run.Rows();
    mAnzPseudoReihen = static_cast<int32_t>(mPseudoReihen.size());
    mMischenKomplett = run.Complete();
    // The order matters: the scope gives the window back first, then running_ has to be false or
    // changeRule would return at once. The buttons are set last, so nothing the scope restores can
    // override them.
    lauf.reset();
    running_ = false;
    changeRule();
    ui::at(btnPseudo, PseudoWZButton::Abbrechen)->hide();
    ui::at(btnPseudo, PseudoWZButton::Schliessen)->show();
    // Enabled after a stopped run too, since rows stored up to then can be taken over. Transfer
    // itself copes with an empty list.
    ui::at(btnPseudo, PseudoWZButton::Uebernahme)->setEnabled(true);
}

void PseudoWZ::Transfer()
{
    if (lstRows->count() > 0) {
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < lstRows->count(); ++i) {
            std::vector<std::string> z;
            // simplified reduces runs of blanks in the displayed row to single ones before it is
            // split into its numbers.
            for (const std::string& item : pg::Items(lstRows->item(i)->text().simplified().toStdString()))
                z.push_back(item);
            rows.push_back(std::move(z));
        }
        h_.transfer(rows);
    }
    // Only the displayed rows go. The result of the last mixing run stays available through
    // Reihen.
    lstRows->clear();
    ui::at(btnPseudo, PseudoWZButton::Uebernahme)->setEnabled(false);
}

void PseudoWZ::ClearChoice()
{
    for (int i = 1; i <= 50; ++i)
        if (lZahl[static_cast<size_t>(i)] && lZahl[static_cast<size_t>(i)]->text() == "X")
            ToggleChosenNumber(i);
    lstRows->clear();
    lstInfo->clear();
}

void PseudoWZ::ClosePanel()
{
    // The panel is only hidden, so chosen numbers and rows are still there when it is shown again.
    txtInfo->clear();
    hide();
    h_.setMainCommandsEnabled(true);
}

} // namespace analysis
