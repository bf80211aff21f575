#include "platform/ui/Docking.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

class Docker : public QObject {
public:
    Docker(QWidget* bar, QWidget* area, Edge edge) : QObject(bar), bar_(bar), area_(area), edge_(edge)
    {
        setObjectName("Docker");
        area->installEventFilter(this);
    }
    void place()
    {
        if (!area_)
            return;
        const int h = bar_->sizeHint().height();
        // the area in the bar's coordinates: its own rectangle when the bar
        // lies inside it (a menu bar above the area moves it, not the bar)
        const QRect r = bar_->parentWidget() == area_ ? area_->rect() : area_->geometry();
        const int top = edge_ == Edge::Top ? r.y() : r.y() + r.height() - h;
        bar_->setGeometry(r.x(), top, r.width(), h);
        bar_->raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == area_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
            place();
        return false;
    }

private:
    QWidget* bar_;
    QPointer<QWidget> area_;
    Edge edge_;
};

Docker* dockerOf(QWidget* bar)
{
    return bar->findChild<Docker*>("Docker", Qt::FindDirectChildrenOnly);
}

} // namespace

void DockToEdge(QWidget* bar, QWidget* area, Edge edge)
{
    delete dockerOf(bar);
    if (area)
        (new Docker(bar, area, edge))->place();
}

void PlaceDocked(QWidget* bar)
{
    if (Docker* d = dockerOf(bar))
        d->place();
    else
        bar->resize(bar->width(), bar->sizeHint().height());
}

} // namespace ui
