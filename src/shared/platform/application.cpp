/*
 * Sets up the application object with its name, title handling, Polish Qt texts, style and fonts.
 */
#include "platform/application.h"

#include "core/fontstyle.h"
#include "platform/emptytitles.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

void initApplication(QApplication& app, const QString& name) {
    // No display name: Qt would append it to every title the window system shows.
    QApplication::setApplicationName(name);
    keepEmptyTitles(app);
    // The application owns the translator, which must outlive this function to keep translating.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    // The factory returns null for a style it lacks; the default style then stays.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    installFontSubstitutes();
}
