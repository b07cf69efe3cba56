#pragma once

#include <QAccessibleWidget>

namespace Features::NotchHub {

class NotchHubView;

// The pill for assistive technologies: one element holding its children,
// named "Notch Hub", whose press does what a click on the pill does.
class NotchHubAccessible : public QAccessibleWidget {
public:
    explicit NotchHubAccessible(NotchHubView* view);

    // Installed once; gives this interface for the pill only.
    static QAccessibleInterface* factory(const QString& className, QObject* object);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

} // namespace Features::NotchHub
