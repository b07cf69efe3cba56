#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"
#include "Shell/Hub/HubDestination.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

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
    // A shortcut recorder for the owner given (none for a setting of its own).
    using RecorderMaker = std::function<QWidget*(QWidget* parent, const std::optional<QString>& owner, const QString& label,
                                                 std::function<Shortcut()> read, std::function<void(const Shortcut&)> write)>;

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

private:
    QWidget* hubSection();
    QWidget* favouritesSection();
    QWidget* suggestedSection();
    QWidget* favouriteRow(const Shell::FavouriteEntry& entry, const QStringList& ids, QWidget* parent);

    std::unique_ptr<HubSettingsModel> m_model;
    Dependencies m_dependencies;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_report = nullptr;
};

} // namespace Features::Hub
