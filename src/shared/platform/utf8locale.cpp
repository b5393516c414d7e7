#include "platform/utf8locale.h"

#include <QByteArray>

#include <langinfo.h>
#include <clocale>

void useUtf8CharacterType() {
    const QByteArray codeset = nl_langinfo(CODESET);
    if (codeset.compare("UTF-8", Qt::CaseInsensitive) == 0 || codeset.compare("utf8", Qt::CaseInsensitive) == 0)
        return;
    // The same language in UTF-8 where it is installed (pl_PL.ISO-8859-2 gives
    // pl_PL.UTF-8), else the neutral one every system has.
    QByteArray name = std::setlocale(LC_CTYPE, nullptr);
    for (const char end : {'@', '.'})
        if (const qsizetype at = name.indexOf(end); at >= 0)
            name.truncate(at);
    if (name == "C" || name == "POSIX" || !std::setlocale(LC_CTYPE, (name + ".UTF-8").constData()))
        std::setlocale(LC_CTYPE, "C.UTF-8");
}
