/*
 * Builds the scratch program folder that the archiver's tests work in, and compares the state of
 * folders before and after a step. The constructor lays out the sub-folders and the configuration;
 * write and read then reach files by names relative to the program folder. snapshot turns a tree
 * into a map from names to bytes, and sameFiles lists the differences between two such maps.
 */
#include "archiverfixture.h"

#include "archiwizator/model/archiverconfig.h"
#include "archiwizator/model/archiveregister.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

const QDateTime ArchiverFixture::when(QDate(2026, 12, 16), QTime(7, 45, 30));

ArchiverFixture::ArchiverFixture() {
    EXPECT_TRUE(scratch_.isValid());
    for (const char* sub : {"Admini", "Dyplomy", "Notatki", "Terminarz", "Wzory"})
        QDir(program()).mkpath(QLatin1String(sub));
    QDir().mkpath(stick());
    // The record carries the absolute path of the program folder, which differs with each scratch
    // folder, so it is built afresh here.
    write(QStringLiteral("archiwizator_config.dat"), archiverconfig::buildRecord(program()));
}

void ArchiverFixture::write(const QString& relative, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(file(relative)).absolutePath());
    QFile f(file(relative));
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << relative.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray ArchiverFixture::read(const QString& relative) const {
    QFile f(file(relative));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
    return f.readAll();
}

ArchiveConfig ArchiverFixture::config() const {
    return ArchiveConfig::read(file(QStringLiteral("archiwizator_config.dat")));
}

std::map<QString, QByteArray> snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    // Hidden entries are listed so that leftover temporary files with a leading dot show up; links
    // to folders are not followed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        if (info.isDir() && !info.isSymLink()) {
            // The slash keeps empty folders in the comparison and tells a folder from a file of
            // the same name.
            files[name + QLatin1Char('/')] = {};
            continue;
        }
        QFile f(info.filePath());
        files[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    return files;
}

std::map<QString, QByteArray> dataFolders(const ArchiverFixture& f) {
    std::map<QString, QByteArray> all = snapshot(f.program());
    all.erase("archiwizator_config.dat");
    for (const QString& name : ArchiveRegister::fileNames)
        all.erase("Admini/" + name);
    all.erase("Admini/" + ArchiveRegister::settingsFileName);
    return all;
}

QStringList entriesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

::testing::AssertionResult sameFiles(const std::map<QString, QByteArray>& expected,
                                     const std::map<QString, QByteArray>& actual) {
    // Expected {a, b} against actual {b with other bytes, c} gives "missing a, changed b, added
    // c".
    QStringList differing;
    for (const auto& [name, bytes] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end())
            differing << "missing " + name;
        else if (found->second != bytes)
            differing << "changed " + name;
    }
    for (const auto& [name, bytes] : actual)
        if (!expected.count(name))
            differing << "added " + name;
    if (differing.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing.join(", ").toStdString();
}
