#include "Core/Payload/Payload.h"
#include "Features/Clipboard/ClipboardImageStore.h"
#include "Features/Clipboard/Paster.h"
#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetExpander.h"
#include "Platform/Clipboard/LinuxPasteboard.h"
#include "Platform/Clipboard/XSelectionReader.h"
#include "Platform/Desktop/AppIdentity.h"
#include "Platform/Desktop/Windows/LinuxFrontmostApplication.h"
#include "Platform/Input/Fake/FakeSecureInput.h"
#include "Platform/Input/Keyboard/X11KeyboardLayout.h"
#include "Platform/Input/Tap/XInputTapMaker.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Support/DisplayProcess.h"
#include "Support/Eventually.h"
#include "Support/LongestEventLoopPause.h"
#include "Support/PrivateBus.h"
#include "Support/PrivateXfconfd.h"
#include "Support/WindowManagedDisplay.h"
#include "Support/XTestKeyboard.h"
#include "Support/XcbAtom.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <csignal>
#include <atomic>
#include <memory>
#include <thread>
#include <optional>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

// Snippets and history pastes in real programs under openbox, with a known
// text on the CLIPBOARD and on PRIMARY held by another program: the snippet
// (an accented letter, an emoji and a {cursor}) arrives whole with the caret
// where it belongs, the paste arrives whole, and a snippet changes neither
// selection while a paste changes only the CLIPBOARD, to its entry. With that
// owner stopped (SIGSTOP) neither holds the GUI thread 100 ms. Each program,
// with and without a clipboard manager (xfce4-clipman), is a test of its own
// on a display of its own.

using Features::Clipboard::Paster;
using Features::Snippets::Snippet;
using Features::Snippets::SnippetExpander;

namespace {

const char* const matrixDisplayVariable = "TESSARY_TYPING_MATRIX_DISPLAY";
const char* const matrixProgramVariable = "TESSARY_TYPING_MATRIX_PROGRAM";
const char* const matrixManagerVariable = "TESSARY_TYPING_MATRIX_CLIPMAN";

const QString matrixExpansion = QStringLiteral("Best regards, Gr\u00fc\u00dfe \U0001F642 {cursor}Ana");
// Typed after the expansion: it lands where the caret was put.
const QString matrixArrived = QStringLiteral("Best regards, Gr\u00fc\u00dfe \U0001F642 xAna");
const QString matrixEntry = QStringLiteral("echo caf\u00e9 \U0001F680 from the history");
const QByteArray copiedBefore = "what the person copied";
const QByteArray selectedBefore = "what the person selected";

// How a program tells what it received.
enum class Shows {
    shellLines, // a shell reading lines through readline, each written to a file on Return
    printedLine, // the field's text printed at each change
    windowTitle, // the field's text as the window's title
    savedFile, // the editor's file, saved with Ctrl+S
};

struct MatrixProgram {
    const char* name;
    const char* executable;
    Shows shows;
};

const MatrixProgram matrixPrograms[] = {
    {"xterm", "xterm", Shows::shellLines},
    {"uxterm", "uxterm", Shows::shellLines},
    {"xfce4Terminal", "xfce4-terminal", Shows::shellLines},
    {"tilix", "tilix", Shows::shellLines},
    {"gnomeTerminal", "gnome-terminal", Shows::shellLines},
    {"lxterminal", "lxterminal", Shows::shellLines},
    {"kitty", "kitty", Shows::shellLines},
    {"mousepad", "mousepad", Shows::savedFile},
    {"gtkEntry", "/usr/bin/python3", Shows::printedLine},
    {"qtLineEdit", "/usr/bin/python3", Shows::printedLine},
    {"chromium", "chromium", Shows::windowTitle},
};

const MatrixProgram* matrixProgramNamed(const QString& name)
{
    for (const MatrixProgram& program : matrixPrograms)
        if (name == QLatin1String(program.name))
            return &program;
    return nullptr;
}

struct MatrixCase {
    const MatrixProgram* program;
    bool clipboardManager;
};

void PrintTo(const MatrixCase& matrixCase, std::ostream* out)
{
    *out << matrixCase.program->name << (matrixCase.clipboardManager ? " with xfce4-clipman" : "");
}

std::string matrixCaseName(const testing::TestParamInfo<MatrixCase>& info)
{
    return std::string(info.param.program->name) + (info.param.clipboardManager ? "WithClipman" : "");
}

std::vector<MatrixCase> matrixCases()
{
    std::vector<MatrixCase> cases;
    for (const MatrixProgram& program : matrixPrograms)
        for (const bool manager : {false, true})
            cases.push_back({&program, manager});
    return cases;
}

bool pythonModuleLoads(const QString& statement)
{
    return QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), statement}) == 0;
}

// Who owns one selection, and what it holds (read only while its owner runs).
struct SelectionState {
    uint32_t owner = 0;
    QByteArray text;

    bool operator==(const SelectionState&) const = default;
};

void PrintTo(const SelectionState& state, std::ostream* out)
{
    *out << "owned by window " << state.owner << ", holding \"" << state.text.toStdString() << '"';
}

uint32_t selectionOwner(const QByteArray& display, const char* selection)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, internedAtom(connection, selection)), nullptr);
    const uint32_t owner = reply ? reply->owner : 0;
    std::free(reply);
    xcb_disconnect(connection);
    return owner;
}

// Read on a thread of its own: the owner may be this process's GUI thread,
// which answers while the test waits.
SelectionState selectionState(const QByteArray& display, const char* selection)
{
    auto state = std::make_shared<SelectionState>();
    auto read = std::make_shared<std::atomic<bool>>(false);
    std::thread reading([=] {
        state->owner = selectionOwner(display, selection);
        if (std::unique_ptr<Platform::Linux::XSelectionReader> reader
            = Platform::Linux::XSelectionReader::open(display, selection, 5000))
            state->text = reader->fetch("UTF8_STRING", 1 << 20).bytes;
        *read = true;
    });
    eventually([&] { return read->load(); });
    reading.join();
    return *state;
}

xcb_window_t activeWindow(xcb_connection_t* connection)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_get_property_reply_t* active = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, internedAtom(connection, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    const xcb_window_t window = active && xcb_get_property_value_length(active) == 4
                                    ? *static_cast<const xcb_window_t*>(xcb_get_property_value(active))
                                    : xcb_window_t(XCB_WINDOW_NONE);
    std::free(active);
    return window;
}

// The window in front, and its title; none when no window is.
std::optional<QString> activeWindowName(const QByteArray& display)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    std::optional<QString> name;
    if (const xcb_window_t window = activeWindow(connection)) {
        xcb_get_property_reply_t* title = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, internedAtom(connection, "_NET_WM_NAME"),
                             internedAtom(connection, "UTF8_STRING"), 0, 1024),
            nullptr);
        name = title ? QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(title)),
                                         xcb_get_property_value_length(title))
                     : QString();
        std::free(title);
    }
    xcb_disconnect(connection);
    return name;
}

QByteArray fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return !executable || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The program under test, started in a folder of its own, and what it shows.
class MatrixTarget {
public:
    MatrixTarget(const MatrixProgram& program, const QByteArray& display, QProcessEnvironment environment)
        : m_program(program), m_display(display)
    {
        const QString home = m_folder.path();
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            environment.insert(QString::fromLatin1(variable), home + u'/' + QString::fromLatin1(variable).toLower());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_arguments = arguments();
    }
    ~MatrixTarget()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    QString path(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    // Up, and its field takes the keys typed: a terminal takes an empty line,
    // the browser's field a key and BackSpace.
    bool takesKeys(XTestKeyboard& keyboard)
    {
        if (!isUp())
            return false;
        switch (m_program.shows) {
        case Shows::shellLines:
            return tookEveryKey(keyboard, 300);
        case Shows::windowTitle:
            keyboard.typeEach({XK_a, XK_BackSpace});
            return eventually([this] { return activeWindowName(m_display) == QLatin1String("T:"); }, 300);
        case Shows::printedLine:
        case Shows::savedFile:
            return true;
        }
        return false;
    }
    bool isUp()
    {
        if (m_process.state() == QProcess::NotRunning && m_printed.isEmpty()) {
            // gnome-terminal asks its server, which must own its name on the bus first.
            if (m_server.state() != QProcess::NotRunning
                && !QDBusConnection::sessionBus().interface()->isServiceRegistered(m_serverName))
                return false;
            m_process.start(QString::fromLatin1(m_program.executable), m_arguments);
            m_printed = "started\n";
        }
        m_printed += m_process.readAll();
        switch (m_program.shows) {
        case Shows::shellLines:
            return QFile::exists(path("ready")) && activeWindowName(m_display);
        case Shows::printedLine:
            return m_printed.contains("ready\n");
        case Shows::windowTitle:
            return activeWindowName(m_display).value_or(QString()) == QLatin1String("Field");
        case Shows::savedFile:
            return activeWindowName(m_display).value_or(QString()).contains(QLatin1String("note.txt"));
        }
        return false;
    }

    // Has a terminal take its line (Return) and the editor save (Ctrl+S).
    void endLine(XTestKeyboard& keyboard)
    {
        if (m_program.shows == Shows::shellLines)
            keyboard.typeEach({XK_Return});
        if (m_program.shows == Shows::savedFile)
            keyboard.type({XK_Control_L, XK_s});
    }
    // The last line the program shows.
    QString lastLine()
    {
        m_printed += m_process.readAll();
        QByteArray text;
        switch (m_program.shows) {
        case Shows::shellLines: text = fileText(path("typed")); break;
        case Shows::printedLine: text = m_printed; break;
        case Shows::windowTitle: return activeWindowName(m_display).value_or(QString()).mid(2);
        case Shows::savedFile: text = fileText(path("note.txt")); break;
        }
        const QList<QByteArray> lines = text.split('\n');
        for (auto line = lines.crbegin(); line != lines.crend(); ++line)
            if (!line->isEmpty())
                return QString::fromUtf8(*line);
        return {};
    }
    bool isTerminal() const { return m_program.shows == Shows::shellLines; }
    // The terminal has taken every key typed so far (a line of its own,
    // typed now, is the last one written) and its shell waits in readline
    // again. Keys that meet the shell between two lines, behind a Return
    // still on its way, fall to the terminal's line editing, which takes what
    // readline left unread as a finished line: BackSpaces then reach nothing
    // (";sig" stays before the expansion).
    bool tookEveryKey(XTestKeyboard& keyboard, int timeoutMs = eventuallyTimeoutMs)
    {
        const QString mark = QStringLiteral("k%1").arg(++m_marks);
        for (const QChar character : mark)
            keyboard.typeEach({xcb_keysym_t(character.unicode())});
        keyboard.typeEach({XK_Return});
        return eventually([&] { return lastLine() == mark; }, timeoutMs)
               && eventually([this] { return readsALine(); });
    }
    // The shell waits in readline for the next line: its terminal is out of
    // canonical mode. Keys typed before, while it writes the last line, would
    // meet the terminal's own line editing.
    bool readsALine() const
    {
        const QByteArray shell = fileText(path("ready")).trimmed();
        const QByteArray terminal = QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/0").arg(QString::fromLatin1(shell))).toLocal8Bit();
        const int descriptor = terminal.isEmpty() ? -1 : ::open(terminal.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        termios settings{};
        const bool raw = ::tcgetattr(descriptor, &settings) == 0 && !(settings.c_lflag & ICANON);
        ::close(descriptor);
        return raw;
    }
    // What it printed, and what it showed, for a failure.
    QString output()
    {
        m_printed += m_process.readAll();
        return QString::fromUtf8(m_printed) + QStringLiteral("\nin front: ")
            + activeWindowName(m_display).value_or(QStringLiteral("nothing")) + QStringLiteral("\nlines: ")
            + QString::fromUtf8(fileText(path("typed")));
    }

private:
    QStringList arguments()
    {
        const QString reader = path("reader.sh");
        writeFile(reader,
                  "#!/bin/bash\n"
                  "echo $$ > \"$(dirname \"$0\")/ready\"\n"
                  "while IFS= read -e -r line; do printf '%s\\n' \"$line\" >> \"$(dirname \"$0\")/typed\"; done\n",
                  true);
        const QString name = QString::fromLatin1(m_program.name);
        if (name == QLatin1String("xterm") || name == QLatin1String("uxterm"))
            return {QStringLiteral("-e"), reader};
        if (name == QLatin1String("xfce4Terminal"))
            return {QStringLiteral("--disable-server"), QStringLiteral("-x"), reader};
        if (name == QLatin1String("tilix"))
            return {QStringLiteral("-e"), reader};
        if (name == QLatin1String("lxterminal"))
            return {QStringLiteral("--no-remote"), QStringLiteral("-e"), reader};
        if (name == QLatin1String("kitty"))
            return {reader};
        if (name == QLatin1String("gnomeTerminal")) {
            // Its windows belong to a server of its own on the private bus.
            m_server.setProcessEnvironment(m_process.processEnvironment());
            m_server.start(QStringLiteral("/usr/libexec/gnome-terminal-server"), {QStringLiteral("--app-id"), m_serverName});
            return {QStringLiteral("--app-id"), m_serverName, QStringLiteral("--"), reader};
        }
        if (name == QLatin1String("mousepad")) {
            writeFile(path("note.txt"), {});
            return {path("note.txt")};
        }
        if (name == QLatin1String("gtkEntry"))
            return {QStringLiteral("-c"), QStringLiteral("import gi\n"
                                                         "gi.require_version('Gtk', '3.0')\n"
                                                         "from gi.repository import Gtk\n"
                                                         "window = Gtk.Window(title='Entry')\n"
                                                         "entry = Gtk.Entry()\n"
                                                         "entry.connect('changed', lambda e: print(e.get_text(), flush=True))\n"
                                                         "window.connect('focus-in-event', lambda *a: print('ready', flush=True))\n"
                                                         "window.add(entry)\n"
                                                         "window.show_all()\n"
                                                         "Gtk.main()\n")};
        if (name == QLatin1String("qtLineEdit"))
            return {QStringLiteral("-c"), QStringLiteral("import sys\n"
                                                         "from PyQt5.QtWidgets import QApplication, QLineEdit\n"
                                                         "from PyQt5.QtCore import QTimer\n"
                                                         "app = QApplication(sys.argv)\n"
                                                         "edit = QLineEdit()\n"
                                                         "edit.textChanged.connect(lambda t: print(t, flush=True))\n"
                                                         "edit.show()\n"
                                                         "def ready():\n"
                                                         "    if edit.hasFocus():\n"
                                                         "        print('ready', flush=True)\n"
                                                         "    else:\n"
                                                         "        QTimer.singleShot(20, ready)\n"
                                                         "QTimer.singleShot(0, ready)\n"
                                                         "app.exec_()\n")};
        // chromium: a page whose field's text is the window's title.
        writeFile(path("page.html"), "<!doctype html><meta charset=\"utf-8\"><title>Field</title>\n"
                                     "<input autofocus style=\"width:90%\" oninput=\"document.title='T:'+this.value\">\n");
        QStringList arguments{QStringLiteral("--no-first-run"),
                              QStringLiteral("--disable-background-networking"),
                              QStringLiteral("--disable-component-update"),
                              QStringLiteral("--disable-sync"),
                              QStringLiteral("--password-store=basic"),
                              QStringLiteral("--user-data-dir=") + path("profile"),
                              QStringLiteral("--app=") + QUrl::fromLocalFile(path("page.html")).toString()};
        if (::geteuid() == 0)
            arguments.prepend(QStringLiteral("--no-sandbox"));
        return arguments;
    }

    const MatrixProgram& m_program;
    QByteArray m_display;
    QTemporaryDir m_folder;
    QProcess m_process;
    QProcess m_server;
    const QString m_serverName = QStringLiteral("org.gnome.Terminal.Matrix");
    QStringList m_arguments;
    QByteArray m_printed;
    int m_marks = 0;
};

// Another program holding a known text on each selection, as the person left
// them; stopped and continued as a hung program would be.
class SelectionHolder {
public:
    explicit SelectionHolder(const QProcessEnvironment& environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"),
                         QStringLiteral("import gi\n"
                                        "gi.require_version('Gtk', '3.0')\n"
                                        "from gi.repository import Gtk, Gdk\n"
                                        "Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).set_text('%1', -1)\n"
                                        "Gtk.Clipboard.get(Gdk.SELECTION_PRIMARY).set_text('%2', -1)\n"
                                        "print('holding', flush=True)\n"
                                        "Gtk.main()\n")
                             .arg(QString::fromLatin1(copiedBefore), QString::fromLatin1(selectedBefore))});
    }
    ~SelectionHolder()
    {
        resume();
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool isHolding()
    {
        m_printed += m_process.readAll();
        return m_printed.contains("holding");
    }
    void stop() { ::kill(pid_t(m_process.processId()), SIGSTOP); }
    void resume() { ::kill(pid_t(m_process.processId()), SIGCONT); }

private:
    QProcess m_process;
    QByteArray m_printed;
};

// The typing path as the application has it: the paster types for the expander.
class PasterTyping : public Shell::TextPasting {
public:
    explicit PasterTyping(Paster& paster) : m_paster(paster) {}
    bool pasteText(const QString&) override { return false; }
    void typeText(const QString& text, int erased, std::function<void(Base::Result<void>)> typed) override
    {
        m_paster.typeText(text, erased, std::move(typed));
    }
    void pressKey(int64_t virtualKey, int count, std::function<void()> pressed) override
    {
        m_paster.pressKey(virtualKey, count, std::move(pressed));
    }

private:
    Paster& m_paster;
};

// The expander and the paster over the display's own backends.
struct MatrixRig {
    explicit MatrixRig(const QByteArray& display)
        : frontmost(display, Platform::AppIdentity::applicationFolders())
        , input(display, false)
        , layout(display)
        , paster(pasteboard, frontmost, input, layout, permissions, [] { return false; })
        , typing(paster)
        , expander(input, pasteboard, secureInput, permissions, frontmost, [] { return false; })
    {
        permissions.accessibilityTrusted = true;
        expander.setTyping([this] { return &typing; });
    }

    Platform::Linux::LinuxPasteboard pasteboard;
    Platform::Linux::LinuxFrontmostApplication frontmost;
    Platform::Linux::XInputTapMaker input;
    Platform::Linux::X11KeyboardLayout layout;
    Platform::Fake::FakeSecureInput secureInput;
    Platform::Fake::FakePermissionProbe permissions;
    Paster paster;
    PasterTyping typing;
    SnippetExpander expander;
};

class TypingMatrixOnDisplay : public testing::TestWithParam<MatrixCase> {};

} // namespace

TEST_P(TypingMatrixOnDisplay, SnippetsAndPastesArriveWholeAndTheSelectionsStayThePersons)
{
    const MatrixCase matrixCase = GetParam();
    const MatrixProgram& program = *matrixCase.program;
    if (QStandardPaths::findExecutable(QString::fromLatin1(program.executable)).isEmpty())
        GTEST_SKIP() << program.executable << " is not installed (scripts/setup installs it)";
    if (!pythonModuleLoads(QStringLiteral("import gi; gi.require_version('Gtk', '3.0')")))
        GTEST_SKIP() << "GTK's Python bindings are not installed (scripts/setup installs them)";
    if (QLatin1String(program.name) == QLatin1String("qtLineEdit") && !pythonModuleLoads(QStringLiteral("import PyQt5")))
        GTEST_SKIP() << "PyQt5 is not installed (scripts/setup installs it)";
    if (matrixCase.clipboardManager && QStandardPaths::findExecutable(QStringLiteral("xfce4-clipman")).isEmpty())
        GTEST_SKIP() << "xfce4-clipman is not installed (scripts/setup installs it)";
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning()) << bus.problem().toStdString();
    std::unique_ptr<PrivateXfconfd> settings;
    if (matrixCase.clipboardManager) {
        settings = std::make_unique<PrivateXfconfd>(bus.address());
        ASSERT_TRUE(settings->isRunning()) << settings->problem().toStdString();
    }
    QProcessEnvironment environment = desktop.environment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    environment.insert(QString::fromLatin1(matrixProgramVariable), QString::fromLatin1(program.name));
    environment.insert(QString::fromLatin1(matrixManagerVariable), matrixCase.clipboardManager ? "1" : "");
    DisplayProcess::runOn(desktop.name(), environment, QStringLiteral("TypingMatrixOnDisplayChild.InTheDisplaysOwnProcess"),
                          matrixDisplayVariable);
}

INSTANTIATE_TEST_SUITE_P(Programs, TypingMatrixOnDisplay, testing::ValuesIn(matrixCases()), matrixCaseName);

TEST(TypingMatrixOnDisplayChild, InTheDisplaysOwnProcess)
{
    if (!DisplayProcess::isTheCopy(matrixDisplayVariable))
        GTEST_SKIP() << "Runs only in the X11 process the test above starts.";
    const QByteArray display = qgetenv(matrixDisplayVariable);
    const MatrixProgram* program = matrixProgramNamed(qEnvironmentVariable(matrixProgramVariable));
    ASSERT_TRUE(program);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));

    std::unique_ptr<QProcess> manager;
    if (!qEnvironmentVariableIsEmpty(matrixManagerVariable)) {
        manager = std::make_unique<QProcess>();
        manager->setProcessEnvironment(environment);
        manager->start(QStringLiteral("xfce4-clipman"), QStringList());
        ASSERT_TRUE(eventually([&] { return selectionOwner(display, "CLIPBOARD_MANAGER") != 0; }))
            << "xfce4-clipman watches the clipboard";
    }
    std::optional<SelectionHolder> holder;
    holder.emplace(environment);
    ASSERT_TRUE(eventually([&] { return holder->isHolding(); }));
    SelectionState copied = selectionState(display, "CLIPBOARD");
    SelectionState selected = selectionState(display, "PRIMARY");
    ASSERT_EQ(copied.text, copiedBefore);
    ASSERT_EQ(selected.text, selectedBefore);

    MatrixRig rig(display);
    rig.expander.matcher().update({Snippet{QUuid::createUuid(), QStringLiteral(";sig"), matrixExpansion, true}});
    ASSERT_EQ(rig.expander.start(), std::nullopt);
    int typings = 0;
    QObject::connect(&rig.expander, &SnippetExpander::typed, [&] { ++typings; });
    int pastes = 0;
    QObject::connect(&rig.paster, &Paster::pasted, [&] { ++pastes; });
    QTemporaryDir images;
    const Features::Clipboard::ClipboardImageStore imageStore(images.path());
    XTestKeyboard keyboard(display);

    MatrixTarget target(*program, display, environment);
    ASSERT_TRUE(eventually([&] { return target.takesKeys(keyboard); }, 30000)) << target.output().toStdString();

    // Terminals take a line on Return and the editor saves on Ctrl+S; a
    // window reads a paste in its own time, so both are pressed again (an
    // empty line counts for nothing) until it shows.
    const auto shows = [&](const QString& expected) {
        return eventually([&] {
                   target.endLine(keyboard);
                   return eventually([&] { return target.lastLine() == expected; }, 300);
               })
               && (!target.isTerminal() || target.tookEveryKey(keyboard));
    };
    // What a field or the editor holds so far: each round adds to it.
    QString held;
    // A snippet, what the person types after it at the caret, then a paste.
    const auto snippetThenPaste = [&](bool ownerStopped) {
        keyboard.typeEach({XK_semicolon, XK_s, XK_i, XK_g});
        // From the person's last key on: this thread typed them, and its wait
        // for the server to take them is the test's own.
        LongestEventLoopPause snippetPause(2);
        ASSERT_TRUE(eventually([&] { return typings == 1; })) << "the expansion was typed";
        snippetPause.end();
        typings = 0;
        EXPECT_LT(snippetPause.longestBlocked().blockedNs(), 100'000'000) << "the snippet held the GUI thread";
        EXPECT_EQ(selectionOwner(display, "CLIPBOARD"), copied.owner) << "a snippet changes no selection";
        EXPECT_EQ(selectionOwner(display, "PRIMARY"), selected.owner) << "a snippet changes no selection";
        if (!ownerStopped) {
            EXPECT_EQ(selectionState(display, "CLIPBOARD"), copied);
            EXPECT_EQ(selectionState(display, "PRIMARY"), selected);
        }
        keyboard.typeEach({XK_x});
        const QString afterSnippet = target.isTerminal() ? matrixArrived : held + matrixArrived;
        EXPECT_TRUE(shows(afterSnippet)) << target.output().toStdString();

        if (!target.isTerminal())
            keyboard.typeEach({XK_End});
        LongestEventLoopPause pastePause(2);
        ASSERT_TRUE(rig.paster.copy(Core::Payload::text(matrixEntry), imageStore));
        ASSERT_TRUE(rig.paster.pasteWhateverIsOnThePasteboard(std::nullopt));
        ASSERT_TRUE(eventually([&] { return pastes == 1; }));
        pastePause.end();
        pastes = 0;
        EXPECT_LT(pastePause.longestBlocked().blockedNs(), 100'000'000) << "the paste held the GUI thread";
        const QString afterPaste = target.isTerminal() ? matrixEntry : afterSnippet + matrixEntry;
        EXPECT_TRUE(shows(afterPaste)) << target.output().toStdString();
        held = afterPaste;
        const SelectionState clipboard = selectionState(display, "CLIPBOARD");
        EXPECT_EQ(clipboard.text, matrixEntry.toUtf8()) << "the entry is left on the clipboard";
        EXPECT_NE(clipboard.owner, copied.owner);
        EXPECT_EQ(selectionOwner(display, "PRIMARY"), selected.owner) << "a paste leaves PRIMARY alone";
        if (!ownerStopped) {
            EXPECT_EQ(selectionState(display, "PRIMARY"), selected);
        }
    };

    snippetThenPaste(false);
    if (testing::Test::HasFailure())
        return;
    // The person copies and selects afresh, and their program stops answering.
    holder.reset();
    holder.emplace(environment);
    ASSERT_TRUE(eventually([&] { return holder->isHolding(); }));
    ASSERT_TRUE(eventually([&] { return selectionState(display, "CLIPBOARD").text == copiedBefore; }));
    copied = selectionState(display, "CLIPBOARD");
    selected = selectionState(display, "PRIMARY");
    ASSERT_EQ(selected.text, selectedBefore);
    holder->stop();
    snippetThenPaste(true);
    holder->resume();
    EXPECT_EQ(selectionState(display, "PRIMARY"), selected) << "PRIMARY holds what it held";
}
