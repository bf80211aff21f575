// The protocol view and its printout, and the listing preview with its
// printout, through the real executable; printouts go into PDF files.
#include "E2E.h"
#include "Pdf.h"
#include "TipRows.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace test_Printouts_cases {
namespace {

// Fixture for the printing tests. Each test writes its lists into the folder, starts the
// executable with the answers for its dialogs and a script of clicks and dumps, and judges the run
// afterwards by the log, the dump files and the PDF.
class PrintoutsE2E : public testenv::ProgramE2E {
protected:
    void SetUp() override
    {
        // The base set-up and the prepared program folder come first, as the settings and the list
        // folder are then written into what they leave.
        ProgramE2E::SetUp();
        usePreparedProgramFolder();
        testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n");
        // The first part of this path is the slip type set as TYP just above; a change to one
        // probably needs the other changed too.
        folder = home() + "/Bayern/QX5aus50_2aus12";
        fs::create_directories(folder);
    }
    std::string folder;

    // `count` rows, slips of two
    std::string writeList(const std::string& name, int count, int first = 1)
    {
        // The start number b stays within 1 to 40, so b + 8 is at most 48. The two numbers from 1
        // to 12 lie 3 or 9 apart and so never coincide: r = 0 gives 2, 4, 6, 8, 10 with 1 and 4, r
        // = 9 gives 10 and 1.
        std::vector<TippSatz> rows;
        for (int r = 0; r < count; ++r) {
            const int b = (first + r) % 40 + 1;
            // The integer division gives neighbouring rows one number: with first = 20, rows 0 and
            // 1 both get 1000010. With first = 1, row 0 has 1000000 to itself and rows 1 and 2
            // share 1000001.
            rows.push_back(testenv::Row({b, b + 2, b + 4, b + 6, b + 8}, r % 12 + 1, (r + 3) % 12 + 1,
                                        std::to_string(1000000 + (first + r) / 2)));
        }
        const std::string path = folder + "/" + name;
        testenv::WriteRows(path, rows);
        return path;
    }
    // Stores the steps and returns the setting that start() takes in its third argument. The file
    // name is fixed, so a second call replaces the first script; use one script per start.
    std::string script(const std::vector<std::string>& lines)
    {
        const std::string path = tmp("script.txt");
        testenv::WriteFile(path, platform::JoinCrLf(lines));
        return "TIRVO_TEST_SCRIPT=" + path;
    }
    std::vector<std::string> lines(const std::string& file) { return platform::SplitLines(testenv::ReadFile(file)); }
};

TEST_F(PrintoutsE2E, ProtocolViewAndItsPrintout)
{
    const std::string list = writeList("Samstag.qxt", 6);
    // 300 characters in all (10 + 150 + 140), long enough to make the view break the line.
    const std::string longComment = "Kommentar=" + std::string(150, 'x') + std::string(140, 'y');
    testenv::WriteFile(folder + "/Samstag.ini",
                       platform::JoinCrLf({"[PROGRAMM]", "VERSION=22.1.0", "[DATEI]", "Name=" + list, "[ZUSATZFILTER]",
                                           "ZF01 - FolgeReihe: 3 Reihen gelöscht", "Leer=", longComment}));
    const std::string pdf = tmp("protokoll.pdf");
    // The answers are listed in the order the dialogs come: the toolbar's printout gets the PDF
    // name, the menu's is cancelled, and the last one closes the message that follows the
    // cancelling.
    Result r = start({list}, {"printer " + pdf, "cancel", "msgbox OK"},
                     {script({"click Coolbar1/btnShowLogfile", "dump txtLog " + tmp("view.txt"),
                              "click Coolbar1/btnFile:8", "key frmMain Escape", "click mnuProtokollblatt(0)",
                              "dump StatusBar1 " + tmp("status.txt")})});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    // The view is not the raw file: "ZF" before a filter number turns into two blanks and an empty
    // value loses its "=". The comment breaks after 120 characters, and the other 180 follow in a
    // single line behind 12 blanks.
    const std::vector<std::string> view = {"[PROGRAMM]", "VERSION=22.1.0", "[DATEI]", "Name=" + list,
                                           "[ZUSATZFILTER]", "  01 - FolgeReihe: 3 Reihen gelöscht", "Leer",
                                           longComment.substr(0, 120), std::string(12, ' ') + longComment.substr(120),
                                           ""};
    EXPECT_EQ(lines(tmp("view.txt")), view);

    // the first printout went into the PDF: one landscape A4 page
    EXPECT_EQ(testenv::PdfPages(pdf), 1);
    EXPECT_NE(testenv::RunOutput("pdfinfo '" + pdf + "'").find("842 x 595 pts (A4)"), std::string::npos);
    const std::string text = testenv::PdfText(pdf);
    EXPECT_NE(text.find("Protokoll von: Samstag.qxt___"), std::string::npos) << text;
    EXPECT_NE(text.find("S. 1/1"), std::string::npos) << text;
    EXPECT_NE(text.find("01 - FolgeReihe: 3 Reihen gelöscht"), std::string::npos) << text;
    // Looks for just 60 of the 110 x that the first 120 characters hold after "Kommentar=".
    EXPECT_NE(text.find(std::string(120 - 10, 'x').substr(0, 60)), std::string::npos) << text;
    EXPECT_NE(text.find("TIRVO2022 22.1.0___"), std::string::npos) << "the footer: " << text;

    // the second was cancelled: the dialog said so and the status bar too
    EXPECT_NE(r.log.find("Abbrechen wurde gedrückt"), std::string::npos) << r.log;
    EXPECT_EQ(lines(tmp("status.txt")).at(0), "Ausdruck abgebrochen!");
}

TEST_F(PrintoutsE2E, ListingPreviewShowsAndPrintsTheOpenList)
{
    const std::string list = writeList("Samstag.qxt", 7);
    const std::string pdf = tmp("liste.pdf");
    Result r = start({list}, {"printer " + pdf},
                     {script({"click Coolbar1/btnFile:9", "dump txtTipplisting " + tmp("listing.txt"),
                              "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(1)", "click cmdButton(0)",
                              "dump Grid1 " + tmp("grid.txt")})});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    // (the listing beside the list goes with the tip folder's clean-up at the end)
    const std::string listing = folder + "/Samstag.lst";
    auto shown = lines(tmp("listing.txt"));
    // Three heading lines and two blocks of five, which start at index 3 and 8. This has to be an
    // ASSERT, because the checks below index up to 10 without a test of their own.
    ASSERT_EQ(shown.size(), 3u + 5u + 5u);
    EXPECT_EQ(shown[0], " Dateiname: Samstag.lst");
    EXPECT_EQ(shown[3].substr(0, 5), " Nr. ");
    EXPECT_EQ(shown[5].size(), 79u);
    EXPECT_EQ(shown[8 + 2].size(), 28u) << "the final block holds the seventh row";
    EXPECT_EQ(lines(tmp("status.txt")).at(1), listing);

    EXPECT_EQ(testenv::PdfPages(pdf), 1);
    EXPECT_NE(testenv::RunOutput("pdfinfo '" + pdf + "'").find("595 x 842 pts (A4)"), std::string::npos);
    const std::string text = testenv::PdfText(pdf);
    EXPECT_NE(text.find("Dateiname: Samstag.lst ___"), std::string::npos) << text;
    EXPECT_NE(text.find("S. 1/1"), std::string::npos) << text;
    // The heading is left out and the listing's lines are compared without their trailing blanks
    // and their first character. Each line from index 3 on must hold something other than blanks,
    // or substr(1) would throw on the emptied string.
    for (size_t i = 3; i < shown.size(); ++i) {
        std::string line = shown[i];
        line.erase(line.find_last_not_of(' ') + 1);
        EXPECT_NE(text.find(line.substr(1)), std::string::npos) << line << "\n" << text;
    }
    // the main window still shows the same list
    EXPECT_EQ(lines(tmp("grid.txt")).size(), 1u + 7u);
}

// "&Laden" shows another list's listing; when the window closes, the main
// window opens that list as a whole.
TEST_F(PrintoutsE2E, LoadingAnotherListMakesItTheOpenList)
{
    const std::string list = writeList("Samstag.qxt", 4);
    // Nine rows against four, so the line count of the grid at the end tells which list is open.
    const std::string other = writeList("Freitag.qxt", 9, 20);
    // The first click on cmdButton(2) meets "cancel", the second the other list; a status dump
    // after each keeps the two outcomes apart.
    Result r = start({list}, {"cancel", "open " + other},
                     {script({"key frmMain Escape", "click mnuProtokollblatt(1)", "click cmdButton(2)", "dump StatusBar1 " + tmp("s1.txt"),
                              "click cmdButton(2)", "dump StatusBar1 " + tmp("s2.txt"),
                              "dump txtTipplisting " + tmp("listing.txt"), "click cmdButton(0)",
                              "dump Grid1 " + tmp("grid.txt")})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(lines(tmp("s1.txt")).at(1), folder + "/Samstag.lst") << "a cancelled choice changes nothing";
    EXPECT_EQ(lines(tmp("s2.txt")).at(1), folder + "/Freitag.lst");
    EXPECT_EQ(lines(tmp("listing.txt")).at(0), " Dateiname: Freitag.lst");
    EXPECT_EQ(lines(tmp("grid.txt")).size(), 1u + 9u) << "the main window shows the list it now acts on";
}

TEST_F(PrintoutsE2E, WithoutAListThePreviewIsEmptyAndCannotPrint)
{
    // The dump stands before the click because the click on the disabled button is what the run is
    // expected to fail at, with exit code 4.
    Result r = start({}, {}, {script({"click Coolbar1/btnFile:9", "dump txtTipplisting " + tmp("listing.txt"),
                                      "click cmdButton(1)"})});
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_NE(r.log.find("click cmdButton(1)\tdisabled"), std::string::npos) << r.log;
    EXPECT_EQ(testenv::ReadFile(tmp("listing.txt")), "");
}

// The print dialog's file takes the PDF through the door: the pages go into
// a work file that takes the name once complete, a link there stays and its
// regular file is written; a pipe, socket or write-protected file there is
// named in one box before anything is printed and left as it is, and no
// work file stays behind.
TEST_F(PrintoutsE2E, PrintingIntoAFileGoesThroughTheDoor)
{
    const std::string list = writeList("Samstag.qxt", 6);
    testenv::WriteFile(folder + "/Samstag.ini",
                       platform::JoinCrLf({"[PROGRAMM]", "VERSION=22.1.0", "[DATEI]", "Name=" + list}));
    enum class Kind { LinkToPipe, Socket, WriteProtected, LinkToFile };
    struct Case {
        const char* name;
        Kind kind;
        // Part of the message expected in the box. It also decides whether a box is answered at
        // all and which status checks apply.
        const char* boxSays;   // nullptr: printed
    };
    const Case cases[] = {
        {"a link to a pipe", Kind::LinkToPipe, "eine Pipe"},
        {"a socket", Kind::Socket, "ein Socket"},
        {"a write-protected file", Kind::WriteProtected, "schreibgeschützt"},
        {"a link to a file", Kind::LinkToFile, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are made anew for each case, so the search for leftovers at the end sees
        // this run's files only. The target lies in a folder of its own, which shows a work file
        // left beside the link as well as one beside its target.
        const std::string out = tmp("Ausgabe"), real = tmp("Ziel");
        fs::remove_all(out);
        fs::remove_all(real);
        fs::create_directories(out);
        fs::create_directories(real);
        const std::string name = out + "/protokoll.pdf", target = real + "/wirklich.pdf";
        int sock = -1;
        switch (c.kind) {
        case Kind::LinkToPipe:
            // Nothing here opens the pipe for reading, so an ordinary open for writing would block
            // the program.
            ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
            fs::create_symlink(target, name);
            break;
        case Kind::Socket:
            sock = testenv::BindSocket(name);
            ASSERT_GE(sock, 0);
            break;
        case Kind::WriteProtected:
            testenv::WriteFile(name, "eigene Bytes");
            ::chmod(name.c_str(), 0444);
            break;
        case Kind::LinkToFile:
            // The old content lets the check further down prove that the PDF text arrived in the
            // target itself.
            testenv::WriteFile(target, "alt");
            fs::create_symlink(target, name);
            break;
        }
        std::vector<std::string> answers = {"printer " + name};
        if (c.boxSays)
            answers.push_back("msgbox OK");
        Result r = start({list}, answers, {script({"click Coolbar1/btnFile:8", "dump StatusBar1 " + tmp("status.txt")})});
        // Closed before the ASSERT, which would leave the function with the descriptor open.
        // Closing does not remove the socket's name, so lstat still finds it.
        if (sock >= 0)
            ::close(sock);
        // A refused target is an ordinary outcome for the program: the exit code is 0 in all four
        // cases.
        ASSERT_EQ(r.exitCode, 0) << r.log;

        size_t boxes = 0;
        // Each comparison adds 0 or 1, so this counts the log lines that begin with "msgbox" and a
        // tab.
        for (const std::string& l : platform::SplitLines(r.log))
            boxes += l.rfind("msgbox\t", 0) == 0;
        struct stat st {};
        // lstat looks at the name itself; stat would follow a link and hide that it had been
        // replaced by a file.
        ASSERT_EQ(::lstat(name.c_str(), &st), 0);
        if (c.boxSays) {
            EXPECT_EQ(boxes, 1u) << r.log;
            // The box names the path given in the dialog, for the pipe the link and not its
            // target.
            EXPECT_NE(r.log.find("msgbox\tDrucken\t" + name), std::string::npos) << r.log;
            EXPECT_NE(r.log.find(c.boxSays), std::string::npos) << r.log;
            EXPECT_EQ(lines(tmp("status.txt")).at(0), "Ausdruck abgebrochen!");
        } else {
            EXPECT_EQ(boxes, 0u) << r.log;
        }
        switch (c.kind) {
        case Kind::LinkToPipe: {
            EXPECT_TRUE(S_ISLNK(st.st_mode));
            struct stat p {};
            ASSERT_EQ(::lstat(target.c_str(), &p), 0);
            EXPECT_TRUE(S_ISFIFO(p.st_mode)) << "the pipe stays a pipe";
            break;
        }
        case Kind::Socket:
            EXPECT_TRUE(S_ISSOCK(st.st_mode));
            break;
        case Kind::WriteProtected:
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(testenv::ReadFile(name), "eigene Bytes");
            break;
        case Kind::LinkToFile:
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
            EXPECT_EQ(fs::read_symlink(name), target);
            EXPECT_NE(testenv::PdfText(target).find("Protokoll von: Samstag.qxt"), std::string::npos);
            break;
        }
        // Any other name counts as a leftover, so the check does not depend on how work files are
        // called.
        for (const std::string& dir : {out, real})
            for (const auto& e : fs::directory_iterator(dir)) {
                const std::string n = e.path().filename().string();
                EXPECT_TRUE(n == "protokoll.pdf" || n == "wirklich.pdf") << "left behind: " << e.path();
            }
    }
}

} // namespace

} // namespace test_Printouts_cases
