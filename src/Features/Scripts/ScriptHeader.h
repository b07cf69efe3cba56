#pragma once

#include "Features/Scripts/ScriptArgument.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

namespace Features::Scripts {

struct UserScript;

// The comment block at the top of a script: "# @title Backup", "// @keyword
// dirs". People write it by hand, so anything it holds is read, never refused.
class ScriptHeader {
public:
    using Field = QPair<QString, QString>;

    // How much of a file is read, and how many non-empty lines are looked at.
    static constexpr qsizetype bytesRead = 8192;
    static constexpr int linesRead = 20;

    // Every field in order, repeats kept.
    static QList<Field> fields(QStringView text);
    // The first non-empty value of each name.
    static QHash<QString, QString> values(const QList<Field>& fields);
    static QList<ScriptArgument> arguments(const QList<Field>& fields);

    // A script from the first bytes of its file.
    static UserScript script(const QString& path, const QByteArray& head);
    // "backup-photos_now.sh" reads "backup photos now".
    static QString defaultTitle(const QString& fileName);

    // Splits at the first run of spaces: the first word, then the rest after
    // the one space ending it, empty pieces left out.
    static QList<QStringView> splitOnce(QStringView text);
    static QStringView trimmedHorizontally(QStringView text);
    // Non-empty lines, at any of the line breaks Unicode knows.
    static QList<QStringView> lines(QStringView text);
};

} // namespace Features::Scripts
