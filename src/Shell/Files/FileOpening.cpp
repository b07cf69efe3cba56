#include "Shell/Files/FileOpening.h"

#include "Base/Log/Log.h"
#include "Base/Result.h"
#include "Base/Threads/QueuedWork.h"
#include "Platform/Storage/FileOpeners.h"
#include "Shell/Files/FileOpenRule.h"

#include <optional>

namespace Shell {

FileOpening::FileOpening(Platform::FileOpeners& openers, Refused refused)
    : m_openers(openers)
    , m_refused(std::move(refused))
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.fileOpening")))
{
}

FileOpening::~FileOpening() = default;

void FileOpening::open(const QString& path)
{
    m_work->run(
        [this, path]() -> Base::Result<void> {
            if (std::optional<QString> refusal = FileOpenRule::refusal(path))
                return Base::failure(*refusal);
            const std::optional<QString> application = m_openers.defaultApplication(path);
            if (!application) {
                Base::Log::app().notice("No application opens the file asked for");
                return {};
            }
            if (const auto opened = m_openers.open(path, *application); !opened)
                Base::Log::app().error("A file could not be opened: {}",
                                       Base::priv(opened.error()));
            return {};
        },
        [this](const Base::Result<void>& opened) {
            if (!opened && m_refused)
                m_refused(opened.error());
        });
}

void FileOpening::applications(const QString& path, Applications deliver)
{
    m_work->run(
        [this, path] {
            const std::optional<QString> preferred = m_openers.defaultApplication(path);
            QList<Application> found;
            if (preferred)
                found.append({*preferred, m_openers.displayName(*preferred)});
            for (const QString& id : m_openers.applications(path)) {
                if (id != preferred)
                    found.append({id, m_openers.displayName(id)});
            }
            return found;
        },
        std::move(deliver));
}

void FileOpening::openWith(const QString& path, const QString& applicationId)
{
    m_work->run([this, path, applicationId] {
        if (const auto opened = m_openers.open(path, applicationId); !opened)
            Base::Log::app().error("A file could not be opened with the chosen application: {}",
                                   Base::priv(opened.error()));
    });
}

} // namespace Shell
