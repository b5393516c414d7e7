/*
 * Checks that a PdfFile puts a document at its path only as a whole. Drawing goes through the
 * PageDevice it hands out, between beginDocument and endDocument, and the file appears under its
 * name with commit(). The tests follow a normal save, saves that are dropped or refused before
 * they are complete, and a disk that fills up while pages are drawn. The first two also list the
 * folder, so a temporary file left beside the PDF fails them.
 */
#include "shared/model/drukarka/pagedevice.h"
#include "shared/model/drukarka/pdffile.h"
#include "shared/model/files/ioerror.h"
#include "tests/support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(PdfFile, AnA4PageAt600DpiWhosePrintableAreaIsTheWholePage) {
    // The mask belongs to the whole process, so it is fixed here for the permission check below
    // and put back at the end. With 022 a new file asked for as 0666 becomes 0644, readable by
    // others.
    const mode_t mask = ::umask(022);
    QTemporaryDir dir;
    const QString path = dir.filePath("dyplom.pdf");
    {
        PdfFile pdf(path);
        PageDevice& device = pdf.device();
        EXPECT_EQ(device.dpiX(), 600);
        EXPECT_EQ(device.dpiY(), 600);
        const QSize a4 = QPageSize(QPageSize::A4).sizePixels(600);  // no margin taken off
        EXPECT_EQ(device.printableWidth(), a4.width());
        EXPECT_EQ(device.printableHeight(), a4.height());
        // 210 mm / 25.4 * 600 is about 4960.6 and 297 mm / 25.4 * 600 about 7015.7; the 3 pixels
        // of slack leave room for rounding.
        EXPECT_NEAR(a4.width(), 4961, 3);
        EXPECT_NEAR(a4.height(), 7016, 3);
        device.beginDocument();
        device.textOut(0, 0, "x");
        device.endDocument();
        EXPECT_FALSE(QFileInfo::exists(path));  // not before the commit
        pdf.commit();
    }
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(9).startsWith("%PDF-1.4\n"));                // PDF 1.4, which every reader opens
    EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::ReadOther);  // under the usual umask 022
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"dyplom.pdf"});
    ::umask(mask);
}

TEST(PdfFile, OnlyAWholeCommittedDocumentReplacesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("dyplom.pdf");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("stary");
    old.close();
    {
        // Goes out of scope without endDocument or commit, so its destructor has to drop the pages
        // and leave the old file alone.
        PdfFile abandoned(path);
        abandoned.device().beginDocument();
        abandoned.device().textOut(0, 0, "x");
    }
    {
        PdfFile unended(path);  // never began: nothing whole to put in place
        EXPECT_THROW(unended.commit(), IoError);
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "stary");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"dyplom.pdf"});
    EXPECT_THROW(PdfFile(dir.filePath("brak/dyplom.pdf")), IoError);
}

TEST(PdfFile, AFullDiskIsNamedAsTheCause) {
    QTemporaryDir dir;
    SmallDisk disk(dir.path(), 128);
    if (!disk.mounted())
        GTEST_SKIP() << "SKIPPED LOUDLY: mounting a small disk needs root";
    const QString path = dir.filePath("dyplomy.pdf");
    try {
        PdfFile pdf(path);
        PageDevice& device = pdf.device();
        device.beginDocument();
        // Pages of text until the disk is full.
        for (int page = 0; page < 400; ++page) {
            // The lines run from 100 down to 6000, within the page height of about 7016. 400 pages
            // of 60 lines make 24000 texts.
            for (int line = 0; line < 60; ++line)
                device.textOut(100, 100 + line * 100,
                               QString("Strona %1, wiersz %2: Zażółć gęślą jaźń").arg(page).arg(line));
            device.newPage();
        }
        device.endDocument();
        pdf.commit();
        ADD_FAILURE() << "a PDF was written onto a full disk";
    } catch (const AppError& error) {
        // The error may come from any step between drawing and commit; wherever it surfaces, its
        // text must name the full disk.
        EXPECT_TRUE(error.text().contains("Brak miejsca na dysku")) << error.text().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}
