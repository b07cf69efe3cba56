#pragma once

#include "Features/Scripts/ScriptFilterAction.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace Features::Scripts {

// What choosing a filter's row leads to.
struct ScriptFilterDispatch {
    enum class Kind { open, copy, paste, run, refused };
    using FileExists = std::function<bool(const QString& path)>;

    Kind kind;
    QUrl url = {};         // open
    QString text = {};     // copy, paste; refused: why
    QString script = {};   // run
    QStringList arguments = {};

    static ScriptFilterDispatch resolve(const ScriptFilterAction& action, const QStringList& arguments,
                                        const QString& home, const FileExists& fileExists);
    // An http or https address with a host, or an existing absolute or
    // tilde path; nothing else is opened this way.
    static std::optional<QUrl> openable(const QString& text, const QString& home, const FileExists& fileExists);

    friend bool operator==(const ScriptFilterDispatch&, const ScriptFilterDispatch&) = default;
};

} // namespace Features::Scripts
