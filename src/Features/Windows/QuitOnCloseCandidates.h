#pragma once

#include "Platform/Applications/RunningApplication.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Features::Windows {

// The running apps offered for the quit-on-close list: regular apps with a
// desktop-file id, none of the desktop's own parts, not this program and
// not listed yet, each once, by name as the file manager sorts (case apart,
// numbers by value; equal names keep the desktop's order).
struct QuitOnCloseCandidate {
    QString identifier;
    QString name;

    bool operator==(const QuitOnCloseCandidate&) const = default;

    static QList<QuitOnCloseCandidate> running(const QList<Platform::RunningApplication>& applications,
                                               const QStringList& listed, const std::optional<QString>& own);
};

} // namespace Features::Windows
