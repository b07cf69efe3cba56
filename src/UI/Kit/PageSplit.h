#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace UI {

// Two columns side by side, aligned at the top, that drop the side column
// when the page is narrow: below `minimumWithSide` the side column is not
// built at all, and it is built afresh when the page widens again.
class PageSplit : public QWidget {
public:
    using Builder = std::function<QWidget*()>;

    PageSplit(int minimumWithSide, int spacing, QWidget* main, Builder side, QWidget* parent = nullptr);

    static bool showsSide(int offeredWidth, int minimumWithSide);

    QWidget* main() const { return m_main; }
    // Nothing while the split is narrower than `minimumWithSide`.
    QWidget* side() const { return m_side; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    void placeColumn(QWidget* column, int x, int width);

    int m_minimumWithSide;
    int m_spacing;
    QWidget* m_main;
    Builder m_buildSide;
    QPointer<QWidget> m_side;
};

} // namespace UI
