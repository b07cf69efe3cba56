#pragma once

#include <QObject>
#include <QRect>

#include <functional>

class QWidget;

namespace UI {

// Keeps a window whole inside its screen's work area (or the room it is
// given) once the window manager has put its frame around it, which Qt
// learns only after the first map: a window placed by its own size alone
// runs its title bar's height over the edge. GUI thread.
class WholeOnScreen : public QObject {
    Q_OBJECT
public:
    // Owned by `window`; fits it the first time its frame is known, into
    // what `room` then gives, or its screen's work area where that is empty.
    // Kept again, a window has only the newest keeper.
    static void keep(QWidget& window, std::function<QRect()> room = {});

    // The window's own rectangle that puts `frame` (around `window`) inside
    // `workArea`: moved in, and as much smaller as the frame is larger.
    static QRect fitted(const QRect& window, const QRect& frame, const QRect& workArea);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WholeOnScreen(QWidget& window, std::function<QRect()> room);
    static bool hasFrame(const QWidget& window);
    void fit(QWidget& window) const;

    std::function<QRect()> m_room;
};

} // namespace UI
