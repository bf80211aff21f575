/*
 * Runs the GUI tests under one QApplication, offscreen unless QT_QPA_PLATFORM is already set, with
 * modal handlers and event processing installed beforehand.
 */
#include "core/DoEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RunScope.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ui::InstallModalHandlers();
    SetDoEventsHook([] { QCoreApplication::processEvents(); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
