// The slip preview window and the options' test slip, printed into PDF files
// through the printer dialog.
#include "Pdf.h"
#include "WindowControls.h"
#include "OpenList.h"
#include "TestEnv.h"
#include "TipRows.h"
#include "core/Globals.h"
#include "core/modFileInfo.h"
#include "platform/Modal.h"
#include "platform/profile.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/StatusBar.h"
#include "slips/FormResourceWriter.h"
#include "slips/PrintPreviewQX.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
namespace test_SlipPreviewWindow_cases {
namespace pm = platform::modal;

namespace {

class SlipPrintouts : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/INI");
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        gControlsIni = home() + "/INI/Controls.ini";
        testenv::WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=4\r\n[SPIELSCHEIN_POSITIONEN]\r\n"
                                      "txtScheinHeight=10000\r\ntxtScheinWidth=8000\r\ntxtTippsProSchein(0)=2\r\n"
                                      "txtTippsProSchein(1)=2\r\ntxtZahlTop(0)=1200\r\n");
        gSpielscheinTyp = "Bayern";
        gTippsProSchein = 4;
        std::vector<TippSatz> rows;
        for (int i = 0; i < 10; ++i)
            rows.push_back(testenv::Row({i + 1, 20, 30, 40, 45}));
        testenv::NameOpenList(home() + "/zehn.qxt", testenv::OpenCompanion());
        testenv::WriteRows(testenv::OpenList(), rows);
    }
};

TEST_F(SlipPrintouts, ThePreviewPagesThroughTheSlipsAndPrintsThemAll)
{
    PrintPreviewQX f;
    f.EnsureLoaded();
    EXPECT_EQ(f.Slips(), 3);
    EXPECT_EQ(ctl::Named<QLabel>(f, "lblSchein")->text().toStdString(), "Schein 1 von 3");
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 3)->isEnabled()) << "no slip before the first";
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbLaufzeit")->count(), 5) << "Bayern's participation choices 2;3;4;5;ABO";
    EXPECT_NE(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1).toStdString().find("Keine Positionsbibliothek"), std::string::npos);
    ctl::At<QPushButton>(f, "cmdButton", 4)->click();
    ctl::At<QPushButton>(f, "cmdButton", 4)->click();
    EXPECT_EQ(f.Slip(), 3);
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 4)->isEnabled()) << "no slip after the last";
    EXPECT_EQ(f.PageOf(3).marks.size(), 2u * 7 + 1) << "two tip fields and the participation";

    const std::string pdf = tmp("druck.pdf");
    pm::TestResponder::Push("printer " + pdf);
    ctl::At<QPushButton>(f, "cmdButton", 1)->click();
    EXPECT_EQ(testenv::PdfPages(pdf), 3);
    // a cancelled printer dialog prints nothing
    fs::remove(pdf);
    pm::TestResponder::Push("cancel");
    pm::TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(f, "cmdButton", 1)->click();
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1).toStdString(), "Ausdruck abgebrochen!");
}

// Every print position 0: the printout and the PDF are asked for first; No
// makes nothing.
TEST_F(SlipPrintouts, EveryPositionZeroWarnsBeforePrintingOrSavingAPdf)
{
    platform::profile::WriteString("SPIELSCHEIN_POSITIONEN", "txtZahlTop(0)", std::nullopt, gHauptIni);
    ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
    struct Unset {
        ~Unset() { ::unsetenv("TIRVO_TEST_LOG"); }
    } unset;
    struct Case {
        PrintPreviewQXButton button;
        const char* title;
        const char* answer;   // the dialog after Yes
    } cases[] = {
        {PrintPreviewQXButton::Drucken, "Spielscheine drucken", "printer "},
        {PrintPreviewQXButton::Pdf, "Spielscheine als PDF speichern", "save "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        PrintPreviewQX f;
        f.EnsureLoaded();
        const std::string pdf = tmp("null.pdf");
        fs::remove(pdf);
        fs::remove(tmp("modal.log"));
        pm::TestResponder::Push("msgbox No");
        ctl::At<QPushButton>(f, "cmdButton", c.button)->click();
        EXPECT_EQ(pm::TestResponder::Pending(), 0u);
        EXPECT_FALSE(fs::exists(pdf));
        EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1).toStdString(), "Ausdruck abgebrochen!");
        const std::string log = testenv::ReadFile(tmp("modal.log"));
        EXPECT_NE(log.find(std::string("msgbox\t") + c.title + "\tAlle Druckpositionen des Spielscheins sind 0"),
                  std::string::npos)
            << log;

        pm::TestResponder::Push("msgbox Yes");
        pm::TestResponder::Push(c.answer + pdf);
        ctl::At<QPushButton>(f, "cmdButton", c.button)->click();
        EXPECT_EQ(testenv::PdfPages(pdf), 3);
    }
}

TEST_F(SlipPrintouts, TheTestSlipUsesTheBoxesAsTheyAreNotAsStored)
{
    FormResourceWriter f;
    f.EnsureLoaded();
    f.Box("txtScheinWidth")->setText("5000");
    const std::string pdf = tmp("probe.pdf");
    pm::TestResponder::Push("printer " + pdf);
    ctl::At<QPushButton>(f, "cmdButton", 3)->click();
    ASSERT_EQ(testenv::PdfPages(pdf), 1);
    const std::string info = testenv::RunOutput("pdfinfo '" + pdf + "' 2>/dev/null");
    EXPECT_NE(info.find("142 x 283 pts"), std::string::npos) << "50 x 100 mm\n" << info;
    EXPECT_NE(testenv::PdfText(pdf).find("1/1"), std::string::npos);
    EXPECT_EQ(platform::profile::GetString("SPIELSCHEIN_POSITIONEN", "txtScheinWidth", "", gHauptIni), "8000");
}

TEST_F(SlipPrintouts, AnOldListIsConvertedBeforeItsSlipsAreShown)
{
    // the ten rows of the fixture as 17-byte rows of an older version
    std::string old;
    for (const TippSatz& r : testenv::ReadRows(testenv::OpenList())) {
        TippSatzAlt a;
        a.IdNr = r.IdNr;
        std::copy(std::begin(r.Zahlen), std::end(r.Zahlen), a.Zahlen);
        a.Eurozahlen[0] = r.Eurozahlen[0];
        a.Eurozahlen[1] = r.Eurozahlen[1];
        old.append(reinterpret_cast<const char*>(&a), sizeof a);
    }
    testenv::WriteFile(testenv::OpenList(), old);
    const std::time_t before = 1415577600; // 10 November 2014
    ASSERT_TRUE(modFileInfo::SetFileTimes(testenv::OpenList(), before, before, before));

    PrintPreviewQX f;
    f.EnsureLoaded();
    EXPECT_EQ(f.Slips(), 3) << "read as 24-byte rows the 170 bytes gave 7 rows and 2 slips";
    EXPECT_EQ(fs::file_size(testenv::OpenList()), 10u * sizeof(TippSatz));
    EXPECT_EQ(f.PageOf(3).marks.size(), 2u * 7 + 1) << "rows 9 and 10 on the last slip";
}

} // namespace

} // namespace test_SlipPreviewWindow_cases
