/*
 * Checks the encrypted form of a copy: an outer ZIP with a password, whose single entry dane.zip
 * is an ordinary copy. Outside tools open it in two steps, which proves the format without the
 * archiver's own reader, and the raw bytes are searched for names that must not show. The other
 * tests use makeCopy, inspectArchive and restoreArchive with right, wrong and absent passwords,
 * then with damaged files and envelopes of the wrong shape. Refusals go together with a check that
 * the data folders were not touched.
 */
#include "archiverfixture.h"

#include "archiwizator/model/archiveinspection.h"
#include "archiwizator/model/archiveregister.h"
#include "archiwizator/model/backupcopy.h"
#include "archiwizator/model/copyreader.h"
#include "archiwizator/model/restore.h"
#include "archiwizator/model/zipfile.h"
#include "shared/model/core/apperror.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

namespace {

// Polish letters take two bytes each in UTF-8, so the archiver and the outside tools agree on the
// key only if both use the same encoding of the password.
const QByteArray password = "Żółta-łąka-2026";

// Pupils' names in the diplomas' and notes' names and in a class list.
const QStringList pupils = {QStringLiteral("Zofia Wójcik"), QStringLiteral("Łukasz Żądło"),
                            QStringLiteral("Małgorzata Źrebięcka")};

// Writes one file for each pupil and four others, seven in all, which is where pupils.size() + 4
// in the checks comes from. The names occur in file names and in contents, so a leak of either
// kind can be found.
void fillWithPupils(const ArchiverFixture& f) {
    for (const QString& pupil : pupils)
        f.write(QStringLiteral("Dyplomy/klasa 3b/%1.dyp").arg(pupil), pupil.toUtf8() + QByteArray(1000, 'd'));
    f.write("Dyplomy/klasa 3b/lista uczniów.csv", pupils.join('\n').toUtf8());
    f.write("Notatki/001_notatki.dat", "Wywiadówka: " + pupils[0].toUtf8());
    f.write("Terminarz/zadania.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    QByteArray picture(600 * 1024, '\0');
    QRandomGenerator(3).fillRange(reinterpret_cast<quint32*>(picture.data()), picture.size() / 4);
    f.write("Wzory/BDR_0001.wmf", picture);
}

QString encryptedCopy(const ArchiverFixture& f) {
    return makeCopy(f.config(), f.stick(), ArchiverFixture::when, {}, password).path;
}

// Runs a tool as on a user's desktop, in a UTF-8 locale (under C, bsdtar cannot
// write the pupils' Polish file names), and waits; its exit code, or -1 when it
// could not start.
int run(const QString& program, const QStringList& arguments, const QString& folder = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.isEmpty() ? QDir::currentPath() : folder);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return -1;
    process.waitForFinished(120000);
    // An exit code means something only after a normal end, so a tool that crashed counts as -1
    // and cannot pass for success.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// How each outside tool extracts one ZIP into a folder with a password.
struct Tool {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; one
    // that captured a variable would not convert to it.
    QStringList (*arguments)(const QString& zip, const QString& into, const QByteArray& password);
};

const Tool tools[] = {
    {"7z",
     [](const QString& zip, const QString& into, const QByteArray& pass) {
         // 7z takes the password and the folder joined to their switches, with no space between.
         // -y answers its questions, as no one is there to do so.
         return QStringList{"x", "-y", "-p" + QString::fromUtf8(pass), "-o" + into, zip};
     }},
    {"bsdtar",
     [](const QString& zip, const QString& into, const QByteArray& pass) {
         const QStringList extract{"-x", "-f", zip, "-C", into};
         // Without a password the option is dropped altogether; that is the case of the inner ZIP,
         // which is not encrypted itself.
         return pass.isEmpty() ? extract : QStringList{"--passphrase", QString::fromUtf8(pass)} + extract;
     }},
};

// The tools found; a missing one fails the test, as scripts/deps.sh installs it.
std::vector<Tool> installedTools() {
    std::vector<Tool> found;
    for (const Tool& tool : tools) {
        // ADD_FAILURE marks the test as failed but lets it run on, so the tools that are present
        // still get tested.
        if (QStandardPaths::findExecutable(tool.name).isEmpty())
            ADD_FAILURE() << tool.name << " is missing: scripts/deps.sh installs it";
        else
            found.push_back(tool);
    }
    return found;
}

}  // namespace

TEST(EncryptedCopy, OutsideToolsOpenItWithThePasswordAndGiveTheFilesByteForByte) {
    ArchiverFixture f;
    fillWithPupils(f);
    const QString copy = encryptedCopy(f);
    for (const Tool& tool : installedTools()) {
        SCOPED_TRACE(tool.name);
        QTemporaryDir outer;
        ASSERT_EQ(run(tool.name, tool.arguments(copy, outer.path(), password)), 0);
        EXPECT_EQ(entriesIn(outer.path()), QStringList{"dane.zip"}) << "one entry, the ordinary copy";
        QTemporaryDir inner;
        // The second step uses no password: the protection lies in the envelope alone, and what
        // comes out of it must open as a plain ZIP.
        ASSERT_EQ(run(tool.name, tool.arguments(outer.filePath("dane.zip"), inner.path(), {})), 0);
        EXPECT_TRUE(sameFiles(dataFolders(f), snapshot(inner.path())));
    }
}

TEST(EncryptedCopy, AWrongPasswordGetsNothingReadableFromOutsideTools) {
    ArchiverFixture f;
    fillWithPupils(f);
    const QString copy = encryptedCopy(f);
    for (const Tool& tool : installedTools()) {
        SCOPED_TRACE(tool.name);
        QTemporaryDir outer;
        EXPECT_NE(run(tool.name, tool.arguments(copy, outer.path(), "Zle-haslo-123")), 0);
        // Whatever a tool leaves behind is no copy: neither a ZIP nor a name in it.
        for (const auto& [name, bytes] : snapshot(outer.path())) {
            EXPECT_FALSE(bytes.startsWith("PK\x03\x04")) << name.toStdString();
            // An ordinary ZIP shows its entry names in clear text, so searching the bytes for
            // pupils catches a leaked inner copy even if its beginning is damaged.
            for (const QString& pupil : pupils)
                EXPECT_FALSE(bytes.contains(pupil.toUtf8())) << name.toStdString();
        }
    }
}

TEST(EncryptedCopy, ItsBytesNameNoPupilNoFileAndNoFolder) {
    ArchiverFixture f;
    fillWithPupils(f);
    QFile file(encryptedCopy(f));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QStringList words = pupils;
    words << "lista uczniów"
          << "001_notatki"
          << "zadania.ics"
          << "BDR_0001"
          << "klasa 3b";
    // Folders are searched for with the slash that would follow them in a ZIP entry's name.
    for (const QString& folder : archiverconfig::maskFolders)
        words << folder + "/";
    for (const QString& word : words) {
        EXPECT_FALSE(bytes.contains(word.toUtf8())) << word.toStdString();
        EXPECT_FALSE(bytes.toLower().contains(word.toLower().toUtf8())) << word.toStdString();
    }
    EXPECT_EQ(bytes.count("dane.zip"), 2) << "the one name: in the local header and the central directory";
}

TEST(EncryptedCopy, IsKnownByItsContentVerifiedAndMarkedInTheRegister) {
    ArchiverFixture f;
    fillWithPupils(f);
    const QString plain = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {}).path;
    // Set between the two copies on purpose. The plain one was made before the setting was stored
    // and the encrypted one after, so equal file counts below show that the setting does not get
    // into a copy.
    ArchiveRegister(f.program()).setEncryptsCopies(true);
    const QString copy = encryptedCopy(f);
    const QString renamed = f.stick() + "/bez nazwy.bin";
    ASSERT_TRUE(QFile::copy(copy, renamed));
    EXPECT_FALSE(isEncryptedCopy(plain));
    EXPECT_TRUE(isEncryptedCopy(copy));
    EXPECT_TRUE(isEncryptedCopy(renamed)) << "the content tells, not the name";
    const auto copies = ArchiveRegister(f.program()).copies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_FALSE(copies[0].encrypted);
    EXPECT_TRUE(copies[1].encrypted);
    EXPECT_FALSE(copies[1].safety);
    EXPECT_TRUE(opensCopy(copy, password));
    EXPECT_FALSE(opensCopy(copy, "Zle-haslo-123"));

    const ArchiveContents contents = inspectArchive(copy, f.config(), {}, Inspection::ForRestore, password);
    EXPECT_EQ(contents.files, inspectArchive(plain, f.config()).files);
    EXPECT_EQ(contents.files, pupils.size() + 4) << "the setting is not copied";

    // Clearing the register leaves the choice; restoring a copy from before it too.
    for (const QString& name : ArchiveRegister::fileNames)
        QFile::remove(f.file("Admini/" + name));
    EXPECT_TRUE(ArchiveRegister(f.program()).encryptsCopies());
    // Turns encryption off, makes a copy in that state and turns it on again. Restoring the copy
    // must not bring the 0 back, or an old copy could quietly switch encryption off.
    f.write("Admini/" + ArchiveRegister::settingsFileName, "szyfrowanie\t0\n");
    const QString old = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {}).path;
    ArchiveRegister(f.program()).setEncryptsCopies(true);
    restoreArchive(f.config(), old, ArchiverFixture::when, {});
    EXPECT_TRUE(ArchiveRegister(f.program()).encryptsCopies());
}

TEST(EncryptedCopy, RestoresExactlyWithThePasswordAndChangesNothingWithoutIt) {
    ArchiverFixture f;
    fillWithPupils(f);
    const auto fresh = dataFolders(f);
    const QString copy = encryptedCopy(f);
    f.write("Dyplomy/klasa 3b/Zofia Wójcik.dyp", "changed since");
    f.write("Notatki/001_notatki.dat", "changed since");
    const auto changed = dataFolders(f);
    const QStringList besideBefore = entriesIn(f.outside());

    // The two cases must fail differently: a wrong password as WrongPassword with its exact text,
    // and no password as another AppError saying that the copy is encrypted. The checks on
    // wrong.isEmpty() in the handlers tie each error to its case.
    for (const QByteArray& wrong : {QByteArray("Zle-haslo-123"), QByteArray()}) {
        SCOPED_TRACE(wrong.constData());
        try {
            restoreArchive(f.config(), copy, ArchiverFixture::when, {}, wrong);
            ADD_FAILURE() << "restored with a wrong password";
        } catch (const WrongPassword& error) {
            EXPECT_FALSE(wrong.isEmpty());
            EXPECT_EQ(error.text(), "Hasło nie pasuje do tej kopii. Żaden plik nie został zmieniony.");
        } catch (const AppError& error) {
            EXPECT_TRUE(wrong.isEmpty()) << error.text().toStdString();
            EXPECT_TRUE(error.text().contains("zaszyfrowana")) << error.text().toStdString();
        }
        EXPECT_TRUE(sameFiles(changed, dataFolders(f)));
        EXPECT_EQ(entriesIn(f.outside()), besideBefore) << "no safety copy either";
    }

    // The same file is used after the two refusals, which shows that failed attempts do not spoil
    // the copy.
    const RestoreResult result = restoreArchive(f.config(), copy, ArchiverFixture::when, {}, password);
    EXPECT_EQ(result.files, pupils.size() + 4);
    EXPECT_TRUE(sameFiles(fresh, dataFolders(f)));
    EXPECT_FALSE(isEncryptedCopy(result.safetyCopy)) << "the safety copy stays beside the data it holds";
    EXPECT_EQ(inspectArchive(result.safetyCopy, f.config()).files, pupils.size() + 4);
}

// Damage anywhere is refused before anything is written: in the AES header (salt and
// password check), in the encrypted data (the authentication code), at its end.
TEST(EncryptedCopy, DamageIsRefusedWithNothingWritten) {
    ArchiverFixture f;
    fillWithPupils(f);
    const QString copy = encryptedCopy(f);
    QFile original(copy);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    const qsizetype data = bytes.indexOf("dane.zip") + 8;  // the local header's name ends here
    // A ZIP local header has 30 fixed bytes before the name, so a match at 30 gives 30 + 8 = 38. A
    // name not found gives -1 + 8 = 7, which stops the test here before a wrong offset is used.
    ASSERT_GT(data, 8);
    const auto before = dataFolders(f);
    struct Damage {
        const char* what;
        qsizetype at;
    };
    // The local header's extra field comes first: the AES header follows it, then the
    // data, then the 10-byte authentication code.
    const qsizetype centralDirectory = bytes.lastIndexOf("PK\x01\x02");
    for (const Damage& damage : {Damage{"salt", data + 40}, Damage{"data", bytes.size() / 2},
                                 Damage{"authentication code", centralDirectory - 30}}) {
        SCOPED_TRACE(damage.what);
        // Each round starts from the sound bytes, so the damages do not add up and a refusal
        // belongs to the one spot named in the trace.
        QByteArray damaged = bytes;
        damaged[damage.at] = char(damaged[damage.at] ^ 0x5a);
        const QString path = f.stick() + "/uszkodzona.zip";
        QFile::remove(path);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(damaged);
        // Closed before the restore so that buffered bytes reach the file; otherwise it could be
        // refused for being cut short and not for the damage.
        out.close();
        EXPECT_THROW(restoreArchive(f.config(), path, ArchiverFixture::when, {}, password), AppError);
        EXPECT_TRUE(sameFiles(before, dataFolders(f)));
    }
}

// Envelopes the archiver never writes: not a ZIP inside, another entry encrypted,
// a second entry beside the copy.
TEST(EncryptedCopy, EnvelopesOfAnotherShapeAreRefused) {
    ArchiverFixture f;
    // Builds an envelope with the right password but chosen entries, so that only its shape can be
    // at fault. The writer lives in an inner block and is gone before its descriptor is closed.
    const auto envelope = [&](const QString& name, const std::vector<std::pair<QString, QByteArray>>& entries) {
        const QString path = f.stick() + "/" + name;
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        {
            ZipWriter writer(fd, path, password);
            for (const auto& [entry, data] : entries) {
                writer.beginFile(entry, data.size(), ArchiverFixture::when);
                writer.write(data.constData(), data.size());
            }
            writer.close();
        }
        ::close(fd);
        return path;
    };
    QByteArray innerCopy;
    {
        // A small ordinary copy, made without a password and gathered in memory through the
        // writer's callback. The size given to beginFile matches the 3 bytes written after it.
        ZipWriter inner([&](const char* data, qint64 size) { innerCopy.append(data, size); }, "inner");
        inner.beginFile("Dyplomy/a.dyp", 3, ArchiverFixture::when);
        inner.write("abc", 3);
        inner.close();
    }
    // The control case: the same inner copy in the right shape is accepted, so the refusals below
    // come from the changed shape and not from the way this test builds its files.
    const QString good = envelope("dobra.zip", {{"dane.zip", innerCopy}});
    EXPECT_EQ(inspectArchive(good, f.config(), {}, Inspection::ForRestore, password).files, 1);
    for (const QString& path : {envelope("nie-zip.zip", {{"dane.zip", QByteArray(5000, 'x')}}),
                                envelope("inna-nazwa.zip", {{"Dyplomy/a.dyp", innerCopy}}),
                                envelope("dwie.zip", {{"dane.zip", innerCopy}, {"Dyplomy/b.dyp", "b"}})}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(inspectArchive(path, f.config(), {}, Inspection::ForRestore, password), AppError);
        EXPECT_THROW(restoreArchive(f.config(), path, ArchiverFixture::when, {}, password), AppError);
        // The inner copy holds exactly this file, so finding it on disk would mean that a refused
        // envelope had been unpacked anyway.
        EXPECT_FALSE(QFileInfo::exists(f.file("Dyplomy/a.dyp")));
    }
}
