/*
 * Prints a diploma for each person of a list from the command line, without a window. main sets up
 * Qt and the signal handlers, then run parses the arguments, calls runBatch and turns what it
 * throws into a message and an exit code. runBatch gathers the diploma, list, recipient column and
 * template into one DiplomaBatch and hands it to one of three outputs. Each output gets the same
 * progress callback, through which the interrupt flag set by a signal stops the work.
 */
#include "laurex/model/wydruk/batchcommand.h"

#include "laurex/model/classlist/listmerge.h"
#include "laurex/model/dyplom/diplomarecord.h"
#include "laurex/model/dyplom/templatecatalogue.h"
#include "laurex/model/dyplom/templatepage.h"
#include "laurex/model/wydruk/batchtexts.h"
#include "laurex/model/wydruk/diplomabatch.h"
#include "shared/model/core/fontstyle.h"
#include "shared/model/drukarka/pagedevice.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/picture/picture.h"
#include "shared/model/startup/folderlayout.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <csignal>

#include <malloc.h>

namespace batchcommand {
namespace {

// Ctrl+C or a kill between two pages cancels the batch, so its unfinished PDF is removed.
volatile std::sig_atomic_t interrupted = 0;

// Only sets the flag, since little else is allowed inside a signal handler; the progress callback
// acts on it later.
void interrupt(int) { interrupted = 1; }

// A null text means the option was not given. parse refuses empty values, so null and given cannot
// be confused.
struct Options {
    QString diploma;
    QString list;
    QString column;
    QString sheet;
    QString pdf;
    QString pdfFolder;
    QString printer;
    bool transparentText = false;
};

// Kept apart from AppError so that run can add the synopsis and return WrongUsage instead of
// Failed.
struct UsageError {
    QString text;
};

// Fills the options through a table of member pointers, so a new option with a value needs one
// field and one row. On return the diploma, the list and exactly one output are set.
Options parse(const QStringList& arguments) {
    Options options;
    const std::pair<QString, QString Options::*> named[] = {
        {"--batch", &Options::diploma},   {"--list", &Options::list}, {"--column", &Options::column},
        {"--sheet", &Options::sheet},     {"--pdf", &Options::pdf},   {"--pdf-folder", &Options::pdfFolder},
        {"--printer", &Options::printer},
    };
    // Starts at index 0, so the program's own name must already be gone from the list; it would be
    // refused as an unknown argument.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--transparent-text")) {
            options.transparentText = true;
            continue;
        }
        const auto option = std::find_if(std::begin(named), std::end(named),
                                         [&](const auto& entry) { return entry.first == arguments[i]; });
        if (option == std::end(named))
            throw UsageError{QStringLiteral("Nieznany argument „%1”.").arg(arguments[i])};
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
            throw UsageError{QStringLiteral("Po „%1” brakuje wartości.").arg(arguments[i])};
        QString& value = options.*(option->second);
        if (!value.isNull())
            throw UsageError{QStringLiteral("„%1” podano dwa razy.").arg(arguments[i])};
        // Steps over the value too, so the loop does not take it for the next option.
        value = arguments[++i];
    }
    if (options.diploma.isNull() || options.list.isNull())
        throw UsageError{QStringLiteral("Potrzebny jest plik dyplomu (--batch) i lista osób (--list).")};
    // Each comparison adds 0 or 1: no output gives 0, --pdf together with --printer gives 2, and
    // both are refused.
    if (!options.pdf.isNull() + !options.pdfFolder.isNull() + !options.printer.isNull() != 1)
        throw UsageError{QStringLiteral("Wybierz jedno wyjście: --pdf, --pdf-folder albo --printer.")};
    return options;
}

// As reading a diploma does: "wzor N.jpg" first, then the catalogue's template N.
// The diploma's page lies as its template does.
std::unique_ptr<Picture> loadTemplate(const QString& programFolder, Diploma& diploma) {
    const std::int32_t number = diploma.state.templateNumber;
    const QString path = templatecatalogue::diplomaTemplatePath(programFolder, number);
    if (path.isEmpty())
        throw AppError(
            QStringLiteral("W folderze Wzory nie ma wzoru nr %1 („wzor %1.jpg” ani „BDR_%2” z rozszerzeniem %3).")
                .arg(number)
                .arg(templatecatalogue::numberText(number), templatecatalogue::kinds().join(QStringLiteral(", "))));
    std::unique_ptr<Picture> picture = Picture::load(path);
    // Written into the caller's diploma, so this has to run before the batch goes to an output.
    diploma.orientation = templatepage::orientation(path, *picture);
    return picture;
}

// Gives the index of the column for the recipient line. Without --column the list's default is
// taken; a negative one is an error only if the recipient line needs a column, otherwise it is
// passed on as it is. A missing choice is a usage error, while a named column that the list lacks
// is an AppError, so the exit codes differ.
int recipientColumn(const NameList& list, const QString& name, const DiplomaTexts& texts) {
    if (name.isNull()) {
        const int column = listmerge::defaultRecipientColumn(list);
        if (column < 0 && listmerge::recipientFromColumn(texts))
            throw UsageError{QStringLiteral("Lista ma kilka kolumn (%1): wskaż kolumnę linii „Dla” opcją --column "
                                            "albo wpisz w linii „Dla” dyplomu nazwy kolumn, np. {Imię} {Nazwisko}.")
                                 .arg(list.columns.join(QStringLiteral(", ")))};
        return column;
    }
    const int column = list.column(name);
    if (column < 0)
        throw AppError(QStringLiteral("Na liście nie ma kolumny „%1”. Kolumny listy: %2.")
                           .arg(name, list.columns.join(QStringLiteral(", "))));
    return column;
}

// Reads and checks every input before the first output call, so a bad list, column, field name or
// template stops the run with nothing printed. The diploma comes first because the column and the
// field names are checked against its texts.
int runBatch(const Options& options, const QString& programFolder, QTextStream& err, const PrinterByName& printers) {
    // Relative paths of the diploma, list and PDF output start from the current directory; the
    // program folder serves only to find the template.
    const QDir folder = QDir::current();
    QByteArray record;
    DiplomaBatch batch;
    batch.diploma = diplomarecord::read(folder.absoluteFilePath(options.diploma), record);
    // Set after the read, which replaces the whole diploma and would overwrite it.
    batch.diploma.transparentTexts = options.transparentText;
    batch.list = namelist::read(folder.absoluteFilePath(options.list), options.sheet).list;
    batch.recipientColumn = recipientColumn(batch.list, options.column, batch.diploma.texts);
    const QStringList unknown = listmerge::unknownPlaceholders(batch.diploma.texts, batch.list);
    if (!unknown.isEmpty())
        throw AppError(batchtexts::unknownFields(unknown));
    const std::unique_ptr<Picture> picture = loadTemplate(programFolder, batch.diploma);
    // The batch only borrows the picture; the unique_ptr above must outlive the output calls
    // below.
    batch.picture = picture.get();

    int cut = 0;
    // Reports the coming page and counts those with shortened text. With no coming page it only
    // checks the flag. Returning false asks the output to stop.
    const auto progress = [&](int done, int total, const BatchPage* next) {
        if (next) {
            err << batchtexts::progress(done, total, next->diploma.texts.recipient) << Qt::endl;
            cut += next->cut ? 1 : 0;
        }
        return !interrupted;
    };
    bool whole = false;
    if (!options.pdf.isNull()) {
        whole = diplomabatch::pdfAll(folder.absoluteFilePath(options.pdf), batch, progress);
    } else if (!options.pdfFolder.isNull()) {
        QStringList written;
        const QString target = folder.absoluteFilePath(options.pdfFolder);
        // mkpath also creates missing parent folders and succeeds when the folder is already
        // there.
        if (!QDir().mkpath(target))
            throw IoError(IoError::PathNotFound, target);
        whole = diplomabatch::pdfPerPerson(target, batch, progress, written);
    } else {
        // The printer's holder is a temporary that lasts until the whole call has ended, so the
        // device stays usable for every page.
        whole = diplomabatch::printAll(*printers(options.printer), batch, progress);
    }
    // Thrown rather than returned, so an interrupted batch ends with Failed and never reaches the
    // closing line that reports success.
    if (!whole)
        throw AppError(QStringLiteral("Przerwano; niedokończony dyplom nie został zapisany ani wydrukowany."));
    if (cut)
        err << QStringLiteral("Uwaga: wierszy z tekstem przyciętym do długości pola: %1.").arg(cut) << Qt::endl;
    err << QStringLiteral("Gotowe: dyplomów %1.").arg(batch.size()) << Qt::endl;
    return Done;
}

}  // namespace

// Looks for the exact word at any position, even where it stands as another option's value.
bool requested(const QStringList& arguments) { return arguments.contains(QStringLiteral("--batch")); }

QString synopsis() {
    return QStringLiteral(
        "[--batch DYPLOM.dyp --list LISTA [--sheet ARKUSZ] [--column KOLUMNA] "
        "(--pdf PLIK.pdf | --pdf-folder FOLDER | --printer DRUKARKA) [--transparent-text]]");
}

QString help() {
    return QStringLiteral(
        "Z --batch program nie otwiera okna: drukuje dyplom DYPLOM.dyp dla każdej osoby z LISTY\n"
        "(.txt: osoba w wierszu; .csv: kolumny, w pierwszym wierszu ich nazwy; skoroszyt .xlsx,\n"
        ".ods lub .xls: jego pierwszy arkusz albo ARKUSZ z --sheet, od wiersza nagłówka, czyli\n"
        "pierwszego wiersza z co najmniej dwiema wypełnionymi komórkami; wartości tak, jak je\n"
        "pokazuje arkusz). Linia „Dla” bierze wartość kolumny KOLUMNA (lista o kilku kolumnach\n"
        "wymaga --column, chyba że linia „Dla” dyplomu sama nazywa kolumny), {nazwa kolumny}\n"
        "w tekstach dyplomu wartość tej kolumny. Wynik: jeden plik PDF, osobny PDF dla każdej\n"
        "osoby w FOLDERZE albo jedno zlecenie na DRUKARCE. Postęp i błędy na standardowym wyjściu\n"
        "błędów; kod zakończenia 1 przy błędzie (bez niedokończonych plików), 2 przy złych\n"
        "argumentach lub arkuszu, którego w skoroszycie nie ma.\n"
        "Z --batch folder programu musi już istnieć: nie jest zakładany.\n"
        "Z --transparent-text napisy nie mają białego tła (jak „Napisy bez białego tła” w menu „Wydruk”).");
}

void keepHeapBetweenPages() {
    // Every page takes and gives back the same few megabytes; glibc mapping them
    // afresh, or handing them back to the system, after each page costs more than the
    // page itself. Fixing the trim threshold also freezes glibc's own rising mapping
    // threshold, so that one is raised by hand.
    constexpr int keptBytes = 64 * 1024 * 1024;
    // glibc refuses a mapping threshold above 32 MiB on 64-bit systems, so this is as high as it
    // can go there.
    constexpr int largestFromHeap = 32 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, keptBytes);
    mallopt(M_MMAP_THRESHOLD, largestFromHeap);
}

int run(const QStringList& arguments, const QString& programFolder, QTextStream& err, const PrinterByName& printers) {
    try {
        // parse is called inside the try, so its UsageError is caught here as well.
        return runBatch(parse(arguments), programFolder, err, printers);
    } catch (const UsageError& e) {
        err << "laurex: " << e.text << Qt::endl << QStringLiteral("Użycie: laurex ") << synopsis() << Qt::endl;
        return WrongUsage;
    } catch (const namelist::UnknownSheet& e) {
        err << "laurex: " << e.text() << Qt::endl;
        return WrongUsage;
    } catch (const AppError& e) {
        err << "laurex: " << e.text() << Qt::endl;
    }
    return Failed;
}

int main(const QStringList& arguments, const QString& programFolder, const PrinterByName& printers) {
    // Batch runs from scripts and over remote shells: no window, so no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps referring to argc and argv, so they are declared before app and outlive it. The
    // real arguments are not passed, which keeps Qt from taking any of them for itself.
    int argc = 1;
    char name[] = "laurex";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("laurex"));
    installFontSubstitutes();
    keepHeapBetweenPages();
    std::signal(SIGINT, interrupt);
    std::signal(SIGTERM, interrupt);
    QTextStream err(stderr);
    // An empty program folder means the current directory.
    const QString folder = programFolder.isEmpty() ? QDir::currentPath() : folderlayout::absoluteFolder(programFolder);
    if (!QFileInfo(folder).isDir()) {
        err << "laurex: " << QStringLiteral("Nie ma folderu programu „%1”.").arg(folder) << Qt::endl;
        return Failed;
    }
    return run(arguments, folder, err, printers);
}

}  // namespace batchcommand
