#pragma once

#include <QAbstractButton>
#include <QPixmap>

#include <functional>
#include <optional>

namespace UI {

// A row of the panel's footer menu: the title, and a secondary text at the
// right end when given, 13 px; highlighted while the pointer is over it. The
// whole row, padding included, takes clicks. Its lines are drawn once per
// text, size and colours and then only copied, as the footer repaints each
// time the panel opens.
class PanelMenuRow : public QAbstractButton {
public:
    PanelMenuRow(const QString& title, const std::optional<QString>& trailing, std::function<void()> action,
                 QWidget* parent = nullptr);

    std::optional<QString> trailing() const { return m_trailing; }
    bool hovering() const { return m_hovering; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont rowFont() const;
    QPixmap drawnLines(qreal devicePixelRatio) const;

    std::optional<QString> m_trailing;
    bool m_hovering = false;
    // The lines as last drawn, and the title they show; null once the
    // colours or the font change.
    QPixmap m_lines;
    QString m_linesTitle;
};

} // namespace UI
