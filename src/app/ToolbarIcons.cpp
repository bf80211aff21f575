/*
 * Paints each tool-bar picture from plain shapes when it is asked for, with no image files.
 * ToolbarIcon prepares a transparent square and a painter, and drawKey picks the branch for the
 * key, which draws directly or through the shape helpers above it. They all share one painter, and
 * a helper leaves its pen and brush set when it returns, so a branch sets its own again before
 * drawing on. Shapes are opaque, so the drawing order decides what lies in front.
 */
#include "app/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace frame {

namespace {

// Side of the picture in pixels. The coordinates below are written for 64 and nothing scales them,
// so a change here alone crops the pictures or leaves a margin.
constexpr int S = 64;

// The stroke lies half its width to either side of the outline: at 3, a shape starting at x = 6
// paints from 4.5.
QPen pen(const QColor& c, double w = 3)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet with its top right corner cut off by 12, so `r` must be wider than that. It returns with
// a white brush and, with lines, the thinner blue pen.
void page(QPainter& p, const QRectF& r, bool lines)
{
    p.setPen(pen(QColor(60, 60, 80)));
    p.setBrush(Qt::white);
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 12, r.top());
    path.lineTo(r.right(), r.top() + 12);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
    if (lines) {
        p.setPen(pen(QColor(120, 140, 190), 2.5));
        // The text lines start 18 below the top, 8 apart, and stop short of the bottom edge: a
        // sheet from 4 to 36 gets them at 22 and 30, one 22 high or less gets none.
        for (double y = r.top() + 18; y < r.bottom() - 4; y += 8)
            p.drawLine(QPointF(r.left() + 7, y), QPointF(r.right() - 7, y));
    }
}

void folder(QPainter& p, bool open)
{
    p.setPen(pen(QColor(150, 100, 20)));
    p.setBrush(QColor(240, 190, 70));
    p.drawRoundedRect(QRectF(6, 16, 50, 38), 4, 4);
    p.drawRect(QRectF(6, 12, 20, 8));
    if (open) {
        p.setBrush(QColor(252, 215, 110));
        QPolygonF lid{{14, 28}, {60, 28}, {52, 54}, {6, 54}};
        p.drawPolygon(lid);
    }
}

void bin(QPainter& p, bool full)
{
    p.setPen(pen(QColor(70, 70, 80)));
    p.setBrush(QColor(190, 195, 205));
    p.drawRect(QRectF(14, 12, 36, 6));
    p.drawRect(QRectF(26, 6, 12, 6));
    QPolygonF body{{16, 18}, {48, 18}, {44, 58}, {20, 58}};
    p.drawPolygon(body);
    if (full) {
        p.setBrush(QColor(250, 250, 240));
        page(p, QRectF(18, 2, 20, 24), false);
        // page changed pen and brush. The rim drawn next, from 20 to 26, covers the foot of the
        // sheet (2 to 26), which so seems to stick out of the bin.
        p.setPen(pen(QColor(70, 70, 80)));
        p.setBrush(QColor(190, 195, 205));
        p.drawRect(QRectF(14, 20, 36, 6));
    }
    p.setPen(pen(QColor(70, 70, 80), 2));
    for (int x : {26, 32, 38})
        p.drawLine(QPointF(x, 30), QPointF(x, 52));
}

void funnel(QPainter& p, bool plus)
{
    p.setPen(pen(QColor(30, 70, 140)));
    p.setBrush(QColor(90, 150, 230));
    QPolygonF f{{6, 8}, {50, 8}, {33, 30}, {33, 54}, {23, 48}, {23, 30}};
    p.drawPolygon(f);
    if (plus) {
        p.setPen(pen(QColor(20, 140, 40), 5));
        p.drawLine(QPointF(50, 36), QPointF(50, 58));
        p.drawLine(QPointF(39, 47), QPointF(61, 47));
    }
}

void ball(QPainter& p, const QPointF& c, double r, const QColor& col, const QString& text)
{
    // The white centre sits up and left of the middle, as if lit from there. The far rim is about
    // 1.47 r away, beyond the gradient's 1.4 r, so it gets the full colour.
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.4);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, col);
    p.setPen(pen(col.darker(150), 2));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    QFont font("Sans");
    // Pixels, not points, keep the number fitting the ball at any screen resolution; `r` must be
    // at least 1.
    font.setPixelSize(static_cast<int>(r));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, text);
}

// Keys are compared exactly, case included, and `full` matters to the bin alone.
void drawKey(QPainter& p, const QString& key, bool full)
{
    if (key == "btnFile") {
        folder(p, false);
        page(p, QRectF(26, 4, 26, 32), true);
    } else if (key == "btnNew") {
        page(p, QRectF(12, 6, 38, 52), false);
        p.setPen(pen(QColor(230, 160, 0), 4));
        p.drawLine(QPointF(46, 40), QPointF(46, 60));
        p.drawLine(QPointF(36, 50), QPointF(56, 50));
    } else if (key == "btnOpen") {
        folder(p, true);
    } else if (key == "btnDelete") {
        bin(p, full);
    } else if (key == "btnSave") {
        p.setPen(pen(QColor(30, 40, 90)));
        p.setBrush(QColor(60, 90, 170));
        p.drawRoundedRect(QRectF(8, 8, 48, 48), 4, 4);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(16, 8, 32, 18));
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(18, 36, 28, 20));
    } else if (key == "btnEdit") {
        page(p, QRectF(6, 8, 36, 50), true);
        p.setPen(pen(QColor(120, 60, 10)));
        p.setBrush(QColor(245, 200, 60));
        QPolygonF pencil{{54, 10}, {60, 16}, {34, 44}, {26, 48}, {28, 38}};
        p.drawPolygon(pencil);
    } else if (key == "btnFilter") {
        funnel(p, false);
    } else if (key == "btnZusatzfilter") {
        funnel(p, true);
    } else if (key == "btnAnalyse") {
        p.setPen(pen(QColor(50, 50, 50)));
        p.drawLine(QPointF(6, 58), QPointF(58, 58));
        p.drawLine(QPointF(6, 58), QPointF(6, 6));
        const QColor cols[] = {QColor(220, 70, 60), QColor(60, 160, 80), QColor(60, 110, 210)};
        const int h[] = {22, 40, 30};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(cols[i]);
            // Bars stand on y = 56 and grow upwards: the second starts at x = 27 and runs from 16
            // to 56.
            p.drawRect(QRectF(12 + i * 15, 56 - h[i], 11, h[i]));
        }
    } else if (key == "btnShowLogfile") {
        page(p, QRectF(10, 4, 44, 56), true);
    } else if (key == "btnShowTipps") {
        p.setPen(pen(QColor(60, 60, 80), 2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 8, 52, 48));
        // Stops before the frame's edge at 58: lines at 19, 32 and 45 make four columns of 13. The
        // dots below sit in cell centres, such as 25.5 between 19 and 32.
        for (int x = 19; x < 58; x += 13)
            p.drawLine(QPointF(x, 8), QPointF(x, 56));
        for (int y = 20; y < 56; y += 12)
            p.drawLine(QPointF(6, y), QPointF(58, y));
        p.setBrush(QColor(230, 80, 70));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(25.5, 26), 4, 4);
        p.drawEllipse(QPointF(38.5, 38), 4, 4);
        p.drawEllipse(QPointF(51.5, 50), 4, 4);
    } else if (key == "btnPrint") {
        page(p, QRectF(18, 4, 28, 24), false);
        p.setPen(pen(QColor(50, 50, 60)));
        p.setBrush(QColor(170, 175, 190));
        // Drawn between the two sheets, so the body hides the foot of the upper one while the
        // lower one lies over it.
        p.drawRoundedRect(QRectF(6, 24, 52, 24), 4, 4);
        page(p, QRectF(16, 40, 32, 20), true);
    } else if (key == "btnWins") {
        p.setPen(pen(QColor(140, 100, 0), 2.5));
        p.setBrush(QColor(250, 205, 50));
        // From the bottom up, each coin 10 higher and covering part of the one before; the last
        // spans 12 to 28, where the sign is then written.
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QRectF(10, 42 - i * 10, 44, 16));
        p.setPen(pen(QColor(140, 100, 0), 2.5));
        p.drawText(QRectF(10, 12, 44, 16), Qt::AlignCenter, "€");
    } else if (key == "btnWeels") {
        ball(p, {20, 22}, 14, QColor(240, 200, 40), "7");
        ball(p, {44, 22}, 14, QColor(90, 150, 230), "12");
        ball(p, {32, 44}, 14, QColor(230, 90, 80), "3");
    } else if (key == "btnExtras") {
        p.setPen(pen(QColor(70, 70, 80)));
        p.setBrush(QColor(170, 175, 185));
        QPainterPath gear;
        const QPointF c(32, 32);
        for (int i = 0; i < 8; ++i) {
            QTransform t;
            t.translate(c.x(), c.y());
            // A point is turned first and moved to the centre afterwards: at i = 2 the tooth's
            // outer middle (0, -28) becomes (28, 0), then (60, 32).
            t.rotate(i * 45.0);
            gear.addPolygon(t.map(QPolygonF(QRectF(-5, -28, 10, 12))));
        }
        gear.addEllipse(c, 20, 20);
        // The teeth reach into the circle, from 28 down to 16 against its radius of 20. Merging
        // them leaves one outline; otherwise the inner edges would show and the overlaps stay
        // unfilled.
        p.drawPath(gear.simplified());
        p.setBrush(Qt::white);
        p.drawEllipse(c, 8, 8);
    } else if (key == "btnHelp") {
        p.setPen(pen(QColor(20, 80, 160)));
        p.setBrush(QColor(80, 150, 235));
        p.drawEllipse(QRectF(6, 6, 52, 52));
        QFont font("Sans");
        font.setPixelSize(38);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(6, 6, 52, 52), Qt::AlignCenter, "?");
    } else if (key == "btnMakro") {
        page(p, QRectF(6, 6, 38, 52), false);
        QFont font("Sans");
        font.setPixelSize(26);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(30, 70, 140));
        p.drawText(QRectF(6, 14, 38, 36), Qt::AlignCenter, "M");
        p.setPen(pen(QColor(20, 130, 40)));
        p.setBrush(QColor(60, 190, 80));
        p.drawPolygon(QPolygonF{{40, 34}, {60, 46}, {40, 58}});
    }
}

} // namespace

// Draws anew at each call. QPixmap needs the running GUI application, so call it no earlier.
QIcon ToolbarIcon(const QString& key, bool full)
{
    QPixmap pm(S, S);
    // A new pixmap's content is undefined until it is filled.
    pm.fill(Qt::transparent);
    {
        // The block ends the painter before the icon takes the pixmap, which must not be copied
        // while still being painted on.
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        drawKey(p, key, full);
    }
    return QIcon(pm);
}

} // namespace frame
