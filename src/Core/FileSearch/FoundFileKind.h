#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Core {

// The kinds the Find page can narrow its results to, in the order it lists
// them.
enum class FoundFileKind { all, documents, images, videos, archives, code, folders };

QList<FoundFileKind> allFoundFileKinds();
QString rawValue(FoundFileKind kind);
// Whether a file with these content types is of this kind.
bool matches(FoundFileKind kind, const QStringList& contentTypes);
// Every kind a file with these content types is of, as the bits
// 1 << kind, without a list per file.
unsigned kindBits(const QStringList& contentTypes);

} // namespace Core
