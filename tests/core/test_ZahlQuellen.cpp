// The sources read and write no number through the C library's locale-bound
// conversions: Qt sets LC_NUMERIC from the desktop, so strtod, atof and
// printf's "%f" would read "1.5" as 1 and write "0,00" for 0 on a German
// desktop. Numbers go through zahlnotation (or Qt's own C-locale calls).
#include "SourceLines.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace test_ZahlQuellen_cases {
namespace {

namespace fs = std::filesystem;

struct Verbot {
    const char* name;
    std::regex muster;
};

const std::vector<Verbot>& verbote()
{
    static const std::vector<Verbot> v = {
        {"strtod/strtof/strtold", std::regex(R"(\bstrto(d|f|ld)\s*\()")},
        {"atof", std::regex(R"(\batof\s*\()")},
        {"std::stod/stof/stold", std::regex(R"(\bsto(d|f|ld)\s*\()")},
        {"scanf family", std::regex(R"(\b(s|f|v|vs|vf)?scanf\s*\()")},
        // a floating conversion in a printf family call's format
        {"printf %f/%e/%g/%a",
         std::regex(R"(\b(s|f|v|vs|sn|vsn|as)?printf\s*\(.*"[^"]*%[-+ #0'*]*[0-9]*(\.([0-9]+|\*))?[lL]?[fFeEgGaA])")},
        {"std::to_string of a floating value", std::regex(R"(to_string\s*\(\s*static_cast<(double|float)>)")},
    };
    return v;
}

// Files that may keep a match, with what makes it harmless there.
const std::set<std::string>& erlaubt()
{
    static const std::set<std::string> s = {};
    return s;
}

TEST(ZahlQuellen, NoLocaleBoundNumberConversionInTheSources)
{
    const fs::path wurzel = fs::path(TIRVO_FIXTURES_DIR).parent_path().parent_path();
    ASSERT_TRUE(fs::is_directory(wurzel / "src")) << wurzel;
    std::vector<std::string> funde;
    size_t dateien = 0;
    for (const auto& e : fs::recursive_directory_iterator(wurzel / "src")) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".inc"))
            continue;
        ++dateien;
        const std::string rel = fs::relative(e.path(), wurzel).generic_string();
        if (erlaubt().count(rel))
            continue;
        std::ifstream in(e.path());
        std::string zeile;
        for (int nr = 1; std::getline(in, zeile); ++nr) {
            const std::string code = testenv::WithoutLineComment(zeile);
            for (const auto& v : verbote())
                if (std::regex_search(code, v.muster))
                    funde.push_back(rel + ":" + std::to_string(nr) + ": " + v.name + ": " + zeile);
        }
    }
    EXPECT_GT(dateien, 100u) << "the sources were not found";
    std::ostringstream alle;
    for (const auto& f : funde)
        alle << f << "\n";
    EXPECT_TRUE(funde.empty()) << alle.str();
}

// The check itself finds what it is meant to find.
TEST(ZahlQuellen, TheCheckFindsEachForbiddenForm)
{
    const std::vector<std::pair<std::string, bool>> faelle = {
        {"double v = std::strtod(t.c_str(), &end);", true},
        {"x = atof(s);", true},
        {"double d = std::stod(text);", true},
        {"std::sscanf(s, \"%d.%d\", &a, &b);", true},
        {"std::snprintf(buf, sizeof buf, \"%.*f\", decimals, v);", true},
        {"snprintf(b, n, \"%10.2lf EUR\", v);", true},
        {"std::snprintf(b, sizeof b, \"%.15g\", v);", true},
        {"std::snprintf(buf, sizeof buf, \"%02d.%02d\", d, m);", false},
        {"u += \"%2F\";", false},
        {"auto v = zahlnotation::Lese(t, zahlnotation::kDeutsch);", false},
        {"long w = std::strtol(part.c_str(), &stop, 10);", false},
    };
    for (const auto& [code, verboten] : faelle) {
        bool gefunden = false;
        for (const auto& v : verbote())
            gefunden |= std::regex_search(testenv::WithoutLineComment(code), v.muster);
        EXPECT_EQ(gefunden, verboten) << code;
    }
}

} // namespace
} // namespace test_ZahlQuellen_cases
