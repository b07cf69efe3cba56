#include "Features/Input/Cleaning/KeyboardEventBlocker.h"

#include "Base/Log/Log.h"
#include "Platform/Input/Tap/InputTapMaking.h"

namespace Features::Input {

namespace {

namespace BlockerType = Platform::SystemEventType;

constexpr uint64_t blockerEventMask = (1ull << BlockerType::keyDown) | (1ull << BlockerType::keyUp)
    | (1ull << BlockerType::flagsChanged) | (1ull << BlockerType::systemDefined);
constexpr uint32_t blockerChordModifiers = Core::GlobalShortcut::cmdKey | Core::GlobalShortcut::shiftKey
    | Core::GlobalShortcut::optionKey | Core::GlobalShortcut::controlKey;

// The volume keys come as keys of their own; the other media keys as
// system-defined events.
bool blockerIsVolumeKey(int64_t keyCode)
{
    return keyCode == 0x48 || keyCode == 0x49 || keyCode == 0x4A;
}

} // namespace

QString KeyboardEventBlocker::nameOf(StartFailure failure)
{
    switch (failure) {
    case StartFailure::accessibilityDenied: return QStringLiteral("accessibilityDenied");
    case StartFailure::tapCreationFailed: return QStringLiteral("tapCreationFailed");
    }
    return {};
}

KeyboardEventBlocker::KeyboardEventBlocker(Platform::InputTapMaking& taps, std::function<bool()> permitted)
    : m_taps(taps), m_permitted(std::move(permitted))
{
}

KeyboardEventBlocker::~KeyboardEventBlocker()
{
    stop();
}

void KeyboardEventBlocker::setExitShortcut(const std::optional<Core::GlobalShortcut>& shortcut)
{
    std::lock_guard<std::mutex> locker(m_shortcutMutex);
    m_exitShortcut = shortcut;
}

void KeyboardEventBlocker::setBlocksMediaKeys(bool blocks)
{
    m_blocksMediaKeys.store(blocks, std::memory_order_relaxed);
}

std::optional<KeyboardEventBlocker::StartFailure> KeyboardEventBlocker::start()
{
    if (m_tap)
        return std::nullopt;
    if (!m_permitted())
        return StartFailure::accessibilityDenied;
    m_blockedKeyCount.store(0, std::memory_order_relaxed);
    m_tap = m_taps.makeTap(Platform::InputTapLocation::hid, false, blockerEventMask,
                           [this](Platform::SystemInputEvent& event) { return handle(event); });
    if (!m_tap)
        return StartFailure::tapCreationFailed;
    m_tap->setEnabled(true);
    Base::Log::keyboard().notice("Keyboard events blocked");
    return std::nullopt;
}

void KeyboardEventBlocker::stop()
{
    if (!m_tap)
        return;
    m_tap.reset();
    Base::Log::keyboard().notice("Keyboard events restored");
}

bool KeyboardEventBlocker::isExitShortcut(const Platform::SystemInputEvent& event) const
{
    std::lock_guard<std::mutex> locker(m_shortcutMutex);
    if (!m_exitShortcut || event.keyCode != int64_t(m_exitShortcut->keyCode))
        return false;
    // Caps Lock and the other flags fall away; an extra chord modifier does not.
    return Core::GlobalShortcut::carbonModifiersOf(event.flags)
        == (m_exitShortcut->carbonModifiers & blockerChordModifiers);
}

bool KeyboardEventBlocker::handle(Platform::SystemInputEvent& event)
{
    switch (event.type) {
    case BlockerType::tapDisabledByTimeout:
    case BlockerType::tapDisabledByUserInput:
        Base::Log::keyboard().error("Event tap was disabled by the system; re-enabling");
        QMetaObject::invokeMethod(&m_guiThread, [this] {
            if (m_tap)
                m_tap->setEnabled(true);
        }, Qt::QueuedConnection);
        return true;
    case BlockerType::keyDown:
        if (blockerIsVolumeKey(event.keyCode))
            return !m_blocksMediaKeys.load(std::memory_order_relaxed);
        if (isExitShortcut(event)) {
            QMetaObject::invokeMethod(&m_guiThread, [this] {
                if (onExitRequested)
                    onExitRequested();
            }, Qt::QueuedConnection);
            return false;
        }
        m_blockedKeyCount.fetch_add(1, std::memory_order_relaxed);
        return false;
    case BlockerType::keyUp:
        if (blockerIsVolumeKey(event.keyCode))
            return !m_blocksMediaKeys.load(std::memory_order_relaxed);
        return false;
    case BlockerType::flagsChanged:
        return false;
    case BlockerType::systemDefined:
        return !m_blocksMediaKeys.load(std::memory_order_relaxed);
    default:
        return true;
    }
}

} // namespace Features::Input
