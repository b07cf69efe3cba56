#pragma once

#include <QWidget>

class QSpinBox;

namespace Core {
class Defaults;
}

namespace Features::Timers {

// The work and break lengths of the next focus session, read from the
// settings when made and written, clamped, on every change.
class FocusLengths : public QWidget {
public:
    explicit FocusLengths(Core::Defaults& defaults, QWidget* parent = nullptr);

    QSpinBox* work() const { return m_work; }
    QSpinBox* rest() const { return m_rest; }

private:
    QSpinBox* m_work;
    QSpinBox* m_rest;
};

} // namespace Features::Timers
