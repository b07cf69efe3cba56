#include "Platform/Input/Tap/XInputTapMaker.h"

#include "Base/Log/Log.h"
#include "Platform/Input/Keyboard/KeyCodeTable.h"
#include "Platform/Input/Tap/X11InputGate.h"
#include "Platform/Input/Tap/XInputTap.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Platform::Linux {

namespace Type = SystemEventType;

namespace {

// At most this many of our own posts wait to be recognised per tap; older
// ones were of kinds the tap does not see.
constexpr size_t expectedLimit = 256;
// Pixels of a continuous scroll per wheel click.
constexpr double pixelsPerClick = 10.0;

// The left-hand modifier keys pressed around a posted key for its flags.
constexpr std::pair<uint64_t, int64_t> modifierKeys[] = {
    {ModifierFlags::control, 0x3B},
    {ModifierFlags::option, 0x3A},
    {ModifierFlags::shift, 0x38},
    {ModifierFlags::command, 0x37},
};

std::optional<uint8_t> xKeycode(int64_t virtualKey)
{
    const std::optional<int> evdev = KeyCodeTable::evdevCode(virtualKey);
    if (!evdev)
        return std::nullopt;
    return uint8_t(*evdev + KeyCodeTable::xOffset);
}

uint16_t rawTypeOf(uint8_t coreType)
{
    switch (coreType) {
    case XCB_KEY_PRESS: return XCB_INPUT_RAW_KEY_PRESS;
    case XCB_KEY_RELEASE: return XCB_INPUT_RAW_KEY_RELEASE;
    case XCB_BUTTON_PRESS: return XCB_INPUT_RAW_BUTTON_PRESS;
    default: return XCB_INPUT_RAW_BUTTON_RELEASE;
    }
}

} // namespace

XInputTapMaker::XInputTapMaker()
    : XInputTapMaker(qgetenv("DISPLAY"), qgetenv("XDG_SESSION_TYPE") == "wayland")
{
}

XInputTapMaker::XInputTapMaker(QByteArray displayName, bool waylandSession)
    : m_displayName(std::move(displayName)), m_waylandSession(waylandSession)
{
}

XInputTapMaker::~XInputTapMaker()
{
    if (m_posting)
        xcb_disconnect(m_posting);
}

std::unique_ptr<EventTap> XInputTapMaker::makeTap(InputTapLocation location, bool listenOnly, uint64_t mask,
                                                  EventTapCallback callback)
{
    if (!listenOnly) {
        Base::Log::input().error("The {} input tap was refused: the X server does not let a program change or swallow input",
                           Base::pub(InputTapLocations::rawValue(location)));
        return nullptr;
    }
    // The same gate as the Accessibility permission, so the two agree.
    if (const std::optional<QString> refused = X11InputGate::refusal(m_displayName, m_waylandSession)) {
        Base::Log::input().error("The {} input tap was refused: {}", Base::pub(InputTapLocations::rawValue(location)),
                                 Base::pub(refused->chopped(1)));
        return nullptr;
    }
    QString failure;
    std::unique_ptr<XInputTap> tap = XInputTap::open(*this, m_displayName, mask, std::move(callback), &failure);
    if (!tap) {
        Base::Log::input().error("The {} input tap was refused: {}", Base::pub(InputTapLocations::rawValue(location)),
                           Base::pub(failure));
        return nullptr;
    }
    QMutexLocker lock(&m_mutex);
    m_taps.push_back({tap.get(), {}});
    return tap;
}

void XInputTapMaker::forget(XInputTap* tap)
{
    QMutexLocker lock(&m_mutex);
    std::erase_if(m_taps, [tap](const auto& entry) { return entry.first == tap; });
}

int64_t XInputTapMaker::claim(XInputTap* tap, uint16_t rawType, uint32_t detail)
{
    QMutexLocker lock(&m_mutex);
    auto entry = std::find_if(m_taps.begin(), m_taps.end(), [tap](const auto& e) { return e.first == tap; });
    if (entry == m_taps.end())
        return 0;
    std::deque<Expected>& expected = entry->second;
    auto match = std::find_if(expected.begin(), expected.end(), [&](const Expected& e) {
        return e.rawType == rawType && e.detail == detail;
    });
    if (match == expected.end())
        return 0;
    const int64_t userData = match->userData;
    // Posts before the match were of kinds this tap does not see.
    expected.erase(expected.begin(), match + 1);
    return userData;
}

bool XInputTapMaker::openPostingConnection()
{
    if (m_posting && !xcb_connection_has_error(m_posting))
        return true;
    if (m_posting) {
        xcb_disconnect(m_posting);
        m_posting = nullptr;
    }
    if (m_waylandSession || m_displayName.isEmpty())
        return false;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(m_displayName.constData(), &screenNumber);
    const xcb_query_extension_reply_t* extension
        = xcb_connection_has_error(connection) ? nullptr : xcb_get_extension_data(connection, &xcb_test_id);
    if (!extension || !extension->present) {
        xcb_disconnect(connection);
        return false;
    }
    m_posting = connection;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    m_postingRoot = screens.data->root;
    return true;
}

void XInputTapMaker::fakeInput(uint8_t type, uint8_t detail, int64_t userData)
{
    for (auto& entry : m_taps) {
        entry.second.push_back({rawTypeOf(type), detail, userData});
        if (entry.second.size() > expectedLimit)
            entry.second.pop_front();
    }
    xcb_test_fake_input(m_posting, type, detail, XCB_CURRENT_TIME, m_postingRoot, 0, 0, 0);
}

void XInputTapMaker::fakeClick(uint8_t button, int count, int64_t userData)
{
    for (int i = 0; i < count; ++i) {
        fakeInput(XCB_BUTTON_PRESS, button, userData);
        fakeInput(XCB_BUTTON_RELEASE, button, userData);
    }
}

void XInputTapMaker::post(const SystemInputEvent& event)
{
    QMutexLocker lock(&m_mutex);
    if (!openPostingConnection()) {
        Base::Log::input().error("Synthesised input was not posted: no X display with XTest");
        return;
    }
    switch (event.type) {
    case Type::keyDown:
    case Type::keyUp: {
        const std::optional<uint8_t> key = xKeycode(event.keyCode);
        if (!key) {
            Base::Log::input().notice("Synthesised key {} has no key on this keyboard", Base::pub(event.keyCode));
            return;
        }
        // The modifiers of the flags are held around the key.
        const bool down = event.type == Type::keyDown;
        if (!down)
            fakeInput(XCB_KEY_RELEASE, *key, event.sourceUserData);
        for (const auto& [flag, modifier] : modifierKeys)
            if (event.flags & flag)
                fakeInput(down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, *xKeycode(modifier), event.sourceUserData);
        if (down)
            fakeInput(XCB_KEY_PRESS, *key, event.sourceUserData);
        break;
    }
    case Type::systemDefined: {
        const std::optional<int> media = KeyCodeTable::mediaKey(event.keyCode);
        if (!media) {
            Base::Log::input().notice("Synthesised media key {} is not posted", Base::pub(event.keyCode));
            return;
        }
        const bool down = (event.flags & 0xFF00) == 0xA00;
        fakeInput(down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, uint8_t(*media + KeyCodeTable::xOffset),
                  event.sourceUserData);
        break;
    }
    case Type::scrollWheel: {
        // The X server scrolls by wheel clicks only.
        auto clicks = [](int64_t lines, int64_t pixels) {
            if (lines != 0)
                return lines;
            if (pixels == 0)
                return int64_t(0);
            const int64_t rounded = std::llround(double(pixels) / pixelsPerClick);
            return rounded != 0 ? rounded : (pixels > 0 ? 1 : -1);
        };
        const int64_t vertical = clicks(event.scroll.lineY, event.scroll.pointY);
        const int64_t horizontal = clicks(event.scroll.lineX, event.scroll.pointX);
        fakeClick(vertical > 0 ? 4 : 5, int(std::abs(vertical)), event.sourceUserData);
        fakeClick(horizontal > 0 ? 6 : 7, int(std::abs(horizontal)), event.sourceUserData);
        break;
    }
    default:
        Base::Log::input().notice("Synthesised input of type {} is not posted on this desktop", Base::pub(event.type));
        return;
    }
    // A round trip: once it returns the server has taken the events and sent
    // them on, so what we do next (a clipboard lent for a paste given back)
    // comes after them.
    std::free(xcb_get_input_focus_reply(m_posting, xcb_get_input_focus(m_posting), nullptr));
}

} // namespace Platform::Linux
