/*
 * Starts the notes program: checks the file prefix, takes the lock on the topic list, and only
 * then builds the windows and joins them together. The topic list window drives the others through
 * the references that attach() hands it. All windows but the about box share one font settings
 * object.
 */
#include "notes/ui/notesprogram.h"

#include "notes/model/zadania/topicfiles.h"
#include "notes/model/zadania/topiclistlock.h"
#include "notes/ui/czcionki/tfont_f.h"
#include "notes/ui/logowania/tlogowania_f.h"
#include "notes/ui/zadania/tzadania_f.h"
#include "shared/ui/Wizyt/wizyt.h"
#include "shared/ui/platform/guarded.h"
#include "shared/ui/platform/platform.h"

#include <QDir>

std::unique_ptr<NotesProgram> NotesProgram::start(Platform& platform, const QStringList& arguments) {
    const QString prefix = arguments.value(1);
    if (!TopicFiles::isSafePrefix(prefix)) {
        platform.showError(nullptr, QStringLiteral("Przedrostek nazw plików notatek „%1” jest niedozwolony: "
                                                   "nie może zawierać znaków „/” ani „\\” ani „..”.\n"
                                                   "Program kończy pracę, niczego nie zmieniając.")
                                        .arg(prefix));
        platform.endProcess(2);
        return nullptr;
    }
    // The lock covers the same folder and prefix from which the topic list window later loads its
    // table.
    auto lock = std::make_unique<TopicListLock>(TopicFiles(QDir::currentPath(), prefix));
    if (!lock->take()) {
        // Each program would write its own table at the end, dropping the other's topics.
        platform.inform(nullptr, QStringLiteral("Lista tematów%1 jest już otwarta w innym oknie Notatnika.\n"
                                                "Program kończy pracę, niczego nie zmieniając.")
                                     .arg(prefix.isEmpty() ? QString() : QStringLiteral(" „%1”").arg(prefix)));
        platform.endProcess(2);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<NotesProgram>(new NotesProgram(platform, arguments, std::move(lock)));
}

NotesProgram::NotesProgram(Platform& platform, const QStringList& arguments, std::unique_ptr<TopicListLock> lock)
    : lock_(std::move(lock)) {
    zadania_f_ = std::make_unique<Tzadania_f>(platform, fontSettings_, arguments);
    form3_ = std::make_unique<Tform3>(platform, Tform3::Look::Notes);
    logowania_f_ = std::make_unique<Tlogowania_f>(platform, fontSettings_);
    // No topic is set yet, so this only lets the editor take the program folder.
    runGuarded(platform, nullptr, [this] { logowania_f_->FormCreate(); });
    font_f_ = std::make_unique<Tfont_f>(platform, fontSettings_);
    // Must follow the creation of all the windows, as it dereferences each pointer.
    zadania_f_->attach(*form3_, *logowania_f_, *font_f_, *lock_);
    zadania_f_->show();
}

// Defined here because the header only declares the window types, and deleting them needs the full
// classes.
NotesProgram::~NotesProgram() = default;
