/*
 * Gives a test its own directory tree and makes it the current directory, so relative paths opened
 * by the code under test land there. The current directory belongs to the whole process, so the
 * lives of two such objects must nest, not overlap.
 */
#include "programfolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

ProgramFolder::ProgramFolder(const QStringList& subfolders) : previous_(QDir::currentPath()) {
    EXPECT_TRUE(dir_.isValid());
    for (const QString& sub : subfolders)
        QDir(dir_.path()).mkpath(sub);
    QDir::setCurrent(dir_.path());
}

// Runs before dir_ is destroyed, so the process has left the folder by the time it is deleted.
ProgramFolder::~ProgramFolder() { QDir::setCurrent(previous_); }

QStringList ProgramFolder::defaultSubfolders() {
    return {QStringLiteral("Admini"),    QStringLiteral("Dyplomy"), QStringLiteral("Notatki"),
            QStringLiteral("Terminarz"), QStringLiteral("Wzory"),   QStringLiteral("FONT")};
}

QString ProgramFolder::path() const { return dir_.path(); }

QString ProgramFolder::file(const QString& relative) const { return dir_.filePath(relative); }

QByteArray ProgramFolder::read(const QString& relative) const {
    QFile f(file(relative));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << relative.toStdString();
        return {};
    }
    return f.readAll();
}

void ProgramFolder::write(const QString& relative, const QByteArray& bytes) const {
    QFile f(file(relative));
    // A failed assertion leaves only this method; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << relative.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}
