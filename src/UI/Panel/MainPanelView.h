#pragma once

#include "Core/Settings/Records/PanelSection.h"
#include "Shell/MainWindow/MainDestination.h"
#include "UI/Panel/PanelHomeView.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QScrollArea;

namespace Core {
class Defaults;
}

namespace UI {

class PanelMenuRow;

// The panel's card: a header with Back and the open section's title while a
// section is open; a scrolling middle with the home grid, the open section
// (or its own empty state while its feature is missing), or a card saying no
// section is on; and the footer's four rows. Which page shows lives in the
// panel model; every way out of the panel is one of the actions.
class MainPanelView : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(std::optional<Shell::MainDestination>)> openMainWindow;
        std::function<void()> openPalette;
        std::function<void()> showSettings;
        std::function<void()> customisePanel;
        std::function<void()> quit;
    };

    // The card's corners; the panel's window is cut to them where it cannot
    // show through.
    static constexpr qreal cardRadius = 16;

    MainPanelView(Shell::MainPanelModel& model, const Shell::Contributions& contributions, const Core::Defaults& defaults,
                  Shell::PanelDisplayModel& display, Shell::PanelSoundModel& sound, Platform::AudioOutputDevices& outputs,
                  PanelHomeView::Hooks homeHooks, Actions actions, QWidget* parent = nullptr);
    ~MainPanelView() override;

    // Nothing while the home page shows.
    QWidget* header() const;
    QAbstractButton* backButton() const { return m_back; }
    QLabel* titleLabel() const { return m_title; }
    QScrollArea* middle() const { return m_middle; }
    // What the middle shows now: the home grid, a section or the empty card.
    QWidget* page() const { return m_page; }
    PanelHomeView* home() const { return qobject_cast<PanelHomeView*>(m_page.data()); }
    QList<PanelMenuRow*> footerRows() const { return m_rows; }

    // Keeps the scrolling middle short enough for the whole card to fit the
    // usable area of the screen it shows on; until told, the main screen's.
    void fitToWorkArea(const QRect& usable);

    // A section's view from its feature, or its empty state while no
    // feature brings it; `openMainWindow` is the way out a section may take.
    static QWidget* sectionView(const Shell::Contributions& contributions, Core::PanelSection section,
                                const std::function<void(std::optional<Shell::MainDestination>)>& openMainWindow = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeFooter();
    QWidget* makeNothingChosen();
    bool isWholeWindow() const;
    void showPage();
    void fitMiddle();
    int chromeHeight() const;
    void updateRows();

    Shell::MainPanelModel& m_model;
    const Shell::Contributions& m_contributions;
    const Shell::PanelSectionDescriptions m_descriptions;
    const Core::Defaults& m_defaults;
    Shell::PanelDisplayModel& m_display;
    Shell::PanelSoundModel& m_sound;
    Platform::AudioOutputDevices& m_outputs;
    PanelHomeView::Hooks m_homeHooks;
    Actions m_actions;
    QWidget* m_header = nullptr;
    QAbstractButton* m_back = nullptr;
    QLabel* m_title = nullptr;
    QScrollArea* m_middle = nullptr;
    QWidget* m_footer = nullptr;
    std::optional<int> m_usableHeight;
    QPointer<QWidget> m_page;
    QList<PanelMenuRow*> m_rows;
};

} // namespace UI
