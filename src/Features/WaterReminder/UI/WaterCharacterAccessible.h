#pragma once

#include <QAccessibleWidget>

namespace Features::WaterReminder {

// The figure for assistive technologies: a button whose press says one
// drank, with "Drank" and "Dismiss" as actions of their own.
class WaterCharacterAccessible : public QAccessibleWidget {
public:
    explicit WaterCharacterAccessible(QWidget* view);

    static QAccessibleInterface* factory(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    static QString drankAction() { return QStringLiteral("Drank"); }
    static QString dismissAction() { return QStringLiteral("Dismiss"); }
};

} // namespace Features::WaterReminder
