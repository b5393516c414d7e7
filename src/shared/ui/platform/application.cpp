/*
 * Applies the settings that hold for the whole application, so it must run after the QApplication
 * exists and before a window is made. A missing icon, translation or Fusion style is passed over,
 * and the start goes on.
 */
#include "shared/ui/platform/application.h"

#include "shared/model/core/fontstyle.h"
#include "shared/ui/platform/emptytitles.h"
#include "shared/ui/widgets/accessibleroles.h"
#include "shared/ui/widgets/contrast.h"
#include "shared/ui/widgets/focusframestyle.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

namespace {

// Every size of the program's icon built in from the hicolor folders.
QIcon programIcon(const QString& desktopId) {
    QIcon icon;
    // Searches the built-in resources in all subfolders, one file per size; with no match the icon
    // stays empty.
    QDirIterator sizes(QStringLiteral(":/icons"), {desktopId + QStringLiteral(".png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (sizes.hasNext())
        icon.addFile(sizes.next());
    return icon;
}

}  // namespace

void initApplication(QApplication& app, const QString& name, const QString& desktopId) {
    // No display name: Qt would append it to every title the window system shows.
    QApplication::setApplicationName(name);
    keepEmptyTitles(app);
    accessibleroles::install();
    QGuiApplication::setDesktopFileName(desktopId);
    QApplication::setWindowIcon(programIcon(desktopId));
    auto* translator = new QTranslator(&app);
    // Looks for a file such as qtbase_pl.qm. If it cannot be loaded, Qt's own texts stay
    // untranslated; the application owns the translator either way.
    if (translator->load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(new FocusFrameStyle(fusion));
    // Comes after the style, because setting a style can bring its own palette.
    QApplication::setPalette(contrast::withReadableSelection(QApplication::palette()));
    installFontSubstitutes();
}
