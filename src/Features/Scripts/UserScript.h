#pragma once

#include "Features/Scripts/ScriptArgument.h"
#include "Features/Scripts/ScriptFilterAction.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Features::Scripts {

// One file of the scripts folder with what its header says.
struct UserScript {
    QString path;
    QString title;
    std::optional<QString> summary = {};
    QStringList keywords = {};
    bool isExecutable = false;
    // Another user could change what it does: not ours, or group- or
    // world-writable (itself or its folder). Listed, never run.
    bool isWritableByOthers = false;
    QList<ScriptArgument> arguments = {};
    bool isFilter = false;
    std::optional<QString> keyword = {};
    ScriptFilterAction filterAction = {};
    std::optional<QString> actionProblem = {};

    QString fileName() const;
    // The argument line shown beside it: "name [greeting]".
    std::optional<QString> usage() const;
    int requiredArgumentCount() const;
    // "Needs file, target" for the required arguments not given.
    std::optional<QString> problem(const QStringList& given) const;
    // Why it may not run at all: not executable, or writable by others.
    std::optional<QString> runProblem() const;

    static constexpr QStringView writableByOthersText = u"Writable by others; not run";

    friend bool operator==(const UserScript&, const UserScript&) = default;
};

} // namespace Features::Scripts
