#pragma once

#include "Features/Welcome/UI/WelcomeView.h"
#include "UI/Kit/WindowRoom.h"

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace Core {
class Defaults;
}

namespace Features::Welcome {

// The one welcome window, 600 by 600: made and centred in its room at the
// first show,
// then kept with its step and choices. Finishing stores "welcome.completed",
// closes it and opens the panel; closing it by any means stores the key
// only.
class WelcomeWindowController : public QObject {
    Q_OBJECT
public:
    // `parts` makes the view's models afresh with the window; `openPanel`
    // opens the panel at its current anchor.
    WelcomeWindowController(Core::Defaults& defaults, std::function<WelcomeView::Parts(QObject* owner)> parts,
                            std::function<void()> openPanel, UI::WindowRoom room = {});
    ~WelcomeWindowController() override;

    void show();
    QWidget* window() const { return m_window.get(); }
    WelcomeView* view() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();
    void storeCompleted();

    Core::Defaults& m_defaults;
    std::function<WelcomeView::Parts(QObject* owner)> m_parts;
    std::function<void()> m_openPanel;
    UI::WindowRoom m_room;
    std::unique_ptr<QWidget> m_window;
    WelcomeView* m_view = nullptr;
};

} // namespace Features::Welcome
