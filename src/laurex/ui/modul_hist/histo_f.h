#pragma once

#include <QWidget>

namespace launchhistory {
struct State;
}
class Platform;
class QFrame;
class QLabel;
class QTimer;
class QToolButton;

// The launch history window: the last recorded start, the launch counter and the
// program folder, with a clock. One lives for the whole run; the opener enables it,
// runs FormCreate and shows it.
class Thisto_f : public QWidget {
    Q_OBJECT

public:
    // `history`: the run's history data, kept by the main window.
    Thisto_f(Platform& platform, launchhistory::State& history, QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label7;
    QLabel* Label4;  // stored date
    QLabel* Label5;  // stored time
    QLabel* Label6;  // stored counter
    QLabel* Label8;  // program folder
    QFrame* Panel2;
    QToolButton* SpeedButton1;
    QLabel* Label13;  // clock
    QTimer* Timer1;

    // Shows the history file of the current directory as it is now. Throws IoError;
    // the labels then keep "nieznana", "nieznany" and "0".
    void FormCreate();
    // "Powrót": hides the window.
    void SpeedButton1Click();
    // Shows the time in the clock.
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Platform& platform_;
    launchhistory::State& history_;
    bool outerSizeFitted_ = false;
};
