#pragma once

#include <QAbstractButton>

namespace UI {

// A small button inside a section view, drawn by PanelButtonStyle; the whole
// rectangle takes clicks.
class PanelButton : public QAbstractButton {
public:
    explicit PanelButton(const QString& text, QWidget* parent = nullptr);

    // A system symbol drawn before the text; none by default.
    void setSymbol(const QString& symbol);
    const QString& symbol() const { return m_symbol; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
};

} // namespace UI
