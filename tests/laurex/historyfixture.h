/*
 * Gives tests a fixture that empties the process-wide launch history around each test, and a
 * builder for the raw bytes of one history record.
 */
#pragma once

#include "modul_hist/launchhistory.h"
#include "scriptedplatform.h"
#include "text/shortstring.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

// The launch history lives for the whole process; each test starts it afresh.
class FreshHistory : public ::testing::Test {
protected:
    void SetUp() override { launchhistory::state() = {}; }
    // Cleared afterwards as well, so a later test without this fixture does not inherit entries.
    void TearDown() override { launchhistory::state() = {}; }

    ScriptedPlatform platform;
};

inline QByteArray historyRecord(const QString& date, const QString& time, const QString& counter,
                                const QByteArray& reserved = QByteArray(31, '\0')) {
    QByteArray record(launchhistory::recordSize, '\0');
    shortstring::write(record, launchhistory::dateOffset, launchhistory::fieldCapacity, date);
    shortstring::write(record, launchhistory::timeOffset, launchhistory::fieldCapacity, time);
    shortstring::write(record, launchhistory::counterOffset, launchhistory::fieldCapacity, counter);
    // Pass exactly 31 bytes: replace() puts whatever it gets in place of bytes 48 to 78, so
    // another length would change the record's size.
    record.replace(48, 31, reserved);
    return record;
}
