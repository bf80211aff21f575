/*
 * Copies a chart's points and value axis into a plain Points value and draws such a value into a
 * chart, which may have fewer series or uneven data.
 */
#include "platform/ui/Graph.h"

#include <algorithm>

namespace ui {

Graph::Points Graph::ReadPoints() const
{
    Points p;
    p.labels = labels_;
    for (const Series& s : series_) {
        std::vector<Bar> bars;
        bars.reserve(s.points.size());
        for (const Point& pt : s.points)
            bars.push_back({pt.value, pt.text, pt.hint, pt.color});
        p.series.push_back(std::move(bars));
    }
    p.axisAuto = axisAuto_;
    p.axisMinimum = axisMin_;
    p.axisMaximum = axisMax_;
    return p;
}

void Graph::DrawPoints(const Points& p)
{
    // Held until Resume() at the end, since each setter below is a change of its own.
    Suspend();
    // a chart of one or two series takes the first series it is given
    SetSeriesCount(std::max(1, static_cast<int>(p.series.size())));
    SetPointCount(static_cast<int>(p.labels.size()));
    labels_ = p.labels;
    for (size_t s = 0; s < series_.size(); ++s) {
        std::vector<Point>& points = series_[s].points;
        for (size_t k = 0; k < points.size(); ++k) {
            // A series or point that p lacks gets an empty Point, so no bar of the earlier drawing
            // stays behind.
            const Bar* b = s < p.series.size() && k < p.series[s].size() ? &p.series[s][k] : nullptr;
            points[k] = b ? Point{b->value, b->text, b->hint, b->color} : Point{};
        }
    }
    if (p.axisAuto)
        SetAxisAuto();
    else
        SetAxisRange(p.axisMinimum, p.axisMaximum);
    Resume();
}

} // namespace ui
