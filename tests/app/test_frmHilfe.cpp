// The help window in this process, offscreen: the help rendered, opened at a
// window's section, its own links, the help document printed from the same
// text and handed to the desktop without waiting, and no process left behind.
#include "Pdf.h"
#include "TestEnv.h"
#include "WindowControls.h"

#include "app/HelpManual.h"
#include "app/frmHilfe.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextFragment>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>
#include <sys/wait.h>

namespace test_frmHilfe_cases {
namespace {

namespace fs = std::filesystem;
using namespace testenv;

class HelpWindow : public ProgramFolderTest {
protected:
    std::string manual() const { return tmp("Hilfe.md"); }
    std::string document() const { return tmp("QXHelp.pdf"); }
    // an xdg-open that notes what it was given and then does `then`, beside
    // an xdg-mime that names `pdfProgram` as the desktop's PDF viewer
    void desktop(const std::string& then, const std::string& pdfProgram = "viewer.desktop")
    {
        const std::string bin = tmp("bin");
        fs::create_directories(bin);
        WriteFile(bin + "/xdg-open", "#!/bin/sh\necho \"$1\" >> '" + tmp("asked.txt") + "'\n" + then + "\n");
        fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
        WriteFile(bin + "/xdg-mime", "#!/bin/sh\n[ \"$1 $2 $3\" = 'query default application/pdf' ] && echo '" +
                                         pdfProgram + "'\nexit 0\n");
        fs::permissions(bin + "/xdg-mime", fs::perms::owner_all);
        if (path_.empty())
            path_ = std::getenv("PATH");
        ::setenv("PATH", (bin + ":" + path_).c_str(), 1);
    }
    // the shipped help: the text the window shows and the document printed from it
    static std::string shippedText() { return std::string(TIRVO_SHARE_DIR) + "/Hilfe/Hilfe.md"; }
    static std::string shippedDocument() { return std::string(TIRVO_SHARE_DIR) + "/Hilfe/QXHelp.pdf"; }
    // the block at the top of the shown part of the text
    static QString topBlock(QTextBrowser* view) { return view->cursorForPosition(QPoint(4, 4)).block().text(); }
    void TearDown() override
    {
        if (!path_.empty())
            ::setenv("PATH", path_.c_str(), 1);
        ProgramFolderTest::TearDown();
    }
    std::string path_;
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
        if (bar->value() < bar->maximum())
            EXPECT_EQ(topBlock(view).toStdString(), s->heading);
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
        if (b.blockFormat().headingLevel() > 0)
            EXPECT_TRUE(anchors.insert(helpfiles::HeadingAnchor(b.text().toStdString())).second)
                << "two headings lead to one anchor: " << b.text().toStdString();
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

TEST_F(HelpWindow, AManualThatCannotBeReadIsNamedWithTheDocument)
{
    fs::create_directories(manual());
    frmHilfe f(manual(), document());
    const QString shown = ctl::Named<QTextBrowser>(f, "txtHilfe")->toPlainText();
    EXPECT_TRUE(shown.contains(QString::fromStdString("keine gewöhnliche Datei: " + manual()))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromStdString(document())));
}

// The window answers while the desktop looks for a viewer; when it has none
// the window says so before xdg-open is asked (which may search for a
// minute), and when none takes the document, it says where it lies.
TEST_F(HelpWindow, TheDocumentGoesToTheDesktopWithoutWaiting)
{
    WriteFile(manual(), "# Handbuch\n");
    WriteFile(document(), "%PDF-1.4\n");
    const struct {
        const char* what;
        const char* then;
        const char* viewer;  // what the desktop names for PDF files
        bool asked;          // whether xdg-open gets the document
        const char* note;    // what the window says once xdg-open ended
    } cases[] = {{"a viewer", "exit 0", "viewer.desktop", true, ""},
                 {"no program for PDF files", "exit 3", "viewer.desktop", true, "Kein Programm zeigt PDF-Dateien an."},
                 {"no viewer set", "exec sleep 600", "", false, "Kein Programm zeigt PDF-Dateien an."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(tmp("asked.txt"));
        desktop(c.then, c.viewer);
        frmHilfe f(manual(), document());
        f.show();
        auto* note = ctl::Named<QLabel>(f, "lblHinweis");
        ctl::Named<QPushButton>(f, "cmdPdf")->click();
        // until the desktop has answered and the window has seen it
        while (note->text().contains("gestartet"))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_EQ(fs::exists(tmp("asked.txt")) ? ReadFile(tmp("asked.txt")) : "", c.asked ? document() + "\n" : "");
        if (*c.note) {
            EXPECT_TRUE(note->isVisibleTo(&f));
            EXPECT_TRUE(note->text().startsWith(c.note)) << note->text().toStdString();
            EXPECT_TRUE(note->text().contains(QString::fromStdString(document())));
        } else {
            EXPECT_FALSE(note->isVisibleTo(&f));
        }
    }
}

// A viewer or desktop still busy when the window closes is left running and
// collected when it ends: no defunct process stays behind the program.
TEST_F(HelpWindow, AHangingDesktopLeavesTheWindowAnsweringAndNoDefunctProcess)
{
    WriteFile(manual(), "# Handbuch\n");
    WriteFile(document(), "%PDF-1.4\n");
    desktop("echo $$ > '" + tmp("pid.txt") + "'\nexec sleep 600");
    {
        frmHilfe f(manual(), document());
        f.show();
        ctl::Named<QPushButton>(f, "cmdPdf")->click();
        auto* note = ctl::Named<QLabel>(f, "lblHinweis");
        EXPECT_EQ(note->text().toStdString(), "Der PDF-Betrachter wird gestartet …");
        // a second click while the first is under way asks no second viewer
        ctl::Named<QPushButton>(f, "cmdPdf")->click();
        // the stand-in makes the file before its line is in it
        while (!fs::exists(tmp("pid.txt")) || !ReadFile(tmp("pid.txt")).ends_with('\n'))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_TRUE(f.CloseAsAsked()) << "the window closes while xdg-open still runs";
    }
    EXPECT_EQ(ReadFile(tmp("asked.txt")), document() + "\n");
    const int pid = std::stoi(ReadFile(tmp("pid.txt")));
    ::kill(pid, SIGKILL);
    // collected by the program once it ended: its entry goes, no zombie stays
    const std::string entry = "/proc/" + std::to_string(pid);
    for (int i = 0; i < 600 && fs::exists(entry); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(entry)) << "a defunct xdg-open stays behind";
}

} // namespace
} // namespace test_frmHilfe_cases
