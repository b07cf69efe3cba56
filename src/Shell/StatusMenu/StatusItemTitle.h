#pragma once

#include <QSize>

#include <functional>

class QImage;
class QObject;
class QString;

namespace Shell {

// The part of the status item a feature may draw readouts in: the picture
// beside the glyph, the tooltip's lines and the keep-awake mark.
class StatusItemTitle {
public:
    virtual ~StatusItemTitle() = default;

    // The size the tray gives its icons; empty until the tray says.
    virtual QSize traySlot() const = 0;
    virtual void setTitleImage(const QImage& image) = 0;
    virtual void setToolTip(const QString& text) = 0;
    // The glyph marked as keeping the computer awake, or not.
    virtual void setShowsAwake(bool awake) = 0;
    // Calls `changed`, within `context`'s life, whenever the tray's slot changes size.
    virtual void watchTraySlot(QObject* context, std::function<void()> changed) = 0;
    // What connections to the title are made within: gone with the status item.
    virtual QObject* context() = 0;
};

} // namespace Shell
