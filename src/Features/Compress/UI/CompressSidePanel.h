#pragma once

#include <QWidget>

namespace Features::Compress {

// The page's right-hand column on the faint card plate, 220 to 300 wide.
class CompressSidePanel : public QWidget {
public:
    explicit CompressSidePanel(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {300, QWidget::sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Features::Compress
