#pragma once

#include "notes/model/zadania/topictable.h"

#include <QString>

#include <cstdint>

// The files of the topic list in NOTATKI, every name preceded by the file prefix:
// the counter (the next topic number, 4 bytes) and the topic table.
class TopicFiles {
public:
    TopicFiles(const QString& programFolder, const QString& prefix);

    // A prefix goes straight into file names, so it may not lead out of NOTATKI.
    static bool isSafePrefix(const QString& prefix);

    // The note file of a topic, relative to the program folder, as the editor
    // takes it.
    QString notePath(const QString& number) const;

    // Creates a zero counter and an empty table where they are missing.
    void createMissing() const;

    // Throws IoError, or AppError for a counter no further topic can follow.
    std::int32_t readCounter() const;
    void writeCounter(std::int32_t counter) const;

    TopicTable readTable() const;
    void writeTable(const TopicTable& table) const;

    QString counterPath() const;
    QString tablePath() const;

private:
    QString relative(const QString& name) const;

    QString folder_;
    QString prefix_;
};
