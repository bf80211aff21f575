// One chart drawn into another: the points of a chart with bars below zero
// on a fixed axis read back and drawn again, titles left to the target.
#include "platform/ui/Graph.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(GraphPoints, ReadBackPointsAndAxisDrawIntoAnotherChart)
{
    ui::Graph quelle;
    quelle.Suspend();
    quelle.SetPointCount(3);
    const double werte[] = {7, -1, 0};
    for (int p = 1; p <= 3; ++p) {
        quelle.SetLabel(p, QString("0%1").arg(p));
        quelle.SetValue(1, p, werte[p - 1]);
        quelle.SetValueText(1, p, QString::number(std::abs(werte[p - 1])));
        quelle.SetHint(1, p, QString("Zahl %1").arg(p));
    }
    quelle.SetPointColor(1, 2, 4);
    quelle.SetAxisRange(-2, 9);
    quelle.SetFooter("Liste.qxt");
    quelle.Resume();

    ui::Graph ziel;
    ziel.SetTitle("bleibt", 11, false);
    // a target with more points and two series takes the source's shape
    ziel.SetSeriesCount(2);
    ziel.SetPointCount(5);
    ziel.SetValue(2, 5, 99);
    ziel.DrawPoints(quelle.ReadPoints());
    QApplication::processEvents();

    EXPECT_EQ(ziel.PointCount(), 3);
    EXPECT_EQ(ziel.SeriesCount(), 1);
    EXPECT_FALSE(ziel.AxisAuto());
    EXPECT_EQ(ziel.AxisMinimum(), -2);
    EXPECT_EQ(ziel.AxisMaximum(), 9);
    EXPECT_EQ(ziel.Title(), "bleibt");
    EXPECT_EQ(ziel.Footer(), "");
    const QStringList d = ziel.Dump();
    ASSERT_EQ(d.size(), 2 + 1 + 3);
    EXPECT_EQ(d[3], "point\t1\t01\t7\t7\tZahl 1");
    EXPECT_EQ(d[4], "point\t2\t02\t-1\t1\tZahl 2\tcolour 4");
    EXPECT_EQ(d[5], "point\t3\t03\t0\t0\tZahl 3");

    // an automatic axis stays automatic
    ui::Graph frei;
    frei.SetPointCount(1);
    ziel.DrawPoints(frei.ReadPoints());
    EXPECT_TRUE(ziel.AxisAuto());
    EXPECT_EQ(ziel.PointCount(), 1);
}
