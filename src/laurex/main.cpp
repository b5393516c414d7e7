#include "platform/application.h"
#include "platform/qtplatform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("laurex"));
    QApplication::setApplicationDisplayName(QStringLiteral("Edytor dyplomów"));
    initApplication(app);
    QtPlatform platform;
    return QApplication::exec();
}
