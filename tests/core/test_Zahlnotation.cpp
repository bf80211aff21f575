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

const char* const kLocales[] = {"C.UTF-8", "de_DE.UTF-8", "de_AT.UTF-8", "de_CH.UTF-8", "fr_CH.UTF-8"};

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
        // refused
        {"", std::nullopt},
        {"1.2.3", std::nullopt},    // groups of three only
        {"1,234,567", std::nullopt},
        {"1'234,567.8", std::nullopt},   // two kinds of grouping
        {"1,5.0", std::nullopt},
        {"12,", std::nullopt},
        {",50", std::nullopt},
        {"1 234,50", std::nullopt},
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
