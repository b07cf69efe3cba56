#pragma once

#include "Base/Threads/LatestWork.h"
#include "Features/Palette/Engine/PathBrowser.h"

#include <QString>

#include <functional>

namespace Features::Palette {

// Lists the folder of a typed path away from the GUI thread, so that a slow
// or hung mount never holds up typing. Every request and every cancel raises
// the generation: a listing that comes back for an older one is dropped, and
// one that has not started yet when a newer request came is never started.
class PathListing {
public:
    using Entries = QList<PathBrowser::Entry>;
    using Lister = std::function<Entries(const QString& text, const QString& home)>;
    using Deliver = std::function<void(const Entries&)>;

    explicit PathListing(QString home, Lister lister = &PathBrowser::entries);
    ~PathListing();
    PathListing(const PathListing&) = delete;
    PathListing& operator=(const PathListing&) = delete;

    const QString& home() const { return m_home; }

    // Hands the entries to `deliver` on the GUI thread, unless a newer
    // request or a cancel came first. Text that names no path is not listed
    // and `deliver` is not called.
    void list(const QString& text, Deliver deliver);
    void cancel();

private:
    QString m_home;
    Lister m_lister;
    Base::LatestWork m_work;
};

} // namespace Features::Palette
