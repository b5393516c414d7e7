/*
 * Makes a window usable from the keyboard by hanging small event filters and shortcuts on its
 * widgets. A filter sees an event before its widget does: one turns Return into a click, one
 * decides whether a field or the window gets a key, and one moves the focus when the window
 * appears. Shortcuts go through the button's own click, so key and mouse run the same code.
 * Filters and shortcuts are children of the widget or window they serve and go away with it.
 */
#include "shared/ui/widgets/keyboard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QWidget>

namespace keyboard {
namespace {

// Tool buttons take Space only; a focused command answers Return and Enter as well.
class ReturnPresses final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The Enter of the number pad carries KeypadModifier, so that one is allowed; with Ctrl,
        // Shift or Alt held the key passes on untouched.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        if (button->isEnabled())
            button->click();
        // Taken even when the button is disabled, or the key would travel on to the parent, where
        // a dialog may press its default button.
        return true;
    }
};

bool isEditingKey(const QKeyEvent& key) {
    for (const QKeySequence::StandardKey editing : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut,
                                                    QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll})
        if (key.matches(editing))
            return true;
    return false;
}

// Looked up at each key, so commands added after the fields count too.
bool windowHasCommandFor(const QWidget& window, const QKeySequence& key) {
    for (const QAction* action : window.findChildren<QAction*>())
        if (action->isEnabled() && action->shortcuts().contains(key))
            return true;
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>())
        if (shortcut->isEnabled() && shortcut->keys().contains(key))
            return true;
    return false;
}

class CommandKeysToWindow final : public QObject {
public:
    explicit CommandKeysToWindow(QWidget& window) : QObject(&window), window_(window) {}

    // Left unaccepted, the override lets the window's shortcut have the key.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // With a window action on Ctrl+E the result is true and the field never gets to claim the
        // key; Ctrl+C gives false even if an action has it.
        return !isEditingKey(*key) && windowHasCommandFor(window_, QKeySequence(key->keyCombination()));
    }

private:
    const QWidget& window_;
};

class FocusOnShow final : public QObject {
public:
    // Keeps a reference, so the field must live as long as the window can still be shown.
    FocusOnShow(QWidget& first, QObject* parent) : QObject(parent), first_(first) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            first_.setFocus(Qt::ActiveWindowFocusReason);
        return false;
    }

private:
    QWidget& first_;
};

void pressOn(QWidget& window, const QKeySequence& key, QAbstractButton& button) {
    auto* shortcut = new QShortcut(key, &window);
    shortcut->setContext(Qt::WindowShortcut);
    // The button is the connection's context: once it is destroyed the lambda is no longer called,
    // so its reference cannot dangle.
    QObject::connect(shortcut, &QShortcut::activated, &button, [&button] {
        if (button.isEnabled() && button.isVisible())
            button.click();
    });
}

}  // namespace

void makeFocusable(QAbstractButton& button) {
    // Tab only: a click leaves the focus in the field the user was typing in.
    button.setFocusPolicy(Qt::TabFocus);
    button.installEventFilter(new ReturnPresses(&button));
}

void addShortcut(QAbstractButton& button, const QKeySequence& key) {
    // The window is looked up now, so the button must already stand in it; a button without a
    // parent is its own window.
    pressOn(*button.window(), key, button);
    button.setToolTip(hintWithKey(button.toolTip(), key));
}

void closeOnEscape(QWidget& window, QAbstractButton& leave) { pressOn(window, QKeySequence(Qt::Key_Escape), leave); }

void leaveCommandKeysToWindow(QWidget& window) {
    // One filter serves the fields that exist at this call; fields added later keep their keys.
    auto* filter = new CommandKeysToWindow(window);
    // A number field answers for its line edit, which never sees the key first.
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        field->installEventFilter(filter);
    for (QAbstractSpinBox* field : window.findChildren<QAbstractSpinBox*>())
        field->installEventFilter(filter);
}

void focusOnShow(QWidget& window, QWidget& first) { window.installEventFilter(new FocusOnShow(first, &window)); }

QString hintWithKey(const QString& hint, const QKeySequence& key) {
    const QString name = key.toString(QKeySequence::NativeText);
    return hint.isEmpty() ? name : hint + QStringLiteral(" (") + name + QLatin1Char(')');
}

}  // namespace keyboard
