#pragma once

#include <QAccessibleWidget>

namespace UI {

class LargeTypeView;

// Large type for assistive technologies: one button labelled with the text,
// whose press and escape actions both close it.
class LargeTypeAccessible : public QAccessibleWidget {
public:
    static const QString escapeAction;

    explicit LargeTypeAccessible(LargeTypeView* view);

    // Installed once; gives this interface for large type's window only.
    static QAccessibleInterface* factory(const QString& className, QObject* object);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

} // namespace UI
