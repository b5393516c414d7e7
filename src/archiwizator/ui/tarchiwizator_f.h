#pragma once

#include "archiwizator/model/archiverconfig.h"

#include <QWidget>

#include <functional>
#include <optional>

class Platform;
class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QToolButton;
class QTreeWidget;

// The archiver's window: a copy of the data to another medium, a restore from such
// a copy, and the history of both from the register.
class Tarchiwizator_f : public QWidget {
    Q_OBJECT

public:
    Tarchiwizator_f(Platform& platform, ArchiveConfig config, QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* savedFoldersLabel;  // the folders a copy takes, and the program folder
    QLabel* lastCopyLabel;      // the folder the last copy went to
    QToolButton* copyButton;
    QToolButton* restoreButton;
    QToolButton* cancelButton;  // enabled while an operation runs
    QToolButton* endButton;
    QCheckBox* encryptBox;        // "Szyfruj kopie hasłem", kept per program folder
    QToolButton* passwordButton;  // "Zmień hasło kopii…", while copies are encrypted
    QProgressBar* ProgressBar1;
    QLabel* operationLabel;  // what the running operation does
    QTreeWidget* Historia;

    void createCopy();
    void restoreFromCopy();
    void cancelOperation();
    void setEncryption(bool on);
    void changePassword();
    void FormCreate();  // reads the register again

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs a long operation with the progress bar and the cancel button; false when
    // the user stopped it.
    bool runLong(const QString& what, const std::function<void()>& operation);
    // The cancel button is enabled exactly while an operation runs.
    void setRunning(bool running);
    bool running() const;
    bool reportProgress(qint64 done, qint64 total);
    // A new password typed twice, after `why` it is asked; nothing on cancel.
    std::optional<QByteArray> newPassword(const QString& why);
    // The password a copy is encrypted with: from the keyring, else asked (and kept
    // there when the keyring answers).
    std::optional<QByteArray> passwordForCopy();
    // The password that opens an encrypted copy: the keyring's, else asked.
    std::optional<QByteArray> passwordForRestore(const QString& archive);

    Platform& platform_;
    ArchiveConfig config_;
    bool cancelRequested_ = false;
};
