// Run by keyring_session.sh (ctest does) on a session bus of its own: with an unlocked
// GNOME Keyring the "Keyring" cases run, with no Secret Service the "NoKeyring" ones.
#include "tests/archiwizator/model/archiverfixture.h"
#include "tests/support/scriptedplatform.h"

#include "archiwizator/model/archiveregister.h"
#include "archiwizator/model/copyreader.h"
#include "archiwizator/model/keyring.h"
#include "archiwizator/ui/tarchiwizator_f.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The three Polish letters take two bytes each, so these 17 characters are 20 bytes. A wrong
// conversion between QString and UTF-8 on the way to the keyring or the copy would show here.
const QByteArray password = "Źdźbło-trawy-2026";
const QString keepItSafe = "Bez hasła nie da się odczytać kopii. Zapisz je w bezpiecznym miejscu.";

// It has to be a macro: GTEST_SKIP returns from the function it stands in, which must be the test
// itself. `kind` must be a string literal, as it is joined to the message. Each test calls it
// before making its Window, so a skipped one touches neither files nor keyring.
#define NEEDS_SESSION(kind)                                                        \
    if (qEnvironmentVariable("ARCHIWIZATOR_KEYRING") != kind)                      \
        GTEST_SKIP() << "needs a session bus " kind                                \
                        ": run through tests/archiwizator/keyring_session.sh, as " \
                        "ctest does";

// The form is declared last and so destroyed first, while the platform and the folder it was made
// with still exist.
struct Window {
    ArchiverFixture f;
    ScriptedPlatform platform;
    std::unique_ptr<Tarchiwizator_f> form;

    Window() {
        f.write("Dyplomy/klasa 1a/Anna Ślęzak.dyp", "diploma");
        f.write("Notatki/001_notatki.dat", "note");
        platform.clock = ArchiverFixture::when;
        form = std::make_unique<Tarchiwizator_f>(platform, f.config());
        form->show();
    }

    // A copy from the window; its path.
    QString copy() {
        // The answer is queued before the click, because the folder is asked for while click()
        // runs. By the time click() returns the copy has ended and the register can be read.
        platform.folders.push_back(f.stick());
        form->copyButton->click();
        const auto copies = ArchiveRegister(f.program()).copies();
        // An empty register gives an empty path. Otherwise the last entry is taken, which is the
        // copy just made only if that copy succeeded.
        return copies.empty() ? QString() : copies.back().archive;
    }

    // Queues the file to open and a Yes to the question. A test that expects a password question
    // has to queue the password itself before calling this.
    void restore(const QString& archive) {
        platform.openNames.push_back(archive);
        platform.answers.push_back(true);
        form->restoreButton->click();
    }
};

// `archiwizator --create` as a scheduler runs it, on the same session bus.
std::pair<int, QString> createCommand(const ArchiverFixture& f) {
    QProcess process;
    // No argument names the program folder; the working directory is what points the command to
    // it.
    process.setWorkingDirectory(f.program());
    process.start(ARCHIWIZATOR_PROGRAM, {"--create", f.stick()});
    EXPECT_TRUE(process.waitForFinished(60000));
    // Both outputs are joined and trimmed. After a success the tests use the result as the path of
    // the new copy, so the command may print nothing besides it; after a failure it is the
    // message.
    return {process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed()};
}

// Whether any file below `folder` holds the bytes, as `grep -r` would find them.
bool anyFileHolds(const QString& folder, const QByteArray& bytes) {
    // Hidden files must be asked for by flag, or a password left in a dot file would be missed. A
    // file that cannot be opened counts as not holding the bytes.
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(bytes))
            return true;
    }
    return false;
}

// The items the keyring holds for a program folder, as `secret-tool` lists them.
int keyringItems(const QString& programFolder) {
    QProcess process;
    // With both channels merged the count does not depend on which of them the item lines go to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("secret-tool", {"search", "--all", "user", programFolder});
    EXPECT_TRUE(process.waitForFinished(30000)) << "secret-tool: scripts/deps.sh installs it";
    // Each item is counted by its heading line, which starts with "[/". MultilineOption lets ^
    // match at every line start; without it the result could not exceed 1.
    return QString::fromUtf8(process.readAll()).count(QRegularExpression("^\\[/", QRegularExpression::MultilineOption));
}

}  // namespace

// One password is queued for the whole test, and the number of questions is checked again after
// the copies and after the restore: it has to stay 1.
TEST(Keyring, ThePasswordSetOnceServesEveryLaterCopyRestoreAndTheCommand) {
    NEEDS_SESSION("keyring");
    Window w;
    w.platform.passwords.push_back(QString::fromUtf8(password));
    w.form->encryptBox->click();
    ASSERT_EQ(w.platform.passwordQuestions.size(), 1u);
    // This refers into the list of questions, so it is used up before the copies below, which
    // could add to the list.
    const PasswordQuestion& asked = w.platform.passwordQuestions[0];
    EXPECT_TRUE(asked.confirm);
    EXPECT_EQ(asked.minimumLength, 10);
    EXPECT_TRUE(asked.text.contains(keepItSafe)) << asked.text.toStdString();
    EXPECT_TRUE(w.form->encryptBox->isChecked());
    EXPECT_TRUE(w.form->passwordButton->isEnabled());
    EXPECT_EQ(keyring::read(w.f.config().programFolder).password, password);
    EXPECT_EQ(keyringItems(w.f.config().programFolder), 1);

    const QString first = w.copy();
    const QString second = w.copy();
    EXPECT_EQ(w.platform.passwordQuestions.size(), 1u) << "the keyring answers from now on";
    EXPECT_TRUE(opensCopy(first, password));
    EXPECT_TRUE(opensCopy(second, password));
    EXPECT_TRUE(w.platform.texts("inform").last().contains("zapisana i sprawdzona (zaszyfrowana)"));
    EXPECT_EQ(w.form->Historia->topLevelItem(0)->text(1), "kopia zaszyfrowana");

    const auto [exitCode, said] = createCommand(w.f);
    // A failed command must end the test here, since its output is used as a path on the next
    // line.
    ASSERT_EQ(exitCode, 0) << said.toStdString();
    EXPECT_TRUE(opensCopy(said, password)) << "--create takes the password from the keyring";

    // Searched only after two copies from the window and one from the command, so that whatever
    // these wrote is covered too.
    EXPECT_FALSE(anyFileHolds(w.f.program(), password)) << "the password is nowhere in the program folder";
    EXPECT_FALSE(anyFileHolds(w.f.stick(), password));

    // The choice is the program folder's: the next start shows it.
    Tarchiwizator_f again(w.platform, w.f.config());
    EXPECT_TRUE(again.encryptBox->isChecked());

    // The file is changed after the copy, so "diploma" can come back only through the restore.
    w.f.write("Dyplomy/klasa 1a/Anna Ślęzak.dyp", "changed");
    w.restore(first);
    EXPECT_EQ(w.platform.passwordQuestions.size(), 1u);
    EXPECT_EQ(w.platform.errors(), QStringList());
    EXPECT_EQ(w.f.read("Dyplomy/klasa 1a/Anna Ślęzak.dyp"), "diploma");
}

TEST(Keyring, AChangedPasswordEncryptsTheNextCopiesAndAnOlderCopyAsksForItsOwn) {
    NEEDS_SESSION("keyring");
    Window w;
    // Put into the keyring directly, before the box is clicked, so the window meets a password it
    // never asked for.
    ASSERT_TRUE(keyring::store(w.f.config().programFolder, password));
    w.form->encryptBox->click();
    EXPECT_TRUE(w.platform.passwordQuestions.empty()) << "a kept password is not asked again";
    const QString old = w.copy();

    const QString changed = "Nowe-haslo-kopii-2027";
    w.platform.passwords.push_back(changed);
    w.form->passwordButton->click();
    EXPECT_EQ(keyring::read(w.f.config().programFolder).password, changed.toUtf8());
    EXPECT_EQ(keyringItems(w.f.config().programFolder), 1) << "the new password replaces the old one";
    const QString fresh = w.copy();
    EXPECT_TRUE(opensCopy(fresh, changed.toUtf8()));
    // The old password must fail as well; otherwise the copy could still have been made with it.
    EXPECT_FALSE(opensCopy(fresh, password));

    w.f.write("Dyplomy/klasa 1a/Anna Ślęzak.dyp", "changed");
    // The keyring now holds the changed password, which does not open the old copy, so the window
    // has to ask. It is given a wrong one first.
    w.platform.passwords.push_back(QString("Zle-haslo-123"));
    w.restore(old);
    // One question came from the password button and one from this restore; the two copies asked
    // nothing.
    ASSERT_EQ(w.platform.passwordQuestions.size(), 2u);
    EXPECT_FALSE(w.platform.passwordQuestions.back().confirm);
    EXPECT_EQ(w.platform.errors(), QStringList{"Hasło nie pasuje do tej kopii. Żaden plik nie został zmieniony."});
    EXPECT_EQ(w.f.read("Dyplomy/klasa 1a/Anna Ślęzak.dyp"), "changed");

    w.platform.passwords.push_back(QString::fromUtf8(password));
    w.restore(old);
    // The single error is the one from the wrong password, so the second attempt added none.
    EXPECT_EQ(w.platform.errors().size(), 1);
    EXPECT_EQ(w.f.read("Dyplomy/klasa 1a/Anna Ślęzak.dyp"), "diploma");
}

// Ticking the box only explains the missing keyring and keeps the choice; the password is asked
// for when a copy is made.
TEST(NoKeyring, TheWindowSaysWhyAndAsksAtEveryCopy) {
    NEEDS_SESSION("none");
    Window w;
    w.form->encryptBox->click();
    EXPECT_TRUE(w.form->encryptBox->isChecked());
    ASSERT_EQ(w.platform.texts("inform").size(), 1);
    EXPECT_TRUE(w.platform.texts("inform")[0].contains("nie udostępnia pęku kluczy"));
    EXPECT_TRUE(w.platform.passwordQuestions.empty());

    for (int copy = 1; copy <= 2; ++copy) {
        w.platform.passwords.push_back(QString::fromUtf8(password));
        const QString path = w.copy();
        // One question per copy: 1 after the first round, 2 after the second. Were a password
        // remembered within the window, the second round would fail here.
        ASSERT_EQ(w.platform.passwordQuestions.size(), size_t(copy));
        const PasswordQuestion& asked = w.platform.passwordQuestions.back();
        EXPECT_TRUE(asked.confirm) << "a mistyped password would lock the copy";
        EXPECT_TRUE(asked.text.contains("nie udostępnia pęku kluczy")) << asked.text.toStdString();
        EXPECT_TRUE(asked.text.contains(keepItSafe));
        EXPECT_TRUE(opensCopy(path, password));
    }

    // An empty answer stands for a cancelled password dialog. A folder is queued as well, so that
    // only the missing password can stop the copy.
    w.platform.passwords.push_back(std::nullopt);
    w.platform.folders.push_back(w.f.stick());
    w.form->copyButton->click();
    EXPECT_EQ(ArchiveRegister(w.f.program()).copies().size(), 2u) << "no password, no copy";

    // With no keyring to read, the command has to fail and name the option that supplies a
    // password.
    const auto [exitCode, said] = createCommand(w.f);
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(said.contains("--password-file")) << said.toStdString();
}
