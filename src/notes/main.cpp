/*
 * Hands the usage text, the program's names and a start function to runProgram, whose result
 * becomes the exit code. The function builds the NotesProgram and passes its topic window to
 * start.run.
 */
#include "notes/ui/notesprogram.h"
#include "notes/ui/zadania/tzadania_f.h"
#include "shared/model/product/product_settings.h"
#include "shared/ui/startup/programstart.h"

namespace {

const ProgramUsage usage{QStringLiteral("notes"),
                         QStringLiteral("Notatnik: lista tematów i notatka do każdego tematu."),
                         QStringLiteral("[ETYKIETA [PRZEDROSTEK]]"),
                         QStringLiteral("  ETYKIETA     dopisywana do tytułu okna „Notatnik”\n"
                                        "  PRZEDROSTEK  dopisywany przed nazwą każdego pliku w folderze NOTATKI\n"
                                        "  --           kończy opcje: dalsze słowa są etykietą i przedrostkiem")};

}  // namespace

int main(int argc, char* argv[]) {
    return runProgram(argc, argv, usage,
                      {QStringLiteral("notes"), QStringLiteral("example.laurex.notatnik"),
                       QString::fromUtf8(product::notesErrorCaption)},
                      [](ProgramStart& start, const QStringList& arguments) {
                          // Kept in this scope so that the windows and their shared font settings
                          // outlive start.run.
                          const std::unique_ptr<NotesProgram> program =
                              NotesProgram::start(start.platform(), arguments);
                          // Null means the file prefix was refused; 2 is also the code
                          // NotesProgram::start gives to endProcess.
                          if (!program)
                              return 2;
                          return start.run(&program->zadania_f());
                      });
}
