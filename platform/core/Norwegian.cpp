/*
 * Sets the Norwegian locale, then tries Qt's translation catalogues in the order nb, no, nn and
 * installs the first that both loads and installs.
 */
#include "platform/core/Norwegian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

QTranslator* UseNorwegian() {
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* language : {"nb", "no", "nn"})
        if (translator->load(QStringLiteral("qtbase_") + language, folder))
            if (QCoreApplication::installTranslator(translator)) return translator;
    // None could be installed, so the translator, parented to the application, is freed here at
    // once.
    delete translator;
    return nullptr;
}

}  // namespace platform
