#include "shared/model/drukarka/pdffile.h"

#include "shared/model/drukarka/formpdfdevice.h"
#include "shared/model/drukarka/pdfwriterdevice.h"
#include "shared/model/files/freename.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/files/programpath.h"
#include "shared/model/files/regularfile.h"
#include "shared/model/files/staletemporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PdfFile::PdfFile(const QString& path, Design design) : path_(path) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw IoError(IoError::PathNotFound, path);
    staletemporaries::removeStale(info.absolutePath(), staletemporaries::pdfPattern(), QDateTime::currentDateTime());
    // Reserves a name of our own beside the final one, so the rename stays on one file system.
    QTemporaryFile reserve(info.absoluteDir().filePath(QStringLiteral(".dyplom-XXXXXX.pdf")));
    errno = 0;
    if (!reserve.open())
        throw IoError::fromErrno(errno, path, IoError::DiskWrite);
    reserve.setAutoRemove(false);
    temporary_ = reserve.fileName();
    reserve.close();
    // Held open while the PDF is written, so another run's cleaning leaves it alone.
    holder_ = ::open(QFile::encodeName(temporary_).constData(), O_RDONLY | O_CLOEXEC);
    staletemporaries::hold(holder_);
    // A temporary file is its owner's only; the finished PDF is shared like any file the user saves.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(temporary_).constData(), 0666 & ~mask);
    if (design == Design::Shared)
        device_ = std::make_unique<FormPdfDevice>(temporary_);
    else
        device_ = std::make_unique<PdfWriterDevice>(temporary_);
}

PdfFile::~PdfFile() {
    device_.reset();
    if (holder_ >= 0)
        ::close(holder_);
    if (!committed_)
        QFile::remove(temporary_);
}

PageDevice& PdfFile::device() { return *device_; }

// Qt's PDF writer reports no failed write; a whole file ends with its trailer.
void PdfFile::checkWhole() const {
    QFile file(temporary_);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 64 || !file.seek(file.size() - 64) ||
        !file.read(64).contains("%%EOF"))
        throw IoError::failedWrite(path_);
    errno = 0;
    if (::fsync(holder_) != 0)
        throw IoError::fromErrno(errno, path_, IoError::DiskWrite);
}

void PdfFile::commit() {
    checkWhole();
    errno = 0;
    if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) != 0)
        throw IoError::fromErrno(errno, path_, IoError::DiskWrite);
    committed_ = true;
    files::syncFolder(path_);
}

QString PdfFile::commitBeside() {
    checkWhole();
    const QFileInfo info(path_);
    const QString written = files::claimFreeName(
        info.absolutePath(),
        [&info](int number) {
            return number == 1
                       ? info.fileName()
                       : QStringLiteral("%1 (%2).%3").arg(info.completeBaseName()).arg(number).arg(info.suffix());
        },
        [this](const QString& candidate) {
            // Qt's rename never replaces an existing file.
            if (QFile::rename(temporary_, candidate))
                return true;
            if (programpath::exists(candidate))
                return false;
            throw IoError(IoError::DiskWrite, candidate);
        });
    committed_ = true;
    files::syncFolder(written);
    return written;
}
