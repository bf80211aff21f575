/*
 * Sets up a run from shared globals: it writes the start log, loads settings from the main INI and
 * derives game type, draws files and tip folder from the slip type. ReadMainIni fills
 * gSpielscheinTyp, which SetSpielart and SelectZiehungenDatei turn into paths, so it has to come
 * before them for a stored type to count. The window measures and the restart action arrive as
 * callbacks; until one is installed, the call that needs it does nothing.
 */
#include "core/modMain.h"
#include "platform/FileAt.h"

#include "core/VbRuntime.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/modLAND.h"
#include "core/modSubroutinen.h"
#include "platform/AppendFile.h"
#include "platform/Paths.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace modMain {

namespace {

FILE* gStartLog = nullptr;
// Handed out by reference so that the setter can assign through it; the object is created on first
// use, whatever the start-up order of other static objects.
std::function<ChildAreaInput()>& childSource()
{
    static std::function<ChildAreaInput()> f;
    return f;
}
std::function<void()>& restartHandler()
{
    static std::function<void()> f;
    return f;
}

std::string timeOfDay()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

// The search resumes behind the inserted text, so a replacement is not itself searched again.
// `from` must not be empty: an empty pattern matches at every position and the loop would not end.
std::string replaceAll(std::string s, std::string_view from, std::string_view to)
{
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

} // namespace

std::string ExeName()
{
    return "TIRVO2022";
}

std::string StartLogLine(std::string_view text, bool withTime, std::string_view hhnnss)
{
    std::string t(vb::TrimBlanks(text));
    if (t.empty())
        return std::string(80, '=');
    // Counted in characters rather than bytes, so umlauts do not shift the time column. A text of
    // 60 characters gets 12 blanks, and the eight characters of hh:mm:ss then end the line at 80,
    // as wide as the "=" rule.
    size_t len = vb::CharCount(t);
    if (len > 72 || !withTime)
        return t;
    return t + std::string(72 - len, ' ') + std::string(hhnnss);
}

bool OpenStartLog(bool append)
{
    // Closing first keeps a second call from leaking the earlier stream; with an empty file name
    // the log therefore ends up closed.
    CloseStartLog();
    if (gStartLogDatei.empty())
        return false;
    gStartLog = platform::OpenAppendStream(gStartLogDatei,
                                           append ? platform::AppendStart::AtEnd : platform::AppendStart::Empty);
    gStartLogNr = gStartLog ? 1 : 0;
    return gStartLog != nullptr;
}

void CloseStartLog()
{
    // May be called with nothing open. Clearing the pointer makes later WriteStartLog calls drop
    // their lines instead of using a closed stream.
    if (gStartLog)
        std::fclose(gStartLog);
    gStartLog = nullptr;
    gStartLogNr = 0;
}

void WriteStartLog(std::string_view text, bool withTime)
{
    if (!gStartLog)
        return;
    std::string line = StartLogLine(text, withTime, timeOfDay()) + "\r\n";
    std::fwrite(line.data(), 1, line.size(), gStartLog);
    // Flushed line by line, so the lines written so far reach the file even if the program dies
    // later in the start.
    std::fflush(gStartLog);
}

int16_t ValInt16(std::string_view text)
{
    // CInt of Val, kept within 16 bits
    double v = std::nearbyint(vb::Val(text)); // the default rounding mode is half to even
    // Clamped before the cast, because converting a double outside the target's range is
    // undefined. "2.5" gives 2, "3.5" gives 4 and "40000" gives 32767.
    if (v > 32767)
        v = 32767;
    if (v < -32768)
        v = -32768;
    return static_cast<int16_t>(v);
}

int TippsProSchein()
{
    return gTippsProSchein > 0 ? gTippsProSchein : 1;
}

void ReadMainIni()
{
    auto read = [](std::string_view section, std::string_view key) {
        return modSubroutinen::ReadIni(section, key, "", gHauptIni, 1024);
    };
    std::string typ = read("SPIELSCHEIN", "TYP");
    std::string art = read("ALLGEMEIN", "ART");
    std::string anzahl = read("SPIELSCHEIN", "Tippanzahl");
    std::string layout = read("TIPPFELD_LAYOUT", "Nummer");
    std::string makro = read("Filter-Makro", "Name");
    // the name Latvia's slip type had before its spelling was mended
    if (typ == "Lettand")
        typ = "Lettland";
    // The slip type is settled before the game type, because the test below looks up the global,
    // whether it was just read or kept its value.
    if (!vb::TrimBlanks(typ).empty())
        gSpielscheinTyp = typ;
    if (modLAND::Find(gSpielscheinTyp))
        gSpielart = SpielartFuer(gSpielscheinTyp);   // the slip type decides, a stale ART does not
    else if (IsValidSpielart(vb::TrimBlanks(art)))
        gSpielart = std::string(vb::TrimBlanks(art));
    if (!vb::TrimBlanks(anzahl).empty())
        gTippsProSchein = ValInt16(anzahl);
    if (!vb::TrimBlanks(layout).empty())
        gTippfeldLayout = ValInt16(layout);
    if (!vb::TrimBlanks(makro).empty())
        gMakroDatei = platform::FromStoredPath(makro);
}

bool IsValidSpielart(std::string_view spielart)
{
    return spielart == kSpielartEuroJackpot || spielart == kSpielartEuroMillions;
}

std::string SpielartFuer(std::string_view slipType)
{
    return lotterie::Von(lotterie::VonSchein(slipType)).spielart;
}

std::string DrawFileName(std::string_view spielart)
{
    // Both "aus" are replaced: "RZ5aus50_2aus12" becomes "RZ5_50_2_12.dat".
    return replaceAll(std::string(spielart), "aus", "_") + ".dat";
}

std::string TipFolderFor(std::string_view slipType, std::string_view spielart)
{
    // the tip folder is cleaned at every exit: only names from the table and
    // the two game types may form it
    std::string slip = modLAND::Find(slipType) ? std::string(slipType) : std::string();
    std::string art = IsValidSpielart(spielart) ? std::string(spielart) : SpielartFuer(slip);
    // "Österreich" with "RZ5aus50_2aus12" gives "Österreich/RZ5aus50_2aus12"; an unknown slip type
    // leaves the game type folder directly below the program folder.
    std::string rel = slip.empty() ? art : slip + "/" + art;
    return platform::ProgPath(rel) + "/";
}

void SetSpielart(bool force)
{
    std::string art(vb::TrimBlanks(modSubroutinen::ReadIni("ALLGEMEIN", "ART", "", gHauptIni, 1024)));
    // an ART left by another slip type (the type edited by hand) would move
    // this run to the other lottery's files
    const bool veraltet = modLAND::Find(gSpielscheinTyp) && art != SpielartFuer(gSpielscheinTyp);
    if (force || veraltet || !IsValidSpielart(art)) {
        art = SpielartFuer(gSpielscheinTyp);
        modSubroutinen::WriteIni("ALLGEMEIN", "ART", art, gHauptIni);
    }
    // gSpielart has to be set before the next two lines, which build the draws file and the tip
    // folder from it.
    gSpielart = art;
    gZiehungsDatei = platform::ProgPath("DAT/" + DrawFileName(gSpielart));
    gTipplistenOrdner = TipFolderFor(gSpielscheinTyp, gSpielart);
    platform::EnsureFolder(gTipplistenOrdner);
}

bool SelectZiehungenDatei()
{
    // The lottery is chosen first, because the next line asks for the current one to find its
    // draws text.
    lotterie::Waehle(lotterie::VonSchein(gSpielscheinTyp));
    gZQDatei = platform::ProgPath(lotterie::Von(lotterie::Aktuell()).ziehungenText);
    return platform::WhatLiesAt(gZQDatei).kind == platform::FileKind::Regular;
}

void SetChildAreaSource(std::function<ChildAreaInput()> source)
{
    childSource() = std::move(source);
}

// Each sum is rounded once, not its parts. With scaleHeight 9000, coolbarHeight 600 and
// statusBarHeight 300 the height is 8100; with coolbarTop 0 and top 1000 the upper edge is 2050,
// or 2350 with a visible menu bar.
void CalcChildArea(const ChildAreaInput& in)
{
    auto r = [](double v) { return static_cast<int32_t>(std::nearbyint(v)); };
    gChildWidth = r(in.scaleWidth);
    gChildHeight = r(in.scaleHeight - (in.coolbarHeight + in.statusBarHeight));
    gChildTop = r(in.coolbarTop + in.coolbarHeight + 450 + in.top);
    gChildLeft = r(in.left + 120);
    if (in.menuBarVisible)
        gChildTop += 300;
}

void CalcChildArea()
{
    // The source is asked anew on each call, so the rectangle follows the window's present size.
    if (childSource())
        CalcChildArea(childSource()());
}

void SetRestartHandler(std::function<void()> handler)
{
    restartHandler() = std::move(handler);
}

void RestartProgram()
{
    if (restartHandler())
        restartHandler()();
}

} // namespace modMain
