#pragma once

#include "Features/Input/IgnoredApp.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace Features::Input {

// An editable list of apps: the apps by name (several can be chosen and
// removed at once), or a line while none is listed, with Add… and Remove.
// Every change is handed over whole, once.
class AppListEditor : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        std::function<QList<IgnoredApp>()> apps;
        std::function<void(const QList<IgnoredApp>&)> setApps;
        // Lets the person pick an installed app: its id, or none.
        std::function<std::optional<IgnoredApp>(QWidget* parent)> chooseApp;
        QString empty;
    };

    explicit AppListEditor(Parts parts, QWidget* parent = nullptr);

    void setEmptyText(const QString& text);
    void refresh();
    void add();
    void removeSelected();
    QListWidget* list() const { return m_list; }
    QLabel* emptyLine() const { return m_empty; }
    QPushButton* removeButton() const { return m_remove; }

private:
    Parts m_parts;
    QListWidget* m_list = nullptr;
    QLabel* m_empty = nullptr;
    QPushButton* m_remove = nullptr;
};

} // namespace Features::Input
