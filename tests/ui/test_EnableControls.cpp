// Locking a window around a long run, and the busy guard built on it.
#include "TestEnv.h"

#include "platform/ui/EnableControls.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace test_EnableControls_cases {
namespace {

TEST(EnableControls, LocksEveryControlAndLeavesThePointer)
{
    ui::Form w;
    auto* label = new QLabel("Text", &w);
    auto* frame = new QGroupBox(&w);
    auto* check = new QCheckBox(frame);
    auto* stop = new QPushButton("Stop", &w);
    auto* run = new QPushButton("Start", &w);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    modDateiOperationen::EnableControls(&w, false);
    for (QWidget* c : {static_cast<QWidget*>(label), static_cast<QWidget*>(frame), static_cast<QWidget*>(check),
                       static_cast<QWidget*>(stop), static_cast<QWidget*>(run)})
        EXPECT_FALSE(c->isEnabled()) << c->metaObject()->className();
    EXPECT_NE(QApplication::overrideCursor(), nullptr) << "locking leaves the hourglass";
    modDateiOperationen::EnableControls(&w, true);
    EXPECT_TRUE(check->isEnabled());
    EXPECT_TRUE(run->isEnabled());
    EXPECT_NE(QApplication::overrideCursor(), nullptr) << "the pointer is the run scope's, unlocking leaves it";
    QApplication::restoreOverrideCursor();

    // the busy guard keeps the stop button usable; a pointer set before it
    // is still there after it
    QApplication::setOverrideCursor(Qt::CrossCursor);
    w.SetBusy(true, stop);
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_FALSE(run->isEnabled());
    EXPECT_TRUE(w.IsBusy());
    w.SetBusy(false);
    EXPECT_TRUE(run->isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace

} // namespace test_EnableControls_cases
