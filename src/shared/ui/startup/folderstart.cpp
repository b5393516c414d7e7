/*
 * Makes the requested folder the current directory, laying it out from the templates first, and
 * records in a FolderStart how that went. A failure is shown at once, while the news of a newly
 * laid out folder waits for a window and the event loop. So enter() comes first, and its result is
 * asked for entered() before a window is opened.
 */
#include "shared/ui/startup/folderstart.h"

#include "shared/model/core/apperror.h"
#include "shared/model/product/product_settings.h"
#include "shared/model/startup/folderlayout.h"
#include "shared/ui/platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

FolderStart FolderStart::enter(Platform& platform, const QString& requested, const QString& templates) {
    FolderStart start;
    // The default object already means success: entered, with nothing laid out and so nothing to
    // tell later.
    if (requested.isEmpty())
        return start;
    // Made absolute before the current directory changes, as a relative path would then point
    // elsewhere.
    start.folder_ = folderlayout::absoluteFolder(requested);
    QString failure;
    // An AppError and a refused directory change end in the same message; other exceptions pass to
    // the caller.
    try {
        start.laidOut_ = folderlayout::layOut(start.folder_, templates);
        if (!QDir::setCurrent(start.folder_))
            failure = QStringLiteral("Nie można wejść do folderu „%1”.").arg(QDir::toNativeSeparators(start.folder_));
    } catch (const AppError& e) {
        failure = e.text();
    }
    if (!failure.isEmpty()) {
        platform.showError(nullptr, QStringLiteral("Folder programu nie jest gotowy.\n%1\n"
                                                   "Program kończy pracę.")
                                        .arg(failure));
        start.entered_ = false;
    }
    return start;
}

void FolderStart::tellWhereDataIsLater(Platform& platform, QWidget* window) const {
    if (!laidOut_)
        return;
    const QString folder = QDir::toNativeSeparators(folder_);
    // Both values go into one arg() call, so a "%2" inside a folder name is not taken for a
    // placeholder.
    const QString text = QStringLiteral(
                             "Utworzono folder programu:\n%1\n\n"
                             "Twoje dyplomy są przechowywane w folderze:\n%2\n\n"
                             "Tam są też notatki i wzory dyplomów. Aby nie stracić danych, "
                             "kopiuj regularnie cały folder %1 na inny dysk.")
                             .arg(folder, QDir::toNativeSeparators(QDir(folder_).filePath(QStringLiteral("Dyplomy"))));
    // The text is copied, but `platform` is held by reference and must still live when the loop
    // starts. With `window` as context, the notice is dropped if the window is destroyed first.
    QTimer::singleShot(0, window, [&platform, window, text] { platform.inform(window, text); });
}

QString shippedTemplates() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QString::fromUtf8(product::dataFromPrograms) + QStringLiteral("/Wzory"));
}
