#pragma once

#include <QByteArray>
#include <QFile>
#include <QLockFile>
#include <QString>

#include <gtest/gtest.h>

// What this process writes into the lock file at `path` while it holds it. The
// lock is released again, which removes the file.
inline QByteArray lockFileOfThisProcess(const QString& path) {
    QLockFile lock(path);
    EXPECT_TRUE(lock.tryLock(0));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}
