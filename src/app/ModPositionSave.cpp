#include "app/ModPositionSave.h"

#include "core/Globals.h"
#include "core/VbRuntime.h"
#include "core/modMain.h"
#include "core/modSevMsgbox.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/profile.h"
#include "platform/ui/ToolPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <string>

namespace ModPositionSave {

namespace {

std::string sectionOf(QWidget* form)
{
    return platform::ToUpperAscii(form->objectName().toStdString());
}

bool readWhole(const platform::profile::Document& ini, const std::string& section, const char* key, int& out)
{
    const std::string t(vb::TrimBlanks(ini.Get(section, key, "")));
    if (t.empty())
        return false;
    for (size_t i = (t[0] == '-' ? 1 : 0); i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9')
            return false;
    try {
        out = std::stoi(t);
    } catch (...) {
        return false;
    }
    return true;
}

} // namespace

Platz FensterPlatz(QPoint frameAt, QSize client, QMargins frame, QRect area, QSize fallback)
{
    const QRect gespeichert(frameAt, client.grownBy(frame));
    if (area.contains(gespeichert) && !client.isEmpty())
        return {QRect(frameAt + QPoint(frame.left(), frame.top()), client), true};
    const QSize f = fallback.boundedTo(area.size());
    const QRect mitte(area.x() + (area.width() - f.width()) / 2, area.y() + (area.height() - f.height()) / 2,
                      f.width(), f.height());
    return {mitte.marginsRemoved(frame), false};
}

namespace {

QRect workAreaOf(QWidget* form, QPoint at)
{
    QScreen* s = QGuiApplication::screenAt(at);
    if (!s)
        s = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
}

// The frame's corner where the client rectangle wants it: a window not yet
// shown gets its frame put there by the window system once it is made.
void place(QWidget* form, const QRect& client, QMargins frame)
{
    form->setWindowState(form->windowState() & ~Qt::WindowMaximized);
    form->resize(client.size());
    form->move(client.topLeft() - QPoint(frame.left(), frame.top()));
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
    const QMargins frame = ui::FrameMargins(form);
    const QSize standard(Twips::ToPixels(15000), Twips::ToPixels(9000));
    if (ok && h >= 3000 && w >= 3000) {
        const QPoint at(Twips::ToPixels(left), Twips::ToPixels(top));
        place(form, FensterPlatz(at, QSize(Twips::ToPixels(w), Twips::ToPixels(h)), frame, workAreaOf(form, at),
                                 standard)
                        .client,
              frame);
        return false;
    }
    ini.Set(section, "DontAscSave", "0");
    ini.Save();
    place(form, FensterPlatz({}, {}, frame, workAreaOf(form, form->pos()), standard).client, frame);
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
    const std::string top = std::to_string(Twips::FromPixels(form->y()));
    const std::string left = std::to_string(Twips::FromPixels(form->x()));
    const std::string width = std::to_string(Twips::FromPixels(form->width()));
    const std::string height = std::to_string(Twips::FromPixels(form->height()));
    bool dontAsk = false;
    modSevMsgbox::MsgBoxExtras extras;
    extras.checkCaption = modSevMsgbox::kNichtErneutNachfragen;
    extras.checked = &dontAsk;
    const int answer = modSevMsgbox::ShowComponentMsgBox(
        "Möchten Sie die Größe und Position des Fensters speichern?", modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion,
        modMain::ExeName(), extras);
    if (dontAsk)
        ini.Set(section, "DontAscSave", "1");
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
