#include "Features/Palette/Engine/PathListing.h"

namespace Features::Palette {

PathListing::PathListing(QString home, Lister lister)
    : m_home(std::move(home))
    , m_lister(std::move(lister))
    , m_work(QStringLiteral("com.tessary.palette.paths"))
{
}

PathListing::~PathListing() = default;

void PathListing::list(const QString& text, Deliver deliver)
{
    if (!PathBrowser::parse(text, m_home)) {
        m_work.cancel();
        return;
    }
    m_work.run([text, home = m_home, lister = m_lister, deliver = std::move(deliver)]() -> Base::LatestWork::Finish {
        return [entries = lister(text, home), deliver] { deliver(entries); };
    });
}

void PathListing::cancel()
{
    m_work.cancel();
}

} // namespace Features::Palette
