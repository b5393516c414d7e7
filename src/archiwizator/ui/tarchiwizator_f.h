#pragma once

#include "archiwizator/model/archiverconfig.h"

#include <QWidget>

#include <functional>

class Platform;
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
    QLabel* Label1;             // what is saved
    QLabel* Label2;             // the last target folder
    QToolButton* SpeedButton1;  // create a copy
    QToolButton* SpeedButton2;  // restore from a copy
    QToolButton* SpeedButton3;  // cancel the running operation
    QToolButton* SpeedButton4;  // end
    QProgressBar* ProgressBar1;
    QLabel* Label3;  // what the running operation does
    QTreeWidget* Historia;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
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

    Platform& platform_;
    ArchiveConfig config_;
    bool cancelRequested_ = false;
};
