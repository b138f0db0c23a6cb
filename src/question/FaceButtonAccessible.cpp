/*
 * Gives FaceButton its accessibility interface. A factory, registered once, returns the interface
 * only for FaceButton objects. The interface reports the checkable, checked and pressed state from
 * the button, and both of its actions queue a plain click.
 */
#include "FaceButtonAccessible.h"

#include "FaceButton.h"

#include <QMetaObject>

using namespace Qt::Literals::StringLiterals;

namespace {

QAccessibleInterface* makeInterface(const QString& className, QObject* object)
{
    auto* button = qobject_cast<FaceButton*>(object);
    // Any other class name or object gets nullptr, so Qt tries its other factories and its
    // built-in interfaces.
    return className == u"FaceButton"_s && button ? new FaceButtonAccessible(button) : nullptr;
}

} // namespace

FaceButtonAccessible::FaceButtonAccessible(FaceButton* button)
    : QAccessibleWidget(button, QAccessible::Button)
{}

FaceButton* FaceButtonAccessible::button() const
{
    return static_cast<FaceButton*>(widget());
}

QAccessible::State FaceButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = button()->isCheckable();
    s.checked = button()->isChecked();
    s.pressed = button()->isDown();
    return s;
}

QStringList FaceButtonAccessible::actionNames() const
{
    // A disabled button offers no actions, so doAction ignores every name while the button is
    // disabled.
    if (!button()->isEnabled())
        return {};
    return {pressAction(), toggleAction()};
}

void FaceButtonAccessible::doAction(const QString& actionName)
{
    if (!actionNames().contains(actionName))
        return;
    // Queued, as a click of the mouse arrives: what the click opens must not run inside the
    // assistive technology's own call.
    QMetaObject::invokeMethod(button(), &QAbstractButton::click, Qt::QueuedConnection);
}

void FaceButtonAccessible::install()
{
    // The function-local static runs its initializer only once, so the factory is installed a
    // single time however many buttons are built.
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
