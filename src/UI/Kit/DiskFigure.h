#pragma once

#include <QWidget>

class QLabel;

namespace UI {

// A large figure with its unit after it at half the size, dimmed: "4.2" "GB".
class DiskFigure : public QWidget {
public:
    struct Parts {
        QString value;
        QString unit;
        bool operator==(const Parts&) const = default;
    };

    DiskFigure(const QString& value, const QString& unit, int size, QWidget* parent = nullptr);
    // A byte count as the pages write it, a negative one as 0.
    static DiskFigure* ofBytes(qint64 bytes, int size, QWidget* parent = nullptr);

    void setParts(const Parts& parts);
    QString value() const;
    QString unit() const;

    // A formatted size split at its last space; all value when it has none.
    static Parts split(const QString& text);
    static Parts bytes(qint64 bytes);

private:
    QLabel* m_value;
    QLabel* m_unit;
};

} // namespace UI
