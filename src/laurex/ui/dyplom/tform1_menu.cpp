// The main menu and the wiring of every control to its handler.
#include "laurex/ui/dyplom/icons.h"
#include "laurex/ui/dyplom/tform1.h"
#include "shared/ui/widgets/keyboard.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

namespace {

// The menu owns the action it returns; the members only point to it.
QAction* item(QMenu* menu, const QString& caption, EditorIcon icon) {
    return menu->addAction(editorIcon(icon), caption);
}

}  // namespace

// Runs after buildControls, since the tables at the end read the SpeedButton pointers and Timer1.
// It also has to come before the first currentDiploma, which asks Napisybezbialegotla1 for its
// state.
void TForm1::buildMenu() {
    // The letter after "&" opens or picks an entry from the keyboard and should differ within one
    // menu: P, D, W and E on the bar, and C, Z and K in this menu.
    QMenu* pliki = menuBar()->addMenu(QStringLiteral("&Pliki"));
    Czytajdyplom1 = item(pliki, QStringLiteral("&Czytaj dyplom"), EditorIcon::Open);
    Zapiszdyplom1 = item(pliki, QStringLiteral("&Zapisz dyplom"), EditorIcon::Save);
    pliki->addSeparator();
    Mojenotatki1 = item(pliki, QStringLiteral("Moje notatki"), EditorIcon::Notes);
    erminarz1 = item(pliki, QStringLiteral("Terminarz"), EditorIcon::Calendar);
    pliki->addSeparator();
    Narzdziaadministratora1 = item(pliki, QStringLiteral("Narzędzia administratora"), EditorIcon::Tools);
    Archiwizacjanainnychnonikach1 = item(pliki, QStringLiteral("Ochrona danych"), EditorIcon::Archive);
    Koniecpracy1 = item(pliki, QStringLiteral("&Koniec pracy"), EditorIcon::Exit);

    QMenu* dodatki = menuBar()->addMenu(QStringLiteral("&Dodatki"));
    Wizytwka1 = item(dodatki, QStringLiteral("&Wizytówka"), EditorIcon::Card);
    Historiauruchomie1 = item(dodatki, QStringLiteral("Historia uruchomień"), EditorIcon::History);

    QMenu* wydruk = menuBar()->addMenu(QStringLiteral("&Wydruk"));
    Podgladwydruku1 = item(wydruk, QStringLiteral("&Podgląd wydruku…"), EditorIcon::Print);
    ZapiszjakoPDF1 = item(wydruk, QStringLiteral("&Zapisz jako PDF…"), EditorIcon::Save);
    Dyplomydlalisty1 = item(wydruk, QStringLiteral("Dyplomy dla &listy osób…"), EditorIcon::NewDiploma);
    wydruk->addSeparator();
    Dodajwlasnywzor1 = item(wydruk, QStringLiteral("Dodaj własny wzór…"), EditorIcon::Open);
    // The check mark itself holds the setting: currentDiploma reads it as transparentTexts, and no
    // separate flag is kept here.
    Napisybezbialegotla1 = wydruk->addAction(QStringLiteral("Napisy bez białego tła"));
    Napisybezbialegotla1->setCheckable(true);

    // Beside the menus the editor always had, so theirs keep their places.
    QMenu* edycja = menuBar()->addMenu(QStringLiteral("&Edycja"));
    Cofnij1 = edycja->addAction(QStringLiteral("&Cofnij"));
    Ponow1 = edycja->addAction(QStringLiteral("&Ponów"));
    // A text field keeps these keys for its own undo.
    Cofnij1->setShortcut(QKeySequence::Undo);
    // Redo answers to two key sequences, which needs setShortcuts; setShortcut would leave only
    // one.
    Ponow1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Both start disabled, as there is no step to take back yet. A disabled action ignores its
    // shortcut as well.
    Cofnij1->setEnabled(false);
    Ponow1->setEnabled(false);

    Czytajdyplom1->setShortcut(QKeySequence::Open);
    Zapiszdyplom1->setShortcut(QKeySequence::Save);
    // Ctrl+P already belongs to SpeedButton4 through describeControls. The same keys given twice
    // in one window are ambiguous to Qt, so a new shortcut has to be checked against that list
    // too.
    Podgladwydruku1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    ZapiszjakoPDF1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    keyboard::leaveCommandKeysToWindow(*this);

    // A new menu command needs a row here, or choosing it does nothing. The handlers take no
    // argument, so Qt drops the checked flag that triggered carries.
    const std::pair<QAction*, void (TForm1::*)()> actions[] = {
        {Czytajdyplom1, &TForm1::Czytajdyplom1Click},
        {Zapiszdyplom1, &TForm1::Zapiszdyplom1Click},
        {Mojenotatki1, &TForm1::Mojenotatki1Click},
        {erminarz1, &TForm1::erminarz1Click},
        {Narzdziaadministratora1, &TForm1::Narzdziaadministratora1Click},
        {Archiwizacjanainnychnonikach1, &TForm1::Archiwizacjanainnychnonikach1Click},
        {Koniecpracy1, &TForm1::Koniecpracy1Click},
        {Wizytwka1, &TForm1::Wizytwka1Click},
        {Historiauruchomie1, &TForm1::Historiauruchomie1Click},
        {Podgladwydruku1, &TForm1::Podgladwydruku1Click},
        {ZapiszjakoPDF1, &TForm1::ZapiszjakoPDF1Click},
        {Dyplomydlalisty1, &TForm1::Dyplomydlalisty1Click},
        {Dodajwlasnywzor1, &TForm1::Dodajwlasnywzor1Click},
        {Napisybezbialegotla1, &TForm1::Napisybezbialegotla1Click},
        {Cofnij1, &TForm1::Cofnij1Click},
        {Ponow1, &TForm1::Ponow1Click},
    };
    // The triggered signal comes when the user picks the action, not when code calls setChecked,
    // so setting the mark of Napisybezbialegotla1 from code does not run its handler.
    for (const auto& [action, handler] : actions)
        connect(action, &QAction::triggered, this, handler);

    // The buttons use the same kind of table; SpeedButton10, which sits inside the help panel, is
    // wired here with the rest.
    const std::pair<QToolButton*, void (TForm1::*)()> buttons[] = {
        {SpeedButton1, &TForm1::SpeedButton1Click}, {SpeedButton2, &TForm1::SpeedButton2Click},
        {SpeedButton3, &TForm1::SpeedButton3Click}, {SpeedButton4, &TForm1::SpeedButton4Click},
        {SpeedButton5, &TForm1::SpeedButton5Click}, {SpeedButton6, &TForm1::SpeedButton6Click},
        {SpeedButton7, &TForm1::SpeedButton7Click}, {SpeedButton8, &TForm1::SpeedButton8Click},
        {SpeedButton9, &TForm1::SpeedButton9Click}, {SpeedButton10, &TForm1::SpeedButton10Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, handler);

    // The tick arrives through the event loop, so it cannot cut into a running handler unless that
    // handler runs an event loop of its own, as a modal dialog does.
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}
