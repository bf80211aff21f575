#pragma once
// Bar chart of one or two series on Qt Charts: per point an axis label, a
// value (the bar), a value text shown above the bar, a hint shown while the
// pointer rests on the bar and a colour index; per series a legend text and
// a colour index; a title and a footer with size and boldness; an automatic
// or fixed value axis. Colour indexes 0 to 15 name one fixed palette.
// Series and points are numbered from 1, as the program's callers count them.
#include "platform/ui/Scriptable.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

class QPainter;

class QAbstractBarSeries;
class QBarSet;
class QChart;
class QChartView;
class QCategoryAxis;
class QValueAxis;
class QGraphicsSimpleTextItem;

namespace ui {

class Graph : public QWidget, public Scriptable {
    Q_OBJECT
public:
    explicit Graph(QWidget* parent = nullptr);
    ~Graph() override;

    // The fixed palette of colour indexes 0 to 15 (others wrap).
    static QColor PaletteColor(int index);

    // Drawing is suspended until Resume(); every setting is kept meanwhile.
    void Suspend();
    void Resume();
    // No points, no series texts, no title or footer; the axis automatic.
    void Clear();

    void SetSeriesCount(int n);   // 1 or 2
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    void SetPointCount(int n);
    int PointCount() const { return static_cast<int>(labels_.size()); }

    void SetLabel(int point, const QString& text);
    void SetValue(int series, int point, double value);
    void SetValueText(int series, int point, const QString& text);
    void SetHint(int series, int point, const QString& text);
    // -1: the series' colour
    void SetPointColor(int series, int point, int colorIndex);

    void SetLegend(int series, const QString& text);
    void SetSeriesColor(int series, int colorIndex);
    // What a point colour stands for (end digit, chosen number ...): shown in
    // the legend below the chart; Clear() drops it.
    void SetColorLegend(int colorIndex, const QString& text);

    void SetTitle(const QString& text, double pointSize = 8, bool bold = true);
    void SetFooter(const QString& text, double pointSize = 8, bool bold = false);
    QString Title() const { return title_.text; }
    QString Footer() const { return footer_.text; }

    // The value axis follows the values (with 0 in range) ...
    void SetAxisAuto();
    // ... or shows a fixed range (negative values give bars below 0).
    void SetAxisRange(double minimum, double maximum);
    bool AxisAuto() const { return axisAuto_; }
    double AxisMinimum() const { return axisMin_; }
    double AxisMaximum() const { return axisMax_; }

    double Value(int series, int point) const;
    QString ValueText(int series, int point) const;
    QString Hint(int series, int point) const;
    QString Label(int point) const;
    QString Legend(int series) const;

    // The chart as shown, into a printout or picture.
    void Render(QPainter* painter, const QRectF& target);

    // The bar labels' font, beside the title's and the footer's (size 0:
    // the chart's own).
    void SetLabelFont(double pointSize, bool bold = false);
    // The mean of a series' values (0 without points).
    double Mean(int series = 1) const;
    // Saves the chart as drawn into a picture file (BMP, PNG ... by the
    // name's extension) through a work file; false with a reason.
    bool SaveImage(const std::string& path, std::string* error = nullptr);

    // A chart's points (per series) and value axis, read back so that one
    // chart can be drawn into another (Graph_points.cpp). Titles, legends
    // and fonts are not part of it.
    struct Bar {
        double value = 0;
        QString text, hint;
        int color = -1;
    };
    struct Points {
        std::vector<QString> labels;
        std::vector<std::vector<Bar>> series;   // [series - 1][point - 1]
        bool axisAuto = true;
        double axisMinimum = 0, axisMaximum = 100;
    };
    Points ReadPoints() const;
    void DrawPoints(const Points& p);

    // What the chart shows, one line each: title, footer, one line per
    // series and one per point (TAB-separated).
    QStringList Dump() const;

    // test scripts: "click NAME/right" (or left) presses that mouse button;
    // dump writes Dump()
    bool ScriptClick(const QString& item) override;
    std::optional<QStringList> ScriptDump() override;

    // The chart itself (tests look at what is drawn).
    QChart* Chart() const;
    // The legend as drawn, "text<TAB>#rrggbb" per entry shown (empty while
    // it is hidden; a colour legend without room is).
    QStringList LegendEntries() const;
    // Every how many points an x label is shown at the present width (1:
    // each); labels never get cut, they are thinned.
    int LabelStep() const { return labelStep_; }
    // The axes' tick labels as drawn: which axis, the text and its place in
    // the widget (labels Qt left out are not among them).
    struct TickLabel {
        Qt::Orientation axis;
        QString text;
        QRectF place;
    };
    std::vector<TickLabel> TickLabels() const;
    // The x labels the axis is given at the present width (thinned by
    // LabelStep): each should be among TickLabels().
    QStringList AxisLabels() const;

signals:
    void MouseDown(Qt::MouseButton button);
    // The pointer entered a bar (its hint) or left it (empty).
    void HintShown(const QString& hint);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    struct Text {
        QString text;
        double size = 8;
        bool bold = false;
    };
    struct Point {
        double value = 0;
        QString text, hint;
        int color = -1;
    };
    struct Series {
        QString legend;
        int color = 0;
        std::vector<Point> points;
    };
    Point* point(int series, int point);
    const Point* point(int series, int point) const;
    void changed();
    void rebuild();
    // the parts of a drawing
    bool hasPointColours() const;
    QAbstractBarSeries* colourBars();
    QAbstractBarSeries* seriesBars();
    void showHints(QBarSet* set, int series);
    void setXLabels(int step);
    void setValueRange();
    void setLegend(QAbstractBarSeries* bars, bool pointColours);
    void makeValueTexts();
    // the x labels thinned for the plot area the chart has now
    void fitLabels();
    double plotWidth() const;
    void placeValueTexts();
    int labelStepFor(double plotWidth) const;
    // the points whose x label shows at a step (every label at 1)
    std::vector<int> labelsShown(int step) const;
    // whether the legend's entries fit side by side in the chart's width
    bool legendHasRoom() const;

    std::vector<QString> labels_;
    std::vector<Series> series_;
    Text title_, footer_;
    Text labelFont_{QString(), 0, false};
    bool axisAuto_ = true;
    double axisMin_ = 0, axisMax_ = 100;
    int suspended_ = 0;
    bool dirty_ = false;
    bool rebuildQueued_ = false;
    int labelStep_ = 1;
    bool colourLegend_ = false;      // at the last rebuild: one to show ...
    bool colourLegendRoom_ = true;   // ... and the room for it
    std::vector<std::pair<int, QString>> colorLegends_;

    QChartView* view_ = nullptr;
    QChart* chart_ = nullptr;
    // the axes live as long as the chart: axes made anew each drawing left
    // the labels of the old ones on the chart
    QCategoryAxis* xAxis_ = nullptr;
    QValueAxis* yAxis_ = nullptr;
    std::vector<QGraphicsSimpleTextItem*> valueTexts_;
    // (series, point) of each value text
    std::vector<std::pair<int, int>> valueTextPoints_;
};

} // namespace ui
