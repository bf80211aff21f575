// The chart as a picture file and the figures read back from it.
#include "platform/ui/Graph.h"

#include "platform/TextFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QLayout>
#include <QPainter>

namespace ui {

void Graph::SetLabelFont(double pointSize, bool bold)
{
    labelFont_ = {QString(), pointSize, bold};
    changed();
}

double Graph::Mean(int series) const
{
    // A series number outside 1 to SeriesCount() gives 0, and so does a chart without points,
    // which would otherwise divide by zero.
    if (series < 1 || series > SeriesCount() || PointCount() == 0)
        return 0;
    double sum = 0;
    for (const Point& p : series_[static_cast<size_t>(series - 1)].points)
        sum += p.value;
    // Values 2, 3 and 7 give 12 / 3 = 4.
    return sum / PointCount();
}

bool Graph::SaveImage(const std::string& path, std::string* error)
{
    auto fail = [error](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    // Pending changes are drawn first, so the picture shows the settings as they are now.
    if (dirty_)
        rebuild();
    if (layout())
        layout()->activate();
    if (width() <= 0 || height() <= 0)
        return fail("the chart has no size");
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // "out/chart.png" gives "PNG"; a name without an extension is written as BMP.
    const QByteArray format = QFileInfo(QString::fromStdString(path)).suffix().toUpper().toLatin1();
    // Encoding goes to memory first, so an unknown type fails before WriteFileAtomic touches the
    // file.
    if (!image.save(&buffer, format.isEmpty() ? "BMP" : format.constData()))
        return fail("no picture of type " + format.toStdString());
    return platform::WriteFileAtomic(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), error);
}

} // namespace ui
