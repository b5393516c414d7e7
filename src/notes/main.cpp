#include "notesprogram.h"
#include "platform/programarguments.h"
#include "product/product_settings.h"
#include "startup/programstart.h"
#include "startup/startoptions.h"
#include "zadania/tzadania_f.h"

namespace {

const ProgramUsage usage{QStringLiteral("notes"),
                         QStringLiteral("Notatnik: lista tematów i notatka do każdego tematu."),
                         QStringLiteral("[ETYKIETA [PRZEDROSTEK]]"),
                         QStringLiteral("  ETYKIETA     dopisywana do tytułu okna „Notatnik”\n"
                                        "  PRZEDROSTEK  dopisywany przed nazwą każdego pliku w folderze NOTATKI\n"
                                        "  --           kończy opcje: dalsze słowa są etykietą i przedrostkiem")};

}  // namespace

int main(int argc, char* argv[]) {
    const StartOptions options = StartOptions::parse(takeProgramArguments(argc, argv));
    if (const auto code = answerOnTerminal(options, usage))
        return *code;
    ProgramStart start(argc, argv,
                       {QStringLiteral("notes"), QStringLiteral("example.laurex.notatnik"),
                        QString::fromUtf8(product::notesErrorCaption)});
    if (!start.enterFolder(options.programFolder))
        return 1;
    const std::unique_ptr<NotesProgram> program = NotesProgram::start(start.platform(), options.arguments);
    if (!program)
        return 2;
    return start.run(&program->zadania_f());
}
