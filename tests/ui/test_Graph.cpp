// The bar chart on Qt Charts: what it keeps, what it draws, its mouse
// events and its dump.
#include "platform/ui/Graph.h"

#include "GraphLabels.h"
#include "TestEnv.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QImage>
#include <QPainter>
#include <QStackedBarSeries>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QFontMetricsF>
#include <QLegend>
#include <QValueAxis>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace test_Graph_cases {
namespace {

// Gives the chart's first series as a bar series, or null when there is no series or the first is
// of another kind. Side-by-side and stacked series both derive from QAbstractBarSeries, so tests
// that care which one was drawn cast further. Fetch it again after a change instead of keeping the
// pointer across a redraw.
QAbstractBarSeries* bars(const ui::Graph& g)
{
    auto s = g.Chart()->series();
    return s.isEmpty() ? nullptr : qobject_cast<QAbstractBarSeries*>(s.first());
}

// Null when no vertical axis is a value axis; the tests below dereference the result directly, so
// they rely on the graph having one even while empty.
QValueAxis* valueAxis(const ui::Graph& g)
{
    for (auto* a : g.Chart()->axes(Qt::Vertical))
        if (auto* v = qobject_cast<QValueAxis*>(a))
            return v;
    return nullptr;
}

// Leaves the graph suspended: the caller decides when to Resume, which lets one test look at the
// chart before anything is drawn.
void fill(ui::Graph& g)
{
    g.Suspend();
    // Clear comes first because it drops points and titles; called later it would wipe what is set
    // below.
    g.Clear();
    g.SetSeriesCount(2);
    g.SetPointCount(3);
    const char* labels[] = {"0:5", "1:4", "2:3"};
    for (int p = 1; p <= 3; ++p) {
        // Points and series count from 1, the C array from 0: point 1 takes labels[0], "0:5".
        g.SetLabel(p, labels[p - 1]);
        g.SetValue(1, p, p * 10);
        g.SetValueText(1, p, QString::number(p * 10));
        // Value and text differ on purpose: point 1 of series 2 has the value 102 but the text
        // "1.000", so a dump that mixed the two up would show.
        g.SetValue(2, p, p * 100 + 2);
        g.SetValueText(2, p, QString("%1.000").arg(p));
        g.SetHint(2, p, QString("Ist: %1").arg(p));
    }
    g.SetLegend(1, "SOLL");
    g.SetSeriesColor(1, 10);
    g.SetLegend(2, "IST");
    g.SetSeriesColor(2, 2);
    g.SetTitle("Ziehungsverhältnis  - F01", 8, true);
    g.SetFooter("Ziehungswochen: F.01/2021 - F.02/2021", 8, false);
}

TEST(Graph, KeepsWhatItIsToldAndDumpsIt)
{
    ui::Graph g;
    fill(g);
    g.Resume();
    // Fields are separated by tabs. A point line has its number and label, then value, text and
    // hint for each series in turn; series 1 has no hint, hence the empty field before 102. The
    // footer is not bold, so its line ends with the size.
    QStringList want = {
        "title\tZiehungsverhältnis  - F01\t8\tbold",
        "footer\tZiehungswochen: F.01/2021 - F.02/2021\t8",
        "series\t1\tSOLL\t10",
        "series\t2\tIST\t2",
        "point\t1\t0:5\t10\t10\t\t102\t1.000\tIst: 1",
        "point\t2\t1:4\t20\t20\t\t202\t2.000\tIst: 2",
        "point\t3\t2:3\t30\t30\t\t302\t3.000\tIst: 3",
    };
    EXPECT_EQ(g.Dump(), want);
    EXPECT_EQ(g.ScriptDump(), want);
    // settings beyond the points or series are ignored
    g.SetValue(3, 1, 5);
    // Series 1 exists but point 4 does not, while the call before has a valid point and no such
    // series: either index out of range is enough.
    g.SetValue(1, 4, 5);
    // Numbering starts at 1, so 0 is out of range at the lower end.
    g.SetLabel(0, "x");
    EXPECT_EQ(g.Dump(), want);
    g.Clear();
    EXPECT_EQ(g.PointCount(), 0);
    EXPECT_EQ(g.Title(), "");
}

TEST(Graph, DrawsTheBarsSideBySideOnlyWhenResumed)
{
    ui::Graph g;
    g.resize(600, 400);
    fill(g);
    // Gives a queued redraw its chance to run; without this the zero count below could just mean
    // that drawing was still pending.
    QApplication::processEvents();
    // suspended: nothing of the new points is drawn yet
    ASSERT_TRUE(bars(g));
    EXPECT_EQ(bars(g)->barSets().first()->count(), 0);
    g.Resume();
    // Read straight after Resume with no event loop in between, so Resume itself has to draw.
    auto* s = bars(g);
    ASSERT_TRUE(s);
    EXPECT_FALSE(qobject_cast<QStackedBarSeries*>(s));
    ASSERT_EQ(s->barSets().size(), 2);
    EXPECT_EQ(s->barSets()[0]->label(), "SOLL");
    // Bar sets index from 0: at(2) is point 3, with 3 * 100 + 2 = 302.
    EXPECT_EQ(s->barSets()[1]->at(2), 302);
    EXPECT_EQ(s->barSets()[0]->color(), ui::Graph::PaletteColor(10));
    EXPECT_EQ(g.Chart()->title(), "Ziehungsverhältnis  - F01");
    // the axis leaves room above the highest bar
    EXPECT_GE(valueAxis(g)->max(), 302);
    EXPECT_EQ(valueAxis(g)->min(), 0);
}

TEST(Graph, ValueAxisAutomaticWithNegativeBarsOrFixed)
{
    ui::Graph g;
    g.SetPointCount(2);
    // No SetSeriesCount here: a new graph already has one series.
    g.SetValue(1, 1, -40);
    g.SetValue(1, 2, 25);
    g.Resume();
    QApplication::processEvents();
    EXPECT_LE(valueAxis(g)->min(), -40);
    EXPECT_GE(valueAxis(g)->max(), 25);
    g.SetAxisRange(-50, 50);
    QApplication::processEvents();
    EXPECT_EQ(valueAxis(g)->min(), -50);
    EXPECT_EQ(valueAxis(g)->max(), 50);
    g.SetAxisAuto();
    QApplication::processEvents();
    // The highest bar is 25, so a maximum still at 50 would be left over from the fixed range.
    EXPECT_NE(valueAxis(g)->max(), 50);
}

// A bar set has one colour, so a point with its own colour moves into a further set, and the sets
// are stacked to keep that bar in its place. Point 2 has its value 2 in the second set and 0 in
// the first, so the stacked height stays 2.
TEST(Graph, PointColoursOfASingleSeries)
{
    ui::Graph g;
    g.SetPointCount(3);
    for (int p = 1; p <= 3; ++p)
        g.SetValue(1, p, p);
    g.SetSeriesColor(1, 2);
    g.SetPointColor(1, 2, 12);
    QApplication::processEvents();
    auto* s = qobject_cast<QStackedBarSeries*>(bars(g));
    ASSERT_TRUE(s);
    ASSERT_EQ(s->barSets().size(), 2);
    EXPECT_EQ(s->barSets()[1]->color(), ui::Graph::PaletteColor(12));
    EXPECT_EQ(s->barSets()[1]->at(1), 2);
    EXPECT_EQ(s->barSets()[0]->at(1), 0);
    // Point 3 has the value 3, then empty text and hint, and no colour field since it keeps the
    // series colour.
    EXPECT_TRUE(g.Dump().last().endsWith("\t3\t\t"));
    // Title, footer and one series line come first, even when the titles are empty, so index 3 is
    // point 1 and index 4 is point 2.
    EXPECT_TRUE(g.Dump()[4].endsWith("colour 12"));
}

TEST(Graph, MousePressReportsItsButton)
{
    ui::Graph g;
    g.resize(300, 200);
    g.show();
    std::vector<Qt::MouseButton> pressed;
    QObject::connect(&g, &ui::Graph::MouseDown, [&](Qt::MouseButton b) { pressed.push_back(b); });
    auto* view = g.findChild<QGraphicsView*>();
    ASSERT_TRUE(view);
    // A QGraphicsView takes mouse input through its viewport, so the event goes there, as a real
    // press would.
    QWidget* viewport = view->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    EXPECT_TRUE(g.ScriptClick("right"));
    EXPECT_TRUE(g.ScriptClick("left"));
    // An unknown button name is refused and emits nothing; the list below therefore has three
    // entries, the real press and the two scripted clicks.
    EXPECT_FALSE(g.ScriptClick("middle"));
    std::vector<Qt::MouseButton> want = {Qt::RightButton, Qt::RightButton, Qt::LeftButton};
    EXPECT_EQ(pressed, want);
}

TEST(Graph, RendersIntoAPainterForPrintouts)
{
    ui::Graph g;
    g.resize(600, 400);
    fill(g);
    g.Resume();
    QImage img(1200, 800, QImage::Format_RGB32);
    img.fill(Qt::white);
    // The target is twice the widget's size in both directions, so the drawing must scale to the
    // given rectangle.
    QPainter painter(&img);
    g.Render(&painter, QRectF(0, 0, 1200, 800));
    painter.end();
    // both series' colours are on the picture
    int soll = 0, ist = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) {
            const QColor c = img.pixelColor(x, y);
            // Adds 1 on an exact colour match. Blended edge pixels do not count, but the inside of
            // a bar does, and every second pixel in both directions is sample enough.
            soll += c == ui::Graph::PaletteColor(10);
            ist += c == ui::Graph::PaletteColor(2);
        }
    EXPECT_GT(soll, 50);
    EXPECT_GT(ist, 50);
}

// Many bars with few labels: the axis carries the labelled bars at their own
// places (a label per bar would be elided everywhere), repeats kept apart.
TEST(Graph, AxisLabelsSitOnTheirBars)
{
    ui::Graph g;
    g.Suspend();
    g.SetPointCount(226);
    // Labels points 1, 16, 31 and so on to 226 with 15, 30, 45 up to 240: 16 labels, and the
    // repeat on point 2 makes 17.
    for (int p = 1; p <= 226; ++p)
        if ((p + 14) % 15 == 0)
            g.SetLabel(p, QString::number(p + 14));
    g.SetLabel(2, "30");   // a repeated label
    g.Resume();
    QCategoryAxis* x = nullptr;
    for (auto* a : g.Chart()->axes(Qt::Horizontal))
        x = qobject_cast<QCategoryAxis*>(a);
    ASSERT_NE(x, nullptr);
    const QStringList labels = x->categoriesLabels();
    ASSERT_EQ(labels.size(), 17);
    EXPECT_EQ(labels[0], "15");
    // A category ends at its bar's index from 0, which is the point number less one: point 1 at 0,
    // point 226 at 225.
    EXPECT_EQ(x->endValue("15"), 0);
    EXPECT_EQ(labels[1], "30");
    EXPECT_EQ(x->endValue("30"), 1);
    // QCategoryAxis needs unique labels, so the "30" of point 16 gets a text that differs but
    // still begins with 30. Point 2 lies further left and keeps the plain text, although its label
    // was set later.
    EXPECT_EQ(labels[2].left(2), "30");
    EXPECT_NE(labels[2], "30");
    EXPECT_EQ(x->endValue(labels[2]), 15);
    EXPECT_EQ(x->endValue("240"), 225);
    // Bars are centred on 0 to 225, so half a bar of space on either side gives -0.5 to 225.5.
    EXPECT_EQ(x->min(), -0.5);
    EXPECT_EQ(x->max(), 225.5);
}

// Fifty numbers: all labels where they fit, else every 5th or 10th, never
// a cut one; the labels follow the width the chart gets.
TEST(Graph, ThinsTheXLabelsWhereTheyDoNotFit)
{
    ui::Graph g;
    g.Suspend();
    g.SetPointCount(50);
    for (int p = 1; p <= 50; ++p) {
        g.SetLabel(p, QString::number(p));
        g.SetValue(1, p, p % 7);
    }
    g.Resume();
    struct Case {
        int width;
        bool all;
    } cases[] = {{2400, true}, {420, false}, {2400, true}};
    // Wide, narrow, then wide again: the last case shows that thinned labels come back.
    for (const Case& c : cases) {
        g.resize(c.width, 300);
        g.show();
        // Several rounds, because a resize can lead to a new layout, which in turn can ask for
        // another redraw.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        QCategoryAxis* x = nullptr;
        for (auto* a : g.Chart()->axes(Qt::Horizontal))
            x = qobject_cast<QCategoryAxis*>(a);
        ASSERT_NE(x, nullptr);
        const QStringList labels = x->categoriesLabels();
        if (c.all) {
            EXPECT_EQ(labels.size(), 50) << c.width;
            EXPECT_EQ(g.LabelStep(), 1);
            continue;
        }
        // At 420 pixels a bar has at most 8.4 pixels, too little for two digits, so a step of 1
        // cannot pass.
        ASSERT_TRUE(g.LabelStep() == 5 || g.LabelStep() == 10) << g.LabelStep();
        EXPECT_EQ(labels.size(), 50 / g.LabelStep());
        const QFontMetricsF m(x->labelsFont());
        // The width between two shown labels: with a plot 400 pixels wide and a step of 5 it would
        // be 400 / 50 * 5 = 40 pixels.
        const double room = g.Chart()->plotArea().width() / 50 * g.LabelStep();
        for (const QString& l : labels) {
            EXPECT_EQ(l.toInt() % g.LabelStep(), 0) << l.toStdString();
            EXPECT_LT(m.horizontalAdvance(l), room) << l.toStdString();
        }
    }
}

// The charts at the sizes they get on a 1366 x 768 screen, drawn empty
// first as their windows open them: every tick label whole, none twice,
// none over another, and no label of the empty chart left behind.
TEST(Graph, TickLabelsAtLaptopSizesAreWholeAndApart)
{
    // the analysis window's Euro pairs "12" ... "AB" and its Euro numbers
    const QString signs = "1234567890AB";
    QStringList pairs;
    for (int i = 0; i < signs.size(); ++i)
        for (int k = i + 1; k < signs.size(); ++k)
            pairs << QString(signs[i]) + signs[k];
    QStringList numbers;
    for (int n = 1; n <= 50; ++n)
        numbers << QString::number(n);
    struct Case {
        const char* name;
        QStringList labels;
        int width, height, top;
    } cases[] = {
        {"pairs", pairs, 1354, 301, 141},
        {"twelve", numbers.mid(0, 12), 449, 301, 25},
        {"fifty", numbers, 449, 301, 3},
        {"fifty wide", numbers, 1234, 606, 4120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Graph g;
        g.setObjectName(c.name);
        g.SetLabelFont(7, false);
        g.resize(c.width, c.height);
        g.show();
        // Draws the empty chart before any point exists, so that labels left over from it would be
        // found below.
        QApplication::processEvents();
        g.Suspend();
        g.Clear();
        g.SetPointCount(static_cast<int>(c.labels.size()));
        for (int p = 1; p <= g.PointCount(); ++p) {
            // The factor runs through 1 to 10 in mixed order, as 7 and 10 share no divisor. Point
            // 1 gets 8 tenths, 141 * 8 / 10 = 112 in whole numbers, and point 7 gets the full top
            // value.
            const int v = c.top * ((p * 7) % 10 + 1) / 10;
            g.SetLabel(p, c.labels[p - 1]);
            g.SetValue(1, p, v);
            g.SetValueText(1, p, QString::number(v));
        }
        g.SetTitle("Titel", 8, true);
        g.Resume();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const auto labels = g.TickLabels();
        int xs = 0;
        for (const auto& l : labels)
            xs += l.axis == Qt::Horizontal;
        // Thinning may leave one label in ten at the least: 6 of the 66 pairs, 5 of the fifty, 1
        // of the twelve.
        EXPECT_GE(xs, static_cast<int>(c.labels.size()) / 10);
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [](const auto& l) { return l.axis == Qt::Vertical && l.text == "0"; }));
        std::string all;
        // Findings are joined into one string so that a failure prints the whole list for the
        // case.
        for (const std::string& f : testenv::GraphLabelFindings(g))
            all += f + "\n";
        EXPECT_EQ(all, "");
    }
}

// A count axis starts at 0 and steps in whole numbers, so no label repeats,
// before the first values too.
TEST(Graph, CountAxisInWholeStepsFromZero)
{
    ui::Graph g;
    g.show();
    QApplication::processEvents();
    // Checks the tick rules on the current axis and returns its range. It uses EXPECT because
    // gtest's ASSERT macros cannot stand in a function that returns a value.
    const auto ticks = [&] {
        QValueAxis* y = valueAxis(g);
        EXPECT_EQ(y->tickType(), QValueAxis::TicksDynamic);
        // Dynamic ticks are counted from the anchor, so an anchor of 0 makes 0 itself a tick.
        EXPECT_EQ(y->tickAnchor(), 0);
        EXPECT_GE(y->tickInterval(), 1);
        EXPECT_EQ(y->tickInterval(), std::round(y->tickInterval()));
        return std::pair{y->min(), y->max()};
    };
    EXPECT_EQ(ticks(), (std::pair{0.0, 1.0})) << "an empty chart";
    g.SetPointCount(3);
    g.SetValue(1, 1, 3);
    g.SetValue(1, 3, 47);
    QApplication::processEvents();
    const auto [lo, hi] = ticks();
    EXPECT_EQ(lo, 0);
    EXPECT_GE(hi, 47);
    // A top of 50 with steps of 10, say, leaves no remainder; a top between two ticks would.
    EXPECT_EQ(std::fmod(hi, valueAxis(g)->tickInterval()), 0) << "the top is a tick";
}

// Colours that stand for something say what in a legend below the chart.
TEST(Graph, PointColoursCarryTheirLegend)
{
    ui::Graph g;
    g.SetPointCount(3);
    for (int p = 1; p <= 3; ++p)
        g.SetValue(1, p, p);
    g.SetPointColor(1, 1, 1);
    // Colour 7 gets no legend text, so its bar set must keep an empty label and stay out of the
    // list below.
    g.SetPointColor(1, 2, 7);
    g.SetPointColor(1, 3, 12);
    g.SetColorLegend(1, QString::fromUtf8("gewählt"));
    g.SetColorLegend(12, "gezogen");
    QApplication::processEvents();
    EXPECT_TRUE(g.Chart()->legend()->isVisible());
    EXPECT_EQ(g.Chart()->legend()->alignment(), Qt::AlignBottom);
    QStringList named;
    for (QBarSet* set : bars(g)->barSets())
        if (!set->label().isEmpty())
            named << set->label() + "=" + set->color().name();
    EXPECT_EQ(named, (QStringList{QString::fromUtf8("gewählt=") + ui::Graph::PaletteColor(1).name(),
                                  "gezogen=" + ui::Graph::PaletteColor(12).name()}));
    g.Clear();
    QApplication::processEvents();
    EXPECT_FALSE(g.Chart()->legend()->isVisible()) << "Clear drops the legend";
}

// A colour legend squeezed to a few bare boxes says nothing: without the
// room for all its entries the chart leaves it out, and shows it again once
// it is wide enough.
TEST(Graph, AColourLegendWithoutRoomIsLeftOut)
{
    ui::Graph g;
    g.SetPointCount(20);
    for (int p = 1; p <= 20; ++p) {
        g.SetValue(1, p, p);
        // The last digit picks the colour: 20 points use colours 0 to 9 twice each, matching the
        // ten legend entries.
        g.SetPointColor(1, p, p % 10);
    }
    for (int d = 0; d <= 9; ++d)
        g.SetColorLegend(d, "Endziffer " + QString::number(d));
    g.resize(900, 300);
    g.show();
    QApplication::processEvents();
    EXPECT_EQ(g.LegendEntries().size(), 10);
    // An entry is the legend text, a tab and the colour's name.
    EXPECT_EQ(g.LegendEntries().front(), "Endziffer 0\t" + ui::Graph::PaletteColor(0).name());
    g.resize(250, 300);
    QApplication::processEvents();
    EXPECT_TRUE(g.LegendEntries().isEmpty());
    EXPECT_FALSE(g.Chart()->legend()->isVisible());
    g.resize(900, 300);
    for (int i = 0; i < 3; ++i)   // the new size, then the drawing it asks for
        QApplication::processEvents();
    EXPECT_EQ(g.LegendEntries().size(), 10);
}

} // namespace

TEST(Graph, SavesItselfAsAPictureAndReportsItsMean)
{
    testenv::TempDir dir;
    ui::Graph g;
    g.resize(400, 240);
    g.SetPointCount(4);
    for (int p = 1; p <= 4; ++p)
        g.SetValue(1, p, p * 3);   // 3 6 9 12
    // (3 + 6 + 9 + 12) / 4 = 7.5; series 2 does not exist and gives 0 rather than a division by
    // zero.
    EXPECT_DOUBLE_EQ(g.Mean(1), 7.5);
    EXPECT_DOUBLE_EQ(g.Mean(2), 0);
    g.SetLabelFont(6, true);
    g.show();
    QApplication::processEvents();
    // value(0) gives null for an empty list, and the cast passes null on, so a missing axis ends
    // in the assertion instead of a crash.
    auto* achse = qobject_cast<QCategoryAxis*>(g.Chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(achse, nullptr);
    EXPECT_DOUBLE_EQ(achse->labelsFont().pointSizeF(), 6);
    EXPECT_TRUE(achse->labelsFont().bold());

    const std::string pfad = dir.file("graph.bmp");
    std::string fehler;
    ASSERT_TRUE(g.SaveImage(pfad, &fehler)) << fehler;
    QImage bild;
    ASSERT_TRUE(bild.load(QString::fromStdString(pfad), "BMP"));
    EXPECT_EQ(bild.size(), g.size());
    // A BMP file begins with the bytes "BM", so this checks the real file format and not just the
    // name's ending.
    EXPECT_EQ(testenv::ReadFile(pfad).substr(0, 2), "BM");
    // the bars are drawn: the picture is not one colour
    QImage erwartet(g.size(), QImage::Format_RGB32);
    erwartet.fill(Qt::white);
    // Both pictures need the same pixel format, since QImage compares that too and would otherwise
    // call them different whatever they show.
    EXPECT_NE(bild.convertToFormat(QImage::Format_RGB32), erwartet);

    // a folder in the way, a missing folder: no file and a reason
    std::filesystem::create_directories(dir.file("weg.bmp"));
    // The folder already holds the target's name, so the file cannot be opened for writing.
    EXPECT_FALSE(g.SaveImage(dir.file("weg.bmp"), &fehler));
    EXPECT_FALSE(fehler.empty());
    // The parent folder is not created on the way: saving fails and leaves nothing behind.
    EXPECT_FALSE(g.SaveImage(dir.file("fehlt/neu.bmp"), &fehler));
    EXPECT_FALSE(std::filesystem::exists(dir.file("fehlt/neu.bmp")));
}

} // namespace test_Graph_cases
