#pragma once

#include <QWidget>

#include <functional>

class QProgressBar;
class QToolButton;

namespace UI {

// The pages' refresh button: a small spinner while loading, otherwise a
// button with the refresh symbol that also answers Ctrl+R.
class RefreshToolbarButton : public QWidget {
    Q_OBJECT
public:
    RefreshToolbarButton(const QString& title, std::function<void()> action, QWidget* parent = nullptr);

    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    QToolButton* button() const { return m_button; }

private:
    QToolButton* m_button;
    QProgressBar* m_spinner;
    std::function<void()> m_action;
    bool m_loading = false;
};

} // namespace UI
