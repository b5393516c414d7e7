#include "dyplom/tform1.h"
#include "laurexwindows.h"
#include "platform/application.h"
#include "platform/programarguments.h"
#include "platform/qtplatform.h"
#include "product/product_settings.h"
#include "startup/folderstart.h"
#include "startup/startoptions.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const StartOptions options = StartOptions::parse(takeProgramArguments(argc, argv));
    if (const auto code = answerOnTerminal(options, {QStringLiteral("laurex"), QStringLiteral("Edytor dyplomów."), {}, {}}))
        return *code;
    QApplication app(argc, argv);
    initApplication(app, QStringLiteral("laurex"), QStringLiteral("example.laurex.edytor"));
    QtPlatform platform(QString::fromUtf8(product::editorErrorCaption));
    const FolderStart folder = FolderStart::enter(platform, options.programFolder, shippedTemplates());
    if (!folder.entered())
        return 1;
    const auto windows = createLaurexWindows(platform);
    windows->form1->show();
    folder.tellWhereDataIsLater(platform, windows->form1.get());
    return QApplication::exec();
}
