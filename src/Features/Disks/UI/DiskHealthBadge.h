#pragma once

#include <QWidget>

class QLabel;

namespace UI {
class ColourDot;
}

namespace Features::Disks {

struct DiskHealth;

// A drive's health at a glance: a dot and "Check" in orange or "Healthy" in
// green on a faint capsule of the same colour, with the drive's report as
// its tooltip.
class DiskHealthBadge : public QWidget {
public:
    explicit DiskHealthBadge(QWidget* parent = nullptr);

    void display(const DiskHealth& health);
    QString text() const;
    QColor tint() const { return m_tint; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    UI::ColourDot* m_dot;
    QLabel* m_word;
    QColor m_tint;
};

} // namespace Features::Disks
