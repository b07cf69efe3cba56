#pragma once

#include <QString>

namespace Platform {
struct FileManagerSelection;
}

namespace Shell {

// What to do with the file manager's selection when asked to rename it.
struct FinderRenamePlan {
    enum class Kind { rename, refuse, needsPermission };

    static FinderRenamePlan rename(QString path) { return {Kind::rename, std::move(path)}; }
    static FinderRenamePlan refuse(QString message) { return {Kind::refuse, std::move(message)}; }
    static FinderRenamePlan needsPermission() { return {Kind::needsPermission, {}}; }

    static FinderRenamePlan from(const Platform::FileManagerSelection& selection);

    Kind kind;
    QString value; // rename: the item's path; refuse: the person's message

    bool operator==(const FinderRenamePlan&) const = default;
};

} // namespace Shell
