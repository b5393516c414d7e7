/*
 * Holds the fixed help text as a list of fourteen lines, which the topic window joins with line
 * breaks.
 */
#include "notes/ui/zadania/helptext.h"

QStringList notesHelpLines() {
    // An empty string makes a blank line between sections. The panel's memo has no scroll bar, so
    // added lines must still fit its height.
    return {
        QStringLiteral("Notes"),
        QString(),
        QStringLiteral("1. Dołączenie nowego tematu."),
        QStringLiteral("Uruchom przycisk Dodaj i wpisz nazwę tematu. Po akceptacji nazy, pojawi sie ona na liście "
                       "tematów. Aby przejść "),
        QStringLiteral("dalej, kliknij na wybranym temacie dwa razy lub uruchom przycisk Notatki.  "),
        QString(),
        QStringLiteral("2. Usuwanie tematu."),
        QStringLiteral("Wskaż temat na liście i uruchom przycisk Usuń."),
        QString(),
        QStringLiteral("3. Notaki."),
        QStringLiteral("Możesz prowadzić własne notatki na tematy podane na liście."),
        QString(),
        QStringLiteral("4. Terminarz."),
        QStringLiteral("Ułatwi Ci zarządzanie własnym czasem."),
    };
}
