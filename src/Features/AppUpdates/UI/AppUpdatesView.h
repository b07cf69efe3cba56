#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace UI {
class RefreshToolbarButton;
}

namespace Features::AppUpdates {

class AppUpdateService;

// The Applications page's Updates tab: what the last check found, grouped by
// where each update comes from, each with the one action that hands it
// there. It starts a check only when its button is pressed.
class AppUpdatesView : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const QString& token)> upgradeCask; // then the Homebrew page opens
        std::function<void(const QString& address)> openAddress;
    };

    AppUpdatesView(AppUpdateService& service, Actions actions, QWidget* parent = nullptr);
    ~AppUpdatesView() override;

    UI::RefreshToolbarButton* checkButton() const { return m_check; }
    void setShowsOthers(bool shown);

private:
    void rebuild();

    AppUpdateService& m_service;
    Actions m_actions;
    bool m_showsOthers = false;
    QVBoxLayout* m_column;
    QPointer<UI::RefreshToolbarButton> m_check;
};

} // namespace Features::AppUpdates
