#include "Features/LaunchAtLogin/LaunchAtLogin.h"

#include "Base/Files/AtomicFile.h"
#include "Base/Log/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace Features::LaunchAtLogin {

namespace {

QString absoluteVariable(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? value : QString();
}

// Inside a quoted argument of an Exec line, these four take a backslash.
bool escapedInQuotes(QChar character)
{
    return character == u'"' || character == u'`' || character == u'$' || character == u'\\';
}

QString quotedArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar character : argument) {
        if (character == u'%')
            quoted += QStringLiteral("%%"); // a lone % would start a field code
        else if (escapedInQuotes(character))
            quoted += u'\\' + character;
        else
            quoted += character;
    }
    return quoted + u'"';
}

// A value as a key file stores it; applied after the quoting above.
QString keyFileString(const QString& value)
{
    QString stored;
    for (const QChar character : value) {
        if (character == u'\\')
            stored += QStringLiteral("\\\\");
        else if (character == u'\n')
            stored += QStringLiteral("\\n");
        else if (character == u'\t')
            stored += QStringLiteral("\\t");
        else if (character == u'\r')
            stored += QStringLiteral("\\r");
        else
            stored += character;
    }
    return stored;
}

// Desktops switch an entry off in place rather than deleting it.
bool switchedOff(const QByteArray& contents)
{
    bool inMainGroup = false;
    for (const QByteArray& rawLine : contents.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inMainGroup || equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false"))
            return true;
    }
    return false;
}

} // namespace

LaunchAtLogin::LaunchAtLogin(QString autostartFolder, QString executable)
    : m_folder(std::move(autostartFolder))
    , m_executable(std::move(executable))
{
}

QString LaunchAtLogin::defaultFolder()
{
    if (const QString home = absoluteVariable("TESSARY_HOME"); !home.isEmpty())
        return home + QStringLiteral("/autostart");
    const QString config = absoluteVariable("XDG_CONFIG_HOME");
    return (config.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : config) + QStringLiteral("/autostart");
}

QString LaunchAtLogin::entryPath() const
{
    return m_folder + QStringLiteral("/tessary.desktop");
}

LaunchAtLogin::State LaunchAtLogin::state() const
{
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly))
        return State::off;
    return switchedOff(file.readAll()) ? State::off : State::on;
}

Base::Result<void> LaunchAtLogin::setEnabled(bool enabled)
{
    if (enabled) {
        if (!QDir().mkpath(m_folder))
            return Base::failure(QStringLiteral("The autostart folder could not be created."));
        if (!Base::AtomicFile::write(entryPath(), entry(m_executable)))
            return Base::failure(QStringLiteral("The autostart entry could not be written."));
    } else {
        QFile file(entryPath());
        if (file.exists() && !file.remove())
            return Base::failure(file.errorString());
    }
    Base::Log::settings().notice("Launch at login set to {}", Base::pub(enabled));
    return {};
}

QByteArray LaunchAtLogin::entry(const QString& executable)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Tessary\n"
           "Exec="
         + execValue(executable).toUtf8()
         + "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

QString LaunchAtLogin::execValue(const QString& executable)
{
    return keyFileString(quotedArgument(executable));
}

} // namespace Features::LaunchAtLogin
