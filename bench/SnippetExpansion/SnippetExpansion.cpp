// From the trigger's last key, pressed through XTest as a keyboard would, to
// a 500-character expansion standing in a test window's field, beside
// `xdotool type --delay 0` of the same text into the same field in the same
// run; and the cost of one key press through the expander with 200 live
// snippets. Needs an X server: run it under xvfb-run; without one it reports
// an error and measures nothing. The expansion should stand within 100 ms and
// sooner than xdotool's typing.
#include "Features/Snippets/Snippet.h"
#include "SnippetTyping/TypingRig.h"
#include "Features/Snippets/SnippetExpander.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Input/Tap/InputTapMaking.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Support/OnScreen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using Features::Snippets::Snippet;
using Features::Snippets::SnippetExpander;

namespace {

const QString trigger = QStringLiteral(";sig");

QString fiveHundredCharacters()
{
    const QString sentence = QStringLiteral("Kind regards from the whole team, see you on Monday at the usual place. ");
    QString text;
    while (text.size() < 500)
        text += sentence;
    return text.left(500);
}

// Another program pressing keys through XTest, as a keyboard does.
class XTestKeys {
public:
    XTestKeys()
        : m_connection(xcb_connect(nullptr, nullptr))
        , m_symbols(xcb_key_symbols_alloc(m_connection))
        , m_root(xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root)
    {
    }
    ~XTestKeys()
    {
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }

    void press(xcb_keysym_t keysym)
    {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        if (!codes)
            return;
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, codes[0], XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, codes[0], XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_flush(m_connection);
        free(codes);
    }

private:
    xcb_connection_t* m_connection;
    xcb_key_symbols_t* m_symbols;
    xcb_window_t m_root;
};

// The test window: one field with the keyboard focus.
QLineEdit& field()
{
    static QLineEdit* edit = [] {
        auto* created = new QLineEdit;
        created->setMaxLength(10000);
        created->resize(600, 40);
        created->show();
        created->activateWindow();
        created->setFocus();
        runEventsUntil([created] { return created->hasFocus() && created->isActiveWindow(); }, 5000);
        return created;
    }();
    return *edit;
}

// Typed as the application types it: through the clipboard feature's paster.
struct DesktopTyping {
    Platform::Backends& backends = Platform::Backends::current();
    Features::Clipboard::Paster paster{backends.clipboard().pasteboard(), backends.desktop().frontmostApplication(),
                                       backends.input().inputTapMaker(), backends.input().keyboardLayout(),
                                       backends.permissions().permissionProbe(), [] { return false; }};
    Bench::PasterTyping typing{paster};
};

std::unique_ptr<SnippetExpander> expanderOverTheDesktop(Platform::InputTapMaking& input, DesktopTyping& desktop)
{
    Platform::Backends& backends = Platform::Backends::current();
    auto expander = std::make_unique<SnippetExpander>(
        input, backends.clipboard().pasteboard(), backends.input().secureInput(),
        backends.permissions().permissionProbe(), backends.desktop().frontmostApplication(),
        [] { return QGuiApplication::queryKeyboardModifiers() != Qt::NoModifier; });
    expander->setTyping([&desktop] { return &desktop.typing; });
    return expander;
}

void BM_ExpansionFromTheTriggersLastKey(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    const QString expansion = fiveHundredCharacters();
    DesktopTyping desktop;
    std::unique_ptr<SnippetExpander> expander
        = expanderOverTheDesktop(Platform::Backends::current().input().inputTapMaker(), desktop);
    expander->matcher().update({Snippet{QUuid::createUuid(), trigger, expansion, true}});
    if (expander->start()) {
        state.SkipWithError("the expander could not start");
        return;
    }
    bool typed = false;
    QObject::connect(expander.get(), &SnippetExpander::typed, [&] { typed = true; });
    XTestKeys keys;
    QLineEdit& edit = field();
    for (auto _ : state) {
        edit.clear();
        typed = false;
        for (xcb_keysym_t keysym : {XK_semicolon, XK_s, XK_i})
            keys.press(keysym);
        if (!runEventsUntil([&] { return edit.text() == QLatin1String(";si"); }, 5000)) {
            state.SkipWithError("the field did not take the typed keys");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        keys.press(XK_g);
        if (!runEventsUntil([&] { return edit.text() == expansion; }, 10000)) {
            state.SkipWithError("the expansion did not arrive");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        runEventsUntil([&] { return typed; }, 5000);
    }
}
BENCHMARK(BM_ExpansionFromTheTriggersLastKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_XdotoolTypingTheSameText(benchmark::State& state)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (!onX11Display() || xdotool.isEmpty()) {
        state.SkipWithError("needs an X server (run under xvfb-run) and xdotool");
        return;
    }
    const QString expansion = fiveHundredCharacters();
    QLineEdit& edit = field();
    for (auto _ : state) {
        edit.clear();
        QProcess typist;
        QElapsedTimer clock;
        clock.start();
        typist.start(xdotool, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), expansion});
        if (!runEventsUntil([&] { return edit.text() == expansion; }, 60000)) {
            state.SkipWithError("xdotool's text did not arrive");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        typist.waitForFinished(5000);
    }
}
BENCHMARK(BM_XdotoolTypingTheSameText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A tap that hands its callback to the benchmark and posts nothing.
class HandedTap : public Platform::EventTap {
public:
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    bool isEnabled() const override { return m_enabled; }
    void postAfter(const Platform::SystemInputEvent&) override {}

private:
    bool m_enabled = false;
};

class HandingTapMaker : public Platform::InputTapMaking {
public:
    std::unique_ptr<Platform::EventTap> makeTap(Platform::InputTapLocation, bool, uint64_t,
                                                Platform::EventTapCallback callback) override
    {
        m_callback = std::move(callback);
        return std::make_unique<HandedTap>();
    }
    void post(const Platform::SystemInputEvent&) override {}
    void deliver(Platform::SystemInputEvent& event) { m_callback(event); }

private:
    Platform::EventTapCallback m_callback;
};

void BM_OneKeyWith200LiveSnippets(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    HandingTapMaker input;
    DesktopTyping desktop;
    std::unique_ptr<SnippetExpander> expander = expanderOverTheDesktop(input, desktop);
    QList<Snippet> snippets;
    for (int i = 0; i < 200; ++i)
        snippets.append(Snippet{QUuid::createUuid(), QStringLiteral(";k%1").arg(i, 3, 10, QLatin1Char('0')),
                                QStringLiteral("expansion %1").arg(i), true});
    expander->matcher().update(snippets);
    if (expander->start()) {
        state.SkipWithError("the expander could not start");
        return;
    }
    const QString typing = QStringLiteral("the quick brown fox jumps over the lazy dog; keys k and ; never meet ");
    Platform::SystemInputEvent event;
    event.type = Platform::SystemEventType::keyDown;
    qsizetype at = 0;
    for (auto _ : state) {
        event.character = typing.at(at).unicode();
        at = (at + 1) % typing.size();
        input.deliver(event);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneKeyWith200LiveSnippets)->Unit(benchmark::kNanosecond);

} // namespace
