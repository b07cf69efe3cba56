#pragma once

#include <QWidget>

namespace UI {

// One line of plain text that gives up width by ending in "…" rather than
// wrapping or pushing its neighbours out.
class ElidedLabel : public QWidget {
public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // The text as it fits the label's current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

} // namespace UI
