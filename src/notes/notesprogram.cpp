/*
 * Checks the file prefix, then builds the windows around one FontSettings object and shows the
 * topic window. The other windows are created up front and attached to it before it appears.
 */
#include "notesprogram.h"

#include "Wizyt/wizyt.h"
#include "czcionki/tfont_f.h"
#include "logowania/tlogowania_f.h"
#include "platform/guarded.h"
#include "platform/platform.h"
#include "zadania/topicfiles.h"
#include "zadania/tzadania_f.h"

std::unique_ptr<NotesProgram> NotesProgram::start(Platform& platform, const QStringList& arguments) {
    // The second argument; value() gives an empty prefix when it is absent.
    const QString prefix = arguments.value(1);
    if (!TopicFiles::isSafePrefix(prefix)) {
        platform.showError(nullptr, QStringLiteral("Przedrostek nazw plików notatek „%1” jest niedozwolony: "
                                                   "nie może zawierać znaków „/” ani „\\” ani „..”.\n"
                                                   "Program kończy pracę, niczego nie zmieniając.")
                                        .arg(prefix));
        platform.endProcess(2);
        // Tells main to stop should endProcess return.
        return nullptr;
    }
    return std::unique_ptr<NotesProgram>(new NotesProgram(platform, arguments));
}

NotesProgram::NotesProgram(Platform& platform, const QStringList& arguments) {
    zadania_f_ = std::make_unique<Tzadania_f>(platform, fontSettings_, arguments);
    form3_ = std::make_unique<Tform3>(platform, Tform3::Look::Notes);
    logowania_f_ = std::make_unique<Tlogowania_f>(platform, fontSettings_);
    // The editor has no note yet, so this only sets its title and folder and returns before
    // touching the font or a file.
    runGuarded(platform, nullptr, [this] { logowania_f_->FormCreate(); });
    font_f_ = std::make_unique<Tfont_f>(platform, fontSettings_);
    zadania_f_->attach(*form3_, *logowania_f_, *font_f_);
    zadania_f_->show();
}

NotesProgram::~NotesProgram() = default;
