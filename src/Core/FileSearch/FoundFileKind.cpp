#include "Core/FileSearch/FoundFileKind.h"

namespace Core {

namespace {

struct FoundFileKindName {
    FoundFileKind kind;
    const char* raw;
};

constexpr FoundFileKindName foundFileKindNames[] = {
    {FoundFileKind::all, "all"},       {FoundFileKind::documents, "documents"}, {FoundFileKind::images, "images"},
    {FoundFileKind::videos, "videos"}, {FoundFileKind::archives, "archives"},   {FoundFileKind::code, "code"},
    {FoundFileKind::folders, "folders"},
};

bool hasContentType(const QStringList& types, const char* type)
{
    return types.contains(QLatin1String(type));
}

} // namespace

QList<FoundFileKind> allFoundFileKinds()
{
    QList<FoundFileKind> kinds;
    for (const FoundFileKindName& name : foundFileKindNames)
        kinds.append(name.kind);
    return kinds;
}

QString rawValue(FoundFileKind kind)
{
    for (const FoundFileKindName& name : foundFileKindNames) {
        if (name.kind == kind)
            return QString::fromLatin1(name.raw);
    }
    return {};
}

std::optional<FoundFileKind> foundFileKind(const QString& rawValue)
{
    for (const FoundFileKindName& name : foundFileKindNames) {
        if (rawValue == QLatin1String(name.raw))
            return name.kind;
    }
    return std::nullopt;
}

bool matches(FoundFileKind kind, const QStringList& types)
{
    switch (kind) {
    case FoundFileKind::all:
        return true;
    case FoundFileKind::documents:
        return !hasContentType(types, "public.source-code")
            && (hasContentType(types, "public.text") || hasContentType(types, "com.adobe.pdf")
                || hasContentType(types, "public.composite-content") || hasContentType(types, "public.presentation")
                || hasContentType(types, "public.spreadsheet"));
    case FoundFileKind::images:
        return hasContentType(types, "public.image");
    case FoundFileKind::videos:
        return hasContentType(types, "public.movie")
            || (hasContentType(types, "public.audiovisual-content") && !hasContentType(types, "public.audio"));
    case FoundFileKind::archives:
        return hasContentType(types, "public.archive");
    case FoundFileKind::code:
        return hasContentType(types, "public.source-code");
    case FoundFileKind::folders:
        return hasContentType(types, "public.folder");
    }
    return false;
}

} // namespace Core
