/*
 * Pins down how lottery tips and draws lie on disk and how a record file answers at its limits.
 * The first tests fill the record structs and compare their raw bytes, because those structs are
 * written to file as they stand and a shifted field would make existing files unreadable. The
 * later ones plant files of chosen sizes and kinds in the test's own folder, open them through
 * RecordFile and check count, status and error text. Record numbers start at 1.
 */
#include "TestEnv.h"
#include "core/RecordFile.h"
#include "core/Records.h"

#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

namespace test_Records_cases {
using testenv::Hex;
using testenv::ToHex;

namespace {

// The length is passed in because the records hold zero bytes, which would end a plain C string
// early.
std::string bytesOf(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

TEST(Records, TippSatzByteImage)
{
    TippSatz t;
    t.IdNr = 1;
    uint8_t z[5] = {1, 2, 3, 4, 5};
    std::memcpy(t.Zahlen, z, 5);
    t.Eurozahlen[0] = 3;
    t.Eurozahlen[1] = 7;
    t.SetScheinNr("0000001");
    // 24 bytes without gaps: IdNr in 4 bytes, low byte first, five numbers at 4 to 8, the flag
    // word at 9 to 12, two zero bytes, the two Eurozahlen at 15 and 16, and seven text digits from
    // 17.
    EXPECT_EQ(ToHex(bytesOf(&t, sizeof t)),
              "01 00 00 00 01 02 03 04 05 00 00 00 00 00 00 03 07 30 30 30 30 30 30 31");
    EXPECT_EQ(t.ScheinNrValue(), 1);
}

TEST(Records, ScheinNrPaddingAndValue)
{
    TippSatz t;
    t.SetScheinNr("0");
    // The field is seven characters wide: shorter text is filled with blanks, longer text loses
    // its end, so "123456789" keeps "1234567".
    EXPECT_EQ(t.ScheinNrText(), "0      ");
    EXPECT_EQ(t.ScheinNrValue(), 0);
    t.SetScheinNr("123456789");
    EXPECT_EQ(t.ScheinNrText(), "1234567");
    TippSatz z; // zero bytes: no slip number
    EXPECT_EQ(z.ScheinNrValue(), 0);
}

TEST(Records, FlagWordAndOldLayout)
{
    TippSatz t;
    t.FilterFlags = 1 << 30;
    EXPECT_EQ(t.FilterFlags, 1073741824);
    // Bit 30 is 0x40000000, so only the last of the four bytes is set. Offset 9 is no multiple of
    // four, so the word is looked at as bytes and the struct must stay packed.
    EXPECT_EQ(ToHex(bytesOf(reinterpret_cast<char*>(&t) + 9, 4)), "00 00 00 40");
    TippSatzAlt a;
    a.IdNr = 7;
    a.Eurozahlen[1] = 9;
    TippSatz b;
    b.IdNr = 7;
    b.Eurozahlen[1] = 9;
    // Both layouts agree from IdNr to the end of Eurozahlen, 17 bytes; only what follows may
    // differ.
    EXPECT_EQ(bytesOf(&a, 17), bytesOf(&b, 17));
}

TEST(Records, ZiehungSatzLayout)
{
    ZiehungSatz z;
    z.SetDatum("31.12.2021");
    z.SetWoche("52/2021");
    z.Zahlen[0] = 9;
    z.Eurozahlen[1] = 12;
    z.Gewinner[0] = 2;
    z.Quote[12] = 1.5;
    std::string b = bytesOf(&z, sizeof z);
    // The date takes 10 bytes without a terminator and the week 8, so the seven characters of
    // "52/2021" are followed by one blank.
    EXPECT_EQ(b.substr(0, 18), "31.12.202152/2021 ");
    EXPECT_EQ(static_cast<uint8_t>(b[18]), 9);
    EXPECT_EQ(static_cast<uint8_t>(b[24]), 12);
    EXPECT_EQ(ToHex(b.substr(25, 4)), "02 00 00 00");
    // The 13 winner counts of 4 bytes begin at 25 and end at 77; the 13 quotas of 8 bytes follow,
    // so Quote[12] starts at 77 + 12 * 8 = 173 and the record ends at 181.
    EXPECT_EQ(ToHex(b.substr(173, 8)), "00 00 00 00 00 00 f8 3f");
}

class RecordFileTest : public testenv::ProgramFolderTest {};

TEST_F(RecordFileTest, CountRoundsDownAndAppendExtends)
{
    struct Case { size_t bytes; int64_t rows; };
    // 49 bytes are two records of 24 and one byte over, which does not count.
    for (Case c : {Case{0, 0}, Case{23, 0}, Case{49, 2}}) {
        std::string p = tmp("l" + std::to_string(c.bytes) + ".qxt");
        testenv::WriteFile(p, std::string(c.bytes, '\0'));
        RecordFile<TippSatz> f(p);
        EXPECT_EQ(f.Count(), c.rows) << c.bytes;
    }
    std::string p = tmp("new.qxt");
    RecordFile<TippSatz> f(p); // a missing file is created empty
    EXPECT_EQ(f.Count(), 0);
    TippSatz t;
    t.IdNr = 42;
    EXPECT_TRUE(f.Append(t));
    t.IdNr = 43;
    // Writing to the number just past the last record makes the file longer, as Append does.
    EXPECT_TRUE(f.Write(2, t));
    EXPECT_EQ(f.Count(), 2);
    TippSatz r;
    ASSERT_TRUE(f.Read(1, r));
    EXPECT_EQ(r.IdNr, 42);
    EXPECT_FALSE(f.Read(3, r));
    f.Close();
    EXPECT_EQ(testenv::ReadFile(p).size(), 48u);
}

// A read that fails is told apart from the end of the file, and opening
// never turns an existing file or a folder into a fresh empty file.
TEST_F(RecordFileTest, ErrorIsNotTheEndAndNothingIsTruncated)
{
    using S = RecordFile<TippSatz>::Status;
    const std::string p = tmp("drei.qxt");
    testenv::WriteFile(p, std::string(3 * 24 + 5, 'x'));
    TippSatz r;
    {
        RecordFile<TippSatz> f(p);
        ASSERT_TRUE(f.IsOpen());
        EXPECT_EQ(f.ReadRecord(3, r), S::Ok);
        EXPECT_EQ(f.ReadRecord(4, r), S::End) << "a partial last record is no record";
        TippSatz block[5];
        // Five records are asked for from number 2 on, but only 2 and 3 are complete, so the
        // result is the number really read.
        EXPECT_EQ(f.ReadBlock(2, block, 5), 2);
    }
    EXPECT_EQ(testenv::ReadFile(p), std::string(3 * 24 + 5, 'x'));

    // the kernel refuses reads of unmapped memory: an error, not an end
    RecordFile<TippSatz> mem("/proc/self/mem", true);
    if (mem.IsOpen()) {
        // Record 1 starts at offset 0, which in this file stands for address 0 of the process.
        EXPECT_EQ(mem.ReadRecord(1, r), S::Error);
        EXPECT_EQ(mem.ReadBlock(1, &r, 1), -1);
        EXPECT_NE(mem.Error().find("/proc/self/mem"), std::string::npos);
    }

    struct Case {
        std::string path;
        bool readOnly;
    } cases[] = {{tmp("Ordner"), false}, {tmp("Ordner"), true}, {tmp("fehlt.qxt"), true}};
    std::filesystem::create_directory(tmp("Ordner"));
    // A missing file is created only when opened for writing, so the read-only open of fehlt.qxt
    // has to fail and leave the name free.
    for (const auto& c : cases) {
        RecordFile<TippSatz> f(c.path, c.readOnly);
        EXPECT_FALSE(f.IsOpen()) << c.path;
        EXPECT_FALSE(f.Error().empty()) << c.path;
    }
    EXPECT_TRUE(std::filesystem::is_directory(tmp("Ordner")));
    EXPECT_FALSE(std::filesystem::exists(tmp("fehlt.qxt")));
}

// A record file is only a regular file of at most the records of its
// kind: a pipe at the name is refused at once in either mode (not waited
// on), a device is neither read nor written, and a draw record file larger
// than any draws text can make is refused before a record is read.
TEST_F(RecordFileTest, OnlyARegularFileOfItsSizeOpens)
{
    ::alarm(120);
    const auto most = lesegrenzen::kHoechstSaetze<ZiehungSatz>;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> plant;
        bool opens;
    } cases[] = {
        {"a pipe nobody writes into", [](const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0644), 0); }, false},
        {"a link to /dev/zero", [](const std::string& n) { std::filesystem::create_symlink("/dev/zero", n); }, false},
        {"the most draws there can be",
         [most](const std::string& n) {
             testenv::WriteFile(n, "");
             // truncate sets the length without writing the data, so even the largest allowed file
             // costs next to no time or space.
             ASSERT_EQ(::truncate(n.c_str(), static_cast<off_t>(most * sizeof(ZiehungSatz))), 0);
         },
         true},
        {"one draw more",
         [most](const std::string& n) {
             testenv::WriteFile(n, "");
             ASSERT_EQ(::truncate(n.c_str(), static_cast<off_t>((most + 1) * sizeof(ZiehungSatz))), 0);
         },
         false},
    };
    for (const auto& c : cases)
        for (const bool readOnly : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (readOnly ? ", read only" : ", read and written"));
            const std::string p = tmp("DAT/QX5_50_2_12.dat");
            std::filesystem::create_directories(tmp("DAT"));
            std::filesystem::remove(p);
            c.plant(p);
            // symlink_status looks at the name itself and not at what a link points to, so a link
            // replaced by a regular file would show in the second look below.
            const auto type = std::filesystem::symlink_status(p).type();
            // Opening a pipe for reading normally waits for a writer. If that happened here, the
            // alarm would end the program after 120 seconds instead of letting it hang.
            RecordFile<ZiehungSatz> f(p, readOnly);
            EXPECT_EQ(f.IsOpen(), c.opens) << f.Error();
            if (!c.opens) {
                EXPECT_NE(f.Error().find(p), std::string::npos) << f.Error();
            }
            EXPECT_EQ(f.Count(), c.opens ? most : 0);
            EXPECT_EQ(std::filesystem::symlink_status(p).type(), type);
        }
    ::alarm(0);
}

} // namespace

} // namespace test_Records_cases
