/*
 * Counts how often lottery numbers were drawn, overall and by month, quarter and week, and checks
 * how the counts are shown and ranked. Five fixed draws go through Auswerten, and Wert then picks
 * single counts from the result by view and selection. The line, caption and ranking functions are
 * tried on hand-made values, without files.
 */
#include "analysis/modWMQ.h"

#include <gtest/gtest.h>

namespace test_modWMQ_cases {
namespace {

ZiehungSatz draw(const char* datum, std::initializer_list<int> numbers)
{
    ZiehungSatz z;
    z.SetDatum(datum);
    int i = 0;
    for (int n : numbers)
        z.Zahlen[i++] = static_cast<uint8_t>(n);
    return z;
}

const std::vector<ZiehungSatz> kDraws = {
    draw("05.02.2021", {7, 12, 20, 30, 40}),   // a Friday: week 5 (Saturday 06.02)
    draw("12.03.2021", {7, 13, 21, 31, 41}),
    draw("04.02.2022", {7, 12, 22, 32, 42}),
    draw("31.12.2024", {1, 2, 3, 4, 5}),        // a Tuesday in week 1 of 2025
    draw("07.01.2025", {50, 49, 48, 47, 0}),    // 0 is no number
};

TEST(WMQ, CountsByViewWithLastDrawAndDrawsSince)
{
    // The period is given by record numbers counted from 1 and includes both ends. The fifth draw
    // stays outside, which is why 50 counts 0 here but 1 for the period 5 to 5.
    const auto z = modWMQ::Auswerten(kDraws, 1, 4);
    struct Case {
        int ansicht, auswahl, n, want;
    } cases[] = {
        {modWMQ::Gesamt, 0, 7, 3},  {modWMQ::Monat, 2, 7, 2},   {modWMQ::Monat, 3, 7, 1},
        {modWMQ::Quartal, 1, 7, 3}, {modWMQ::Quartal, 2, 7, 0}, {modWMQ::Woche, 5, 12, 2},
        {modWMQ::Woche, 1, 3, 1},   {modWMQ::Monat, 12, 3, 1},  {modWMQ::Gesamt, 0, 50, 0},
        {modWMQ::Monat, 0, 7, 0},   {modWMQ::Woche, 54, 7, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modWMQ::Wert(z, c.ansicht, c.auswahl, c.n), c.want) << c.ansicht << "/" << c.auswahl << "/" << c.n;

    // draws since run to the file's last record; an undrawn number keeps the period's count
    EXPECT_EQ(z.ZuletztGezogen[7], "04.02.2022");
    // 7 was last drawn in record 3, and records 4 and 5 follow, the latter beyond the period. 50
    // does not occur in the period and gets its length, 4.
    EXPECT_EQ(z.NichtGezogenSeit[7], 2);
    EXPECT_EQ(z.NichtGezogenSeit[3], 1);
    EXPECT_EQ(z.NichtGezogenSeit[50], 4);
    EXPECT_EQ(z.ZuletztGezogen[50], "");
    EXPECT_EQ(modWMQ::Wert(modWMQ::Auswerten(kDraws, 5, 5), modWMQ::Gesamt, 0, 50), 1);
}

TEST(WMQ, LinesCaptionsAndOrderByHits)
{
    EXPECT_EQ(modWMQ::Zeile(7, 12, "12.03.2021", 15), " 07 =  12 x  12.03.2021   15");
    EXPECT_EQ(modWMQ::Zeile(41, 0, "", 101), " 41 =   0 x              101");
    EXPECT_EQ(modWMQ::Zeile(41, 0, "", 101).size(), 28u);

    // One code covers all views: 1 to 12 months, 13 to 16 quarters, 17 to 69 weeks 1 to 53, and 70
    // the whole. Any code outside hands back the text passed in.
    struct Case {
        int code;
        const char* want;
    } cases[] = {{1, "im Januar"}, {3, "im März"},          {12, "im Dezember"}, {13, "im 1. Quartal"},
                 {16, "im 4. Quartal"}, {17, "der Wochen 1"}, {69, "der Wochen 53"}, {70, "Gesamtübersicht "},
                 {0, "vorher"},    {71, "vorher"}};
    for (const Case& c : cases)
        EXPECT_EQ(modWMQ::AnsichtText(c.code, "vorher"), c.want) << c.code;

    std::array<int, 51> werte{};
    werte[41] = 12;
    werte[7] = 12;
    werte[3] = 1000;
    werte[9] = 5;
    // The order is ascending, so the most frequent number comes last. Equal counts go by number, 7
    // before 41, and index 0 is left out.
    const auto order = modWMQ::NachTreffern(werte);
    ASSERT_EQ(order.size(), 50u);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(std::vector<int>(order.end() - 4, order.end()), (std::vector<int>{9, 7, 41, 3}));
}

} // namespace

} // namespace test_modWMQ_cases
