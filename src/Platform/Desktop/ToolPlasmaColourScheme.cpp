#include "Platform/Desktop/ToolPlasmaColourScheme.h"

#include "Base/Log/Log.h"
#include "Base/Process/Subprocess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Platform::Linux {

namespace {

constexpr double applyTimeoutSeconds = 5;
constexpr qint64 longestGlobals = 1024 * 1024;

} // namespace

ToolPlasmaColourScheme::ToolPlasmaColourScheme(QString tool, bool plasmaSession, QString globalsFile)
    : m_tool(std::move(tool))
    , m_plasmaSession(plasmaSession)
    , m_globalsFile(globalsFile.isEmpty()
                        ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/kdeglobals")
                        : std::move(globalsFile))
{
}

QString ToolPlasmaColourScheme::schemeIn(const QByteArray& globals)
{
    bool inGeneral = false;
    for (const QByteArray& raw : globals.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inGeneral = line == "[General]";
            continue;
        }
        if (!inGeneral || !line.startsWith("ColorScheme"))
            continue;
        const QByteArray key = line.left(line.indexOf('=')).trimmed();
        const QString value = QString::fromUtf8(line.mid(line.indexOf('=') + 1)).trimmed();
        if (line.contains('=') && key == "ColorScheme" && !value.isEmpty())
            return value;
    }
    return QStringLiteral("BreezeLight");
}

std::optional<QString> ToolPlasmaColourScheme::current()
{
    if (!m_plasmaSession || !QFileInfo(m_tool).isExecutable())
        return std::nullopt;
    QFile file(m_globalsFile);
    if (!file.open(QIODevice::ReadOnly))
        return schemeIn({});
    return schemeIn(file.read(longestGlobals));
}

void ToolPlasmaColourScheme::apply(const QString& scheme, Done done)
{
    m_work.runLatest(
        [tool = m_tool, scheme]() -> Base::Result<void> {
            const std::optional<Base::Subprocess::Output> ran = Base::Subprocess::run(tool, {scheme}, applyTimeoutSeconds);
            if (!ran)
                return Base::failure(QStringLiteral("did not run"));
            if (ran->status != 0)
                return Base::failure(ran->standardError.trimmed());
            return {};
        },
        [done = std::move(done)](Base::Result<void> result) { done(std::move(result)); });
}

} // namespace Platform::Linux
