#pragma once

#include "Features/Scripts/ScriptFilterDispatch.h"
#include "Features/Scripts/ScriptFilterItem.h"
#include "Features/Scripts/ScriptFilterOutcome.h"
#include "Features/Scripts/UserScript.h"
#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace Features::Scripts {

// The palette's rows for list filters: a catalogue row per filter that types
// its keyword, "New list filter", and the rows of one filter's answer with
// what choosing them does.
class WorkflowRows {
public:
    struct Hooks {
        QString home;
        ScriptFilterDispatch::FileExists fileExists;
        std::function<void(const QUrl&)> open;
        std::function<void(const QString&)> copy;
        std::function<void(const QString&)> paste;
        // Runs another script in the palette's runner; it says itself when
        // the runner has become busy since the row was made.
        std::function<void(const UserScript&, const QStringList&)> run;
        std::function<bool()> runnerBusy;
        std::function<void(const QString& path)> reveal;
        std::function<std::optional<QString>()> createFilterExample;
        // The file's own picture is drawn as the row's icon.
        std::function<void(const QString& path)> drawContents;
    };

    // Image icons larger than this are not drawn.
    static constexpr qint64 largestImageIcon = 4 * 1024 * 1024;

    static QList<Shell::Action> catalogueRows(const QList<UserScript>& scripts, const Hooks& hooks);
    static QList<Shell::Action> filterRows(const UserScript& script, const ScriptFilterOutcome& outcome,
                                           const QString& query, const QList<UserScript>& scripts, const Hooks& hooks);

    static std::optional<QUrl> previewURL(const QString& text, const Hooks& hooks);
    static std::optional<QString> iconPath(const std::optional<ScriptFilterItem::Icon>& icon, const QString& folder,
                                           const Hooks& hooks);
};

} // namespace Features::Scripts
