#include "Platform/Desktop/Wallpaper/WallpaperCommand.h"

#include "Base/Log/Log.h"
#include "Base/Process/LoggedLaunch.h"
#include "Base/Process/Subprocess.h"

#include <QFileInfo>

namespace Platform::Linux {

std::optional<QString> WallpaperCommand::output(const QString& tool, const QStringList& arguments)
{
    if (tool.isEmpty())
        return std::nullopt;
    const auto result = Base::Subprocess::run(tool, arguments, timeout);
    if (!result || result->status != 0) {
        Base::Log::wallpaper().error("{} did not finish: {}", Base::pub(QFileInfo(tool).fileName()),
                                     Base::pub(result ? QString::number(result->status)
                                                      : QStringLiteral("not started or timed out")));
        return std::nullopt;
    }
    return result->standardOut;
}

bool WallpaperCommand::run(const QString& tool, const QStringList& arguments)
{
    return output(tool, arguments).has_value();
}

bool WallpaperCommand::start(const QString& tool, const QStringList& arguments)
{
    return !tool.isEmpty() && QFileInfo(tool).isExecutable()
        && Base::LoggedLaunch::start({.executable = QFileInfo(tool).absoluteFilePath(), .arguments = arguments},
                                     Base::Log::app());
}

} // namespace Platform::Linux
