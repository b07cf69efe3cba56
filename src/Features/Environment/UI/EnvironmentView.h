#pragma once

#include "Shell/MainWindow/MainWindowNavigation.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QVBoxLayout;

namespace Features::Environment {

class EnvironmentService;

// The environment page: the tools on the login shell's PATH, that PATH's
// entries with their problems, and the local services, one mode at a time.
// It changes nothing but the clipboard and, through brew, the services brew
// runs for the person. Rows are made afresh from the service's state.
class EnvironmentView : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const QString& text)> copy;
        std::function<void(const QString& path)> reveal;
    };

    EnvironmentView(EnvironmentService& service, Shell::MainWindowNavigation& navigation, Actions actions,
                    QWidget* parent = nullptr);
    ~EnvironmentView() override;

    // Made as this view's children; the window's toolbar takes them over:
    // the mode picker in the middle, the refresh button at the end.
    QList<QWidget*> toolbarItems();
    QWidget* modePicker() const { return m_picker; }
    UI::RefreshToolbarButton* refreshButton() const { return m_refresh; }

    // Shows the mode the navigation holds (the palette may have set it).
    void showNavigationMode();

private:
    void rebuild();
    void fillHeader();
    void fillTools(QVBoxLayout* rows);
    void fillPath(QVBoxLayout* column);
    void fillServices(QVBoxLayout* column);
    void copy(const QString& text) const;

    EnvironmentService& m_service;
    Shell::MainWindowNavigation& m_navigation;
    Actions m_actions;
    QString m_home;
    QWidget* m_header;
    QWidget* m_content;
    QWidget* m_picker;
    QButtonGroup* m_modes;
    QPointer<UI::RefreshToolbarButton> m_refresh;
};

} // namespace Features::Environment
