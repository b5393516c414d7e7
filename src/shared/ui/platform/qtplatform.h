#pragma once

#include "shared/ui/platform/platform.h"

#include <QPageLayout>

class QPrinter;

// The platform as the desktop gives it: Qt's dialogs, message boxes, printers,
// processes and clock.
class QtPlatform final : public Platform {
public:
    // `errorCaption`: the caption of the program's error box.
    explicit QtPlatform(QString errorCaption);
    ~QtPlatform() override;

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

private:
    const QString errorCaption_;
    // The printer chosen last, with its settings: the next print dialog starts on it.
    std::shared_ptr<QPrinter> printer_;
    // The orientation the user chose there: a landscape design turns the page for
    // its own job only.
    QPageLayout::Orientation chosenOrientation_ = QPageLayout::Portrait;
};
