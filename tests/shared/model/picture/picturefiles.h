#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Picture files written into a folder of their own.
class PictureFiles : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir_;
};
