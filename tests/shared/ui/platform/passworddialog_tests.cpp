/*
 * Fills in the password dialog of QtPlatform and checks when its accepting button is enabled and
 * what askPassword returns. For each case a zero-delay timer is queued before the blocking call;
 * its lambda types both fields, reads the labels and the button state, and then closes the dialog,
 * since the call returns only after that.
 */
#include "shared/ui/platform/qtplatform.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

// The masked password dialog: "OK" only for a password long enough and, asked
// twice, typed the same both times; the reason it is off shown beside.
TEST(PasswordDialog, TakesOnlyAPasswordLongEnoughAndTypedTheSameTwice) {
    struct Case {
        const char* what;
        QString first, second;
        bool accepted;
        QString reason;
    };
    // The limit passed below is 10 characters: "Zażółć-gęślą" has 12 and passes, "krótkie" has 7
    // and fails although both fields agree. The third case differs only in its last letter, ą
    // against a.
    const Case cases[] = {
        {"equal and long enough", "Zażółć-gęślą", "Zażółć-gęślą", true, ""},
        {"too short", "krótkie", "krótkie", false, "Hasło musi mieć co najmniej 10 znaków."},
        {"typed differently", "Zażółć-gęślą", "Zażółć-gęśla", false, "Oba wpisane hasła muszą być takie same."},
        {"nothing typed", "", "", false, "Hasło musi mieć co najmniej 10 znaków."},
    };
    QtPlatform platform(QStringLiteral("Błąd"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Hasło kopii");
            const QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
            ASSERT_EQ(fields.size(), 2);
            for (QLineEdit* field : fields) {
                EXPECT_EQ(field->echoMode(), QLineEdit::Password);
                // The fields show no readable text, so each needs a name for screen readers.
                EXPECT_FALSE(field->accessibleName().isEmpty());
            }
            fields[0]->setText(c.first);
            fields[1]->setText(c.second);
            QStringList texts;
            for (QLabel* label : dialog->findChildren<QLabel*>())
                texts << label->text();
            EXPECT_TRUE(texts.contains("Bez hasła nie da się odczytać kopii.")) << texts.join('|').toStdString();
            // An accepted password has no reason to look for.
            if (!c.reason.isEmpty())
                EXPECT_TRUE(texts.contains(c.reason)) << texts.join('|').toStdString();
            QPushButton* ok = nullptr;
            // Takes the button that is not "Anuluj", so the wording of the accepting button is
            // left open.
            for (QPushButton* push : dialog->findChildren<QPushButton*>())
                if (push->text() != "Anuluj")
                    ok = push;
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(ok->isEnabled(), c.accepted);
            // click() on a disabled button does nothing, so a refused case has to reject the
            // dialog or askPassword would not return.
            if (ok->isEnabled())
                ok->click();
            else
                dialog->reject();
        });
        const std::optional<QString> typed =
            platform.askPassword(nullptr, {"Hasło kopii", "Bez hasła nie da się odczytać kopii.", true, 10});
        EXPECT_EQ(typed, c.accepted ? std::optional<QString>(c.first) : std::nullopt);
    }
}
