/*
 * Lets a test state a list file as bytes and check what reading it gives. The bytes are written
 * into a ProgramFolder and read back through namelist::read, then either columns and rows are
 * compared or the error text is returned.
 */
#pragma once

#include "laurex/model/classlist/namelist.h"
#include "tests/support/programfolder.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using Rows = std::vector<QStringList>;

// Rows keep their own length, so a short row must be expected short, not padded.
inline Rows rowsOf(const NameList& list) { return Rows(list.rows.begin(), list.rows.end()); }

// A file of these bytes and the list it reads as.
struct ListCase {
    const char* what;
    // The name matters: the extension decides whether the bytes are read as plain lines or as a
    // table.
    const char* file;
    QByteArray bytes;
    QStringList columns;
    Rows rows;
};

inline void expectReadAs(const ListCase& c) {
    SCOPED_TRACE(c.what);
    ProgramFolder folder{QStringList{}};
    folder.write(c.file, c.bytes);
    const NameList list = namelist::read(folder.file(c.file)).list;
    EXPECT_EQ(list.columns, c.columns);
    EXPECT_EQ(rowsOf(list), c.rows);
}

// The error reading a file of these bytes gives.
inline QString readError(const QString& name, const QByteArray& bytes) {
    ProgramFolder folder{QStringList{}};
    folder.write(name, bytes);
    try {
        // Exceptions other than AppError pass through and fail the calling test.
        namelist::read(folder.file(name));
    } catch (const AppError& e) {
        return e.text();
    }
    // Matches no expected error, so a file wrongly accepted shows up readably in the failure.
    return QStringLiteral("(read as a list)");
}
