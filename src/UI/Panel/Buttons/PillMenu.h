#pragma once

#include <QColor>
#include <QString>
#include <QToolButton>

#include <functional>

class QMenu;

namespace UI {

// A capsule that shows the current choice and opens a menu of what its
// caller puts in it: the title at the leading edge, cut at the tail, and our
// chevron at the trailing edge. The menu is filled afresh each time it opens.
// Its accessible name says what it chooses; its description, the choice.
class PillMenu : public QToolButton {
    Q_OBJECT
public:
    using Items = std::function<void(QMenu& menu)>;

    PillMenu(const QString& title, const QColor& tint, const QString& accessibleLabel, Items items,
             QWidget* parent = nullptr);

    const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    const QColor& tint() const { return m_tint; }
    void setTint(const QColor& tint);
    // Fills the menu now, as opening it would.
    void fillMenu();
    QMenu* pillMenu() const { return m_menu; }
    // The title as drawn in the current width.
    QString shownTitle() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int pillHeight = 24;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;
    int titleWidth() const;

    QString m_title;
    QColor m_tint;
    Items m_items;
    QMenu* m_menu;
};

} // namespace UI
