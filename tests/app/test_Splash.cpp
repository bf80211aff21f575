// The splash window and the start's handling of a failed library check.
#include "TestEnv.h"
#include "WindowControls.h"
#include "app/frmSplash.h"
#include "app/modMain.h"
#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

namespace test_Splash_cases {
namespace {

// The empty subclass only gives these tests a suite name of their own; the temporary folder behind
// tmp() comes from the base fixture.
class Splash : public testenv::ProgramFolderTest {};

// Both helpers are called on the class itself, so the label texts can be checked without building
// a window.
TEST_F(Splash, TextsOfTheLabels)
{
    struct Case { const char* in; const char* want; };
    const Case versions[] = {{"3.1.27", "Version 3.1.27"}, {"22.1.0", "Version 22.1.0"}};
    for (const Case& c : versions)
        EXPECT_EQ(frmSplash::VersionText(c.in), c.want);
    // Each capital E becomes a euro sign and a small e stays: "QXE2EE" holds three capitals and
    // gives "QX€2€€", while "eEe" changes in the middle only. An empty name stays empty.
    const Case names[] = {
        {"TIRVO2022", "TIRVO2022"}, {"EuroJackpot", "€uroJackpot"}, {"QXE2EE", "QX€2€€"}, {"eEe", "e€e"}, {"", ""},
    };
    for (const Case& c : names)
        EXPECT_EQ(frmSplash::ProductName(c.in), c.want) << c.in;
}

// gVersion is set before Form_Load so that the version label can show it. Layout and fonts are
// checked first, because the click at the end unloads the window.
TEST_F(Splash, BorderlessCentredWindowWhosePictureClickShowsTheMainWindow)
{
    gVersion = "3.1.27";
    int shown = 0;
    // The splash deletes itself after the click, so the test must not delete it. QPointer turns
    // null when that happens, where a plain pointer would dangle.
    QPointer<frmSplash> s = new frmSplash([&] { ++shown; });
    s->Form_Load();
    s->show();
    QCoreApplication::processEvents();

    EXPECT_TRUE(s->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(s->windowType() == Qt::SplashScreen);
    EXPECT_EQ(s->size(), QSize(Twips::ToPixels(8865), Twips::ToPixels(4470)));
    // Centres are whole pixels, so rounding may shift them a little; a distance of 2, both axes
    // added, is allowed. Without a primary screen the check is left out.
    if (QScreen* scr = QGuiApplication::primaryScreen()) {
        EXPECT_LE((s->geometry().center() - scr->availableGeometry().center()).manhattanLength(), 2);
    }
    QLabel* picture = ctl::Named<QLabel>(*s, "Picture1");
    QLabel* product = ctl::Named<QLabel>(*s, "lblProductName");
    EXPECT_FALSE(picture->pixmap().isNull()) << "a picture of its own";
    EXPECT_EQ(picture->width(), Twips::ToPixels(8895));
    EXPECT_EQ(ctl::Named<QLabel>(*s, "lblVersion")->text(), "Version 3.1.27");
    EXPECT_EQ(product->text(), "TIRVO2022");
    EXPECT_EQ(product->font().family(), "Arial");
    EXPECT_EQ(product->font().pointSize(), 36);
    EXPECT_TRUE(product->font().bold());
    EXPECT_EQ(product->parentWidget(), picture) << "the labels stand on the picture";

    // a press and release on the picture is its click
    const QPointF at(20, 20);
    // In Qt the last button argument is the state after the event: the left button is held after
    // the press, and nothing is held after the release.
    QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // sendEvent delivers at once, so the counter can be read between press and release to tell a
    // click from a mere press.
    QApplication::sendEvent(picture, &press);
    EXPECT_EQ(shown, 0) << "not on the press alone";
    QApplication::sendEvent(picture, &release);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer is back";
    // Qt leaves deleteLater requests waiting while no event loop runs, and processEvents does not
    // carry them out here. Sending the DeferredDelete events by hand makes the deletion happen
    // before the pointer is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.isNull()) << "the splash is unloaded after the click";
}

TEST_F(Splash, FailedLibraryCheckShowsTheLogAndStops)
{
    gVersion = "22.1.0";
    const std::string testLog = tmp("test.log");
    ::setenv("TIRVO_TEST_LOG", testLog.c_str(), 1);
    // A single answer is queued for the two checks below: the failing one uses it up, and the
    // passing one must show no box.
    platform::modal::TestResponder::Push("msgbox OK");
    // The first entry finds exactly the version it asks for and passes; the second finds none at
    // all, which counts as missing.
    const std::vector<modMain::Component> table = {
        {"libQt6Core.so.6", "libqt6core6", "6.4.0", [] { return std::optional<std::string>("6.4.0"); }},
        {"libcurl.so.4", "libcurl4", "7.88.0", [] { return std::optional<std::string>(); }},
    };
    EXPECT_FALSE(modMain::StartCheck(table));
    EXPECT_TRUE(modMain::StartCheck({table[0]})) << "nothing is shown when all pass";
    ::unsetenv("TIRVO_TEST_LOG");
    std::string log = testenv::ReadFile(testLog);
    // rfind with start position 0 matches only at the beginning, so this is a "starts with" test.
    EXPECT_EQ(log.rfind("msgbox\tTIRVO2022 22.1.0 konnte nicht gestartet werden!\tDiverse Komponenten fehlen", 0), 0u)
        << log;
    EXPECT_NE(log.find("Die Datei libcurl.so.4 (Paket libcurl4) ist nicht im Bibliotheksverzeichnis vorhanden!"),
              std::string::npos)
        << log;
    // Breaks inside a box's text are logged as a backslash and an n, so one real line end stands
    // for one box.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one box";
}

// A check that fails itself: its notice first, then the log's box.
TEST_F(Splash, ACheckThatFailsItselfSaysSoBeforeTheLog)
{
    gVersion = "22.1.0";
    const std::string testLog = tmp("test.log");
    ::setenv("TIRVO_TEST_LOG", testLog.c_str(), 1);
    platform::modal::TestResponder::Push("msgbox OK");
    platform::modal::TestResponder::Push("msgbox OK");
    // The probe throws an int, not a std::exception, so a handler for standard exceptions alone
    // would let it through.
    const std::vector<modMain::Component> table = {
        {"libQt6Core.so.6", "libqt6core6", "6.4.0", []() -> std::optional<std::string> { throw 1; }},
    };
    EXPECT_FALSE(modMain::StartCheck(table));
    ::unsetenv("TIRVO_TEST_LOG");
    const auto lines = platform::SplitLines(testenv::ReadFile(testLog));
    // The lines are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(lines.size(), 2u) << testenv::ReadFile(testLog);
    EXPECT_EQ(lines[0], "msgbox\tTIRVO2022\tBeim Prüfen der Laufzeitbibliotheken ist ein Fehler aufgetreten.");
    EXPECT_EQ(lines[1].rfind("msgbox\tTIRVO2022 22.1.0 konnte nicht gestartet werden!\tDiverse Komponenten fehlen", 0),
              0u)
        << lines[1];
}

} // namespace

} // namespace test_Splash_cases
