/*
 * Answers the programs' requests to the desktop with Qt dialogs and system calls. Questions and
 * notices go through one plain-text message box, and opening and saving share one file dialog;
 * both block in exec() until the user answers. A cancelled dialog comes back as nullopt, a null
 * pointer or false. The one state carried between calls is the printer and the orientation last
 * accepted for it, so that a later print dialog starts where the earlier one ended.
 */
#include "shared/ui/platform/qtplatform.h"

#include "shared/model/platform/commandline.h"
#include "shared/ui/drukarka/qprinterdevice.h"
#include "shared/ui/platform/designdialog.h"
#include "shared/ui/platform/fontdialog.h"
#include "shared/ui/platform/httpdownload.h"
#include "shared/ui/platform/passworddialog.h"
#include "shared/ui/widgets/accessibleroles.h"
#include "shared/ui/widgets/focusframestyle.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QToolButton>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Texts from files or servers must never be read as rich text.
QMessageBox::StandardButton plainBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                     const QString& text, QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton byDefault = QMessageBox::NoButton) {
    // The text is given to the constructor but shown only by exec(), so setting the format in
    // between is early enough.
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    if (byDefault != QMessageBox::NoButton)
        box.setDefaultButton(byDefault);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// Builds one filter from name and pattern: "Texts" and "*.txt" become "Texts (*.txt)". The default
// suffix is added by Qt to a typed name that has none.
std::optional<QString> runFileDialog(QWidget* parent, const FileDialogSettings& settings,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // AnyFile accepts a typed name with no file behind it, in open mode too, so a caller of
    // openFileName still has to handle a file that is not there.
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters{QStringLiteral("%1 (%2)").arg(settings.filterName, settings.pattern)};
    if (settings.allFiles)
        filters << QStringLiteral("Wszystkie pliki (*)");
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(settings.defaultSuffix);
    // An empty initial folder turns into the current directory here, because QDir reads an empty
    // path as ".".
    dialog.setDirectory(QDir(settings.initialFolder).absolutePath());
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    // An accepted dialog without a selection gives an empty string, not nullopt; LastFolder::keep
    // skips such a result.
    return files.isEmpty() ? QString() : files.first();
}

// Qt leaves the preview's focus on a container where no key does anything and no
// frame shows, and its page view and page number unnamed: the page view takes the
// focus, every control shows it and has a name a screen reader says.
void prepareForKeyboard(QPrintPreviewDialog& dialog) {
    // These widgets belong to Qt's own dialog and are found by type, so a missing one is passed
    // over instead of being relied on.
    if (auto* pages = dialog.findChild<QGraphicsView*>()) {
        accessibleroles::setRole(*pages, QAccessible::Document);  // before the name asks for a role
        pages->setAccessibleName(QStringLiteral("Strony wydruku"));
        pages->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (auto* zoom = dialog.findChild<QComboBox*>())
        zoom->setAccessibleName(QStringLiteral("Powiększenie"));
    // An editable combo box holds a line edit of its own. The parent test leaves the zoom's inner
    // field out, which would otherwise be announced as the page number.
    for (auto* field : dialog.findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(field->parentWidget()))
            field->setAccessibleName(QStringLiteral("Numer strony"));
    // Qt keeps the toolbar's commands (print, zoom, paging) away from Tab.
    for (auto* command : dialog.findChildren<QToolButton*>())
        command->setFocusPolicy(Qt::TabFocus);
    followFocusWithFrame(&dialog);
}

}  // namespace

QtPlatform::QtPlatform(QString errorCaption) : errorCaption_(std::move(errorCaption)) {}

QtPlatform::~QtPlatform() = default;

bool QtPlatform::ask(QWidget* parent, const QString& caption, const QString& text, Answer byDefault) {
    // Return presses the default button, while Escape or closing the box counts as No, the one
    // button with the reject meaning; both ways out end in a plain true or false.
    return plainBox(parent, QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No,
                    byDefault == Answer::Yes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

void QtPlatform::inform(QWidget* parent, const QString& text) {
    plainBox(parent, QMessageBox::NoIcon, QStringLiteral("Informacja"), text, QMessageBox::Ok);
}

void QtPlatform::showError(QWidget* parent, const QString& text) {
    plainBox(parent, QMessageBox::Critical, errorCaption_, text, QMessageBox::Ok);
}

std::optional<FontChoice> QtPlatform::chooseFont(QWidget* parent, const FontChoice& current) {
    return FontDialog::choose(parent, current);
}

std::optional<QString> QtPlatform::openFileName(QWidget* parent, const FileDialogSettings& settings) {
    return runFileDialog(parent, settings, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPlatform::saveFileName(QWidget* parent, const FileDialogSettings& settings) {
    return runFileDialog(parent, settings, QFileDialog::AcceptSave);
}

std::optional<QString> QtPlatform::chooseFolder(QWidget* parent, const QString& caption, const QString& initialFolder) {
    // Qt reports a cancel as an empty string, translated here to nullopt like the other dialogs.
    const QString folder = QFileDialog::getExistingDirectory(parent, caption, initialFolder);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::unique_ptr<PageDevice> QtPlatform::choosePrinter(QWidget* parent) {
    // Made at the first use and kept, so settings made in one print dialog are still there in the
    // next.
    if (!printer_)
        printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // Both values must be read before the QPrintDialog below is constructed, since its
    // construction may change them.
    const bool toFile = printer_->outputFormat() == QPrinter::PdfFormat;
    const QString file = printer_->outputFileName();
    // Printing works on this same shared printer and may have turned its page, so the user's own
    // orientation is put back before the dialog reads it.
    printer_->setPageOrientation(chosenOrientation_);
    QPrintDialog dialog(printer_.get(), parent);
    // Qt's dialog puts the printer on the system's default queue as it is made,
    // and would then start there, and print there, although a file was chosen last.
    if (toFile) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(file);
    }
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // Taken before the device is handed out, because a job may turn the page afterwards. A
    // cancelled dialog leaves the earlier choice as it was.
    chosenOrientation_ = printer_->pageLayout().orientation();
    return std::make_unique<QPrinterDevice>(printer_);
}

void QtPlatform::showPrintPreview(QWidget* parent, const std::function<void(PageDevice&)>& draw) {
    // A printer of its own: nothing done in the preview reaches `printer_` or the remembered
    // orientation.
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    // The signal comes when the preview opens and again when its page settings change, so `draw`
    // can run several times and must start from the first page each time. Holding it by reference
    // works because exec() below returns before this function does. The empty deleter keeps the
    // shared pointer from deleting the preview's printer.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&draw](QPrinter* target) {
        // The preview owns the printer it draws on.
        QPrinterDevice device(std::shared_ptr<QPrinter>(target, [](QPrinter*) {}));
        draw(device);
    });
    prepareForKeyboard(dialog);
    dialog.exec();
}

namespace {

// A progress dialog driven by the caller's own loop: the work runs on the interface thread and
// step() gives the window its chance to repaint and to notice the cancel button.
class QtProgress final : public ProgressReport {
public:
    QtProgress(QWidget* parent, const QString& caption) : dialog_(parent) {
        dialog_.setWindowTitle(caption);
        dialog_.setWindowModality(Qt::WindowModal);
        // Shows the dialog without Qt's usual wait of a few seconds for long work.
        dialog_.setMinimumDuration(0);
        // With these two on, reaching the maximum, say 5 of 5, would reset and hide the dialog;
        // instead it stays until the object is destroyed.
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
    }

    bool step(int done, int total, const QString& text) override {
        // The maximum goes first because the bar ignores a value outside its range: 120 of 200
        // would be lost while the maximum was still the default 100.
        dialog_.setMaximum(total);
        dialog_.setLabelText(text);
        dialog_.setValue(done);
        // Events handled here include timers as well as the cancel click, so other code of the
        // program can run in the middle of the caller's loop.
        QCoreApplication::processEvents();
        return !dialog_.wasCanceled();
    }

private:
    QProgressDialog dialog_;
};

}  // namespace

std::unique_ptr<ProgressReport> QtPlatform::showProgress(QWidget* parent, const QString& caption) {
    return std::make_unique<QtProgress>(parent, caption);
}

bool QtPlatform::confirmDesign(QWidget* parent, const Picture& design, const QString& description) {
    return runDesignDialog(parent, design, description);
}

std::optional<QString> QtPlatform::inputQuery(QWidget* parent, const QString& caption, const QString& prompt,
                                              int maxLength) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // QInputDialog has no length limit of its own, so it is set on the inner field, looked up once
    // text input has been chosen. Longer typed or pasted text is cut there.
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setMaxLength(maxLength);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Accepting an empty field gives an empty string, which is distinct from the nullopt of a
    // cancel.
    return dialog.textValue();
}

std::optional<QString> QtPlatform::askPassword(QWidget* parent, const PasswordQuestion& question) {
    return runPasswordDialog(parent, question);
}

void QtPlatform::startProgram(const QString& commandLine) {
    const CommandLine parsed = CommandLine::parse(commandLine);
    // An empty path means the program was not found, and then nothing is started. Otherwise it
    // runs detached, in the current directory, which is the program folder once FolderStart::enter
    // has set it.
    const QString path = locateProgram(parsed.program, QCoreApplication::applicationDirPath());
    if (!path.isEmpty())
        QProcess::startDetached(path, parsed.arguments, QDir::currentPath());
}

void QtPlatform::openUrl(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

QDateTime QtPlatform::now() { return QDateTime::currentDateTime(); }

// Reports 2 or 0; the modem bit is not set here. Both flags are required, so an adapter that is
// enabled but has no link does not count. Loopback is left out because it is up even on a computer
// with no network.
int QtPlatform::connectionFlags() {
    constexpr int localNetwork = 2;
    const auto up = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
    for (const QNetworkInterface& entry : QNetworkInterface::allInterfaces())
        if ((entry.flags() & up) == up && !(entry.flags() & QNetworkInterface::IsLoopBack))
            return localNetwork;
    return 0;
}

bool QtPlatform::download(QWidget*, const QString& url, const QString& path) {
    // Qt stacks override cursors, so this one needs exactly one restore. The fetch runs with the
    // default limits, 15 seconds and 1 MiB, and reports failure by its result, so the restore
    // follows in both cases.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool stored = httpdownload::fetch(url, path);
    QApplication::restoreOverrideCursor();
    return stored;
}

void QtPlatform::endProcess(int exitCode) {
    // _Exit runs no destructors or exit handlers and need not flush C streams, hence the flush
    // first. Data still held in objects has to be saved before this call.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
