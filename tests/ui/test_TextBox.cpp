// A paste into a text box of the program or into a grid cell goes through
// one guard: text is inserted as it came, anything else is refused with one
// line and leaves the box or the cell as it was.
#include "platform/ui/Grid.h"
#include "platform/ui/GridPaste.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QUrl>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace test_TextBox_cases {
namespace {

using MimeFill = std::function<void(QMimeData&)>;

// The clipboard of an X display no program owns, as Qt hands it over: mime
// data whose list of formats is empty and unallocated (Qt's own paste of a
// text box reads its first entry).
class NoOwner : public QMimeData {
public:
    QStringList formats() const override { return {}; }
};

// nothing to fill: the clipboard no program owns
void PutOnClipboard(const MimeFill& fill)
{
    QMimeData* md = fill ? new QMimeData : new NoOwner;
    if (fill)
        fill(*md);
    QApplication::clipboard()->setMimeData(md);
}

void SendPasteKey(QWidget* w, int key, Qt::KeyboardModifiers mods)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, key == Qt::Key_V ? QString(QChar(0x16)) : QString());
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(w, &release);
}

const QString kPage = QString::fromUtf8("Gewinnzahlen\n5 12 23 34 45\n3 7\n");
// zero-width space, joiner and a left-to-right mark inside the numbers
const QString kInvisible = QString::fromUtf8("5\u200B12 2\u200D3 34\u200E 45\n");

// What the guard makes of each kind of clipboard, the mime data set as a
// desktop's clipboard hands it over.
TEST(PasteGuard, TakesTextAndNamesAnythingElse)
{
    const QByteArray tenMB(10 * 1024 * 1024, '7');
    struct Case {
        const char* what;
        MimeFill fill;
        QString text;     // inserted
        QString refusal;  // a part of the line shown instead
    } cases[] = {
        {"nothing copied", [](QMimeData&) {}, {}, "leer"},
        {"a clipboard no program owns", nullptr, {}, "leer"},
        {"a page's text", [](QMimeData& m) { m.setText(kPage); }, kPage, {}},
        {"the UTF-8 text before the other", [](QMimeData& m) {
             m.setData("text/plain", "x");
             m.setData("text/plain;charset=utf-8", QString::fromUtf8("Gewähr").toUtf8());
         }, QString::fromUtf8("Gewähr"), {}},
        {"invisible characters pass unchanged", [](QMimeData& m) { m.setText(kInvisible); }, kInvisible, {}},
        {"HTML only", [](QMimeData& m) {
             m.setHtml("<table><tr><td>5</td><td>12</td></tr></table><p>1;0;<b>9.000,00</b></p>");
         }, {}, {}},
        {"HTML whose text is empty", [](QMimeData& m) { m.setHtml("<img src='a.png'>"); }, {}, "keinen Text"},
        {"a picture only", [](QMimeData& m) { m.setImageData(QImage(8, 8, QImage::Format_RGB32)); }, {}, "Bild"},
        {"a file list", [](QMimeData& m) {
             m.setUrls({QUrl::fromLocalFile("/tmp/a.qxt"), QUrl::fromLocalFile("/tmp/b.qxt")});
             m.setText("/tmp/a.qxt\n/tmp/b.qxt");
         }, {}, "2 Dateien"},
        {"10 MB of text", [&](QMimeData& m) { m.setData("text/plain", tenMB); }, {}, "10,0 MB"},
        {"a text at the bound", [](QMimeData& m) { m.setData("text/plain", QByteArray(ui::kMaxPasteBytes, '1')); },
         {}, {}},
        {"a byte over it", [](QMimeData& m) { m.setData("text/plain", QByteArray(ui::kMaxPasteBytes + 1, '1')); },
         {}, "256 KB"},
        {"10 MB of HTML", [&](QMimeData& m) { m.setData("text/html", "<p>" + tenMB + "</p>"); }, {}, "10,0 MB"},
        {"invalid UTF-8", [](QMimeData& m) { m.setData("text/plain", QByteArray("5 12 \xff\xfe 23")); }, {}, "UTF-8"},
        {"another format", [](QMimeData& m) { m.setData("application/x-tabelle", "1"); }, {}, "application/x-tabelle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QMimeData> md(c.fill ? new QMimeData : new NoOwner);
        if (c.fill)
            c.fill(*md);
        const ui::PasteText p = ui::TakePaste(md.get());
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(p.Taken()) << p.refusal.toStdString();
            if (!c.text.isEmpty()) {
                EXPECT_EQ(p.text, c.text);
            }
        } else {
            EXPECT_FALSE(p.Taken()) << p.text.left(40).toStdString();
            EXPECT_TRUE(p.refusal.contains(c.refusal)) << p.refusal.toStdString();
            EXPECT_FALSE(p.refusal.contains('\n')) << "one line";
        }
    }
    QMimeData html;
    html.setHtml("<table><tr><td>5</td><td>12</td></tr></table><p>1;0;<b>9.000,00</b></p>");
    const QString text = ui::TakePaste(&html).text;
    EXPECT_TRUE(text.contains("5") && text.contains("12") && text.contains("1;0;9.000,00")) << text.toStdString();
    EXPECT_FALSE(text.contains('<')) << "the page's text, not its markup";
    EXPECT_FALSE(ui::TakePaste(nullptr).Taken()) << "no mime data at all";
}

// The box itself: Ctrl+V and Shift+Insert with nothing copied (a clipboard
// without a single format, on which Qt's own paste of the box ends the
// program), with a picture and with 10 MB leave the text as it was and say
// why; text goes in at the cursor, invisible characters and all.
TEST(PasteGuard, TheTextBoxTakesItsPasteKeysThroughTheGuard)
{
    struct Case {
        const char* what;
        MimeFill fill;
        QString after;
    } cases[] = {
        {"nothing copied", nullptr, "alt"},
        {"a picture", [](QMimeData& m) { m.setImageData(QImage(4, 4, QImage::Format_RGB32)); }, "alt"},
        {"10 MB", [](QMimeData& m) { m.setData("text/plain", QByteArray(10 * 1024 * 1024, 'x')); }, "alt"},
        {"text", [](QMimeData& m) { m.setText(kInvisible); }, "alt" + kInvisible},
    };
    for (const Case& c : cases)
        for (auto [key, mods] : {std::pair{Qt::Key_V, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                 std::pair{Qt::Key_Insert, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
            SCOPED_TRACE(std::string(c.what) + (key == Qt::Key_V ? " Ctrl+V" : " Shift+Insert"));
            ui::TextBox box;
            box.setObjectName("txtPaste");
            box.setPlainText("alt");
            box.moveCursor(QTextCursor::End);
            box.show();
            QString shown;
            QObject::connect(&box, &ui::TextBox::PasteRefused, [&](const QString& line) { shown = line; });
            PutOnClipboard(c.fill);
            SendPasteKey(&box, key, mods);
            EXPECT_EQ(box.toPlainText(), c.after);
            EXPECT_EQ(shown.isEmpty(), c.after != "alt") << shown.toStdString();
            EXPECT_EQ(box.LastRefusal(), shown);
        }
    QApplication::clipboard()->clear();
}

// The paste item of a box's and of a cell's context menu runs the guarded
// paste, not Qt's own.
TEST(PasteGuard, TheContextMenusPasteItemGoesThroughTheGuard)
{
    QApplication::clipboard()->setText("12");
    QLineEdit line;
    ui::TextBox box;
    for (QMenu* menu : {line.createStandardContextMenu(), box.createStandardContextMenu()}) {
        std::unique_ptr<QMenu> owned(menu);
        int guarded = 0;
        ui::RoutePasteItem(menu, [&] { ++guarded; });
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().startsWith("&Paste"))
                item = a;
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(guarded, 1);
        EXPECT_EQ(line.text() + box.toPlainText(), "") << "Qt's own paste did not run";
    }
    QApplication::clipboard()->clear();
}

// A paste into a cell takes only what could have been typed into it: the
// slip-number cell (digits, at most seven) refuses letters and blanks whole
// rather than keeping the digits before them, and a number too long for it
// rather than cutting it.
TEST(CellPaste, ANumericCellTakesOnlyANumberOfItsField)
{
    const auto digits = [](int& key) {
        if (key != 8 && key != 13 && (key < '0' || key > '9'))
            key = 0;
        return key != 0;
    };
    struct Case {
        QString pasted;
        int room;
        QString taken;  // empty: refused
    } cases[] = {
        {"abc", 7, {}},
        {"12 34 567", 7, {}},
        {"0000012x", 7, {}},
        {"12345678", 7, {}},
        {"-5", 7, {}},
        {"1\r\n2", 7, {}},
        {QString::fromUtf8("12\u200B3"), 7, {}},
        {"   ", 7, {}},
        {"0000123", 7, "0000123"},
        {" 42\r\n", 7, "42"},
        {"9999999", 7, "9999999"},
        {"123", 2, {}},  // room for two more characters only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        QString refusal;
        const QString taken = ui::CellPaste(c.pasted, c.room, digits, refusal);
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(refusal.isEmpty(), !c.taken.isEmpty()) << refusal.toStdString();
        EXPECT_FALSE(refusal.contains('\n'));
    }
}

// The grid's own editor: Ctrl+V of letters or "12 34 567" into a cell of a
// seven-digit column leaves its text; a number of the field goes in.
TEST(CellPaste, TheGridsEditorPastesThroughTheCheck)
{
    struct Case {
        QString clip;
        QString after;
    } cases[] = {{"abc", "5"}, {"12 34 567", "5"}, {"12345678", "5"}, {"", "5"}, {"0000012", "50000012"},
                 {"12\n", "512"}};
    // "" stands for the clipboard no program owns
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip.toStdString());
        ui::Grid g;
        g.resize(400, 200);
        g.AddColumn("scheinnr", "Schein-Nr.", 1200, ui::GridColumnType::Text, true, true);
        g.SetColumnMaxLength(1, 8);
        g.SetRows(1);
        QObject::connect(&g, &ui::Grid::EditKeyPress, [](int, int& key) {
            if (key != 8 && key != 13 && (key < '0' || key > '9'))
                key = 0;
        });
        g.show();
        const QModelIndex idx = g.View()->model()->index(0, 0);
        g.View()->edit(idx);
        auto* ed = qobject_cast<QLineEdit*>(g.View()->indexWidget(idx));
        ASSERT_NE(ed, nullptr);
        ed->setText("5");
        PutOnClipboard(c.clip.isEmpty() ? MimeFill() : MimeFill([&](QMimeData& m) { m.setText(c.clip); }));
        SendPasteKey(ed, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(ed->text(), c.after);
    }
    QApplication::clipboard()->clear();
}

} // namespace
} // namespace test_TextBox_cases
