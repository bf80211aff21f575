// The lines the distribution printouts put on paper.
#include "analysis/distribution/modVerteilungsDruck.h"

#include <gmock/gmock.h>

namespace test_modVerteilungsDruck_cases {
using namespace modVerteilungsDruck;

TEST(VerteilungsDruck, TableInTwoColumnsWithBoldAndBankMarks)
{
    // A cell holds the number, its count as text, the bold flag and the bank flag. Only number 1
    // is a bank number, and 1 to 12 are bold.
    std::vector<Zelle> grid;
    for (int n = 1; n <= 50; ++n) {
        const std::string wz = (n < 10 ? "0" : "") + std::to_string(n);
        // 1 a bank number, 2..12 system numbers, the rest not in the list
        grid.push_back({wz, n == 2 ? "1.234" : n <= 12 ? "7" : "0", n <= 12, n == 1});
    }
    // Neighbouring numbers share a line, the odd one left and the even one right. They come back
    // as separate entries, so each half can be bold on its own.
    const auto alle = Tabelle(grid, true);
    ASSERT_TRUE(alle);
    ASSERT_EQ(alle->size(), 50u);   // 25 lines of two
    EXPECT_EQ((*alle)[0].text, "01         7 = Bankzahl");
    EXPECT_FALSE((*alle)[0].rechts);
    // The right half carries its own indent of 29 blanks. The count is set right in ten
    // characters, here five blanks and "1.234".
    EXPECT_EQ((*alle)[1].text, std::string(29, ' ') + "02     1.234");
    EXPECT_TRUE((*alle)[1].rechts);
    EXPECT_TRUE((*alle)[1].fett);
    EXPECT_EQ((*alle)[49].text, std::string(29, ' ') + "50         0");
    EXPECT_FALSE((*alle)[49].fett);

    const auto gewaehlt = Tabelle(grid, false);
    ASSERT_EQ(gewaehlt->size(), 12u);   // 6 lines
    EXPECT_TRUE((*gewaehlt)[11].rechts);

    // The text has twelve characters for a field of ten. The whole table is refused rather than
    // printed out of line.
    grid[3].anzahl = "12.345.678.9";   // wider than its field
    EXPECT_FALSE(Tabelle(grid, true));
    EXPECT_EQ(std::string(kKopf), "WZ" + std::string(3, ' ') + "Anzahl" + std::string(15, ' ') + "WZ   Anzahl");
}

TEST(VerteilungsDruck, SummaryBeforeAndAfterEqualising)
{
    EXPECT_EQ(Titel("/t/Liste.qxt"), "Zahlenverteilung in der Tippliste ...\\Liste.qxt");
    // A second count of 0 means that nothing was equalised, so the before and after lines are left
    // out.
    EXPECT_EQ(Zusammenfassung(1000, 0, ""), std::vector<std::string>{"Tippanzahl: 1.000"});
    EXPECT_EQ(Zusammenfassung(1000, 1180, ""),
              (std::vector<std::string>{"Abgeleich per zufälliger Tippreihen.", "Tippanzahl vorher: 1.000",
                                        "Tippanzahl danach: 1.180", "Tipps angeglichen: 180"}));
    EXPECT_EQ(Zusammenfassung(5, 5, "/t/Basis.qxt")[0], "Abgeleich per Basistipp: ...\\Basis.qxt");
    EXPECT_EQ(RealDurchschnitt("20", "3"), "Der Realdurchschnitt von 20 wurde um 3 geändert.");
}

TEST(VerteilungsDruck, ValueTableRows)
{
    EXPECT_EQ(WerteTitel("14.12.2026 09:05"), "Wahlzahen im Tipp vergleichen" + std::string(20, ' ') + "14.12.2026 09:05");
    EXPECT_EQ(WerteZeile("Alpha", "05", "00", "1"),
              "Alpha" + std::string(8, ' ') + "05" + std::string(8, ' ') + "00" + std::string(11, ' ') + "1");
    // The count has a place of twelve characters; these thirteen digits do not fit, and no line is
    // made.
    EXPECT_FALSE(WerteZeile("A", "05", "00", "1234567890123"));
    EXPECT_EQ(std::string(kWerteKopf), "Tippname" + std::string(11, ' ') + "O" + std::string(8, ' ') + "U" +
                                           std::string(5, ' ') + "Anzahl");
}

} // namespace test_modVerteilungsDruck_cases
