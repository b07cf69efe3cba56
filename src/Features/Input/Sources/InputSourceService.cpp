#include "Features/Input/Sources/InputSourceService.h"

#include "Base/Log/Log.h"
#include "Platform/Input/Keyboard/InputSources.h"

namespace Features::Input {

namespace {

InputSource inputSourceFrom(const Platform::KeyboardInputSource& source)
{
    return {source.id, source.name.isEmpty() ? source.id : source.name, source.languages};
}

} // namespace

InputSourceService::InputSourceService(Platform::InputSources& sources, QObject* parent)
    : QObject(parent), m_sources(sources)
{
}

InputSourceService::~InputSourceService()
{
    stop();
}

void InputSourceService::start()
{
    if (m_running)
        return;
    refresh();
    // Without change notices the label still reads from this first look.
    if (!m_sources.watch([this] { sourceChanged(); }, [this] { refresh(); }))
        Base::Log::inputSource().error("Input source changes cannot be followed here");
    m_running = true;
    Base::Log::inputSource().notice("Watching the input source, {} enabled", Base::pub(qint64(m_enabled.size())));
    emit changed();
}

void InputSourceService::stop()
{
    if (!m_running)
        return;
    m_sources.stopWatching();
    m_running = false;
    emit changed();
}

QList<InputSource> InputSourceService::enabledSources() const
{
    QList<InputSource> sources;
    for (const Platform::KeyboardInputSource& source : m_sources.enabled())
        if (!source.id.isEmpty())
            sources.append(inputSourceFrom(source));
    return sources;
}

std::optional<InputSource> InputSourceService::selectedSource() const
{
    const std::optional<Platform::KeyboardInputSource> current = m_sources.current();
    return current && !current->id.isEmpty() ? std::optional(inputSourceFrom(*current)) : std::nullopt;
}

void InputSourceService::refresh()
{
    m_enabled = enabledSources();
    m_current = selectedSource();
    emit changed();
}

void InputSourceService::sourceChanged()
{
    const std::optional<InputSource> old = m_current;
    refresh();
    if (!m_current)
        return;
    // A new name or language alone is no switch.
    if (old && old->id == m_current->id)
        return;
    if (onChange)
        onChange(*m_current);
}

std::optional<QString> InputSourceService::abbreviation() const
{
    if (!m_current)
        return std::nullopt;
    return InputSource::abbreviation(*m_current, m_enabled);
}

std::optional<Shell::InputSourceState::Reading> InputSourceService::reading() const
{
    if (!m_running)
        return std::nullopt;
    return Reading{abbreviation(), m_current ? std::optional(m_current->name) : std::nullopt};
}

void InputSourceService::watch(QObject* context, std::function<void()> changed)
{
    connect(this, &InputSourceService::changed, context, std::move(changed));
}

bool InputSourceService::select(const QString& id)
{
    const std::optional<int> status = m_sources.select(id);
    if (!status)
        return false;
    if (*status != 0) {
        Base::Log::inputSource().error("Could not select an input source: {}", Base::pub(qint64(*status)));
        return false;
    }
    return true;
}

} // namespace Features::Input
