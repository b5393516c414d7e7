#include "dyplom/tform1.h"
#include "laurexwindows.h"
#include "platform/application.h"
#include "platform/programarguments.h"
#include "platform/qtplatform.h"
#include "product/product_settings.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The editor reads no arguments, and Qt must not read any either.
    takeProgramArguments(argc, argv);
    QApplication app(argc, argv);
    initApplication(app, QStringLiteral("laurex"));
    QtPlatform platform(QString::fromUtf8(product::editorErrorCaption));
    const auto windows = createLaurexWindows(platform);
    windows->form1->show();
    return QApplication::exec();
}
