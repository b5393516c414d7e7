#pragma once

#include "laurex/model/classlist/namelist.h"
#include "laurex/model/dyplom/diploma.h"

// The class the batch measurements print: a name and a class column, the class
// named in a body line.
namespace benchclass {

inline NameList classList(int rows) {
    NameList list{{"Nazwisko", "Klasa"}, {}};
    for (int i = 0; i < rows; ++i)
        list.rows.push_back({QStringLiteral("Zofia Żółkiewska %1").arg(i), QStringLiteral("%1b").arg(i % 8 + 1)});
    return list;
}

inline Diploma classDiploma() {
    Diploma diploma = startDiploma();
    diploma.state.header.font.style = FontChoice::Bold;
    diploma.texts.header = QStringLiteral("Dyplom uznania");
    diploma.texts.bodyLines = {
        QStringLiteral("uczennica klasy {Klasa}"), QStringLiteral("za wzorową naukę"), {}, {}, {}, {}};
    return diploma;
}

}  // namespace benchclass
