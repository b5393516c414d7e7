/*
 * Drives the archiver window through its own buttons, on a temporary program folder. Answers to
 * dialogs are queued in the ScriptedPlatform before a click, and the messages and questions the
 * window produced are read from it afterwards. A click on the copy button returns only when the
 * copy has ended, yet events are handled meanwhile; the tests that cancel or close during a copy
 * depend on this and act from a timer. Every test makes its own Window, so no state passes between
 * them.
 */
#include "tests/archiwizator/model/archiverfixture.h"
#include "tests/archiwizator/model/testzip.h"
#include "tests/support/accessiblecontrols.h"
#include "tests/support/scriptedplatform.h"

#include "archiwizator/model/archiveregister.h"
#include "archiwizator/ui/tarchiwizator_f.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The form is declared last and so destroyed first, before the platform and the folder it was made
// with.
struct Window {
    ArchiverFixture f;
    ScriptedPlatform platform;
    std::unique_ptr<Tarchiwizator_f> form;

    Window() {
        f.write("Dyplomy/a.dyp", "diploma");
        // These 3,145,728 bytes give the copy something to do: the tests that cancel or close need
        // it to be still running when their timer fires.
        f.write("Wzory/BDR_0001.wmf", QByteArray(3 * 1024 * 1024, 'w'));
        platform.clock = ArchiverFixture::when;
        form = std::make_unique<Tarchiwizator_f>(platform, f.config());
        form->show();
    }
};

}  // namespace

TEST(ArchiverWindow, CopyGoesToTheChosenFolderWhichIsRememberedAndShown) {
    Window w;
    EXPECT_EQ(w.form->windowTitle(), "Ochrona danych");
    EXPECT_EQ(w.form->Historia->topLevelItemCount(), 0);

    w.platform.folders.push_back(w.f.stick());
    w.form->copyButton->click();
    ASSERT_EQ(w.platform.texts("inform").size(), 1);
    // The name comes from the scripted clock: 16 December 2026, 07:45 gives 2026-12-16-0745.
    EXPECT_TRUE(w.platform.texts("inform")[0].contains(w.f.stick() + "/kopia-laurex-2026-12-16-0745.zip"));
    EXPECT_TRUE(QFile::exists(w.f.stick() + "/kopia-laurex-2026-12-16-0745.zip"));
    ASSERT_EQ(w.form->Historia->topLevelItemCount(), 1);
    EXPECT_EQ(w.form->Historia->topLevelItem(0)->text(1), "kopia");
    EXPECT_EQ(w.form->ProgressBar1->text(), "100%") << "a finished copy shows it";
    EXPECT_TRUE(w.form->lastCopyLabel->text().contains(w.f.stick()));

    // An empty answer is a cancelled folder dialog. The dialog still records where it started,
    // which shows the remembered target.
    w.platform.folders.push_back(std::nullopt);
    w.form->copyButton->click();
    EXPECT_EQ(w.platform.folderDialogStarts.last(), w.f.stick()) << "the last target is where the dialog starts";
    EXPECT_EQ(w.platform.texts("inform").size(), 1) << "a cancelled dialog does nothing";

    // A target inside the program folder is refused with an error, so the count of errors changes
    // and not that of the messages.
    w.platform.folders.push_back(w.f.file("Dyplomy"));
    w.form->copyButton->click();
    ASSERT_EQ(w.platform.errors().size(), 1);
    EXPECT_TRUE(w.platform.errors()[0].contains("leży w folderze programu"));
}

TEST(ArchiverWindow, CancelButtonStopsTheCopy) {
    Window w;
    w.platform.folders.push_back(w.f.stick());
    // Pressed as soon as the copy lets events through.
    QTimer::singleShot(0, w.form.get(), [&] {
        // These checks run while click() on the copy button is still on the stack, so they see the
        // buttons as they are during a copy.
        EXPECT_TRUE(w.form->cancelButton->isEnabled());
        EXPECT_FALSE(w.form->copyButton->isEnabled());
        w.form->cancelButton->click();
    });
    w.form->copyButton->click();
    // The target must hold nothing at all, so a half-written file would fail this as well as a
    // finished copy.
    EXPECT_TRUE(entriesIn(w.f.stick()).isEmpty());
    ASSERT_EQ(w.platform.texts("inform").size(), 1);
    EXPECT_TRUE(w.platform.texts("inform")[0].contains("przerwano"));
    EXPECT_TRUE(w.form->copyButton->isEnabled());
    EXPECT_FALSE(w.form->cancelButton->isEnabled());
    EXPECT_EQ(w.form->ProgressBar1->text(), "0%");
    // Disabled, it no longer looks like the commands that can be pressed.
    const QColor pressable = w.form->copyButton->palette().color(QPalette::ButtonText);
    EXPECT_NE(w.form->cancelButton->palette().color(QPalette::Disabled, QPalette::ButtonText), pressable);
    // The same button keeps the common colour in its active state, so the difference above comes
    // from being disabled.
    EXPECT_EQ(w.form->cancelButton->palette().color(QPalette::Active, QPalette::ButtonText), pressable);
}

TEST(ArchiverWindow, TabFollowsTheReadingOrderAndEveryControlIsNamed) {
    Window w;
    EXPECT_EQ(accessiblecontrols::unnamed(*w.form), QStringList());
    // Both helpers return what they found wrong, so a failure prints the controls concerned.
    EXPECT_EQ(accessiblecontrols::tabOrderFaults(*w.form), QStringList());
}

TEST(ArchiverWindow, ClosingWhileACopyRunsStopsItAndKeepsTheWindow) {
    Window w;
    w.platform.folders.push_back(w.f.stick());
    // close() returns false when the window refuses the close event. With the form as its context
    // the timer cannot fire once the form is gone.
    QTimer::singleShot(0, w.form.get(), [&] { EXPECT_FALSE(w.form->close()); });
    w.form->copyButton->click();
    EXPECT_TRUE(entriesIn(w.f.stick()).isEmpty());
    ASSERT_EQ(w.platform.texts("inform").size(), 1);
    EXPECT_TRUE(w.platform.texts("inform")[0].contains("przerwano"));
    EXPECT_TRUE(w.form->isVisible());
    EXPECT_TRUE(w.form->close()) << "once the copy has stopped the window closes";
}

TEST(ArchiverWindow, RestoreShowsWhatTheCopyHoldsAndActsOnlyOnYes) {
    Window w;
    w.platform.folders.push_back(w.f.stick());
    w.form->copyButton->click();
    const QString copy = w.f.stick() + "/kopia-laurex-2026-12-16-0745.zip";
    // Changed after the copy was made, so the content tells whether a restore took place:
    // "changed" before it, "diploma" after it.
    w.f.write("Dyplomy/a.dyp", "changed");

    w.platform.openNames.push_back(copy);
    w.platform.answers.push_back(false);
    w.form->restoreButton->click();
    EXPECT_EQ(w.platform.fileDialogs.back().initialFolder, w.f.stick());
    EXPECT_EQ(w.platform.errors(), QStringList());
    ASSERT_EQ(w.platform.texts("ask").size(), 1);
    const QString preview = w.platform.texts("ask").last();
    EXPECT_TRUE(preview.contains("16")) << preview.toStdString();
    EXPECT_TRUE(preview.contains("07:45"));
    EXPECT_TRUE(preview.contains("Admini, Dyplomy, Notatki, Terminarz, Wzory"));
    // The two files are those the Window constructor wrote.
    EXPECT_TRUE(preview.contains("Liczba plików: 2"));
    EXPECT_EQ(w.f.read("Dyplomy/a.dyp"), "changed");
    // The two entries are the program folder and the stick, which lie side by side; a safety copy
    // would be a third.
    EXPECT_EQ(entriesIn(w.f.outside()).size(), 2) << "no safety copy after No";

    w.platform.openNames.push_back(copy);
    w.platform.answers.push_back(true);
    w.form->restoreButton->click();
    EXPECT_EQ(w.f.read("Dyplomy/a.dyp"), "diploma");
    EXPECT_TRUE(w.platform.texts("inform").last().contains("przywrócone"));
    ASSERT_EQ(w.form->Historia->topLevelItemCount(), 3);
    // The restore stands in the top row although the copy was made before it.
    EXPECT_EQ(w.form->Historia->topLevelItem(0)->text(1), "przywrócenie");
}

TEST(ArchiverWindow, HostileArchiveIsReportedWithoutAQuestion) {
    Window w;
    const QString path = w.f.stick() + "/wrogie.zip";
    // The entry's name climbs two folders up from wherever it is unpacked. No answer is queued,
    // since the archive has to be refused before any question.
    writeTestZip(path, {{"../../etc/cron.d/x", "* * * * * root true"}});
    w.platform.openNames.push_back(path);
    w.form->restoreButton->click();
    ASSERT_EQ(w.platform.errors().size(), 1);
    EXPECT_TRUE(w.platform.errors()[0].contains("wychodzi poza folder programu"));
    EXPECT_TRUE(w.platform.texts("ask").isEmpty());
}

TEST(ArchiverWindow, TheRegisterOfRestoresIsReadFieldByFieldAndShown) {
    Window w;
    // One line is one restore, with tabs between its four fields: time, archive, number of files
    // and safety copy. It is written after the form was made, so the form has not read it yet.
    w.f.write("Admini/data_or.dat",
              "2026-11-02 10:15:07\t/media/usb/kopia-laurex-2026-11-01-0900.zip\t42\t"
              "/home/kopia-laurex-przed-przywroceniem-2026-11-02-1015.zip\n");
    const auto restores = ArchiveRegister(w.f.program()).restores();
    ASSERT_EQ(restores.size(), 1u);
    EXPECT_EQ(restores[0].when, QDateTime(QDate(2026, 11, 2), QTime(10, 15, 7)));
    EXPECT_EQ(restores[0].archive, "/media/usb/kopia-laurex-2026-11-01-0900.zip");
    EXPECT_EQ(restores[0].files, 42);
    EXPECT_EQ(restores[0].safetyCopy, "/home/kopia-laurex-przed-przywroceniem-2026-11-02-1015.zip");

    // Called again by hand to make the form read the register anew; the row count of 1 also shows
    // that rows are not doubled.
    w.form->FormCreate();
    ASSERT_EQ(w.form->Historia->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = w.form->Historia->topLevelItem(0);
    EXPECT_TRUE(row->text(0).contains("02")) << row->text(0).toStdString();
    // The row shows hours and minutes only: 10:15:07 in the register ends as 10:15.
    EXPECT_TRUE(row->text(0).endsWith("10:15")) << row->text(0).toStdString();
    EXPECT_EQ(row->text(1), "przywrócenie");
    EXPECT_EQ(row->text(2), "/media/usb/kopia-laurex-2026-11-01-0900.zip");
    EXPECT_EQ(row->text(3), "42");
}
