#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

namespace Features::MenuBarSections {

// Which of the other applications' status icons show: the hidden ones, and
// the always hidden ones too. Pure rules; the service would apply them.
class MenuBarSectionsState {
public:
    enum class Visibility { hidden, shown, everything };
    enum class Click { primary, optionPrimary, secondary };

    struct Screen {
        QRectF frame;
        QRectF visibleFrame;
    };

    static constexpr double recheckSeconds = 2;

    // A right click always hides; Option toggles everything; a plain click
    // toggles the hidden ones.
    static Visibility afterClick(Visibility current, Click click);
    // The reveal shortcut: shows from hidden, hides from anything else.
    static Visibility afterShortcut(Visibility current);

    // "chevron.compact.left" while hidden, "chevron.compact.right" otherwise.
    static QString toggleSymbol(Visibility visibility);

    // Seconds until the icons hide by themselves: 10 when nothing is stored,
    // a stored value above 0 clamped to 3...600, never for 0, less or not a
    // number.
    static std::optional<double> autoHideDelay(std::optional<double> stored);
    // Whether the pointer rests in the strip above the visible frame of the
    // first screen whose frame holds it (lower and left edges included).
    static bool pointerIsInMenuBar(const QPointF& pointer, const QList<Screen>& screens);
};

} // namespace Features::MenuBarSections
