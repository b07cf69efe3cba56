#pragma once

#include <QWidget>

class QVBoxLayout;

namespace UI {

// The storage pages' right-hand side panel: its content stacked from the top
// on the faint card plate, 220 to 300 wide, as high as the page.
class DiskInspector : public QWidget {
public:
    static constexpr int narrowest = 220;
    static constexpr int ideal = 280;
    static constexpr int widest = 300;

    explicit DiskInspector(QWidget* parent = nullptr);

    QVBoxLayout* column() const { return m_column; }
    void addWidget(QWidget* widget);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_column;
};

} // namespace UI
