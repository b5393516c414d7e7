#pragma once

#include <QString>
#include <QStringList>

// What a class-list batch tells the person, the same from the list window and the
// command line.
namespace batchtexts {

// "Dyplom 2 z 30: Jan Kowalski": the diploma about to print.
QString progress(int done, int total, const QString& recipient);

// The fields named in braces, as the diploma's texts write them: "{Klasa}, {Szkoła}".
QString fields(const QStringList& names);

// The diploma names fields the list has no columns for.
QString unknownFields(const QStringList& names);

}  // namespace batchtexts
