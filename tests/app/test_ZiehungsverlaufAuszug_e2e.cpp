// The draw history's extract through the real program: repeats marked, the
// marked draws taken into the extract from the draw list's context menu, the
// extract saved as a tip list from its own context menu, and the summary
// printed to a PDF.
#include "E2E.h"
#include "Pdf.h"
#include "RealDraws.h"

#include "core/Records.h"
#include "core/modGetID.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cstring>

namespace test_ZiehungsverlaufAuszug_e2e_cases {
namespace {

using testenv::ReadFile;
using testenv::WriteFile;

class ZiehungsverlaufAuszugE2E : public testenv::ProgramE2E {};

TEST_F(ZiehungsverlaufAuszugE2E, MarkedDrawsTakenSavedAsTipListAndSummaryPrinted)
{
    usePreparedProgramFolder();
    const std::vector<ZiehungSatz> draws = testenv::PrepareRealDrawFiles(home());
    const std::string pdf = tmp("summary.pdf");
    WriteFile(tmp("script.txt"),
              platform::JoinCrLf({"key frmMain Escape", "click mnuAnalyse(3)", "click cmdButton(3)", "cell Grid1 101 2 right",
                                  "click mnuPopUp1(0)", "cell Grid2 1 3 right", "click mnuPopUp2(3)",
                                  "click cmdButton(5)", "click cmdButton(5)/3", "click cmdButton(1)/4",
                                  "click cmdButton(0)", "click cmdButton(0)"}));
    Result r = start({}, {"input Wiederholungen", "printer " + pdf}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    // the draws holding a number of the draw before, ascending, as records
    modGetID::BuildIdNrTabelle(5, 50);
    std::string expect;
    for (size_t i = 1; i < draws.size(); ++i) {
        const ZiehungSatz& d = draws[i];
        const ZiehungSatz& p = draws[i - 1];
        if (std::none_of(d.Zahlen, d.Zahlen + 5,
                         [&p](uint8_t n) { return std::find(p.Zahlen, p.Zahlen + 5, n) != p.Zahlen + 5; }))
            continue;
        TippSatz s;
        std::copy(d.Zahlen, d.Zahlen + 5, s.Zahlen);
        std::sort(s.Zahlen, s.Zahlen + 5);
        s.Eurozahlen[0] = std::min(d.Eurozahlen[0], d.Eurozahlen[1]);
        s.Eurozahlen[1] = std::max(d.Eurozahlen[0], d.Eurozahlen[1]);
        std::string text;
        for (uint8_t n : s.Zahlen)
            text += std::to_string(n) + " ";
        s.IdNr = static_cast<int32_t>(modGetID::GetIdNr(text));
        s.SetScheinNr("0000000");
        expect.append(reinterpret_cast<const char*>(&s), sizeof s);
    }
    ASSERT_FALSE(expect.empty());
    EXPECT_EQ(ReadFile(tipFolder() + "/Wiederholungen.qxt"), expect);

    const std::string text = testenv::PdfText(pdf);
    for (const char* part : {"Ziehungsverlauf Auszug-Zusammenfassung F.41/2020 - F.24/2022", "WZ - Anzahl",
                             "€Z - Anzahl", "Id - Anzahl"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // the footer: program and version, a run of "_", the date with this year
    const size_t footer = text.find("TIRVO2022 ");
    ASSERT_NE(footer, std::string::npos) << text;
    const std::string line = text.substr(footer, text.find('\n', footer) - footer);
    EXPECT_NE(line.find("___"), std::string::npos) << line;
    EXPECT_NE(line.find(QDate::currentDate().toString("yyyy").toStdString()), std::string::npos) << line;
    EXPECT_EQ(testenv::PdfPages(pdf), 1);
}

} // namespace

} // namespace test_ZiehungsverlaufAuszug_e2e_cases
