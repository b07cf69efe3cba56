#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"
#include "Shell/Hub/HubDestination.h"
#include "UI/Settings/ShortcutRecorderMaker.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QDropEvent;
class QLabel;
class QVBoxLayout;

namespace Shell {
struct FavouriteEntry;
}

namespace Features::Hub {

class HubSettingsModel;

// The Hub pane: the hub's own shortcut and a button that shows it, the
// favourites with their shortcuts, order and the add menu, and the
// suggested tile shortcuts with their report.
class HubSettingsView : public QWidget {
    Q_OBJECT
public:
    using Shortcut = std::optional<Core::GlobalShortcut>;
    using RecorderMaker = UI::ShortcutRecorderMaker;

    struct Dependencies {
        std::function<QList<Shell::HubDestination>()> destinations;
        std::function<QList<Shell::FavouriteEntry>()> entries;
        std::function<QStringList()> favourites;
        std::function<void(const QStringList&)> commitFavourites;
        // The binding of a palette action, none without one.
        std::function<Shortcut(const QString& id)> binding;
        std::function<bool(const QString& id)> isUnavailable;
        std::function<void()> showHub;
        RecorderMaker recorder = {};
    };

    static const QString hubFooter;
    static const QString favouritesFooter;
    static const QString suggestedFooter;

    HubSettingsView(std::unique_ptr<HubSettingsModel> model, Dependencies dependencies, QWidget* parent = nullptr);
    ~HubSettingsView() override;

    HubSettingsModel& model() const { return *m_model; }
    // Builds the sections again from the model and the stores.
    void refresh();
    QString reportText() const;

protected:
    // Drops of favourite rows on the favourites.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* hubSection();
    QWidget* favouritesSection();
    QWidget* suggestedSection();
    QWidget* favouriteRow(const Shell::FavouriteEntry& entry, const QStringList& ids, int index, QWidget* parent);
    bool dropFavourite(const QDropEvent& drop);

    std::unique_ptr<HubSettingsModel> m_model;
    Dependencies m_dependencies;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_report = nullptr;
    QWidget* m_favouritesGroup = nullptr;
    // The favourite rows as shown, and their ids.
    QList<QWidget*> m_favouriteRows;
    QStringList m_shownFavourites;
};

} // namespace Features::Hub
