#include "platform/ui/Graph.h"

#include <QCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QBarLegendMarker>
#include <QFontMetricsF>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedBarSeries>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kBarWidth = 0.7;

QFont textFont(double size, bool bold)
{
    QFont f("Verdana");
    f.setPointSizeF(size > 0 ? size : 8);
    f.setBold(bold);
    return f;
}

// A tick distance of 1, 2 or 5 times a power of ten giving about five
// intervals over `span`; whole numbers only, as the labels show no decimals.
double graphTickInterval(double span)
{
    const double raw = std::max(span, 1.0) / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * magnitude;
    for (double m : {1.0, 2.0, 5.0})
        if (m * magnitude >= raw) {
            step = m * magnitude;
            break;
        }
    return std::max(1.0, step);
}

} // namespace

QColor Graph::PaletteColor(int index)
{
    // the sixteen colours of the old chart control's numbering
    static const QColor c[16] = {
        QColor(0, 0, 0),       QColor(0, 0, 192),     QColor(0, 150, 0),     QColor(0, 160, 160),
        QColor(200, 0, 0),     QColor(160, 0, 160),   QColor(160, 110, 0),   QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(80, 80, 255),   QColor(120, 220, 120), QColor(90, 220, 220),
        QColor(255, 90, 90),   QColor(255, 90, 255),  QColor(240, 220, 0),   QColor(255, 255, 255),
    };
    return c[((index % 16) + 16) % 16];
}

Graph::Graph(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->setAlignment(Qt::AlignRight);
    // labels on the bars' own positions: a chart of 200 bars shows the few
    // labelled ones instead of eliding every category
    xAxis_ = new QCategoryAxis;
    xAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    xAxis_->setGridLineVisible(false);
    chart_->addAxis(xAxis_, Qt::AlignBottom);
    yAxis_ = new QValueAxis;
    // ticks at whole numbers from 0, so no label repeats and 0 is marked
    // where bars go below it
    yAxis_->setTickType(QValueAxis::TicksDynamic);
    yAxis_->setTickAnchor(0);
    yAxis_->setLabelFormat("%.0f");
    chart_->addAxis(yAxis_, Qt::AlignLeft);
    view_ = new QChartView(chart_, this);
    view_->setRenderHint(QPainter::Antialiasing);
    // a picture, not a control: the keys stay with the window's fields
    view_->setFocusPolicy(Qt::NoFocus);
    view_->viewport()->installEventFilter(this);
    layout->addWidget(view_, 1);
    auto* footer = new QLabel(this);
    footer->setObjectName("GraphFooter");
    footer->setAlignment(Qt::AlignCenter);
    layout->addWidget(footer);
    connect(chart_, &QChart::plotAreaChanged, this, [this](const QRectF& area) {
        placeValueTexts();
        // another width may fit more or fewer x labels
        // ... and have room for a colour legend or none
        if (labelStepFor(area.width()) != labelStep_ || (colourLegend_ && legendHasRoom() != colourLegendRoom_))
            changed();
    });
    setMouseTracking(true);
    series_.resize(1);
    rebuild();
}

Graph::~Graph() = default;

QChart* Graph::Chart() const
{
    return chart_;
}

QStringList Graph::LegendEntries() const
{
    QStringList out;
    if (!chart_->legend()->isVisible())
        return out;
    for (QLegendMarker* m : chart_->legend()->markers())
        if (m->isVisible())
            out << m->label() + "\t" + m->brush().color().name();
    return out;
}

std::vector<Graph::TickLabel> Graph::TickLabels() const
{
    // the axes draw their labels as text items beside the plot area; the
    // title and the legend's texts lie elsewhere
    std::vector<TickLabel> out;
    const QRectF plot = chart_->plotArea();
    const QLegend* legend = chart_->legend();
    const QRectF legendArea = legend->isVisible() ? legend->geometry() : QRectF();
    for (QGraphicsItem* item : chart_->scene()->items(Qt::AscendingOrder)) {
        auto* t = dynamic_cast<QGraphicsTextItem*>(item);
        if (!t || !t->isVisible() || t->toPlainText().isEmpty() || t->toPlainText() == chart_->title())
            continue;
        const QRectF r = chart_->mapRectFromScene(t->sceneBoundingRect());
        if (legendArea.contains(r.center()))
            continue;
        // the text itself, without the item's margin around it
        const double m = t->document()->documentMargin();
        const QRectF text = t->sceneBoundingRect().adjusted(m, m, -m, -m);
        const QRectF place = QRectF(view_->mapFromScene(text.topLeft()), text.size()).translated(view_->pos());
        if (r.top() >= plot.bottom() - 1)
            out.push_back({Qt::Horizontal, t->toPlainText(), place});
        else if (r.right() <= plot.left() + 1)
            out.push_back({Qt::Vertical, t->toPlainText(), place});
    }
    return out;
}

QStringList Graph::AxisLabels() const
{
    QStringList out;
    for (int p : labelsShown(labelStep_))
        out << labels_[static_cast<size_t>(p)];
    return out;
}

bool Graph::legendHasRoom() const
{
    // a chart never sized yet has no room to judge: it has, until it is
    if (!isVisible() && !testAttribute(Qt::WA_Resized))
        return true;
    // the legend's own size hint is one entry wide: add up what each named
    // entry draws, its box and text with a little space around (whether the
    // legend shows now does not matter)
    const QLegend* l = chart_->legend();
    const QFontMetricsF fm(l->font());
    double need = 2 * fm.averageCharWidth();
    for (QLegendMarker* m : l->markers())
        if (!m->label().isEmpty())
            need += fm.height() + fm.horizontalAdvance(m->label()) + fm.averageCharWidth();
    const QMarginsF margins = chart_->margins();
    return need <= chart_->size().width() - margins.left() - margins.right();
}

void Graph::Suspend()
{
    ++suspended_;
}

void Graph::Resume()
{
    if (suspended_ > 0)
        --suspended_;
    if (suspended_ == 0)
        rebuild();
}

void Graph::Clear()
{
    labels_.clear();
    for (auto& s : series_) {
        s.points.clear();
        s.legend.clear();
    }
    title_ = {};
    footer_ = {};
    axisAuto_ = true;
    colorLegends_.clear();
    changed();
}

void Graph::SetColorLegend(int colorIndex, const QString& text)
{
    for (auto& [c, t] : colorLegends_)
        if (c == colorIndex) {
            t = text;
            changed();
            return;
        }
    colorLegends_.emplace_back(colorIndex, text);
    changed();
}

void Graph::SetSeriesCount(int n)
{
    n = std::clamp(n, 1, 2);
    series_.resize(static_cast<size_t>(n));
    for (auto& s : series_)
        s.points.resize(labels_.size());
    changed();
}

void Graph::SetPointCount(int n)
{
    n = std::max(n, 0);
    labels_.resize(static_cast<size_t>(n));
    for (auto& s : series_)
        s.points.resize(static_cast<size_t>(n));
    changed();
}

Graph::Point* Graph::point(int series, int p)
{
    if (series < 1 || series > SeriesCount() || p < 1 || p > PointCount())
        return nullptr;
    return &series_[static_cast<size_t>(series - 1)].points[static_cast<size_t>(p - 1)];
}

const Graph::Point* Graph::point(int series, int p) const
{
    return const_cast<Graph*>(this)->point(series, p);
}

void Graph::SetLabel(int p, const QString& text)
{
    if (p >= 1 && p <= PointCount()) {
        labels_[static_cast<size_t>(p - 1)] = text;
        changed();
    }
}

void Graph::SetValue(int series, int p, double value)
{
    if (Point* pt = point(series, p)) {
        pt->value = value;
        changed();
    }
}

void Graph::SetValueText(int series, int p, const QString& text)
{
    if (Point* pt = point(series, p)) {
        pt->text = text;
        changed();
    }
}

void Graph::SetHint(int series, int p, const QString& text)
{
    if (Point* pt = point(series, p))
        pt->hint = text;
}

void Graph::SetPointColor(int series, int p, int colorIndex)
{
    if (Point* pt = point(series, p)) {
        pt->color = colorIndex;
        changed();
    }
}

void Graph::SetLegend(int series, const QString& text)
{
    if (series >= 1 && series <= SeriesCount()) {
        series_[static_cast<size_t>(series - 1)].legend = text;
        changed();
    }
}

void Graph::SetSeriesColor(int series, int colorIndex)
{
    if (series >= 1 && series <= SeriesCount()) {
        series_[static_cast<size_t>(series - 1)].color = colorIndex;
        changed();
    }
}

void Graph::SetTitle(const QString& text, double pointSize, bool bold)
{
    title_ = {text, pointSize, bold};
    changed();
}

void Graph::SetFooter(const QString& text, double pointSize, bool bold)
{
    footer_ = {text, pointSize, bold};
    changed();
}

void Graph::SetAxisAuto()
{
    axisAuto_ = true;
    changed();
}

void Graph::SetAxisRange(double minimum, double maximum)
{
    axisAuto_ = false;
    axisMin_ = std::min(minimum, maximum);
    axisMax_ = std::max(minimum, maximum);
    changed();
}

double Graph::Value(int series, int p) const
{
    const Point* pt = point(series, p);
    return pt ? pt->value : 0;
}

QString Graph::ValueText(int series, int p) const
{
    const Point* pt = point(series, p);
    return pt ? pt->text : QString();
}

QString Graph::Hint(int series, int p) const
{
    const Point* pt = point(series, p);
    return pt ? pt->hint : QString();
}

QString Graph::Label(int p) const
{
    return p >= 1 && p <= PointCount() ? labels_[static_cast<size_t>(p - 1)] : QString();
}

QString Graph::Legend(int series) const
{
    return series >= 1 && series <= SeriesCount() ? series_[static_cast<size_t>(series - 1)].legend : QString();
}

void Graph::changed()
{
    dirty_ = true;
    if (suspended_ > 0 || rebuildQueued_)
        return;
    // many settings in a row make one drawing
    rebuildQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuildQueued_ = false;
        if (suspended_ == 0 && dirty_)
            rebuild();
    });
}

void Graph::rebuild()
{
    dirty_ = false;
    for (auto* t : valueTexts_)
        delete t;
    valueTexts_.clear();
    valueTextPoints_.clear();
    chart_->removeAllSeries();

    chart_->setTitle(title_.text);
    chart_->setTitleFont(textFont(title_.size, title_.bold));
    auto* footer = findChild<QLabel*>("GraphFooter");
    footer->setText(footer_.text);
    footer->setFont(textFont(footer_.size, footer_.bold));
    footer->setVisible(!footer_.text.isEmpty());

    const bool pointColours = hasPointColours();
    QAbstractBarSeries* bars = pointColours ? colourBars() : seriesBars();
    bars->setBarWidth(kBarWidth);
    chart_->addSeries(bars);

    xAxis_->setRange(-0.5, std::max(PointCount(), 1) - 0.5);
    if (labelFont_.size > 0)
        xAxis_->setLabelsFont(textFont(labelFont_.size, labelFont_.bold));
    setXLabels(labelStepFor(plotWidth()));
    bars->attachAxis(xAxis_);
    setValueRange();
    bars->attachAxis(yAxis_);
    setLegend(bars, pointColours);
    makeValueTexts();
}

bool Graph::hasPointColours() const
{
    // a single series with colours of its own per point is stacked from one
    // set per colour, so each bar can have its colour
    if (SeriesCount() != 1)
        return false;
    return std::any_of(series_[0].points.begin(), series_[0].points.end(), [](const Point& p) { return p.color >= 0; });
}

QAbstractBarSeries* Graph::colourBars()
{
    auto* stacked = new QStackedBarSeries;
    std::vector<int> colours;
    for (const auto& p : series_[0].points) {
        int c = p.color >= 0 ? p.color : series_[0].color;
        if (std::find(colours.begin(), colours.end(), c) == colours.end())
            colours.push_back(c);
    }
    // the colours in the order of their legend, those without one after
    std::stable_sort(colours.begin(), colours.end(), [this](int a, int b) {
        auto rank = [this](int c) {
            for (size_t i = 0; i < colorLegends_.size(); ++i)
                if (colorLegends_[i].first == c)
                    return static_cast<int>(i);
            return static_cast<int>(colorLegends_.size());
        };
        return rank(a) < rank(b);
    });
    for (int c : colours) {
        QString name = c == series_[0].color ? series_[0].legend : QString();
        for (const auto& [colour, text] : colorLegends_)
            if (colour == c)
                name = text;
        auto* set = new QBarSet(name);
        set->setColor(PaletteColor(c));
        for (const auto& p : series_[0].points)
            set->append((p.color >= 0 ? p.color : series_[0].color) == c ? p.value : 0.0);
        showHints(set, 1);
        stacked->append(set);
    }
    return stacked;
}

QAbstractBarSeries* Graph::seriesBars()
{
    auto* side = new QBarSeries;
    for (int s = 1; s <= SeriesCount(); ++s) {
        const Series& ser = series_[static_cast<size_t>(s - 1)];
        auto* set = new QBarSet(ser.legend);
        set->setColor(PaletteColor(ser.color));
        for (const auto& p : ser.points)
            set->append(p.value);
        showHints(set, s);
        side->append(set);
    }
    return side;
}

void Graph::showHints(QBarSet* set, int series)
{
    connect(set, &QBarSet::hovered, this, [this, series](bool on, int index) {
        const QString h = on ? Hint(series, index + 1) : QString();
        emit HintShown(h);
        if (on && !h.isEmpty())
            QToolTip::showText(QCursor::pos(), h, this);
    });
}

double Graph::plotWidth() const
{
    // a chart never sized yet has no room to judge (all labels, until it
    // is); one sized but not laid out yet has most of its view
    if (chart_->plotArea().width() > 0)
        return chart_->plotArea().width();
    const bool sized = isVisible() || testAttribute(Qt::WA_Resized);
    return sized ? view_->width() * 0.85 : 0;
}

void Graph::setXLabels(int step)
{
    // as many labels as fit side by side, thinned to every 5th, 10th ...
    labelStep_ = step;
    for (const QString& old : xAxis_->categoriesLabels())
        xAxis_->remove(old);
    QStringList used;
    for (int p : labelsShown(labelStep_)) {
        QString label = labels_[static_cast<size_t>(p)];
        // labels must be distinct; a repeated one gets invisible marks
        while (used.contains(label))
            label += QChar(0x200B);
        used << label;
        xAxis_->append(label, p);
    }
}

void Graph::setValueRange()
{
    if (axisAuto_) {
        double lo = 0, hi = 0;
        for (const auto& ser : series_)
            for (const auto& p : ser.points) {
                lo = std::min(lo, p.value);
                hi = std::max(hi, p.value);
            }
        // room above the highest bar for its value text
        double top = hi <= 0 ? 1 : hi * 1.12;
        double bottom = lo < 0 ? lo * 1.12 : 0;
        const double interval = graphTickInterval(top - bottom);
        bottom = std::floor(bottom / interval) * interval;
        top = std::ceil(top / interval) * interval;
        yAxis_->setTickInterval(interval);
        yAxis_->setRange(bottom, top);
    } else {
        // an empty range (nothing counted yet) shows 0 to 1
        const double top = axisMax_ > axisMin_ ? axisMax_ : axisMin_ + 1;
        yAxis_->setTickInterval(graphTickInterval(top - axisMin_));
        yAxis_->setRange(axisMin_, top);
    }
}

void Graph::setLegend(QAbstractBarSeries* bars, bool pointColours)
{
    bool legend = false;
    for (const auto& s : series_)
        legend = legend || !s.legend.isEmpty();
    colourLegend_ = pointColours && !colorLegends_.empty();
    // a colour legend runs along the bottom, series names stay at the right
    chart_->legend()->setAlignment(colourLegend_ ? Qt::AlignBottom : Qt::AlignRight);
    for (QBarSet* set : bars->barSets())
        for (QLegendMarker* m : chart_->legend()->markers(bars))
            if (auto* bm = qobject_cast<QBarLegendMarker*>(m); bm && bm->barset() == set)
                m->setVisible(!set->label().isEmpty());
    // one cut to a few bare markers says nothing: without room it is left out
    colourLegendRoom_ = !colourLegend_ || legendHasRoom();
    chart_->legend()->setVisible((legend || colourLegend_) && colourLegendRoom_);
}

void Graph::makeValueTexts()
{
    // value texts above the bars
    for (int s = 1; s <= SeriesCount(); ++s)
        for (int p = 1; p <= PointCount(); ++p) {
            const Point* pt = point(s, p);
            if (pt->text.isEmpty())
                continue;
            auto* t = new QGraphicsSimpleTextItem(pt->text, chart_);
            t->setFont(textFont(7, false));
            t->setZValue(10);
            valueTexts_.push_back(t);
            valueTextPoints_.push_back({s, p});
        }
    placeValueTexts();
}

void Graph::fitLabels()
{
    if (chart_->series().isEmpty())
        return;
    // a size given while hidden reaches the chart's layout only when shown,
    // and the rebuild that a new plot area asks for is queued behind the
    // first paint: the step is taken from the plot area as it is now
    QGraphicsLayout* layout = chart_->layout();
    if (layout && !layout->isActivated())
        layout->activate();
    const int step = labelStepFor(plotWidth());
    if (step == labelStep_)
        return;
    setXLabels(step);
    if (layout) {
        layout->invalidate();
        layout->activate();
    }
    placeValueTexts();
}

void Graph::placeValueTexts()
{
    if (chart_->series().isEmpty())
        return;
    QAbstractSeries* bars = chart_->series().first();
    const bool stacked = qobject_cast<QStackedBarSeries*>(bars) != nullptr;
    const int sets = stacked ? 1 : SeriesCount();
    for (size_t i = 0; i < valueTexts_.size(); ++i) {
        const auto [s, p] = valueTextPoints_[i];
        const double slot = kBarWidth / sets;
        const double x = (p - 1) - kBarWidth / 2 + slot * ((s - 1) + 0.5);
        const double v = Value(s, p);
        QPointF at = chart_->mapToPosition(QPointF(x, std::max(v, 0.0)), bars);
        QRectF r = valueTexts_[i]->boundingRect();
        valueTexts_[i]->setPos(at.x() - r.width() / 2, at.y() - r.height() - 1);
    }
}

std::vector<int> Graph::labelsShown(int step) const
{
    const int n = PointCount();
    // numbers thin by their value (5, 10, 15 ...), other texts by place
    bool numbers = true;
    for (const QString& label : labels_)
        if (!label.isEmpty()) {
            bool number = false;
            label.trimmed().toInt(&number);
            numbers = numbers && number;
        }
    std::vector<int> shown;
    for (int p = 0; p < n; ++p) {
        const QString& label = labels_[static_cast<size_t>(p)];
        if (!label.isEmpty() && (step == 1 || (numbers ? label.trimmed().toInt() : p + 1) % step == 0))
            shown.push_back(p);
    }
    // numbers none of which is a multiple: at a step of their own
    if (shown.empty())
        for (int p = 0; p < n; p += step)
            if (!labels_[static_cast<size_t>(p)].isEmpty())
                shown.push_back(p);
    return shown;
}

int Graph::labelStepFor(double plotWidth) const
{
    const int n = PointCount();
    if (n <= 1 || plotWidth <= 0)
        return 1;
    const QFont f = labelFont_.size > 0 ? textFont(labelFont_.size, labelFont_.bold) : chart_->font();
    const QFontMetricsF m(f);
    double widest = 0;
    for (const QString& label : labels_)
        widest = std::max(widest, m.horizontalAdvance(label));
    if (widest <= 0)
        return 1;
    // a label needs its width and a little space on either side from its
    // neighbours; besides, the axis gives each label only an equal share of
    // its width (less a padding of 4 on either side) and cuts what is wider
    const double slot = plotWidth / n;
    const double space = m.averageCharWidth();
    for (int step : {1, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000, 2500, 5000, 10000}) {
        const std::vector<int> shown = labelsShown(step);
        int gap = n;
        for (size_t i = 1; i < shown.size(); ++i)
            gap = std::min(gap, shown[i] - shown[i - 1]);
        const double share = plotWidth / (static_cast<double>(shown.size()) + 1) - 2 * 4;
        if (gap * slot >= widest + space && share >= widest + 2)
            return step;
    }
    return 10000;
}

void Graph::showEvent(QShowEvent* e)
{
    // the first paint shows the final chart, not the empty one
    if (dirty_ && suspended_ == 0)
        rebuild();
    QWidget::showEvent(e);
}

void Graph::Render(QPainter* painter, const QRectF& target)
{
    if (dirty_)
        rebuild();
    if (width() <= 0 || height() <= 0)
        return;
    painter->save();
    painter->translate(target.topLeft());
    painter->scale(target.width() / width(), target.height() / height());
    render(painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter->restore();
}

QStringList Graph::Dump() const
{
    QStringList out;
    out << "title\t" + title_.text + "\t" + QString::number(title_.size) + (title_.bold ? "\tbold" : "");
    out << "footer\t" + footer_.text + "\t" + QString::number(footer_.size) + (footer_.bold ? "\tbold" : "");
    for (int s = 1; s <= SeriesCount(); ++s)
        out << QString("series\t%1\t%2\t%3").arg(s).arg(Legend(s)).arg(series_[static_cast<size_t>(s - 1)].color);
    for (int p = 1; p <= PointCount(); ++p) {
        QString line = QString("point\t%1\t%2").arg(p).arg(Label(p));
        for (int s = 1; s <= SeriesCount(); ++s) {
            const Point* pt = point(s, p);
            line += "\t" + QString::number(pt->value, 'g', 12) + "\t" + pt->text + "\t" + pt->hint;
            if (pt->color >= 0)
                line += "\tcolour " + QString::number(pt->color);
        }
        out << line;
    }
    return out;
}

bool Graph::ScriptClick(const QString& item)
{
    if (item == "right")
        emit MouseDown(Qt::RightButton);
    else if (item.isEmpty() || item == "left")
        emit MouseDown(Qt::LeftButton);
    else
        return false;
    return true;
}

std::optional<QStringList> Graph::ScriptDump()
{
    return Dump();
}

void Graph::mousePressEvent(QMouseEvent* e)
{
    // a press the chart left unhandled comes here too: reported once, there
    QWidget* on = childAt(e->position().toPoint());
    if (!on || !(on == view_ || view_->isAncestorOf(on)))
        emit MouseDown(e->button());
    QWidget::mousePressEvent(e);
}

bool Graph::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == view_->viewport() && e->type() == QEvent::MouseButtonPress) {
        emit MouseDown(static_cast<QMouseEvent*>(e)->button());
    }
    // no picture shows labels thinned for another width
    if (watched == view_->viewport() && e->type() == QEvent::Paint && suspended_ == 0) {
        if (dirty_)
            rebuild();
        fitLabels();
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace ui
