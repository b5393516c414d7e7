#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

// Dates and times as the programs show and store them.
namespace clockformat {

// "dd/mm/yyyy" with "/" replaced by the locale's date separator.
QString shortDate(const QDate& date, const QLocale& locale = QLocale::system());

// The locale's long time format without its time-zone part.
QString longTime(const QTime& time, const QLocale& locale = QLocale::system());

// The separator the locale puts between day, month and year.
QString dateSeparator(const QLocale& locale);

}  // namespace clockformat
