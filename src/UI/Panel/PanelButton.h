#pragma once

#include <QAbstractButton>

namespace UI {

// A small button inside a section view, drawn by PanelButtonStyle; the whole
// rectangle takes clicks.
class PanelButton : public QAbstractButton {
public:
    explicit PanelButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace UI
