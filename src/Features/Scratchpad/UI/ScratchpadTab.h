#pragma once

#include <QUuid>
#include <QWidget>

class QToolButton;

namespace Features::Scratchpad {

// One note's tab: its title, which selects it, and a close button, on a
// rounded tint while it is the selected note.
class ScratchpadTab : public QWidget {
    Q_OBJECT
public:
    ScratchpadTab(const QUuid& id, QWidget* parent = nullptr);

    const QUuid& id() const { return m_id; }
    void setTitle(const QString& title);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QToolButton* titleButton() const { return m_title; }
    QToolButton* closeButton() const { return m_close; }

signals:
    void chosen(const QUuid& id);
    void closeRequested(const QUuid& id);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QUuid m_id;
    QToolButton* m_title;
    QToolButton* m_close;
    bool m_selected = false;
};

} // namespace Features::Scratchpad
