// Numbers in a file's notation whatever the process locale says: every case
// runs with the C library set to each of the users' locales, where strtod
// and printf would read "1.5" as 1 and write "0,00" for 0.
#include "core/Zahlnotation.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace test_Zahlnotation_cases {
namespace {

using zahlnotation::Notation;

const char* const kLocales[] = {"C.UTF-8",     "de_DE.UTF-8", "de_AT.UTF-8", "de_CH.UTF-8",
                                "fr_CH.UTF-8", "fr_FR.UTF-8", "sv_SE.UTF-8", "pl_PL.UTF-8",
                                "nb_NO.UTF-8", "fi_FI.UTF-8", "cs_CZ.UTF-8", "en_US.UTF-8"};

constexpr Notation kSchweiz{"'", "."};
constexpr Notation kSchweizTypo{"\xE2\x80\x99", "."};

// Runs `body` once under each installed locale; a missing one fails, since
// the setup script installs them all.
template <class F>
void unterJedemLocale(F body)
{
    const std::string vorher = std::setlocale(LC_ALL, nullptr);
    for (const char* loc : kLocales) {
        SCOPED_TRACE(loc);
        ASSERT_NE(std::setlocale(LC_ALL, loc), nullptr) << "locale " << loc << " is not installed (scripts/setup.sh)";
        body();
    }
    std::setlocale(LC_ALL, vorher.c_str());
}

TEST(Zahlnotation, ReadsEachNotationUnderEveryLocale)
{
    struct Fall {
        const char* text;
        Notation n;
        std::optional<double> wert;
    };
    const std::vector<Fall> faelle = {
        {"1.234.567,80", zahlnotation::kDeutsch, 1234567.80},
        {"  2.125.001,39 ", zahlnotation::kDeutsch, 2125001.39},
        {"0,00", zahlnotation::kDeutsch, 0.0},
        {"-12,5", zahlnotation::kDeutsch, -12.5},
        {"+7", zahlnotation::kDeutsch, 7.0},
        {"1234.5", zahlnotation::kDeutsch, 12345.0},   // "." groups anywhere in the whole part
        {"1,5e3", zahlnotation::kDeutsch, 1500.0},
        {"1,2,3", zahlnotation::kDeutsch, std::nullopt},
        {"1,5.0", zahlnotation::kDeutsch, std::nullopt},   // no grouping after the decimal mark
        {"", zahlnotation::kDeutsch, std::nullopt},
        {".", zahlnotation::kDeutsch, std::nullopt},
        {"12 Euro", zahlnotation::kDeutsch, std::nullopt},
        {"1e", zahlnotation::kDeutsch, std::nullopt},
        {"1234.50", zahlnotation::kPunkt, 1234.50},
        {"1.5", zahlnotation::kPunkt, 1.5},
        {"1,5", zahlnotation::kPunkt, std::nullopt},
        {"-0.25e-2", zahlnotation::kPunkt, -0.0025},
        {"1'234'567.80", kSchweiz, 1234567.80},
        {"1\xE2\x80\x99" "234.50", kSchweiz, 1234.50},   // both apostrophes group
        {"1'234.50", kSchweizTypo, 1234.50},
        {"1\xE2\x80\x99" "234\xE2\x80\x99" "567.80", kSchweizTypo, 1234567.80},
        {"1.234,50", kSchweiz, std::nullopt},
        {"1\xE2\x80", kSchweizTypo, std::nullopt},   // a cut mark is no mark
    };
    unterJedemLocale([&] {
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.text);
            const auto v = zahlnotation::Lese(f.text, f.n);
            ASSERT_EQ(v.has_value(), f.wert.has_value());
            if (v) {
                EXPECT_DOUBLE_EQ(*v, *f.wert);
            }
        }
    });
}

// One reader for the amounts of result pages, draws texts and typed cells:
// each notation a page, a file or a desktop gives reads to the same value
// whatever the locale; a text that fits none is refused, never misread.
TEST(Betragsleser, ReadsEveryNotationAlikeUnderEveryLocale)
{
    struct Fall {
        const char* text;
        std::optional<double> wert;
    };
    const std::vector<Fall> faelle = {
        // German, as the operators' pages and the draws texts write it
        {"1.234.567,80", 1234567.80},
        {"0,00", 0.0},
        {"12,5", 12.5},
        {"1.234", 1234.0},          // a count grouped in German
        {"842.877", 842877.0},
        // Swiss, both apostrophes
        {"1'234.50", 1234.50},
        {"2'125'001.39", 2125001.39},
        {"1\xE2\x80\x99" "234.50", 1234.50},
        {"1\xE2\x80\x99" "234\xE2\x80\x99" "567", 1234567.0},
        {"12.50", 12.50},
        {"0.125", 0.125},           // a first group of 0 is no group
        // plain
        {"1234567.80", 1234567.80},
        {"1234.567", 1234.567},     // four digits before the point: no grouping
        {"412345,60", 412345.60},
        {"5", 5.0},
        {" 7 ", 7.0},
        // grouped by a blank, as French, Nordic, Polish and Czech desktops do
        {"2 125 001,39", 2125001.39},
        {"1 234,50", 1234.50},
        {"1 288", 1288.0},
        {"2\xE2\x80\xAF" "125\xE2\x80\xAF" "001,39", 2125001.39},   // U+202F
        {"2\xC2\xA0" "125\xC2\xA0" "001.39", 2125001.39},             // U+00A0
        {"1\xE2\x80\x89" "234,5", 1234.5},                             // U+2009
        {"1 234.567", 1234.567},    // a blank groups, so the point is a decimal mark
        {"1  234", std::nullopt},
        {"1 2345", std::nullopt},
        {"12 34,5", std::nullopt},
        {"1 234.567,8", std::nullopt},   // two kinds of grouping
        {"1 234'567", std::nullopt},
        {"1,234 567", std::nullopt},     // a grouping mark after the decimals
        {"1\xC2", std::nullopt},        // a cut mark is no mark
        // refused
        {"", std::nullopt},
        {"1.2.3", std::nullopt},    // groups of three only
        {"1,234,567", 1234567.0},   // several commas can only group
        {"1,234,56", std::nullopt},
        {"1'234,567.8", std::nullopt},   // two kinds of grouping
        {"1,5.0", std::nullopt},
        {"12,", std::nullopt},
        {",50", std::nullopt},
        {"12 Euro", std::nullopt},
        {"1e3", std::nullopt},
        {"1'23.4", std::nullopt},
    };
    unterJedemLocale([&] {
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.text);
            const auto v = zahlnotation::LeseBetrag(f.text);
            ASSERT_EQ(v.has_value(), f.wert.has_value());
            if (v) {
                EXPECT_DOUBLE_EQ(*v, *f.wert);
            }
        }
    });
}

// An amount taken apart keeps its digits: written in another notation it
// has the same value, only its marks change.
TEST(Betragsleser, AnotherNotationKeepsTheDigits)
{
    struct Fall {
        const char* text;
        Notation n;
        const char* geschrieben;
    };
    const std::vector<Fall> faelle = {
        {"4.567.890,10", {"", "."}, "4567890.10"},
        {"1.234", {"", "."}, "1234"},
        {"0,00", {"", "."}, "0.00"},
        {"12,5", {"", "."}, "12.5"},
        {"17000002.75", {"", "."}, "17000002.75"},
        {"17'000'002.75", {"", ","}, "17000002,75"},
        {"2 125 001,39", {"'", "."}, "2'125'001.39"},
        {"-1\xE2\x80\x99" "234.5", zahlnotation::kDeutsch, "-1.234,5"},
        {"1234567", {"\xE2\x80\x99", "."}, "1\xE2\x80\x99" "234\xE2\x80\x99" "567"},
    };
    unterJedemLocale([&] {
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.text);
            const auto b = zahlnotation::ZerlegeBetrag(f.text);
            ASSERT_TRUE(b);
            const std::string s = zahlnotation::SchreibeBetrag(*b, f.n);
            EXPECT_EQ(s, f.geschrieben);
            EXPECT_EQ(zahlnotation::LeseBetrag(s), zahlnotation::LeseBetrag(f.text));
        }
    });
}

// On every desktop the notation amounts are written in reads back to the
// same value through the one reader: counts and quotas of every size.
TEST(Betragsleser, WhatEachDesktopWritesReadsBack)
{
    struct Fall {
        Notation desktop;
        Notation geschrieben;
    };
    const std::vector<Fall> faelle = {
        {zahlnotation::kDeutsch, zahlnotation::kDeutsch},
        {kSchweiz, kSchweiz},
        {kSchweizTypo, kSchweizTypo},
        {{"'", ","}, {"'", ","}},
        {{" ", ","}, {"", ","}},   // a blank (and the marks written as one) is left out
        {{"\xE2\x80\xAF", ","}, {"", ","}},
        {{",", "."}, {"", "."}},   // a lone "," would read as decimals
        {{".", "."}, {"", "."}},
        {{"", ","}, {"", ","}},
        {{".", "\xD9\xAB"}, zahlnotation::kDeutsch},   // no decimal mark of ours: German
    };
    const double werte[] = {0, 0.26, 4.02, 12.5, 99.7, 999.99, 1000, 1288, 12345.67, 842877, 2125001.39,
                            17000002.75, 10000000, 123456789.01};
    unterJedemLocale([&] {
        for (const auto& f : faelle) {
            const Notation n = zahlnotation::Lesbar(f.desktop);
            EXPECT_EQ(n.gruppe, f.geschrieben.gruppe) << f.desktop.gruppe << f.desktop.dezimal;
            EXPECT_EQ(n.dezimal, f.geschrieben.dezimal) << f.desktop.gruppe << f.desktop.dezimal;
            for (double v : werte)
                for (int nachkomma : {0, 2}) {
                    const double soll = nachkomma ? v : std::round(v);
                    const std::string s = zahlnotation::Schreibe(soll, nachkomma, n);
                    EXPECT_EQ(zahlnotation::LeseBetrag(s), std::optional<double>(soll)) << s;
                }
        }
    });
}

TEST(Zahlnotation, WritesEachNotationUnderEveryLocale)
{
    struct Fall {
        double v;
        int nachkomma;
        Notation n;
        const char* text;
    };
    const std::vector<Fall> faelle = {
        {10000000.0, 2, zahlnotation::kDeutsch, "10.000.000,00"},
        {1234567.8, 2, zahlnotation::kDeutsch, "1.234.567,80"},
        {0.0, 2, zahlnotation::kDeutsch, "0,00"},
        {999.995, 2, zahlnotation::kDeutsch, "1.000,00"},  // rounding up reaches a new group
        {0.125, 2, zahlnotation::kDeutsch, "0,12"},       // an exact half rounds to even, as printf
        {-0.001, 2, zahlnotation::kDeutsch, "0,00"},      // no "-0,00"
        {-1234.5, 0, zahlnotation::kDeutsch, "-1.234"},
        {629850, 0, zahlnotation::kDeutsch, "629.850"},
        {100, 0, zahlnotation::kDeutsch, "100"},
        {1234.5, 2, zahlnotation::kPunkt, "1234.50"},
        {2.5, 1, {"", ","}, "2,5"},
        {2125001.39, 2, kSchweiz, "2'125'001.39"},
        {2125001.39, 2, kSchweizTypo, "2\xE2\x80\x99" "125\xE2\x80\x99" "001.39"},
    };
    unterJedemLocale([&] {
        for (const auto& f : faelle)
            EXPECT_EQ(zahlnotation::Schreibe(f.v, f.nachkomma, f.n), f.text) << f.v;
        EXPECT_EQ(zahlnotation::SchreibeKurz(0.1, 15, ","), "0,1");
        EXPECT_EQ(zahlnotation::SchreibeKurz(1.0 / 3.0, 15, ","), "0,333333333333333");
        EXPECT_EQ(zahlnotation::SchreibeKurz(1e20, 15, ","), "1e+20");
        EXPECT_EQ(zahlnotation::SchreibeKurz(42, 15, ","), "42");
    });
}

// What the readers of leading numbers gather is plain C text; out of range
// it gives what strtod gave under the C locale.
TEST(Zahlnotation, PlainTextAndItsLimits)
{
    unterJedemLocale([] {
        EXPECT_DOUBLE_EQ(zahlnotation::AusC("12.75"), 12.75);
        EXPECT_DOUBLE_EQ(zahlnotation::AusC("+3"), 3.0);
        EXPECT_DOUBLE_EQ(zahlnotation::AusC("-.5"), -0.5);
        EXPECT_EQ(zahlnotation::AusC(""), 0.0);
        EXPECT_EQ(zahlnotation::AusC("+-3"), 0.0);
        EXPECT_EQ(zahlnotation::AusC("1e999"), std::numeric_limits<double>::infinity());
        EXPECT_EQ(zahlnotation::AusC("-1e999"), -std::numeric_limits<double>::infinity());
        EXPECT_EQ(zahlnotation::AusC("1e-999"), 0.0);
        EXPECT_EQ(zahlnotation::LeseC(" 1.5 "), 1.5);
        EXPECT_EQ(zahlnotation::LeseC("1.5x"), std::nullopt);
        EXPECT_EQ(zahlnotation::LeseC("1.234.5"), std::nullopt);
    });
}

} // namespace
} // namespace test_Zahlnotation_cases
