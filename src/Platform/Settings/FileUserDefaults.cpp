#include "Platform/Settings/FileUserDefaults.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Files/AtomicFile.h"
#include "Base/Log/Log.h"
#include "Platform/Settings/PropertyListCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Platform::Linux {

FileUserDefaults::FileUserDefaults(QString path, std::chrono::milliseconds delay)
    : m_path(std::move(path))
    , m_delay(delay)
{
    load();
    m_writer = std::thread([this] { runWriter(); });
}

FileUserDefaults::~FileUserDefaults()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_writer.join();
    writePending();
}

std::optional<PropertyListValue> FileUserDefaults::object(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_values.constFind(key);
    if (found == m_values.cend())
        return std::nullopt;
    return *found;
}

void FileUserDefaults::setObject(const QString& key, const PropertyListValue& value)
{
    if (const Base::Result<void> kept = PropertyListCodec::canKeep(key, value); !kept) {
        Base::Log::settings().error("The setting {} was not changed: {}", Base::priv(key), Base::pub(kept.error()));
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_values.find(key);
        if (found != m_values.end() && *found == value)
            return; // nothing to write
        m_values.insert(key, value);
    }
    changed();
}

void FileUserDefaults::removeObject(const QString& key)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_values.remove(key) == 0)
            return;
    }
    changed();
}

void FileUserDefaults::flush()
{
    writePending();
}

void FileUserDefaults::load()
{
    Base::AtomicFile::removeStaleTemporaries(m_path);
    QFile file(m_path);
    if (!file.exists())
        return;
    std::optional<PropertyListValue::Dictionary> values;
    if (file.open(QIODevice::ReadOnly))
        values = PropertyListCodec::decode(file.readAll());
    file.close();
    if (values) {
        for (auto entry = values->cbegin(); entry != values->cend(); ++entry)
            m_values.insert(entry.key(), entry.value());
        return;
    }
    const auto aside = Base::AtomicFile::moveAside(m_path);
    if (aside) {
        Base::Log::settings().error("The settings file could not be read; it was moved aside to {} and the settings start afresh",
                                    Base::priv(*aside));
        return;
    }
    m_writable = false;
    Base::Log::settings().fault("The settings file could not be read nor moved aside ({}); changes are kept in memory only",
                                Base::pub(aside.error()));
}

void FileUserDefaults::changed()
{
    {
        std::lock_guard lock(m_mutex);
        m_dirty = true;
        if (m_scheduled)
            return; // the write already waiting takes this change along
        m_scheduled = true;
    }
    m_wake.notify_all();
}

void FileUserDefaults::runWriter()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_scheduled || m_stopping; });
        // Collect the changes of the next moment into one write.
        m_wake.wait_for(lock, m_delay, [this] { return m_stopping; });
        if (m_stopping)
            return;
        m_scheduled = false;
        lock.unlock();
        writePending();
        lock.lock();
    }
}

void FileUserDefaults::writePending()
{
    std::lock_guard writing(m_writeMutex);
    QHash<QString, PropertyListValue> snapshot;
    {
        std::lock_guard lock(m_mutex);
        if (!m_dirty || !m_writable)
            return;
        snapshot = m_values;
        m_dirty = false;
    }
    PropertyListValue::Dictionary values;
    for (auto entry = snapshot.cbegin(); entry != snapshot.cend(); ++entry)
        values.insert(entry.key(), entry.value());
    Base::ApplicationSupport::createPrivateFolder(QFileInfo(m_path).absolutePath());
    const Base::Result<QByteArray> encoded = PropertyListCodec::encode(values);
    const Base::Result<void> written =
        encoded ? Base::AtomicFile::write(m_path, *encoded, 0600) : Base::Result<void>(Base::failure(encoded.error()));
    if (written)
        return;
    Base::Log::settings().error("The settings file could not be written ({}); trying again with the next change",
                                Base::pub(written.error()));
    std::lock_guard lock(m_mutex);
    m_dirty = true; // not scheduled: a failing disk is not retried in a loop
}

} // namespace Platform::Linux
