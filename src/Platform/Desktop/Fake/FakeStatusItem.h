#pragma once

#include "Platform/Desktop/StatusItem.h"

namespace Platform::Fake {

// Records what the application shows; tests click it.
class FakeStatusItem : public StatusItem {
    Q_OBJECT
public:
    bool isAvailable() const override { return available; }
    void show() override { shown = true; }
    void hide() override { shown = false; }
    void setIcon(const QIcon& newIcon) override
    {
        icon = newIcon;
        ++iconChanges;
    }
    void setToolTip(const QString& text) override { toolTip = text; }
    QRect anchor() const override { return anchorRect; }
    QSize iconSize() const override { return slot; }

    void click(Click kind) { emit clicked(kind); }

    bool available = true;
    bool shown = false;
    QIcon icon;
    int iconChanges = 0;
    QString toolTip;
    QRect anchorRect{88, 0, 24, 10};
    QSize slot;
};

} // namespace Platform::Fake
