#pragma once

#include "shared/model/core/fontchoice.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class PageDevice;
class Picture;
class QWidget;

// A file dialog's settings: one filter entry, its default extension, the folder it
// starts in.
struct FileDialogSettings {
    QString filterName;
    QString pattern;
    QString defaultSuffix;
    QString initialFolder;
    // Offers "Wszystkie pliki (*)" besides, for files named unlike their kind.
    bool allFiles = false;
};

// A password asked in a masked field. With `confirm` it is typed twice and taken only
// when both agree and it has at least `minimumLength` characters.
struct PasswordQuestion {
    QString caption;
    QString text;
    bool confirm = false;
    int minimumLength = 0;
};

// A progress dialog with the count and a cancel button, open while the object lives.
class ProgressReport {
public:
    virtual ~ProgressReport() = default;
    // Shows how many of `total` are done and what comes next; false once cancelled.
    virtual bool step(int done, int total, const QString& text) = 0;
};

// Everything the programs take from the desktop or from a person. The programs use
// the Qt implementation; tests use a scripted one that answers from a queue.
class Platform {
public:
    virtual ~Platform() = default;

    enum class Answer { Yes, No };
    // Yes/No question without an icon; true for Yes. `byDefault` is the button that
    // Return presses: No where Yes would give up the user's work.
    virtual bool ask(QWidget* parent, const QString& caption, const QString& text, Answer byDefault = Answer::Yes) = 0;
    // Notice with an OK button and the caption "Informacja".
    virtual void inform(QWidget* parent, const QString& text) = 0;
    // The application's standard error box.
    virtual void showError(QWidget* parent, const QString& text) = 0;

    // The font dialog with face, style, size, effects and colour; nothing on cancel.
    virtual std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& current) = 0;
    virtual std::optional<QString> openFileName(QWidget* parent, const FileDialogSettings& settings) = 0;
    virtual std::optional<QString> saveFileName(QWidget* parent, const FileDialogSettings& settings) = 0;
    // An existing folder; nothing on cancel.
    virtual std::optional<QString> chooseFolder(QWidget* parent, const QString& caption,
                                                const QString& initialFolder) = 0;
    // The print dialog; the chosen printer, or nothing on cancel.
    virtual std::unique_ptr<PageDevice> choosePrinter(QWidget* parent) = 0;
    // Qt's print preview of the default printer, which can print from there; `draw`
    // draws the whole document onto whichever printer the preview asks for.
    virtual void showPrintPreview(QWidget* parent, const std::function<void(PageDevice&)>& draw) = 0;
    virtual std::unique_ptr<ProgressReport> showProgress(QWidget* parent, const QString& caption) = 0;
    // A picture shown with its description and the buttons "Dodaj wzór" and
    // "Anuluj", before a design is added; true to add it.
    virtual bool confirmDesign(QWidget* parent, const Picture& design, const QString& description) = 0;
    virtual std::optional<QString> inputQuery(QWidget* parent, const QString& caption, const QString& prompt,
                                              int maxLength) = 0;
    // The typed password; nothing on cancel.
    virtual std::optional<QString> askPassword(QWidget* parent, const PasswordQuestion& question) = 0;

    // Starts a program by a Windows-style command line; never waits, never reports.
    virtual void startProgram(const QString& commandLine) = 0;
    // Opens a web or mailto: URL in the desktop's handler; failures are not reported.
    virtual void openUrl(const QString& url) = 0;

    virtual QDateTime now() = 0;

    // How the computer reaches the network: bit 1 a modem, bit 2 a local network;
    // 0 when offline.
    virtual int connectionFlags() = 0;
    // Fetches a small file over HTTP into `path`, blocking the windows meanwhile; the
    // file is replaced only by a whole reply. False on any failure.
    virtual bool download(QWidget* parent, const QString& url, const QString& path) = 0;

    // Ends the process at once: no further window event runs.
    virtual void endProcess(int exitCode) = 0;
};
