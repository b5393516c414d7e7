/*
 * Mounts a tmpfs of limited size over an existing folder and detaches it when the object dies.
 * Check mounted() before calling fill() or makeReadOnly(): without the mount, the filler would go
 * to the folder's own file system.
 */
#include "smalldisk.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SmallDisk::SmallDisk(const QString& folder, int kilobytes) : folder_(folder) {
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
    mounted_ = ::geteuid() == 0 &&
               ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk() {
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

void SmallDisk::fill() const {
    const int fd = ::open(QFile::encodeName(folder_ + "/filler").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), block.size()) > 0) {
    }
    // Single bytes use up what is left once whole blocks are refused.
    while (::write(fd, block.constData(), 1) > 0) {
    }
    ::close(fd);
}

void SmallDisk::makeReadOnly() const {
    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
}
