#include "shared/model/files/readwhole.h"

#include "shared/model/files/regularfile.h"

#include <QLocale>

namespace files {

FileTooLarge::FileTooLarge(const QString& path, qint64 size, qint64 cap)
    : AppError(QStringLiteral("Plik %1 jest za duży (%2 bajtów, a można otworzyć najwyżej %3).\n"
                              "Plik pozostał bez zmian.")
                   .arg(path, QLocale(QLocale::Polish).toString(size), QLocale(QLocale::Polish).toString(cap))),
      size_(size) {}

QByteArray readWhole(const QString& path, qint64 cap) {
    const Descriptor file = openForReading(path);
    struct stat info {};
    ::fstat(file.get(), &info);
    if (info.st_size > cap)
        throw FileTooLarge(path, info.st_size, cap);
    // One byte past the cap tells a file that grew since from one that did not.
    QByteArray bytes = readUpTo(file, cap + 1, path);
    if (bytes.size() > cap)
        throw FileTooLarge(path, bytes.size(), cap);
    return bytes;
}

}  // namespace files
