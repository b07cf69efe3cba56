#pragma once

#include "Features/NotchHub/NotchHubPhase.h"
#include "Shell/Controls/Control.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace Features::NotchHub {

// What the pill's views draw and the hooks they act through. The controller
// writes every field and fills the hooks; the views read and call them.
// Every write announces `changed` (a write of the same value too). GUI thread.
class NotchHubModel : public QObject {
    Q_OBJECT
public:
    struct Badge {
        QString text;
        QString symbol;
        QColor tint;

        bool operator==(const Badge&) const = default;
    };

    using QObject::QObject;

    NotchHubPhase phase() const { return m_phase; }
    double bandHeight() const { return m_bandHeight; }
    bool hasNotch() const { return m_hasNotch; }
    const std::optional<Badge>& badge() const { return m_badge; }
    bool dropTargeted() const { return m_dropTargeted; }
    const QList<Shell::Control>& controls() const { return m_controls; }

    void setPhase(NotchHubPhase phase);
    void setBandHeight(double height);
    void setHasNotch(bool notch);
    void setBadge(std::optional<Badge> badge);
    void setDropTargeted(bool targeted);
    void setControls(QList<Shell::Control> controls);
    // A view announces a change the model cannot see (a switch was set).
    void announceChange() { emit changed(); }

    std::function<void()> onClick = [] {};
    std::function<void()> onOpenShelf = [] {};
    std::function<void()> onOpenSettings = [] {};

signals:
    void changed();

private:
    NotchHubPhase m_phase = NotchHubPhase::idle;
    double m_bandHeight = 32;
    bool m_hasNotch = true;
    std::optional<Badge> m_badge;
    bool m_dropTargeted = false;
    QList<Shell::Control> m_controls;
};

} // namespace Features::NotchHub
