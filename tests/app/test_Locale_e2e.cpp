// The draws under the desktop locale the program is started with (ctest runs
// this file once per user locale): a German draws text loads, shows its
// amounts in the locale's notation, downloads and gives the same draw record
// file everywhere; on Swiss desktops the amounts are rewritten once.
#include "E2E.h"
#include "LocalServers.h"
#include "RealDraws.h"
#include "ResultPages.h"

#include "core/VbRuntime.h"
#include "core/VbString.h"
#include "draws/modSaveRestore.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace test_Locale_e2e_cases {
namespace {

using testenv::ReadFile;
using testenv::WriteFile;
using namespace std::chrono;

// How the locale of this run shows numbers: German desktops (and the plain C
// locale) group with "." and take "," as decimal mark; Swiss ones group with
// an apostrophe and take ".", and their draws texts are rewritten.
struct Schreibweise {
    std::string gruppe, dezimal;
    bool umgeschrieben;
};

Schreibweise diesesLocale()
{
    const char* namen[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::string loc;
    for (const char* n : namen)
        if (const char* v = std::getenv(n); v && *v) {
            loc = v;
            break;
        }
    if (loc.starts_with("de_CH") || loc.starts_with("fr_CH"))
        return {"'", ".", true};
    return {".", ",", false};
}

std::string gruppiert(int64_t n, const std::string& gruppe)
{
    std::string d = std::to_string(n), out;
    for (size_t i = 0; i < d.size(); ++i) {
        if (i > 0 && (d.size() - i) % 3 == 0)
            out += gruppe;
        out += d[i];
    }
    return out;
}

// An amount in cents as "1.234,50" (or the notation given).
std::string betrag(int64_t cents, const std::string& gruppe, const std::string& dezimal)
{
    const std::string c = std::to_string(100 + cents % 100);
    return gruppiert(cents / 100, gruppe) + dezimal + c.substr(1);
}

std::string zwei(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// `n` EuroMillions draws on its draw days, Tuesdays and Fridays, from
// Friday 03.01.2020, their amounts large enough for thousands groups.
std::vector<ZiehungSatz> euroMillions(int n)
{
    std::vector<ZiehungSatz> out;
    sys_days tag = sys_days{2020y / January / 3};
    for (int i = 0; i < n; ++i, tag += days{i % 2 == 1 ? 4 : 3}) {
        const year_month_day d{tag};
        ZiehungSatz z;
        const std::string datum = zwei(static_cast<int>(static_cast<unsigned>(d.day()))) + "." +
                                  zwei(static_cast<int>(static_cast<unsigned>(d.month()))) + "." +
                                  std::to_string(static_cast<int>(d.year()));
        z.SetDatum(datum);
        z.SetWoche(modSaveRestore::GetZiehungswoche(datum) + " ");
        for (int j = 0; j < 5; ++j)
            z.Zahlen[j] = static_cast<uint8_t>((i * 7 + j * 11) % 50 + 1);
        z.Eurozahlen[0] = static_cast<uint8_t>(i % 12 + 1);
        z.Eurozahlen[1] = static_cast<uint8_t>((i + 5) % 12 + 1);
        for (int k = 1; k <= 13; ++k) {
            z.Gewinner[k - 1] = (i * k * 3701) % 700000;
            z.Quote[k - 1] = static_cast<double>(((i * 31 + k * 17) % 100000) * 100 + 39) / 100.0;
        }
        out.push_back(z);
    }
    out[120].Quote[0] = 2125001.39;
    return out;
}

std::vector<std::string> zellen(const std::string& zeile)
{
    std::vector<std::string> out;
    for (std::string_view z : vb::Split(zeile, '\t'))
        out.emplace_back(z);
    return out;
}

// The cells of the dumped grid row whose first cell is `nr`; the dump holds
// the rows the grid shows, the last ones after a load.
std::vector<std::string> zeileVon(const std::string& dump, const std::string& nr)
{
    for (const auto& z : platform::SplitLines(ReadFile(dump)))
        if (auto c = zellen(z); !c.empty() && c[0] == nr)
            return c;
    return {};
}

class LocaleE2E : public testenv::ProgramE2E {
protected:
    Result run(const std::vector<std::string>& script)
    {
        WriteFile(tmp("script.txt"), platform::JoinCrLf(script));
        return start({}, {}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    }
};

// A fresh folder with the 101 real draws as QXZQ2.TXT, a jackpot among them.
TEST_F(LocaleE2E, RealDrawsLoadWithTheirAmountsInTheLocalesNotation)
{
    const Schreibweise s = diesesLocale();
    usePreparedProgramFolder();
    auto draws = testenv::WithMadeUpQuotas(testenv::RealDraws());
    ASSERT_EQ(draws.size(), 101u);
    draws[100].Gewinner[0] = 1;
    draws[100].Quote[0] = 10000000.0;
    draws[99].Gewinner[4] = 629850;
    draws[99].Quote[1] = 2125001.39;
    const std::string text = testenv::GermanDrawsText(draws, 12);
    WriteFile(home() + "/QXZQ2.TXT", text);
    std::filesystem::remove(home() + "/DAT/QX5_50_2_12.dat");

    Result r = run({"click Coolbar1/btnWeels", "dump StatusBar1 " + tmp("status.txt"), "dump ZQGrid " + tmp("grid.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("status.txt"))).at(0), "101 / 17.06.2022");
    EXPECT_EQ(ReadFile(home() + "/DAT/QX5_50_2_12.dat"), testenv::RecordBytes(draws));

    const auto letzte = zeileVon(tmp("grid.txt"), "101");
    ASSERT_GE(letzte.size(), 11u);
    EXPECT_EQ(letzte[10], "10" + s.gruppe + "000" + s.gruppe + "000" + s.dezimal + "00");
    const auto vorletzte = zeileVon(tmp("grid.txt"), "100");
    ASSERT_GE(vorletzte.size(), 19u);
    EXPECT_EQ(vorletzte[12], "2" + s.gruppe + "125" + s.gruppe + "001" + s.dezimal + "39");
    EXPECT_EQ(vorletzte[17], "629" + s.gruppe + "850");

    // the analysis window's quota table over all draws
    r = run({"key frmMain Escape", "click mnuAnalyse(0)", "select cmbVON 0", "click cmdButton(2)", "dump QGrid1 " + tmp("quoten.txt"),
             "click cmdButton(0)"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto tabelle = platform::SplitLines(ReadFile(tmp("quoten.txt")));
    ASSERT_GE(tabelle.size(), 3u);
    EXPECT_EQ(zellen(tabelle[1]).at(4), "10" + s.gruppe + "000" + s.gruppe + "000" + s.dezimal + "00 \xE2\x82\xAC");
    EXPECT_EQ(zellen(tabelle[2]).at(4), "2" + s.gruppe + "125" + s.gruppe + "001" + s.dezimal + "39 \xE2\x82\xAC");

    if (s.umgeschrieben) {
        // the German file is kept; the amounts lose their groups
        EXPECT_EQ(ReadFile(home() + "/DAT/QXZQ2.TXT"), text);
        EXPECT_NE(ReadFile(home() + "/QXZQ2.TXT").find(";1;10000000.00;"), std::string::npos);
    } else {
        EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), text);
        EXPECT_FALSE(std::filesystem::exists(home() + "/DAT/QXZQ2.TXT"));
    }
}

// A Swiss slip plays EuroMillions: 120 draws in German notation load, and the
// download of a German text of 121 draws is taken.
TEST_F(LocaleE2E, SwissSlipLoadsAndDownloadsGermanDraws)
{
    const Schreibweise s = diesesLocale();
    slipType = "Schweiz - SWISSLOS";
    usePreparedProgramFolder();
    const auto draws = euroMillions(121);
    const std::vector<ZiehungSatz> alt(draws.begin(), draws.end() - 1);
    WriteFile(home() + "/RZZQ.TXT", testenv::GermanDrawsText(alt, 13));
    const std::string neu = testenv::GermanDrawsText(draws, 13);
    WriteFile(tmp("www/acceuro/RZZQ.TXT"), neu);
    WriteFile(tmp("www/acceuro/QXZQ2.TXT"), testenv::GermanDrawsText(testenv::WithMadeUpQuotas(testenv::RealDraws()), 12));
    testenv::LocalHttpServer http(tmp("www"));
    ASSERT_TRUE(http.running());
    WriteFile(mainIni(), "[TRANSFER]\r\nDownloadAdresse=" + http.url("/acceuro/") + "\r\n");

    Result r = run({"click Coolbar1/btnWeels", "dump StatusBar1 " + tmp("vorher.txt"), "click cmdButton(3)",
                    "dump StatusBar1 " + tmp("status.txt"), "dump ZQGrid " + tmp("grid.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    http.Stop();

    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("vorher.txt"))).at(0), "120 / " + alt.back().DatumText());
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("status.txt"))).at(0), "121 / " + draws.back().DatumText());
    EXPECT_NE(ReadFile(home() + "/TRANSFER.LOG").find("RZZQ.TXT = OK"), std::string::npos);
    EXPECT_EQ(ReadFile(home() + "/DAT/RZ5_50_2_12.dat"), testenv::RecordBytes(draws));
    const auto letzte = zeileVon(tmp("grid.txt"), "121");
    ASSERT_GE(letzte.size(), 11u);
    EXPECT_EQ(letzte[10], "2" + s.gruppe + "125" + s.gruppe + "001" + s.dezimal + "39");
    if (s.umgeschrieben)
        EXPECT_NE(ReadFile(home() + "/RZZQ.TXT").find(";2125001.39;"), std::string::npos);
    else
        EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), neu);
}

// Bayern, the 101 real draws, "Ziehung hinzufügen" (Insert), F8, the
// Eurojackpot page with German quotas pasted: the new row becomes draw 102,
// and the draws text holds every line in the desktop's one notation.
TEST_F(LocaleE2E, APastedPageBecomesTheNextDrawInTheTextsOneNotation)
{
    using namespace testenv::seiten;
    const Schreibweise s = diesesLocale();
    usePreparedProgramFolder();
    auto draws = testenv::WithMadeUpQuotas(testenv::RealDraws());
    draws[99].Quote[1] = 2125001.39;
    WriteFile(home() + "/QXZQ2.TXT", testenv::GermanDrawsText(draws, 12));
    std::filesystem::remove(home() + "/DAT/QX5_50_2_12.dat");
    // the page of the next draw day after the last draw of Friday 17.06.2022
    const std::string page =
        vb::Replace(vb::Replace(ejCellPerLine(), germanQuota(2) + " EUR", "1.234.567,80 EUR"), "24.06.2022", "21.06.2022");

    Result r = run({"click Coolbar1/btnWeels", "key ZQGrid Insert", "key ZQGrid F8",
                    "set txtPaste " + vb::Replace(page, "\n", "\\n"), "key txtPaste Ctrl+V",
                    "dump txtPaste " + tmp("kurz.txt"), "click cmdPaste", "dump StatusBar1 " + tmp("status.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const auto kurz = platform::SplitLines(ReadFile(tmp("kurz.txt")));
    ASSERT_GE(kurz.size(), 5u);
    EXPECT_EQ(kurz[0], "Ziehung vom 21.06.2022");
    EXPECT_EQ(kurz[1], "Gewinnzahlen: 05 12 23 34 45");
    EXPECT_EQ(kurz[2], "Eurozahlen: 03 07");
    EXPECT_EQ(kurz[4], "2;13;" + betrag(123456780, s.gruppe, s.dezimal));

    std::string text;
    auto zeile = [&](int nr, const ZiehungSatz& z, const std::vector<int64_t>& cents) {
        text += std::to_string(nr) + ";" + z.DatumText();
        for (uint8_t n : z.Zahlen)
            text += ";" + zwei(n);
        for (uint8_t e : z.Eurozahlen)
            text += ";" + zwei(e);
        for (int k = 0; k < 12; ++k)
            text += ";" + gruppiert(z.Gewinner[k], s.gruppe) + ";" + betrag(cents[static_cast<size_t>(k)], s.gruppe, s.dezimal);
        text += ";;\r\n";
    };
    for (size_t i = 0; i < draws.size(); ++i) {
        std::vector<int64_t> cents;
        for (int k = 0; k < 12; ++k)
            cents.push_back(std::llround(draws[i].Quote[k] * 100));
        zeile(static_cast<int>(i) + 1, draws[i], cents);
    }
    ZiehungSatz neu;
    neu.SetDatum("21.06.2022");
    const uint8_t zahlen[] = {5, 12, 23, 34, 45};
    std::copy(std::begin(zahlen), std::end(zahlen), neu.Zahlen);
    neu.Eurozahlen[0] = 3;
    neu.Eurozahlen[1] = 7;
    std::vector<int64_t> cents;
    for (int k = 1; k <= 12; ++k) {
        neu.Gewinner[k - 1] = winnersOf(k);
        cents.push_back(k == 2 ? 123456780 : std::llround(quotaOf(k) * 100));
    }
    zeile(102, neu, cents);
    EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), text);
    EXPECT_EQ(std::filesystem::file_size(home() + "/DAT/QX5_50_2_12.dat"), 102u * 181u);
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("status.txt"))).at(0), "102 / 21.06.2022");
}

} // namespace
} // namespace test_Locale_e2e_cases
