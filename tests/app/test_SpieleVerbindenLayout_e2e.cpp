// The join window as it opens: its title whole and its drive box showing
// the volume of its folder list.
#include "E2E.h"

#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>

namespace test_SpieleVerbindenLayout_e2e_cases {
namespace {

using namespace testenv;

class SpieleVerbindenLayoutE2E : public ProgramE2E {};

// pixels of text: much darker than the box's background
bool ShowsText(const QImage& box)
{
    const int textPart = box.width() * 2 / 3;   // left of the drop-down arrow
    for (int y = 2; y < box.height() - 2; ++y)
        for (int x = 4; x < textPart; ++x)
            if (qGray(box.pixel(x, y)) < 100)
                return true;
    return false;
}

TEST_F(SpieleVerbindenLayoutE2E, TheTitleFitsAndTheDriveBoxShowsADrive)
{
    usePreparedProgramFolder();
    const std::string title = tmp("title.txt"), window = tmp("window.png"), drive = tmp("drive.png");
    WriteFile(tmp("script.txt"),
              platform::JoinCrLf({"key frmMain Escape", "click mnuEdit(5)", "dump frmSpieleVerbinden " + title,
                                  "shot frmSpieleVerbinden " + window, "shot sevDrive " + drive, "click cmdBeenden"}));
    const Result r = start({}, {}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const QString caption = QString::fromStdString(ReadFile(title)).trimmed();
    ASSERT_TRUE(caption.contains("TIPPLISTEN VERBINDEN")) << caption.toStdString();
    const QImage w(QString::fromStdString(window)), d(QString::fromStdString(drive));
    ASSERT_FALSE(w.isNull());
    ASSERT_FALSE(d.isNull());
    // the frame's buttons take room beside the title too
    const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
    EXPECT_GT(w.width(), titleFont.horizontalAdvance(caption) + 100) << caption.toStdString();
    EXPECT_TRUE(ShowsText(d)) << "the drive box is empty";
}

} // namespace
} // namespace test_SpieleVerbindenLayout_e2e_cases
