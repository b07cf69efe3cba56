#pragma once

#include <QString>

namespace Features::Uninstaller {

// The words of the offer to clear what an app thrown away left.
class LeftoverOfferText {
public:
    static QString title(const QString& appName);
    static QString summary(int count, qint64 bytes);
};

} // namespace Features::Uninstaller
