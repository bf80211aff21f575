#include "GridShot.h"
#include "TestEnv.h"

#include "platform/Picture.h"
#include "platform/VolumeLabels.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridPictures.h"

#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTableView>

#include <filesystem>
#include <vector>

#include <sys/stat.h>

namespace test_GridPictures_cases {
namespace {

using ui::Grid;

QIcon Solid(const QColor& c)
{
    QPixmap p(16, 16);
    p.fill(c);
    return QIcon(p);
}

int PixelsOf(Grid& g, int row, int col, const QColor& c)
{
    return testenv::CountPixels(testenv::CellShot(g, row, col), [&](const QColor& p) { return testenv::Near(p, c); });
}

// Where in the cell the picture lies: the centre of its pixels of colour c,
// relative to the cell's centre.
QPoint PictureOffset(Grid& g, int row, int col, const QColor& c)
{
    const QImage cell = testenv::CellShot(g, row, col);
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (cell.pixelColor(x, y) == c) {
                sx += x;
                sy += y;
                ++n;
            }
    if (n == 0)
        return {9999, 9999};
    // twice the offset, so that an even-sized cell's centre is exact
    return QPoint(static_cast<int>(2 * sx / n) - (cell.width() - 1), static_cast<int>(2 * sy / n) - (cell.height() - 1));
}

struct PictureGrid {
    Grid g;
    int red = 0, blue = 0;
    PictureGrid()
    {
        g.resize(420, 260);
        g.AddColumn("k", "Key", 900);
        g.AddColumn("pic", "", 600);
        g.AddColumn("n", "Nr", 900);
        red = ui::AddPicture(g, Solid(Qt::red));
        blue = ui::AddPicture(g, Solid(Qt::blue));
    }
};

// The list numbers pictures from 1; a cell reports and shows its own
// picture centred, a column's picture fills the cells without one, and
// taking a picture away leaves the cell empty again.
TEST(GridPictures, CellAndColumnPictures)
{
    PictureGrid s;
    EXPECT_EQ(s.red, 1);
    EXPECT_EQ(s.blue, 2);
    EXPECT_EQ(ui::PictureCount(s.g), 2);
    EXPECT_EQ(ui::AddPicture(s.g, QIcon()), 0) << "an empty picture gets no number";
    for (int r = 0; r < 3; ++r)
        s.g.AddItem("k" + QString::number(r));

    ui::SetCellPicture(s.g, 2, 2, s.red);
    EXPECT_EQ(ui::CellPicture(s.g, 2, 2), s.red);
    EXPECT_EQ(ui::CellPicture(s.g, 1, 2), 0);
    EXPECT_GT(PixelsOf(s.g, 2, 2, Qt::red), 150);
    EXPECT_EQ(PixelsOf(s.g, 1, 2, Qt::red), 0);
    EXPECT_EQ(PixelsOf(s.g, 2, 1, Qt::red), 0) << "the picture stays in its cell";
    const QPoint off = PictureOffset(s.g, 2, 2, Qt::red);
    EXPECT_LE(std::abs(off.x()), 2) << "centred across";
    EXPECT_LE(std::abs(off.y()), 2) << "centred down";

    ui::SetColumnPicture(s.g, 2, s.blue);
    EXPECT_EQ(ui::ColumnPicture(s.g, 2), s.blue);
    EXPECT_EQ(ui::ShownPicture(s.g, 1, 2), s.blue);
    EXPECT_EQ(ui::ShownPicture(s.g, 2, 2), s.red) << "the cell's own picture wins";
    EXPECT_GT(PixelsOf(s.g, 1, 2, Qt::blue), 150);
    EXPECT_GT(PixelsOf(s.g, 3, 2, Qt::blue), 150);
    EXPECT_EQ(PixelsOf(s.g, 2, 2, Qt::blue), 0);

    ui::SetCellPicture(s.g, 2, 2, 0);
    ui::SetColumnPicture(s.g, 2, 0);
    EXPECT_EQ(ui::ShownPicture(s.g, 2, 2), 0);
    EXPECT_EQ(PixelsOf(s.g, 2, 2, Qt::red), 0);
    EXPECT_EQ(PixelsOf(s.g, 1, 2, Qt::blue), 0);

    // a number the list does not hold shows nothing, and nothing breaks
    ui::SetCellPicture(s.g, 3, 2, 7);
    EXPECT_EQ(PixelsOf(s.g, 3, 2, Qt::red) + PixelsOf(s.g, 3, 2, Qt::blue), 0);
    ui::SetCellPicture(s.g, 3, 2, s.red);
    ui::ClearPictures(s.g);
    EXPECT_EQ(ui::PictureCount(s.g), 0);
    EXPECT_EQ(PixelsOf(s.g, 3, 2, Qt::red), 0);
}

// A cell with text shows its picture before the text, not over it.
TEST(GridPictures, PictureBesideText)
{
    PictureGrid s;
    s.g.AddItem("abc\t\t12");
    ui::SetCellPicture(s.g, 1, 1, s.red);
    EXPECT_FALSE(s.g.View()->model()->index(0, 0).data(Qt::DecorationRole).isNull());
    EXPECT_GT(PixelsOf(s.g, 1, 1, Qt::red), 100);
    EXPECT_LT(PictureOffset(s.g, 1, 1, Qt::red).x(), -20) << "at the cell's left";
    EXPECT_TRUE(s.g.View()->model()->index(0, 1).data(Qt::DecorationRole).isNull());
}

// A cell's picture goes with its row when the grid is sorted and when rows
// before it are deleted; Clear() drops the column pictures, not the list.
TEST(GridPictures, FollowsSortAndDelete)
{
    PictureGrid s;
    for (const char* k : {"c", "a", "b"})
        s.g.AddItem(k);
    ui::SetCellPicture(s.g, 1, 2, s.red);   // "c"
    ui::SetCellPicture(s.g, 3, 2, s.blue);  // "b"
    s.g.Sort(1);
    ASSERT_EQ(s.g.CellText(3, 1), "c");
    EXPECT_EQ(ui::CellPicture(s.g, 1, 2), 0);
    EXPECT_EQ(ui::CellPicture(s.g, 2, 2), s.blue);
    EXPECT_EQ(ui::CellPicture(s.g, 3, 2), s.red);
    EXPECT_GT(PixelsOf(s.g, 3, 2, Qt::red), 150);

    s.g.SetMultiSelect(true);
    s.g.SelectRow(1);
    s.g.DeleteSelectedRows();
    ASSERT_EQ(s.g.Rows(), 2);
    EXPECT_EQ(ui::CellPicture(s.g, 1, 2), s.blue);
    EXPECT_EQ(ui::CellPicture(s.g, 2, 2), s.red);
    s.g.RemoveRow(1);
    EXPECT_EQ(ui::CellPicture(s.g, 1, 2), s.red);

    ui::SetColumnPicture(s.g, 2, s.blue);
    s.g.Clear();
    s.g.AddColumn("x", "X", 900);
    s.g.AddColumn("y", "Y", 900);
    EXPECT_EQ(ui::ColumnPicture(s.g, 2), 0);
    EXPECT_EQ(ui::PictureCount(s.g), 2);
}

// A virtual grid shows the pictures its program gives on the row request.
TEST(GridPictures, VirtualRowsFromTheProgram)
{
    PictureGrid s;
    s.g.SetVirtualMode(true);
    QObject::connect(&s.g, &Grid::RowDataRequest, [&](ui::GridRow& row) {
        row.Cell(1).text = QString::number(row.row);
        row.Cell(2).picture = row.row % 2 == 0 ? s.red : 0;
    });
    s.g.SetRows(1000);
    EXPECT_EQ(ui::CellPicture(s.g, 4, 2), s.red);
    EXPECT_EQ(ui::CellPicture(s.g, 5, 2), 0);
    EXPECT_GT(PixelsOf(s.g, 2, 2, Qt::red), 150);
    EXPECT_EQ(PixelsOf(s.g, 3, 2, Qt::red), 0);
}

// Pictures from files: the icon file the program writes reads back with
// every size and every pixel's colour and transparency; a missing file or
// one that holds no picture gives no number.
TEST(GridPictures, IconFiles)
{
    testenv::TempDir dir;
    platform::Picture small(16, 16), large(32, 32, {0, 0, 0, 0});
    small.FillRect(0, 0, 16, 8, {200, 20, 30, 255});
    small.FillRect(0, 8, 16, 4, {10, 220, 40, 128});
    large.FillRect(4, 4, 24, 24, {30, 60, 250, 255});
    const std::string ico = platform::EncodeIco({small, large, platform::Picture(300, 300)});
    testenv::WriteFile(dir.file("EYE.ICO"), ico);

    QByteArray bytes(ico.data(), static_cast<qsizetype>(ico.size()));
    QBuffer buf(&bytes);
    QImageReader reader(&buf, "ico");
    ASSERT_EQ(reader.imageCount(), 2) << "a size above 256 is left out";
    for (const platform::Picture* p : {&small, &large}) {
        const QImage img = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(img.width(), p->Width()) << reader.errorString().toStdString();
        ASSERT_EQ(img.height(), p->Height());
        int wrong = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                const platform::Rgba e = p->Pixel(x, y);
                // the reader keeps partly clear pixels premultiplied: a step of rounding
                const int slack = e.a == 255 ? 0 : 1;
                if (c.alpha() != e.a
                    || (e.a > 0
                        && (std::abs(c.red() - e.r) > slack || std::abs(c.green() - e.g) > slack
                            || std::abs(c.blue() - e.b) > slack)))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << p->Width();
        reader.jumpToNextImage();
    }

    Grid g;
    EXPECT_EQ(ui::LoadPicture(g, dir.file("EYE.ICO")), 1);
    EXPECT_EQ(ui::Picture(g, 1).availableSizes().size(), 2);
    testenv::WriteFile(dir.file("leer.ico"), "kein Bild");
    EXPECT_EQ(ui::LoadPicture(g, dir.file("leer.ico")), 0);
    EXPECT_EQ(ui::LoadPicture(g, dir.file("fehlt.ico")), 0);
    EXPECT_EQ(ui::PictureCount(g), 1);
}

// What lies at a picture's name and cannot be read as one (a pipe, which
// would hold the window until someone writes into it; an icon followed by a
// gigabyte; a folder) is no picture, refused before a byte is read, as a
// missing file is.
enum class Liegt { Pipe, Gross, Ordner };

void Pflanze(const std::string& name, Liegt was, const std::string& bild)
{
    std::filesystem::create_directories(std::filesystem::path(name).parent_path());
    if (was == Liegt::Pipe) {
        ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0) << name;
    } else if (was == Liegt::Ordner) {
        std::filesystem::create_directories(name);
    } else {
        testenv::WriteFile(name, bild);
        std::filesystem::resize_file(name, uint64_t{1} << 30);   // sparse
    }
}

std::string Icon()
{
    platform::Picture p(16, 16);
    p.FillRect(0, 0, 16, 16, {200, 20, 30, 255});
    return platform::EncodeIco({p, platform::Picture(32, 32)});
}

TEST(GridPictures, WhatCannotBeReadIsNoPicture)
{
    for (Liegt was : {Liegt::Pipe, Liegt::Gross, Liegt::Ordner}) {
        SCOPED_TRACE(static_cast<int>(was));
        testenv::TempDir dir;
        const std::string name = dir.file("EYE.ICO");
        Pflanze(name, was, Icon());
        EXPECT_TRUE(ui::ReadPicture(name).isNull());
        Grid g;
        EXPECT_EQ(ui::LoadPicture(g, name), 0);
        EXPECT_EQ(ui::PictureCount(g), 0);
    }
}

// the program's icon: red
bool Rot(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8) == QColor(200, 20, 30);
}

class DriveListPictures : public testenv::ProgramFolderTest {};

// The drive box shows the program folder's icon of a kind of drive, and the
// desktop's own where that one cannot be read.
TEST_F(DriveListPictures, TheProgramsIconsOrTheDesktopsWhereTheyCannotBeRead)
{
    const auto eintraege = platform::DriveEntries();
    if (eintraege.empty())
        GTEST_SKIP() << "no drives in the mount table";
    const char* dateien[] = {"fdisk.ico", "harddisk.ico", "cd.ico", "netpc.ico"};
    for (const char* d : dateien)
        testenv::WriteFile(home() + "/icon/" + d, Icon());
    {
        ui::DriveList box;
        box.ShowLabels();
        ASSERT_EQ(box.count(), static_cast<int>(eintraege.size()));
        for (int i = 0; i < box.count(); ++i)
            EXPECT_TRUE(Rot(box.itemIcon(i))) << i;
    }
    for (Liegt was : {Liegt::Pipe, Liegt::Gross, Liegt::Ordner}) {
        SCOPED_TRACE(static_cast<int>(was));
        for (const char* d : dateien) {
            std::filesystem::remove_all(home() + "/icon/" + d);
            Pflanze(home() + "/icon/" + d, was, Icon());
        }
        ui::DriveList box;
        box.ShowLabels();
        ASSERT_EQ(box.count(), static_cast<int>(eintraege.size()));
        for (int i = 0; i < box.count(); ++i) {
            EXPECT_FALSE(box.itemIcon(i).isNull()) << i;
            EXPECT_FALSE(Rot(box.itemIcon(i))) << i;
        }
    }
}

} // namespace

} // namespace test_GridPictures_cases
