#pragma once

#include "Features/ScreenText/RecentCaptures.h"

#include <QSet>
#include <QString>

namespace Features::ScreenText {

// The line under a recent capture's title.
class RecentCaptureList {
public:
    // Its age, "pinned" while pinned, then its folder or that it goes.
    static QString subtitle(const RecentCaptures::Capture& capture, const QDateTime& now,
                            const QSet<QString>& pinnedPaths = {});
};

} // namespace Features::ScreenText
