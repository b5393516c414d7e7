/*
 * Supplies a fixed batch of three rows, whose second column heading matches the placeholder in the
 * body text, and a callback that ignores its arguments and returns true.
 */
#pragma once

#include "laurex/model/wydruk/diplomabatch.h"

#include <QPoint>

// A class of three with a placeholder in the body, the batch suites' common page.
inline DiplomaBatch classBatch(const Picture* picture, QPoint templateMargins = QPoint(1, -1)) {
    DiplomaBatch batch;
    batch.diploma.state.header = {{"Times New Roman", 48, 0x000000FF, 1}, 80, 60};
    batch.diploma.state.body = {{"Arial", 26, 0, 2}, 50, 120};
    batch.diploma.state.recipient = {{"Times New Roman", 26, 0x00FF0000, 0}, 50, 100};
    batch.diploma.texts = {"Dyplom", "", {"uczeń klasy {Klasa}", "", "za wzorowe zachowanie", "", "", ""}};
    batch.diploma.templateMargins = templateMargins;
    // Only the pointer is handed on, so the caller's picture must outlive the batch.
    batch.picture = picture;
    batch.list = {{"Nazwisko", "Klasa"},
                  {{"Zofia Żółkiewska", "3b"}, {"Jan Kowalski", "2a"}, {QStringLiteral("Łucja Ćma"), "1c"}}};
    return batch;
}

inline const auto keepGoing = [](int, int, const BatchPage*) { return true; };
