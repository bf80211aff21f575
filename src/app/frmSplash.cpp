/*
 * Paints the start picture and turns a click on it into a call of the function handed to the
 * constructor. The constructor builds the picture and two labels with placeholder texts; Form_Load
 * then fills in the real ones, so it belongs before the window is shown and after gVersion is set.
 * Mouse events of the picture pass through eventFilter, which pairs press and release by pressed_
 * and ends in Picture1_Click, where the window closes and so deletes itself.
 */
#include "app/frmSplash.h"

#include "core/Globals.h"
#include "core/modMain.h"
#include "platform/Twips.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/modXPIcon.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <QScreen>

#include <cmath>

namespace {

int splashPx(int twips) { return Twips::ToPixels(twips); }

// The splash picture: a night-blue field with a few drawn number balls and
// the program's icon; the labels stand on its right half.
QPixmap SplashPicture(int w, int h)
{
    QPixmap pm(w, h);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, w, h);
    sky.setColorAt(0, QColor(12, 32, 84));
    sky.setColorAt(1, QColor(20, 96, 140));
    p.fillRect(0, 0, w, h, sky);

    // faint rows of the number field
    p.setPen(QColor(255, 255, 255, 28));
    for (int y = 18; y < h; y += 22)
        p.drawLine(0, y, w, y);

    // balls drawn from 1..50 and two stars' worth of Euro numbers
    const int numbers[] = {7, 19, 23, 38, 46};
    QFont f("Arial", 13, QFont::Bold);
    p.setFont(f);
    for (int i = 0; i < 5; ++i) {
        // Centres run from x = 48 to 232 in steps of 46; with radius 20 neighbours cannot touch.
        // Odd indices sit 26 pixels higher.
        QPointF c(48 + i * 46, h - 64 - (i % 2) * 26);
        QRadialGradient ball(c - QPointF(6, 6), 24);
        ball.setColorAt(0, QColor(255, 255, 255));
        ball.setColorAt(1, QColor(250, 196, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(ball);
        p.drawEllipse(c, 20, 20);
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRectF(c.x() - 20, c.y() - 20, 40, 40), Qt::AlignCenter, QString::number(numbers[i]));
    }
    for (int i = 0; i < 2; ++i) {
        QPointF c(290 + i * 48, h - 58);
        QPainterPath star;
        for (int k = 0; k < 10; ++k) {
            // Even k lies on the outer radius and odd k on the inner, 36 degrees apart. The angle
            // starts at -90 degrees because y grows downwards: k = 0 gives the tip at c.y - 21.
            double r = k % 2 ? 9.0 : 21.0;
            double a = -M_PI / 2 + k * M_PI / 5;
            QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            // The first point has to move: a line there would start the outline at the pixmap's
            // origin.
            k ? star.lineTo(pt) : star.moveTo(pt);
        }
        star.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 214, 0));
        p.drawPath(star);
        p.setPen(QColor(40, 40, 40));
        p.setFont(QFont("Arial", 9, QFont::Bold));
        p.drawText(QRectF(c.x() - 12, c.y() - 10, 24, 22), Qt::AlignCenter, QString::number(i ? 11 : 3));
    }
    p.drawPixmap(36, 28, modXPIcon::ProgramIcon().pixmap(128, 128));
    return pm;
}

} // namespace

frmSplash::frmSplash(std::function<void()> showMainWindow, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), showMainWindow_(std::move(showMainWindow))
{
    setObjectName("frmSplash");
    // Closing deletes the window, so it must be created with new, and a pointer kept outside has
    // to notice the deletion, as a QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(splashPx(8865), splashPx(4470));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->setFrameShape(QFrame::NoFrame);
    Picture1->move(0, 0);
    // The picture is 30 twips wider than the window; the window's edge cuts off the rest.
    Picture1->setPixmap(SplashPicture(splashPx(8895), splashPx(4470)));
    Picture1->adjustSize();
    Picture1->installEventFilter(this);

    auto label = [this](const char* name, const char* text, int left, int top, int width, int height, double points) {
        auto* l = new QLabel(text, Picture1);
        l->setObjectName(name);
        l->setGeometry(splashPx(left), splashPx(top), splashPx(width), splashPx(height));
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TranslucentBackground);
        QFont f("Arial");
        f.setPointSizeF(points);
        f.setBold(true);
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::HighlightedText));
        l->setPalette(pal);
        // a click on a label is a click on the picture
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    lblProductName = label("lblProductName", "Produkt", 4740, 360, 2730, 705, 36);
    lblVersion = label("lblVersion", "Version", 5580, 1140, 1140, 360, 15.75);

    // Without a screen the window keeps its default place. Otherwise, on a free area of 1920 x
    // 1080 at the origin, a 600 x 300 window goes to (959 - 299, 539 - 149) = (660, 390).
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

std::string frmSplash::VersionText(std::string_view version)
{
    return "Version " + std::string(version);
}

std::string frmSplash::ProductName(std::string_view exeName)
{
    std::string out;
    // Going byte by byte is fine for UTF-8, as no byte of a multi-byte character equals 'E'. "TEE"
    // becomes "T€€".
    for (char c : exeName)
        out += c == 'E' ? std::string("€") : std::string(1, c);
    return out;
}

void frmSplash::Form_Load()
{
    // the labels size themselves to their texts
    lblVersion->setText(QString::fromStdString(VersionText(gVersion)));
    lblVersion->adjustSize();
    lblProductName->setText(QString::fromStdString(ProductName(modMain::ExeName())));
    lblProductName->adjustSize();
}

void frmSplash::Picture1_Click()
{
    {
        // The block ends the wait cursor before the window closes. An empty function is skipped,
        // since calling it would throw.
        const ui::WaitCursor sanduhr;
        if (showMainWindow_)
            showMainWindow_();
    }
    close();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Picture1) {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            pressed_ = true;
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease && pressed_) {
            pressed_ = false;
            // Qt sends the release to the pressed widget even when the pointer has left it, so
            // dragging off the picture before letting go cancels the click.
            if (Picture1->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()))
                Picture1_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}
