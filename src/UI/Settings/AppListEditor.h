#pragma once

#include "Shell/Settings/IgnoredApp.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace UI {

// An editable list of apps: the apps by name (several can be chosen and
// removed at once), or a line while none is listed, with Add… and Remove.
// Every change is handed over whole, once.
class AppListEditor : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        std::function<QList<Shell::IgnoredApp>()> apps;
        std::function<void(const QList<Shell::IgnoredApp>&)> setApps;
        // Lets the person pick an installed app: its id, or none.
        std::function<std::optional<Shell::IgnoredApp>(QWidget* parent)> chooseApp;
        QString empty;
    };

    explicit AppListEditor(Parts parts, QWidget* parent = nullptr);

    // Asks for one of `installed` by name, in a modal list sorted by name;
    // none when cancelled.
    struct ChooserTexts {
        QString title = QStringLiteral("Choose an App");
        QString label = QStringLiteral("App");
        QString button = {};
    };
    static std::optional<Shell::IgnoredApp> chooseInstalled(QWidget* parent, QList<Shell::IgnoredApp> installed,
                                                            const ChooserTexts& texts);
    static std::optional<Shell::IgnoredApp> chooseInstalled(QWidget* parent, QList<Shell::IgnoredApp> installed)
    {
        return chooseInstalled(parent, std::move(installed), ChooserTexts{});
    }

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

} // namespace UI
