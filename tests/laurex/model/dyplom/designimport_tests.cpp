// The school's own designs in the template catalogue, and the editor's settings file.
#include "laurex/model/dyplom/designimport.h"
#include "laurex/model/dyplom/editorsettings.h"
#include "laurex/model/dyplom/templatecatalogue.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/picture/picture.h"
#include "tests/support/designfiles.h"
#include "tests/support/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Names come back sorted, hidden files included, so comparing the whole list also catches a stray
// or half-written file left in the folder.
QStringList templatesIn(const ProgramFolder& folder) {
    return QDir(folder.file("Wzory")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

TEST(TemplateCatalogue, TemplateNIsTheMetafileThenAnOwnDesignInKindOrder) {
    ProgramFolder folder;
    // Every row has a number of its own, so all rows can share one folder. In row 5 the PDF wins
    // although it is written last, so the order of writing does not decide. In row 8 neither .gif
    // nor .jpeg counts as a template.
    const struct {
        QStringList files;
        QString found;
    } cases[] = {
        {{"BDR_0004.wmf", "BDR_0004.pdf", "BDR_0004.jpg"}, "BDR_0004.wmf"},
        {{"BDR_0005.jpg", "BDR_0005.png", "BDR_0005.svg", "BDR_0005.pdf"}, "BDR_0005.pdf"},
        {{"BDR_0006.jpg", "BDR_0006.PNG"}, "BDR_0006.PNG"},
        {{"bdr_0007.JPG", "BDR_0007.gif", "BDR_0007.jpeg"}, "bdr_0007.JPG"},
        {{"BDR_0008.gif", "BDR_0008.jpeg"}, ""},
    };
    for (const auto& c : cases) {
        for (const QString& name : c.files)
            folder.write("Wzory/" + name, "x");
        // The number sits in the four characters after "BDR_": "BDR_0004.wmf" gives "0004", read
        // as 4.
        const int number = c.files.front().mid(4, 4).toInt();
        const QString path = templatecatalogue::templatePath(folder.path(), number);
        // An empty name means that no template is expected. The check is only that nothing exists
        // at the returned path, not that the path is empty.
        if (c.found.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(path)) << qPrintable(path);
        } else {
            EXPECT_EQ(QFileInfo(path).fileName(), c.found);
        }
    }
}

TEST(TemplateCatalogue, ADiplomasTemplateIsWzorNJpgFirstThenTheCatalogues) {
    ProgramFolder folder;
    folder.write("Wzory/BDR_0002.svg", "x");
    folder.write("Wzory/wzor 3.jpg", "x");
    folder.write("Wzory/BDR_0003.pdf", "x");
    // Number 2 has only a catalogue file and falls back to it. Number 3 has both kinds and takes
    // "wzor 3.jpg". Number 4 has neither and must give an empty path, not the name of a file that
    // is not there.
    EXPECT_EQ(QFileInfo(templatecatalogue::diplomaTemplatePath(folder.path(), 2)).fileName(), "BDR_0002.svg");
    EXPECT_EQ(QFileInfo(templatecatalogue::diplomaTemplatePath(folder.path(), 3)).fileName(), "wzor 3.jpg");
    EXPECT_TRUE(templatecatalogue::diplomaTemplatePath(folder.path(), 4).isEmpty());
}

TEST(TemplateCatalogue, TheFreeNumberIsTheFirstGapSoPagingReachesIt) {
    ProgramFolder folder;
    EXPECT_EQ(templatecatalogue::freeNumber(folder.path()), 1);
    for (const char* name : {"BDR_0001.wmf", "BDR_0002.PDF", "BDR_0003.png", "BDR_0005.wmf"})
        folder.write(QStringLiteral("Wzory/") + name, "x");
    // 1 to 3 are taken, whatever the kind or the case of the extension, and so is 5. The answer is
    // the gap at 4, not 6, the number after the highest.
    EXPECT_EQ(templatecatalogue::freeNumber(folder.path()), 4);
}

TEST(DesignImport, EachKindIsReadDescribedAndCopiedToTheNextFreeNumber) {
    ProgramFolder folder({"Wzory", "Pobrane"});
    folder.write("Wzory/BDR_0001.wmf", "x");
    folder.write("Wzory/BDR_0002.wmf", "x");
    // The rows depend on their order: two templates are there already, so the first design becomes
    // 3 and each later one takes the next number, up to 10. The stored extension is normalised,
    // .PDF to .pdf and .jpeg to .jpg. A small departure from A4 passes: 206 × 297 has a ratio of
    // 0.694 against 0.707. An empty description is not compared.
    const struct {
        QString file;
        QByteArray bytes;
        QString stored;
        QString description;
    } cases[] = {
        {"Dyplom szkoły.PDF", designfiles::pdf(), "BDR_0003.pdf", "210 × 297 mm, pionowo"},
        {"ramka.svg", designfiles::svg(), "BDR_0004.svg", ""},
        {"skan.png", designfiles::raster("png", {2480, 3508}), "BDR_0005.png", "2480 × 3508 pikseli, pionowo"},
        {"skan.jpeg", designfiles::raster("jpg", {1240, 1754}), "BDR_0006.jpg", "1240 × 1754 pikseli, pionowo"},
        {"letter-ish.pdf", designfiles::pdf({206, 297}), "BDR_0007.pdf", "206 × 297 mm, pionowo"},
        {"Certyfikat.pdf", designfiles::pdf({297, 210}), "BDR_0008.pdf", "297 × 210 mm, poziomo"},
        {"podziękowanie.svg", designfiles::svg({297, 210}), "BDR_0009.svg", ""},
        {"skan poziomy.png", designfiles::raster("png", {3508, 2480}), "BDR_0010.png", "3508 × 2480 pikseli, poziomo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.file));
        const QString path = folder.file("Pobrane/" + c.file);
        folder.write("Pobrane/" + c.file, c.bytes);
        // Taken after the file is written and before it is read, so the later comparison shows
        // that neither read nor add touched the source.
        const QDateTime modified = QFileInfo(path).lastModified();
        const designimport::Design design = designimport::read(path);
        ASSERT_NE(design.picture, nullptr);
        if (!c.description.isEmpty()) {
            EXPECT_EQ(design.description, c.description);
        }
        const std::int32_t number = designimport::add(folder.path(), design);
        // The returned number must match the digits in the stored name, since later lookups go by
        // number.
        EXPECT_EQ(templatecatalogue::numberText(number), c.stored.mid(4, 4));
        EXPECT_EQ(folder.read("Wzory/" + c.stored), c.bytes);
        EXPECT_EQ(folder.read("Pobrane/" + c.file), c.bytes) << "the user's file stays";
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
        // Loads the copy through the catalogue's own lookup, which proves that the new file is
        // found under its number and can be read as a picture.
        EXPECT_NO_THROW(Picture::load(templatecatalogue::templatePath(folder.path(), number)));
    }
    EXPECT_EQ(templatesIn(folder),
              (QStringList{"BDR_0001.wmf", "BDR_0002.wmf", "BDR_0003.pdf", "BDR_0004.svg", "BDR_0005.png",
                           "BDR_0006.jpg", "BDR_0007.pdf", "BDR_0008.pdf", "BDR_0009.svg", "BDR_0010.png"}));
}

// Far from A4 either way would be stretched out of shape: refused, saying why.
TEST(DesignImport, WrongShapesKindsAndBrokenFilesAreRefusedAndTheCatalogueStaysAsItWas) {
    ProgramFolder folder({"Wzory", "Pobrane"});
    folder.write("Wzory/BDR_0001.wmf", "x");
    // Builds the whole expected message. Both places are filled in one call, so a per cent sign in
    // the file name could not be taken for the second place.
    const auto farFromA4 = [](const QString& file, const QString& size) {
        return QStringLiteral(
                   "Nie można dodać wzoru „%1”: jego proporcje (%2) odbiegają od kartki A4 (210 × 297 mm, "
                   "pionowo albo poziomo); wzór zostałby zniekształcony.")
            .arg(file, size);
    };
    // The shapes refused are further from A4 than the 206 × 297 page accepted above: 600 × 400 is
    // 1.5 against 1.414, and 216 × 279 is 0.774 against 0.707. The last three rows are refused for
    // their kind, their encryption and their claimed size.
    const struct {
        QString file;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"szeroki.pdf", designfiles::pdf({297, 150}), farFromA4("szeroki.pdf", "297 × 150 mm")},
        {"poziomy.png", designfiles::raster("png", {600, 400}), farFromA4("poziomy.png", "600 × 400 pikseli")},
        {"letter.svg", designfiles::svg({216, 279}), ""},
        {"kwadrat.jpg", designfiles::raster("jpg", {500, 500}), farFromA4("kwadrat.jpg", "500 × 500 pikseli")},
        {"pasek.pdf", designfiles::pdf({100, 297}), ""},
        {"wzor.wmf", "x", "Nie można dodać wzoru „wzor.wmf”: wzorem może być plik PDF, SVG, PNG albo JPEG."},
        {"zaszyfrowany.pdf", designfiles::encryptedPdf(),
         "Nie można wczytać obrazu zaszyfrowany.pdf: plik PDF jest zaszyfrowany (chroniony hasłem albo bez zgody "
         "na drukowanie)."},
        {"olbrzym.png", designfiles::pngClaiming(30000, 30000),
         "Nie można wczytać obrazu olbrzym.png: obraz ma za duże wymiary."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.file));
        folder.write("Pobrane/" + c.file, c.bytes);
        try {
            designimport::read(folder.file("Pobrane/" + c.file));
            // Reached only when read did not throw. It records the failure without leaving the
            // test, so the remaining rows are still tried.
            ADD_FAILURE() << "taken";
        } catch (const AppError& error) {
            // Rows without a text must still be refused for their shape, but only the fixed part
            // of the message is compared, not the measured size.
            if (c.text.isEmpty()) {
                EXPECT_TRUE(error.text().contains("odbiegają od kartki A4")) << qPrintable(error.text());
            } else {
                EXPECT_EQ(error.text(), c.text);
            }
        }
    }
    EXPECT_EQ(templatesIn(folder), QStringList{"BDR_0001.wmf"});
}

TEST(DesignImport, WithoutAWzoryFolderNothingIsWritten) {
    ProgramFolder folder({"Pobrane"});
    folder.write("Pobrane/wzor.svg", designfiles::svg());
    // Reading needs no catalogue folder. Only add does, and it must throw without creating the
    // folder itself.
    const designimport::Design design = designimport::read(folder.file("Pobrane/wzor.svg"));
    EXPECT_THROW(designimport::add(folder.path(), design), IoError);
    EXPECT_FALSE(QFileInfo::exists(folder.file("Wzory")));
}

TEST(EditorSettings, TransparentTextsAreOffUntilSetAndOtherLinesAreKept) {
    ProgramFolder folder;
    // With no settings file the answer is simply off, not an error.
    EXPECT_FALSE(editorsettings::readTransparentTexts(folder.path()));
    editorsettings::writeTransparentTexts(folder.path(), true);
    EXPECT_TRUE(editorsettings::readTransparentTexts(folder.path()));
    EXPECT_EQ(folder.read("laurex.ini"), "napisy_bez_bialego_tla=1\n");

    // The lower-case file has to go first, so that the upper-case one is the only settings file
    // when names are case-sensitive.
    QFile::remove(folder.file("laurex.ini"));
    folder.write("LAUREX.INI", "# uwaga\ninne = wartość\nnapisy_bez_bialego_tla = 1\n");
    EXPECT_TRUE(editorsettings::readTransparentTexts(folder.path()));
    editorsettings::writeTransparentTexts(folder.path(), false);
    EXPECT_FALSE(editorsettings::readTransparentTexts(folder.path()));
    // The existing file is rewritten under its own name. The setting's line is replaced in place
    // and loses the spaces around its equals sign, while the remark and the unknown line stay byte
    // for byte.
    EXPECT_EQ(folder.read("LAUREX.INI"), "# uwaga\ninne = wartość\nnapisy_bez_bialego_tla=0\n");

    // Bytes that are not text, a key without a value and a value other than a number all read as
    // off. The first array needs its explicit length because it starts with a zero byte, where a
    // plain string would end.
    for (const QByteArray& damaged :
         {QByteArray("\0\xFF\x01", 3), QByteArray("napisy_bez_bialego_tla"), QByteArray("napisy_bez_bialego_tla=tak")})
        EXPECT_FALSE(editorsettings::transparentTexts(damaged)) << damaged.toStdString();
}
