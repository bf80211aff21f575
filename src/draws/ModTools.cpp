#include "draws/ModTools.h"

#include "core/Globals.h"

#include <QComboBox>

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

std::string ComboFindDate(std::string_view text, const std::vector<std::string>& entries, std::string_view listName)
{
    std::string_view t = trim(text);
    if (static_cast<int>(t.size()) < gZiehungKurzLaenge)
        return {};
    std::string r;
    for (char c : t)
        if (c != '/')
            r += c;
    if (r.size() >= 4) {
        r = r.substr(r.size() - 4);
        const std::string key = "F." + r.substr(0, 2) + "/20" + r.substr(2, 2);
        for (const auto& e : entries) {
            std::string_view et = trim(e);
            if (et.size() >= key.size() && et.substr(et.size() - key.size()) == key)
                return std::string(et);
        }
    }
    if (entries.empty())
        return {};
    if (listName == "cmbVON")
        return std::string(trim(entries.front()));
    if (listName == "cmbBIS")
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

} // namespace ModTools
