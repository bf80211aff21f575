// The program's own words: every guide, hint and tool tip of a tool window
// names the window's controls as they read ("[Speichern]" for the button
// "&Speichern"), and no caption starts with a blank.
#include "ProgramWindows.h"
#include "TabWalk.h"

#include "app/Actions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

namespace test_Guides_cases {
namespace {

class Guides : public testenv::ProgramWindowsTest {};

// a caption as the user reads it: without its access key's mark
QString guidesPlain(QString caption)
{
    caption.replace("&&", QChar(0x1));
    caption.remove('&');
    caption.replace(QChar(0x1), "&");
    return caption;
}

TEST_F(Guides, BracketedNamesAreCaptionsOfTheirWindow)
{
    // a key is written with blanks inside its brackets ("[ Strg ]")
    const QRegularExpression named(R"(\[([^\[\]\s][^\[\]]{1,39})\])");
    for (const auto& make : testenv::EveryToolWindow()) {
        std::unique_ptr<ui::Form> f = make();
        f->EnsureLoaded();
        f->show();
        testenv::tabWalkSettle();
        const std::string window = f->objectName().toStdString();
        QStringList captions;
        for (auto* b : f->findChildren<QAbstractButton*>())
            captions << guidesPlain(b->text());
        for (auto* g : f->findChildren<QGroupBox*>())
            captions << guidesPlain(g->title());
        QStringList texts;
        for (auto* l : f->findChildren<QLabel*>())
            texts << l->text();
        for (auto* t : f->findChildren<QTextEdit*>())
            texts << t->toPlainText();
        for (auto* t : f->findChildren<QPlainTextEdit*>())
            texts << t->toPlainText();
        for (auto* e : f->findChildren<QLineEdit*>())
            texts << e->placeholderText();
        for (auto* w : f->findChildren<QWidget*>())
            texts << w->toolTip();
        for (const QString& text : texts)
            for (auto it = named.globalMatch(text); it.hasNext();) {
                const QString name = it.next().captured(1);
                EXPECT_TRUE(captions.contains(name))
                    << window << ": \"[" << name.toStdString() << "]\" names no control; its captions: "
                    << captions.join(" | ").toStdString();
            }
        // a picture button's caption may be blanks only
        for (const QString& c : captions)
            EXPECT_FALSE(c.startsWith(' ') && !c.trimmed().isEmpty()) << window << ": \"" << c.toStdString() << "\"";
        f->close();
    }
}

TEST(GuidesMenus, NoMenuCaptionStartsWithABlank)
{
    for (const actions::Row& row : actions::Table())
        if (row.caption) {
            EXPECT_NE(row.caption[0], ' ') << row.caption;
        }
}

} // namespace
} // namespace test_Guides_cases
