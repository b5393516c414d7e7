#pragma once

#include "archiwizator/model/archiverconfig.h"
#include "tests/support/qtprinting.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

// A program folder as the editor leaves it (sub-folders and the configuration it
// writes at start), inside a scratch folder that also holds a "USB stick" and
// receives the safety copies made beside the program folder.
class ArchiverFixture {
public:
    ArchiverFixture();

    QString outside() const { return scratch_.path(); }
    QString program() const { return scratch_.filePath(QStringLiteral("Program laurex")); }
    QString stick() const { return scratch_.filePath(QStringLiteral("pendrive")); }
    QString file(const QString& relative) const { return program() + QLatin1Char('/') + relative; }

    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;
    ArchiveConfig config() const;

    static const QDateTime when;

private:
    QTemporaryDir scratch_;
};

// Every file below `folder` (relative name to bytes); folders as names ending in "/".
std::map<QString, QByteArray> snapshot(const QString& folder);

// The user's data: the program folder without the configuration and the register.
std::map<QString, QByteArray> dataFolders(const ArchiverFixture& f);

// Equal snapshots, or the names that differ.
::testing::AssertionResult sameFiles(const std::map<QString, QByteArray>& expected,
                                     const std::map<QString, QByteArray>& actual);

// Names of the entries directly in a folder.
QStringList entriesIn(const QString& folder);
