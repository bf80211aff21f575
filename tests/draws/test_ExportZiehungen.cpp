// The draws written as a tip list: one row per draw, in draw order.
#include "ListRows.h"
#include "TestEnv.h"

#include "draws/modExportZiehungen.h"
#include "core/Lotterie.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_ExportZiehungen_cases {
namespace {

// The list must hold no more numbers than Zahlen has room for, since the index i is not checked;
// the draws here pass five. Numbers and euro numbers are stored in the order given, so a test can
// hand in an unsorted draw.
ZiehungSatz Draw(std::initializer_list<int> z, int e1, int e2)
{
    ZiehungSatz s;
    s.SetDatum("01.01.2021");
    int i = 0;
    for (int v : z)
        s.Zahlen[i++] = static_cast<uint8_t>(v);
    s.Eurozahlen[0] = static_cast<uint8_t>(e1);
    s.Eurozahlen[1] = static_cast<uint8_t>(e2);
    return s;
}

// Writes the records back to back as they lie in memory, with no header. The stream closes on
// return, so the export finds the complete file.
void WriteDraws(const std::string& path, const std::vector<ZiehungSatz>& draws)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(draws.data()), static_cast<std::streamsize>(draws.size() * sizeof(ZiehungSatz)));
}

class ExportZiehungen : public ProgramFolderTest {};

TEST_F(ExportZiehungen, OneRowPerDrawNumbersSortedEuroNumbersAsDrawn)
{
    EXPECT_EQ(modExportZiehungen::ExportFileName(lotterie::Lotterie::Eurojackpot), "EuroJackpotZiehungsdaten.qxt");
    EXPECT_EQ(modExportZiehungen::ExportFileName(lotterie::Lotterie::EuroMillions), "EuroMillionsZiehungsdaten.qxt");

    const std::string drawFile = tmp("QX5_50_2_12.dat"), target = tmp("EuroJackpotZiehungsdaten.qxt");
    std::vector<ZiehungSatz> draws;
    // The first number stays within 1 to 40, so it never repeats 42 to 45. The euro numbers add up
    // to 13, so they always differ.
    for (int i = 0; i < 699; ++i)
        draws.push_back(Draw({1 + i % 40, 42, 43, 44, 45}, 1 + i % 12, 12 - i % 12));
    // Deliberately unsorted: the row must come out as 3, 8, 17, 29, 45, while the euro numbers
    // stay 9, 2.
    draws.push_back(Draw({45, 3, 17, 29, 8}, 9, 2));
    WriteDraws(drawFile, draws);
    WriteFile(target, std::string(48, 'x'));   // an earlier export of other draws

    // run twice: one file with the current draws
    for (int run = 0; run < 2; ++run) {
        std::string error;
        ASSERT_EQ(modExportZiehungen::WriteZiehungenAsTippliste(drawFile, target, &error), 700) << error;
    }
    // 700 rows of 24 bytes. Appending to the 48 old bytes or to the first run's rows would give a
    // larger file.
    ASSERT_EQ(fs::file_size(target), 16800u);
    const auto rows = ReadRows(target);
    TippSatz last = Row({3, 8, 17, 29, 45}, 9, 2, "0000000");
    EXPECT_EQ(ToHex(Bytes({rows.back()})), ToHex(Bytes({last})));
    EXPECT_EQ(rows.back().IdNr, modGetID::IdNr5(last.Zahlen));
    // Draw i = 1 has first number 1 + 1 = 2 and euro numbers 1 + 1 = 2 and 12 - 1 = 11.
    EXPECT_EQ(ToHex(Bytes({rows[1]})), ToHex(Bytes({Row({2, 42, 43, 44, 45}, 2, 11, "0000000")})));
    for (const auto& r : rows) {
        EXPECT_EQ(r.FilterFlags, 0);
        EXPECT_EQ(r.FilterTreffer, 0);
        EXPECT_EQ(r.Markiert, 0);
    }
    auto left = fs::directory_iterator(tmp(""));
    for (const auto& e : left)
        EXPECT_NE(e.path().extension(), ".~wrk") << "no work file is left";
    EXPECT_FALSE(fs::exists(tmp("EuroJackpotZiehungsdaten.ini"))) << "no companion file";

    // without a draw file the earlier export stays
    const std::string before = ReadFile(target);
    std::string error;
    // Failure is -1, not a count of 0, and the message must name the file that could not be read.
    EXPECT_EQ(modExportZiehungen::WriteZiehungenAsTippliste(tmp("fehlt.dat"), target, &error), -1);
    EXPECT_NE(error.find("fehlt.dat"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(target), before);
}

} // namespace

} // namespace test_ExportZiehungen_cases
