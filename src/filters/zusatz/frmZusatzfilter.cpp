/*
 * Gives the filter windows their common frame and carries a run from the click to the offered
 * take-back. A click passes BeforeButton and is then sent on by its index in layout_. RunWrapper
 * asks the derived window for its criterion, runs the filter inside WhileBusy and calls AfterRun;
 * TakeBack restores the list and calls AfterTakeBack. While WhileBusy works, run_ points to the
 * current run, and Progress depends on it.
 */
#include "filters/zusatz/frmZusatzfilter.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/modSevMsgbox.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/CurrentRun.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"

#include <algorithm>
#include <optional>
#include <QApplication>
#include <QPushButton>
#include <QResizeEvent>

namespace zusatzfilter {

namespace {

// Buttons beyond the four standard ones get an empty caption, which the derived window has to
// fill.
const char* StandardCaption(const frmZusatzfilter::Layout& l, int index)
{
    if (index == l.close)
        return "Schli&eßen";
    if (index == l.cancel)
        return "Ab&brechen";
    if (index == l.run)
        return "&Filtern";
    if (index == l.takeBack)
        return "&Rücknahme";
    return "";
}

} // namespace

int BarPanels::PanelCount() const
{
    return bar_->PanelCount();
}

void BarPanels::SetPanelText(int panel, const std::string& text)
{
    bar_->SetPanelText(panel, text);
}

void BarPanels::SetPanelWidth(int panel, int twips)
{
    bar_->SetPanelWidth(panel, twips);
}

// The loop index is both the position in cmdButton and the number its click reports, so it has to
// match the indexes in the layout. Those are used as subscripts without a check and must be below
// layout.buttons.
frmZusatzfilter::frmZusatzfilter(const Layout& layout, QWidget* parent) : ui::Form(parent), layout_(layout)
{
    setObjectName(layout.name);
    picButton = new QWidget(this);
    picButton->setObjectName("picButton");
    for (int i = 0; i < layout.buttons; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(StandardCaption(layout, i)), picButton);
        b->setObjectName(ui::ElementName("cmdButton", i));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton.push_back(b);
    }
    ui::RunScope::StopOnly(cmdButton[static_cast<size_t>(layout.cancel)]);
    cmdButton[static_cast<size_t>(layout.cancel)]->setVisible(!layout.cancelHidden);
    cmdButton[static_cast<size_t>(layout.takeBack)]->setVisible(false);
    cmdButton[static_cast<size_t>(layout.takeBack)]->setEnabled(false);

    sevProgressBar1 = new ui::ProgressBar(picButton);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setTextVisible(false);

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    for (int i = 0; i < 3; ++i)
        StatusBar1->AddPanel(1440);
    StatusBar1->AddPanel(3000, ui::StatusBar::Style::Text, true);
    StatusBar1->AddPanel(1440);
}

frmZusatzfilter::~frmZusatzfilter() = default;

void frmZusatzfilter::LoadFrame()
{
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    modSaveRestore::RestoreControlValues(this, layout_.section, gControlsIni);
    sevProgressBar1->setValue(0);
}

// The form owns the returned object; a further call that creates tips replaces it and makes the
// earlier pointer invalid.
ui::clsToolTipDeluxe* frmZusatzfilter::CreateTips(bool always)
{
    if (!always && gToolTipsAnzeigen != -1)
        return nullptr;
    tips_ = std::make_unique<ui::clsToolTipDeluxe>();
    tips_->Create(this, true, true);
    tips_->MaxWidth(600);
    tips_->VisibleTime(10000);
    tips_->DelayTime(1000);
    tips_->ToolTipBackColor(0xC0FFFF);
    tips_->ToolTipTextColor(0);
    return tips_.get();
}

modZusatzfilter::RunOptions frmZusatzfilter::Options()
{
    modZusatzfilter::RunOptions o;
    o.key = layout_.name;
    o.list = tiplist::Document::Instance().Path();
    o.companion = tiplist::Document::Instance().Companion();
    o.settings = [this] { return SettingsText(); };
    o.progress = Progress();
    o.sicherungsfehler = tiplist::entries::BackupFailed;
    o.wahlzahlBericht = tiplist::entries::ReportWahlzahlen;
    return o;
}

// Close needs no busy check of its own, because Form_QueryUnload refuses while a run is on.
// RunClick is virtual, so a window can put its own run behind the same button.
void frmZusatzfilter::cmdButton_Click(int index)
{
    BeforeButton(index);
    if (index == layout_.close)
        close();
    else if (index == layout_.cancel)
        return;   // the run scope takes the click as its stop
    else if (index == layout_.run)
        RunClick();
    else if (index == layout_.takeBack)
        TakeBack();
    else
        OtherButton(index);
}

// Runs op at once and returns after it, so callers may capture locals by reference.
void frmZusatzfilter::WhileBusy(const std::function<void()>& op)
{
    QPushButton* cancel = cmdButton[static_cast<size_t>(layout_.cancel)];
    cancel->setVisible(true);
    {
        // only the cancel button acts while the run yields
        ui::RunScope run(this, cancel);
        const ui::CurrentRun current(run_, run);
        // Lets the cancel button appear before op starts its work.
        DoEvents();
        op();
    }
    // Follows the inner block on purpose: the run scope has ended by then, and the cancel button
    // goes back to its state outside a run.
    sevProgressBar1->setValue(0);
    cancel->setEnabled(false);
    cancel->setVisible(!layout_.cancelHidden);
}

RunProgress frmZusatzfilter::Progress(QProgressBar* bar)
{
    if (!run_)
        return {};
    return run_->Progress(bar ? bar : sevProgressBar1);
}

void frmZusatzfilter::RunWrapper()
{
    if (IsBusy())
        return;
    // Asked before anything starts, so a window can refuse with an empty criterion; LastRun then
    // keeps the previous result and AfterRun is not called.
    const modZusatzfilter::Criterion criterion = Criterion();
    if (!criterion)
        return;
    QPushButton* takeBack = cmdButton[static_cast<size_t>(layout_.takeBack)];
    WhileBusy([&] {
        BarPanels panels(StatusBar1);
        modZusatzfilter::RunOptions o = Options();
        o.status = &panels;
        LastRun = modZusatzfilter::RunFilter(criterion, o);
    });
    if (LastRun.outcome == modZusatzfilter::Outcome::FileError)
        modSevMsgbox::ShowMsgBox(modZusatzfilter::FailureText(LastRun), modSevMsgbox::vbCritical,
                                 modZusatzfilter::FailureTitle(LastRun));
    // Asks the document, not this run's outcome. After a stopped run the button can thus still be
    // offered for an earlier one.
    if (RunToTakeBack()) {
        takeBack->setVisible(true);
        takeBack->setEnabled(true);
        takeBack->raise();
    }
    AfterRun();
}

bool frmZusatzfilter::RunToTakeBack() const
{
    return tiplist::Document::Instance().TakeBackOffered();
}

void frmZusatzfilter::TakeBack()
{
    if (IsBusy())
        return;
    // Held in an optional so that the hourglass can end right after the restore, before the window
    // is refreshed.
    std::optional<ui::WaitCursor> wait(std::in_place);
    const bool back = tiplist::entries::RestoreTipList(layout_.takeBackReload);
    wait.reset();
    // a take-back that failed stays offered while its backup is there
    if (!back && tiplist::Document::Instance().ResetOffered())
        return;
    QPushButton* takeBack = cmdButton[static_cast<size_t>(layout_.takeBack)];
    takeBack->setVisible(false);
    takeBack->setEnabled(false);
    for (int p = 1; p <= 4; ++p)
        StatusBar1->SetText(p, {});
    AfterTakeBack();
}

// Values are saved only when the window may really close; a refused attempt during a run writes
// nothing.
void frmZusatzfilter::Form_QueryUnload(bool& cancel)
{
    if (IsBusy()) {
        cancel = true;
        return;
    }
    modSaveRestore::SaveControlValues(this, layout_.section, gControlsIni);
}

// Uses the bar's size hint, as its real height may not be set yet. picButton must already have its
// size, since its place is reckoned from the right and lower edges.
void frmZusatzfilter::LayoutBottom()
{
    const int statusH = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - statusH, width(), statusH);
    picButton->move(width() - picButton->width(), height() - statusH - picButton->height());
}

void frmZusatzfilter::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    if (!isMinimized())
        LayoutBottom();
}

} // namespace zusatzfilter
