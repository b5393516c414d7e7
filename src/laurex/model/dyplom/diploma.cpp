/*
 * Supplies a new diploma's starting fonts and positions; whatever is not set here keeps its
 * declared default.
 */
#include "laurex/model/dyplom/diploma.h"

Diploma startDiploma() {
    const QString times = QStringLiteral("Times New Roman");
    Diploma diploma;
    diploma.state.header = {{times, 48, 0, 0}, 80, 60};
    diploma.state.body = {{times, 26, 0, 0}, 50, 120};
    diploma.state.recipient = {{times, 26, 0, 0}, 50, 100};
    diploma.state.templateNumber = 1;
    return diploma;
}
