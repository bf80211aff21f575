// The words of a failed file operation: the file the user knows (never the
// work file beside it), the reason in German, and a pipe, device or folder
// at a name refused as what it is.
#include "SmallDisk.h"
#include "TestEnv.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "platform/OpenToRead.h"
#include "platform/WorkFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <stdexcept>
#include <system_error>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace test_FileErrorBox_cases {
namespace {

using testenv::WriteFile;

class FileErrorWords : public testenv::ProgramFolderTest {};

TEST_F(FileErrorWords, TheFileIsTheOneTheUserKnowsAndTheReasonIsGerman)
{
    struct Case {
        const char* what;
        std::string path;
        int err;
        std::string detail;
        std::string want;      // the whole text
    };
    const Case cases[] = {
        {"a full disk under a work file", "/t/Liste.taf.~wrk", ENOSPC, "",
         "/t/Liste.taf\r\nKein Speicherplatz mehr auf dem Datenträger (" + std::string(std::strerror(ENOSPC)) + ")"},
        {"a side name stays as it is", "/t/Liste.qxt.~jrn", EISDIR, "",
         "/t/Liste.qxt.~jrn\r\nKeine gewöhnliche Datei, sondern ein Ordner (" + std::string(std::strerror(EISDIR)) +
             ")"},
        {"a pipe nobody reads", "/t/a.txt", ENXIO, "",
         "/t/a.txt\r\nKeine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein anderes Sonderobjekt (" +
             std::string(std::strerror(ENXIO)) + ")"},
        {"too large", "/t/a.txt", EFBIG, "", "/t/a.txt\r\nDatei zu groß (" + std::string(std::strerror(EFBIG)) + ")"},
        {"an error without words of its own", "/t/a.txt", ECHRNG, "",
         "/t/a.txt\r\nSystemfehler " + std::to_string(ECHRNG) + " (" + std::strerror(ECHRNG) + ")"},
        {"no system error: the words given", "/t/b.~wrk", 0, "Die Datei ist schreibgeschützt.",
         "/t/b\r\nDie Datei ist schreibgeschützt."},
        {"only the ending is a work file's", "/t/.~wrk", ENOSPC, "",
         "/t/.~wrk\r\nKein Speicherplatz mehr auf dem Datenträger (" + std::string(std::strerror(ENOSPC)) + ")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileErrorBox::Text(c.path, c.err, c.detail), c.want) << c.what;
}

// What is refused for what lies at its name is named for what it is, a link
// followed: a pipe, a device, a socket; a name that is gone keeps the words
// that name all of them.
TEST_F(FileErrorWords, WhatLiesAtTheNameIsNamedForWhatItIs)
{
    const std::string pipe = tmp("Pipe.qxt"), device = tmp("Geraet.ini"), socket = tmp("Socket.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    fs::create_symlink("/dev/null", device);
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        ASSERT_LT(socket.size(), sizeof(addr.sun_path));
        std::strcpy(addr.sun_path, socket.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)), 0);
        ::close(fd);
    }
    struct Case {
        std::string path;
        int err;
        const char* box;       // FileErrorBox's words
        const char* refusal;   // the reader's sentence
    };
    const Case cases[] = {
        {pipe, ENXIO, "Keine gewöhnliche Datei, sondern eine Pipe (", "Das ist keine gewöhnliche Datei, sondern eine Pipe."},
        {device, ENOTSUP, "Keine gewöhnliche Datei, sondern ein Gerät (",
         "Das ist keine gewöhnliche Datei, sondern ein Gerät."},
        {socket, ENOTSUP, "Keine gewöhnliche Datei, sondern ein Socket (",
         "Das ist keine gewöhnliche Datei, sondern ein Socket."},
        {tmp("weg.txt"), ENOTSUP, "Keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein anderes Sonderobjekt (",
         "Das ist keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein anderes Sonderobjekt."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_NE(FileErrorBox::Text(c.path, c.err, "").find(c.box), std::string::npos)
            << FileErrorBox::Text(c.path, c.err, "");
        EXPECT_EQ(platform::RefusalText(c.path, platform::kNotRegular), c.refusal);
    }
}

TEST_F(FileErrorWords, AFailedWorkFileNamesItsTarget)
{
    testenv::SmallDisk disk(tmp("klein"), 256 << 10);
    struct Case {
        const char* what;
        std::string target;
        std::function<bool()> prepare;   // false: the case cannot be made here
        const char* reason;
    };
    const Case cases[] = {
        {"its folder is missing", tmp("fehlt/Liste.taf"), [] { return true; }, "Datei nicht gefunden ("},
        {"a folder at the target", tmp("Ordner.taf"),
         [this] { return fs::create_directories(tmp("Ordner.taf")); }, "sondern ein Ordner ("},
        {"a full disk", tmp("klein/Liste.taf"),
         [&disk] {
             if (disk.Mounted())
                 disk.Fill();
             return disk.Mounted();
         },
         "Kein Speicherplatz mehr auf dem Datenträger ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.prepare())
            continue;
        const std::string bytes(512 << 10, 'x');
        std::string text, carried;
        {
            platform::WorkFile f(c.target);
            ASSERT_FALSE(f.Write(bytes.data(), bytes.size()) && f.Commit());
            EXPECT_EQ(f.FailedFile(), c.target);
            text = FileErrorBox::Text(f);
            // what a writer passes up as it stands says the same
            carried = f.Error();
        }
        for (const std::string& t : {text, carried}) {
            EXPECT_EQ(t.rfind(c.target + "\r\n", 0), 0u) << t;
            EXPECT_NE(t.find(c.reason), std::string::npos) << t;
            EXPECT_EQ(t.find(".~wrk"), std::string::npos) << t;
        }
        EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(c.target)));
    }
}

// A step that ended in an exception: a file error names its file and the
// reason in German, never the library's English sentence.
TEST_F(FileErrorWords, AnExceptionIsToldInTheSameWords)
{
    const std::string full = "Kein Speicherplatz mehr auf dem Datenträger (" + std::string(std::strerror(ENOSPC)) + ")";
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::string want;
    };
    const Case cases[] = {
        {"a file system error on a work file",
         [] {
             throw fs::filesystem_error("cannot copy", fs::path("/t/Liste.taf.~wrk"),
                                        std::make_error_code(std::errc::no_space_on_device));
         },
         "/t/Liste.taf\r\n" + full},
        {"a system error without a file",
         [] { throw std::system_error(ENOSPC, std::generic_category(), "write"); }, full},
        {"an error of another kind keeps its text",
         [] { throw std::system_error(std::make_error_code(std::future_errc::no_state)); },
         std::system_error(std::make_error_code(std::future_errc::no_state)).what()},
        {"an exception of the program's own", [] { throw std::runtime_error("Die Datei ist leer."); },
         "Die Datei ist leer."},
    };
    for (const Case& c : cases) {
        try {
            c.raise();
            ADD_FAILURE() << c.what << ": nothing thrown";
        } catch (const std::exception& e) {
            EXPECT_EQ(FileErrorBox::Text(e), c.want) << c.what;
        }
    }
}

TEST_F(FileErrorWords, APipeOrFolderAtASideNameIsRefusedAsWhatItIs)
{
    const std::string list = tmp("Liste.qxt");
    WriteFile(list, std::string(48, 'x'));
    const std::string jrn = TipListSides::Of(list).jrn;
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* want;   // "" for no refusal
    };
    const Case cases[] = {
        {"nothing there", [] {}, ""},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(jrn.c_str(), 0644), 0); }, "Keine gewöhnliche Datei, sondern eine Pipe"},
        {"a folder", [&] { fs::create_directories(jrn); }, "Keine gewöhnliche Datei, sondern ein Ordner"},
        {"a link to a folder", [&] {
             fs::create_directories(tmp("anderswo"));
             fs::create_directory_symlink(tmp("anderswo"), jrn);
         },
         "Keine gewöhnliche Datei, sondern ein Ordner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(jrn);
        c.make();
        const std::string refusal = TipListSides::Refusal(jrn, list);
        if (*c.want == '\0') {
            EXPECT_EQ(refusal, "");
            continue;
        }
        EXPECT_EQ(refusal.rfind(jrn + "\r\n", 0), 0u) << refusal;
        EXPECT_NE(refusal.find(c.want), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(list), std::string::npos) << refusal;
        // what lies there stays
        struct stat st {};
        EXPECT_EQ(::lstat(jrn.c_str(), &st), 0);
    }
    fs::remove_all(jrn);
}

// A list is counted by its name alone, so a pipe there holds nothing up, and
// what cannot be counted comes with its reason, in the one sentence every
// reader says: what lies at the name, how large a list may be, or the
// system's words; a reader that knows no reason gets the one found there.
TEST_F(FileErrorWords, AListIsCountedWithTheReasonWhyItCannotBe)
{
    const std::string list = tmp("Liste.qxt");
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        std::function<void()> make;
        int64_t rows;
        int err;
        std::string reason;   // the sentence's second line; "" for none
    };
    const std::string nichtDa = FileErrorBox::Reason(ENOENT);
    const Case cases[] = {
        {"three rows", [&] { WriteFile(list, std::string(72, 'x')); }, 3, 0, ""},
        {"a cut last row is no row", [&] { WriteFile(list, std::string(3 * 24 + 10, 'x')); }, 3, 0, ""},
        {"an empty list", [&] { WriteFile(list, ""); }, 0, 0, ""},
        {"nothing there", [] {}, -1, ENOENT, nichtDa},
        {"a link to nothing", [&] { fs::create_symlink(tmp("weg.qxt"), list); }, -1, ENOENT, nichtDa},
        {"a folder", [&] { fs::create_directories(list + "/drin"); }, -1, EISDIR, "Das ist keine gewöhnliche Datei, sondern ein Ordner."},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(list.c_str(), 0644), 0); }, -1, platform::kNotRegular,
         "Das ist keine gewöhnliche Datei, sondern eine Pipe."},
        {"a link to a device", [&] { fs::create_symlink("/dev/zero", list); }, -1, platform::kNotRegular,
         "Das ist keine gewöhnliche Datei, sondern ein Gerät."},
        {"larger than any list (sparse)",
         [&] {
             WriteFile(list, "x");
             fs::resize_file(list, lesegrenzen::kTippliste.bytes + 24);
         },
         -1, platform::kTooLarge, platform::RefusalText(list, platform::kTooLarge, lesegrenzen::kTippliste)},
        // counted; its reading names why it fails
        {"closed to the program",
         [&] {
             WriteFile(list, std::string(48, 'x'));
             fs::permissions(list, fs::perms::none);
         },
         2, 0, root ? "" : FileErrorBox::Reason(EACCES)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(list);
        c.make();
        const TipListStream::ListRows n = TipListStream::CountRows(list);
        EXPECT_EQ(n.rows, c.rows);
        EXPECT_EQ(n.err, c.err);
        // as a reader says it that knows the reason, and one that does not
        const std::string satz = "Die Tippliste " + list + " kann nicht gelesen werden.";
        const std::string want = c.reason.empty() ? satz : satz + "\r\n" + c.reason;
        EXPECT_EQ(TipListStream::Unreadable("Die Tippliste", list, n.err), want);
        EXPECT_EQ(TipListStream::Unreadable("Die Tippliste", list, 0), want);
        // a read's own words come only where nothing at the name says why
        const std::string lesen = "Fehler beim Lesen: die Datei endet vorzeitig";
        EXPECT_EQ(TipListStream::Unreadable("Die Tippliste", list, 0, lesen),
                  satz + "\r\n" + (c.reason.empty() ? lesen : c.reason));
        // what lies there stays
        if (c.rows < 0 && c.err != ENOENT) {
            struct stat st {};
            EXPECT_EQ(::lstat(list.c_str(), &st), 0);
        }
        std::error_code ec;
        fs::permissions(list, fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(list);
}

} // namespace
} // namespace test_FileErrorBox_cases
