/*
 * Puts a top-level window back at the frame recorded in the main INI and records that frame again
 * after asking the user. RestoreFensterposition reads the window's section, FensterPlatz turns the
 * stored numbers into a rectangle that lies on a screen, and placeFrame applies it. Since the
 * border sizes of an unshown window are a guess, placeFrame leaves a FrameFollower on the window
 * that corrects the geometry once. SaveFensterposition writes the keys that the next restore
 * reads, so units and key names must agree on both sides.
 */
#include "app/ModPositionSave.h"

#include "core/Globals.h"
#include "core/VbRuntime.h"
#include "core/modMain.h"
#include "core/modSevMsgbox.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/profile.h"
#include "platform/ui/ToolPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <string>

namespace ModPositionSave {

namespace {

// The objectName must be set before either public function runs, and renaming the widget orphans
// its stored place.
std::string sectionOf(QWidget* form)
{
    return platform::ToUpperAscii(form->objectName().toStdString());
}

// Accepts an optional minus and digits only, so "12px" or "1.5" fails instead of being cut to a
// number. Negative values must pass, because a screen left of or above the primary one has
// negative coordinates. On failure `out` keeps its old value.
bool readWhole(const platform::profile::Document& ini, const std::string& section, const char* key, int& out)
{
    const std::string t(vb::TrimBlanks(ini.Get(section, key, "")));
    if (t.empty())
        return false;
    for (size_t i = (t[0] == '-' ? 1 : 0); i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9')
            return false;
    // A lone "-" passes the digit check and a long digit string exceeds int; std::stoi throws for
    // both, and that counts as unreadable.
    try {
        out = std::stoi(t);
    } catch (...) {
        return false;
    }
    return true;
}

} // namespace

Platz FensterPlatz(QRect saved, QRect area, QSize fallback)
{
    if (!saved.isEmpty() && area.contains(saved))
        return {saved, true};
    // Shrinking first keeps both centring offsets from going negative. An area of 1920 x 1040 at
    // 0,0 and a fallback of 1000 x 600 give the corner 460,220.
    const QSize f = fallback.boundedTo(area.size());
    return {QRect(area.x() + (area.width() - f.width()) / 2, area.y() + (area.height() - f.height()) / 2, f.width(),
                  f.height()),
            false};
}

namespace {

QRect workAreaOf(QWidget* form, QPoint at)
{
    // screenAt gives null for a point on no screen, for instance when the monitor of the stored
    // place has been unplugged; the window's current screen then decides.
    QScreen* s = QGuiApplication::screenAt(at);
    if (!s)
        s = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
}

// The window's own frame, known once the window manager has framed it.
QMargins ownFrame(const QWidget* form)
{
    const QRect f = form->frameGeometry(), g = form->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

// Until the window manager has framed a window, nobody knows how much title
// bar and border go around its client area: a client rectangle set at the
// frame's corner would put the title bar above the screen. This puts the
// frame where it belongs as soon as the window's own frame is known, once.
class FrameFollower : public QObject {
public:
    static constexpr const char* kName = "ModPositionSave.FrameFollower";
    FrameFollower(QWidget* form, QRect frame) : QObject(form), frame_(frame)
    {
        setObjectName(kName);
        // the test driver waits for it before it reads the frame
        form->setProperty("framePending", true);
        form->installEventFilter(this);
    }

protected:
    // Returns false on every path, so the window still receives each event it watches. While the
    // window is hidden, maximized, full screen or has no margins yet, the filter stays installed
    // and tries again at the next listed event.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::ActivationChange:
        case QEvent::UpdateRequest:
        case QEvent::Paint:
            break;
        default:
            return false;
        }
        auto* form = static_cast<QWidget*>(watched);
        const QMargins m = ownFrame(form);
        if (!form->isVisible() || m.isNull() || form->isMaximized() || form->isFullScreen())
            return false;
        // Must come before setGeometry, whose own move and resize events would otherwise enter
        // this filter again.
        form->removeEventFilter(this);
        form->setProperty("framePending", false);
        if (form->frameGeometry() != frame_)
            form->setGeometry(frame_.marginsRemoved(m));
        deleteLater();
        return false;
    }

private:
    QRect frame_;
};

void placeFrame(QWidget* form, const QRect& frame)
{
    // A follower left from an earlier call would later move the window to its outdated frame, so
    // it goes first.
    for (auto* old : form->findChildren<QObject*>(FrameFollower::kName, Qt::FindDirectChildrenOnly))
        delete old;
    form->setWindowState(form->windowState() & ~Qt::WindowMaximized);
    // the frame of a window not shown yet is a guess (another window's)
    const bool known = form->isVisible() && !ownFrame(form).isNull();
    // setGeometry takes the client area, hence the margins come off: a frame of 800 x 600 at
    // 100,50 with margins 8, 31, 8, 8 gives a client area of 784 x 561 at 108,81.
    form->setGeometry(frame.marginsRemoved(ui::FrameMargins(form)));
    if (!known)
        new FrameFollower(form, frame);
}

} // namespace

bool RestoreFensterposition(QWidget* form)
{
    if (!form)
        return false;
    const std::string section = sectionOf(form);
    platform::profile::Document ini(gHauptIni);
    if (vb::ValLong(ini.Get(section, "SAVE", "")) != 1)
        return false;
    int h = 0, w = 0, top = 0, left = 0;
    const bool ok = readWhole(ini, section, "HEIGHT", h) && readWhole(ini, section, "WIDTH", w) &&
                    readWhole(ini, section, "TOP", top) && readWhole(ini, section, "LEFT", left);
    const QSize standard(Twips::ToPixels(15000), Twips::ToPixels(9000));
    // The limits are compared in twips, before conversion. A missing TOP or LEFT also clears `ok`
    // and leads to the centred branch below.
    if (ok && h >= 3000 && w >= 3000) {
        const QRect saved(Twips::ToPixels(left), Twips::ToPixels(top), Twips::ToPixels(w), Twips::ToPixels(h));
        placeFrame(form, FensterPlatz(saved, workAreaOf(form, saved.topLeft()), standard).frame);
        return false;
    }
    // Clearing the flag makes SaveFensterposition ask again, so the unusable entry can be
    // replaced.
    ini.Set(section, "DontAscSave", "0");
    ini.Save();
    placeFrame(form, FensterPlatz({}, workAreaOf(form, form->pos()), standard).frame);
    return true;
}

void SaveFensterposition(QWidget* form)
{
    if (!form)
        return;
    const std::string section = sectionOf(form);
    platform::profile::Document ini(gHauptIni);
    if (vb::ValLong(ini.Get(section, "DontAscSave", "")) == 1)
        return;
    // Taken before the message box opens, so the stored values are those at the time of the call.
    const QRect frame = form->frameGeometry();
    const std::string top = std::to_string(Twips::FromPixels(frame.y()));
    const std::string left = std::to_string(Twips::FromPixels(frame.x()));
    const std::string width = std::to_string(Twips::FromPixels(frame.width()));
    const std::string height = std::to_string(Twips::FromPixels(frame.height()));
    bool dontAsk = false;
    modSevMsgbox::MsgBoxExtras extras;
    extras.checkCaption = modSevMsgbox::kNichtErneutNachfragen;
    extras.checked = &dontAsk;
    const int answer = modSevMsgbox::ShowComponentMsgBox(
        "Möchten Sie die Größe und Position des Fensters speichern?", modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion,
        modMain::ExeName(), extras);
    if (dontAsk)
        ini.Set(section, "DontAscSave", "1");
    // Any answer other than Yes counts as No. The check box is independent of it: No with the box
    // ticked means the place is neither restored nor asked about again.
    const bool yes = answer == modSevMsgbox::vbYes;
    ini.Set(section, "SAVE", yes ? "1" : "0");
    ini.Set(section, "HEIGHT", yes ? height : "0");
    ini.Set(section, "WIDTH", yes ? width : "0");
    ini.Set(section, "TOP", yes ? top : "0");
    ini.Set(section, "LEFT", yes ? left : "0");
    // one rewrite for the whole answer
    ini.Save();
}

} // namespace ModPositionSave
