#pragma once

#include "Core/Colour/PickedColor.h"
#include "Shell/Services/ColourPicking.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

namespace Platform {
class Pasteboard;
}

namespace Features::ColorPicker {

// Picks a pixel's colour from the screen and copies it as text in the chosen
// format; keeps the last eight picks, newest first, and which colour the
// clipboard still holds from us. Nothing is stored. GUI thread.
class ColorPickerService : public QObject, public Shell::ColourPicking {
    Q_OBJECT
public:
    // Shows the sampler; answers once, with the colour, or nothing when
    // cancelled.
    using Sampler = std::function<void(std::function<void(std::optional<Core::PickedColor>)> answer)>;

    explicit ColorPickerService(Platform::Pasteboard& pasteboard, QObject* parent = nullptr);

    void setSampler(Sampler sampler) { m_sampler = std::move(sampler); }

    const QList<Core::PickedColor>& recent() const override { return m_recent; }
    Core::PickedColor::Format format() const override { return m_format; }
    // Used by the next pick or copy; what was copied stays.
    void setFormat(Core::PickedColor::Format format) override;
    bool isPicking() const override { return m_picking; }
    // The colour we last copied, while the clipboard still holds it.
    const std::optional<Core::PickedColor>& onClipboard() const override { return m_onClipboard; }

    // The launch wiring's hook, called after a pick was copied.
    std::function<void(const Core::PickedColor&, const QString& text)> didPick;

    // Ignored while the sampler is up.
    void pick() override;
    void copy(const Core::PickedColor& colour) override;
    void watch(QObject* context, std::function<void()> changed) override;

    static constexpr int recentLimit = 8;

signals:
    void changed();

private:
    void picked(const std::optional<Core::PickedColor>& colour);
    void clipboardChanged();

    Platform::Pasteboard& m_pasteboard;
    Sampler m_sampler;
    QList<Core::PickedColor> m_recent;
    Core::PickedColor::Format m_format = Core::PickedColor::Format::hex;
    bool m_picking = false;
    std::optional<Core::PickedColor> m_onClipboard;
    qint64 m_copiedChangeCount = 0;
};

} // namespace Features::ColorPicker
