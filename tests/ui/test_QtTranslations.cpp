// Qt's own dialogs speak the user's language: German under de_DE, the
// program's own texts untouched in any locale.
#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace test_QtTranslations_cases {
namespace {

TEST(QtTranslations, GermanDialogTextsUnderAGermanLocale)
{
    QTranslator* german = ui::InstallQtTranslations(QLocale(QLocale::German, QLocale::Germany));
    if (!german)
        GTEST_SKIP() << "Qt's translations are not installed (qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "Drucken");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QString::fromUtf8("&Öffnen"));
    QCoreApplication::removeTranslator(german);
    delete german;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");

    // the C locale has no catalogue: nothing is installed
    EXPECT_EQ(ui::InstallQtTranslations(QLocale::c()), nullptr);
}

} // namespace

} // namespace test_QtTranslations_cases
