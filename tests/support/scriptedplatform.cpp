/*
 * Stands in for the user and the system during tests. Dialogs take their answers from the front of
 * a queue through next(), so a test queues them in the order the dialogs will open. Notices,
 * started programs, URLs and the exit code are just stored for the test to read. Downloads are the
 * exception: they are really carried out, through httpdownload.
 */
#include "scriptedplatform.h"

#include "shared/model/drukarka/pagedevice.h"
#include "shared/ui/platform/httpdownload.h"

#include <gtest/gtest.h>

namespace {

template <typename T>
T next(std::deque<T>& queue, const char* what) {
    // An empty queue fails the test without stopping it. T{} then reads as No for a question and
    // as a cancelled dialog for an optional answer or a printer factory, so the calling code can
    // go on.
    if (queue.empty()) {
        ADD_FAILURE() << "unexpected " << what << ": the test queued no answer";
        return T{};
    }
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

}  // namespace

QStringList ScriptedPlatform::errors() const { return texts(QStringLiteral("error")); }

QStringList ScriptedPlatform::texts(const QString& kind) const {
    QStringList out;
    for (const Message& m : messages)
        if (m.kind == kind)
            out << m.text;
    return out;
}

bool ScriptedPlatform::ask(QWidget*, const QString& caption, const QString& text, Answer byDefault) {
    // The default button is only recorded; the answer comes from the queue, even when it differs.
    messages.push_back({QStringLiteral("ask"), caption, text, byDefault == Answer::No});
    return next(answers, "question");
}

void ScriptedPlatform::inform(QWidget*, const QString& text) {
    messages.push_back({QStringLiteral("inform"), QStringLiteral("Informacja"), text});
}

void ScriptedPlatform::showError(QWidget*, const QString& text) {
    messages.push_back({QStringLiteral("error"), QString(), text});
}

std::optional<FontChoice> ScriptedPlatform::chooseFont(QWidget*, const FontChoice& current) {
    fontDialogStarts.push_back(current);
    return next(fonts, "font dialog");
}

std::optional<QString> ScriptedPlatform::openFileName(QWidget*, const FileDialogSettings& settings) {
    fileDialogs.push_back(settings);
    // Runs before the answer is taken, so the hook may still queue it.
    if (duringFileDialog)
        duringFileDialog();
    return next(openNames, "open dialog");
}

bool ScriptedPlatform::confirmDesign(QWidget*, const Picture&, const QString& description) {
    shownDesigns << description;
    return next(designAnswers, "design preview");
}

std::optional<QString> ScriptedPlatform::saveFileName(QWidget*, const FileDialogSettings& settings) {
    fileDialogs.push_back(settings);
    if (duringFileDialog)
        duringFileDialog();
    return next(saveNames, "save dialog");
}

std::optional<QString> ScriptedPlatform::chooseFolder(QWidget*, const QString&, const QString& initialFolder) {
    folderDialogStarts << initialFolder;
    return next(folders, "folder dialog");
}

std::unique_ptr<PageDevice> ScriptedPlatform::choosePrinter(QWidget*) {
    auto factory = next(printers, "print dialog");
    return factory ? factory() : nullptr;
}

void ScriptedPlatform::showPrintPreview(QWidget*, const std::function<void(PageDevice&)>& draw) {
    ++previews;
    // Takes from the same queue as the print dialog. If that gives null, draw is not called.
    // Otherwise the printer is destroyed right after drawing, so a test that wants to read its
    // calls must keep them elsewhere, as ForwardingDevice does.
    if (const std::unique_ptr<PageDevice> printer = choosePrinter(nullptr))
        draw(*printer);
}

namespace {

class ScriptedProgress final : public ProgressReport {
public:
    explicit ScriptedProgress(ScriptedPlatform& platform) : platform_(platform) {}
    bool step(int done, int total, const QString& text) override {
        platform_.progressSteps.emplace_back(done, total, text);
        // With cancelProgressAt at 3, step 2 returns true, step 3 and later ones false. The
        // cancelling step has already been recorded. While unset, nothing is cancelled.
        return !platform_.cancelProgressAt || done < *platform_.cancelProgressAt;
    }

private:
    ScriptedPlatform& platform_;
};

}  // namespace

std::unique_ptr<ProgressReport> ScriptedPlatform::showProgress(QWidget*, const QString& caption) {
    messages.push_back({QStringLiteral("progress"), caption, {}});
    return std::make_unique<ScriptedProgress>(*this);
}

std::optional<QString> ScriptedPlatform::inputQuery(QWidget*, const QString& caption, const QString& prompt,
                                                    int maxLength) {
    messages.push_back({QStringLiteral("input"), caption, prompt});
    std::optional<QString> value = next(inputs, "input query");
    // Cuts the answer as a length-limited edit field would: with maxLength 3, "abcd" comes back as
    // "abc". A cancelled query stays empty.
    if (value)
        value = value->left(maxLength);
    return value;
}

std::optional<QString> ScriptedPlatform::askPassword(QWidget*, const PasswordQuestion& question) {
    passwordQuestions.push_back(question);
    return next(passwords, "password");
}

void ScriptedPlatform::startProgram(const QString& commandLine) { startedPrograms << commandLine; }

void ScriptedPlatform::openUrl(const QString& url) { openedUrls << url; }

QDateTime ScriptedPlatform::now() { return clock; }

int ScriptedPlatform::connectionFlags() { return connection; }

bool ScriptedPlatform::download(QWidget*, const QString& url, const QString& path) {
    httpdownload::Limits limits;
    limits.timeout = downloadTimeout;
    return httpdownload::fetch(url, path, limits);
}

// Returns to the caller, so code after the call still runs in a test.
void ScriptedPlatform::endProcess(int code) { exitCode = code; }
