#pragma once

#include "shared/ui/platform/platform.h"

#include <QDateTime>
#include <QStringList>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

// The platform for tests: every dialog answers from a queue filled by the test, and
// every question, notice, error, started program and opened URL is recorded.
// A dialog asked with nothing queued fails the test.
class ScriptedPlatform final : public Platform {
public:
    struct Message {
        QString kind;  // "ask", "inform", "error"
        QString caption;
        QString text;
        bool defaultNo = false;  // questions: Return would answer No
    };

    // Answers, taken in order.
    std::deque<bool> answers;
    std::deque<std::optional<FontChoice>> fonts;
    std::deque<std::optional<QString>> openNames;
    std::deque<std::optional<QString>> saveNames;
    std::deque<std::optional<QString>> folders;
    std::deque<std::optional<QString>> inputs;
    std::deque<std::optional<QString>> passwords;
    // Every password question asked.
    std::vector<PasswordQuestion> passwordQuestions;
    // Answers to the look at a design before it is added.
    std::deque<bool> designAnswers;
    // Each print dialog takes the next factory; a null factory (or one returning
    // null) is a cancelled dialog.
    std::deque<std::function<std::unique_ptr<PageDevice>()>> printers;
    // Each print preview draws onto the next printer of `printers`.
    int previews = 0;
    // The progress dialog's cancel button is pressed when this many are done.
    std::optional<int> cancelProgressAt;
    // Every step a progress dialog showed: done, total, text.
    std::vector<std::tuple<int, int, QString>> progressSteps;
    // Run while a file dialog is open, as a real one may move the current directory.
    std::function<void()> duringFileDialog;

    // What the program did.
    std::vector<Message> messages;
    std::vector<FileDialogSettings> fileDialogs;
    QStringList folderDialogStarts;
    std::vector<FontChoice> fontDialogStarts;
    // The description of every design shown before adding.
    QStringList shownDesigns;
    QStringList startedPrograms;
    QStringList openedUrls;
    std::optional<int> exitCode;

    QDateTime clock = QDateTime(QDate(2026, 12, 15), QTime(9, 30, 15));
    // The connection state the update check sees; downloads are real HTTP requests.
    int connection = 2;
    std::chrono::milliseconds downloadTimeout{15000};

    QStringList errors() const;
    QStringList texts(const QString& kind) const;

    bool ask(QWidget* parent, const QString& caption, const QString& text, Answer byDefault) override;
    void inform(QWidget* parent, const QString& text) override;
    void showError(QWidget* parent, const QString& text) override;
    std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& current) override;
    std::optional<QString> openFileName(QWidget* parent, const FileDialogSettings& settings) override;
    std::optional<QString> saveFileName(QWidget* parent, const FileDialogSettings& settings) override;
    std::optional<QString> chooseFolder(QWidget* parent, const QString& caption, const QString& initialFolder) override;
    std::unique_ptr<PageDevice> choosePrinter(QWidget* parent) override;
    void showPrintPreview(QWidget* parent, const std::function<void(PageDevice&)>& draw) override;
    std::unique_ptr<ProgressReport> showProgress(QWidget* parent, const QString& caption) override;
    bool confirmDesign(QWidget* parent, const Picture& design, const QString& description) override;
    std::optional<QString> inputQuery(QWidget* parent, const QString& caption, const QString& prompt,
                                      int maxLength) override;
    std::optional<QString> askPassword(QWidget* parent, const PasswordQuestion& question) override;
    void startProgram(const QString& commandLine) override;
    void openUrl(const QString& url) override;
    QDateTime now() override;
    int connectionFlags() override;
    bool download(QWidget* parent, const QString& url, const QString& path) override;
    void endProcess(int exitCode) override;
};
