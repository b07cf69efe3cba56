#pragma once

#include <QObject>
#include <QRect>

class QWidget;

namespace UI {

// Keeps a window whole inside its screen's work area once the window manager
// has put its frame around it, which Qt learns only after the first map: a
// window placed by its own size alone runs its title bar's height over the
// edge. GUI thread.
class WholeOnScreen : public QObject {
    Q_OBJECT
public:
    // Owned by `window`; fits it the first time its frame is known.
    static void keep(QWidget& window);

    // The window's own rectangle that puts `frame` (around `window`) inside
    // `workArea`: moved in, and as much smaller as the frame is larger.
    static QRect fitted(const QRect& window, const QRect& frame, const QRect& workArea);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace UI
