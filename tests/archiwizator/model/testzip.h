#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Archives made on purpose in the tests, with the same library the archiver reads.
struct TestEntry {
    enum class Kind { File, Folder, Link };
    QString name;
    QByteArray data;  // the link target for a link
    Kind kind = Kind::File;
};

void writeTestZip(const QString& path, const std::vector<TestEntry>& entries);

// Marks the entry named `name` in the central directory as a character device.
void markAsDevice(const QString& path, const QString& name);
// Makes both headers of the entry claim another unpacked size.
void declareSize(const QString& path, const QString& name, quint32 size);
