#include "Features/Storage/Space/FolderItem.h"

namespace Features::Storage {

QString FolderItem::kindRawValue(FolderKind kind)
{
    switch (kind) {
    case FolderKind::cache:
        return QStringLiteral("cache");
    case FolderKind::build:
        return QStringLiteral("build");
    case FolderKind::aiModels:
        return QStringLiteral("aiModels");
    case FolderKind::other:
        return QStringLiteral("other");
    }
    return {};
}

std::optional<FolderKind> FolderItem::kindFromRawValue(const QString& raw)
{
    for (FolderKind kind : {FolderKind::cache, FolderKind::build, FolderKind::aiModels, FolderKind::other}) {
        if (kindRawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

} // namespace Features::Storage
