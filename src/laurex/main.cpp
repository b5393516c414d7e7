#include "dyplom/tform1.h"
#include "laurexwindows.h"
#include "platform/application.h"
#include "platform/qtplatform.h"
#include "wydruk/batchcommand.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (batchcommand::requested(arguments))
        return batchcommand::main(arguments);
    QApplication app(argc, argv);
    initApplication(app, QStringLiteral("laurex"), QStringLiteral("Edytor dyplomów"));
    QtPlatform platform;
    const auto windows = createLaurexWindows(platform);
    windows->form1->show();
    return QApplication::exec();
}
