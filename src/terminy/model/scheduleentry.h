#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

// One entry of a schedule: a day, a time of day or the whole day, a text, done or not.
struct ScheduleEntry {
    // Tells entries apart across reads of the file; never written.
    QString key;
    QString uid;
    QDate date;
    std::optional<QTime> time;
    QString text;
    bool done = false;
    // When it was marked done; invalid when unknown.
    QDateTime completed;
    // The entry as another calendar program wrote it, so that what we neither show nor
    // change survives our writes. Empty for entries made here.
    QByteArray source;
};

// Day, then whole-day entries before timed ones, then time, then text.
bool comesBefore(const ScheduleEntry& a, const ScheduleEntry& b);

// Not done and its day, or today its hour, has passed.
bool isOverdue(const ScheduleEntry& entry, const QDateTime& now);
