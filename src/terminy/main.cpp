#include "model/schedulename.h"
#include "platform/application.h"
#include "platform/qtplatform.h"
#include "window/tterminy_f.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    initApplication(app, QStringLiteral("terminy"), QStringLiteral("Terminarz"));
    QtPlatform platform;
    Tterminy_f window(platform, QDir::currentPath(), schedulename::fromArguments(QApplication::arguments().mid(1)));
    window.show();
    return QApplication::exec();
}
