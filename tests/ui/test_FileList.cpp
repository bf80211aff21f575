// The file list: the files of a folder that match patterns without regard to
// case, the folder change that refuses a missing folder, single and multi
// selection, the selection kept over a refresh, and mouse buttons.
#include "TestEnv.h"

#include "platform/ui/DirList.h"
#include "platform/ui/FileList.h"
#include "platform/ui/TestScript.h"

#include <QMouseEvent>
#include <QApplication>

#include <filesystem>

namespace test_FileList_cases {
namespace {

class FileListTest : public testenv::ProgramFolderTest {
protected:
    std::string folder;
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        folder = tmp("Systeme");
        std::filesystem::create_directories(folder + "/Sub.txt");
        for (const char* n : {"b.TXT", "a.txt", "C.Txt", "LISTE.QX1", "liste.qxt", "x.qx", "notes.doc", "y.tmp"})
            testenv::WriteFile(folder + "/" + n, "1");
    }
    QStringList names(const ui::FileList& l)
    {
        QStringList out;
        for (int i = 0; i < l.ListCount(); ++i)
            out << l.List(i);
        return out;
    }
};

TEST_F(FileListTest, PatternsMatchWithoutRegardToCase)
{
    const struct {
        const char* pattern;
        QStringList expected;
    } cases[] = {
        {"*.TXT", {"a.txt", "b.TXT", "C.Txt"}},   // folders never listed
        {"*.txt;*.QX?", {"a.txt", "b.TXT", "C.Txt", "LISTE.QX1", "liste.qxt"}},
        {"*.qx?", {"LISTE.QX1", "liste.qxt"}},    // "?" is exactly one character
        {"", {"a.txt", "b.TXT", "C.Txt", "LISTE.QX1", "liste.qxt", "notes.doc", "x.qx", "y.tmp"}},
    };
    for (const auto& c : cases) {
        ui::FileList l;
        l.SetPattern(c.pattern);
        ASSERT_TRUE(l.SetPath(QString::fromStdString(folder)));
        EXPECT_EQ(names(l), c.expected) << c.pattern;
    }
    EXPECT_TRUE(ui::MatchesPattern("Garantie.TXT", "*.tm?;*.txt"));
    EXPECT_FALSE(ui::MatchesPattern("Garantie.TXT.bak", "*.txt"));
}

TEST_F(FileListTest, MissingFolderLeavesTheListAsItWas)
{
    ui::FileList l;
    l.SetPattern("*.txt");
    ASSERT_TRUE(l.SetPath(QString::fromStdString(folder + "/")));
    EXPECT_EQ(l.Path().toStdString(), folder);   // no trailing separator
    EXPECT_FALSE(l.SetPath(QString::fromStdString(folder + "/gone")));
    EXPECT_FALSE(l.SetPath("   "));
    EXPECT_FALSE(l.SetPath(QString::fromStdString(folder + "/a.txt")));   // a file is no folder
    EXPECT_EQ(l.Path().toStdString(), folder);
    EXPECT_EQ(l.ListCount(), 3);
}

TEST_F(FileListTest, SelectionSingleAndMultipleAndOverRefresh)
{
    ui::FileList l;
    l.setObjectName("fileDateiLaden");
    l.SetPattern("*.txt");
    l.SetPath(QString::fromStdString(folder));
    l.show();   // a script acts only on what is on the screen
    int clicks = 0;
    l.onClick = [&] { ++clicks; };

    // single: a second pick replaces the first
    EXPECT_TRUE(ui::TestScript::Perform(&l, "select fileDateiLaden 0").isEmpty());
    EXPECT_TRUE(ui::TestScript::Perform(&l, "select fileDateiLaden 2").isEmpty());
    EXPECT_FALSE(l.Selected(0));
    EXPECT_TRUE(l.Selected(2));
    EXPECT_EQ(l.FileName(), "C.Txt");

    // multi: picks add up, a second pick of one entry drops it
    l.SetMultiSelect(true);
    for (const char* line : {"select fileDateiLaden 0", "select fileDateiLaden 1", "select fileDateiLaden 2"})
        EXPECT_TRUE(ui::TestScript::Perform(&l, line).isEmpty()) << line;
    EXPECT_TRUE(l.Selected(0));
    EXPECT_TRUE(l.Selected(1));
    EXPECT_FALSE(l.Selected(2));
    EXPECT_EQ(l.ListIndex(), 2);
    EXPECT_EQ(clicks, 5);
    EXPECT_FALSE(ui::TestScript::Perform(&l, "select fileDateiLaden 7").isEmpty());

    // a new file and a vanished one: the rest keeps its selection
    testenv::WriteFile(folder + "/0.txt", "1");
    std::filesystem::remove(folder + "/a.txt");
    l.Refresh();
    EXPECT_EQ(names(l), (QStringList{"0.txt", "b.TXT", "C.Txt"}));
    EXPECT_EQ((*l.ScriptDump()), (QStringList{"0\t0.txt", "1\tb.TXT", "0\tC.Txt"}));
}

TEST_F(FileListTest, MouseButtonsAreReported)
{
    ui::FileList l;
    l.SetPattern("*.txt");
    l.SetPath(QString::fromStdString(folder));
    l.resize(200, 200);
    l.show();
    std::vector<std::pair<char, int>> events;
    int clicks = 0;
    l.onMouseDown = [&](int b) { events.push_back({'d', b}); };
    l.onMouseUp = [&](int b) { events.push_back({'u', b}); };
    l.onClick = [&] { ++clicks; };
    const QPoint p = l.visualItemRect(l.item(1)).center();
    auto click = [&](Qt::MouseButton b) {
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(p), l.viewport()->mapToGlobal(QPointF(p)), b,
                          t == QEvent::MouseButtonPress ? Qt::MouseButtons(b) : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(l.viewport(), &e);
        }
    };
    click(Qt::RightButton);
    EXPECT_EQ(l.ListIndex(), -1);   // the right button picks nothing
    EXPECT_EQ(clicks, 0);
    click(Qt::LeftButton);
    EXPECT_EQ(l.FileName(), "b.TXT");
    EXPECT_EQ(clicks, 1);
    const std::vector<std::pair<char, int>> expected{
        {'d', Qt::RightButton}, {'u', Qt::RightButton}, {'d', Qt::LeftButton}, {'u', Qt::LeftButton}};
    EXPECT_EQ(events, expected);
}

// The folder list: the chain down to the current folder, then its
// subfolders; opening an entry moves there and the tied file list follows;
// a missing folder changes nothing.
TEST_F(FileListTest, FolderListDrivesTheFileList)
{
    std::filesystem::create_directories(folder + "/aaa/tief");
    testenv::WriteFile(folder + "/aaa/M.QXT", "1");
    ui::DirList d;
    ui::FileList f;
    f.SetPattern("*.qxt");
    d.SetFileList(&f);
    int changes = 0;
    d.onChange = [&] { ++changes; };
    ASSERT_TRUE(d.SetPath(QString::fromStdString(folder)));
    EXPECT_EQ(names(f), QStringList{"liste.qxt"});
    EXPECT_EQ(changes, 1);
    const int n = d.count();
    ASSERT_GE(n, 3);
    EXPECT_EQ(d.EntryPath(n - 2), QString::fromStdString(folder + "/aaa"));
    EXPECT_EQ(d.EntryPath(n - 1), QString::fromStdString(folder + "/Sub.txt"));
    EXPECT_EQ(d.currentRow(), n - 3) << "the current folder's own entry";

    ASSERT_TRUE(d.ScriptSelect(n - 2));
    EXPECT_EQ(d.Path(), QString::fromStdString(folder + "/aaa"));
    EXPECT_EQ(f.Path(), d.Path());
    EXPECT_EQ(names(f), QStringList{"M.QXT"});
    EXPECT_EQ(d.EntryPath(d.count() - 1), QString::fromStdString(folder + "/aaa/tief"));
    // up again through the chain
    ASSERT_TRUE(d.ScriptSelect(d.count() - 3));
    EXPECT_EQ(d.Path(), QString::fromStdString(folder));
    EXPECT_EQ(changes, 3);

    EXPECT_FALSE(d.SetPath(QString::fromStdString(folder + "/fehlt")));
    EXPECT_EQ(d.Path(), QString::fromStdString(folder));
    EXPECT_EQ(changes, 3);
}

} // namespace

} // namespace test_FileList_cases
