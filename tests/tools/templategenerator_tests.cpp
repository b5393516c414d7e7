/*
 * Tests the generated templates as a catalogue folder, as metafile bytes and as JPEG bytes. The
 * catalogue is written twice and the two folders are compared. Each design's metafile is parsed
 * back and its header totals are worked out again from the records, with checkObjectTable
 * following the creation, selection and deletion of objects. Each JPEG is decoded and its grey
 * levels are counted, once for a clear writing area and once for enough ink on the page.
 */
#include "metafilerecords.h"
#include "templategenerator.h"
#include "tests/support/programfolder.h"

#include <QDir>
#include <QImage>

#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace {

enum : std::uint16_t {
    SETWINDOWORG = 0x020B,
    SETWINDOWEXT = 0x020C,
    SETMAPMODE = 0x0103,
    SELECTOBJECT = 0x012D,
    DELETEOBJECT = 0x01F0,
    CREATEPEN = 0x02FA,
    CREATEBRUSH = 0x02FC,
    CREATEFONT = 0x02FB,
    TEXTOUT = 0x0521,
};

// Maps each file name to its whole content, so comparing two results with == covers the names, the
// number of files and the bytes at once.
std::map<QString, QByteArray> filesIn(const QString& folder) {
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[name] = file.readAll();
    }
    return files;
}

// Plays the object table the way a reader does: each new object takes the lowest
// free slot; selecting or deleting needs a live one. Returns the peak table size.
int checkObjectTable(const ParsedMetafile& parsed, const char* name) {
    std::vector<bool> live;
    int peak = 0;
    for (const MetafileRecord& record : parsed.records) {
        if (record.function == CREATEPEN || record.function == CREATEBRUSH || record.function == CREATEFONT) {
            // With slots 0 and 1 live, deleting 0 and then creating a brush puts the brush in 0,
            // and the peak stays 2. The table never shrinks and grows only when every slot is
            // live, so its size is the peak.
            auto free = std::find(live.begin(), live.end(), false);
            if (free == live.end())
                live.push_back(true);
            else
                *free = true;
            peak = std::max(peak, int(live.size()));
        } else if (record.function == SELECTOBJECT || record.function == DELETEOBJECT) {
            const int index = record.word(0);
            EXPECT_TRUE(index >= 0 && index < int(live.size()) && live[index]) << name << ": object " << index;
            // The range is tested again because EXPECT_TRUE does not leave the function; without
            // it a bad index would write outside the table.
            if (record.function == DELETEOBJECT && index >= 0 && index < int(live.size()))
                live[index] = false;
        }
    }
    return peak;
}

}  // namespace

TEST(TemplateGenerator, WritesTheNumberedCatalogueAndTheSameBytesEveryTime) {
    ProgramFolder folder{QStringList{}};
    const QString first = folder.file("one/Wzory");
    const QString second = folder.file("two/Wzory");
    templategenerator::writeCatalogue(first);
    templategenerator::writeCatalogue(second);

    const auto written = filesIn(first);
    const int designs = int(templateDesigns().size());
    ASSERT_GE(designs, 6);
    EXPECT_EQ(int(written.size()), 2 * designs);
    for (int n = 1; n <= designs; ++n) {
        // Metafile numbers are padded to four digits and picture numbers are not: design 1 gives
        // BDR_0001.wmf and "wzor 1.jpg".
        EXPECT_TRUE(written.count(QStringLiteral("BDR_%1.wmf").arg(n, 4, 10, QLatin1Char('0')))) << n;
        EXPECT_TRUE(written.count(QStringLiteral("wzor %1.jpg").arg(n))) << n;
    }
    EXPECT_TRUE(filesIn(second) == written) << "a second run must give the same bytes";
}

TEST(TemplateGenerator, EveryMetafileIsWellFormedForAReader) {
    for (const TemplateDesign& design : templateDesigns()) {
        const ParsedMetafile parsed = parseMetafile(templategenerator::metafile(design));
        EXPECT_TRUE(parsed.placeableChecksumOk) << design.name;
        // At 254 units to the inch a unit is a tenth of a millimetre, so 2100 by 2970 is upright
        // A4, 210 by 297 mm.
        EXPECT_EQ(QList<int>({parsed.frame[0], parsed.frame[1], parsed.frame[2], parsed.frame[3]}),
                  QList<int>({0, 0, 2100, 2970}))
            << design.name;
        EXPECT_EQ(parsed.unitsPerInch, 254) << design.name;

        std::uint32_t largest = 0;
        int texts = 0;
        for (const MetafileRecord& record : parsed.records) {
            // Record sizes count words, three for size and function plus the parameters, so a
            // record with one parameter word counts 4.
            largest = std::max<std::uint32_t>(largest, 3 + record.params.size() / 2);
            if (record.function == CREATEFONT) {
                EXPECT_EQ(quint8(record.params[13]), 238) << design.name << ": fonts are Windows-1250";
            }
            texts += record.function == TEXTOUT;
        }
        EXPECT_EQ(parsed.maxRecordWords, largest) << design.name;
        // The header must announce exactly as many slots as the records need at their peak, not
        // the number of objects created.
        EXPECT_EQ(parsed.objectCount, checkObjectTable(parsed, design.name)) << design.name;
        EXPECT_GT(texts, 0) << design.name;

        ASSERT_GE(parsed.records.size(), 3) << design.name;
        EXPECT_EQ(parsed.records[0].function, SETWINDOWORG) << design.name;
        EXPECT_EQ(parsed.records[1].function, SETWINDOWEXT) << design.name;
        EXPECT_EQ(parsed.records[1].word(0), 2970) << design.name;
        EXPECT_EQ(parsed.records[1].word(1), 2100) << design.name;
        EXPECT_EQ(parsed.records[2].function, SETMAPMODE) << design.name;
    }
}

// The diploma's own lines go between the title and the bottom ornaments, at any
// left margin: that band must stay white in every template.
TEST(TemplateGenerator, JpegsAreA4AndLeaveTheWritingAreaFree) {
    for (const TemplateDesign& design : templateDesigns()) {
        const QImage image = QImage::fromData(templategenerator::jpeg(design), "JPG");
        ASSERT_FALSE(image.isNull()) << design.name;
        EXPECT_EQ(image.size(), QSize(1240, 1754)) << design.name;
        // For 1240 by 1754 the integer division gives columns 148 to 1091 and rows 298 to 1245. A
        // QRect built from two corners includes both, hence the <= in the loops.
        const QRect writing(QPoint(image.width() * 12 / 100, image.height() * 17 / 100),
                            QPoint(image.width() * 88 / 100, image.height() * 71 / 100));
        // JPEG compression can tint white slightly, so only greys below 235 count as marks.
        int marked = 0;
        for (int y = writing.top(); y <= writing.bottom(); ++y)
            for (int x = writing.left(); x <= writing.right(); ++x)
                marked += qGray(image.pixel(x, y)) < 235;
        EXPECT_EQ(marked, 0) << design.name;

        // Taking every fourth pixel both ways gives 310 by 439 samples, so 1000 dark ones stand
        // for roughly 16000 dark pixels.
        int ink = 0;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                ink += qGray(image.pixel(x, y)) < 200;
        EXPECT_GT(ink, 1000) << design.name << ": the ornaments are drawn";
    }
}
