#pragma once

#include <QIcon>
#include <QObject>
#include <QRect>
#include <QSize>

namespace Platform {

// The application's icon in the desktop's status area. A tray shows an image
// only, so readouts go into the image and the tooltip. Trays report no icon
// position: menus and the panel open at the pointer.
class StatusItem : public QObject {
    Q_OBJECT
public:
    enum class Click { primary, secondary };

    using QObject::QObject;
    ~StatusItem() override = default;

    virtual bool isAvailable() const = 0;
    // Whether `isAvailable` is an answer yet: asking the desktop's tray host
    // takes a moment, told by `availabilityChanged`.
    virtual bool isAvailabilityKnown() const { return true; }
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setToolTip(const QString& text) = 0;
    // What a menu or panel opened by a click drops from: the icon where the
    // tray tells its place, else an empty rectangle at the point it should
    // appear.
    virtual QRect anchor() const = 0;
    // The slot the tray shows the icon in, in device-independent pixels;
    // empty while not known. Trays scale an icon into a square slot, so
    // readouts are painted at this size rather than shrunk into it.
    virtual QSize iconSize() const = 0;

signals:
    void clicked(Platform::StatusItem::Click click);
    void iconSizeChanged();
    // `isAvailable` or `isAvailabilityKnown` may say otherwise now.
    void availabilityChanged();
};

} // namespace Platform
