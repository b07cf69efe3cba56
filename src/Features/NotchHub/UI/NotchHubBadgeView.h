#pragma once

#include "Features/NotchHub/NotchHubModel.h"

#include <QWidget>

namespace Features::NotchHub {

// The level badge of the pill: the symbol in its tint, then the message on
// one line, shortened in the middle; 30 high.
class NotchHubBadgeView : public QWidget {
    Q_OBJECT
public:
    explicit NotchHubBadgeView(NotchHubModel::Badge badge, QWidget* parent = nullptr);

    void setBadge(NotchHubModel::Badge badge);
    const NotchHubModel::Badge& badge() const { return m_badge; }

    QSize sizeHint() const override { return {200, 30}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NotchHubModel::Badge m_badge;
};

} // namespace Features::NotchHub
