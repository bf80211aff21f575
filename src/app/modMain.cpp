#include "app/modMain.h"

#include "app/frmMain.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/TestLog.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QTimer>
#include <cstdlib>

namespace modMain {

namespace {
frmMain* gMainWindow = nullptr;
}

bool Main(const std::string& commandLine)
{
    gVersion = TIRVO_VERSION;
    platform::EnsureFolder(platform::ProgramFolder());
    gMainWindow = new frmMain(commandLine);
    gMainWindow->setAttribute(Qt::WA_DeleteOnClose);
    gMainWindow->show();
    return true;
}

int Run(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("TIRVO2022");
    ui::InstallModalHandlers();
    SetDoEventsHook([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });

    platform::modal::TestResponder::LoadFromEnvironment();
    platform::modal::TestResponder::SetUnanswered([](const std::string&) { std::_Exit(3); });

    // The command line is one path (which may hold blanks) or a keyword.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    if (!Main(commandLine))
        return 0;
    if (const char* c = std::getenv("TIRVO_TEST_CLOSE_AFTER_START"); c && *c == '1')
        QTimer::singleShot(0, [] {
            if (gMainWindow)
                gMainWindow->close();
        });
    return app.exec();
}

} // namespace modMain
