#include "Features/Palette/Engine/PathListing.h"

#include "Base/Threads/SerialQueue.h"

#include <QMetaObject>
#include <QObject>

namespace Features::Palette {

PathListing::PathListing(QString home, Lister lister)
    : m_home(std::move(home))
    , m_lister(std::move(lister))
    , m_generation(std::make_shared<std::atomic<quint64>>(0))
    , m_receiver(std::make_unique<QObject>())
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.palette.paths")))
{
}

PathListing::~PathListing() = default;

void PathListing::list(const QString& text, Deliver deliver)
{
    const quint64 generation = ++*m_generation;
    if (!PathBrowser::parse(text, m_home))
        return;
    QObject* receiver = m_receiver.get();
    m_queue->async([receiver, text, home = m_home, lister = m_lister, current = m_generation, generation,
                    deliver = std::move(deliver)]() mutable {
        if (current->load() != generation)
            return; // overtaken before it started
        Entries entries = lister(text, home);
        QMetaObject::invokeMethod(
            receiver,
            [current, generation, entries = std::move(entries), deliver = std::move(deliver)] {
                if (current->load() == generation)
                    deliver(entries);
            },
            Qt::QueuedConnection);
    });
}

void PathListing::cancel()
{
    ++*m_generation;
}

} // namespace Features::Palette
