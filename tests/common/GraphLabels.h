#pragma once
// What is wrong with a chart's tick labels as drawn, one line each: a label
// cut to "…", a label shown twice on one axis, two labels that overlap, a
// label the axis was given but did not draw.
#include "platform/ui/Graph.h"

#include <string>
#include <vector>

namespace testenv {

inline std::vector<std::string> GraphLabelFindings(const ui::Graph& g)
{
    std::vector<std::string> out;
    const std::string name = g.objectName().toStdString();
    const auto labels = g.TickLabels();
    for (size_t i = 0; i < labels.size(); ++i) {
        const auto& a = labels[i];
        const std::string axis = a.axis == Qt::Horizontal ? "x" : "y";
        if (a.text.contains(QChar(0x2026)) || a.text.contains("..."))
            out.push_back(name + ": " + axis + " label \"" + a.text.toStdString() + "\" cut");
        for (size_t k = i + 1; k < labels.size(); ++k) {
            const auto& b = labels[k];
            if (b.axis != a.axis)
                continue;
            if (a.text == b.text)
                out.push_back(name + ": " + axis + " label \"" + a.text.toStdString() + "\" shown twice");
            const QRectF both = a.place.intersected(b.place);
            if (both.width() > 0 && both.height() > 0)
                out.push_back(name + ": " + axis + " labels \"" + a.text.toStdString() + "\" and \"" +
                              b.text.toStdString() + "\" overlap");
        }
    }
    // each label the axis was given is drawn (Qt leaves out those without room)
    auto bare = [](QString t) { return t.remove(QChar(0x200B)).trimmed(); };
    for (const QString& meant : g.AxisLabels()) {
        bool drawn = false;
        for (const auto& l : labels)
            drawn = drawn || (l.axis == Qt::Horizontal && bare(l.text) == bare(meant));
        if (!drawn && !bare(meant).isEmpty())
            out.push_back(name + ": x label \"" + meant.toStdString() + "\" missing");
    }
    return out;
}

} // namespace testenv
