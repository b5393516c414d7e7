#include "notesprogram.h"
#include "platform/application.h"
#include "platform/programarguments.h"
#include "platform/qtplatform.h"
#include "product/product_settings.h"
#include "startup/folderstart.h"
#include "startup/startoptions.h"
#include "zadania/tzadania_f.h"

#include <QApplication>

namespace {

const ProgramUsage usage{
    QStringLiteral("notes"), QStringLiteral("Notatnik: lista tematów i notatka do każdego tematu."),
    QStringLiteral("[ETYKIETA [PRZEDROSTEK]]"),
    QStringLiteral("  ETYKIETA     dopisywana do tytułu okna „Notatnik”\n"
                   "  PRZEDROSTEK  dopisywany przed nazwą każdego pliku w folderze NOTATKI\n"
                   "  --           kończy opcje: dalsze słowa są etykietą i przedrostkiem")};

}  // namespace

int main(int argc, char* argv[]) {
    const StartOptions options = StartOptions::parse(takeProgramArguments(argc, argv));
    if (const auto code = answerOnTerminal(options, usage))
        return *code;
    QApplication app(argc, argv);
    initApplication(app, QStringLiteral("notes"), QStringLiteral("example.laurex.notatnik"));
    QtPlatform platform(QString::fromUtf8(product::notesErrorCaption));
    const FolderStart folder = FolderStart::enter(platform, options.programFolder, shippedTemplates());
    if (!folder.entered())
        return 1;
    const std::unique_ptr<NotesProgram> program = NotesProgram::start(platform, options.arguments);
    if (!program)
        return 2;
    folder.tellWhereDataIsLater(platform, &program->zadania_f());
    return QApplication::exec();
}
