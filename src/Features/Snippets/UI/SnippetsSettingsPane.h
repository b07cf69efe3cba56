#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;

namespace Features::Snippets {

class SnippetService;

// The Snippets pane: the switch that starts and stops expansion, the way to
// the snippet manager, and at most one note while the switch is on: the
// Accessibility note when that is missing, else the service's start error.
// Permission and error are read each time the pane is drawn.
class SnippetsSettingsPane : public QWidget {
    Q_OBJECT
public:
    enum class Note { none, permission, startError };

    struct Parts {
        SnippetService& service;
        std::function<bool()> accessibilityTrusted;
        std::function<void()> editSnippets = {};
        std::function<void()> openPermissions = {};
    };

    explicit SnippetsSettingsPane(Parts parts, QWidget* parent = nullptr);

    static Note note(bool switchedOn, bool trusted, const std::optional<QString>& startError);
    static QStringList labels();

    QCheckBox* toggle() const { return m_switch; }
    QWidget* permissionNote() const { return m_permission; }
    QLabel* errorNote() const { return m_error; }

private:
    void redraw();

    Parts m_parts;
    QCheckBox* m_switch = nullptr;
    QWidget* m_permission = nullptr;
    QLabel* m_error = nullptr;
};

} // namespace Features::Snippets
