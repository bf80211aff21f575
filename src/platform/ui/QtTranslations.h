#pragma once
// Qt's own texts (file, print, colour dialogs, standard buttons) in the
// user's language, from the translations Qt ships (Debian
// qt6-translations-l10n).
#include <QLocale>

class QTranslator;

namespace ui {

// Installs Qt's catalogue for `locale` into the application (owned by it);
// nullptr when Qt has none for it (the dialogs then stay in English).
QTranslator* InstallQtTranslations(const QLocale& locale = QLocale::system());

} // namespace ui
