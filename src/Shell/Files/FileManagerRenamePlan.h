#pragma once

#include <QString>

namespace Platform {
struct FileManagerSelection;
}

namespace Shell {

// What to do with the file manager's selection when asked to rename it.
struct FileManagerRenamePlan {
    enum class Kind { rename, refuse, needsPermission };

    static FileManagerRenamePlan rename(QString path) { return {Kind::rename, std::move(path)}; }
    static FileManagerRenamePlan refuse(QString message) { return {Kind::refuse, std::move(message)}; }
    static FileManagerRenamePlan needsPermission() { return {Kind::needsPermission, {}}; }

    static FileManagerRenamePlan from(const Platform::FileManagerSelection& selection);

    Kind kind;
    QString value; // rename: the item's path; refuse: the person's message

    bool operator==(const FileManagerRenamePlan&) const = default;
};

} // namespace Shell
