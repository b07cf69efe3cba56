#pragma once

#include <QAbstractButton>

class QLabel;

namespace UI {

// A group card's header: the chevron, the group's title and its count,
// the whole row one button that collapses or expands the card.
class ControlGroupHeader : public QAbstractButton {
    Q_OBJECT
public:
    ControlGroupHeader(const QString& title, int switchedOn, int switches, bool collapsed, QWidget* parent = nullptr);

    bool isCollapsed() const { return m_collapsed; }
    QLabel* countLabel() const { return m_count; }
    // "2/6", in the accent colour while any is on.
    void showCount(int switchedOn, int switches);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    bool m_collapsed;
    QLabel* m_count;
};

} // namespace UI
