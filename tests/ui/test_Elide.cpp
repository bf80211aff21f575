// Names and paths shown whole or cut in the middle with the whole on the
// pointer: the texts themselves, the status bar's panels, the file list's
// entries and a path inside a message box, which never breaks over lines.
#include "TestEnv.h"

#include "platform/Modal.h"
#include "platform/ui/Elide.h"
#include "platform/ui/FileList.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>

#include <filesystem>

namespace test_Elide_cases {
namespace {

const QString kPfad = "/home/spieler/TIRVO2022/Tipplisten/Eurojackpot/EurojackpotZiehungsdaten_2012-2022.qxt";

TEST(Elide, TextsFitWholeOrLoseTheirMiddle)
{
    const QFontMetrics fm(QApplication::font());
    const int whole = fm.horizontalAdvance(kPfad);
    struct Case {
        const char* what;
        int width;
        bool cut;
    } cases[] = {{"room to spare", whole + 10, false}, {"exactly", whole, false}, {"a third", whole / 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString shown = ui::ElideMiddle(kPfad, fm, c.width);
        EXPECT_LE(fm.horizontalAdvance(shown), c.width);
        if (!c.cut) {
            EXPECT_EQ(shown, kPfad);
            continue;
        }
        ASSERT_TRUE(shown.contains(QChar(0x2026)));
        const QStringList ends = shown.split(QChar(0x2026));
        EXPECT_TRUE(kPfad.startsWith(ends[0]) && !ends[0].isEmpty()) << shown.toStdString();
        EXPECT_TRUE(kPfad.endsWith(ends[1]) && ends[1].endsWith(".qxt")) << shown.toStdString();
    }
}

// The lines a text breaks into at `width`, as a word-wrapping label lays it out.
QStringList layoutLines(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

QString withoutJoiners(QString s)
{
    return s.remove(QChar(0x2060));
}

TEST(Elide, APathInATextNeverBreaksOverLines)
{
    const QFont font = QApplication::font();
    const QFontMetrics fm(font);
    const QString text = "Es ist keine Download-Adresse eingestellt ([TRANSFER] DownloadAdresse in " + kPfad + ").";
    const int pathWidth = fm.horizontalAdvance(kPfad);
    struct Case {
        const char* what;
        int lineWidth, pathRoom;
        bool cut;
    } cases[] = {
        {"the path fits a line", pathWidth + 40, pathWidth + 40, false},
        {"the path is wider than a line may be", pathWidth / 2, pathWidth / 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // the plain text breaks inside the path, after a "/"
        bool brokeInside = false;
        for (const QString& line : layoutLines(text, font, c.lineWidth / 2))
            brokeInside = brokeInside || (line.trimmed().endsWith('/'));
        EXPECT_TRUE(brokeInside) << "the fault the joiners keep away";

        bool cut = false;
        const QString kept = ui::KeepPathsWhole(text, fm, c.pathRoom, &cut);
        EXPECT_EQ(cut, c.cut);
        EXPECT_TRUE(withoutJoiners(kept).startsWith("Es ist keine Download-Adresse eingestellt"));
        // the path (or what is left of it) is one piece on one line
        const QStringList lines = layoutLines(kept, font, c.lineWidth);
        int holding = 0;
        for (const QString& line : lines) {
            const QString plain = withoutJoiners(line);
            if (plain.contains("/home/")) {
                ++holding;
                EXPECT_TRUE(plain.contains("2012-2022.qxt")) << plain.toStdString();
            }
        }
        EXPECT_EQ(holding, 1) << withoutJoiners(lines.join("|")).toStdString();
        if (!c.cut) {
            EXPECT_TRUE(withoutJoiners(kept).contains(kPfad));
        }
    }
    EXPECT_EQ(ui::KeepPathsWhole("kein Pfad hier", fm, 10), "kein Pfad hier");
}

// The message box shows the path on one line (the download's question names
// the settings file).
TEST(Elide, TheMessageBoxKeepsAPathOnOneLine)
{
    platform::modal::TestResponder::Enable(false);
    const std::string prompt = "Es ist keine Download-Adresse eingestellt ([TRANSFER] DownloadAdresse in " +
                               kPfad.toStdString() + ").\r\n\r\nMöchten Sie stattdessen die Ergebnisseite einfügen?";
    QString shown;
    int width = 0;
    QFont font;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        shown = label->text();
        width = label->contentsRect().width();
        font = label->font();
        box->done(QMessageBox::No);
    });
    platform::modal::MessageRequest req;
    req.prompt = prompt;
    req.title = "Download";
    req.buttons = 4 | 32;
    platform::modal::ShowMessage(req);
    ASSERT_GT(width, 0);
    int holding = 0;
    for (const QString& line : layoutLines(shown, font, width))
        if (withoutJoiners(line).contains("/home/")) {
            ++holding;
            EXPECT_TRUE(withoutJoiners(line).contains("2012-2022.qxt")) << withoutJoiners(line).toStdString();
        }
    EXPECT_EQ(holding, 1);
}

TEST(Elide, StatusPanelsShowAPathWholeOrCutInTheMiddle)
{
    QWidget window;
    auto* bar = new ui::StatusBar(&window);
    bar->AddPanel(1440, ui::StatusBar::Style::Text, true);
    bar->AddPanel(2400);
    window.show();
    auto* label = bar->findChild<QLabel*>("Panel(2)");
    ASSERT_NE(label, nullptr);
    const int need = label->fontMetrics().horizontalAdvance("PDF: " + kPfad);
    struct Case {
        const char* what;
        int barWidth;
        bool cut;
    } cases[] = {{"room for it", need + 200, false}, {"a narrow window", need / 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar->resize(c.barWidth, bar->sizeHint().height());
        bar->SetText(1, "Vorschau");
        bar->SetText(2, "PDF: " + kPfad);
        QApplication::processEvents();
        EXPECT_EQ(bar->Text(2), "PDF: " + kPfad) << "the panel's text stays whole";
        EXPECT_EQ(bar->Dump().split('\n').value(1), "PDF: " + kPfad);
        EXPECT_LE(label->geometry().right(), bar->width()) << "the panel lies inside the bar";
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
        if (c.cut) {
            EXPECT_TRUE(label->text().startsWith("PDF: /home"));
            EXPECT_TRUE(label->text().endsWith("2012-2022.qxt")) << label->text().toStdString();
            EXPECT_EQ(label->toolTip(), "PDF: " + kPfad);
        } else {
            EXPECT_EQ(label->text(), "PDF: " + kPfad);
            EXPECT_EQ(label->toolTip(), "");
        }
    }
    // a tip of its own stays, the whole text after it
    bar->SetToolTip(2, "Name der Datei");
    EXPECT_EQ(bar->ToolTip(2), "Name der Datei");
    EXPECT_EQ(label->toolTip(), "Name der Datei\nPDF: " + kPfad);
    // a short text again: the panel back to its width, no tip of the path
    bar->SetText(2, "gedruckt");
    QApplication::processEvents();
    EXPECT_EQ(label->text(), "gedruckt");
    EXPECT_EQ(label->toolTip(), "Name der Datei");
}

class ElideFileList : public testenv::ProgramFolderTest {};

// The file list cuts a long name in the middle and shows it whole on the
// pointer; a name shown whole has no tip.
TEST_F(ElideFileList, ALongNameIsCutInTheMiddleAndWholeOnThePointer)
{
    const std::string folder = tmp("Listen");
    std::filesystem::create_directories(folder);
    testenv::WriteFile(folder + "/A.qxt", "1");
    testenv::WriteFile(folder + "/EurojackpotZiehungsdaten 2012-2022.qxt", "1");
    ui::FileList list;
    list.SetPattern("*.qxt");
    ASSERT_TRUE(list.SetPath(QString::fromStdString(folder)));
    list.resize(ui::WidestEntryWidth(&list) / 2, 200);
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(list.textElideMode(), Qt::ElideMiddle);
    auto tipOf = [&](int row) {
        // the last tip gone at once (hideText waits a moment)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "qtooltip_label")
                w->hide();
        const QRect r = list.visualRect(list.model()->index(row, 0));
        QHelpEvent e(QEvent::ToolTip, r.center(), list.viewport()->mapToGlobal(r.center()));
        QApplication::sendEvent(list.viewport(), &e);
        const QString t = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return t;
    };
    EXPECT_EQ(tipOf(1), "EurojackpotZiehungsdaten 2012-2022.qxt");
    EXPECT_EQ(tipOf(0), "");
    // wide enough for every name: no tip at all
    list.resize(ui::WidestEntryWidth(&list), 200);
    QApplication::processEvents();
    EXPECT_EQ(tipOf(1), "");
}

} // namespace
} // namespace test_Elide_cases
