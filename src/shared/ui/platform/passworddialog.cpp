/*
 * Builds a modal password dialog on the stack and returns what was typed, or nothing on cancel.
 * Edits in the fields run one check that writes a reason into a label and turns "OK" on or off, so
 * the accepted path needs no further test before the text is returned. The child widgets are owned
 * by the dialog and go with it, which is why the text is copied out before the function ends.
 */
#include "shared/ui/platform/passworddialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* maskedField(QDialog& dialog, const QString& name) {
    auto* field = new QLineEdit(&dialog);
    field->setEchoMode(QLineEdit::Password);
    field->setAccessibleName(name);
    return field;
}

}  // namespace

std::optional<QString> runPasswordDialog(QWidget* parent, const PasswordQuestion& question) {
    QDialog dialog(parent);
    dialog.setWindowTitle(question.caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(question.text, &dialog);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto* form = new QFormLayout;
    QLineEdit* first = maskedField(dialog, QStringLiteral("Hasło"));
    form->addRow(QStringLiteral("&Hasło:"), first);
    // Stays null without `confirm`; the check and the connection below test the pointer rather
    // than the question again.
    QLineEdit* second = nullptr;
    if (question.confirm) {
        second = maskedField(dialog, QStringLiteral("Powtórz hasło"));
        form->addRow(QStringLiteral("&Powtórz hasło:"), second);
    }
    layout->addLayout(form);
    // Why "OK" is off, read by a screen reader as the fields change.
    auto* problem = new QLabel(&dialog);
    problem->setTextFormat(Qt::PlainText);
    problem->setWordWrap(true);
    problem->setAccessibleName(QStringLiteral("Uwagi do hasła"));
    layout->addWidget(problem);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    // Length is judged before agreement, so one reason shows at a time: with a minimum of 8, five
    // characters give the length message even if the fields differ. The minimum holds with or
    // without `confirm`. An empty field with a minimum of 0 gives no message, yet "OK" stays off.
    const auto check = [&] {
        QString why;
        if (first->text().size() < question.minimumLength)
            why = QStringLiteral("Hasło musi mieć co najmniej %1 znaków.").arg(question.minimumLength);
        else if (second && second->text() != first->text())
            why = QStringLiteral("Oba wpisane hasła muszą być takie same.");
        problem->setText(why);
        ok->setEnabled(why.isEmpty() && !first->text().isEmpty());
    };
    QObject::connect(first, &QLineEdit::textChanged, &dialog, check);
    if (second)
        QObject::connect(second, &QLineEdit::textChanged, &dialog, check);
    // No edit has happened yet, so the first state of "OK" and the label has to be set by hand.
    check();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return first->text();
}
