#pragma once

#include "Core/Settings/Records/PanelSection.h"
#include "Shell/Hub/PanelSectionDescriptions.h"
#include "Shell/Panel/PanelSlider.h"
#include "Shell/Panel/PanelTileMove.h"
#include "Shell/Panel/PanelTileState.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class QGridLayout;
class QVBoxLayout;
class QMenu;

namespace Platform {
class AudioOutputDevices;
class AudioOutputWatch;
}

namespace Shell {
class Contributions;
class MainPanelModel;
class PanelDisplayModel;
class PanelSoundModel;
}

namespace UI {

class ModuleTile;
class SliderModule;

// The panel's home page: the display slider when allowed and a display can
// be adjusted, the sound slider when allowed and a device can be set (following the output while shown), then a two-column grid with a tile per shown section. A click opens a
// section; a drag reorders the tiles; a tile's or slider's context menu opens,
// moves, hides or leads to the customisation. Lines come from the sections'
// features, or the section's own line while its service is missing.
class PanelHomeView : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(Core::PanelSection)> open;
        std::function<void()> customise;
        std::function<void(Core::PanelSection)> hide;
        std::function<void(Shell::PanelSlider)> hideSlider;
        std::function<void(Core::PanelSection, Shell::PanelTileMove)> move;
        std::function<void(const QList<Core::PanelSection>&)> reorder;
        // The monotonic clock the drag is timed on.
        std::function<std::chrono::steady_clock::time_point()> now;
    };

    static constexpr int columns = 2;
    static constexpr int spacing = 10;
    static constexpr int dragThreshold = 4;
    // A click this soon after a drag ended belongs to the drag.
    static constexpr std::chrono::milliseconds clickAfterDrag{300};

    PanelHomeView(Shell::MainPanelModel& model, const Shell::Contributions& contributions,
                  Shell::PanelDisplayModel& display, Shell::PanelSoundModel& sound,
                  Platform::AudioOutputDevices& outputs, Hooks hooks, QWidget* parent = nullptr);
    ~PanelHomeView() override;

    QList<Core::PanelSection> sections() const;
    ModuleTile* tile(Core::PanelSection section) const { return m_tiles.value(section); }
    // Nothing while the slider is not shown.
    SliderModule* displaySlider() const { return m_displaySlider; }
    SliderModule* soundSlider() const { return m_soundSlider; }
    Shell::PanelTileState tileState(Core::PanelSection section) const;
    // The menus the tile and the sliders offer, built as they open.
    QMenu* tileMenu(Core::PanelSection section, QWidget* parent);
    QMenu* sliderMenu(Shell::PanelSlider slider, QWidget* parent);
    // A section's service published: on screen every line is read again,
    // off screen once it shows again.
    void tilesMayHaveChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showDisplay();
    void showSound();
    SliderModule* makeSlider(Shell::PanelSlider kind, const QString& title, const QString& symbol,
                             const std::optional<QString>& detail);
    void refreshTiles();
    // Starts or stops the readings the shown tiles keep fresh while on screen.
    void readTiles(bool reading);
    void buildTiles();
    void placeTiles();
    void clicked(Core::PanelSection section);
    void addHideAndCustomise(QMenu* menu, const std::function<void()>& hide);
    bool followDrag(Core::PanelSection section, ModuleTile* tile, QEvent* event);
    void showFloatingTile();
    void recordFrames();

    Shell::MainPanelModel& m_model;
    const Shell::Contributions& m_contributions;
    const Shell::PanelSectionDescriptions m_descriptions;
    Shell::PanelDisplayModel& m_display;
    Shell::PanelSoundModel& m_sound;
    Platform::AudioOutputDevices& m_outputs;
    Hooks m_hooks;
    QList<Core::PanelSection> m_sections;
    QHash<Core::PanelSection, ModuleTile*> m_tiles;
    QGridLayout* m_grid = nullptr;
    QWidget* m_gridArea = nullptr;
    SliderModule* m_displaySlider = nullptr;
    SliderModule* m_soundSlider = nullptr;
    ModuleTile* m_floating = nullptr;
    QVBoxLayout* m_stack = nullptr;
    QPoint m_pressAt;
    bool m_tilesStale = false;
    // Kept while shown: the sound slider follows the server's changes.
    std::unique_ptr<Platform::AudioOutputWatch> m_soundWatch;
};

} // namespace UI
