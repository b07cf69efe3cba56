#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace Platform {

// Pointer acceleration of each mouse, touchpads never included. A pointer is
// named by vendor:product:name, which stays the same across plugging in.
class PointerAcceleration : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isAvailable() const = 0;
    // The mice present now.
    virtual std::vector<QString> mice() const = 0;
    // 1 while the mouse moves flat (no acceleration), 0 while it accelerates;
    // none when it has no such setting.
    virtual std::optional<int> linearScaling(const QString& mouse) const = 0;
    // False when the mouse refused.
    virtual bool setLinearScaling(const QString& mouse, int value) = 0;

signals:
    // A pointing device was plugged in.
    void deviceAttached();
};

} // namespace Platform
