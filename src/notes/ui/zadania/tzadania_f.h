#pragma once

#include "notes/model/zadania/topiclist.h"

#include <QStringList>
#include <QWidget>

class FontSettings;
class LinkLabel;
class PictureButton;
class Platform;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTimer;
class Tfont_f;
class Tform3;
class Tlogowania_f;
class TopicListLock;

// The notes program's main window: the topic list and its commands.
class Tzadania_f : public QWidget {
    Q_OBJECT
public:
    // `arguments`: the user label and the file prefix, both optional; the prefix
    // has been checked with TopicFiles::isSafePrefix. Runs FormCreate.
    Tzadania_f(Platform& platform, FontSettings& fontSettings, const QStringList& arguments, QWidget* parent = nullptr);

    // The windows created after this one, and the lock on the topic list, released
    // at the end.
    void attach(Tform3& form3, Tlogowania_f& logowania_f, Tfont_f& font_f, TopicListLock& lock);

    PictureButton* SpeedButton1;
    PictureButton* SpeedButton2;
    PictureButton* SpeedButton3;
    PictureButton* SpeedButton4;
    PictureButton* SpeedButton5;
    PictureButton* SpeedButton6;
    PictureButton* SpeedButton7;
    PictureButton* SpeedButton8;
    PictureButton* SpeedButton9;
    QListWidget* listazadan;
    QLabel* Label1;
    LinkLabel* Label2;
    QFrame* Panel1;
    QPlainTextEdit* Memo1;
    QTimer* Timer1;

public slots:
    // "Koniec": the end question, as closing the window asks it.
    void SpeedButton1Click();
    // "Dodaj": asks for a topic name and adds it under the next number.
    void SpeedButton2Click();
    // "Usuń": deletes the selected topic after a question.
    void SpeedButton3Click();
    // "Notatki": opens the selected topic's note in the editor.
    void SpeedButton4Click();
    // "Terminarz": starts the scheduler.
    void SpeedButton5Click();
    // "Info": shows the help panel over the list.
    void SpeedButton6Click();
    // "Zamknij": hides the help panel.
    void SpeedButton7Click();
    // "Drukuj": prints the topic list.
    void SpeedButton8Click();
    // Lets the user choose the notes font.
    void SpeedButton9Click();
    // Opens the double-clicked topic's note, as "Notatki" does.
    void listazadanDblClick();
    // Opens the about box.
    void Label2Click();
    // Shows the time in the clock.
    void Timer1Timer();

protected:
    // Ends the program after a question, saving the open note and the topic table.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildHelpPanel();
    void describeControls();
    void FormCreate();
    void fillList();
    void selectFirst();
    int selectedRow() const;
    bool refuseUnloadedTable();
    void openSelectedTopic();
    void Wygaszaj();

    Platform& platform_;
    FontSettings& fontSettings_;
    const QStringList arguments_;
    TopicList topics_;
    Tform3* form3_ = nullptr;
    Tlogowania_f* logowania_f_ = nullptr;
    Tfont_f* font_f_ = nullptr;
    TopicListLock* lock_ = nullptr;
};
