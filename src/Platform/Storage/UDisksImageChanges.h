#pragma once

#include <QObject>

#include <functional>

namespace Platform::Linux {

// Receives udisks2's signals of new devices and changed mount points and
// passes them on; ends with its parent.
class UDisksImageChanges : public QObject {
    Q_OBJECT
public:
    UDisksImageChanges(std::function<void()> changed, QObject* parent)
        : QObject(parent)
        , m_changed(std::move(changed))
    {
    }

public slots:
    void relay() { m_changed(); }

private:
    std::function<void()> m_changed;
};

} // namespace Platform::Linux
