#pragma once

#include "Features/ScreenText/CaptureFollowUp.h"
#include "UI/Kit/NonActivatingPanel.h"
#include "UI/Kit/WindowRoom.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;

namespace Platform {
class OwnWindows;
}

namespace Features::ScreenText {

// The small card a finished screenshot shows by default: its thumbnail to
// drag away, a close button and six follow-ups. It never takes focus, shows
// on every desktop above other windows in the bottom-right corner of the
// screen under the pointer, and goes after 8 s unless the pointer rests on
// it, as the pointer's place says when the wait ends. One card, reused. GUI
// thread.
class CaptureActionsPanel : public UI::NonActivatingPanel {
    Q_OBJECT

public:
    static constexpr int cardWidth = 300;
    static constexpr int cardHeight = 236;
    static constexpr int inset = 16;
    static constexpr int dismissMilliseconds = 8000;

    // `choose` runs after the card hid, with the capture and the follow-up;
    // `fillMenu` fills the right-click menu.
    CaptureActionsPanel(Platform::OwnWindows& windows, std::function<void(const QString& path, CaptureFollowUp followUp)> choose,
                        std::function<void(QMenu& menu)> fillMenu, bool canPin, bool canAnnotate,
                        UI::WindowRoom room = {}, QWidget* parent = nullptr);

    void showCapture(const QString& path);
    void dismiss();

    const std::optional<QString>& current() const { return m_current; }
    bool hasThumbnail() const;
    const QTimer& dismissTimer() const { return m_dismissTimer; }
    QPushButton* button(CaptureFollowUp followUp) const;

    // The card's place: 16 px in from the bottom-right corner of `room` (the
    // work area of the screen under the pointer, clear of the tray icon).
    static QRect frameIn(const QRect& room);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void dismissUnlessPointedAt();
    void choose(std::optional<CaptureFollowUp> followUp);

    std::function<void(const QString&, CaptureFollowUp)> m_choose;
    std::function<void(QMenu&)> m_fillMenu;
    const UI::WindowRoom m_room;
    std::optional<QString> m_current;
    QTimer m_dismissTimer;
    QLabel* m_thumbnail = nullptr;
    QList<std::pair<CaptureFollowUp, QPushButton*>> m_buttons;
};

} // namespace Features::ScreenText
