#pragma once

#include "laurex/model/dyplom/diploma.h"

#include <QWidget>

class PageView;
class Picture;
class Platform;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class TForm1;

// The print preview beside the editor: the page as the PDF and the printer draw it,
// drawn again whenever the editor's diploma changes. With a class list loaded in
// "Dyplomy dla listy osób" it shows one person's diploma, the first by default.
class Tpodglad_f final : public QWidget {
    Q_OBJECT
public:
    Tpodglad_f(Platform& platform, TForm1& editor);

    // Called by the editor's tick: schedules a new drawing only when what the page
    // would show differs from what it shows.
    void follow();
    // The person before or after, when a list is loaded.
    void poprzedniaClick();
    void nastepnaClick();
    // Qt's preview of the printer, from which the diploma shown can be printed.
    void drukarkaClick();

    // The diploma on the page now: the editor's, or the chosen person's.
    const Diploma& shown() const { return drawn_; }
    int person() const { return person_; }
    // The resolution the page is drawn at, before it is shrunk to fit the window.
    int dpi() const { return dpi_; }

    PageView* strona = nullptr;
    QToolButton* poprzednia = nullptr;
    QLabel* osoba = nullptr;
    QToolButton* nastepna = nullptr;
    QPushButton* drukarka = nullptr;
    QPushButton* zamknij = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // Brought forward again, the window gives the keyboard to its page.
    void changeEvent(QEvent* event) override;

private:
    // The diploma the page should show, and the class list's size.
    Diploma wanted(int& people) const;
    void choosePerson(int step);
    void redraw();

    Platform& platform_;
    TForm1& editor_;
    QTimer* delay_ = nullptr;
    Diploma drawn_;
    const Picture* drawnPicture_ = nullptr;
    int dpi_ = 0;
    int people_ = 0;
    int person_ = 0;
    bool drawnOnce_ = false;
};
