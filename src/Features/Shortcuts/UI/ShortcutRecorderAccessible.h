#pragma once

#include <QAccessibleWidget>

namespace Features::Shortcuts {

class ShortcutRecorderField;

// The recorder for assistive technologies: a button named by its label whose
// value is the keys (or "Recording", "Not set") with any problem, whose press
// starts recording, and which offers "Clear shortcut" while a shortcut is set.
class ShortcutRecorderAccessible : public QAccessibleWidget {
public:
    static const QString clearAction;

    explicit ShortcutRecorderAccessible(ShortcutRecorderField* field);

    // Installed once; gives this interface for recorder fields only.
    static QAccessibleInterface* factory(const QString& className, QObject* object);

    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    ShortcutRecorderField* field() const;
};

} // namespace Features::Shortcuts
