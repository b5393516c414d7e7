// The CPU an encrypted copy of a program folder with 2,000 diplomas takes beside an
// unencrypted one, the two made in turns in one run so that the machine's state
// weighs on both alike; `zip -r` and `7z a -p -mem=AES256` of the same folder beside
// them. Exits 1 when the encrypted copy takes more than 1.3 times the CPU.
#include "archiwizator/model/archiverconfig.h"
#include "archiwizator/model/backupcopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int diplomas = 2000;
// An odd number, so the median is a round that was really measured: of five sorted values, the one
// at index 2.
constexpr int rounds = 5;
constexpr double allowed = 1.3;

// User and system time together. The kernel's counters only grow, so a single value means little
// and measured() takes the difference of two.
double cpuMs(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// With RUSAGE_CHILDREN the work must wait for its process to end, since a child's time is added
// only once it has been waited for.
double measured(int who, const std::function<void()>& work) {
    const double before = cpuMs(who);
    work();
    return cpuMs(who) - before;
}

// Takes a copy, so sorting leaves the caller's rounds in order. The vector must not be empty,
// which is why the medians of zip and 7z are asked for only when the tool was found.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Makes the missing parent folders first. A failed or short write ends the program, because
// figures from a half-filled folder would mean nothing.
void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Diplomas of 1064 bytes named after pupils, in classes of 25, the templates they
// print on, notes and the launch history.
void fill(const QString& program) {
    // A fixed seed gives the same picture bytes in every run, so runs compress the same data.
    QRandomGenerator random(2026);
    for (const QString& sub : archiverconfig::maskFolders)
        QDir(program).mkpath(sub);
    for (int i = 0; i < diplomas; ++i) {
        // The text starts at byte i % 100 and the rest stays zero. Even from offset 99 it ends far
        // inside the 1064 bytes.
        QByteArray record(1064, '\0');
        const QByteArray text =
            QStringLiteral("Dyplom uznania dla Zofia Żółkiewska %1 za wzorową naukę").arg(i).toUtf8();
        std::copy(text.begin(), text.end(), record.begin() + (i % 100));
        // Diploma 1234 goes to "klasa 49", as 1234 / 25 is 49; 2000 diplomas fill classes 0 to 79.
        write(QStringLiteral("%1/Dyplomy/klasa %2/Zofia Żółkiewska %3.dyp").arg(program).arg(i / 25).arg(i), record);
    }
    for (int i = 1; i <= 20; ++i) {
        QByteArray picture(150 * 1024, '\0');
        // The count is in 32-bit words: 153600 / 8 is 19200 words, or 76800 bytes. So the first
        // half of each picture is random and hardly compresses, while the second half stays zero
        // and compresses well.
        random.fillRange(reinterpret_cast<quint32*>(picture.data()), picture.size() / 8);
        write(QStringLiteral("%1/Wzory/BDR_%2.wmf").arg(program).arg(i, 4, 10, QLatin1Char('0')), picture);
    }
    write(program + QStringLiteral("/Notatki/001_notatki.dat"), QByteArray(20000, 'n'));
    write(program + QStringLiteral("/Admini/historia.dat"), QByteArray(79, '\x07'));
    archiverconfig::write(program);
}

// The tool runs inside the folder, so "." archives its contents. It has ten minutes; running over
// or a non-zero exit code ends the benchmark, so a failed run never enters the medians.
double tool(const QString& program, const QStringList& arguments, const QString& folder) {
    return measured(RUSAGE_CHILDREN, [&] {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.start(program, arguments);
        if (!process.waitForFinished(600000) || process.exitCode() != 0)
            qFatal("%s failed", qPrintable(program));
    });
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString program = scratch.filePath(QStringLiteral("Laurex"));
    const QString target = scratch.filePath(QStringLiteral("pendrive"));
    // The target lies beside the program folder, not in it, so the archives of one round are not
    // packed into those of the next.
    QDir().mkpath(target);
    fill(program);
    const ArchiveConfig config = ArchiveConfig::read(program + QLatin1Char('/') + archiverconfig::fileName);
    const QByteArray password = "Haslo-kopii-2026";

    std::vector<double> plain;
    std::vector<double> encrypted;
    std::vector<double> zip;
    std::vector<double> sevenZip;
    // A tool that is not installed only loses its line in the report; the exit code rests on the
    // two copies alone.
    const bool haveZip = !QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty();
    const bool have7z = !QStandardPaths::findExecutable(QStringLiteral("7z")).isEmpty();
    for (int round = 0; round < rounds; ++round) {
        // A new name each round, because zip and 7z would update an archive that already exists
        // instead of making one afresh.
        const QString name = QStringLiteral("kopia-%1").arg(round);
        // Which goes first changes each round.
        const auto plainCopy = [&] {
            plain.push_back(measured(
                RUSAGE_SELF, [&] { writeVerifiedArchive(config, target, name + QStringLiteral("-zwykla.zip"), {}); }));
        };
        const auto encryptedCopy = [&] {
            encrypted.push_back(measured(RUSAGE_SELF, [&] {
                writeVerifiedArchive(config, target, name + QStringLiteral("-szyfrowana.zip"), {}, password);
            }));
        };
        // Rounds 0, 2 and 4 start with the plain copy, 1 and 3 with the encrypted one, so neither
        // always gains from files the other has just brought into the cache.
        if (round % 2 == 0) {
            plainCopy();
            encryptedCopy();
        } else {
            encryptedCopy();
            plainCopy();
        }
        if (haveZip)
            zip.push_back(
                tool(QStringLiteral("zip"),
                     {QStringLiteral("-qr"), target + QStringLiteral("/%1-zip.zip").arg(name), QStringLiteral(".")},
                     program));
        if (have7z)
            sevenZip.push_back(tool(
                QStringLiteral("7z"),
                {QStringLiteral("a"), QStringLiteral("-bd"), QStringLiteral("-p") + password,
                 QStringLiteral("-mem=AES256"), target + QStringLiteral("/%1-7z.zip").arg(name), QStringLiteral(".")},
                program));
    }
    // A ratio of medians, so one disturbed round on either side hardly moves it. Medians of 100 ms
    // and 125 ms give 1.25, which passes.
    const double ratio = median(encrypted) / median(plain);
    std::printf("copy of %d diplomas, median CPU of %d rounds (written and read back):\n", diplomas, rounds);
    std::printf("  unencrypted copy         %8.1f ms\n", median(plain));
    std::printf("  encrypted copy (AES-256) %8.1f ms  %.2fx (at most %.1fx)\n", median(encrypted), ratio, allowed);
    if (haveZip)
        std::printf("  zip -r (no read-back)    %8.1f ms\n", median(zip));
    if (have7z)
        std::printf("  7z a -p -mem=AES256      %8.1f ms\n", median(sevenZip));
    // Compares the unrounded ratio: 1.304 is printed as 1.30x and still exits with 1.
    return ratio <= allowed ? 0 : 1;
}
