#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

// The archive register in Admini: copies made and where they went, restores made
// and where they came from. The administrator tools may delete it at any time, so a
// missing or unreadable file is an empty history.
class ArchiveRegister {
public:
    struct Copy {
        QDateTime when;
        bool safety = false;  // made by a restore before it replaced anything
        QString archive;
        qint64 files = 0;
        qint64 bytes = 0;
        bool encrypted = false;
    };
    struct Restore {
        QDateTime when;
        QString archive;
        qint64 files = 0;
        QString safetyCopy;
    };
    struct Folder {
        QDateTime when;
        QString folder;
    };

    // Its files in Admini: copies, their targets, restores, their sources. The
    // administrator tools delete them by these names.
    inline static const QStringList fileNames = {QStringLiteral("data_ar.dat"), QStringLiteral("data_adr.dat"),
                                                 QStringLiteral("data_or.dat"), QStringLiteral("data_odr.dat")};

    // Whether copies are encrypted, beside the register in Admini: clearing the
    // register must not turn encryption off, so the administrator tools leave it.
    inline static const QString settingsFileName = QStringLiteral("archiwizator_szyfrowanie.dat");

    explicit ArchiveRegister(const QString& programFolder);

    std::vector<Copy> copies() const;       // oldest first
    std::vector<Restore> restores() const;  // oldest first
    std::vector<Folder> targets() const;    // most recently used first
    std::vector<Folder> sources() const;    // most recently used first

    // Appends the copy and, unless it is a safety copy, moves its folder to the top of
    // the targets. Throws IoError.
    void addCopy(const Copy& copy);
    // Appends the restore and moves the archive's folder to the top of the sources.
    void addRestore(const Restore& restore);

    bool encryptsCopies() const;
    // Throws IoError.
    void setEncryptsCopies(bool encrypts);

    // Whether a path is one of the register's own files or its setting; copies and
    // restores pass them over, so an old copy never turns encryption off.
    bool isRegisterFile(const QString& path) const;

private:
    QString path(int index) const;
    QString settingsPath() const;

    QString programFolder_;
};
