/*
 * Runs the window that turns a list of people into diplomas. The list comes from typed text or
 * from a file read on a pool thread; both end in showList, which fills the table model and the
 * column box and renews the notes. Printing gathers the current diploma, its picture, the list and
 * the chosen column into a batch and hands it to the printer or PDF routines. Signals of the input
 * widgets drive the updates, so code that fills those widgets itself blocks their signals first.
 */
#include "laurex/ui/wydruk/tlista_f.h"

#include "laurex/model/classlist/listmerge.h"
#include "laurex/model/wydruk/batchtexts.h"
#include "laurex/model/wydruk/diplomabatch.h"
#include "laurex/ui/wydruk/columnfit.h"
#include "laurex/ui/wydruk/namelistmodel.h"
#include "shared/model/core/apperror.h"
#include "shared/model/drukarka/pagedevice.h"
#include "shared/model/files/programpath.h"
#include "shared/ui/platform/guarded.h"
#include "shared/ui/platform/platform.h"
#include "shared/ui/widgets/formparts.h"
#include "shared/ui/widgets/keyboard.h"

#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <future>

namespace {

const FileDialogSettings listFiles{QStringLiteral("Listy osób"), QStringLiteral("*.csv *.txt *.xlsx *.ods *.xls"),
                                   QString(), QStringLiteral("Dyplomy"), true};
const FileDialogSettings pdfFiles{QStringLiteral("Pliki PDF"), QStringLiteral("*.pdf"), QStringLiteral("pdf"),
                                  QStringLiteral("Dyplomy")};

// Index 1 is the second entry of the `rodzaj` box, the columns; every other index, even -1 for no
// selection, means one person per line.
namelist::Format formatAt(int index) { return index == 1 ? namelist::Format::Table : namelist::Format::Lines; }

}  // namespace

Tlista_f::Tlista_f(Platform& platform, QString programFolder, std::function<Diploma()> currentDiploma,
                   std::function<const Picture*()> templatePicture, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform), programFolder_(std::move(programFolder)),
      currentDiploma_(std::move(currentDiploma)), templatePicture_(std::move(templatePicture)) {
    setWindowTitle(QStringLiteral("Dyplomy dla listy osób"));
    buildControls();
    // No signal has fired yet, so this first call sets up the table and the notes from the empty
    // text and leaves the print button disabled.
    listaChange();
}

Tlista_f::~Tlista_f() = default;

void Tlista_f::buildControls() {
    auto* layout = new QVBoxLayout(this);

    auto* source = new QHBoxLayout;
    wczytaj = new QPushButton(QStringLiteral("&Wczytaj listę z pliku…"), this);
    rodzaj = new QComboBox(this);
    rodzaj->addItems(
        {QStringLiteral("Jedna osoba w wierszu"), QStringLiteral("Kolumny, w pierwszym wierszu ich nazwy")});
    // A label of its own: on Linux a combo box's name reaches a screen reader only so.
    auto* kindLabel = new QLabel(QStringLiteral("&Rodzaj listy:"), this);
    kindLabel->setBuddy(rodzaj);
    arkuszEtykieta = new QLabel(QStringLiteral("&Arkusz:"), this);
    arkusz = new QComboBox(this);
    arkuszEtykieta->setBuddy(arkusz);
    source->addWidget(wczytaj);
    source->addWidget(kindLabel);
    source->addWidget(rodzaj, 1);
    source->addWidget(arkuszEtykieta);
    source->addWidget(arkusz, 1);
    layout->addLayout(source);
    // An empty file has no sheets, so the sheet box and its label start hidden.
    showSheets({});

    auto* hint = new QLabel(QStringLiteral("Wpisz lub wklej osoby poniżej. W tekstach dyplomu {nazwa kolumny} "
                                           "zostanie zastąpione wartością z listy."),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    lista = new QPlainTextEdit(this);
    lista->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A name holds no Tab; the key leads on to the table and the commands.
    lista->setTabChangesFocus(true);
    layout->addWidget(lista, 1);

    model_ = new NameListModel(this);
    tabela = new QTableView(this);
    tabela->setModel(model_);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leads on to the commands; the arrow keys move between the cells.
    tabela->setTabKeyNavigation(false);
    // A callback instead of a fixed list, because the name columns change with the column box and
    // with the diploma's recipient line.
    columnFit_ = new ColumnFit(*tabela, [this] { return nameColumns(); });
    layout->addWidget(tabela, 2);

    auto* column = new QHBoxLayout;
    auto* columnLabel = new QLabel(QStringLiteral("&Kolumna linii „Dla”:"), this);
    kolumnaDla = new QComboBox(this);
    kolumnaDla->setPlaceholderText(QStringLiteral("(wybierz kolumnę)"));
    columnLabel->setBuddy(kolumnaDla);
    column->addWidget(columnLabel);
    column->addWidget(kolumnaDla, 1);
    layout->addLayout(column);

    uwagi = new QLabel(this);
    uwagi->setWordWrap(true);
    // The notes quote column names from the list; as plain text, markup in them is shown and not
    // interpreted.
    uwagi->setTextFormat(Qt::PlainText);
    layout->addWidget(uwagi);

    auto* output = new QGroupBox(QStringLiteral("Wynik"), this);
    auto* outputs = new QVBoxLayout(output);
    naDrukarke = new QRadioButton(QStringLiteral("&Na drukarkę, jednym zleceniem"), output);
    doPdf = new QRadioButton(QStringLiteral("Do &jednego pliku PDF"), output);
    pdfOsobno = new QRadioButton(QStringLiteral("Osobny &PDF dla każdej osoby, do wybranego folderu"), output);
    // The three buttons share a parent, which makes them exclusive, so one stays checked.
    // printBatch relies on this and takes the third as the remaining case.
    naDrukarke->setChecked(true);
    for (QRadioButton* choice : {naDrukarke, doPdf, pdfOsobno})
        outputs->addWidget(choice);
    layout->addWidget(output);

    auto* buttons = new QHBoxLayout;
    drukuj = new QPushButton(QStringLiteral("&Drukuj dyplomy"), this);
    powrot = new QPushButton(QStringLiteral("Powrót"), this);
    buttons->addStretch(1);
    buttons->addWidget(drukuj);
    buttons->addWidget(powrot);
    layout->addLayout(buttons);
    resize(640, 640);
    formparts::centreOnScreen(*this);

    // Connected only now: filling `rodzaj` above already changes its index, and listaChange would
    // then run before `lista` exists.
    connect(wczytaj, &QPushButton::clicked, this, &Tlista_f::wczytajClick);
    connect(drukuj, &QPushButton::clicked, this, &Tlista_f::drukujClick);
    connect(powrot, &QPushButton::clicked, this, &Tlista_f::powrotClick);
    connect(lista, &QPlainTextEdit::textChanged, this, &Tlista_f::listaChange);
    connect(rodzaj, &QComboBox::currentIndexChanged, this, &Tlista_f::listaChange);
    connect(arkusz, &QComboBox::currentIndexChanged, this, &Tlista_f::arkuszChange);
    connect(kolumnaDla, &QComboBox::currentIndexChanged, this, [this] {
        // Remembered by name. showList refills the box with its signals blocked, so a list without
        // this column does not erase the choice.
        chosenColumn_ = kolumnaDla->currentText();
        columnFit_->fit();
        showNotes();
    });

    rodzaj->setAccessibleName(QStringLiteral("Rodzaj listy"));
    arkusz->setAccessibleName(QStringLiteral("Arkusz"));
    lista->setAccessibleName(QStringLiteral("Lista osób"));
    tabela->setAccessibleName(QStringLiteral("Osoby z listy"));
    keyboard::closeOnEscape(*this, *powrot);
    keyboard::focusOnShow(*this, *lista);
}

const NameList& Tlista_f::list() const { return model_->list(); }

void Tlista_f::wczytajClick() {
    runGuarded(platform_, this, [this] {
        programpath::keepCurrentFolder(programFolder_, [this] {
            const std::optional<QString> name = platform_.openFileName(this, listFolder_.in(listFiles));
            listFolder_.keep(name);
            if (!name || name->isEmpty())
                return;
            // Absolute, because arkuszChange uses the path again later, when the current folder
            // may be another one.
            const QString path = QFileInfo(*name).absoluteFilePath();
            // The lambda copies the path: a cancelled read goes on after this call has returned.
            const std::optional<namelist::ListFile> file = readAside(path, [path] { return namelist::read(path); });
            if (!file)
                return;
            // Reached only after a finished read, so a cancelled one leaves the old workbook and
            // list in place.
            workbookPath_ = path;
            // Only the workbook itself is kept for later sheets; the text, the list and the sheet
            // names go to the widgets through showFile.
            workbook_ = {};
            workbook_.workbook = file->workbook;
            showFile(*file);
        });
    });
}

void Tlista_f::arkuszChange() {
    // There is nothing to read when the last file brought no workbook or the box has no selection.
    if (!workbook_.workbook || arkusz->currentIndex() < 0)
        return;
    const QString sheet = arkusz->currentText();
    runGuarded(platform_, this, [this, &sheet] {
        // The read gets copies of the workbook entry, the path and the sheet name, since it may
        // outlive this call when cancelled.
        const std::optional<namelist::ListFile> file = readAside(
            workbookPath_,
            [opened = workbook_, path = workbookPath_, sheet] { return namelist::readSheet(opened, path, sheet); });
        if (file) {
            showFile(*file);
            return;
        }
        // Cancelled: the box shows the sheet of the list still shown.
        const QSignalBlocker block(arkusz);
        arkusz->setCurrentText(shownSheet_);
    });
}

// Runs `read` on the global thread pool and polls for its result while a nested event loop keeps
// the window alive. Gives nothing when the user cancels; an exception thrown by `read` comes out
// of result.get() on the caller's thread.
std::optional<namelist::ListFile> Tlista_f::readAside(const QString& path, std::function<namelist::ListFile()> read) {
    // Shared, because the pool's closure must keep the task alive after a cancelled call has
    // returned. The closure also needs something it can copy, which a packaged_task is not.
    auto task =
        std::make_shared<std::packaged_task<namelist::ListFile()>>([read = std::move(read), reading = reading_] {
            // `reading` is a copy of the shared pointer, so the mutex outlives even a closed
            // window. A second read waits here, on its pool thread, until the first has ended.
            const std::lock_guard<std::mutex> lock(*reading);
            return read();
        });
    // A future from a packaged_task does not wait in its destructor, unlike one from std::async,
    // so the return on cancel is immediate.
    std::future<namelist::ListFile> result = task->get_future();
    QThreadPool::globalInstance()->start([task] { (*task)(); });
    const std::unique_ptr<ProgressReport> progress = platform_.showProgress(this, windowTitle());
    const QString text = QStringLiteral("Wczytywanie listy z pliku „%1”…").arg(QFileInfo(path).fileName());
    // A wait of zero only asks whether the result is there; the pause between two questions is the
    // event loop below.
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        // A cancelled read runs on to its end, bounded by the list caps, and is dropped.
        if (!progress->step(0, 0, text))
            return std::nullopt;
        // Handles events for about 30 ms, so the window repaints and a cancel gets through without
        // a busy loop.
        QEventLoop wait;
        QTimer::singleShot(30, &wait, &QEventLoop::quit);
        wait.exec();
    }
    return result.get();
}

void Tlista_f::showFile(const namelist::ListFile& file) {
    showSheets(file);
    shownSheet_ = file.sheet;
    // Unblocked, each of the two setters could run listaChange, the first with the new kind but
    // still the old text. The list comes ready from the file and needs no second parse.
    const QSignalBlocker blockKind(rodzaj);
    const QSignalBlocker blockText(lista);
    rodzaj->setCurrentIndex(file.format == namelist::Format::Table ? 1 : 0);
    lista->setPlainText(file.text);
    showList(file.list, QString());
}

void Tlista_f::showSheets(const namelist::ListFile& file) {
    const QSignalBlocker block(arkusz);
    arkusz->clear();
    arkusz->addItems(file.sheets);
    // With no sheets indexOf gives -1, which leaves the box without a selection; arkuszChange
    // returns early on that.
    arkusz->setCurrentIndex(static_cast<int>(file.sheets.indexOf(file.sheet)));
    // A choice of one is no choice.
    arkusz->setVisible(file.sheets.size() > 1);
    arkuszEtykieta->setVisible(file.sheets.size() > 1);
}

void Tlista_f::listaChange() {
    // This runs on every edit, so text that does not parse becomes a note beside an empty table
    // and not a message box.
    try {
        showList(namelist::parse(lista->toPlainText(), formatAt(rodzaj->currentIndex())), QString());
    } catch (const AppError& e) {
        showList({}, e.text());
    }
}

void Tlista_f::showList(NameList shown, QString problem) {
    // The model comes first: list() reads from it, and the column box, the column widths and the
    // notes below all depend on list().
    model_->setList(std::move(shown));
    listProblem_ = std::move(problem);
    // Unblocked, clear() would call the box's handler and overwrite chosenColumn_ with an empty
    // name.
    const QSignalBlocker block(kolumnaDla);
    kolumnaDla->clear();
    kolumnaDla->addItems(list().columns);
    // Looked up by name: if the user chose "Nazwisko" as column 0 and the new list has it as
    // column 2, the choice moves to 2. A negative result means the list has no such column, and
    // the default is used.
    const int chosen = list().column(chosenColumn_);
    kolumnaDla->setCurrentIndex(chosen >= 0 ? chosen : listmerge::defaultRecipientColumn(list()));
    // The box's signals are still blocked, so its handler does not do these two steps; they are
    // called here.
    columnFit_->fit();
    showNotes();
}

QList<int> Tlista_f::nameColumns() const {
    if (kolumnaDla->currentIndex() >= 0)
        return {kolumnaDla->currentIndex()};
    QList<int> named;
    // With no column chosen, a recipient line "{Imię} {Nazwisko}" and the columns Nazwisko, Imię,
    // Klasa, the result is 0 and 1: the order of the list, not of the line.
    const QString recipient = currentDiploma_().texts.recipient;
    for (qsizetype c = 0; c < list().columns.size(); ++c)
        if (recipient.contains(u'{' + list().columns[c] + u'}'))
            named << static_cast<int>(c);
    return named.isEmpty() ? QList<int>{0} : named;
}

// Both the notes and drukujClick ask this, so the hint on screen and the refusal to print agree.
bool Tlista_f::lacksRecipientColumn(const DiplomaTexts& texts) const {
    return listmerge::recipientFromColumn(texts) && kolumnaDla->currentIndex() < 0;
}

void Tlista_f::showNotes() {
    const int count = static_cast<int>(list().rows.size());
    QStringList notes{QStringLiteral("Dyplomów do wydrukowania: %1.").arg(count)};
    // Goes ahead of the count, which is 0 here because listaChange passes an empty list along with
    // a problem.
    if (!listProblem_.isEmpty())
        notes.prepend(listProblem_);
    // Fetched anew on each call, since the editor's texts can change while this window is open.
    const DiplomaTexts texts = currentDiploma_().texts;
    if (count > 0) {
        // Shortened rows are counted only when no column choice is outstanding, because the count
        // takes the chosen column as input.
        if (lacksRecipientColumn(texts))
            notes << QStringLiteral("Wybierz kolumnę linii „Dla”.");
        else if (const int cut = listmerge::cutRows(texts, list(), kolumnaDla->currentIndex()))
            notes << QStringLiteral("Wierszy z tekstem przyciętym do długości pola: %1.").arg(cut);
    }
    const QStringList unknown = listmerge::unknownPlaceholders(texts, list());
    if (!unknown.isEmpty())
        notes << QStringLiteral("Uwaga: na liście nie ma kolumn %1; te pola zostaną wydrukowane bez zmian.")
                     .arg(batchtexts::fields(unknown));
    uwagi->setText(notes.join(u' '));
    // Only an empty list disables the button. A missing column or an unknown placeholder leaves it
    // enabled, and drukujClick deals with them.
    drukuj->setEnabled(count > 0);
}

void Tlista_f::drukujClick() {
    // Gathered once, so that the checks below and the printing work on the same batch.
    DiplomaBatch batch{currentDiploma_(), templatePicture_(), list(), kolumnaDla->currentIndex()};
    // The disabled button stops clicks on an empty list, but this public method can be called
    // without it.
    if (batch.size() == 0)
        return;
    if (lacksRecipientColumn(batch.diploma.texts)) {
        platform_.inform(this, QStringLiteral("Lista ma kilka kolumn: wybierz kolumnę linii „Dla” albo wpisz w "
                                              "linii „Dla” dyplomu nazwy kolumn, np. {Imię} {Nazwisko}."));
        kolumnaDla->setFocus();
        return;
    }
    const QStringList unknown = listmerge::unknownPlaceholders(batch.diploma.texts, batch.list);
    // The question appears only when some placeholder has no column. Yes prints such placeholders
    // as they stand.
    if (!unknown.isEmpty() && !platform_.ask(this, QStringLiteral("Pytanie"),
                                             batchtexts::unknownFields(unknown) +
                                                 QStringLiteral(" Zostaną wydrukowane bez zmian. Drukować mimo to?")))
        return;
    runGuarded(platform_, this, [this, &batch] {
        programpath::keepCurrentFolder(programFolder_, [this, &batch] { printBatch(batch); });
    });
}

void Tlista_f::printBatch(const DiplomaBatch& batch) {
    // Created in each branch only after the printer, file or folder is chosen, so no progress
    // shows during that dialog. A branch left early returns before `step` could use the null
    // pointer.
    std::unique_ptr<ProgressReport> progress;
    const auto step = [&](int done, int total, const BatchPage* next) {
        const QString text = next ? batchtexts::progress(done, total, next->diploma.texts.recipient)
                                  : QStringLiteral("Gotowe: %1 z %2.").arg(done).arg(total);
        return progress->step(done, total, text);
    };
    const QString caption = QStringLiteral("Dyplomy dla listy osób");
    if (naDrukarke->isChecked()) {
        const std::unique_ptr<PageDevice> printer = platform_.choosePrinter(this);
        if (!printer)
            return;
        progress = platform_.showProgress(this, caption);
        // Only a stop is reported; a completed print job ends without a message, unlike the two
        // PDF outputs.
        if (!diplomabatch::printAll(*printer, batch, step))
            platform_.inform(this, QStringLiteral("Drukowanie przerwane: zlecenie wydruku zostało anulowane."));
    } else if (doPdf->isChecked()) {
        const std::optional<QString> name = platform_.saveFileName(this, pdfFiles);
        if (!name || name->isEmpty())
            return;
        progress = platform_.showProgress(this, caption);
        if (diplomabatch::pdfAll(*name, batch, step))
            platform_.inform(this, QStringLiteral("Zapisano dyplomów: %1, w pliku „%2”.")
                                       .arg(batch.size())
                                       .arg(QFileInfo(*name).fileName()));
        else
            platform_.inform(this, QStringLiteral("Zapis przerwany: plik PDF nie został zapisany."));
    } else {
        const std::optional<QString> folder =
            platform_.chooseFolder(this, QStringLiteral("Folder na dyplomy"), QStringLiteral("Dyplomy"));
        if (!folder || folder->isEmpty())
            return;
        progress = platform_.showProgress(this, caption);
        // Grows with each saved file, so the message is right after a stop too: a stop after 3 of
        // 30 people reports 3.
        QStringList written;
        const bool whole = diplomabatch::pdfPerPerson(*folder, batch, step, written);
        platform_.inform(
            this, whole ? QStringLiteral("Zapisano dyplomów: %1, w folderze „%2”.").arg(written.size()).arg(*folder)
                        : QStringLiteral("Zapis przerwany: zapisano dyplomów: %1, w folderze „%2”.")
                              .arg(written.size())
                              .arg(*folder));
    }
}

void Tlista_f::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Activation changes both when the window gains and when it loses the focus; only the gain
    // renews the notes.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        showNotes();
}

void Tlista_f::powrotClick() {
    setEnabled(false);
    hide();
    close();
}
