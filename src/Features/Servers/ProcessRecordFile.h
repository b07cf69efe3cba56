#pragma once

#include "Features/Servers/RecordedProcess.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace Base {
class StoreFile;
}

namespace Features::Servers {

// The file that lists our running ssh processes, so the next launch can end
// what a crash left: there only while one runs, owner-only from creation.
class ProcessRecordFile {
public:
    // `unreadable` is the log line for a file that cannot be used, with "{}" for why.
    ProcessRecordFile(QString directory, const QString& name, const char* unreadable);
    ~ProcessRecordFile();

    QString path() const;
    void setNow(std::function<QDateTime()> now);

    // Rewrites the list; none removes the file.
    void write(const QList<RecordedProcess>& records);
    // Offers each recorded process to `end` (true when it was signalled, then
    // `stopped` is logged), and removes the file in every case.
    void sweep(const std::function<bool(const RecordedProcess&)>& end, const char* stopped);
    void remove();

private:
    QString m_directory;
    std::unique_ptr<Base::StoreFile> m_file;
};

} // namespace Features::Servers
