#pragma once
// One desktop locale of every kind glibc's supported list holds, made at test
// time outside the system's locale archive. A kind is what the program meets
// of a locale: its decimal mark, grouping mark and grouping (LC_NUMERIC), the
// letters whose case pair is not ASCII's (LC_CTYPE) and the digits and marks
// Qt shows for its name. The kinds are computed from the locale sources each
// run; the locales are made once per build tree (localedef takes about a
// second each) into a folder named after the list, used through LOCPATH.
// Collation is nothing the program meets: of a kind, a locale whose collation
// localedef takes minutes to make (cmn_TW's stroke order) is taken only when
// the kind has no other.
#include "TestPaths.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testenv::desktops {

inline const char* const kQuellen = "/usr/share/i18n/locales";
inline const char* const kListe = "/usr/share/i18n/SUPPORTED";

struct Desktop {
    std::string quelle;   // the locale source, "ps_AF"
    std::string name;     // as LC_ALL names it, "ps_AF.UTF-8"
    std::string art;      // its kind, readable
};

namespace detail {

inline std::string lies(const std::string& pfad)
{
    std::ifstream in(pfad, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The body of category `kat` of a locale source, with the bodies it copies
// before it; comments ("%" to the end of a line) dropped.
inline std::string kategorie(const std::string& quelle, const std::string& kat, int tiefe = 0)
{
    if (tiefe > 8)
        return {};
    const std::string text = lies(std::string(kQuellen) + "/" + quelle);
    std::istringstream in(text);
    std::string zeile, body;
    bool drin = false;
    while (std::getline(in, zeile)) {
        if (const size_t p = zeile.find('%'); p != std::string::npos)
            zeile.erase(p);
        while (!zeile.empty() && (zeile.back() == ' ' || zeile.back() == '\t' || zeile.back() == '\r'))
            zeile.pop_back();
        const size_t a = zeile.find_first_not_of(" \t");
        const std::string t = a == std::string::npos ? std::string() : zeile.substr(a);
        if (!drin) {
            drin = t == kat;
            continue;
        }
        if (t == "END " + kat)
            break;
        if (t.rfind("copy ", 0) == 0) {
            const size_t q1 = t.find('"'), q2 = t.rfind('"');
            if (q1 != std::string::npos && q2 > q1)
                body += kategorie(t.substr(q1 + 1, q2 - q1 - 1), kat, tiefe + 1);
            continue;
        }
        body += t + "\n";
    }
    return body;
}

// The last value of `schluessel` in a category body ("<U066B>" as U+066B).
inline std::string wert(const std::string& body, const std::string& schluessel)
{
    std::string gefunden;
    std::istringstream in(body);
    std::string zeile;
    while (std::getline(in, zeile))
        if (zeile.rfind(schluessel, 0) == 0 && zeile.size() > schluessel.size() &&
            (zeile[schluessel.size()] == ' ' || zeile[schluessel.size()] == '\t')) {
            gefunden = zeile.substr(schluessel.size());
            gefunden.erase(0, gefunden.find_first_not_of(" \t"));
        }
    std::string out;
    for (size_t i = 0; i < gefunden.size(); ++i) {
        if (gefunden.compare(i, 2, "<U") == 0) {
            const size_t e = gefunden.find('>', i);
            if (e != std::string::npos) {
                const char32_t c = static_cast<char32_t>(std::stoul(gefunden.substr(i + 2, e - i - 2), nullptr, 16));
                out += QString::fromUcs4(&c, 1).toStdString();
                i = e;
                continue;
            }
        }
        out += gefunden[i];
    }
    return out;
}

// The ASCII letters whose case mapping leaves ASCII ("(<U0069>,<U0130>)").
inline std::string fallpaare(const std::string& ctype)
{
    std::set<std::string> paare;
    for (size_t p = ctype.find("(<U00"); p != std::string::npos; p = ctype.find("(<U00", p + 1)) {
        const std::string a = ctype.substr(p + 1, 7), b = ctype.substr(p + 9, 7);
        if (ctype.size() < p + 17 || ctype[p + 8] != ',' || b.rfind("<U", 0) != 0)
            continue;
        const unsigned x = static_cast<unsigned>(std::stoul(a.substr(2, 4), nullptr, 16));
        const unsigned y = static_cast<unsigned>(std::stoul(b.substr(2, 4), nullptr, 16));
        const bool buchstabe = (x >= 'A' && x <= 'Z') || (x >= 'a' && x <= 'z');
        if (buchstabe && y >= 0x80)
            paare.insert(a + b);
    }
    std::string out;
    for (const auto& s : paare)
        out += s;
    return out;
}

// The bytes of the sources a locale's collation is made from: its own file
// and the files its LC_COLLATE copies, each counted once.
inline uintmax_t sortierQuellen(const std::string& quelle, std::set<std::string>& gezaehlt, int tiefe = 0)
{
    if (tiefe > 8 || !gezaehlt.insert(quelle).second)
        return 0;
    const std::string text = lies(std::string(kQuellen) + "/" + quelle);
    uintmax_t n = text.size();
    const size_t anfang = text.find("\nLC_COLLATE"), ende = text.find("\nEND LC_COLLATE");
    if (anfang == std::string::npos || ende == std::string::npos || ende < anfang)
        return n;
    std::istringstream in(text.substr(anfang, ende - anfang));
    std::string zeile;
    while (std::getline(in, zeile)) {
        const size_t a = zeile.find_first_not_of(" \t");
        if (a == std::string::npos || zeile.compare(a, 5, "copy ") != 0)
            continue;
        const size_t q1 = zeile.find('"', a), q2 = zeile.rfind('"');
        if (q1 != std::string::npos && q2 > q1)
            n += sortierQuellen(zeile.substr(q1 + 1, q2 - q1 - 1), gezaehlt, tiefe + 1);
    }
    return n;
}

// A collation whose sources are more than twice de_DE's: localedef then
// takes minutes where it takes seconds for the others.
inline bool langeSortierung(const std::string& quelle)
{
    static const uintmax_t deutsch = [] {
        std::set<std::string> gezaehlt;
        return sortierQuellen("de_DE", gezaehlt);
    }();
    std::set<std::string> gezaehlt;
    return sortierQuellen(quelle, gezaehlt) > 2 * deutsch;
}

inline std::string qtArt(const std::string& quelle)
{
    const QLocale l(QString::fromStdString(quelle));
    return (l.zeroDigit() + "|" + l.decimalPoint() + "|" + l.groupSeparator()).toStdString();
}

} // namespace detail

// The desktops users reported, first, then the first locale of every other
// kind of the UTF-8 locales in the supported list (modifiers aside).
inline std::vector<Desktop> EinerJeArt()
{
    static const std::vector<Desktop> alle = [] {
        std::vector<Desktop> out;
        std::set<std::string> arten, namen;
        std::istringstream in(detail::lies(kListe));
        std::string zeile;
        std::vector<std::string> quellen;
        while (std::getline(in, zeile)) {
            std::istringstream w(zeile);
            std::string name, zeichensatz;
            if (!(w >> name >> zeichensatz) || name[0] == '#' || zeichensatz != "UTF-8" ||
                name.find('@') != std::string::npos)
                continue;
            quellen.push_back(name.substr(0, name.find('.')));
        }
        const char* const gemeldet[] = {"de_DE", "de_CH", "en_US", "en_IN", "fr_FR", "fr_CA", "sv_SE", "ru_RU",
                                        "cs_CZ", "et_EE", "es_MX", "ar_EG", "hi_IN", "ps_AF", "ar_SA", "fa_IR",
                                        "bn_IN", "mr_IN", "my_MM", "tr_TR"};
        std::vector<std::string> reihe;
        for (const char* g : gemeldet)
            if (std::find(quellen.begin(), quellen.end(), g) != quellen.end())
                reihe.push_back(g);
        reihe.insert(reihe.end(), quellen.begin(), quellen.end());
        const size_t pflicht = reihe.size() - quellen.size();
        size_t i = 0;
        std::map<std::string, std::string> spaeter;   // kind → its first locale of a long collation
        for (const std::string& q : reihe) {
            const bool gemeldeter = i++ < pflicht;
            const std::string num = detail::kategorie(q, "LC_NUMERIC");
            if (num.empty())
                continue;
            const std::string art = "dezimal " + detail::wert(num, "decimal_point") + " gruppe " +
                                    detail::wert(num, "thousands_sep") + " " + detail::wert(num, "grouping") +
                                    " fall " + detail::fallpaare(detail::kategorie(q, "LC_CTYPE")) + " qt " +
                                    detail::qtArt(q);
            if ((!arten.count(art) || gemeldeter) && !namen.count(q)) {
                if (!gemeldeter && detail::langeSortierung(q)) {
                    spaeter.emplace(art, q);
                    continue;
                }
                arten.insert(art);
                namen.insert(q);
                out.push_back({q, q + ".UTF-8", art});
            }
        }
        for (const auto& [art, q] : spaeter)
            if (arten.insert(art).second)
                out.push_back({q, q + ".UTF-8", art});
        return out;
    }();
    return alle;
}

// The folder holding the locales of `desktops`, made once per build tree:
// `localedef` into a folder of its own, renamed into place when complete,
// under a lock that test programs started at once wait for. Empty when
// localedef is missing.
inline std::string LocaleOrdner(const std::vector<Desktop>& desktops)
{
    std::string liste;
    for (const auto& d : desktops)
        liste += d.quelle + "\n";
    const std::string ziel = (std::filesystem::path(TIRVO_EXE).parent_path().parent_path() / "test-locales" /
                              std::to_string(std::hash<std::string>{}(liste)))
                                 .string();
    std::error_code ec;
    if (std::filesystem::is_directory(ziel, ec))
        return ziel;
    // test programs started at once wait for the first to make them
    std::filesystem::create_directories(std::filesystem::path(ziel).parent_path(), ec);
    const int sperre = ::open((std::filesystem::path(ziel).parent_path() / ".sperre").c_str(), O_RDWR | O_CREAT, 0644);
    struct Frei {
        int fd;
        ~Frei()
        {
            if (fd >= 0)
                ::close(fd);   // and the lock with it
        }
    } frei{sperre};
    if (sperre >= 0)
        ::flock(sperre, LOCK_EX);
    if (std::filesystem::is_directory(ziel, ec))
        return ziel;
    const std::string arbeit = ziel + ".~" + std::to_string(::getpid());
    std::filesystem::create_directories(arbeit, ec);
    // three at a time: the machine is shared
    std::vector<pid_t> laufend;
    auto warte = [&] {
        int st = 0;
        ::waitpid(laufend.front(), &st, 0);
        laufend.erase(laufend.begin());
    };
    for (const auto& d : desktops) {
        if (laufend.size() >= 3)
            warte();
        const std::string aus = arbeit + "/" + d.name;
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execlp("localedef", "localedef", "-c", "-i", d.quelle.c_str(), "-f", "UTF-8", aus.c_str(), nullptr);
            ::_exit(127);
        }
        if (pid > 0)
            laufend.push_back(pid);
    }
    while (!laufend.empty())
        warte();
    for (const auto& d : desktops)
        if (!std::filesystem::exists(arbeit + "/" + d.name + "/LC_NUMERIC", ec)) {
            std::filesystem::remove_all(arbeit, ec);
            return {};
        }
    std::filesystem::rename(arbeit, ziel, ec);
    if (ec)
        std::filesystem::remove_all(arbeit, ec);
    return ziel;
}

// The desktop as a start takes it, in this process: LOCPATH and LC_ALL set,
// the C library's locale and the program's marks from it; all put back at
// the end.
class Im {
public:
    Im(const std::string& locpath, const Desktop& d, const std::function<void()>& marken)
    {
        for (const char* n : {"LOCPATH", "LC_ALL"})
            vorher_.emplace_back(n, std::getenv(n) ? std::getenv(n) : "\x01");
        locale_ = std::setlocale(LC_ALL, nullptr);
        ::setenv("LOCPATH", locpath.c_str(), 1);
        ::setenv("LC_ALL", d.name.c_str(), 1);
        ok_ = std::setlocale(LC_ALL, d.name.c_str()) != nullptr;
        marken();
    }
    ~Im()
    {
        for (const auto& [n, v] : vorher_)
            v == "\x01" ? ::unsetenv(n.c_str()) : ::setenv(n.c_str(), v.c_str(), 1);
        std::setlocale(LC_ALL, locale_.c_str());
    }
    bool ok() const { return ok_; }

private:
    std::vector<std::pair<std::string, std::string>> vorher_;
    std::string locale_;
    bool ok_ = false;
};

} // namespace testenv::desktops
