/*
 * Draws the program's icon in five sizes and sets it on a window and on the outermost window above
 * it. The icon is built on first use and kept.
 */
#include "platform/ui/modXPIcon.h"

#include "platform/Picture.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace modXPIcon {

namespace {
QPixmap toPixmap(const platform::Picture& p)
{
    QImage img(p.Width(), p.Height(), QImage::Format_RGBA8888);
    for (int y = 0; y < p.Height(); ++y) {
        auto* line = img.scanLine(y);
        for (int x = 0; x < p.Width(); ++x) {
            platform::Rgba c = p.Pixel(x, y);
            line[4 * x] = c.r;
            line[4 * x + 1] = c.g;
            line[4 * x + 2] = c.b;
            line[4 * x + 3] = c.a;
        }
    }
    return QPixmap::fromImage(img);
}
} // namespace

const QIcon& ProgramIcon()
{
    // Pixmaps need a running QGuiApplication, so the first call must come after it is constructed.
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 24, 32, 48, 256})
            i.addPixmap(toPixmap(platform::DrawProgramIcon(size)));
        return i;
    }();
    return icon;
}

void SetFormIcon(QWidget* window, const std::string& resourceName)
{
    if (!window || QString::fromStdString(resourceName).compare("A00", Qt::CaseInsensitive) != 0)
        return;
    QWidget* owner = nullptr;
    // Climbs from window to owning window; for a dialog on a dialog on the main window it ends at
    // the main window, and the middle one is left alone.
    for (QWidget* w = window->parentWidget(); w; w = w->window()->parentWidget())
        owner = w->window();
    window->setWindowIcon(ProgramIcon());
    if (owner)
        owner->setWindowIcon(ProgramIcon());
}

} // namespace modXPIcon
