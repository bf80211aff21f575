#include "draws/ModTools.h"

#include "core/Globals.h"
#include "core/modSevMsgbox.h"
#include "draws/modSaveRestore.h"

#include <QComboBox>

#include <algorithm>
#include <chrono>

namespace ModTools {

namespace {
std::string_view trim(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}
} // namespace

namespace {
bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// The windows spell their end box cmbBIS or cmbBis.
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}
} // namespace

bool IsWeekCode(std::string_view text)
{
    // four digits, ww and yy, a "/" between them allowed, after a weekday's
    // initial or without one, in both lotteries
    std::string_view t = trim(text);
    if (!t.empty() && isLetter(t.front()))
        t.remove_prefix(1);
    int digits = 0;
    for (char c : t) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c != '/')
            return false;
    }
    return digits == 4 && (t.size() == 4 || (t.size() == 5 && t[2] == '/'));
}

namespace {
// The draw a code names: its weekday's initial (F without one) and
// ".ww/20yy" from the last four of its digits; no week for fewer.
struct GesuchteWoche {
    char day = 'F';
    std::string week;
};
GesuchteWoche gesuchteWoche(std::string_view text)
{
    GesuchteWoche g;
    std::string_view t = trim(text);
    if (!t.empty() && isLetter(t.front())) {
        g.day = upper(t.front());
        t.remove_prefix(1);
    }
    std::string r;
    for (char c : t)
        if (c != '/')
            r += c;
    if (r.size() >= 4) {
        r = r.substr(r.size() - 4);
        g.week = "." + r.substr(0, 2) + "/20" + r.substr(2, 2);
    }
    return g;
}
} // namespace

namespace {
// The week text of the draw on `day` (D or F) in week ww of the calendar
// year 20yy when that week is counted to the year before or after (ISO week
// 53 reaching into January, week 1 reaching back into December); empty when
// the day lies in no such week. "5321" so names Friday 01.01.2021, whose
// week is 53/2020.
std::string wocheUeberJahreswechsel(char day, const std::string& week)
{
    using namespace std::chrono;
    // week is ".ww/20yy"
    const int ww = (week[1] - '0') * 10 + (week[2] - '0');
    const int jahr = 2000 + (week[6] - '0') * 10 + (week[7] - '0');
    const unsigned iso = day == 'D' ? 2 : 5;
    if (ww < 1 || ww > 53)
        return {};
    for (const int wochenjahr : {jahr - 1, jahr + 1}) {
        const sys_days jan4{year{wochenjahr} / January / 4};
        const sys_days montag1 = jan4 - days{weekday{jan4}.iso_encoding() - 1};
        const sys_days tag = montag1 + days{7 * (ww - 1) + static_cast<int>(iso) - 1};
        const year_month_day d{tag};
        if (static_cast<int>(d.year()) != jahr)
            continue;
        const std::string text = modSaveRestore::GetZiehungswoche(d);
        if (text.size() == 7 && std::stoi(text.substr(0, 2)) == ww && std::stoi(text.substr(3)) == wochenjahr)
            return "." + text;
    }
    return {};
}
} // namespace

std::string ComboFindDate(std::string_view text, const std::vector<std::string>& entries, std::string_view listName)
{
    std::string_view t = trim(text);
    // fewer than the four digits of week and year name no week yet
    if (std::count_if(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }) < 4)
        return {};
    // a week without its weekday's initial names its Friday draw
    const GesuchteWoche g = gesuchteWoche(t);
    const char day = g.day;
    auto find = [&](const std::string& week) -> std::string {
        auto matches = [&](const std::string& e) {
            std::string_view et = trim(e);
            if (et.size() < week.size() + 1 || et.substr(et.size() - week.size()) != week)
                return false;
            return upper(et[et.size() - week.size() - 1]) == day;
        };
        if (sameName(listName, "cmbBIS")) {
            for (auto it = entries.rbegin(); it != entries.rend(); ++it)
                if (matches(*it))
                    return std::string(trim(*it));
        } else {
            for (const auto& e : entries)
                if (matches(e))
                    return std::string(trim(e));
        }
        return {};
    };
    if (!g.week.empty()) {
        std::string found = find(g.week);
        // a week counted to the neighbouring year, by its day's calendar year
        if (found.empty()) {
            const std::string andere = wocheUeberJahreswechsel(day, g.week);
            if (!andere.empty())
                found = find(andere);
        }
        if (!found.empty())
            return found;
    }
    if (entries.empty())
        return {};
    if (sameName(listName, "cmbVON"))
        return std::string(trim(entries.front()));
    if (sameName(listName, "cmbBIS"))
        return std::string(trim(entries.back()));
    return {};
}

QString ComboFindDate(const QComboBox* list)
{
    std::vector<std::string> entries;
    entries.reserve(static_cast<size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i)
        entries.push_back(list->itemText(i).toStdString());
    return QString::fromStdString(
        ComboFindDate(list->currentText().toStdString(), entries, list->objectName().toStdString()));
}

bool NamesADraw(std::string_view text, const std::vector<std::string>& entries)
{
    return !ComboFindDate(text, entries, "").empty();
}

void TellNoDraw(std::string_view text, const QString& instead)
{
    const auto g = gesuchteWoche(text);
    const std::string gesucht = g.week.empty() ? std::string(trim(text)) : g.day + g.week;
    const std::string statt = instead.trimmed().isEmpty() ? std::string("Das Feld bleibt leer.")
                                                          : "Das Feld zeigt stattdessen " + instead.trimmed().toStdString() + ".";
    modSevMsgbox::ShowMsgBox("Zur Eingabe " + std::string(trim(text)) + " gibt es keine Ziehung " + gesucht + ".\r\n" + statt,
                             modSevMsgbox::vbInformation, "Info zur Eingabe der Ziehung");
}

void ComboTakeDate(QComboBox* list)
{
    const std::string code = list->currentText().toStdString();
    std::vector<std::string> entries;
    for (int k = 0; k < list->count(); ++k)
        entries.push_back(list->itemText(k).toStdString());
    const QString found = ComboFindDate(list);
    const int i = found.isEmpty() ? -1 : list->findText(found.trimmed(), Qt::MatchStartsWith);
    if (i >= 0)
        list->setCurrentIndex(i);
    list->setEditText(i >= 0 ? list->itemText(i) : found);
    if (IsWeekCode(code) && !NamesADraw(code, entries))
        TellNoDraw(code, list->currentText());
}

} // namespace ModTools

namespace ModTools {

namespace {
int selectMatching(QComboBox* list, bool fromEnd)
{
    const int n = list->count();
    if (n == 0)
        return 0;
    const QString t = list->currentText().trimmed();
    for (int k = 0; k < n; ++k) {
        const int i = fromEnd ? n - 1 - k : k;
        if (list->itemText(i).trimmed() == t) {
            list->setCurrentIndex(i);
            return i + 1;
        }
    }
    const int i = fromEnd ? n - 1 : 0;
    list->setCurrentIndex(i);
    return i + 1;
}
} // namespace

int ComboSelectText(QComboBox* list)
{
    return selectMatching(list, false);
}

int ComboSelectTextLast(QComboBox* list)
{
    return selectMatching(list, true);
}

} // namespace ModTools
