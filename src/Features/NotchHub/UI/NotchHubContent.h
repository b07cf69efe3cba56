#pragma once

#include "Shell/Services/RunningTimers.h"

#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;

namespace Features::NotchHub {

class NotchChip;
class NotchControlTile;
class NotchHubModel;
class NotchTimerBlock;

// The open pill's content: the chip row (keep awake, the input source while
// its service runs, the Shelf), the running timers, the chosen switches in
// two columns and, while a drag is over the pill, the drop hint. It reads
// the other features' states through `Sources` and redraws when they say.
class NotchHubContent : public QWidget {
    Q_OBJECT
public:
    struct Sources {
        std::function<bool()> keepAwakeActive = [] { return false; };
        std::function<std::optional<int>()> keepAwakeSeconds = [] { return std::optional<int>(); };
        std::function<void()> toggleKeepAwake = {};
        std::function<int()> shelfCount = [] { return 0; };
        // Present only while the input-source service runs: the current
        // source's abbreviation and name, either absent when none is current.
        std::function<std::optional<std::pair<std::optional<QString>, std::optional<QString>>>()> input =
            [] { return std::optional<std::pair<std::optional<QString>, std::optional<QString>>>(); };
        std::function<QList<Shell::RunningTimers::Line>()> timerRows = [] { return QList<Shell::RunningTimers::Line>(); };
        // Calls `changed`, within `context`'s life, whenever any of the above may have changed.
        std::function<void(QObject* context, std::function<void()> changed)> watch = {};
    };

    // The running timers it has room for, countdowns first.
    static constexpr int mostTimerRows = 3;

    NotchHubContent(NotchHubModel& model, Sources sources, QWidget* parent = nullptr);

    NotchChip* keepAwakeChip() const { return m_keepAwake; }
    NotchChip* inputChip() const { return m_input; }
    NotchChip* shelfChip() const { return m_shelf; }
    NotchTimerBlock* timerBlock() const { return m_timers; }
    QList<NotchControlTile*> tiles() const { return m_tiles; }
    QWidget* dropHint() const { return m_dropHint; }

    void refresh();

private:
    void refreshTiles();

    NotchHubModel& m_model;
    Sources m_sources;
    NotchChip* m_keepAwake;
    NotchChip* m_input = nullptr;
    NotchChip* m_shelf;
    NotchTimerBlock* m_timers;
    QWidget* m_grid;
    QGridLayout* m_gridLayout;
    QList<NotchControlTile*> m_tiles;
    QStringList m_tileIds;
    QWidget* m_dropHint;
};

} // namespace Features::NotchHub
