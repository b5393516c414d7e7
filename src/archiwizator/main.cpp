#include "archiwizator/model/archiverconfig.h"
#include "archiwizator/model/createcommand.h"
#include "archiwizator/model/failuretext.h"
#include "archiwizator/model/restorejournal.h"
#include "archiwizator/ui/tarchiwizator_f.h"
#include "shared/model/product/product_settings.h"
#include "shared/model/startup/folderlayout.h"
#include "shared/ui/startup/programstart.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTextStream>

#include <optional>

namespace {

const QString createOption = QStringLiteral("--create");
const QString createUsage =
    QStringLiteral("Użycie: archiwizator --create FOLDER_DOCELOWY [--password-file PLIK | --password-fd N]");

// The password's source after the target; nothing when the arguments say no more.
std::optional<PasswordOption> passwordOption(const QStringList& rest) {
    if (rest.isEmpty())
        return PasswordOption{};
    if (rest.size() != 2)
        return std::nullopt;
    if (rest[0] == QLatin1String("--password-file"))
        return PasswordOption{PasswordOption::Kind::File, rest[1], -1};
    bool number = false;
    const int fd = rest[1].toInt(&number);
    if (rest[0] == QLatin1String("--password-fd") && number && fd >= 0)
        return PasswordOption{PasswordOption::Kind::Descriptor, {}, fd};
    return std::nullopt;
}

const ProgramUsage usage{
    QStringLiteral("archiwizator"), QStringLiteral("Ochrona danych: kopie danych programu i przywracanie ich z kopii."),
    QStringLiteral("[--create FOLDER_DOCELOWY [--password-file PLIK | --password-fd N]]"),
    QStringLiteral("  --create FOLDER_DOCELOWY  nie otwiera okna: zapisuje i sprawdza kopię danych w folderze\n"
                   "                            FOLDER_DOCELOWY (np. z harmonogramu zadań) i wypisuje jej\n"
                   "                            ścieżkę; kod zakończenia 1 przy błędzie, jego przyczyna na\n"
                   "                            standardowym wyjściu błędów; kopia szyfrowana bierze hasło\n"
                   "                            z pęku kluczy pulpitu\n"
                   "  --password-file PLIK      szyfruje kopię hasłem z pierwszego wiersza pliku PLIK, który\n"
                   "                            musi należeć do Ciebie i mieć prawa 600\n"
                   "  --password-fd N           szyfruje kopię hasłem czytanym z otwartego deskryptora N\n"
                   "                            (np. potoku)"),
    QStringLiteral("folder programu zamiast bieżącego katalogu; musi już zawierać\n"
                   "plik archiwizator_config.dat zapisany przez edytor (laurex),\n"
                   "inaczej archiwizator kończy pracę z kodem 1")};

// A scheduled copy runs without a desktop, so it needs no display.
std::optional<int> runWithoutWindow(const StartOptions& options) {
    if (options.arguments.value(0) != createOption)
        return std::nullopt;
    int argc = 1;
    char name[] = "archiwizator";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTextStream output(stdout);
    QTextStream errors(stderr);
    const std::optional<PasswordOption> password =
        options.arguments.size() >= 2 ? passwordOption(options.arguments.mid(2)) : std::nullopt;
    if (!password) {
        errors << createUsage << Qt::endl;
        return 2;
    }
    const QString programFolder =
        options.programFolder.isEmpty() ? QDir::currentPath() : folderlayout::absoluteFolder(options.programFolder);
    // The target, like any name typed in the shell, is taken from the current directory.
    return runCreateCommand(programFolder, QDir::current().absoluteFilePath(options.arguments[1]),
                            QDateTime::currentDateTime(), output, errors, *password);
}

int openWindow(ProgramStart& start, const QStringList&) {
    std::optional<ArchiveConfig> config;
    const QString failure =
        failureOf([&] { config = ArchiveConfig::read(QDir::current().filePath(archiverconfig::fileName)); });
    if (!config) {
        start.platform().showError(nullptr, failure);
        return 1;
    }
    QString finished;
    if (const QString unfinished =
            failureOf([&] { finished = restorejournal::finishUnfinished(config->programFolder); });
        !unfinished.isEmpty()) {
        start.platform().showError(nullptr, unfinished);
        return 1;
    }
    if (!finished.isEmpty())
        start.platform().inform(nullptr, finished);
    Tarchiwizator_f window(start.platform(), *config);
    window.show();
    return start.run(&window);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Started from the editor's menu, in its program folder, with the editor's icon.
    return runProgram(argc, argv, usage,
                      {QStringLiteral("archiwizator"), QStringLiteral("example.laurex.edytor"),
                       QString::fromUtf8(product::archiverErrorCaption)},
                      openWindow, runWithoutWindow);
}
