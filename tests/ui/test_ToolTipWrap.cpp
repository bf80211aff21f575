// Long plain tool tips show wrapped, as wide as a balloon tip at most, so
// that they lie on a laptop screen wherever their control stands.
#include "platform/ui/ToolTipWrap.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>

#include <gtest/gtest.h>

namespace test_ToolTipWrap_cases {
namespace {

const QString kLang = QString::fromUtf8("Zahlen: Geben Sie hier die Zahlen ein, aus welchen die Dreierkombinationen "
                                        "gebildet werden sollen. Wenn nichts angegeben ist, werden alle Zahlen der "
                                        "Wettart verwendet, auch die Eurozahlen der Ziehungen.");

int widestLine(const QFontMetrics& m, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, m.horizontalAdvance(line));
    return widest;
}

TEST(ToolTipWrap, LinesBreakBetweenWordsWithinTheWidth)
{
    const QFontMetrics m(QApplication::font());
    const QString path = "/home/spieler/TIRVO2022/Makro/" + QString(60, 'M') + ".mak";
    struct Case {
        const char* what;
        QString text;
        int width;
    } cases[] = {
        {"a short tip", "Speichern\nder Liste", 600},
        {"one long line", kLang, 300},
        {"a title over a long line", "Zahlen\n" + kLang, 250},
        {"a path wider than the room", "Makro: " + path + " (geladen)", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString wrapped = ui::WrapToWidth(c.text, m, c.width);
        // nothing lost, nothing added but line breaks for blanks
        EXPECT_EQ(QString(wrapped).replace('\n', ' ').simplified(), QString(c.text).replace('\n', ' ').simplified());
        for (const QString& line : wrapped.split('\n'))
            if (line.contains(' ')) {
                EXPECT_LE(m.horizontalAdvance(line), c.width) << line.toStdString();
            }
        // the tip's own breaks stay
        EXPECT_GE(wrapped.count('\n'), c.text.count('\n'));
    }
    EXPECT_EQ(ui::WrapToWidth("Speichern\nder Liste", m, 600), "Speichern\nder Liste") << "a tip that fits stays";
    EXPECT_TRUE(ui::WrapToWidth("Makro: " + path, m, 200).split('\n').contains(path)) << "a path stays whole";
}

// A button at the right edge of the screen with a long tip: the tip shown
// on the pointer lies on the screen, wrapped to the balloons' width.
TEST(ToolTipWrap, ALongTipAtTheScreensEdgeLiesOnTheScreen)
{
    ui::KeepToolTipsOnScreen();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QPushButton b("Vorgabe");
    b.setToolTip(kLang + " " + kLang);
    b.move(screen.right() - 120, screen.bottom() - 80);
    b.show();
    QHelpEvent e(QEvent::ToolTip, b.rect().center(), b.mapToGlobal(b.rect().center()));
    QApplication::sendEvent(&b, &e);
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "qtooltip_label" && w->isVisible())
            tip = w;
    ASSERT_TRUE(tip);
    // no frame on a real screen: it shows where it was moved to
    EXPECT_TRUE(screen.contains(QRect(tip->pos(), tip->size())));
    EXPECT_LE(widestLine(QFontMetrics(QToolTip::font()), QToolTip::text()), ui::kToolTipWidth);
    QToolTip::hideText();
}

} // namespace
} // namespace test_ToolTipWrap_cases
