// The key filter of the number fields: a key press as the old key code, and
// what a field drops.
#include "TestEnv.h"

#include "platform/sound.h"
#include "platform/ui/KeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <string>
#include <vector>

namespace test_KeyFilter_cases {

TEST(KeyFilter, EachKeyAsTheOldKeyCode)
{
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        int code;
    } cases[] = {
        {Qt::Key_7, Qt::NoModifier, "7", '7'},
        {Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
        {Qt::Key_Space, Qt::NoModifier, " ", ' '},
        // Backspace, Return and Enter whatever text the window system gives
        {Qt::Key_Backspace, Qt::NoModifier, "", 8},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {Qt::Key_Return, Qt::NoModifier, "", 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
        {Qt::Key_Tab, Qt::NoModifier, "\t", 9},
        {Qt::Key_A, Qt::ControlModifier, QString(QChar(1)), 1},
        {Qt::Key_Adiaeresis, Qt::NoModifier, QString::fromUtf8("ä"), 0xE4},
        // no character: the caret keys
        {Qt::Key_Left, Qt::NoModifier, "", -1},
        {Qt::Key_F2, Qt::NoModifier, "", -1},
        // several characters at once are no single key, whatever the first
        {0, Qt::NoModifier, "12", ui::kKeinEinzelzeichen},
        {0, Qt::NoModifier, "1a", ui::kKeinEinzelzeichen},
    };
    for (const auto& c : cases) {
        const QKeyEvent k(QEvent::KeyPress, c.key, c.mods, c.text);
        EXPECT_EQ(ui::KeyAscii(k), c.code) << c.text.toStdString() << " key " << c.key;
    }
}

TEST(KeyFilter, AFieldDropsWhatItsDigitsDoNotTakeAndBeeps)
{
    QLineEdit field;
    std::vector<std::string> sounds;
    platform::sound::SetListener([&](const std::string& s) { sounds.push_back(s); });
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        bool dropped;
    } cases[] = {
        {Qt::Key_3, Qt::NoModifier, "3", false},
        {Qt::Key_Space, Qt::NoModifier, " ", false},   // the extra key
        {Qt::Key_Backspace, Qt::NoModifier, "\b", false},
        {Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), false},
        {Qt::Key_Left, Qt::NoModifier, "", false},
        {Qt::Key_8, Qt::NoModifier, "8", true},        // above the highest digit
        {Qt::Key_X, Qt::NoModifier, "x", true},
        {0, Qt::NoModifier, "34", true},
        // select all, paste: shortcuts, no typing; AltGr types and is filtered
        {Qt::Key_A, Qt::ControlModifier, QString(QChar(1)), false},
        {Qt::Key_V, Qt::ControlModifier, QString(QChar(22)), false},
        {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@", true},
    };
    size_t beeps = 0;
    for (const auto& c : cases) {
        QKeyEvent k(QEvent::KeyPress, c.key, c.mods, c.text);
        EXPECT_EQ(ui::DropFilteredKey(&field, &k, 0, 7, ' '), c.dropped) << c.text.toStdString();
        beeps += c.dropped;
        EXPECT_EQ(sounds.size(), beeps) << "a dropped key beeps, no other: " << c.text.toStdString();
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_FALSE(ui::DropFilteredKey(&field, &release, 0, 7, ' ')) << "only the press is filtered";
    platform::sound::SetListener({});
}

} // namespace test_KeyFilter_cases
