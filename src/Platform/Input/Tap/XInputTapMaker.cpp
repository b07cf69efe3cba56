#include "Platform/Input/Tap/XInputTapMaker.h"

#include "Base/Log/Log.h"
#include "Base/Threads/AfterQuiet.h"
#include "Platform/Input/Keyboard/KeyCodeTable.h"
#include "Platform/Input/Keyboard/XkbTypingKeymap.h"
#include "Platform/Input/Tap/X11InputGate.h"
#include "Platform/Input/Tap/XInputTap.h"

#include <QSet>

#include <xcb/xcb.h>
#include <xcb/xinput.h>
#include <xcb/xtest.h>
// The XKB protocol header names a member `explicit`.
#define explicit xkbExplicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Platform::Linux {

namespace Type = SystemEventType;

namespace {

// At most this many of our own posts wait to be recognised per tap, a long
// text typed at once among them; older ones never came back to it.
constexpr size_t expectedLimit = 8192;
constexpr int64_t backspaceVirtualKey = 51;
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
    setKeymapRestoreDelay(m_restoreDelayMs);
}

XInputTapMaker::~XInputTapMaker()
{
    m_restore.reset();
    {
        QMutexLocker lock(&m_mutex);
        putKeymapBack();
    }
    if (m_posting)
        xcb_disconnect(m_posting);
    if (m_xkbContext)
        xkb_context_unref(m_xkbContext);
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
        // Its bindings went with the server, or stay only until it goes.
        m_planner.forgetBindings();
        m_xkbDevice = -1;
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
        if (!entry.first->hears(type))
            continue;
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
    roundTrip();
}

void XInputTapMaker::roundTrip()
{
    // Once the answer is here the server has taken the events and sent them
    // on, so what we do next comes after them.
    std::free(xcb_get_input_focus_reply(m_posting, xcb_get_input_focus(m_posting), nullptr));
}

void XInputTapMaker::pressKey(int64_t virtualKey, int count, int64_t userData)
{
    QMutexLocker lock(&m_mutex);
    if (count <= 0)
        return;
    if (!openPostingConnection()) {
        Base::Log::input().error("Synthesised input was not posted: no X display with XTest");
        return;
    }
    const std::optional<uint8_t> key = xKeycode(virtualKey);
    if (!key) {
        Base::Log::input().notice("Synthesised key {} has no key on this keyboard", Base::pub(virtualKey));
        return;
    }
    for (int i = 0; i < count; ++i) {
        fakeInput(XCB_KEY_PRESS, *key, userData);
        fakeInput(XCB_KEY_RELEASE, *key, userData);
    }
    roundTrip();
}

void XInputTapMaker::setKeymapRestoreDelay(int milliseconds)
{
    m_restore.reset();
    m_restoreDelayMs = milliseconds;
    m_restore = std::make_unique<Base::AfterQuiet>(QStringLiteral("com.tessary.input.keymap-restore"),
                                                   std::chrono::milliseconds(milliseconds), [this] {
                                                       QMutexLocker lock(&m_mutex);
                                                       putKeymapBack();
                                                   });
}

TypingOutcome XInputTapMaker::typeText(const QString& text, int erased, int64_t userData)
{
    const TypingOutcome outcome = typeWithLock(text, erased, userData);
    bool bound = false;
    {
        QMutexLocker lock(&m_mutex);
        // A key recorded but refused by the server is put back as well.
        bound = !m_planner.bindings().isEmpty() || !m_recorded.isEmpty();
    }
    if (bound)
        armKeymapRestore();
    return outcome;
}

TypingOutcome XInputTapMaker::typeWithLock(const QString& text, int erased, int64_t userData)
{
    QMutexLocker lock(&m_mutex);
    if (!openPostingConnection())
        return TypingOutcome::noKeyboard;
    const std::optional<TypingKeymap> keymap = readTypingKeymap();
    if (!keymap) {
        Base::Log::input().error("A text was not typed: the X server's keymap cannot be read");
        return TypingOutcome::keymapUnchangeable;
    }
    const QList<std::pair<uint8_t, uint32_t>> boundBefore = m_planner.bindings();
    const std::optional<QList<KeystrokePlanner::Step>> steps = m_planner.plan(text, *keymap);
    if (!steps) {
        Base::Log::input().error("A text was not typed: no spare key is free for a character the layout lacks");
        return TypingOutcome::keymapUnchangeable;
    }
    if (!recordBindings(*steps)) {
        m_planner.restoreBindings(boundBefore);
        Base::Log::input().error("A text was not typed: the record to put its spare keys back by could not be written");
        return TypingOutcome::keymapUnchangeable;
    }
    if (const std::optional<uint8_t> backspace = xKeycode(backspaceVirtualKey))
        for (int i = 0; i < erased; ++i) {
            fakeInput(XCB_KEY_PRESS, *backspace, userData);
            fakeInput(XCB_KEY_RELEASE, *backspace, userData);
        }
    for (const KeystrokePlanner::Step& step : *steps) {
        switch (step.kind) {
        case KeystrokePlanner::Step::Kind::bind:
            if (!bindKey(step.keycode, step.keysym)) {
                roundTrip();
                m_planner.forget(step.keycode);
                Base::Log::input().error("A text was typed only in part: the X server refused to bind a spare key");
                return TypingOutcome::keymapUnchangeable;
            }
            break;
        case KeystrokePlanner::Step::Kind::press: fakeInput(XCB_KEY_PRESS, step.keycode, userData); break;
        case KeystrokePlanner::Step::Kind::release: fakeInput(XCB_KEY_RELEASE, step.keycode, userData); break;
        }
    }
    roundTrip();
    return TypingOutcome::typed;
}

std::optional<TypingKeymap> XInputTapMaker::readTypingKeymap()
{
    if (m_xkbDevice < 0) {
        if (!xkb_x11_setup_xkb_extension(m_posting, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                         XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
            return std::nullopt;
        m_xkbDevice = xkb_x11_get_core_keyboard_device_id(m_posting);
        if (m_xkbDevice < 0)
            return std::nullopt;
    }
    if (!m_xkbContext && !(m_xkbContext = xkb_context_new(XKB_CONTEXT_NO_FLAGS)))
        return std::nullopt;
    // Asked afresh for every text: a layout switched, or a keymap loaded, since.
    std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
        xkb_x11_keymap_new_from_device(m_xkbContext, m_posting, m_xkbDevice, XKB_KEYMAP_COMPILE_NO_FLAGS),
        &xkb_keymap_unref);
    std::unique_ptr<xcb_xkb_get_state_reply_t, decltype(&std::free)> state(
        xcb_xkb_get_state_reply(m_posting, xcb_xkb_get_state(m_posting, xcb_xkb_device_spec_t(m_xkbDevice)), nullptr),
        &std::free);
    if (!keymap || !state)
        return std::nullopt;
    // A binding of ours that the keymap no longer holds was replaced by a keymap loaded since.
    QSet<uint8_t> ours;
    for (const auto& [keycode, keysym] : QList(m_planner.bindings())) {
        const xkb_keysym_t* keysyms = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap.get(), keycode, 0, 0, &keysyms) == 1 && keysyms[0] == keysym)
            ours.insert(keycode);
        else
            m_planner.forget(keycode);
    }
    const XkbStateWords words{state->baseMods, state->latchedMods, state->lockedMods,
                              state->baseGroup, state->latchedGroup, state->lockedGroup};
    return XkbTypingKeymap::read(keymap.get(), words, ours);
}

bool XInputTapMaker::bindKey(uint8_t keycode, uint32_t keysym)
{
    // The same keysym on both levels, so a Shift held does not change it.
    const xcb_keysym_t keysyms[2] = {keysym, keysym};
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(m_posting, xcb_change_keyboard_mapping_checked(m_posting, 1, keycode, 2, keysyms)),
        &std::free);
    return !error;
}

void XInputTapMaker::recordSpareKeysWith(SpareKeyRecorder recorder)
{
    QMutexLocker lock(&m_mutex);
    m_recorder = std::move(recorder);
}

QList<uint32_t> XInputTapMaker::keysymsOn(uint8_t keycode)
{
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(m_posting, xcb_get_keyboard_mapping(m_posting, keycode, 1), nullptr), &std::free);
    QList<uint32_t> keysyms;
    if (mapping) {
        const xcb_keysym_t* first = xcb_get_keyboard_mapping_keysyms(mapping.get());
        keysyms = QList<uint32_t>(first, first + mapping->keysyms_per_keycode);
    }
    return keysyms;
}

bool XInputTapMaker::recordBindings(const QList<KeystrokePlanner::Step>& steps)
{
    QList<SpareKeyBinding> recorded = m_recorded;
    bool grown = false;
    for (const KeystrokePlanner::Step& step : steps) {
        if (step.kind != KeystrokePlanner::Step::Kind::bind)
            continue;
        auto entry = std::find_if(recorded.begin(), recorded.end(),
                                  [&step](const SpareKeyBinding& binding) { return binding.keycode == step.keycode; });
        if (entry == recorded.end()) {
            // What the key held before our first binding is what goes back.
            recorded.append({step.keycode, keysymsOn(step.keycode), {step.keysym}});
            grown = true;
        } else if (!entry->bound.contains(step.keysym)) {
            entry->bound.append(step.keysym);
            grown = true;
        }
    }
    if (!grown)
        return true;
    if (m_recorder && !m_recorder(recorded))
        return false;
    m_recorded = std::move(recorded);
    return true;
}

void XInputTapMaker::putBack(const SpareKeyBinding& binding)
{
    const QList<uint32_t> now = keysymsOn(binding.keycode);
    // Rebound by another program, or by a keymap loaded since: left as it is.
    if (now.isEmpty() || !binding.bound.contains(now.first()) || binding.held.size() > 255)
        return;
    QList<xcb_keysym_t> held(binding.held.cbegin(), binding.held.cend());
    if (held.isEmpty())
        held = {XCB_NO_SYMBOL, XCB_NO_SYMBOL};
    xcb_change_keyboard_mapping(m_posting, 1, binding.keycode, uint8_t(held.size()), held.constData());
}

bool XInputTapMaker::putBackSpareKeys(const QList<SpareKeyBinding>& left)
{
    QMutexLocker lock(&m_mutex);
    if (!openPostingConnection())
        return false;
    for (const SpareKeyBinding& binding : left)
        putBack(binding);
    roundTrip();
    Base::Log::input().notice("Put back the spare keys an earlier run left bound: {}", Base::pub(qint64(left.size())));
    return true;
}

void XInputTapMaker::armKeymapRestore()
{
    m_restore->arm();
}

void XInputTapMaker::putKeymapBack()
{
    if (m_recorded.isEmpty() || !m_posting || xcb_connection_has_error(m_posting))
        return;
    for (const SpareKeyBinding& binding : std::as_const(m_recorded))
        putBack(binding);
    roundTrip();
    m_planner.forgetBindings();
    m_recorded.clear();
    if (m_recorder)
        (void)m_recorder({});
}

} // namespace Platform::Linux
