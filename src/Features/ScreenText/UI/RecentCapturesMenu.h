#pragma once

#include "Features/ScreenText/RecentCaptures.h"

#include <QDateTime>

#include <functional>

class QMenu;

namespace Features::ScreenText {

// The "Recent Captures" menu: the ten newest, "None yet" without any, then
// "Show All in the Palette". Built afresh each time it opens.
class RecentCapturesMenu {
public:
    static constexpr int shown = 10;

    static void fill(QMenu& menu, const QList<RecentCaptures::Capture>& captures, const QDateTime& now,
                     const std::function<void(const QString& path)>& open, const std::function<void()>& showAll);
};

} // namespace Features::ScreenText
