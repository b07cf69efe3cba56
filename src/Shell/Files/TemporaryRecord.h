#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Base {
class StoreFile;
}

namespace Shell {

// Where work that writes hidden temporaries beside the person's files has
// them, so that what a killed run left can be found at the next launch. A
// folder is recorded before its temporary is made and forgotten when the
// work ends. The record is a JSON list of folders written atomically,
// owner-only; one that cannot be read is set aside. Blocking file work, safe
// from any thread: a sweep and the work it could race are serialised.
class TemporaryRecord {
public:
    using IsOurs = std::function<bool(const QString& fileName)>;

    // `path` is the record's file; `isOurs` tells our temporaries' exact names.
    TemporaryRecord(const QString& path, IsOurs isOurs);
    ~TemporaryRecord();
    TemporaryRecord(const TemporaryRecord&) = delete;
    TemporaryRecord& operator=(const TemporaryRecord&) = delete;

    void enter(const QString& folder);
    void leave(const QString& folder);
    // Removes the regular files of ours in every recorded folder (never a
    // link or a folder), then clears the record; how many went. A recorded
    // folder that is a link, or was swapped for one, is not followed.
    int sweep();

    // The folders from the root a record's bytes name (anything else in the
    // list is passed over); nothing when they are not a list.
    static std::optional<QStringList> foldersIn(const QByteArray& bytes);

private:
    QStringList readFolders();
    void writeFolders(const QStringList& folders);

    std::mutex m_lock;
    std::unique_ptr<Base::StoreFile> m_store;
    IsOurs m_isOurs;
};

} // namespace Shell
