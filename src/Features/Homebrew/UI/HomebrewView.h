#pragma once

#include "Features/Homebrew/HomebrewPackage.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

namespace UI {
class RefreshToolbarButton;
}

namespace Features::Homebrew {

class HomebrewService;

// The Homebrew page: the installed formulae and casks, filtered by a search
// and to what is outdated, each upgraded or removed through the service,
// with brew's output below while a command runs. Without brew it shows only
// where it looked.
class HomebrewView : public QWidget {
    Q_OBJECT
public:
    HomebrewView(HomebrewService& service, std::function<void(const QString& address)> openAddress, QWidget* parent = nullptr);
    ~HomebrewView() override;

    // Made as this view's children; the window's toolbar takes them over.
    QList<QWidget*> toolbarItems();

    // The page's state, for the window and tests.
    void setSearch(const QString& text);
    void setShowOutdatedOnly(bool on);
    QList<HomebrewPackage> visible() const;
    // Asks before removing; `answer` stands in for the person in tests.
    void confirmUninstall(const HomebrewPackage& package, std::optional<bool> answer = std::nullopt);
    const std::optional<HomebrewPackage>& confirmingUninstall() const { return m_confirming; }

private:
    void rebuild();
    void commandChanged();
    void rebuildList();
    void showCommand();
    void scrollTranscriptToEnd();

    HomebrewService& m_service;
    std::function<void(const QString&)> m_openAddress;
    QString m_search;
    bool m_outdatedOnly = false;
    std::optional<HomebrewPackage> m_confirming;
    bool m_wasRunning = false;
    QString m_shownTranscript;

    QStackedLayout* m_stack;
    QWidget* m_missing;
    QWidget* m_page;
    QWidget* m_loading;
    QWidget* m_listArea;
    QVBoxLayout* m_rows;
    QWidget* m_output;
    QLabel* m_outputTitle;
    QWidget* m_outputSpinner;
    QPushButton* m_stop;
    QPlainTextEdit* m_transcript;
    QLabel* m_error;
    QLineEdit* m_searchField;
    QWidget* m_picker;
    QToolButton* m_all;
    QToolButton* m_outdated;
    QPointer<UI::RefreshToolbarButton> m_refresh;
    QToolButton* m_upgradeAll;
};

} // namespace Features::Homebrew
