/*
 * Takes a diploma through its fixed-size record and back, and checks which letters that record
 * cannot hold. The first test stores into a prefilled buffer, loads from the same buffer and
 * compares whole diplomas. The second passes the result of lostLetters on to lossQuestion, which
 * words the question put to the user.
 */
#include "laurex/model/dyplom/diplomarecord.h"

#include <gtest/gtest.h>

// The codec on its own, as printing for a list of people uses it.
TEST(DiplomaRecord, StoresAndLoadsADiplomaWithoutItsTemplateMargins) {
    Diploma diploma = startDiploma();
    diploma.state.header.font = {"Arial", 40, 0x000080FF, FontChoice::Bold};
    diploma.state.recipient.left = -3;
    diploma.state.templateNumber = 12;
    // The empty body lines between filled ones must come back in their places, not closed up.
    diploma.texts = {QStringLiteral("Dyplom"), QStringLiteral("Zofia Żółkiewska"), {"a", "", "c", "", "", "f"}};
    diploma.templateMargins = QPoint(4, -5);

    // The filler makes a byte that store leaves alone tell itself apart from one it sets to zero.
    QByteArray record(diplomarecord::size, static_cast<char>(0xA5));
    diplomarecord::store(record, diploma);
    for (int unowned : {6, 101, 103})  // a text tail, an alignment gap
        EXPECT_EQ(record.at(unowned), static_cast<char>(0xA5)) << unowned;
    const Diploma loaded = diplomarecord::load(record);
    EXPECT_EQ(loaded.templateMargins, QPoint());
    // The record carries no margins, so they are cleared here before everything else is compared
    // at once.
    diploma.templateMargins = QPoint();
    EXPECT_EQ(loaded, diploma);
}

TEST(DiplomaRecord, NamesEveryLineThatWouldLoseLettersAndWhichLetters) {
    DiplomaTexts texts{QStringLiteral("Dyplom ğ"), QStringLiteral("Олександр Шевченко"), {}};
    texts.bodyLines[2] = QStringLiteral("Søren");
    texts.bodyLines[3] = QStringLiteral("Zażółć gęślą jaźń, Ő");            // all in the code page
    texts.bodyLines[4] = QString(100, u'x') + QStringLiteral("Олександр");  // past the field: cut anyway

    const std::vector<diplomarecord::LostLetters> lost = diplomarecord::lostLetters(texts);
    ASSERT_EQ(lost.size(), 3u);
    EXPECT_EQ(lost[0].line, QStringLiteral("Nagłówek"));
    EXPECT_EQ(lost[0].letters, QStringLiteral("ğ"));
    EXPECT_EQ(lost[1].line, QStringLiteral("Dla"));
    // Each letter is listed once, in order of first appearance, without the space. The small о at
    // the end counts as new because only the capital О came before.
    EXPECT_EQ(lost[1].letters, QStringLiteral("ОлександрШвчо"));
    EXPECT_EQ(lost[2].line, QStringLiteral("Treść, linia 3"));
    EXPECT_EQ(lost[2].letters, QStringLiteral("ø"));

    // Thirteen letters are cut to the first two and an ellipsis, which keeps the question short; a
    // single letter is shown without one.
    EXPECT_EQ(diplomarecord::lossQuestion({lost[1]}),
              QStringLiteral(
                  "Plik dyplomu nie zmieści liter: Ол… w linii „Dla”. Zapisać z ? zamiast nich? Każdą literę zachowa "
                  "lista osób: „Dyplomy dla listy osób” w menu Wydruk drukuje imiona i nazwiska w całości."));
    EXPECT_EQ(
        diplomarecord::lossQuestion(lost),
        QStringLiteral("Plik dyplomu nie zmieści liter: ğ w linii „Nagłówek”; Ол… w linii „Dla”; "
                       "ø w linii „Treść, linia 3”. Zapisać z ? zamiast nich? Każdą literę zachowa "
                       "lista osób: „Dyplomy dla listy osób” w menu Wydruk drukuje imiona i nazwiska w całości."));
    EXPECT_TRUE(diplomarecord::lostLetters(startDiploma().texts).empty());
}
