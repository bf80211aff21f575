/*
 * Routes each sound to two replaceable callbacks, a listener told first and then a player. Known
 * aliases and the beep share one path, where an empty alias stands for the beep. With no callback
 * installed, a request passes silently.
 */
#include "platform/sound.h"

#include "platform/Paths.h"

namespace platform::sound {

namespace {
std::function<void(const std::string&)>& player()
{
    // Built on first call, so a setter can run even during another file's static initialisation.
    static std::function<void(const std::string&)> p;
    return p;
}
std::function<void(const std::string&)>& listener()
{
    static std::function<void(const std::string&)> l;
    return l;
}

void play(const std::string& alias)
{
    if (listener())
        listener()(alias.empty() ? "beep" : alias);
    if (player())
        player()(alias);
}
} // namespace

bool IsKnownAlias(std::string_view alias)
{
    static const char* const known[] = {
        "SystemAsterisk", "SystemDefault", "SystemExclamation", "SystemExit", "SystemHand", "SystemQuestion",
        "SystemStart", "MailBeep", "Maximize", "MenuCommand", "MenuPopup", "Minimize", "Open", "Close",
        "AppGPFault", "RestoreUp", "RestoreDown", ".Default"};
    for (const char* k : known)
        if (IEquals(alias, k))
            return true;
    return false;
}

bool PlayAlias(std::string_view alias)
{
    // An empty alias stops here too, so only Beep reaches play with one.
    if (!IsKnownAlias(alias))
        return false;
    play(std::string(alias));
    // True means the alias is known, even when no player is installed.
    return true;
}

void Beep()
{
    play({});
}

void SetPlayer(std::function<void(const std::string&)> p)
{
    player() = std::move(p);
}

void SetListener(std::function<void(const std::string&)> l)
{
    listener() = std::move(l);
}

} // namespace platform::sound
