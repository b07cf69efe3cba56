#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace UI {

class DiskBadge;

// A titled card of the main window's pages: a header with a symbol, a title
// and, at its right end, an optional badge; the content below; all on a faint
// rounded plate as wide as the space offered.
class PageCard : public QWidget {
public:
    PageCard(const QString& title, const QString& symbol, const std::optional<QString>& badge, const QColor& badgeTint,
              QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    // Nothing without a badge.
    DiskBadge* badge() const { return m_badge; }
    QWidget* header() const { return m_header; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_header;
    QWidget* m_content;
    DiskBadge* m_badge = nullptr;
};

} // namespace UI
