#include "app/ModPositionSave.h"

#include "app/frmMain.h"
#include "core/Globals.h"
#include "core/VbRuntime.h"
#include "core/modMain.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/Paths.h"
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

namespace ModPositionSave {

namespace {

std::string sectionOf(QWidget* form)
{
    return platform::ToUpperAscii(form->objectName().toStdString());
}

std::string read(const std::string& section, const char* key)
{
    return modSubroutinen::ReadIni(section, key, "", gHauptIni, 1024);
}

// The keys of one answer, in their order, in one go.
void writeKeys(const std::string& section, const std::vector<std::pair<const char*, std::string>>& keys)
{
    for (const auto& [k, v] : keys)
        modSubroutinen::WriteIni(section, k, v, gHauptIni);
}

bool readWhole(const std::string& section, const char* key, int& out)
{
    const std::string t(vb::TrimBlanks(read(section, key)));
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

void RestoreFensterposition(QWidget* form)
{
    if (!form)
        return;
    const std::string section = sectionOf(form);
    if (vb::ValLong(read(section, "SAVE")) != 1)
        return;
    int h = 0, w = 0, top = 0, left = 0;
    const bool ok = readWhole(section, "HEIGHT", h) && readWhole(section, "WIDTH", w) &&
                    readWhole(section, "TOP", top) && readWhole(section, "LEFT", left);
    if (ok && h >= 3000 && w >= 3000) {
        form->move(Twips::ToPixels(left), Twips::ToPixels(top));
        form->resize(Twips::ToPixels(w), Twips::ToPixels(h));
        return;
    }
    modSubroutinen::WriteIni(section, "DontAscSave", "0", gHauptIni);
    QScreen* s = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    const QRect screen = s ? s->geometry() : QRect(0, 0, 1280, 1024);
    const int screenW = Twips::FromPixels(screen.width()), screenH = Twips::FromPixels(screen.height());
    form->move(screen.x() + Twips::ToPixels((screenW - 15000) / 2), screen.y() + Twips::ToPixels((screenH - 9000) / 2));
    form->resize(Twips::ToPixels(15000), Twips::ToPixels(9000));
    if (auto* main = dynamic_cast<frmMain*>(form))
        main->mnuToolbar_Click(1);
}

void SaveFensterposition(QWidget* form)
{
    if (!form)
        return;
    const std::string section = sectionOf(form);
    if (vb::ValLong(read(section, "DontAscSave")) == 1)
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
    std::vector<std::pair<const char*, std::string>> keys;
    if (dontAsk)
        keys.emplace_back("DontAscSave", "1");
    if (answer == modSevMsgbox::vbYes)
        keys.insert(keys.end(), {{"SAVE", "1"}, {"HEIGHT", height}, {"WIDTH", width}, {"TOP", top}, {"LEFT", left}});
    else
        keys.insert(keys.end(), {{"SAVE", "0"}, {"HEIGHT", "0"}, {"WIDTH", "0"}, {"TOP", "0"}, {"LEFT", "0"}});
    writeKeys(section, keys);
}

} // namespace ModPositionSave
