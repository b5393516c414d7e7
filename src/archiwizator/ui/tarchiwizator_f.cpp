/*
 * Runs the archiver's window, where copies are made and restored, the copy password is managed and
 * the history is shown. Long operations run on the window's own thread inside runLong(); their
 * progress callback moves the bar and lets events through. Cancelling or closing meanwhile only
 * sets a flag, which the next progress report hands to the operation. The history and the
 * encryption switch live in the register of the program folder, and FormCreate() reads them afresh
 * at the start, after each long operation and after a change of the switch. The password is kept
 * in the desktop keyring.
 */
#include "archiwizator/ui/tarchiwizator_f.h"

#include "archiwizator/model/archiveinspection.h"
#include "archiwizator/model/archiveregister.h"
#include "archiwizator/model/backupcopy.h"
#include "archiwizator/model/copyreader.h"
#include "archiwizator/model/keyring.h"
#include "archiwizator/model/passwordsource.h"
#include "archiwizator/model/restore.h"
#include "shared/model/core/clockformat.h"
#include "shared/ui/platform/guarded.h"
#include "shared/ui/platform/platform.h"
#include "shared/ui/widgets/formparts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

const QSize clientSize(560, 470);
const QString arial = QStringLiteral("Arial");

QToolButton* commandButton(QWidget* parent, const QString& caption, QRect geometry) {
    QToolButton* button = formparts::speedButton(parent, caption, geometry);
    formparts::setTextLook(*button, arial, 12, formparts::maroon);
    return button;
}

// A navy or maroon line of Arial text across the given width; long paths wrap.
QLabel* textLabel(QWidget* parent, const QString& text, QRect geometry, const QColor& color) {
    QLabel* result = formparts::label(parent, text, geometry.topLeft(), color);
    formparts::setTextLook(*result, arial, 12, color);
    result->setWordWrap(true);
    result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label was made from its top left corner only; the full rectangle gives the wrapped text
    // its width.
    result->setGeometry(geometry);
    return result;
}

QString shownTime(const QDateTime& when) {
    return clockformat::shortDate(when.date()) + QLatin1Char(' ') + when.time().toString(QStringLiteral("HH:mm"));
}

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// The time is kept beside the finished texts because the first column shows only minutes, too
// coarse to sort by.
struct HistoryRow {
    QDateTime when;
    QStringList columns;
};

std::vector<HistoryRow> historyRows(const ArchiveRegister& archiveRegister) {
    std::vector<HistoryRow> rows;
    // Restores are added before copies, and the order of these two loops matters: a restore and
    // its safety copy carry the same time, and the stable sort keeps such rows as they were added.
    for (const ArchiveRegister::Restore& restore : archiveRegister.restores())
        rows.push_back({restore.when,
                        {shownTime(restore.when), QStringLiteral("przywrócenie"), shown(restore.archive),
                         QString::number(restore.files)}});
    // The safety mark is tested first, so a safety copy is shown as such even when it is
    // encrypted.
    for (const ArchiveRegister::Copy& copy : archiveRegister.copies())
        rows.push_back({copy.when,
                        {shownTime(copy.when),
                         copy.safety      ? QStringLiteral("kopia zabezpieczająca")
                         : copy.encrypted ? QStringLiteral("kopia zaszyfrowana")
                                          : QStringLiteral("kopia"),
                         shown(copy.archive), QString::number(copy.files)}});
    // Newest first; a restore comes above the safety copy made at the same moment.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const HistoryRow& a, const HistoryRow& b) { return a.when > b.when; });
    return rows;
}

const QString passwordCaption = QStringLiteral("Hasło kopii");
const QString keepItSafe = QStringLiteral("Bez hasła nie da się odczytać kopii. Zapisz je w bezpiecznym miejscu.");

QString previewText(const ArchiveContents& contents, const QString& archive, const QString& beside) {
    return QStringLiteral(
               "Przywrócić dane z kopii %1?\n\n"
               "Data kopii: %2\n"
               "Foldery: %3\n"
               "Liczba plików: %4\n\n"
               "Pliki z kopii zastąpią obecne pliki o tych samych nazwach. Wcześniej obecne dane "
               "zostaną zapisane w kopii zabezpieczającej w folderze %5.")
        .arg(shown(archive), shownTime(contents.date), contents.folders.join(QStringLiteral(", ")))
        .arg(contents.files)
        .arg(shown(beside));
}

}  // namespace

Tarchiwizator_f::Tarchiwizator_f(Platform& platform, ArchiveConfig config, QWidget* parent)
    : QWidget(parent), platform_(platform), config_(std::move(config)) {
    using namespace formparts;
    setObjectName(QStringLiteral("archiwizator_f"));
    setWindowTitle(QStringLiteral("Ochrona danych"));
    fillBackground(*this, QColor(243, 243, 243));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(clientSize);
    centreOnScreen(*this, clientSize);

    Panel1 = loweredPanel(this, QRect(8, 8, 544, 150), Qt::white);
    savedFoldersLabel =
        textLabel(Panel1,
                  QStringLiteral("Kopia obejmuje foldery: %1\nFolder programu: %2")
                      .arg(config_.folderNames().join(QStringLiteral(", ")), shown(config_.programFolder)),
                  QRect(12, 10, 520, 36), navy);
    lastCopyLabel = textLabel(Panel1, QString(), QRect(12, 50, 520, 30), navy);
    copyButton = commandButton(Panel1, QStringLiteral("Utwórz kopię"), QRect(12, 84, 160, 24));
    restoreButton = commandButton(Panel1, QStringLiteral("Przywróć z kopii"), QRect(184, 84, 160, 24));
    endButton = commandButton(Panel1, QStringLiteral("Koniec"), QRect(372, 84, 160, 24));
    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->setGeometry(12, 118, 352, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    cancelButton = commandButton(Panel1, QStringLiteral("Anuluj"), QRect(372, 116, 160, 24));
    // The enabled state of this button is also the form's record of whether an operation runs; it
    // must be off before FormCreate() asks running().
    cancelButton->setEnabled(false);
    encryptBox = new QCheckBox(QStringLiteral("Szyfruj kopie hasłem"), this);
    encryptBox->setGeometry(12, 164, 300, 24);
    setTextLook(*encryptBox, arial, 12, navy);
    passwordButton = commandButton(this, QStringLiteral("Zmień hasło kopii…"), QRect(372, 164, 180, 24));
    operationLabel = textLabel(this, QString(), QRect(12, 192, 540, 18), navy);
    textLabel(this, QStringLiteral("Historia kopii i przywróceń"), QRect(8, 212, 540, 18), maroon);
    Historia = new QTreeWidget(this);
    Historia->setAccessibleName(QStringLiteral("Historia kopii i przywróceń"));
    Historia->setGeometry(8, 232, 544, 230);
    Historia->setRootIsDecorated(false);
    Historia->setHeaderLabels(
        {QStringLiteral("Data"), QStringLiteral("Operacja"), QStringLiteral("Archiwum"), QStringLiteral("Pliki")});
    Historia->header()->setStretchLastSection(false);
    // The archive column takes what the others leave: of 544 pixels they use 110 + 130 + 50 = 290,
    // so about 254 remain, less the frame and a scroll bar.
    Historia->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    Historia->setColumnWidth(0, 110);
    Historia->setColumnWidth(1, 130);
    Historia->setColumnWidth(3, 50);

    connect(copyButton, &QToolButton::clicked, this, [this] { runGuarded(platform_, this, [this] { createCopy(); }); });
    connect(restoreButton, &QToolButton::clicked, this,
            [this] { runGuarded(platform_, this, [this] { restoreFromCopy(); }); });
    // Needs no guard, unlike the other actions, because it only sets a flag.
    connect(cancelButton, &QToolButton::clicked, this, &Tarchiwizator_f::cancelOperation);
    // toggled is also sent when code changes the box, so any code that merely shows the state has
    // to block the signal, as FormCreate() does.
    connect(encryptBox, &QCheckBox::toggled, this,
            [this](bool on) { runGuarded(platform_, this, [this, on] { setEncryption(on); }); });
    connect(passwordButton, &QToolButton::clicked, this,
            [this] { runGuarded(platform_, this, [this] { changePassword(); }); });
    // Goes through closeEvent(), so the rule about a running operation holds here too.
    connect(endButton, &QToolButton::clicked, this, &QWidget::close);
    // Comes last because it fills the widgets made above.
    FormCreate();
}

// Brings the window in line with the register and changes nothing stored, so it can be called at
// any time, also to take back a click on the encryption box.
void Tarchiwizator_f::FormCreate() {
    const ArchiveRegister archiveRegister(config_.programFolder);
    const auto targets = archiveRegister.targets();
    lastCopyLabel->setText(targets.empty()
                               ? QStringLiteral("Nie wykonano jeszcze kopii.")
                               : QStringLiteral("Ostatnia kopia do folderu: %1").arg(shown(targets.front().folder)));
    Historia->clear();
    for (const HistoryRow& row : historyRows(archiveRegister))
        Historia->addTopLevelItem(new QTreeWidgetItem(row.columns));
    // Without the blocker setChecked() would send toggled, and showing the stored state would run
    // setEncryption() as if the user had clicked.
    const QSignalBlocker quiet(encryptBox);
    encryptBox->setChecked(archiveRegister.encryptsCopies());
    // Asks running(), so runLong() must mark the operation as ended before it calls this method.
    passwordButton->setEnabled(encryptBox->isChecked() && !running());
}

// Turning encryption on needs a password only when the keyring works but holds none. With a
// password already there just the switch is saved. With no keyring the switch is saved as well,
// after a message, and passwordForCopy() asks at every copy. Turning it off leaves the stored
// password alone.
void Tarchiwizator_f::setEncryption(bool on) {
    if (on) {
        const keyring::Answer stored = keyring::read(config_.programFolder);
        if (stored.state == keyring::Answer::State::Missing) {
            const std::optional<QByteArray> password =
                newPassword(QStringLiteral("Kopie będą szyfrowane tym hasłem, a ono samo zapamiętane w pęku kluczy "
                                           "pulpitu."));
            if (!password) {
                // The box is already ticked at this point; reloading the unchanged register
                // unticks it.
                FormCreate();
                return;
            }
            // A password that could not be stored does not stop the switch: the user is told, and
            // passwordForCopy() asks for one when a copy is made.
            if (!keyring::store(config_.programFolder, *password))
                platform_.inform(this, keyring::unavailableReason());
        } else if (stored.state == keyring::Answer::State::Unavailable) {
            platform_.inform(this, keyring::unavailableReason());
        }
    }
    ArchiveRegister(config_.programFolder).setEncryptsCopies(on);
    FormCreate();
}

// Replaces the keyring's password without asking for the old one. Copies already made are not
// touched, so passwordForRestore() must allow for a stored password that does not fit them.
void Tarchiwizator_f::changePassword() {
    const std::optional<QByteArray> password = newPassword(
        QStringLiteral("Nowe hasło zaszyfruje następne kopie; wcześniejsze otwiera nadal hasło, którym je zapisano."));
    if (!password)
        return;
    if (keyring::store(config_.programFolder, *password))
        platform_.inform(this, QStringLiteral("Nowe hasło kopii zapamiętano w pęku kluczy pulpitu."));
    else
        platform_.inform(this, keyring::unavailableReason());
}

// Gives nothing both when the user cancels and when the password is refused, so callers treat the
// two alike and drop what they were doing. `why` opens the text of the question.
std::optional<QByteArray> Tarchiwizator_f::newPassword(const QString& why) {
    const std::optional<QString> typed =
        platform_.askPassword(this, {passwordCaption,
                                     QStringLiteral("%1\n\nHasło musi mieć co najmniej %2 znaków. %3")
                                         .arg(why)
                                         .arg(passwordsource::minimumLength)
                                         .arg(keepItSafe),
                                     true, passwordsource::minimumLength});
    if (!typed)
        return std::nullopt;
    // The password is used as UTF-8 bytes here and in passwordForRestore(). Both must encode it
    // alike, or one with Polish letters would not open its own copy.
    const QByteArray password = typed->toUtf8();
    // An empty answer means that the password is accepted; otherwise the text gives the reason for
    // refusing it.
    if (const QString weak = passwordsource::weakness(password); !weak.isEmpty()) {
        platform_.showError(this, QStringLiteral("Hasło nie zostało przyjęte: %1").arg(weak));
        return std::nullopt;
    }
    return password;
}

// A stored password is used without a question. With no keyring the user is asked each time and
// nothing is stored; with a working keyring that holds none, the typed password is also stored for
// the next copies. Nothing returned means that the copy must not be made.
std::optional<QByteArray> Tarchiwizator_f::passwordForCopy() {
    const keyring::Answer stored = keyring::read(config_.programFolder);
    if (stored.state == keyring::Answer::State::Found)
        return stored.password;
    if (stored.state == keyring::Answer::State::Unavailable)
        return newPassword(keyring::unavailableReason());
    const std::optional<QByteArray> password =
        newPassword(QStringLiteral("W pęku kluczy pulpitu nie ma hasła kopii tego folderu programu. Podaj je, a "
                                   "zostanie tam zapamiętane."));
    // The result is not looked at: the copy can go on with the typed password, and if it was not
    // stored the question simply comes again next time.
    if (password)
        keyring::store(config_.programFolder, *password);
    return password;
}

std::optional<QByteArray> Tarchiwizator_f::passwordForRestore(const QString& archive) {
    const keyring::Answer stored = keyring::read(config_.programFolder);
    // The stored password is first tried on this very archive, since the copy may date from before
    // a change of password. If it does not open it, the user is asked as though none were stored.
    if (stored.state == keyring::Answer::State::Found && opensCopy(archive, stored.password))
        return stored.password;
    QString text = QStringLiteral("Kopia %1 jest zaszyfrowana. Podaj hasło, którym ją zapisano.").arg(shown(archive));
    if (stored.state == keyring::Answer::State::Unavailable)
        text += QStringLiteral("\n\n") + keyring::unavailableReason();
    // Neither the minimum length nor weakness() applies here: the password was settled when the
    // copy was made. Nor is the answer tried on the copy at this point; it goes on to the
    // inspection.
    const std::optional<QString> typed = platform_.askPassword(this, {passwordCaption, text, false, 0});
    if (!typed)
        return std::nullopt;
    return typed->toUtf8();
}

void Tarchiwizator_f::createCopy() {
    const auto targets = ArchiveRegister(config_.programFolder).targets();
    // The dialog starts in the folder at the head of the register's targets, or in the home folder
    // when there are none.
    const QString start = targets.empty() ? QDir::homePath() : targets.front().folder;
    const std::optional<QString> folder = platform_.chooseFolder(this, QStringLiteral("Folder na kopię danych"), start);
    if (!folder || folder->isEmpty())
        return;
    QByteArray password;
    if (encryptBox->isChecked()) {
        // An empty password stands for a plain copy further on, so a missing answer has to end the
        // method here; going on would write the data unencrypted although encryption is switched
        // on.
        const std::optional<QByteArray> given = passwordForCopy();
        if (!given)
            return;
        password = *given;
    }
    CreatedArchive created;
    const bool done = runLong(QStringLiteral("Tworzenie i sprawdzanie kopii..."), [&] {
        created = makeCopy(
            config_, *folder, platform_.now(), [this](qint64 d, qint64 t) { return reportProgress(d, t); }, password);
    });
    // runLong() gives false only for a cancelled operation. Other failures leave it as exceptions
    // and end in the guard around the button.
    if (!done) {
        platform_.inform(this, QStringLiteral("Tworzenie kopii przerwano. Żadne archiwum nie zostało zapisane."));
        return;
    }
    platform_.inform(this,
                     QStringLiteral("Kopia została zapisana i sprawdzona%1:\n%2\nPlików: %3")
                         .arg(password.isEmpty() ? QString() : QStringLiteral(" (zaszyfrowana)"), shown(created.path))
                         .arg(created.files));
}

void Tarchiwizator_f::restoreFromCopy() {
    const ArchiveRegister archiveRegister(config_.programFolder);
    const auto sources = archiveRegister.sources();
    const auto targets = archiveRegister.targets();
    // Folders that copies were restored from come first, then those that copies were written to,
    // then the home folder.
    const QString start = !sources.empty()   ? sources.front().folder
                          : !targets.empty() ? targets.front().folder
                                             : QDir::homePath();
    const std::optional<QString> archive = platform_.openFileName(
        this, {QStringLiteral("Kopie danych"), QStringLiteral("*.zip"), QStringLiteral("zip"), start});
    if (!archive || archive->isEmpty())
        return;
    QByteArray password;
    // A password is asked for only when the archive needs one; for a plain copy it stays empty.
    if (isEncryptedCopy(*archive)) {
        const std::optional<QByteArray> given = passwordForRestore(*archive);
        if (!given)
            return;
        password = *given;
    }

    // This first inspection supplies the date, folders and file count for the question below.
    // restoreArchive() inspects the archive again by itself, so the restore does not rest on these
    // values.
    ArchiveContents contents;
    const auto progress = [this](qint64 d, qint64 t) { return reportProgress(d, t); };
    // A cancelled check ends without a message, since nothing has been started that the user would
    // need to know about.
    if (!runLong(QStringLiteral("Sprawdzanie kopii..."),
                 [&] { contents = inspectArchive(*archive, config_, progress, Inspection::ForRestore, password); }))
        return;
    // Must be worked out as in restoreArchive(), which writes the safety copy there, because the
    // question names this folder to the user.
    const QString beside = QFileInfo(config_.programFolder).absolutePath();
    if (!platform_.ask(this, QStringLiteral("Pytanie"), previewText(contents, *archive, beside)))
        return;

    RestoreResult result;
    const bool done = runLong(QStringLiteral("Przywracanie danych..."),
                              [&] { result = restoreArchive(config_, *archive, platform_.now(), progress, password); });
    // The message is true only as long as a cancel can leave restoreArchive() before its first
    // rename and not after it.
    if (!done) {
        platform_.inform(this, QStringLiteral("Przywracanie przerwano. Żaden plik nie został zmieniony."));
        return;
    }
    platform_.inform(this,
                     QStringLiteral("Dane zostały przywrócone (plików: %1).\nPoprzedni stan danych zapisano w %2.")
                         .arg(result.files)
                         .arg(shown(result.safetyCopy)));
}

// Stops nothing by itself: the operation goes on until its next progress report returns false.
void Tarchiwizator_f::cancelOperation() { cancelRequested_ = true; }

// Runs one operation with the form locked and gives true when it finished, false when it was
// cancelled. Any other exception is passed on, but only after the form has been unlocked. Results
// have to come back through variables that the operation captures.
bool Tarchiwizator_f::runLong(const QString& what, const std::function<void()>& operation) {
    // A cancel clicked after the last report of the previous operation would otherwise still be
    // set and stop this one at its first report.
    cancelRequested_ = false;
    setRunning(true);
    operationLabel->setText(what);
    ProgressBar1->setValue(0);
    // A finished operation shows 100 %; a cancelled or failed one 0 %.
    const auto finish = [this](bool done) {
        // Comes before FormCreate(), which leaves the password button disabled while running() is
        // true.
        setRunning(false);
        operationLabel->clear();
        // reportProgress() leaves the range at 0 to 1000 or in the busy state; in the former, a
        // value of 100 would show as 10 %.
        ProgressBar1->setRange(0, 100);
        ProgressBar1->setValue(done ? 100 : 0);
        FormCreate();
    };
    try {
        operation();
    } catch (const OperationCancelled&) {
        finish(false);
        return false;
    } catch (...) {
        finish(false);
        throw;
    }
    finish(true);
    return true;
}

// Since reportProgress() lets events through, a click could start a second operation inside the
// first; disabling every other command prevents that. The password button comes back only if
// encryption is on.
void Tarchiwizator_f::setRunning(bool running) {
    copyButton->setEnabled(!running);
    restoreButton->setEnabled(!running);
    endButton->setEnabled(!running);
    encryptBox->setEnabled(!running);
    passwordButton->setEnabled(!running && encryptBox->isChecked());
    cancelButton->setEnabled(running);
}

// isEnabledTo() leaves the state of the form itself out of account, so the answer stays right
// while the whole window is disabled, when isEnabled() would give false.
bool Tarchiwizator_f::running() const { return cancelButton->isEnabledTo(this); }

// Called by the operation itself; the result tells it whether to go on, and false makes it end
// with OperationCancelled, which runLong() turns into its own false.
bool Tarchiwizator_f::reportProgress(qint64 done, qint64 total) {
    if (total > 0) {
        ProgressBar1->setRange(0, 1000);
        // Scaled to thousandths in 64 bits, so that large byte counts do not overflow an int: 3 MB
        // of 12 MB gives 250. More work than announced stays at 1000.
        ProgressBar1->setValue(int(std::min<qint64>(1000, done * 1000 / total)));
    } else {
        // An empty range makes Qt show a busy bar, for when the total is not known; it also keeps
        // the division above away from a total of 0.
        ProgressBar1->setRange(0, 0);
    }
    // One thread: the cancel button is heard only while events are let through.
    QApplication::processEvents();
    return !cancelRequested_;
}

// Closing while an operation runs only cancels it. The operation is still on the call stack and
// uses this form, so the window has to stay until it has returned; the user then closes it again.
void Tarchiwizator_f::closeEvent(QCloseEvent* event) {
    if (running()) {
        cancelRequested_ = true;
        event->ignore();
        return;
    }
    event->accept();
}
