#pragma once

#include "Features/Uninstaller/AppLeftover.h"
#include "Features/Uninstaller/InstalledApp.h"
#include "Features/Uninstaller/UninstallReviewModel.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Features::Uninstaller {

class UninstallerService;

// The review of the app under review: the app and what it keeps, each
// ticked or not, with what losing it costs, moved to the Trash after a
// confirmation. The host decides what closing means.
class UninstallReviewView : public QWidget {
public:
    struct Hooks {
        std::function<void(const QList<AppLeftover>&)> onTrashed = {};
        std::function<void()> onClose = {};
        // Asks before moving; true moves. Tests answer without a window.
        std::function<bool(const QString& title, QWidget* parent)> confirm = {};
        // Shows an item in the file manager.
        std::function<void(const QString& path)> reveal = {};
    };

    UninstallReviewView(UninstallerService& service, Hooks hooks, QWidget* parent = nullptr);

    QPushButton* moveButton() const { return m_move; }
    const UninstallReviewModel& ticks() const { return m_model; }
    // What the confirmation's "Move to Trash" does.
    void moveChosen();

    static bool askBeforeMoving(const QString& title, QWidget* parent);

protected:
    void keyPressEvent(class QKeyEvent* event) override;

private:
    void refresh();
    void rebuild();
    QWidget* row(const AppLeftover& item, const InstalledApp& app);
    QWidget* header(const InstalledApp& app);
    void updateFooter();

    UninstallerService& m_service;
    Hooks m_hooks;
    UninstallReviewModel m_model;
    std::optional<InstalledApp> m_shownApp;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_selected = nullptr;
    QPushButton* m_move = nullptr;
};

} // namespace Features::Uninstaller
