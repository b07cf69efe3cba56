#pragma once

#include <QWidget>

class QLabel;

namespace Features::Storage {

// One line of a side panel: a dimmed label, then its value at the far end.
class DiskFact : public QWidget {
public:
    DiskFact(const QString& label, const QString& value, QWidget* parent = nullptr);

    QString label() const;
    QString value() const;
    void setValue(const QString& value);

private:
    QLabel* m_label;
    QLabel* m_value;
};

} // namespace Features::Storage
