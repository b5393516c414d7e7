/*
 * Checks the two clearing operations of the administration tools on files in a test program
 * folder. Clearing the history zeroes its file and refills the state in memory as on a first
 * start; clearing the register deletes its files and must spare the history beside them.
 */
#include "laurex/model/modul_hist/launchhistory.h"
#include "laurex/model/narzedzia_admini/adminoperations.h"
#include "shared/model/core/clockformat.h"
#include "tests/support/programfolder.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(AdminOperations, ClearingTheHistoryStartsItAfreshAtThatMoment) {
    ProgramFolder folder;
    folder.write(QStringLiteral("Admini/historia.dat"), QByteArray(79, '\x07'));
    launchhistory::State history;
    const QDateTime now(QDate(2027, 1, 4), QTime(14, 5, 6));

    adminoperations::clearHistory(history, folder.path(), now);

    EXPECT_EQ(folder.read(QStringLiteral("Admini/historia.dat")), QByteArray(79, '\0'));
    // The counter is 1 although the file holds zeros, because the running session counts as the
    // first start.
    EXPECT_EQ(history.counterText, QStringLiteral("1"));
    EXPECT_EQ(history.startTime, clockformat::longTime(now.time()));
}

TEST(AdminOperations, ClearingTheRegisterDeletesItsFilesWhateverTheirCaseAndNothingElse) {
    ProgramFolder folder({QStringLiteral("ADMINI")});
    // One name in capitals and one in small letters, so an exact match on either spelling would
    // leave a file behind.
    const QStringList present = {QStringLiteral("ADMINI/DATA_AR.DAT"), QStringLiteral("ADMINI/data_or.dat")};
    for (const QString& file : present + QStringList{QStringLiteral("ADMINI/historia.dat")})
        folder.write(file, "x");

    adminoperations::clearArchiveRegister(folder.path());  // two of the four are missing

    for (const QString& file : present)
        EXPECT_FALSE(QFile::exists(folder.file(file))) << file.toStdString();
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("ADMINI/historia.dat"))));
}
