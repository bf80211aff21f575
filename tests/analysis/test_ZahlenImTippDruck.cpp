// The printouts of the one-list distribution window driven offscreen into
// PDF files: the printer chosen once per window and asked again after a
// cancelled dialog, the text below the chart of "Grafik und Text", and a
// Cancel in its text part giving up the chart page too.
#include "Pdf.h"
#include "TestEnv.h"
#include "TipRows.h"
#include "WindowControls.h"

#include "analysis/distribution/VerteilungsDruck.h"
#include "analysis/distribution/ZahlenImTipp.h"
#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MenuButton.h"

#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QPushButton>

#include <filesystem>
#include <regex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_ZahlenImTippDruck_cases {
using platform::modal::TestResponder;

namespace {

class ZahlenImTippDruck : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gSpielscheinTyp = "Bayern";
        gTipplistenOrdner = home();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        TestResponder::Enable(true);
        list = home() + "/Liste.qxt";
        WriteRows(list, {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 6}), Row({1, 7, 8, 9, 10})});
    }
    void TearDown() override
    {
        TestResponder::Clear();
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    std::string modalLog() { return platform::ReadTextFile(tmp("modal.log"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""); }
    static void drucke(analysis::ZahlenImTipp& w, int item)
    {
        ctl::At<ui::MenuButton>(w, "cmdButton", 5)->ChooseItem(item);
    }
    // the top of the first word of a line (points from the page's top)
    static double zeileOben(const std::string& pdf, const std::string& wort)
    {
        const std::string bbox = RunOutput("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
        std::smatch m;
        const std::regex re("yMin=\"([0-9.]+)\"[^>]*>" + wort + "<");
        return std::regex_search(bbox, m, re) ? std::stod(m[1]) : -1;
    }
    std::string list;
};

} // namespace

TEST_F(ZahlenImTippDruck, ChartAndTextShareAPageAndTheirPrinterIsAskedOnce)
{
    analysis::ZahlenImTipp w;
    w.EnsureLoaded();
    w.AnalyseTippliste(list, 0);
    ctl::At<QPushButton>(w, "cmdButton", 5)->setEnabled(true);   // as the first busy run leaves it
    const std::string pdf = tmp("druck.pdf");

    // "Grafik und Text" with the printer dialog cancelled: the chart part
    // ends, the text part asks again and prints its text alone at 140 mm
    for (const char* a : {"cancel", "msgbox OK"})
        TestResponder::Push(a);
    TestResponder::Push("printer " + pdf);
    TestResponder::Push("msgbox No");   // "&Alle"
    drucke(w, 3);
    EXPECT_EQ(TestResponder::Pending(), 0u) << modalLog();
    ASSERT_EQ(PdfPages(pdf), 1);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Tippanzahl: 3"), std::string::npos) << text;
    // the path line at 20 mm, the title 120 mm below it
    const double pfad = zeileOben(pdf, "Zahlenverteilung"), oben = zeileOben(pdf, list);
    EXPECT_NEAR(pfad - oben, 120 / 25.4 * 72, 2.0) << pfad << " " << oben;

    // the printer stays chosen: the next printouts ask only their questions;
    // a Cancel in the text part gives up the chart page as well
    fs::remove(pdf);
    TestResponder::Push("msgbox Cancel");
    drucke(w, 3);
    EXPECT_EQ(TestResponder::Pending(), 0u) << modalLog();
    EXPECT_EQ(PdfPages(pdf), 0);
    // nothing was sent before the Cancel: a file already at the printer's
    // place is not even opened, let alone written and removed again
    WriteFile(pdf, "alt");
    TestResponder::Push("msgbox Cancel");
    drucke(w, 3);
    EXPECT_EQ(TestResponder::Pending(), 0u) << modalLog();
    EXPECT_EQ(ReadFile(pdf), "alt");
    fs::remove(pdf);

    TestResponder::Push("msgbox Yes");   // "&vertikal"
    drucke(w, 1);
    EXPECT_EQ(TestResponder::Pending(), 0u) << modalLog();
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::string info = RunOutput("pdfinfo '" + pdf + "' 2>/dev/null");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(info, m, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+)"))) << info;
    EXPECT_LT(std::stod(m[1]), std::stod(m[2]));
    // the dialog was shown twice: at first and after its Cancel
    const std::string log = modalLog();
    size_t dialoge = 0;
    for (size_t p = log.find("printer"); p != std::string::npos; p = log.find("printer", p + 1))
        ++dialoge;
    EXPECT_GE(dialoge, 2u) << log;
}

// A sort by count reorders the printed table as the grid shows it: the
// table comes from the counts, in the grid's order.
TEST_F(ZahlenImTippDruck, TheTextFollowsTheGridsSortOrder)
{
    analysis::ZahlenImTipp w;
    w.EnsureLoaded();
    w.AnalyseTippliste(list, 0);
    ctl::At<QPushButton>(w, "cmdButton", 5)->setEnabled(true);
    ctl::Named<ui::Grid>(w, "Grid1")->ClickHeader(2);
    const std::string pdf = tmp("sortiert.pdf");
    TestResponder::Push("printer " + pdf);
    TestResponder::Push("msgbox No");   // "&Alle"
    drucke(w, 2);
    EXPECT_EQ(TestResponder::Pending(), 0u) << modalLog();

    // counts 0 (11..50), 1 (05..10), 2 (02..04), 3 (01), equal counts in
    // the order of their numbers; two numbers a line
    std::vector<std::pair<int, int>> erwartet;
    for (int z = 11; z <= 50; ++z)
        erwartet.emplace_back(z, 0);
    for (int z = 5; z <= 10; ++z)
        erwartet.emplace_back(z, 1);
    for (int z = 2; z <= 4; ++z)
        erwartet.emplace_back(z, 2);
    erwartet.emplace_back(1, 3);
    std::vector<std::string> zeilen;
    for (size_t i = 0; i < erwartet.size(); i += 2)
        zeilen.push_back(QString::asprintf("%02d %d %02d %d", erwartet[i].first, erwartet[i].second,
                                           erwartet[i + 1].first, erwartet[i + 1].second)
                             .toStdString());
    std::vector<std::string> gedruckt;
    // a line may end in the mark of a bank or system number
    const std::regex tabelle("^(\\d\\d \\d+ \\d\\d \\d+)( = .*)?$");
    std::string zeile;
    for (char c : PdfText(pdf) + "\n") {
        if (c != '\n' && c != '\f') {
            zeile += c;
            continue;
        }
        zeile = std::regex_replace(std::regex_replace(zeile, std::regex("\\s+"), " "), std::regex("^ | $"), "");
        if (std::smatch m; std::regex_match(zeile, m, tabelle))
            gedruckt.push_back(m[1]);
        zeile.clear();
    }
    EXPECT_EQ(gedruckt, zeilen) << PdfText(pdf);
}

// A step of the window that throws (a full disk, no memory): the box says
// why and every button is usable again.
struct ZahlenImTippMitFehler : analysis::ZahlenImTipp {
    using analysis::ZahlenImTipp::busy;
};

TEST_F(ZahlenImTippDruck, AStepThatThrowsSaysWhyAndGivesTheWindowBack)
{
    ZahlenImTippMitFehler w;
    w.EnsureLoaded();
    TestResponder::Push("msgbox OK");
    w.busy([] { throw std::runtime_error("Kein Platz mehr auf dem Gerät"); });
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_NE(modalLog().find("Kein Platz mehr auf dem Gerät"), std::string::npos) << modalLog();
    EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 0)->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace test_ZahlenImTippDruck_cases
