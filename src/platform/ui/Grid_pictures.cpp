// The grid's picture list and the pictures of cells and columns.
#include "platform/ui/Grid.h"
#include "platform/ui/GridPictures.h"

#include "platform/OpenToRead.h"

#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace ui {

namespace gridpictures {
// in Grid.cpp
GridCell* CellAt(const Grid& grid, int row, int col);
GridColumn* ColumnAt(const Grid& grid, int col);
} // namespace gridpictures

namespace {

// kept as a child of the grid, so a grid that never shows a picture has none
class PictureList : public QObject {
public:
    explicit PictureList(QObject* parent) : QObject(parent) { setObjectName(kName); }
    static constexpr const char* kName = "tirvoGridPictures";
    // The class has no Q_OBJECT, so findChild can't search for its type; it is found by object
    // name and cast unchecked. No other direct child of the grid may carry this name.
    static PictureList* Of(const Grid& grid)
    {
        return static_cast<PictureList*>(grid.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
    }
    std::vector<QIcon> pictures;
};

// update() only schedules the painting, so many picture changes in a row don't each paint the
// grid.
void repaint(Grid& grid)
{
    grid.View()->viewport()->update();
}

} // namespace

// The number is the list's size after appending: the first picture gets 1, and 0 stays free for
// "none". The same picture added twice gets two numbers.
int AddPicture(Grid& grid, const QIcon& picture)
{
    if (picture.isNull())
        return 0;
    PictureList* list = PictureList::Of(grid);
    if (!list)
        list = new PictureList(&grid);
    list->pictures.push_back(picture);
    return static_cast<int>(list->pictures.size());
}

QIcon ReadPicture(const std::string& file)
{
    const auto bytes = platform::ReadBounded(file, platform::kPicture);
    if (!bytes)
        return {};
    // The buffer reads from this array without a copy of its own, so the array must outlive both
    // buffer and reader.
    QByteArray data(bytes->data(), static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // an icon file holds a picture for each size
    QImageReader reader(&buffer);
    QIcon icon;
    // A format that can't tell its number of images reports 0; one read is tried all the same. An
    // image that fails ends the loop, and the sizes read before it are kept.
    for (int i = 0, n = std::max(reader.imageCount(), 1); i < n; ++i) {
        const QImage image = reader.read();
        if (image.isNull())
            break;
        icon.addPixmap(QPixmap::fromImage(image));
        if (!reader.jumpToNextImage())
            break;
    }
    return icon;
}

int LoadPicture(Grid& grid, const std::string& file)
{
    // A failed read gives an empty icon, which AddPicture answers with 0 and without making a
    // list.
    return AddPicture(grid, ReadPicture(file));
}

int PictureCount(const Grid& grid)
{
    const PictureList* list = PictureList::Of(grid);
    return list ? static_cast<int>(list->pictures.size()) : 0;
}

QIcon Picture(const Grid& grid, int number)
{
    const PictureList* list = PictureList::Of(grid);
    if (!list || number < 1 || number > static_cast<int>(list->pictures.size()))
        return {};
    return list->pictures[static_cast<size_t>(number - 1)];
}

void ClearPictures(Grid& grid)
{
    // The next picture added starts a new list at 1. Cells and columns keep their numbers, so a
    // cell set to 1 then shows that new picture.
    delete PictureList::Of(grid);
    repaint(grid);
}

void SetCellPicture(Grid& grid, int row, int col, int number)
{
    // The number isn't checked against the list, so it may be set before its picture is added. A
    // negative one is stored as 0.
    if (GridCell* c = gridpictures::CellAt(grid, row, col)) {
        c->picture = std::max(number, 0);
        repaint(grid);
    }
}

int CellPicture(const Grid& grid, int row, int col)
{
    const GridCell* c = gridpictures::CellAt(grid, row, col);
    return c ? c->picture : 0;
}

void SetColumnPicture(Grid& grid, int col, int number)
{
    if (GridColumn* c = gridpictures::ColumnAt(grid, col)) {
        c->picture = std::max(number, 0);
        repaint(grid);
    }
}

int ColumnPicture(const Grid& grid, int col)
{
    const GridColumn* c = gridpictures::ColumnAt(grid, col);
    return c ? c->picture : 0;
}

int ShownPicture(const Grid& grid, int row, int col)
{
    const GridCell* c = gridpictures::CellAt(grid, row, col);
    if (!c)
        return 0;
    // A cell's 0 means "none of its own" and can't hide the column's picture: cell 0 and column 3
    // show 3.
    return c->picture ? c->picture : grid.Column(col).picture;
}

} // namespace ui
