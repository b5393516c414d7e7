/*
 * Gives history tests a fixed clock and a state to load and save in the current directory, and
 * builds single raw records with chosen texts.
 */
#pragma once

#include "laurex/model/modul_hist/launchhistory.h"
#include "shared/model/text/shortstring.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <gtest/gtest.h>

// A run's history data, loaded and saved in the current directory as the editor does.
class FreshHistory : public ::testing::Test {
protected:
    void load() { launchhistory::PobierzDane(launches, QDir::currentPath(), now); }
    void save() { launchhistory::ZapiszUruchomienia(launches, QDir::currentPath()); }

    QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(9, 30, 15));
    launchhistory::State launches;
};

inline QByteArray historyRecord(const QString& date, const QString& time, const QString& counter,
                                const QByteArray& reserved = QByteArray(31, '\0')) {
    QByteArray record(launchhistory::recordSize, '\0');
    shortstring::write(record, launchhistory::dateOffset, launchhistory::fieldCapacity, date);
    shortstring::write(record, launchhistory::timeOffset, launchhistory::fieldCapacity, time);
    shortstring::write(record, launchhistory::counterOffset, launchhistory::fieldCapacity, counter);
    // The reserved bytes must be exactly 31 long, as another length would change the size of the
    // record. Filling them with other values lets a test follow what becomes of them.
    record.replace(48, 31, reserved);
    return record;
}
