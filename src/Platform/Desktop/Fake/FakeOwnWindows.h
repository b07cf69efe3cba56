#pragma once

#include "Platform/Desktop/Windows/OwnWindows.h"

#include <QHash>
#include <QRegion>
#include <QSet>

#include <optional>

namespace Platform::Fake {

// Answers as set; remembers what was asked of each window. Off X11, as
// offscreen tests are: every focus counts as lost and as held.
class FakeOwnWindows : public OwnWindows {
public:
    struct Proportions {
        QSize minimum;
        QSizeF aspect;
    };

    QHash<quint64, QRegion> shapes;
    // How often each window was asked out of the window lists, as what.
    QHash<quint64, int> outOfWindowListsAsks;
    QHash<quint64, Kind> kinds;
    QSet<quint64> onEveryDesktop;
    QHash<quint64, Layer> everyDesktop;
    QHash<quint64, Proportions> proportions;
    QSet<quint64> followedFocus;
    // Answers of `hasLostFocus` and `hasInputFocus`; true for a window not set.
    QHash<quint64, bool> lostFocus;
    QHash<quint64, bool> inputFocus;
    // Whether a grab is given; off X11 none is.
    bool pointerFree = false;
    std::optional<quint64> pointerHeldFor;

    void setShape(quint64 window, const QRegion& shape) override { shapes.insert(window, shape); }
    void keepOutOfWindowLists(quint64 window, Kind kind) override
    {
        ++outOfWindowListsAsks[window];
        kinds.insert(window, kind);
    }
    void keepOnEveryDesktop(quint64 window) override { onEveryDesktop.insert(window); }
    void keepOnEveryDesktop(quint64 window, Layer layer) override { everyDesktop.insert(window, layer); }
    void keepProportions(quint64 window, QSize minimum, QSizeF aspect) override
    {
        proportions.insert(window, {minimum, aspect});
    }
    void followFocus(quint64 window) override { followedFocus.insert(window); }
    bool hasLostFocus(quint64 window) const override { return lostFocus.value(window, true); }
    bool hasInputFocus(quint64 window) const override { return inputFocus.value(window, true); }
    bool grabPointer(quint64 window) override
    {
        if (pointerFree)
            pointerHeldFor = window;
        return pointerFree;
    }
    void letPointerGo() override { pointerHeldFor.reset(); }
};

} // namespace Platform::Fake
