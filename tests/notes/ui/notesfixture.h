#pragma once

#include "notes/model/zadania/topiclist.h"
#include "notes/ui/logowania/tlogowania_f.h"
#include "notes/ui/notesprogram.h"
#include "notes/ui/wyglad/picturebutton.h"
#include "notes/ui/zadania/tzadania_f.h"
#include "shared/model/text/cp1250.h"
#include "tests/support/programfolder.h"
#include "tests/support/scriptedplatform.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QtEndian>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// A program folder laid out as the demo one ("Notatki" in mixed case, "FONT"),
// the scripted desktop and the notes program started in it.
class NotesTest : public ::testing::Test {
protected:
    static constexpr int tableSize = 106212;

    ProgramFolder folder{{QStringLiteral("Notatki"), QStringLiteral("FONT")}};
    ScriptedPlatform platform;
    std::unique_ptr<NotesProgram> program;

    // A program started again ends the one before, as its lock on the list requires.
    void start(const QStringList& arguments = {}) {
        program.reset();
        program = NotesProgram::start(platform, arguments);
    }

    Tzadania_f& list() { return program->zadania_f(); }
    Tlogowania_f& editor() { return program->logowania_f(); }

    QStringList shownTopics() {
        QStringList out;
        for (int row = 0; row < list().listazadan->count(); ++row)
            out << list().listazadan->item(row)->text();
        return out;
    }

    void addTopic(const QString& name) {
        platform.inputs.push_back(name);
        list().SpeedButton2->click();
    }

    void deleteRow(int row) {
        list().listazadan->setCurrentRow(row);
        platform.answers.push_back(true);
        list().SpeedButton3->click();
    }

    void openRow(int row) {
        list().listazadan->setCurrentRow(row);
        list().SpeedButton4->click();
    }

    void endWork() {
        platform.answers.push_back(true);
        list().SpeedButton1->click();
    }

    QByteArray notes(const QString& name) const { return folder.read(QStringLiteral("Notatki/") + name); }
    bool hasNotes(const QString& name) const { return QFile::exists(folder.file(QStringLiteral("Notatki/") + name)); }
    void putNotes(const QString& name, const QByteArray& bytes) const {
        folder.write(QStringLiteral("Notatki/") + name, bytes);
    }

    static QByteArray counter(std::int32_t value) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    }

    // The table file as it must be byte for byte: entry slot i at 201 * i, its
    // number at 100701 + 11 * i, everything else zero.
    static QByteArray table(const std::vector<std::pair<QString, QString>>& rows) {
        QByteArray bytes(tableSize, '\0');
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const QByteArray entry = cp1250::encode(rows[i].first).left(200);
            const QByteArray id = cp1250::encode(rows[i].second);
            bytes[201 * i] = static_cast<char>(entry.size());
            bytes.replace(201 * i + 1, entry.size(), entry);
            bytes[100701 + 11 * i] = static_cast<char>(id.size());
            bytes.replace(100701 + 11 * i + 1, id.size(), id);
        }
        return bytes;
    }
};
