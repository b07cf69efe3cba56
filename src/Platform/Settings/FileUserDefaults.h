#pragma once

#include "Base/Files/StoreFile.h"
#include "Platform/Settings/UserDefaults.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Platform::Linux {

// The settings domain kept in memory and saved in one property-list file.
// Reads never touch the disk. A change is written, atomically and owner-only,
// one short delay after it was made, so that a slider that changes a key many
// times a second costs one write; flush() and the destructor write at once.
// A file that cannot be read is moved aside and the store starts empty; when
// even that fails the store never writes, so the person's file is kept. A
// value the file cannot keep whole (a text holding U+0000) is refused and
// logged rather than stored cut.
class FileUserDefaults : public UserDefaults {
public:
    explicit FileUserDefaults(QString path, std::chrono::milliseconds delay = std::chrono::seconds(1));
    ~FileUserDefaults() override;

    std::optional<SettingsValue> object(const QString& key) const override;
    void setObject(const QString& key, const SettingsValue& value) override;
    void removeObject(const QString& key) override;
    void flush() override;

    QString path() const { return m_file.path(); }

private:
    void load();
    void changed();
    void runWriter();
    void writePending();

    // Thousands of settings fit many times over.
    static constexpr qsizetype largestFile = 16 * 1024 * 1024;
    Base::StoreFile m_file;
    const std::chrono::milliseconds m_delay;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    QHash<QString, SettingsValue> m_values;
    bool m_dirty = false;     // changes not yet on disk
    bool m_scheduled = false; // the writer waits to write them
    bool m_stopping = false;

    std::mutex m_writeMutex; // one write at a time, in the order of the snapshots
    std::thread m_writer;
};

} // namespace Platform::Linux
