#include "laurex/model/dyplom/diplomarecord.h"

#include <gtest/gtest.h>

// The codec on its own, as printing for a list of people uses it.
TEST(DiplomaRecord, StoresAndLoadsADiplomaWithoutItsTemplateMargins) {
    Diploma diploma = startDiploma();
    diploma.state.header.font = {"Arial", 40, 0x000080FF, FontChoice::Bold};
    diploma.state.recipient.left = -3;
    diploma.state.templateNumber = 12;
    diploma.texts = {QStringLiteral("Dyplom"), QStringLiteral("Zofia Żółkiewska"), {"a", "", "c", "", "", "f"}};
    diploma.templateMargins = QPoint(4, -5);

    QByteArray record(diplomarecord::size, static_cast<char>(0xA5));
    diplomarecord::store(record, diploma);
    for (int unowned : {6, 101, 103})  // a text tail, an alignment gap
        EXPECT_EQ(record.at(unowned), static_cast<char>(0xA5)) << unowned;
    const Diploma loaded = diplomarecord::load(record);
    EXPECT_EQ(loaded.templateMargins, QPoint());
    diploma.templateMargins = QPoint();
    EXPECT_EQ(loaded, diploma);
}
