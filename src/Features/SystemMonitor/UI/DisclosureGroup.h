#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

namespace Features::SystemMonitor {

// A titled group that folds its content away; the expanded state belongs to
// whoever made it, which hears every toggle.
class DisclosureGroup : public QWidget {
    Q_OBJECT
public:
    DisclosureGroup(const QString& title, QWidget* content, bool expanded, std::function<void(bool)> toggled,
                    QWidget* parent = nullptr);

    bool isExpanded() const;
    void setExpanded(bool expanded);
    QWidget* content() const { return m_content; }

private:
    QToolButton* m_header;
    QWidget* m_content;
    std::function<void(bool)> m_toggled;
};

} // namespace Features::SystemMonitor
