#pragma once

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace UI {

// A row of the panel's footer menu: the title, and a secondary text at the
// right end when given, 13 px; highlighted while the pointer is over it. The
// whole row, padding included, takes clicks.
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

private:
    QFont rowFont() const;

    std::optional<QString> m_trailing;
    bool m_hovering = false;
};

} // namespace UI
