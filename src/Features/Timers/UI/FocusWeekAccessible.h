#pragma once

#include <QAccessibleWidget>

namespace Features::Timers {

// The focus week for assistive technologies: a group whose one action
// forgets the recorded sessions, offered whether or not there are any.
class FocusWeekAccessible : public QAccessibleWidget {
public:
    explicit FocusWeekAccessible(QWidget* row);

    // Gives this interface for the focus week row only.
    static QAccessibleInterface* factory(const QString& className, QObject* object);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

} // namespace Features::Timers
