#include "Features/Uninstaller/AppFootprintMeasurer.h"

#include "Base/Files/DirectorySizer.h"

#include <QElapsedTimer>
#include <QFile>

#include <sys/stat.h>

namespace Features::Uninstaller {

AppFootprintMeasurer::AppFootprintMeasurer(
    LeftoverPlaces places, LeftoverClaims claims, LeftoverScanner::PathRule isAllowed, Facts facts)
    : m_places(std::move(places))
    , m_claims(std::move(claims))
    , m_isAllowed(std::move(isAllowed))
    , m_facts(std::move(facts))
{
}

qint64 AppFootprintMeasurer::allocatedBytes(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    if (S_ISDIR(status.st_mode)) {
        const auto measured = Base::DirectorySizer::measure(path);
        return measured ? measured->bytes : 0;
    }
    return static_cast<qint64>(status.st_blocks) * 512;
}

std::optional<AppFootprint> AppFootprintMeasurer::measure(
    const InstalledApp& app, const std::function<bool()>& isCancelled) const
{
    QElapsedTimer timer;
    timer.start();
    QList<AppLeftover> items = LeftoverScanner::scan(app, m_places, m_claims, m_isAllowed);
    for (AppLeftover& item : items) {
        if (isCancelled && isCancelled())
            return std::nullopt;
        const auto packaged = m_facts.bundleBytes.constFind(item.path);
        const bool isPackagedApp = item.kind == AppLeftover::Kind::application && packaged != m_facts.bundleBytes.cend();
        item.bytes = isPackagedApp ? *packaged : allocatedBytes(item.path);
    }
    const auto version = m_facts.versions.constFind(app.path);
    return AppFootprint::aggregate(app.desktopID,
        version == m_facts.versions.cend() || version->isEmpty() ? std::nullopt : std::optional(*version), items,
        static_cast<double>(timer.nsecsElapsed()) / 1e9);
}

} // namespace Features::Uninstaller
