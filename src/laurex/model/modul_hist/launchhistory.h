#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>

// The launch history: the record of the last recorded start in Admini/historia.dat
// and the values of the present start.
namespace launchhistory {

inline constexpr int recordSize = 79;
inline constexpr int fieldCapacity = 15;
inline constexpr int dateOffset = 0;
inline constexpr int timeOffset = 16;
inline constexpr int counterOffset = 32;

// The history data of one run, kept by the main window; it depends on no window.
struct State {
    QByteArray buffer = QByteArray(recordSize, '\0');  // the record as last read
    QString folder;                                    // the current directory as last read
    QString startDate;
    QString startTime;
    qint32 launchCounter = 0;
    QString counterText;
    QString shortLocation;
    // Whether the start-up load ran: a start-up cut short before it must not blank
    // the stored history at the end.
    bool loadRan = false;

    QString storedDate() const;
    QString storedTime() const;
    QString storedCounter() const;
};

// The history file of the current directory, matched without regard to case.
QString filePath(const QString& folder);

// The window's refresh: takes the folder and reads its file's record into the
// buffer, creating a zeroed file when there is none, and takes the short location.
// Throws IoError.
void refresh(State& history, const QString& folder);

// The start-up load: reads the folder's file, then takes `now` as the present start
// and the stored counter plus one. Throws IoError, leaving the present start values
// as they were.
void PobierzDane(State& history, const QString& folder, const QDateTime& now,
                 const QLocale& locale = QLocale::system());

// The end-of-work save: writes the present start values into the record and the
// record to the folder's file; the reserved bytes go back as they were read. Nothing
// when the load never ran. Throws IoError; the old file then stays.
void ZapiszUruchomienia(State& history, const QString& folder);

// The stored counter text as a number. Never fails: a text that is not a number
// gives the value of its leading digits without the sign, or 0. Values beyond
// 32 bits stop at the nearest limit.
qint32 counterValue(const QString& text);

// The counter after one more start; it stays at the largest value once there.
qint32 nextCounter(qint32 counter);

// What the window shows of a long folder: its last 31 characters.
QString shortLocation(const QString& folder);

}  // namespace launchhistory
