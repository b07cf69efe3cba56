#pragma once

#include "UI/Settings/ShortcutRecorderMaker.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Features::Windows {

class WindowService;

// The Windows pane's shortcut sections: filling the screen, snapping with
// the suggested set and Clear All, and moving to another display. Built
// again whenever the service stores shortcuts of its own, so every recorder
// shows what is stored.
class WindowShortcutsSettingsSections : public QWidget {
    Q_OBJECT
public:
    WindowShortcutsSettingsSections(WindowService& service, UI::KeyedRecorder recorder,
                                    std::function<int()> displayCount, QWidget* parent = nullptr);

    // "… 1 display attached now." and the plural for any other count.
    static QString displaysFooter(int displays);
    static QStringList labels();

    QPushButton* suggestButton() const { return m_suggest; }
    QPushButton* clearButton() const { return m_clear; }
    QString errorText() const;
    QString displaysFooterText() const;

private:
    void build();
    void showServiceState();

    WindowService& m_service;
    UI::KeyedRecorder m_recorder;
    std::function<int()> m_displayCount;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_sections = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_refused = nullptr;
    QString m_displaysFooterText;
    QPushButton* m_suggest = nullptr;
    QPushButton* m_clear = nullptr;
};

} // namespace Features::Windows
