#pragma once

#include "Features/NotchHub/NotchHubMachine.h"
#include "Features/NotchHub/NotchHubModel.h"
#include "Features/NotchHub/NotchScreen.h"
#include "Features/NotchHub/NotchSpaceStatus.h"

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QMimeData;
class QWidget;

namespace Core {
class SettingsRules;
}

namespace Platform {
class OwnWindows;
class PillStacking;
}

namespace UI {
class HUD;
}

namespace Features::NotchHub {

class NotchHubPanel;

// Runs the pill: starts and stops it with "notchHub.enabled", owns its
// window while it runs, keeps that above the others, feeds the hover machine
// and runs its timers, sizes and places the window for each phase, hides it
// while the app in front fills the pill's screen, and takes the volume,
// brightness and microphone messages from the HUD as a badge. GUI thread;
// every timer is a single shot that carries its generation.
class NotchHubController : public QObject {
    Q_OBJECT
public:
    struct Environment {
        Core::SettingsRules& rules;
        Platform::PillStacking& stacking;
        // Cuts the pill's window to its shape where nothing shows through.
        Platform::OwnWindows& windows;
        UI::HUD& hud;
        // Every screen, primary first, and the primary's bottom edge in
        // Qt's coordinates (the turn between them and the hub's).
        std::function<QList<NotchScreen>()> screens;
        std::function<double()> primaryBottom;
        // Whether the app in front covers this rectangle of root pixels;
        // nothing when no app is in front or this one is.
        std::function<std::optional<bool>(const QRectF& screen)> frontCovers;
        // The catalogue's switches for stored ids, in their order.
        std::function<QList<Shell::Control>(const QStringList& ids)> controls;
        // A new open content over the model; parentless.
        std::function<QWidget*(NotchHubModel& model)> expandedContent;
        // Whether the Shelf takes what a drag carries, and putting a drop
        // on it: how many Shelf entries it gave.
        std::function<bool(const QMimeData& drop)> shelfAccepts = {};
        std::function<int(const QMimeData& drop)> addToShelf = {};
        std::function<void()> openShelf = {};
        std::function<void()> openSettings = {};
        // Whether the desktop shows through windows.
        std::function<bool()> seeThrough = [] { return true; };
    };

    static inline const QString title = QStringLiteral("Notch Hub");

    explicit NotchHubController(Environment environment, QObject* parent = nullptr);
    ~NotchHubController() override;

    NotchHubModel& model() { return m_model; }
    bool isRunning() const { return m_isRunning; }
    const NotchSpaceStatus& spaceStatus() const { return m_spaceStatus; }
    bool isHiddenForFullScreen() const { return m_isHiddenForFullScreen; }
    const NotchHubMachine& machine() const { return m_machine; }
    double expandedHeight() const { return m_expandedHeight; }
    // The window while the hub runs.
    QWidget* panel() const;
    // The resting rectangle of the last layout (y upwards).
    const QRectF& notch() const { return m_notch; }

    // Follows "notchHub.enabled": starts a stopped hub, judges full screen
    // again in a running one, stops one switched off.
    void apply();
    void stop();
    void evaluateFullScreen();
    void layout();
    void send(const NotchHubMachine::Event& event);
    // Offers a HUD message as a level badge; true when the pill shows it.
    bool showBadge(const QString& text, const QString& symbol, const QColor& tint);
    void setDropTargeted(bool on);
    // Whether a drag carries anything for the Shelf.
    bool acceptsDrop(const QMimeData& data) const;
    // Hands a drop to the Shelf; how many Shelf entries it gave.
    int acceptDrop(const QMimeData& data);

private:
    void start();
    void observe();
    void applyFrame();
    void judgeFullScreen();
    void prepareExpanded();
    double measureExpanded();
    void bringToFront();

    Environment m_environment;
    NotchHubModel m_model;
    bool m_isRunning = false;
    NotchSpaceStatus m_spaceStatus;
    bool m_isHiddenForFullScreen = false;
    std::unique_ptr<NotchHubPanel> m_panel;
    std::unique_ptr<NotchHubPanel> m_closing;
    NotchHubMachine m_machine;
    std::optional<NotchScreen> m_screen;
    QRectF m_notch;
    double m_expandedHeight = 160;
    QList<QMetaObject::Connection> m_observers;
    qint64 m_fullScreenCheckGeneration = 0;
    // Counts the starts; the machine's timers carry it with their generation.
    qint64 m_run = 0;
};

} // namespace Features::NotchHub
