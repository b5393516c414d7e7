#pragma once

#include <QString>
#include <QWidget>

namespace launchhistory {
struct State;
}
class Platform;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTextEdit;
class QToolButton;

// The administrator's tools: clearing the launch history or the archiver's register,
// and the update check. One lives for the whole run; the opener enables it, runs
// FormCreate and shows it.
class Tnarzedzia_f : public QWidget {
    Q_OBJECT

public:
    // `history`: the run's history data, kept by the main window.
    Tnarzedzia_f(Platform& platform, launchhistory::State& history, QWidget* parent = nullptr);

    QFrame* Panel1;
    QGroupBox* GroupBox1;
    QRadioButton* op3;  // clear the launch history
    QRadioButton* op4;  // clear the archive register
    QLabel* Image1;
    QToolButton* SpeedButton3;  // update check
    QToolButton* SpeedButton2;  // run the selected operation
    QToolButton* SpeedButton1;  // back
    QTextEdit* Memo1;

    // Where the update check asks; the product's update server unless set.
    void setUpdateUrl(const QString& url);
    // The folder the update check stores its local copy under.
    const QString& updateFolder() const { return updateFolder_; }

    // Takes the current directory as the folder of the update check.
    void FormCreate();
    // Selecting an operation: the run button's hint says what it will clear.
    void op3Click();
    void op4Click();
    // "Wykonaj operację": clears what is selected after a question. Throws IoError.
    void SpeedButton2Click();
    // "Sprawdź aktualizację": fetches the version file and says whether there is a
    // newer version. Throws IoError.
    void SpeedButton3Click();
    // "Powrót": hides the window.
    void SpeedButton1Click();

private:
    Platform& platform_;
    launchhistory::State& history_;
    QString updateFolder_;
    QString updateUrl_;
};
