/*
 * Loads Qt's qtbase catalogue for Japanese and installs it in the application, which is also the
 * translator's parent and so deletes it in the end.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vitaro {

bool installQtTranslations(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        // Deleted at once, or it would stay with the application unused.
        delete translator;
        return false;
    }
    return true;
}

} // namespace vitaro
