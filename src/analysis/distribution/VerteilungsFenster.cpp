/*
 * Builds the frame that a distribution window fills with its own actions. The constructor makes
 * the bar's buttons from a table and wires each to ButtonClick(), which does the common part and
 * passes the index to the derived ButtonAction(). Longer work goes through busy(), which holds a
 * run scope, turns exceptions into a message box and enables the controls afterwards. LadeRahmen()
 * adds icon, tips and caption later, and LegeLeistenAn() is for the derived window's layout. Sizes
 * are in twips and are converted where Qt needs pixels.
 */
#include "analysis/distribution/VerteilungsFenster.h"

#include "analysis/distribution/VerteilungsAnzeige.h"
#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/modSevMsgbox.h"
#include "platform/Twips.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/CurrentRun.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"

#include <QMouseEvent>
#include <QPushButton>
#include <exception>
#include <utility>

namespace analysis::distribution {

namespace {

using Twips::FromPixels;
using Twips::ToPixels;
using ui::TwipsRect;

// Twips, 1440 to the inch. The bar width handed to the constructor has to fit these: with seven
// buttons the last one ends at 1620 + 6 * 1260 + 1200 = 10380.
constexpr int kButtonBreite = 1200;
constexpr int kBarHoehe = 780;

} // namespace

VerteilungsFenster::VerteilungsFenster(const char* name, std::vector<Knopf> knoepfe, int barBreite, QWidget* parent)
    : ui::Form(parent), knoepfe_(std::move(knoepfe))
{
    setObjectName(name);
    picButton = new QWidget(this);
    picButton->setObjectName("picButton");
    picButton->resize(ToPixels(barBreite), ToPixels(kBarHoehe));
    picButton->installEventFilter(this);
    txtDurchschnitt = DurchschnittFeld(picButton, 0, 0);
    sevProgressBar1 = new ui::ProgressBar(picButton);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setTextVisible(false);
    sevProgressBar1->setGeometry(TwipsRect(1620, 60, kButtonBreite, 135));
    // The first button starts where the progress bar does; each next one is 1260 further right:
    // 1620, 2880, 4140.
    int left = 1620;
    for (const Knopf& k : knoepfe_) {
        QPushButton* b = k.menu ? new ui::MenuButton(picButton) : new QPushButton(picButton);
        b->setObjectName(ui::ElementName("cmdButton", k.index));
        b->setText(QString::fromUtf8(k.text));
        b->setAutoDefault(false);
        b->setGeometry(TwipsRect(left, 255, kButtonBreite, 435));
        left += kButtonBreite + 60;
        // The slot is the button's index, not its place in the bar, because the enums look buttons
        // up by it. A first entry with index 1 makes two slots, and slot 0 stays null until its
        // own entry comes, so users of the vector must expect null.
        if (cmdButton.size() <= static_cast<size_t>(k.index))
            cmdButton.resize(static_cast<size_t>(k.index) + 1, nullptr);
        cmdButton[static_cast<size_t>(k.index)] = b;
        const int i = k.index;
        connect(b, &QPushButton::clicked, this, [this, i] { ButtonClick(i); });
    }

    // live only while a run holds it
    ui::RunScope::StopOnly(ui::at(cmdButton, VerteilungsFensterButton::Abbrechen));

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // Panel 9 starts at 120, the width ButtonClick() sets it back to.
    for (int p = 1; p <= 9; ++p)
        StatusBar1->AddPanel(p == 9 ? 120 : 1000, ui::StatusBar::Style::Text, p == 8);

    hmnuFile = DateiMenu(this, [this](int i) { mnuDatei_Click(i); });
}

VerteilungsFenster::~VerteilungsFenster() = default;

void VerteilungsFenster::LadeRahmen(const QString& caption)
{
    modXPIcon::SetFormIcon(this, "A00");
    // -1 is the value for tips switched on. An entry with an empty title gets no tip, and one with
    // an empty text shows the title without a line break.
    if (gToolTipsAnzeigen == -1) {
        std::vector<std::pair<QWidget*, QString>> tips;
        for (const Knopf& k : knoepfe_)
            if (*k.tipTitel)
                tips.emplace_back(cmdButton[static_cast<size_t>(k.index)],
                                  QString::fromUtf8(k.tipTitel) + (*k.tipText ? "\n" + QString::fromUtf8(k.tipText) : ""));
        tips_ = ui::ButtonTips(this, tips);
    }
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    setWindowTitle(caption);
}

void VerteilungsFenster::ButtonClick(int index)
{
    // Indexes also come from code and from buttons that sit outside the bar. The progress bar
    // moves only for a button of picButton, because x() counts from the button's own parent and
    // would mean another place elsewhere.
    if (index >= 0 && static_cast<size_t>(index) < cmdButton.size() && cmdButton[static_cast<size_t>(index)] &&
        cmdButton[static_cast<size_t>(index)]->parentWidget() == picButton)
        sevProgressBar1->move(cmdButton[static_cast<size_t>(index)]->x(), sevProgressBar1->y());
    StatusBar1->SetText(9, "");
    StatusBar1->SetWidth(9, 120);
    // the run scope of the run takes the stop
    if (index == ui::col(VerteilungsFensterButton::Abbrechen))
        return;
    ButtonAction(index);
}

void VerteilungsFenster::busy(const std::function<void()>& run)
{
    {
        // The scope lives in an inner block so that it is gone before the controls are enabled
        // below; enabling them earlier would happen while the run still counts as active. Both
        // catch blocks lie inside, so no exception from run leaves busy().
        ui::RunScope scope(this, ui::at(cmdButton, VerteilungsFensterButton::Abbrechen));
        const ui::CurrentRun current(run_, scope);
        try {
            run();
        } catch (const std::exception& e) {
            // the window stays usable; the user learns why the step ended
            modSevMsgbox::ShowMsgBox("Der Vorgang konnte nicht beendet werden:\r\n" + FileErrorBox::Text(e),
                                     modSevMsgbox::vbCritical, windowTitle().toStdString());
        } catch (...) {
            modSevMsgbox::ShowMsgBox("Der Vorgang konnte nicht beendet werden.", modSevMsgbox::vbCritical,
                                     windowTitle().toStdString());
        }
    }
    // every control on again, also the buttons that started disabled
    for (QWidget* w : picButton->findChildren<QWidget*>())
        w->setEnabled(true);
    // The search above covers only what is in the bar; this loop also reaches buttons a derived
    // window put elsewhere, and skips the empty slots.
    for (QPushButton* b : cmdButton)
        if (b)
            b->setEnabled(true);
}

int VerteilungsFenster::LegeLeistenAn()
{
    StatusBar1->setGeometry(0, height() - StatusBar1->height(), width(), StatusBar1->height());
    // The bar sits directly on the status bar. With a height of 600 pixels, a status bar of 20 and
    // a bar of 52 its top is at pixel 528, returned in twips.
    const int top = FromPixels(height() - StatusBar1->height() - picButton->height());
    // A minimised window has no useful size, so the bar keeps its place; the top is still
    // returned, and the caller has to check for that state itself.
    if (!isMinimized())
        picButton->move(width() - picButton->width(), ToPixels(top));
    return top;
}

void VerteilungsFenster::mnuDatei_Click(int index)
{
    ZahlenAlsNeuerTipp(*this, index, ZahlenUeberDurchschnitt, ZahlenUnterDurchschnitt);
}

void VerteilungsFenster::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton)
        ui::PopupMenu(hmnuFile, e->globalPosition().toPoint());
    ui::Form::mouseReleaseEvent(e);
}

bool VerteilungsFenster::eventFilter(QObject* watched, QEvent* e)
{
    // The bar is a widget of its own, so its clicks are watched through the filter the constructor
    // installed. The event is passed on to the base class and not swallowed.
    if (watched == picButton && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
        ui::PopupMenu(hmnuFile, static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
    return ui::Form::eventFilter(watched, e);
}

} // namespace analysis::distribution
