// Diploma files: saving and reading a whole diploma.
#include "laurex/model/dyplom/diplomarecord.h"
#include "laurex/ui/dyplom/tform1.h"
#include "shared/model/core/apperror.h"
#include "shared/model/files/programpath.h"
#include "shared/ui/platform/guarded.h"
#include "shared/ui/platform/platform.h"

#include <QDir>
#include <QFileInfo>

namespace {

const FileDialogSettings diplomaFiles{QStringLiteral("Pliki dyplomów"), QStringLiteral("*.dyp"), QStringLiteral("dyp"),
                                      QStringLiteral("Dyplomy")};

}  // namespace

// The file dialogs may move the current directory, and the rest of the program
// takes the current directory as the program folder.
void TForm1::Czytajdyplom1Click() {
    runGuarded(platform_, this, [this] { programpath::keepCurrentFolder(programFolder_, [this] { readDiploma(); }); });
}

void TForm1::Zapiszdyplom1Click() {
    runGuarded(platform_, this, [this] { programpath::keepCurrentFolder(programFolder_, [this] { saveDiploma(); }); });
}

void TForm1::saveDiploma() {
    const Diploma diploma = currentDiploma();
    // The file keeps Windows-1250 only; printing keeps every letter.
    const std::vector<diplomarecord::LostLetters> lost = diplomarecord::lostLetters(diploma.texts);
    if (!lost.empty() &&
        !platform_.ask(this, QStringLiteral("Pytanie"), diplomarecord::lossQuestion(lost), Platform::Answer::No))
        return;
    const std::optional<QString> name = platform_.saveFileName(this, diplomaFiles);
    if (!name || name->isEmpty())
        return;
    if (programpath::exists(*name) &&
        !platform_.ask(this, QStringLiteral("Pytanie"),
                       QStringLiteral("Plik o podanej nazwie już istnieje.Kontynuować zapis ?")))
        return;
    diplomarecord::save(*name, diplomaRecord_, diploma);
}

void TForm1::readDiploma() {
    const std::optional<QString> name = platform_.openFileName(this, diplomaFiles);
    if (!name || name->isEmpty() || !programpath::exists(*name))
        return;
    showDiplomaFile(*name);
}

void TForm1::showDiplomaFile(const QString& path) {
    // Nothing in the editor changes until the whole record has been read.
    Diploma read = diplomarecord::read(path, diplomaRecord_);
    read.templateMargins = currentDiploma().templateMargins;  // not kept in the file
    asOneStep([&] { showDiploma(read); });
}

// Named on the command line, by a file manager or by hand: a wrong name or another
// kind of file is said plainly rather than read as a diploma.
void TForm1::openDiplomaFile(const QString& path) {
    runGuarded(platform_, this, [&] {
        const QFileInfo file(path);
        const QString shown = QDir::toNativeSeparators(path);
        if (!file.exists())
            throw AppError(QStringLiteral("Nie można otworzyć dyplomu „%1”: nie ma takiego pliku.").arg(shown));
        if (!file.isFile() || file.size() != diplomarecord::size)
            throw AppError(QStringLiteral("Plik „%1” nie jest plikiem dyplomu (.dyp).").arg(shown));
        showDiplomaFile(path);
    });
}
