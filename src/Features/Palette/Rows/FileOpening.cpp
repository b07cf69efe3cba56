#include "Features/Palette/Rows/FileOpening.h"

#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Platform/Storage/FileOpeners.h"
#include "Shell/Files/FileOpenRule.h"

#include <QMetaObject>
#include <QObject>

namespace Features::Palette {

FileOpening::FileOpening(Platform::FileOpeners& openers, Refused refused)
    : m_openers(openers)
    , m_refused(std::move(refused))
    , m_receiver(std::make_unique<QObject>())
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.palette.fileActions")))
{
}

FileOpening::~FileOpening() = default;

void FileOpening::onGuiThread(std::function<void()> step)
{
    QMetaObject::invokeMethod(m_receiver.get(), std::move(step), Qt::QueuedConnection);
}

void FileOpening::open(const QString& path)
{
    m_queue->async([this, path] {
        if (const std::optional<QString> refusal = Shell::FileOpenRule::refusal(path)) {
            onGuiThread([refused = m_refused, sentence = *refusal] {
                if (refused)
                    refused(sentence);
            });
            return;
        }
        const std::optional<QString> application = m_openers.defaultApplication(path);
        if (!application) {
            Base::Log::app().notice("No application opens a file chosen in the palette");
            return;
        }
        if (const auto opened = m_openers.open(path, *application); !opened)
            Base::Log::app().error("A file chosen in the palette could not be opened: {}", Base::priv(opened.error()));
    });
}

void FileOpening::applications(const QString& path, Applications deliver)
{
    m_queue->async([this, path, deliver = std::move(deliver)] {
        const std::optional<QString> preferred = m_openers.defaultApplication(path);
        QList<Application> found;
        if (preferred)
            found.append({*preferred, m_openers.displayName(*preferred)});
        for (const QString& id : m_openers.applications(path)) {
            if (id != preferred)
                found.append({id, m_openers.displayName(id)});
        }
        onGuiThread([deliver, found] { deliver(found); });
    });
}

void FileOpening::openWith(const QString& path, const QString& applicationId)
{
    m_queue->async([this, path, applicationId] {
        if (const auto opened = m_openers.open(path, applicationId); !opened)
            Base::Log::app().error("A file could not be opened with the chosen application: {}",
                                   Base::priv(opened.error()));
    });
}

} // namespace Features::Palette
