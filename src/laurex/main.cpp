#include "dyplom/tform1.h"
#include "laurexwindows.h"
#include "platform/application.h"
#include "platform/qtplatform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    initApplication(app, QStringLiteral("laurex"), QStringLiteral("Edytor dyplomów"));
    QtPlatform platform;
    const auto windows = createLaurexWindows(platform);
    windows->form1->show();
    return QApplication::exec();
}
