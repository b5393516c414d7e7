#pragma once

#include <QWidget>

class Platform;
class QFrame;
class QLabel;
class QTimer;
class QToolButton;

// The about box: the maker's contact card, buttons for the web page and e-mail,
// and a clock. Each program keeps one for its whole run; the opener shows it.
class Tform3 : public QWidget {
    Q_OBJECT

public:
    // The two programs show the same card in their own fonts and colours.
    enum class Look { Laurex, Notes };

    Tform3(Platform& platform, Look look, QWidget* parent = nullptr);

    QFrame* Panel2;
    QLabel* Label1;  // maker's name
    QLabel* Label2;  // street
    QLabel* Label3;  // postcode and town
    QLabel* Label6;  // telephone
    QLabel* Label4;  // web address
    QLabel* Label5;  // e-mail address
    QFrame* Bevel1;
    QLabel* Image1;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QLabel* Label7;  // clock
    QTimer* Timer1;

    // Opens the maker's web site.
    void SpeedButton1Click();
    // Starts an e-mail to the maker.
    void SpeedButton2Click();
    // Closes the about box.
    void SpeedButton3Click();
    // Shows the time in the clock.
    void Timer1Timer();

private:
    Platform& platform_;
};
