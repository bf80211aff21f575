// What lies at a name the program reads and is no file it can read there (a
// pipe, a folder, a file larger than any of its kind, a file the user may
// not read) is named in one box, with what it is, on the real executable;
// the work goes on (a run as it goes with the program's own file there),
// and what lies there is left as it is, nothing written at its name. Sparse
// files stand for the large ones: each run that met them whole took a
// minute and gigabytes, refused they take nothing.
#include "WriterRuns.h"

#include "core/Lesegrenzen.h"

#include <filesystem>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace test_UnreadableFiles_e2e_cases {
namespace {

namespace fs = std::filesystem;
using testenv::ReadFile;
using testenv::WriteFile;

class UnreadableFilesE2E : public testenv::WriterRunsE2E {
protected:
    static std::vector<std::string> boxLines(const std::string& log)
    {
        std::vector<std::string> out;
        for (const std::string& line : platform::SplitLines(log))
            if (line.rfind("msgbox\t", 0) == 0)
                out.push_back(line);
        return out;
    }
};

// Verschlossen: a file the user may not read (mode 000; the program started
// without root's reach past permissions).
enum class Art { Pipe, Ordner, Gross, Verschlossen, Socket };

std::string ArtName(Art a)
{
    return a == Art::Pipe     ? "a pipe"
           : a == Art::Ordner ? "a folder"
           : a == Art::Gross  ? "a large file"
           : a == Art::Socket ? "a socket"
                              : "a file closed to the user";
}

// What the box says of each.
const char* Worte(Art a)
{
    return a == Art::Pipe     ? "gewöhnliche Datei, sondern eine Pipe"
           : a == Art::Ordner ? "Ordner"
           : a == Art::Gross  ? "größer, als"
           : a == Art::Socket ? "gewöhnliche Datei, sondern ein Socket"
                              : "Zugriff verweigert";
}

void Pflanze(const std::string& name, Art art, uint64_t bytes)
{
    if (art != Art::Verschlossen)   // closed as the program's own file is there
        fs::remove_all(name);
    fs::create_directories(fs::path(name).parent_path());
    if (art == Art::Pipe) {
        ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0) << name;
    } else if (art == Art::Verschlossen) {
        if (!fs::exists(name))
            WriteFile(name, "x");
        fs::permissions(name, fs::perms::none);
    } else if (art == Art::Socket) {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un at{};
        at.sun_family = AF_UNIX;
        ASSERT_LT(name.size(), sizeof at.sun_path) << name;
        name.copy(at.sun_path, name.size());
        ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at), 0) << name;
        ::close(s);
    } else if (art == Art::Ordner) {
        fs::create_directories(name + "/drin");
    } else {
        WriteFile(name, "x");
        fs::resize_file(name, bytes);   // sparse
    }
}

// Still what was planted: a pipe, a folder with what it held, a file of that size.
void Geblieben(const std::string& name, Art art, uint64_t bytes)
{
    struct stat st {};
    ASSERT_EQ(::lstat(name.c_str(), &st), 0) << name;
    if (art == Art::Pipe)
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << name;
    else if (art == Art::Socket)
        EXPECT_TRUE(S_ISSOCK(st.st_mode)) << name;
    else if (art == Art::Ordner)
        EXPECT_TRUE(fs::exists(name + "/drin")) << name;
    else if (art == Art::Verschlossen)
        EXPECT_EQ(st.st_mode & 07777, 0u) << name;
    else
        EXPECT_EQ(static_cast<uint64_t>(st.st_size), bytes) << name;
}

TEST_F(UnreadableFilesE2E, EachIsNamedInOneBoxAsWhatItIsAndLeftAsItIs)
{
    constexpr uint64_t kGB = uint64_t{1} << 30;
    const std::string esc = "key frmMain Escape";
    const std::vector<std::string> garantie = {esc, "click mnuEdit(2)", "click cmdButton(4)", "select fileDateiLaden 0",
                                               "click cmdButton(3)", "click cmdButton(0)"};
    const auto altMakro = [&] {
        WriteFile(eigene() + "/Alt.mak", "[FLAG]\r\n");
        platform::profile::WriteString("MAKRO", "NAME", eigene() + "/Alt.mak", tips() + "/Woche.ini");
    };
    struct Case {
        const char* was;
        std::function<std::string()> name;   // where it lies
        Art art;
        uint64_t bytes;                      // the large file's size
        std::vector<std::string> args, script;
        const char* nichtGesagt;             // what the box must not say instead
        bool bleibt = true;                  // left as it is (else made anew as the program's)
        std::function<void()> vorher = {};   // what else the case needs
        bool wieSonst = false;               // the list and its companion as the run leaves them otherwise
        std::vector<std::string> answers = {"msgbox OK"};
    };
    std::vector<Case> cases = {
        // read at every start
        {"the registry's store", [&] { return registryFile(); }, Art::Gross, kGB, {}, {}, "Permission"},
        {"the registry's store", [&] { return registryFile(); }, Art::Verschlossen, 0, {}, {}, "nicht gefunden"},
        {"a source note", [&] { return home() + "/DAT/QX5_50_2_12.quelle"; }, Art::Gross, kGB / 2, {}, {},
         "Permission", false},
        {"a source note", [&] { return home() + "/DAT/QX5_50_2_12.quelle"; }, Art::Verschlossen, 0, {}, {},
         "nicht gefunden", false},
        // a system read for the guarantee
        {"a system", [&] { return eigene() + "/Systeme/Voll6.txt"; }, Art::Gross, kGB, {}, garantie, "Permission"},
        {"a system", [&] { return eigene() + "/Systeme/Voll6.txt"; }, Art::Verschlossen, 0, {}, garantie,
         "nicht gefunden"},
        {"the paths' settings", [&] { return home() + "/Pfade.ini"; }, Art::Gross, kGB, {},
         {esc, "click mnuEdit(2)", "click cmdButton(0)"}, "Permission"},
        {"the paths' settings", [&] { return home() + "/Pfade.ini"; }, Art::Verschlossen, 0, {},
         {esc, "click mnuEdit(2)", "click cmdButton(0)"}, "nicht gefunden"},
        // the list named on the command line: nothing opened
        {"the list given as a pipe", [&] { return tips() + "/Rohr.qxt"; }, Art::Pipe, 0, {tips() + "/Rohr.qxt"}, {},
         "existiert nicht"},
        {"the list given as a folder", [&] { return tips() + "/Ordner.qxt"; }, Art::Ordner, 0,
         {tips() + "/Ordner.qxt"}, {}, "existiert nicht"},
        // a list the user may not read, however it is opened: named with the
        // system's reason, nothing said of its rows
        {"the list given", [&] { return tips() + "/Zu.qxt"; }, Art::Verschlossen, 0, {tips() + "/Zu.qxt"}, {},
         "Tippreihen", true, [&] { fs::copy_file(list(), tips() + "/Zu.qxt"); }},
        {"the list opened", [&] { return tips() + "/Zu.qxt"; }, Art::Verschlossen, 0, {}, {esc, "click mnuÖffnen"},
         "Tippreihen", true, [&] { fs::copy_file(list(), tips() + "/Zu.qxt"); }, false,
         {"open " + tips() + "/Zu.qxt", "msgbox OK"}},
        {"the recent list", [&] { return list(); }, Art::Verschlossen, 0, {}, {esc, "click mnuRecent(1)"},
         "Filterwerte"},
        // the macro of a header click, FILTER.DAT
        {"the macro as a folder", [&] { return home() + "/Makro/MAIN.mak"; }, Art::Ordner, 0, {list()},
         {"header Grid1 18"}, "gibt es noch nicht"},
        {"the macro", [&] { return home() + "/Makro/MAIN.mak"; }, Art::Verschlossen, 0, {list()},
         {"header Grid1 18"}, "gibt es noch nicht"},
        {"the list's macro as a folder", [&] { return eigene() + "/Alt.mak"; }, Art::Ordner, 0, {list()}, {},
         "fehlt", true, altMakro},
        {"the list's macro", [&] { return eigene() + "/Alt.mak"; }, Art::Verschlossen, 0, {list()}, {}, "fehlt",
         true, altMakro},
        {"the macro too large for a run", [&] { return home() + "/Makro/MAIN.mak"; }, Art::Gross, kGB, {list()},
         {"click Coolbar1/btnMakro"}, "deaktiviert"},
        {"FILTER.DAT as a pipe", [&] { return home() + "/DAT/FILTER.DAT"; }, Art::Pipe, 0, {list()},
         {"header Grid1 18"}, "nicht vorhanden"},
        {"FILTER.DAT as a folder", [&] { return home() + "/DAT/FILTER.DAT"; }, Art::Ordner, 0, {list()},
         {"header Grid1 18"}, "nicht vorhanden"},
        {"FILTER.DAT", [&] { return home() + "/DAT/FILTER.DAT"; }, Art::Verschlossen, 0, {list()},
         {"header Grid1 18"}, "nicht vorhanden"},
        {"FILTER.DAT at the start", [&] { return home() + "/DAT/FILTER.DAT"; }, Art::Verschlossen, 0, {}, {},
         "erzeugt"},
        // the companion a filter's pass writes its counts into: nothing
        // changed, and not said so
        {"the companion", [&] { return tips() + "/Woche.ini"; }, Art::Gross, kGB, {list()}, {"header Grid1 18"},
         "teilweise"},
        // passed over by the opening, named by the change that needs it
        {"the companion as a folder", [&] { return tips() + "/Woche.ini"; }, Art::Ordner, 0, {list()},
         {"header Grid1 18"}, "Permission"},
        {"the companion", [&] { return tips() + "/Woche.ini"; }, Art::Verschlossen, 0, {list()}, {"header Grid1 18"},
         "nicht vorhanden"},
        // the additional filters' counts
        {"ZF06's counts as a pipe", [&] { return home() + "/DAT/QXZF06.dat"; }, Art::Pipe, 0, {list()},
         {esc, "click mnuZusatzfilter(7)", "click cmdButton(0)"}, "fehlt"},
        {"ZF06's counts", [&] { return home() + "/DAT/QXZF06.dat"; }, Art::Verschlossen, 0, {list()},
         {esc, "click mnuZusatzfilter(7)", "click cmdButton(0)"}, "fehlt"},
        // and a run on the most drawn modulations: counted in memory, the
        // list filtered as with the program's own file there
        {"ZF06's counts as a pipe, filtered", [&] { return home() + "/DAT/QXZF06.dat"; }, Art::Pipe, 0, {list()},
         {esc, "click mnuZusatzfilter(7)", "set Text1 40", "click cmdHighLow(0)", "click cmdButton(1)",
          "click cmdButton(0)"},
         "fehlt", true, {}, true},
        // a list a window is given to read: named for what lies there
        {"the analysed list as a pipe", [&] { return eigene() + "/Basis.qxt"; }, Art::Pipe, 0, {list()},
         {"click Coolbar1/btnAnalyse:9", "click cmdButton(2)", "click cmdButton(0)"}, "Permission", true, {}, false,
         {"open " + eigene() + "/Basis.qxt", "msgbox OK"}},
        {"the analysed list as a folder", [&] { return eigene() + "/Basis.qxt"; }, Art::Ordner, 0, {list()},
         {"click Coolbar1/btnAnalyse:9", "click cmdButton(2)", "click cmdButton(0)"}, "Permission", true, {}, false,
         {"open " + eigene() + "/Basis.qxt", "msgbox OK"}},
        {"the analysed list larger than any list", [&] { return eigene() + "/Basis.qxt"; }, Art::Gross,
         lesegrenzen::kTippliste.bytes + 24, {list()},
         {"click Coolbar1/btnAnalyse:9", "click cmdButton(2)", "click cmdButton(0)"}, "Permission", true, {}, false,
         {"open " + eigene() + "/Basis.qxt", "msgbox OK"}},
        {"the analysed list", [&] { return eigene() + "/Basis.qxt"; }, Art::Verschlossen, 0, {list()},
         {"click Coolbar1/btnAnalyse:9", "click cmdButton(2)", "click cmdButton(0)"}, "Tippreihen", true, {}, false,
         {"open " + eigene() + "/Basis.qxt", "msgbox OK"}},
        {"ZF02's combinations as a pipe", [&] { return home() + "/DAT/K2.dat"; }, Art::Pipe, 0, {list()},
         {esc, "click mnuZusatzfilter(3)", "click cmdButton(4)", "click cmdButton(0)"}, "Permission"},
        // complete, as the program made it: only its reading is refused
        {"ZF02's combinations", [&] { return home() + "/DAT/K2.dat"; }, Art::Verschlossen, 0, {list()},
         {esc, "click mnuZusatzfilter(3)", "click cmdButton(4)", "click cmdButton(0)"}, "unvollständig", true,
         [&] {
             std::string paare;
             for (int a = 1; a <= 50; ++a)
                 for (int b = a + 1; b <= 50; ++b)
                     paare += (a < 10 ? "0" : "") + std::to_string(a) + (b < 10 ? " 0" : " ") + std::to_string(b);
             WriteFile(home() + "/DAT/K2.dat", paare);
         }},
    };
    // the even distribution's list keeps its chosen numbers in its
    // companion: named when a base is loaded, not taken for a list without
    // them (a base too small for none)
    for (Art art : {Art::Pipe, Art::Ordner, Art::Socket, Art::Verschlossen})
        cases.push_back({"the even distribution's companion", [&] { return eigene() + "/Zahlen.ini"; }, art, 0,
                         {zahlen()},
                         {esc, "click mnuEdit(14)", "set Dir1 " + eigene(), "dblclick File1 Basis.qxt",
                          "click cmdButton(0)"},
                         "Tippreihen"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.was) + ", " + ArtName(c.art));
        const auto bereite = [&] {
            fs::remove_all(home());
            prepareFolder();
            WriteFile(home() + "/Makro/MAIN.mak", "[FLAG]\r\nF007=90,100,110\r\n");
            if (c.vorher)
                c.vorher();
        };
        WriterRun run{c.was, actions::Act::None, c.args, c.answers, c.script};
        // the same run with nothing planted: what it leaves
        std::string liste, begleiter;
        if (c.wieSonst) {
            bereite();
            const std::string vorher = testenv::ReadFile(list());
            const RunResult sonst = runLogged(run);
            ASSERT_EQ(sonst.result.exitCode, 0) << sonst.result.log;
            liste = testenv::ReadFile(list());
            begleiter = testenv::ReadFile(tips() + "/Woche.ini");
            ASSERT_NE(liste, vorher) << "the run changes the list";
        }
        bereite();
        const std::string name = c.name();
        Pflanze(name, c.art, c.bytes);
        const std::string inhalt = c.art == Art::Verschlossen ? ReadFile(name) : std::string();
        closedFilesStayClosed = c.art == Art::Verschlossen;
        const RunResult r = runLogged(run);
        closedFilesStayClosed = false;
        // one answer: a second box would find none (exit 3)
        ASSERT_EQ(r.result.exitCode, 0) << r.result.log;
        const std::vector<std::string> boxes = boxLines(r.result.log);
        ASSERT_EQ(boxes.size(), 1u) << r.result.log;
        EXPECT_NE(boxes[0].find(name), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(Worte(c.art)), std::string::npos) << boxes[0];
        EXPECT_EQ(boxes[0].find(c.nichtGesagt), std::string::npos) << boxes[0];
        if (c.wieSonst) {
            EXPECT_EQ(testenv::ReadFile(list()), liste);
            EXPECT_EQ(testenv::ReadFile(tips() + "/Woche.ini"), begleiter);
        }
        if (c.bleibt) {
            Geblieben(name, c.art, c.bytes);
            if (c.art == Art::Verschlossen) {
                EXPECT_EQ(ReadFile(name), inhalt) << name;
            }
            // nothing beside a list either
            const bool eineListe = fs::path(name).extension() == ".qxt";
            const fs::path stamm = eineListe ? fs::path(name).replace_extension(".") : fs::path(name);
            const std::string rel = stamm.lexically_relative(home()).string();
            for (const std::string& w : r.written)
                EXPECT_NE(w.rfind(rel, 0), 0u) << w << " written";
            // and in the user's folder
            for (const std::string& w : r.seen)
                EXPECT_NE(w.rfind(stamm.string(), 0), 0u) << w << " written";
        } else
            EXPECT_LT(fs::file_size(name), 4096u) << "made anew as the program's";
        fs::remove_all(name);
    }
}

// The pictures and the font windows read from the program folder: what
// cannot be read there is as a missing file, and the window opens and
// answers (its control dumped after the opening). A missing picture shows
// no box, so none comes; the number finder's font, without its fallback
// font (the fonts limited to one folder), brings its one box, which names
// the file and what lies there. A font's head stands before the large
// file's gigabyte, so only a bound tells it from a font.
TEST_F(UnreadableFilesE2E, PicturesAndTheFontAreAsMissingAndTheWindowAnswers)
{
    constexpr uint64_t kGB = uint64_t{1} << 30;
    const std::string esc = "key frmMain Escape";
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu";
    const std::string fontKopf = fs::exists(dejavu + "/DejaVuSans.ttf") ? ReadFile(dejavu + "/DejaVuSans.ttf") : "x";
    WriteFile(tmp("fonts.conf"), "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + dejavu + "</dir><cachedir>" +
                                     tmp("fontcache") + "</cachedir></fontconfig>\n");
    const std::string dump = tmp("dump.txt");
    struct Case {
        const char* was;
        std::vector<std::string> names;   // relative to the program folder
        std::vector<std::string> script, env;
        std::string kopf;                 // what the large file starts with
        bool box;
        const char* gezeigt;              // what the dump holds
    };
    const std::vector<Case> cases = {
        {"the number finder's font",
         {"Fonts/almanac.ttf"},
         {esc, "click mnuAnalyse(4)", "dump StatusBar1 " + dump, "click cmdButton(0)"},
         {"FONTCONFIG_FILE=" + tmp("fonts.conf")},
         fontKopf,
         true,
         "Die Schriftart Almanac MT wurde nicht gefunden."},
        {"the tip-row comparison's eye", {"EYE.ICO"}, {esc, "click mnuGewinne(1)", "dump Grid3 " + dump, "click cmdButton(0)"},
         {}, "x", false, "Anzahl"},
        {"the drive pictures of the join",
         {"icon/fdisk.ico", "icon/harddisk.ico", "icon/cd.ico", "icon/netpc.ico"},
         {esc, "click mnuEdit(5)", "dump sevDrive " + dump, "click cmdBeenden"},
         {},
         "x",
         false,
         "("},
    };
    for (const Case& c : cases)
        for (Art art : {Art::Pipe, Art::Gross}) {
            SCOPED_TRACE(std::string(c.was) + ", " + ArtName(art));
            fs::remove_all(home());
            prepareFolder();
            for (const std::string& n : c.names) {
                Pflanze(home() + "/" + n, art, kGB);
                if (art == Art::Gross) {
                    WriteFile(home() + "/" + n, c.kopf);
                    fs::resize_file(home() + "/" + n, kGB);
                }
            }
            fs::remove(dump);
            WriterRun run{c.was, actions::Act::None, {}, c.box ? std::vector<std::string>{"msgbox OK"} : std::vector<std::string>{},
                          c.script};
            const RunResult r = runLogged(run, c.env);
            ASSERT_EQ(r.result.exitCode, 0) << r.result.log;
            const std::vector<std::string> boxes = boxLines(r.result.log);
            ASSERT_EQ(boxes.size(), c.box ? 1u : 0u) << r.result.log;
            if (c.box) {
                EXPECT_NE(boxes[0].find(home() + "/" + c.names[0]), std::string::npos) << boxes[0];
                EXPECT_NE(boxes[0].find(Worte(art)), std::string::npos) << boxes[0];
            }
            ASSERT_TRUE(fs::exists(dump)) << r.result.log;
            EXPECT_NE(ReadFile(dump).find(c.gezeigt), std::string::npos) << ReadFile(dump);
            for (const std::string& n : c.names)
                Geblieben(home() + "/" + n, art, kGB);
        }
}

} // namespace
} // namespace test_UnreadableFiles_e2e_cases
