#include "Features/Palette/Rows/Apps/QuitRows.h"

#include "Base/Log/Log.h"

#include <algorithm>

namespace Features::Palette {

namespace {

// What makes two processes one app: its id, else its name.
std::optional<QString> quitRowAppKey(const Platform::RunningApplication& app)
{
    return app.identifier ? app.identifier : app.name;
}

bool quitRowAppIsInFront(const Platform::RunningApplication& app, const QuitRows::Inputs& inputs)
{
    return inputs.frontID && app.identifier == inputs.frontID;
}

} // namespace

QList<Platform::RunningApplication> QuitRows::candidates(const Inputs& inputs)
{
    QList<Platform::RunningApplication> found;
    for (const Platform::RunningApplication& app : inputs.running) {
        if (!app.isRegular || app.identifier == inputs.ownID || app.pid == inputs.ownPid)
            continue;
        // An app of several processes (two xterms) is one app: one row
        // closes all its windows.
        const std::optional<QString> key = quitRowAppKey(app);
        const auto same = std::find_if(found.begin(), found.end(), [&key](const Platform::RunningApplication& each) {
            return key && quitRowAppKey(each) == key;
        });
        if (same == found.end())
            found.append(app);
        else
            same->windows += app.windows;
    }
    return found;
}

QList<Platform::RunningApplication> QuitRows::others(const Inputs& inputs)
{
    QList<Platform::RunningApplication> targets;
    for (const Platform::RunningApplication& app : candidates(inputs)) {
        const bool isFileManager = inputs.fileManagerID && app.identifier == inputs.fileManagerID;
        if (!quitRowAppIsInFront(app, inputs) && !isFileManager)
            targets.append(app);
    }
    return targets;
}

QList<Shell::Action> QuitRows::build(const Inputs& inputs, const Close& close)
{
    QList<Shell::Action> rows;
    for (const Platform::RunningApplication& app : candidates(inputs)) {
        if (app.name)
            rows.append(applicationRow(app, inputs, close));
    }
    rows.append(othersRow(inputs, close));
    return rows;
}

Shell::Action QuitRows::applicationRow(const Platform::RunningApplication& app, const Inputs& inputs, const Close& close)
{
    const QString& name = *app.name;
    return Shell::Action({
        .id = QStringLiteral("quit.%1.%2").arg(app.identifier.value_or(name)).arg(app.pid),
        .title = QStringLiteral("Quit ") + name,
        .symbol = QStringLiteral("xmark.app"),
        .group = QStringLiteral("Apps"),
        .run = [close, windows = app.windows] { close(windows); },
        .subtitle = quitRowAppIsInFront(app, inputs) ? QStringLiteral("The app in front") : QStringLiteral("Running"),
        .iconPath = app.entryFile,
        .keywords = {QStringLiteral("quit"), QStringLiteral("close"), QStringLiteral("exit"), name.toLower()},
        .isSearchOnly = true,
        .remembers = false,
    });
}

Shell::Action QuitRows::othersRow(const Inputs& inputs, const Close& close)
{
    const QList<Platform::RunningApplication> targets = others(inputs);
    const qsizetype named = std::count_if(targets.cbegin(), targets.cend(),
                                          [](const Platform::RunningApplication& app) { return app.name.has_value(); });
    const QString spared = inputs.frontName.value_or(QStringLiteral("the one in front"));
    return Shell::Action({
        .id = QStringLiteral("quit.others"),
        .title = QStringLiteral("Quit every app but ") + spared,
        .symbol = QStringLiteral("xmark.rectangle.portrait"),
        .group = QStringLiteral("Apps"),
        .run =
            [close, targets] {
                Base::Log::app().notice("Asking {} apps to quit from the palette", Base::pub(targets.size()));
                for (const Platform::RunningApplication& app : targets)
                    close(app.windows);
            },
        .subtitle = named == 1  ? std::optional<QString>(QStringLiteral("1 app, asked to save first"))
                    : named > 1 ? std::optional<QString>(QStringLiteral("%1 apps, each asked to save first").arg(named))
                                : std::nullopt,
        .keywords = {QStringLiteral("quit all"), QStringLiteral("close all"), QStringLiteral("quit others"),
                     QStringLiteral("clean up"), QStringLiteral("apps")},
        .requirement = named == 0 ? std::optional<QString>(QStringLiteral("Nothing else is open")) : std::nullopt,
        .isSearchOnly = true,
    });
}

} // namespace Features::Palette
