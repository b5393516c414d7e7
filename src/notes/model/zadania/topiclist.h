#pragma once

#include "notes/model/zadania/topicfiles.h"
#include "notes/model/zadania/topictable.h"

#include <QString>
#include <QStringList>

// The topic list of the notes program: the entries as the window shows them, the
// table and counter files behind them, and the rules for changing them. Until
// load() has succeeded the list is empty and its files are never written.
class TopicList {
public:
    TopicList();

    // Creates the missing files in NOTATKI and reads the table, closing up its
    // gaps. Throws IoError; the list then stays unloaded.
    void load(const QString& programFolder, const QString& prefix);
    bool isLoaded() const { return loaded_; }

    // The entries in list order. An added entry shows whole, though the table
    // keeps it cut to its field, until the table is read back after a deletion.
    const QStringList& entries() const { return entries_; }
    bool isFull() const { return entries_.size() >= TopicTable::slotCount; }
    // The row selected after loading and after a deletion: the first, -1 when empty.
    int firstRow() const { return entries_.isEmpty() ? -1 : 0; }

    // Appends "number name" under the next number of the counter file, which is
    // written at once; the table is written on deletion and at the end. Needs a
    // loaded list that is not full. Throws IoError, or AppError for a counter no
    // topic can follow.
    void add(const QString& name);
    // Deletes the entry at the row (none for -1), closes up the table, shows it
    // as read back and writes it. Needs a loaded list. Throws IoError.
    void remove(int row);
    // Writes the table when it was loaded. Throws IoError.
    void save() const;

    // The note file of the entry at the row, relative to the program folder; empty
    // when the entry does not start with a number.
    QString notePath(int row) const;

private:
    TopicFiles files_;
    TopicTable table_;
    QStringList entries_;
    bool loaded_ = false;
};
