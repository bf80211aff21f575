// Array files of the filter dialogs, and shuffling.
#include "TestEnv.h"
#include "core/modArrayRandomize.h"
#include "core/modSaveArray.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <sys/stat.h>
#include <set>

namespace fs = std::filesystem;

namespace test_ArraysAndShuffling_cases {
namespace {

using namespace modSaveArray;
using testenv::ReadFile;
using testenv::WriteFile;

class ArrayFiles : public testenv::ProgramFolderTest {};

TEST_F(ArrayFiles, RoundTripStartsWithTheUpperBoundAndLeavesNoTraceOfALongerArray)
{
    const std::string path = tmp("F06S.dat");
    // Both ends of the int32_t range are in the list, and its ten values make it longer than the
    // array saved over it next.
    const std::vector<int32_t> lang = {7, -1, 2147483647, -2147483647 - 1, 0, 12, 99, 5, 4, 3};
    SaveArray(path, lang);
    EXPECT_EQ(LoadArray(path), lang);
    const std::vector<int32_t> kurz = {10, 20, 30, 40, 50, 60};
    SaveArray(path, kurz);
    const std::string bytes = ReadFile(path);
    // The file opens with the upper bound, not the count: six values have the indices 0 to 5, so 5
    // is stored, low byte first. The values follow a 16-byte header, which gives 16 + 6 * 4 = 40
    // bytes here.
    EXPECT_EQ(testenv::ToHex(bytes.substr(0, 4)), "05 00 00 00");
    EXPECT_EQ(bytes.size(), 16u + 6 * 4) << "no bytes of the longer array stay";
    EXPECT_EQ(testenv::ToHex(bytes.substr(16, 4)), "0a 00 00 00");
    EXPECT_EQ(LoadArray(path), kurz);
    EXPECT_FALSE(fs::exists(path + ".~wrk"));
}

TEST_F(ArrayFiles, AMissingFileGivesNothingAndCreatesNothing)
{
    // A missing file is an ordinary answer, nullopt, kept apart from the ArrayFileError that a
    // damaged one raises.
    EXPECT_EQ(LoadArray(tmp("fehlt.dat")), std::nullopt);
    EXPECT_FALSE(fs::exists(tmp("fehlt.dat")));
    // An empty array cannot be saved, and the refusal must leave no file at the name.
    EXPECT_THROW(SaveArray(tmp("leer.dat"), {}), ArrayFileError);
    EXPECT_FALSE(fs::exists(tmp("leer.dat")));
}

TEST_F(ArrayFiles, DamagedFilesAreFailuresForTheCaller)
{
    std::vector<int32_t> v = {1, 2, 3};
    SaveArray(tmp("gut.dat"), v);
    const std::string good = ReadFile(tmp("gut.dat"));
    // The cases start from a valid file of 16 + 3 * 4 = 28 bytes whose bound is 2. A bound of 5,
    // for instance, would call for six values where three are stored.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"negative bound", testenv::Hex("ff ff ff ff") + good.substr(4)},
        {"oversized bound", testenv::Hex("ff ff ff 7f") + good.substr(4)},
        {"shorter than its bound", good.substr(0, good.size() - 4)},
        {"header cut", good.substr(0, 6)},
        {"bound and count disagree", testenv::Hex("05 00 00 00") + good.substr(4)},
        {"other element type", good.substr(0, 4) + testenv::Hex("02 00") + good.substr(6)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        WriteFile(tmp("bad.dat"), c.bytes);
        EXPECT_THROW(LoadArray(tmp("bad.dat")), ArrayFileError) << c.what;
    }
    fs::create_directories(tmp("ordner.dat"));
    EXPECT_THROW(LoadArray(tmp("ordner.dat")), ArrayFileError);
    // a pipe at the name is refused at once, not waited on
    ASSERT_EQ(::mkfifo(tmp("pipe.dat").c_str(), 0644), 0);
    // Opening a pipe for reading normally blocks until a writer comes, so without the refusal this
    // call would hang the test run.
    EXPECT_THROW(LoadArray(tmp("pipe.dat")), ArrayFileError);
    // a folder in the target's place: the save fails and the folder stays
    EXPECT_THROW(SaveArray(tmp("ordner.dat"), v), ArrayFileError);
    EXPECT_TRUE(fs::is_directory(tmp("ordner.dat")));
}

TEST(Shuffling, EveryElementOnceAndEveryOrderReachable)
{
    using modArrayRandomize::ShuffleArray;
    EXPECT_EQ(ShuffleArray({42}), std::vector<int16_t>{42});
    EXPECT_TRUE(ShuffleArray({}).empty());
    const std::vector<int16_t> a = {1, 2, 3};
    std::set<std::vector<int16_t>> seen;
    // two calls in a row must not repeat one order for ever (the old
    // reseeding from whole seconds did)
    for (int i = 0; i < 600; ++i) {
        auto out = ShuffleArray(a);
        auto sorted = out;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, a);
        seen.insert(out);
    }
    // With equally likely orders, 600 draws miss a given one with a chance of (5/6)^600, which is
    // practically nil.
    EXPECT_EQ(seen.size(), 6u) << "all six orders of three elements occur";
    EXPECT_EQ(a, (std::vector<int16_t>{1, 2, 3})) << "the input stays";

    // first places of 1..4 over many shuffles are spread evenly
    std::array<int, 4> first{};
    // The elements are 0 to 3 so that the first one can index the counter directly. Each is
    // expected 8000 / 4 = 2000 times with a standard deviation of about 39, so a margin of 250 is
    // not exceeded by chance.
    for (int i = 0; i < 8000; ++i)
        ++first[static_cast<size_t>(ShuffleArray({0, 1, 2, 3})[0])];
    for (int n : first)
        EXPECT_NEAR(n, 2000, 250);
}

TEST(Shuffling, NumberTextKeepsItsNumbersInTwoDigits)
{
    for (int i = 0; i < 20; ++i) {
        // The outer separators are dropped: three two-digit numbers and two separators make 8
        // characters, with the numbers at offsets 0, 3 and 6. They are sorted before the
        // comparison because their order is random.
        std::string out = modArrayRandomize::ShuffleZahlenText(" 07 12 33 ", ' ');
        ASSERT_EQ(out.size(), 8u) << out;
        std::vector<std::string> parts = {out.substr(0, 2), out.substr(3, 2), out.substr(6, 2)};
        std::sort(parts.begin(), parts.end());
        EXPECT_EQ(parts, (std::vector<std::string>{"07", "12", "33"})) << out;
        EXPECT_EQ(out[2], ' ');
        EXPECT_EQ(out[5], ' ');
    }
    EXPECT_EQ(modArrayRandomize::ShuffleZahlenText("7.4", ' '), "07") << "rounded to a whole number";
}

} // namespace

} // namespace test_ArraysAndShuffling_cases
