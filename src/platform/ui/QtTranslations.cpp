/*
 * Loads the catalogue into a translator parented to the application object, which must therefore
 * exist first, and installs it only after a successful load; otherwise it is deleted.
 */
#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

QTranslator* InstallQtTranslations(const QLocale& locale)
{
    auto* catalogue = new QTranslator(QCoreApplication::instance());
    // "qt" gathers qtbase and the other modules' catalogues
    if (!catalogue->load(locale, "qt", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete catalogue;
        return nullptr;
    }
    QCoreApplication::installTranslator(catalogue);
    return catalogue;
}

} // namespace ui
