/*
 * Checks without a window that a font choice survives a save and a load through the record in the
 * FONT folder, and that a failed save changes nothing.
 */
#include "notes/model/czcionki/fontsettings.h"
#include "tests/support/programfolder.h"

#include <gtest/gtest.h>

TEST(FontSettings, SavesTheChoiceOverTheRecordReadAndLoadsItBack) {
    ProgramFolder folder({QStringLiteral("FONT")});
    FontSettings settings;
    EXPECT_FALSE(settings.LoadFontSettings(QStringLiteral("f.dat")));

    QByteArray stored(FontRecord::recordSize, '\0');
    // A name fills at most bytes 5 to 64 and the size starts at 68. A record rebuilt from zeros
    // would lose this value.
    stored[65] = '\x5A';  // a gap byte
    folder.write(QStringLiteral("FONT/f.dat"), stored);
    ASSERT_TRUE(settings.LoadFontSettings(QStringLiteral("f.dat")));
    const FontChoice chosen{QStringLiteral("Verdana"), 14, 0x00FF0000, FontChoice::Italic};
    settings.SaveFontSettings(QStringLiteral("f.dat"), chosen);

    const QByteArray saved = folder.read(QStringLiteral("FONT/f.dat"));
    EXPECT_EQ(saved.at(65), '\x5A');
    // A fresh object can know the choice only from the file.
    FontSettings again;
    ASSERT_TRUE(again.LoadFontSettings(QStringLiteral("f.dat")));
    EXPECT_EQ(again.font(), chosen);
}

TEST(FontSettings, AFailedSaveKeepsTheSettings) {
    ProgramFolder folder(QStringList{});  // no FONT folder
    FontSettings settings;
    EXPECT_ANY_THROW(settings.SaveFontSettings(QStringLiteral("f.dat"), {QStringLiteral("Arial"), 9, 0, 0}));
    EXPECT_EQ(settings.font(), FontChoice{});
}
