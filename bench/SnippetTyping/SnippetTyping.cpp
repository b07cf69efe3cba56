// How long a 200-character snippet expansion takes to reach real programs,
// from the trigger's last key pressed through XTest as a keyboard would until
// the program holds the whole expansion: 20 times each, the median, the
// fastest and the slowest, and what arrived where it did not. Terminals run a
// raw reader that writes every byte it gets; the GTK entry and the Qt line
// edit print their text at each change, chromium's field is the window's
// title. The same program built on an older tree (its TypingRig.h swapped)
// gives the figures of the paste the expansion went through before.
// Needs an X server with a window manager (run it under xvfb-run; openbox is
// started where none manages the display) and the programs scripts/setup
// installs; a program that is not installed is left out.
#include "Features/Snippets/Snippet.h"
#include "SnippetTyping/TypingRig.h"
#include "Support/OnScreen.h"
#include "Support/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <unistd.h>

namespace {

constexpr int rounds = 20;
constexpr int arrivalWaitMs = 5000;

QString twoHundredCharacters()
{
    const QString sentence = QStringLiteral("Gr\u00fc\u00dfe aus K\u00f6ln, see you on Monday at ten \u2713 ");
    QString text;
    while (text.size() < 199)
        text += sentence;
    return text.left(199) + QStringLiteral("\U0001F642");
}

xcb_atom_t benchAtom(xcb_connection_t* connection, const char* name)
{
    auto* reply = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A keyboard on the display, as the person's.
class Keys {
public:
    Keys()
        : m_connection(xcb_connect(nullptr, nullptr))
        , m_symbols(xcb_key_symbols_alloc(m_connection))
    {
    }
    ~Keys()
    {
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }
    void press(std::initializer_list<xcb_keysym_t> chord)
    {
        for (xcb_keysym_t keysym : chord)
            fake(XCB_KEY_PRESS, keysym);
        for (auto it = std::rbegin(chord); it != std::rend(chord); ++it)
            fake(XCB_KEY_RELEASE, *it);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    // The window in front's title.
    QString activeTitle()
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        auto* active = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, root, benchAtom(m_connection, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        QString title;
        if (active && xcb_get_property_value_length(active) == 4) {
            const xcb_window_t window = *static_cast<xcb_window_t*>(xcb_get_property_value(active));
            auto* name = xcb_get_property_reply(m_connection,
                                                xcb_get_property(m_connection, 0, window,
                                                                 benchAtom(m_connection, "_NET_WM_NAME"),
                                                                 benchAtom(m_connection, "UTF8_STRING"), 0, 4096),
                                                nullptr);
            if (name)
                title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name)),
                                          xcb_get_property_value_length(name));
            std::free(name);
        }
        std::free(active);
        return title;
    }
    bool isManaged()
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        auto* check = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, root, benchAtom(m_connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW,
                             0, 1),
            nullptr);
        const bool managed = check && xcb_get_property_value_length(check) == 4;
        std::free(check);
        return managed;
    }

private:
    void fake(uint8_t type, xcb_keysym_t keysym)
    {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        if (codes)
            xcb_test_fake_input(m_connection, type, codes[0], XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        std::free(codes);
    }

    xcb_connection_t* m_connection;
    xcb_key_symbols_t* m_symbols;
};

enum class Reads { rawBytes, printedLine, title };

struct BenchProgram {
    const char* name;
    QString executable;
    QStringList arguments;
    Reads reads;
};

// One program running, and what it holds now.
class Running {
public:
    Running(const BenchProgram& program, const QProcessEnvironment& environment, const QString& folder, Keys& keys)
        : m_program(program), m_folder(folder), m_keys(keys)
    {
        m_process.setProcessEnvironment(environment);
        if (program.executable == QLatin1String("gnome-terminal")) {
            // Its windows come from a server of its own on the private bus.
            m_server.setProcessEnvironment(environment);
            m_server.start(QStringLiteral("/usr/libexec/gnome-terminal-server"),
                           {QStringLiteral("--app-id"), QStringLiteral("org.gnome.Terminal.Bench")});
            runEventsUntil([] { return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                                      QStringLiteral("org.gnome.Terminal.Bench")); },
                      10000);
        }
        m_process.start(program.executable, program.arguments);
    }
    ~Running()
    {
        for (QProcess* process : {&m_process, &m_server}) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    QString holds()
    {
        switch (m_program.reads) {
        case Reads::rawBytes: {
            QFile file(m_folder + QStringLiteral("/bytes"));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        }
        case Reads::printedLine: {
            m_printed += m_process.readAllStandardOutput();
            const QList<QByteArray> lines = m_printed.split('\n');
            return lines.size() >= 2 ? QString::fromUtf8(lines.at(lines.size() - 2)) : QString();
        }
        case Reads::title:
            return m_keys.activeTitle().mid(2);
        }
        return {};
    }
    bool endsWith(const QString& text) { return holds().endsWith(text); }
    bool isReady()
    {
        if (m_program.reads == Reads::rawBytes) {
            // The reader is up; the window has the keyboard once a key reaches it.
            if (!QFile::exists(m_folder + QStringLiteral("/bytes")))
                return false;
            m_keys.press({XK_z});
            return runEventsUntil([this] { return holds().endsWith(u'z'); }, 300);
        }
        if (m_program.reads == Reads::title)
            return m_keys.activeTitle() == QLatin1String("Field");
        m_printed += m_process.readAllStandardOutput();
        return m_printed.contains("ready\n");
    }
    // A field starts each round empty; a terminal's bytes only grow.
    void empty()
    {
        if (m_program.reads == Reads::rawBytes)
            return;
        m_keys.press({XK_Control_L, XK_a});
        m_keys.press({XK_BackSpace});
        runEventsUntil([this] { return holds().isEmpty(); }, 2000);
    }

private:
    const BenchProgram& m_program;
    QString m_folder;
    Keys& m_keys;
    QProcess m_process;
    QProcess m_server;
    QByteArray m_printed;
};

QList<BenchProgram> benchPrograms(const QString& folder)
{
    const QString reader = folder + QStringLiteral("/reader.py");
    QFile script(reader);
    script.open(QIODevice::WriteOnly);
    script.write("import os, sys, tty\n"
                 "tty.setraw(0)\n"
                 "out = open(os.path.join(os.path.dirname(sys.argv[0]), 'bytes'), 'ab', buffering=0)\n"
                 "while True:\n"
                 "    data = os.read(0, 65536)\n"
                 "    if not data:\n"
                 "        break\n"
                 "    out.write(data)\n");
    script.close();
    const QString python = QStringLiteral("/usr/bin/python3");
    const QStringList run{python, reader};
    QFile page(folder + QStringLiteral("/page.html"));
    page.open(QIODevice::WriteOnly);
    page.write("<!doctype html><meta charset=\"utf-8\"><title>Field</title>\n"
               "<input autofocus style=\"width:90%\" oninput=\"document.title='T:'+this.value\">\n");
    page.close();
    QStringList chromium{QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                         QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                         QStringLiteral("--password-store=basic"), QStringLiteral("--user-data-dir=") + folder + "/profile",
                         QStringLiteral("--app=") + QUrl::fromLocalFile(folder + QStringLiteral("/page.html")).toString()};
    if (::geteuid() == 0)
        chromium.prepend(QStringLiteral("--no-sandbox"));
    const QString printing = QStringLiteral("print('ready', flush=True)\n");
    return {
        {"xterm", QStringLiteral("xterm"), QStringList{QStringLiteral("-e")} + run, Reads::rawBytes},
        {"uxterm", QStringLiteral("uxterm"), QStringList{QStringLiteral("-e")} + run, Reads::rawBytes},
        {"xfce4-terminal", QStringLiteral("xfce4-terminal"),
         QStringList{QStringLiteral("--disable-server"), QStringLiteral("-x")} + run, Reads::rawBytes},
        {"tilix", QStringLiteral("tilix"), {QStringLiteral("-e"), run.join(u' ')}, Reads::rawBytes},
        {"gnome-terminal", QStringLiteral("gnome-terminal"),
         QStringList{QStringLiteral("--app-id"), QStringLiteral("org.gnome.Terminal.Bench"), QStringLiteral("--")} + run,
         Reads::rawBytes},
        {"lxterminal", QStringLiteral("lxterminal"), QStringList{QStringLiteral("--no-remote"), QStringLiteral("-e")} + run,
         Reads::rawBytes},
        {"kitty", QStringLiteral("kitty"), run, Reads::rawBytes},
        {"gtk-entry", python,
         {QStringLiteral("-c"),
          QStringLiteral("import gi\ngi.require_version('Gtk', '3.0')\nfrom gi.repository import Gtk\n"
                         "w = Gtk.Window(title='Entry')\ne = Gtk.Entry()\n"
                         "e.connect('changed', lambda e: print(e.get_text(), flush=True))\n"
                         "w.connect('focus-in-event', lambda *a: print('ready', flush=True))\n"
                         "w.add(e)\nw.show_all()\nGtk.main()\n")},
         Reads::printedLine},
        {"qt-line-edit", python,
         {QStringLiteral("-c"),
          QStringLiteral("import sys\nfrom PyQt5.QtWidgets import QApplication, QLineEdit\nfrom PyQt5.QtCore import QTimer\n"
                         "a = QApplication(sys.argv)\ne = QLineEdit()\ne.setMaxLength(100000)\n"
                         "e.textChanged.connect(lambda t: print(t, flush=True))\ne.show()\n"
                         "def ready():\n    if e.hasFocus():\n        ")
              + printing
              + QStringLiteral("    else:\n        QTimer.singleShot(20, ready)\nQTimer.singleShot(0, ready)\na.exec_()\n")},
         Reads::printedLine},
        {"chromium", QStringLiteral("chromium"), chromium, Reads::title},
    };
}

struct Figures {
    QList<double> milliseconds;
    QString missed;
};

Figures measure(Bench::TypingRig& rig, Running& program, Keys& keys, const QString& expansion, int& typings)
{
    Figures figures;
    for (int round = 0; round < rounds; ++round) {
        program.empty();
        keys.press({XK_semicolon});
        keys.press({XK_s});
        keys.press({XK_i});
        if (!runEventsUntil([&] { return program.endsWith(QStringLiteral(";si")); }, 5000)) {
            figures.missed = QStringLiteral("the trigger's first keys did not arrive: ") + program.holds().right(60);
            return figures;
        }
        const int before = typings;
        QElapsedTimer clock;
        clock.start();
        keys.press({XK_g});
        const bool arrived = runEventsUntil([&] { return program.endsWith(expansion); }, arrivalWaitMs);
        const double elapsed = double(clock.nsecsElapsed()) / 1e6;
        // The expansion is over (for a paste, the clipboard given back) before the next round.
        runEventsUntil([&] { return typings > before; }, 10000);
        if (!arrived) {
            figures.missed = program.holds().right(80);
            if (figures.missed.size() > 60 || figures.milliseconds.isEmpty())
                return figures;
            continue;
        }
        figures.milliseconds.append(elapsed);
    }
    (void)rig;
    return figures;
}

void BM_TwoHundredCharacterExpansionIntoRealPrograms(benchmark::State& state)
{
    Keys keys;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    QProcess openbox;
    if (!keys.isManaged()) {
        openbox.start(QStringLiteral("openbox"), QStringList());
        runEventsUntil([&] { return keys.isManaged(); }, 10000);
    }
    PrivateBus bus;
    // This program asks the same bus for gnome-terminal's server.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        environment.insert(QString::fromLatin1(variable), folder.path() + u'/' + QString::fromLatin1(variable));
    const QString expansion = twoHundredCharacters();
    Bench::TypingRig rig(qgetenv("DISPLAY"));
    rig.expander.matcher().update({Features::Snippets::Snippet{QUuid::createUuid(), QStringLiteral(";sig"), expansion, true}});
    if (rig.expander.start()) {
        state.SkipWithError("the expander could not start");
        return;
    }
    int typings = 0;
    QObject::connect(&rig.expander, &Features::Snippets::SnippetExpander::typed, [&] { ++typings; });
    const QList<BenchProgram> programs = benchPrograms(folder.path());
    for (auto _ : state) {
        for (const BenchProgram& program : programs) {
            if (QStandardPaths::findExecutable(program.executable).isEmpty())
                continue;
            QFile::remove(folder.filePath(QStringLiteral("bytes")));
            Running running(program, environment, folder.path(), keys);
            if (!runEventsUntil([&] { return running.isReady(); }, 30000)) {
                std::printf("%-16s did not start\n", program.name);
                continue;
            }
            Figures figures = measure(rig, running, keys, expansion, typings);
            std::sort(figures.milliseconds.begin(), figures.milliseconds.end());
            const qsizetype n = figures.milliseconds.size();
            if (n == 0) {
                std::printf("%-16s arrived 0/%d; what arrived: %s\n", program.name, rounds,
                            qPrintable(figures.missed.toHtmlEscaped()));
                continue;
            }
            const double median = n % 2 ? figures.milliseconds[n / 2]
                                        : (figures.milliseconds[n / 2 - 1] + figures.milliseconds[n / 2]) / 2;
            std::printf("%-16s arrived %lld/%d  median %.1f ms  min %.1f ms  worst %.1f ms%s%s\n", program.name,
                        static_cast<long long>(n), rounds, median, figures.milliseconds.first(), figures.milliseconds.last(),
                        figures.missed.isEmpty() ? "" : "; otherwise: ", qPrintable(figures.missed));
            std::fflush(stdout);
        }
    }
    if (openbox.state() != QProcess::NotRunning) {
        openbox.terminate();
        openbox.waitForFinished(3000);
    }
}
BENCHMARK(BM_TwoHundredCharacterExpansionIntoRealPrograms)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
