#pragma once

#include "laurex/ui/dyplom/podglad_f.h"
#include "laurex/ui/dyplom/tform1.h"
#include "tests/support/programfolder.h"
#include "tests/support/scriptedplatform.h"
#include "tests/support/tinywmf.h"

#include "laurex/ui/dyplom/marginspinedit.h"
#include "laurex/ui/dyplom/picturebox.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

// A program folder with templates 1..count and an editor started in it, its timer
// stopped so each test ticks by hand.
struct EditorFixture {
    explicit EditorFixture(int templates = 3, const QStringList& subfolders = ProgramFolder::defaultSubfolders())
        : folder(subfolders) {
        for (int n = 1; n <= templates; ++n)
            addTemplate(n);
    }

    void addTemplate(int number, const QByteArray& bytes = tinyWmf()) {
        folder.write(QStringLiteral("Wzory/BDR_%1.wmf").arg(number, 4, 10, QLatin1Char('0')), bytes);
    }

    TForm1& start() {
        editor = std::make_unique<TForm1>(platform);
        editor->Timer1->stop();
        return *editor;
    }

    void tick(int times = 1) {
        for (int i = 0; i < times; ++i)
            editor->Timer1Timer();
    }

    ProgramFolder folder;
    ScriptedPlatform platform;
    std::unique_ptr<TForm1> editor;
};

// A file the user brings from outside the program folder, written as `name` in
// `elsewhere`; its path.
inline QString bring(const QTemporaryDir& elsewhere, const QString& name, const QByteArray& bytes) {
    const QString path = elsewhere.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
    return path;
}

// The live preview's "Podgląd na drukarce…": Qt's preview of the printer, drawing
// what the live preview shows.
inline void printerPreview(TForm1& e) {
    e.Podgladwydruku1Click();
    e.podglad_f->drukarkaClick();
}
