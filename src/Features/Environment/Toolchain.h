#pragma once

#include "Features/Environment/ToolVersion.h"

#include <QList>
#include <QStringView>

class QThreadPool;

namespace Features::Environment {

// The fifteen tools the environment page lists, found along a PATH the way a
// shell finds them, and the version numbers they print.
class Toolchain {
public:
    static const QList<Tool>& tools();

    // The first executable `command` in the absolute folders of `path`.
    // Relative folders are skipped: they would run a program from our own
    // working folder.
    static std::optional<QString> locate(const QString& command, QStringView path);

    // The first run of digits and single dots that starts with a digit and
    // holds an inner dot, from the first line with a digit.
    static std::optional<QString> parseVersion(QStringView text);

    // Every tool in table order, their commands run in parallel on `pool`
    // with PATH set to `path`; blocks until each ended or timed out.
    static QList<ToolVersion> readTools(const QString& path, QThreadPool& pool);

    // One tool; exposed so the reading can be driven with any table.
    static ToolVersion readTool(const Tool& tool, const QString& path);
    static QList<ToolVersion> readTools(const QList<Tool>& tools, const QString& path, QThreadPool& pool);
};

} // namespace Features::Environment
