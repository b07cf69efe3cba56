#include "Features/ColorPicker/ColorPickerService.h"

#include "Base/Log/Log.h"
#include "Platform/Clipboard/Pasteboard.h"

#include <QPointer>

namespace Features::ColorPicker {

ColorPickerService::ColorPickerService(Platform::Pasteboard& pasteboard, QObject* parent)
    : QObject(parent), m_pasteboard(pasteboard)
{
    // The clipboard's own signal, not a timer polling its change count.
    connect(&m_pasteboard, &Platform::Pasteboard::changed, this, &ColorPickerService::clipboardChanged);
}

void ColorPickerService::setFormat(Core::PickedColor::Format format)
{
    if (format == m_format)
        return;
    m_format = format;
    emit changed();
}

void ColorPickerService::pick()
{
    if (m_picking || !m_sampler)
        return;
    m_picking = true;
    emit changed();
    QPointer<ColorPickerService> self(this);
    m_sampler([self](std::optional<Core::PickedColor> colour) {
        if (self)
            self->picked(colour);
    });
}

void ColorPickerService::picked(const std::optional<Core::PickedColor>& colour)
{
    m_picking = false;
    if (!colour) {
        emit changed();
        return;
    }
    m_recent.prepend(*colour);
    while (m_recent.size() > recentLimit)
        m_recent.removeLast();
    Base::Log::colors().notice("Picked {}", Base::pub(colour->formatted(Core::PickedColor::Format::hex)));
    copy(*colour);
    if (didPick)
        didPick(*colour, colour->formatted(m_format));
}

void ColorPickerService::watch(QObject* context, std::function<void()> changed)
{
    connect(this, &ColorPickerService::changed, context, [changed = std::move(changed)] { changed(); });
}

void ColorPickerService::copy(const Core::PickedColor& colour)
{
    m_pasteboard.writeText(colour.formatted(m_format));
    m_onClipboard = colour;
    m_copiedChangeCount = m_pasteboard.changeCount();
    emit changed();
}

void ColorPickerService::clipboardChanged()
{
    if (!m_onClipboard || m_pasteboard.changeCount() == m_copiedChangeCount)
        return;
    m_onClipboard.reset();
    emit changed();
}

} // namespace Features::ColorPicker
