/*
 * Supplies the Polish help of the editor's windows, one function per window, each building a fresh
 * list of lines. The functions share only the `closing` line. Shortcuts, window titles and button
 * names are written out in the texts, several of them in more than one function, so renaming one
 * in the program means searching all the lists here.
 */
#include "laurex/ui/dyplom/helptext.h"

#include "shared/model/product/product_settings.h"

namespace {

// Each window's help ends on how to close it.
const QString closing = QStringLiteral("F1 otwiera tę pomoc w każdym oknie, Escape ją zamyka.");

}  // namespace

// The steps are numbered by hand, so a new one means renumbering those after it. The window's
// shortcuts stand in the text too: changing Ctrl+P or Ctrl+E elsewhere leaves this help out of
// date. Unlike in the other lists, `closing` isn't the last entry here: a blank line and the
// maker's addresses follow it. Those are byte strings from the product settings, so they are
// decoded as UTF-8 and joined on at run time.
QStringList helpLines() {
    // Each entry is one line of help and an empty QString is a blank one. Neighbouring literals
    // inside one QStringLiteral are joined into a single entry, so the space at the end of a piece
    // matters: without it "edytora" and "pokazuje" in step 11 would run together. A comma between
    // the pieces would make two entries of them.
    return {
        QStringLiteral("Kilka informacji na temat \" Jak przygotować dyplom\""),
        QString(),
        QStringLiteral("1.Przyciskami wertowania wybierz wzór dyplomu (Ctrl+PgUp, Ctrl+PgDn)."),
        QString(),
        QStringLiteral("2.Wpisz nagłówek."),
        QStringLiteral("3.Przyciskiem CZCIONKI w panelu nagłówka możesz zmienić czcionkę, jej styl, rozmiar i kolor."),
        QStringLiteral("4.Ustaw położenie nagłówka zmieniając margines górny i lewy."),
        QString(),
        QStringLiteral("5.Wpisz dla kogo jest dyplom."),
        QStringLiteral("6.Przyciskiem CZCIONKI dobierz kolor, rozmiar i styl."),
        QStringLiteral("7.Ustaw położenie napisu marginesem lewym i gornym."),
        QString(),
        QStringLiteral("8.Wpisz treść do poszczególnych pól."),
        QStringLiteral("9.Przyciskiem CZCIONKI w panelu treści możesz zmienić czcionkę, jej kolor, rozmiar i styl."),
        QStringLiteral("10.Ustaw położenie bloku tekstu podając margines górny i lewy"),
        QString(),
        QStringLiteral("11.Sprawdź dyplom w podglądzie wydruku (menu Wydruk, Ctrl+Shift+P): to okno obok edytora "
                       "pokazuje stronę A4 tak, jak wyjdzie w PDF i na papierze, i zmienia się razem z każdą "
                       "zmianą w edytorze."),
        QStringLiteral("12.Wydrukuj dyplom przyciskiem DRUKUJ (Ctrl+P) albo zapisz go jako PDF (Ctrl+E)."),
        QString(),
        QStringLiteral("Nowy dyplom (Ctrl+N) czyści wszystkie napisy. Menu Edycja: Cofnij (Ctrl+Z poza polem "
                       "tekstowym) przywraca dyplom sprzed nowego dyplomu, odczytu pliku, zmiany czcionki, "
                       "koloru lub marginesu, krok po kroku; Ponów (Ctrl+Y) idzie z powrotem."),
        QString(),
        QStringLiteral("Dyplomy dla całej klasy: menu Wydruk, Dyplomy dla listy osób. Listę wpisz albo wczytaj "
                       "z pliku .txt, .csv albo z arkusza .xlsx, .ods lub .xls. W każdej linii dyplomu możesz "
                       "wpisać nazwę kolumny w nawiasach klamrowych, np. {Imię} {Nazwisko} albo {Klasa}: każda "
                       "osoba dostaje dyplom z wartościami ze swojego wiersza, na drukarkę, w jednym PDF albo "
                       "w osobnym PDF dla każdej osoby. Podgląd wydruku pokazuje wtedy dyplom wybranej osoby."),
        QString(),
        QStringLiteral("Własny wzór szkoły (PDF, SVG, PNG, JPEG): menu Wydruk, Dodaj własny wzór. Napisy bez "
                       "białego tła: w tym samym menu."),
        QString(),
        QStringLiteral("Przygotowane dyplomy możesz zapisywać na dysku. Możesz w ten sposób stworzyć bibliotekę "
                       "gotowych wzorów. "),
        QStringLiteral("Pamiętaj o systematycznym archiwizowaniu danych. Uchroni Cię to przed utratą zapisanych "
                       "dyplomów w przypadku "),
        QStringLiteral("uszkodzenia dysku."),
        QString(),
        closing,
        QString(),
        QStringLiteral("Więcej informacji znajdziesz na stronie ") + QString::fromUtf8(product::makerWeb) +
            QStringLiteral(" lub pisząc na adres ") + QString::fromUtf8(product::makerMail),
    };
}

// Repeats facts that helpLines gives as well: the file types .txt, .csv, .xlsx, .ods and .xls, the
// column names in braces and Ctrl+Shift+P for the preview. A new list format has to be added in
// both places. The braces are plain text here; nothing in this function fills them in.
QStringList classListHelpLines() {
    return {
        QStringLiteral("Dyplomy dla listy osób"),
        QString(),
        QStringLiteral("1.Przygotuj w edytorze jeden dyplom. W liniach, które mają się różnić, wpisz nazwy kolumn "
                       "listy w nawiasach klamrowych, np. {Imię} {Nazwisko}, {Klasa}."),
        QStringLiteral("2.Wpisz listę (jedna osoba w linii) albo wczytaj ją przyciskiem Wczytaj listę z pliku: "
                       ".txt, .csv (pierwszy wiersz nazywa kolumny) albo arkusz .xlsx, .ods lub .xls. "
                       "W arkuszu kilku arkuszy wybierz Arkusz."),
        QStringLiteral("3.W tabeli sprawdź, co zostało wczytane. Strzałki przechodzą między komórkami, Tab "
                       "prowadzi dalej."),
        QStringLiteral("4.Jeśli lista ma kilka kolumn, a linia Dla nie nazywa kolumn, wybierz Kolumnę linii Dla."),
        QStringLiteral("5.Wybierz drukarkę, jeden PDF albo osobny PDF dla każdej osoby i naciśnij Drukuj dyplomy."),
        QString(),
        QStringLiteral("Uwagi pod tabelą mówią, ile dyplomów powstanie i czego brakuje. Podgląd wydruku w edytorze "
                       "(Ctrl+Shift+P) pokazuje dyplom pierwszej osoby z listy; PgDn i PgUp wybierają następną "
                       "i poprzednią."),
        QStringLiteral("Powrót albo Escape zamyka okno; wczytana lista zostaje."),
        closing,
    };
}

// Promises that the preview is drawn by the code that prints, follows each change in the editor at
// once and starts with the first person of the list. Check these sentences whenever the preview's
// drawing or updating changes. PgDn and PgUp are described in classListHelpLines too, while the
// Alt+arrow keys are named only here.
QStringList printPreviewHelpLines() {
    return {
        QStringLiteral("Podgląd wydruku"),
        QString(),
        QStringLiteral("Okno pokazuje stronę A4 tak, jak zapisze ją Zapisz jako PDF, rysowaną tym samym kodem, "
                       "który drukuje. Może zostać otwarte obok edytora: każda zmiana napisów, czcionek, kolorów, "
                       "marginesów, wzoru i napisów bez białego tła pojawia się tu od razu. Drukarka zostawia "
                       "przy brzegach kartki wąski pas, którego nie zadrukuje, i napisy liczy od jego brzegu."),
        QString(),
        QStringLiteral("Gdy w oknie Dyplomy dla listy osób wczytano listę, podgląd pokazuje dyplom jednej osoby "
                       "z wypełnionymi polami {kolumna}, najpierw pierwszej. Następna osoba: PgDn albo Alt+Strzałka "
                       "w prawo; poprzednia: PgUp albo Alt+Strzałka w lewo."),
        QString(),
        QStringLiteral("Podgląd na drukarce otwiera podgląd wybranej drukarki, z którego można drukować."),
        QStringLiteral("Zamknij albo Escape zamyka okno."),
        closing,
    };
}

// Sends the reader to the window "Narzędzia administratora" to clear the history, so that name
// must match the title at the top of toolsHelpLines.
QStringList historyHelpLines() {
    return {
        QStringLiteral("Historia uruchomień"),
        QString(),
        QStringLiteral("Okno pokazuje, ile razy uruchomiono edytor dyplomów, oraz datę i godzinę ostatniego "
                       "uruchomienia. Wyczyścić historię można w oknie Narzędzia administratora."),
        QStringLiteral("Powrót albo Escape zamyka okno."),
        closing,
    };
}

// The two operations of step 1 correspond to clearHistory and clearArchiveRegister in
// adminoperations. The promise that saved copies stay rests on the latter removing just the files
// listed in registerNames; extending that list to other files would make this text untrue.
QStringList toolsHelpLines() {
    return {
        QStringLiteral("Narzędzia administratora"),
        QString(),
        QStringLiteral("1.Wybierz operację: wykasowanie historii uruchomień (licznik i data ostatniego "
                       "uruchomienia) albo wykasowanie rejestru archiwizacji (zapisane kopie zostają)."),
        QStringLiteral("2.Naciśnij Wykonaj operację i potwierdź pytanie."),
        QString(),
        QStringLiteral("Sprawdź aktualizację pobiera z serwera producenta numer najnowszej wersji."),
        QStringLiteral("Powrót albo Escape zamyka okno."),
        closing,
    };
}
