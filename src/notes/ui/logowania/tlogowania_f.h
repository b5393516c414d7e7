#pragma once

#include <QWidget>

class FontSettings;
class Platform;
class PictureButton;
class QLabel;
class QPlainTextEdit;

// Asked when the shown note could not be saved on leaving it or opening another topic.
inline const QString dropChangesQuestion = QStringLiteral("Zamknąć notatkę bez zapisania zmian?");

// The notes editor: one topic's note, loaded in the notes font, saved on leaving
// and printable as a listing. One window for the whole run, hidden between topics.
class Tlogowania_f : public QWidget {
    Q_OBJECT
public:
    Tlogowania_f(Platform& platform, FontSettings& fontSettings, QWidget* parent = nullptr);

    // The topic to show: its note file relative to the program folder (starting
    // with a backslash) and its entry as the caption.
    void setNote(const QString& notePath, const QString& noteTitle);
    const QString& notePath() const { return notePath_; }

    // Takes the program folder and, with a topic set, loads its note in the notes
    // font, creating an empty note file the first time. Throws IoError.
    void FormCreate();

    // Writes the shown text to the note file. False when the user declined to
    // store characters the file cannot hold. Throws IoError.
    bool ZapiszNotatke();

    // Saves the shown note before it is left. When it is not saved (the error box
    // has said why, or the user kept characters the file cannot hold) asks
    // `question`, No by default. True when the note was saved or may be dropped.
    bool saveOrDrop(const QString& question);

    QLabel* Label1;
    PictureButton* SpeedButton3;
    PictureButton* SpeedButton4;
    QPlainTextEdit* Memo1;

public slots:
    // "Drukuj": prints the note as a listing under its topic.
    void SpeedButton3Click();
    // "Powrót": saves the note and hides the editor.
    void SpeedButton4Click();

protected:
    // A close from the desktop leaves as "Powrót" does.
    void closeEvent(QCloseEvent* event) override;

private:
    void applyNotesFont();
    QString noteFile() const;

    Platform& platform_;
    FontSettings& fontSettings_;
    QString notePath_;
    QString noteTitle_;
    QString editorFolder_;
};
