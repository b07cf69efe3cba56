#include "Platform/Settings/FileUserDefaults.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Platform/Settings/SettingsFileCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Platform::Linux {

FileUserDefaults::FileUserDefaults(QString path, std::chrono::milliseconds delay)
    : m_file(std::move(path), largestFile, Base::Log::settings(), "The settings file could not be read ({}); the settings start afresh")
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

std::optional<SettingsValue> FileUserDefaults::object(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_values.constFind(key);
    if (found == m_values.cend())
        return std::nullopt;
    return *found;
}

void FileUserDefaults::setObject(const QString& key, const SettingsValue& value)
{
    if (const Base::Result<void> kept = SettingsFileCodec::canKeep(key, value); !kept) {
        Base::Log::settings().error("The setting {} was not changed: {}", Base::pub(key), Base::pub(kept.error()));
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
    const std::optional<QByteArray> bytes = m_file.read();
    if (!bytes)
        return;
    const std::optional<SettingsValue::Dictionary> values = SettingsFileCodec::decode(*bytes);
    if (!values) {
        m_file.keepAside(QStringLiteral("it is not a settings file"));
        return;
    }
    for (auto entry = values->cbegin(); entry != values->cend(); ++entry)
        m_values.insert(entry.key(), entry.value());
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
    QHash<QString, SettingsValue> snapshot;
    {
        std::lock_guard lock(m_mutex);
        if (!m_dirty || m_file.isWritingRefused())
            return;
        snapshot = m_values;
        m_dirty = false;
    }
    SettingsValue::Dictionary values;
    for (auto entry = snapshot.cbegin(); entry != snapshot.cend(); ++entry)
        values.insert(entry.key(), entry.value());
    Base::ApplicationSupport::createPrivateFolder(QFileInfo(m_file.path()).absolutePath());
    const Base::Result<QByteArray> encoded = SettingsFileCodec::encode(values);
    const Base::Result<void> written =
        encoded ? m_file.write(*encoded) : Base::Result<void>(Base::failure(encoded.error()));
    if (written)
        return;
    Base::Log::settings().error("The settings file could not be written ({}); trying again with the next change",
                                Base::pub(written.error()));
    std::lock_guard lock(m_mutex);
    m_dirty = true; // not scheduled: a failing disk is not retried in a loop
}

} // namespace Platform::Linux
