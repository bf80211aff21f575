// The help window in this process, offscreen: the manual rendered, its own
// links, and the help document handed to the desktop without waiting.
#include "TestEnv.h"
#include "WindowControls.h"

#include "app/HelpManual.h"
#include "app/frmHilfe.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>

#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace test_frmHilfe_cases {
namespace {

namespace fs = std::filesystem;
using namespace testenv;

class HelpWindow : public ProgramFolderTest {
protected:
    std::string manual() const { return tmp("manual.md"); }
    std::string document() const { return tmp("QXHelp.pdf"); }
    // an xdg-open that notes what it was given and then does `then`
    void desktop(const std::string& then)
    {
        const std::string bin = tmp("bin");
        fs::create_directories(bin);
        WriteFile(bin + "/xdg-open", "#!/bin/sh\necho \"$1\" >> '" + tmp("asked.txt") + "'\n" + then + "\n");
        fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
        path_ = std::getenv("PATH");
        ::setenv("PATH", (bin + ":" + path_).c_str(), 1);
    }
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
                 {"Gewinne (1)", "gewinne-1"}};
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
    // a link out of the manual opens nothing
    emit view->anchorClicked(QUrl("https://example.invalid/x"));
    EXPECT_EQ(view->textCursor().block().text(), "Das Ende");
}

TEST_F(HelpWindow, AManualThatCannotBeReadIsNamedWithTheDocument)
{
    fs::create_directories(manual());
    frmHilfe f(manual(), document());
    const QString shown = ctl::Named<QTextBrowser>(f, "txtHilfe")->toPlainText();
    EXPECT_TRUE(shown.contains(QString::fromStdString("keine gewöhnliche Datei: " + manual()))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromStdString(document())));
}

// The window answers while xdg-open looks for a viewer; when none takes the
// document, the window says where it lies.
TEST_F(HelpWindow, TheDocumentGoesToTheDesktopWithoutWaiting)
{
    WriteFile(manual(), "# Handbuch\n");
    WriteFile(document(), "%PDF-1.4\n");
    const struct {
        const char* what;
        const char* then;
        const char* note;  // what the window says once xdg-open ended
    } cases[] = {{"a viewer", "exit 0", ""},
                 {"no program for PDF files", "exit 3", "Kein Programm zeigt PDF-Dateien an."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(tmp("asked.txt"));
        desktop(c.then);
        frmHilfe f(manual(), document());
        f.show();
        auto* note = ctl::Named<QLabel>(f, "lblHinweis");
        ctl::Named<QPushButton>(f, "cmdPdf")->click();
        // until xdg-open has ended and the window has seen it
        while (note->text().contains("gestartet"))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_EQ(ReadFile(tmp("asked.txt")), document() + "\n");
        if (*c.note) {
            EXPECT_TRUE(note->isVisibleTo(&f));
            EXPECT_TRUE(note->text().startsWith(c.note)) << note->text().toStdString();
            EXPECT_TRUE(note->text().contains(QString::fromStdString(document())));
        } else {
            EXPECT_FALSE(note->isVisibleTo(&f));
        }
        ::setenv("PATH", path_.c_str(), 1);
    }
}

TEST_F(HelpWindow, AHangingDesktopLeavesTheWindowAnswering)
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
        EXPECT_TRUE(f.CloseAsAsked()) << "the window closes while xdg-open still runs";
    }
    // the stand-in makes the file before its line is in it
    while (!fs::exists(tmp("asked.txt")) || !ReadFile(tmp("asked.txt")).ends_with('\n'))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(ReadFile(tmp("asked.txt")), document() + "\n");
    // the test's own stand-in goes with the test
    while (!fs::exists(tmp("pid.txt")) || ReadFile(tmp("pid.txt")).empty())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ::kill(std::stoi(ReadFile(tmp("pid.txt"))), SIGKILL);
}

} // namespace
} // namespace test_frmHilfe_cases
