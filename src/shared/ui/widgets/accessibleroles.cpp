/*
 * Changes what screen readers are told about chosen widgets. The setters leave dynamic properties
 * on a widget, and the factory given to Qt by install() reads them when an accessible interface is
 * first requested. Qt keeps that interface, so a property set later may have no effect.
 */
#include "shared/ui/widgets/accessibleroles.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace accessibleroles {
namespace {

constexpr char roleProperty[] = "accessibleroles.role";
constexpr char hiddenProperty[] = "accessibleroles.hidden";

// Stays in the accessibility tree but reports itself invisible, unfocusable and without role or
// text.
class Unseen final : public QAccessibleWidget {
public:
    explicit Unseen(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}

    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.focusable = false;
        return state;
    }
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Null means "not mine": Qt then goes on to its other factories and its built-in choice.
    if (!widget)
        return nullptr;
    // Tested first, so a hidden widget stays hidden even if it was also given a role.
    if (widget->property(hiddenProperty).toBool())
        return new Unseen(widget);
    if (const QVariant role = widget->property(roleProperty); role.isValid())
        return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
    // Qt asks for each class from the most derived up; a plain QWidget is its last guess.
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget,
                                     widget->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
    return nullptr;
}

}  // namespace

void install() { QAccessible::installFactory(interfaceFor); }

void setRole(QWidget& widget, QAccessible::Role role) { widget.setProperty(roleProperty, static_cast<int>(role)); }

void hideFromScreenReader(QWidget& widget) { widget.setProperty(hiddenProperty, true); }

}  // namespace accessibleroles
