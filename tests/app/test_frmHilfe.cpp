// The help window in this process, offscreen: the help rendered, opened at a
// window's section, its own links, the help document printed from the same
// text and handed to the desktop without waiting, and no process left behind.
#include "Pdf.h"
#include "TestEnv.h"
#include "WindowControls.h"

#include "app/HelpManual.h"
#include "app/frmHilfe.h"
#include "platform/Modal.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextFragment>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <sys/stat.h>
#include <sys/wait.h>

namespace test_frmHilfe_cases {
namespace {

namespace fs = std::filesystem;
using namespace testenv;
using platform::modal::TestResponder;

class HelpWindow : public ProgramFolderTest {
protected:
    std::string manual() const { return tmp("Hilfe.md"); }
    std::string document() const { return tmp("QXHelp.pdf"); }
    // A desktop of its own: the folders of its settings and programs below
    // the test's, `mimeapps` as its settings' list (none when empty) and each
    // entry of `entries` ({file name, its text}) among its programs; no
    // program of the machine counts.
    void desktop(const std::string& mimeapps, const std::vector<std::pair<std::string, std::string>>& entries)
    {
        fs::remove_all(tmp("xdg"));
        fs::create_directories(tmp("xdg/config"));
        fs::create_directories(tmp("xdg/data/applications"));
        fs::create_directories(tmp("xdg/none"));
        if (!mimeapps.empty())
            WriteFile(tmp("xdg/config/mimeapps.list"), mimeapps);
        for (const auto& [name, text] : entries)
            WriteFile(tmp("xdg/data/applications/" + name), text);
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"})
            if (!saved_.count(v))
                saved_[v] = std::getenv(v) ? std::optional<std::string>(std::getenv(v)) : std::nullopt;
        ::setenv("XDG_CONFIG_HOME", tmp("xdg/config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", tmp("xdg/none").c_str(), 1);
        ::setenv("XDG_DATA_HOME", tmp("xdg/data").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", tmp("xdg/none").c_str(), 1);
        ::unsetenv("XDG_CURRENT_DESKTOP");
    }
    // A viewer program that notes each word it was given and then does `then`.
    std::string viewer(const std::string& name, const std::string& then)
    {
        const std::string path = tmp("bin/" + name);
        fs::create_directories(fs::path(path).parent_path());
        WriteFile(path, "#!/bin/sh\necho $$ >> '" + tmp("pids.txt") + "'\nfor w in \"$@\"; do echo \"$w\" >> '" +
                            tmp("asked.txt") + "'; done\n" + then + "\n");
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    // a program whose interpreter is not there: it is found, but does not start
    std::string kaputt()
    {
        const std::string path = tmp("bin/kaputt");
        fs::create_directories(fs::path(path).parent_path());
        WriteFile(path, "#!/nicht/da\n");
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    static std::string entry(const std::string& name, const std::string& exec, const std::string& more = "")
    {
        return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + more;
    }
    // the shipped help: the text the window shows and the document printed from it
    static std::string shippedText() { return std::string(TIRVO_SHARE_DIR) + "/Hilfe/Hilfe.md"; }
    static std::string shippedDocument() { return std::string(TIRVO_SHARE_DIR) + "/Hilfe/QXHelp.pdf"; }
    // the block at the top of the shown part of the text
    static QString topBlock(QTextBrowser* view) { return view->cursorForPosition(QPoint(4, 4)).block().text(); }
    // the words the viewers were given, one a line
    std::vector<std::string> asked() const
    {
        std::vector<std::string> out;
        std::istringstream in(fs::exists(tmp("asked.txt")) ? ReadFile(tmp("asked.txt")) : "");
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    }
    void TearDown() override
    {
        // the viewers left running go
        std::istringstream pids(fs::exists(tmp("pids.txt")) ? ReadFile(tmp("pids.txt")) : "");
        for (std::string l; std::getline(pids, l);)
            if (!l.empty())
                ::kill(std::stoi(l), SIGKILL);
        for (const auto& [name, value] : saved_)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        ProgramFolderTest::TearDown();
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(HelpManual, HeadingsGiveTheAnchorsTheManualLinksTo)
{
    const struct {
        const char* heading;
        const char* anchor;
    } cases[] = {{"The main window", "the-main-window"},
                 {"Erste Schritte / First steps", "erste-schritte--first-steps"},
                 {"Context menu of the tip rows", "context-menu-of-the-tip-rows"},
                 {"F01 to F15", "f01-to-f15"},
                 {"Makro vs. Filter", "makro-vs-filter"},
                 {"Gewinne (1)", "gewinne-1"},
                 {"Kontextmenü der Tippreihen", "kontextmenü-der-tippreihen"},
                 {"F30 - erfolgte Ziehungen", "f30---erfolgte-ziehungen"},
                 {"Tipp-/System-Editor", "tipp-system-editor"},
                 {"Wochen, Monate, Quartale", "wochen-monate-quartale"}};
    for (const auto& c : cases)
        EXPECT_EQ(helpfiles::HeadingAnchor(c.heading), c.anchor) << c.heading;
}

TEST_F(HelpWindow, ShowsTheManualAndFollowsItsOwnLinks)
{
    std::string text = "# Handbuch\n\nSiehe [das Ende](#das-ende) und [extern](https://example.invalid/x).\n\n";
    for (int i = 0; i < 200; ++i)
        text += "Zeile " + std::to_string(i) + "\n\n";
    text += "## Das Ende\n\nSchluss.\n";
    WriteFile(manual(), text);
    frmHilfe f(manual(), document());
    f.show();
    auto* view = ctl::Named<QTextBrowser>(f, "txtHilfe");
    ASSERT_TRUE(view->toPlainText().startsWith("Handbuch\n")) << view->toPlainText().left(80).toStdString();
    EXPECT_FALSE(ctl::Named<QPushButton>(f, "cmdPdf")->isEnabled()) << "no document: nothing to offer";
    emit view->anchorClicked(QUrl("#das-ende"));
    EXPECT_EQ(view->textCursor().block().text(), "Das Ende");
    // a link out of the help opens nothing and says where it leads
    auto* note = ctl::Named<QLabel>(f, "lblHinweis");
    const struct {
        const char* link;
        std::string said;
    } out[] = {{"https://example.invalid/x", "Diese Seite liegt hier: https://example.invalid/x"},
               {"../README.md#erste-schritte", "Diese Datei liegt hier: " + fs::path(tmp("../README.md")).lexically_normal().string()},
               {"/usr/share/doc/x.txt", "Diese Datei liegt hier: /usr/share/doc/x.txt"}};
    for (const auto& o : out) {
        emit view->anchorClicked(QUrl(o.link));
        EXPECT_EQ(view->textCursor().block().text(), "Das Ende") << o.link;
        EXPECT_TRUE(note->isVisibleTo(&f)) << o.link;
        EXPECT_EQ(note->text().toStdString(), o.said);
    }
}

// F1 gives the window's object name; the help opens with that window's
// heading at the top of its view and names it in its title.
TEST_F(HelpWindow, EveryWindowsSectionIsInTheShippedHelpAndOpensAtItsHeading)
{
    std::set<std::string> sections;
    for (const auto* s = helpfiles::WindowSectionsBegin(); s != helpfiles::WindowSectionsEnd(); ++s) {
        SCOPED_TRACE(s->window);
        EXPECT_EQ(helpfiles::SectionOf(s->window), s->heading);
        if (!sections.insert(s->heading).second)
            continue;
        frmHilfe f(shippedText(), shippedDocument(), s->heading);
        f.show();
        QApplication::processEvents();
        auto* view = ctl::Named<QTextBrowser>(f, "txtHilfe");
        EXPECT_EQ(f.windowTitle().toStdString(), std::string("Hilfe - ") + s->heading);
        // the heading stands at the top, unless the text ends before the view does
        const QScrollBar* bar = view->verticalScrollBar();
        if (bar->value() < bar->maximum()) {
            EXPECT_EQ(topBlock(view).toStdString(), s->heading);
        }
        EXPECT_EQ(view->textCursor().block().text().toStdString(), s->heading);
    }
    // a window the help does not name: the beginning, under the plain title
    EXPECT_EQ(helpfiles::SectionOf("FormCovertZhgFile"), "");
    frmHilfe f(shippedText(), shippedDocument(), "Kein solcher Abschnitt");
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Hilfe");
    EXPECT_EQ(ctl::Named<QTextBrowser>(f, "txtHilfe")->verticalScrollBar()->value(), 0);
}

TEST_F(HelpWindow, EveryLinkOfTheShippedHelpLeadsToOneOfItsHeadings)
{
    frmHilfe f(shippedText(), shippedDocument());
    f.show();
    auto* view = ctl::Named<QTextBrowser>(f, "txtHilfe");
    std::set<std::string> anchors;
    int links = 0;
    for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() > 0) {
            EXPECT_TRUE(anchors.insert(helpfiles::HeadingAnchor(b.text().toStdString())).second)
                << "two headings lead to one anchor: " << b.text().toStdString();
        }
    }
    for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (href.isEmpty())
                continue;
            ++links;
            const QUrl url(href);
            SCOPED_TRACE(href.toStdString());
            EXPECT_TRUE(url.path().isEmpty() && url.scheme().isEmpty()) << "a player's help links only inside itself";
            EXPECT_TRUE(anchors.count(url.fragment().toStdString()));
            emit view->anchorClicked(url);
            EXPECT_EQ(helpfiles::HeadingAnchor(view->textCursor().block().text().toStdString()), url.fragment().toStdString());
        }
    }
    EXPECT_GT(links, 0);
}

// The window and the document are made of one text: word for word the same
// (the document's ligatures and line ends aside).
TEST_F(HelpWindow, TheHelpWindowAndTheHelpDocumentSayTheSame)
{
    const auto words = [](QString text) {
        // the document's ligatures as letters; its lines broken at a hyphen
        // lose it, so hyphens count for nothing in both
        text = text.normalized(QString::NormalizationForm_KC).remove('-');
        QStringList out;
        for (const QString& w : text.split(QRegularExpression("[^\\p{L}\\p{N}]+"), Qt::SkipEmptyParts))
            out << w;
        return out;
    };
    frmHilfe f(shippedText(), shippedDocument());
    const QStringList shown = words(ctl::Named<QTextBrowser>(f, "txtHilfe")->toPlainText());
    // page numbers are the document's own
    QStringList printed;
    for (const QString& page : QString::fromStdString(RunOutput("pdftotext '" + shippedDocument() + "' - 2>/dev/null")).split('\f')) {
        QStringList lines = page.split('\n', Qt::SkipEmptyParts);
        if (!lines.isEmpty() && lines.last().trimmed().contains(QRegularExpression("^\\d+$")))
            lines.removeLast();
        printed << words(lines.join('\n'));
    }
    ASSERT_GT(shown.size(), 3000);
    // the first word apart, with what leads to it
    qsizetype at = 0;
    while (at < shown.size() && at < printed.size() && shown[at] == printed[at])
        ++at;
    EXPECT_EQ(printed.mid(std::max<qsizetype>(0, at - 8), 16).join(' ').toStdString(),
              shown.mid(std::max<qsizetype>(0, at - 8), 16).join(' ').toStdString())
        << "word " << at << " of " << shown.size();
    EXPECT_EQ(printed.size(), shown.size());
    EXPECT_EQ(shown.mid(0, 2), (QStringList{"TIRVO2022", "Hilfe"}));
    // German for the player, from the first heading on
    for (const char* word : {"Hauptfenster", "Spielscheinnummern", "Eurozahlen", "Gewinne"})
        EXPECT_TRUE(shown.contains(word)) << word;
    for (const char* developer : {"Arbeitskopie", "LADEFEHLER", "EXPANDER", "Systempaket"})
        EXPECT_FALSE(shown.join(' ').contains(developer)) << developer;
}

// A manual that cannot be read is told in one box with the true reason, and
// the window names it with the document: a folder, a pipe or a file too
// large at its name, or none there.
TEST_F(HelpWindow, AManualThatCannotBeReadIsNamedWithTheDocument)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> plant;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directories(p); }, "Ordner"},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "Pipe"},
        {"a file too large",
         [](const std::string& p) {
             WriteFile(p, "# Hilfe\n");
             fs::resize_file(p, uint64_t{64} << 20);
         },
         "MB"},
        {"nothing", [](const std::string&) {}, "nicht gefunden"},
    };
    ::setenv("TIRVO_TEST_LOG", tmp("modals.log").c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(manual());
        fs::remove(tmp("modals.log"));
        c.plant(manual());
        TestResponder::Push("msgbox OK");
        frmHilfe f(manual(), document());
        EXPECT_EQ(TestResponder::Pending(), 0u) << "the box was shown";
        const std::string boxes = ReadFile(tmp("modals.log"));
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), '\n'), 1) << boxes;
        EXPECT_NE(boxes.find(c.reason), std::string::npos) << boxes;
        const QString shown = ctl::Named<QTextBrowser>(f, "txtHilfe")->toPlainText();
        EXPECT_TRUE(shown.contains(QString::fromStdString("Die Hilfe " + manual() + " kann nicht gelesen werden.")))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromStdString(document())));
    }
    fs::remove_all(manual());
    ::unsetenv("TIRVO_TEST_LOG");
}

// The desktop's PDF viewer is looked up while the window answers and started
// without waiting for it: the note says to whom the document went while the
// viewer still runs, or at once that none is there, with the document's place.
TEST_F(HelpWindow, TheDocumentGoesToTheDesktopsViewerWithoutWaiting)
{
    WriteFile(manual(), "# Handbuch\n");
    WriteFile(document(), "%PDF-1.4\n");
    const std::string runs = "exec sleep 600";
    const std::string pdf = "MimeType=application/pdf;\n";
    const struct {
        const char* what;
        std::string mimeapps;
        std::vector<std::pair<std::string, std::string>> entries;
        std::vector<std::string> asked;  // the words the viewer was given
        const char* note;                // how the note begins
    } cases[] = {
        {"the default viewer, still open",
         "[Default Applications]\napplication/pdf=gone.desktop;lies.desktop\n",
         {{"lies.desktop", entry("Betrachter", "\"" + viewer("mein lies", runs) + "\" --seite=1 %U", pdf)},
          {"gone.desktop", entry("Fort", tmp("bin/fehlt") + " %f")}},
         {"--seite=1", document()},
         "Die Hilfe als PDF wurde an „Betrachter“ übergeben."},
        {"no default: the entry that names the type, the file behind its words",
         "[Removed Associations]\napplication/pdf=b.desktop;\n",
         {{"a.desktop", entry("Text", viewer("text", runs), "MimeType=text/plain;\n")},
          {"b.desktop", entry("Entfernt", viewer("entfernt", runs), pdf)},
          {"c.desktop", entry("Lies", viewer("lies", runs) + " --neu", pdf)}},
         {"--neu", document()},
         "Die Hilfe als PDF wurde an „Lies“ übergeben."},
        {"an added program, a hidden one passed over",
         "[Added Associations]\napplication/pdf=versteckt.desktop;da.desktop;\n",
         {{"versteckt.desktop", entry("Versteckt", viewer("versteckt", runs), "Hidden=true\n")},
          {"da.desktop", entry("Da", viewer("da", runs) + " %f")}},
         {document()},
         "Die Hilfe als PDF wurde an „Da“ übergeben."},
        {"no viewer", "", {{"a.desktop", entry("Text", viewer("text", runs), "MimeType=text/plain;\n")}}, {},
         "Kein Programm zeigt PDF-Dateien an. Die Hilfe als PDF liegt hier: "},
        {"a viewer that cannot start", "[Default Applications]\napplication/pdf=kaputt.desktop\n",
         {{"kaputt.desktop", entry("Kaputt", kaputt() + " %f")}}, {},
         "„Kaputt“ ließ sich nicht starten. Die Hilfe als PDF liegt hier: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(tmp("asked.txt"));
        desktop(c.mimeapps, c.entries);
        frmHilfe f(manual(), document());
        f.show();
        auto* note = ctl::Named<QLabel>(f, "lblHinweis");
        ctl::Named<QPushButton>(f, "cmdPdf")->click();
        // until the lookup has answered and the window has seen it
        while (note->text().contains("gestartet"))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_TRUE(note->isVisibleTo(&f));
        EXPECT_TRUE(note->text().startsWith(QString::fromUtf8(c.note))) << note->text().toStdString();
        if (c.asked.empty()) {
            EXPECT_TRUE(note->text().contains(QString::fromStdString(document())));
            continue;
        }
        // the viewer runs on (it sleeps): it got its words all the same
        while (asked().size() < c.asked.size() || !ReadFile(tmp("asked.txt")).ends_with('\n'))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_EQ(asked(), c.asked);
    }
}

// A viewer still open when the window closes runs on and is collected when it
// ends: no defunct process stays behind the program.
TEST_F(HelpWindow, AViewerLeftOpenLeavesNoDefunctProcess)
{
    WriteFile(manual(), "# Handbuch\n");
    WriteFile(document(), "%PDF-1.4\n");
    desktop("[Default Applications]\napplication/pdf=v.desktop\n",
            {{"v.desktop", entry("V", viewer("v", "echo $$ > '" + tmp("pid.txt") + "'\nexec sleep 600") + " %f")}});
    {
        frmHilfe f(manual(), document());
        f.show();
        ctl::Named<QPushButton>(f, "cmdPdf")->click();
        // a second click while the first is under way looks up no second viewer
        ctl::Named<QPushButton>(f, "cmdPdf")->click();
        // the stand-in makes the file before its line is in it
        while (!fs::exists(tmp("pid.txt")) || !ReadFile(tmp("pid.txt")).ends_with('\n'))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_TRUE(f.CloseAsAsked()) << "the window closes while the viewer runs";
    }
    EXPECT_EQ(ReadFile(tmp("asked.txt")), document() + "\n");
    const int pid = std::stoi(ReadFile(tmp("pid.txt")));
    ::kill(pid, SIGKILL);
    // collected by the program once it ended: its entry goes, no zombie stays
    const std::string entry = "/proc/" + std::to_string(pid);
    for (int i = 0; i < 600 && fs::exists(entry); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(entry)) << "a defunct viewer stays behind";
}

} // namespace
} // namespace test_frmHilfe_cases
