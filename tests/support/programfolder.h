#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "qtprinting.h"

// A temporary program folder with the sub-folders of an installation, made the
// current directory for the life of the object (the previous one comes back after).
class ProgramFolder {
public:
    // Sub-folders to create, e.g. {"Admini", "Dyplomy", "Wzory"}.
    explicit ProgramFolder(const QStringList& subfolders = defaultSubfolders());
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    static QStringList defaultSubfolders();

    QString path() const;
    QString file(const QString& relative) const;
    QByteArray read(const QString& relative) const;
    void write(const QString& relative, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
    QString previous_;
};
