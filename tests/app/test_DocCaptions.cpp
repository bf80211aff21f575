// The README, the manual and the help name each command by its menu caption,
// as the action table gives it, without the mnemonic's "&".
#include "Pdf.h"
#include "TestEnv.h"

#include "app/Actions.h"
#include "filters/Entries.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace test_DocCaptions_cases {
namespace {

using actions::Place;

// A caption as the menu shows it: no mnemonic, no short cut, no edge blanks.
std::string shown(const char* caption)
{
    std::string out;
    for (const char* c = caption; *c && *c != '\t'; ++c) {
        if (*c == '&' && c[1] != '&')
            continue;
        out += *c;
        if (*c == '&')
            ++c;
    }
    const size_t first = out.find_first_not_of(' '), last = out.find_last_not_of(' ');
    return first == std::string::npos ? "" : out.substr(first, last - first + 1);
}

// Each menu's titles, submenus and items by their shown captions.
struct Menus {
    std::map<Place, std::set<std::string>> items;
    std::map<std::pair<Place, std::string>, Place> opens;
    Menus()
    {
        for (const actions::Row& r : actions::Table()) {
            if (r.menu == Place::None)
                continue;
            const char* caption = r.caption ? r.caption : filters::entries::MenuCaption(r.index);
            if (!caption || std::string(caption) == "-")
                continue;
            items[r.menu].insert(shown(caption));
            if (r.opens != Place::None)
                opens[{r.menu, shown(caption)}] = r.opens;
        }
    }
    // The menu a path of titles ("Datei", "Drucken") opens; None when there is none.
    Place at(const std::vector<std::string>& path) const
    {
        Place p = Place::Bar;
        for (const std::string& title : path) {
            const auto found = opens.find({p, title});
            if (found == opens.end())
                return Place::None;
            p = found->second;
        }
        return p;
    }
};

std::string sourceFile(const std::string& relative)
{
    return testenv::ReadFile(std::string(TIRVO_FIXTURES_DIR) + "/../../" + relative);
}

std::vector<std::string> split(const std::string& path, const std::string& arrow)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = path.find(arrow, from)) != std::string::npos; from = at + arrow.size())
        out.push_back(path.substr(from, at - from));
    return out;
}

// "Menu → Submenu → "Item"": every item the text reaches that way, with what is wrong.
std::vector<std::string> menuPathFindings(const std::string& name, const std::string& text, const std::string& open,
                                          const std::string& close)
{
    static const Menus menus;
    const std::string arrow = " → ";
    const std::regex path("((?:[A-Za-zÄÖÜäöü?]+ → )+)" + open + "([^\n]+?)" + close);
    std::vector<std::string> out;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), path); m != std::sregex_iterator(); ++m) {
        const std::vector<std::string> titles = split((*m)[1].str(), arrow);
        const std::string item = (*m)[2].str();
        const Place p = menus.at(titles);
        const auto found = menus.items.find(p);
        if (p == Place::None || found == menus.items.end() || !found->second.count(item))
            out.push_back(name + ": " + (*m)[0].str());
    }
    return out;
}

TEST(DocCaptions, MenuPathsNameTheMenusItems)
{
    std::vector<std::string> findings;
    int paths = 0;
    for (const char* doc : {"README.md", "docs/manual.md"}) {
        const std::string text = sourceFile(doc);
        for (const std::string& f : menuPathFindings(doc, text, "\"", "\""))
            findings.push_back(f);
        const std::regex arrow(" → \"");
        paths += static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), arrow),
                                                std::sregex_iterator()));
    }
    // the help as it ships, its lines joined where the page broke them
    std::string help = testenv::PdfText(std::string(TIRVO_SHARE_DIR) + "/Hilfe/QXHelp.pdf");
    ASSERT_FALSE(help.empty()) << "the help document is built";
    help = std::regex_replace(help, std::regex("-\\s*\n\\s*"), "-");
    help = std::regex_replace(help, std::regex("\\s*\n\\s*"), " ");
    for (const std::string& f : menuPathFindings("QXHelp.pdf", help, "„", "“"))
        findings.push_back(f);
    EXPECT_GT(paths, 5) << "the menu paths of README and manual were read";
    std::string all;
    for (const std::string& f : findings)
        all += f + "\n";
    EXPECT_TRUE(findings.empty()) << all;
}

// The manual's section of a menu heads each of its parts with an item's
// caption; a range names its first and last item by caption or number.
TEST(DocCaptions, ManualSectionsOfAMenuAreHeadedByItsCaptions)
{
    const Menus menus;
    const std::string manual = sourceFile("docs/manual.md");
    std::vector<std::string> findings;
    Place menu = Place::None;
    std::string line;
    auto named = [&](const std::string& heading) {
        const auto& items = menus.items.at(menu);
        if (items.count(heading))
            return true;
        for (const std::string& item : items)
            if (item.rfind(heading + " - ", 0) == 0)
                return true;
        return false;
    };
    for (size_t from = 0, end; from < manual.size(); from = end + 1) {
        end = manual.find('\n', from);
        if (end == std::string::npos)
            end = manual.size();
        line = manual.substr(from, end - from);
        if (line.rfind("## ", 0) == 0) {
            menu = menus.at({line.substr(3)});
            continue;
        }
        if (line.rfind("### ", 0) != 0 || menu == Place::None)
            continue;
        const std::string heading = line.substr(4);
        const size_t to = heading.find(" to ");
        const bool ok = to == std::string::npos ? named(heading)
                                                : named(heading.substr(0, to)) && named(heading.substr(to + 4));
        if (!ok)
            findings.push_back(line);
    }
    std::string all;
    for (const std::string& f : findings)
        all += f + "\n";
    EXPECT_TRUE(findings.empty()) << all;
}

// A caption is quoted as it reads on the screen: "Abbrechen", not "Ab&brechen".
TEST(DocCaptions, QuotedCaptionsHaveNoMnemonicMark)
{
    const std::regex marked("\"[^\"\n]*[^&\\s\"]&[^&\\s\"][^\"\n]*\"|\"&[^&\\s\"][^\"\n]*\"");
    for (const char* doc : {"README.md", "docs/manual.md"}) {
        const std::string text = sourceFile(doc);
        std::smatch m;
        EXPECT_FALSE(std::regex_search(text, m, marked)) << doc << ": " << m.str();
    }
}

} // namespace
} // namespace test_DocCaptions_cases
