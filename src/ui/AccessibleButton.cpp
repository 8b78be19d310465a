/*
 * Gives plain tool buttons an accessibility interface whose press or toggle action is a real
 * click. The installed factory builds TAccessibleToolButton only for QToolButtons without a menu;
 * every other object gets nullptr, so Qt uses its default interface for it. The interface reads
 * the checkable, checked and pressed states from the button each time it is asked, rather than
 * keeping them.
 */
#include "ui/AccessibleButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QToolButton>

namespace {

class TAccessibleToolButton final : public QAccessibleWidget {
public:
    // The role is fixed when the interface is made: a checkable button is announced as a check
    // box, any other as a button.
    explicit TAccessibleToolButton(QToolButton* button)
        : QAccessibleWidget(button, button->isCheckable() ? QAccessible::CheckBox : QAccessible::Button)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = Button()->isCheckable();
        s.checked = Button()->isChecked();
        s.pressed = Button()->isDown();
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        // Only the Name falls back to the button's text, and only when the widget has no
        // accessible name of its own.
        return t == QAccessible::Name && own.isEmpty() ? Button()->text() : own;
    }

    QStringList actionNames() const override
    {
        // The button's own action comes first: toggle for a checkable button, press otherwise.
        // Qt's actions follow it.
        return QStringList{Button()->isCheckable() ? toggleAction() : pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name != pressAction() && name != toggleAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // A disabled button ignores both actions. click() changes the check state and emits
        // clicked, which the window's handlers follow.
        if (Button()->isEnabled())
            Button()->click();
    }

private:
    QToolButton* Button() const { return static_cast<QToolButton*>(widget()); }
};

QAccessibleInterface* ToolButtonFactory(const QString& className, QObject* object)
{
    // A button with a menu keeps Qt's interface, whose action shows the menu.
    auto* button = className == QLatin1String("QToolButton") ? qobject_cast<QToolButton*>(object) : nullptr;
    return button && !button->menu() ? new TAccessibleToolButton(button) : nullptr;
}

} // namespace

void InstallAccessibleToolButtons()
{
    QAccessible::installFactory(ToolButtonFactory);
}
