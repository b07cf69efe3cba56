#include "Features/Palette/Rows/Commands/SystemCommandRows.h"

#include <algorithm>
#include <cmath>

namespace Features::Palette {

namespace {

Shell::ActionFields systemRowFields(QString id, QString title, QString symbol, QString group, QStringList keywords,
                                    std::function<void()> run)
{
    return Shell::ActionFields{
        .id = std::move(id),
        .title = std::move(title),
        .symbol = std::move(symbol),
        .group = std::move(group),
        .run = std::move(run),
        .keywords = std::move(keywords),
        .isSearchOnly = true,
    };
}

QStringList soundKeywords(std::initializer_list<const char*> further)
{
    QStringList words{QStringLiteral("sound"), QStringLiteral("volume"), QStringLiteral("audio"), QStringLiteral("speaker")};
    for (const char* word : further)
        words.append(QString::fromLatin1(word));
    return words;
}

} // namespace

QString SystemCommandRows::sessionName(Platform::SessionDialog dialog)
{
    switch (dialog) {
    case Platform::SessionDialog::restart:
        return QStringLiteral("restart");
    case Platform::SessionDialog::shutDown:
        return QStringLiteral("shutDown");
    case Platform::SessionDialog::logOut:
        return QStringLiteral("logOut");
    }
    return {};
}

float SystemCommandRows::steppedLevel(float level, bool up)
{
    const double steps = double(level) * 16.0;
    const double n = up ? std::floor(steps + 0.001) + 1.0 : std::ceil(steps - 0.001) - 1.0;
    if (n > 16.0)
        return 1.0f;
    return float(std::max(n, 0.0) * 0.0625);
}

QString SystemCommandRows::volumeText(float level)
{
    return QStringLiteral("Volume %1%").arg(std::lround(double(level) * 100.0));
}

QList<Shell::Action> SystemCommandRows::rows(const State& state, const Runs& runs)
{
    const QString system = QStringLiteral("System");
    const QString front = state.frontName.value_or(QStringLiteral("the app in front"));
    QList<Shell::Action> rows;

    // Apps are never hidden here: the rows minimise their windows, and say so.
    Shell::ActionFields hide = systemRowFields(
        QStringLiteral("system.hideFront"), QStringLiteral("Minimise ") + front, QStringLiteral("eye.slash"), system,
        {QStringLiteral("hide"), QStringLiteral("minimise"), QStringLiteral("minimize"), QStringLiteral("app"),
         QStringLiteral("window")},
        [run = runs.hide, pid = state.frontPid] {
            if (run && pid)
                run(*pid);
        });
    const std::optional<QString> noWindowManager =
        state.hasWindowManager ? std::nullopt : std::optional(QStringLiteral("Minimising apps needs a window manager"));
    if (!state.frontName || !state.frontPid)
        hide.requirement = QStringLiteral("No app in front");
    if (noWindowManager)
        hide.requirement = noWindowManager;
    rows.append(hide);

    Shell::ActionFields others = systemRowFields(
        QStringLiteral("system.hideOthers"), QStringLiteral("Minimise every app but ") + front,
        QStringLiteral("rectangle.stack.badge.minus"), system,
        {QStringLiteral("hide others"), QStringLiteral("hide all"), QStringLiteral("minimise others"),
         QStringLiteral("minimize others"), QStringLiteral("focus"), QStringLiteral("clean up")},
        // The app recorded at opening, not whatever holds the focus when it runs.
        [run = runs.hideOthers, pid = state.frontPid] {
            if (run)
                run(pid);
        });
    others.needsFrontmostApp = true;
    others.requirement = noWindowManager;
    rows.append(others);

    Shell::ActionFields showAll = systemRowFields(
        QStringLiteral("system.showAll"), QStringLiteral("Show all apps"), QStringLiteral("eye"), system,
        {QStringLiteral("unhide"), QStringLiteral("show all"), QStringLiteral("hidden apps")}, [run = runs.showAll] {
            if (run)
                run();
        });
    showAll.requirement = noWindowManager;
    rows.append(showAll);

    Shell::ActionFields trash = systemRowFields(
        QStringLiteral("system.openTrash"), QStringLiteral("Open the Trash"), QStringLiteral("trash"), system,
        {QStringLiteral("trash"), QStringLiteral("bin"), QStringLiteral("deleted"), QStringLiteral("put back")},
        [run = runs.openTrash] {
            if (run)
                run();
        });
    trash.subtitle = QStringLiteral("Shows it in the file manager; nothing is emptied");
    rows.append(trash);

    // Sound.
    const QString sound = QStringLiteral("Sound");
    const std::optional<QString> noDevice = state.output ? std::nullopt
                                            : state.soundServerAnswers
                                                ? std::optional(QStringLiteral("No output device"))
                                                : std::optional(QStringLiteral("No sound server answers"));
    const bool muted = state.output && state.output->isMuted.value_or(false);
    Shell::ActionFields mute = systemRowFields(
        QStringLiteral("system.mute"), muted ? QStringLiteral("Unmute the sound") : QStringLiteral("Mute the sound"),
        muted ? QStringLiteral("speaker.wave.2") : QStringLiteral("speaker.slash"), sound,
        soundKeywords({"mute", "unmute", "silence", "quiet"}), [run = runs.toggleMute] {
            if (run)
                run();
        });
    mute.requirement = noDevice;
    if (state.output && !state.output->isMuted)
        mute.requirement = QStringLiteral("This output has no mute control");
    rows.append(mute);

    std::optional<QString> stepRequirement = noDevice;
    if (state.output && !state.output->isSettable)
        stepRequirement = QStringLiteral("This output has no software volume");
    const auto volumeRow = [&](bool up) {
        Shell::ActionFields row = systemRowFields(
            up ? QStringLiteral("system.volumeUp") : QStringLiteral("system.volumeDown"),
            up ? QStringLiteral("Turn the volume up") : QStringLiteral("Turn the volume down"),
            up ? QStringLiteral("speaker.plus") : QStringLiteral("speaker.minus"), sound,
            up ? soundKeywords({"louder", "up", "increase"}) : soundKeywords({"quieter", "down", "decrease"}),
            [run = runs.step, up] {
                if (run)
                    run(up);
            });
        row.subtitle = QStringLiteral("One step, as the volume key does");
        row.requirement = stepRequirement;
        return row;
    };
    rows.append(volumeRow(true));
    rows.append(volumeRow(false));

    // The session's own dialogs: no group text, so "system" alone does not find them.
    struct Session {
        Platform::SessionDialog dialog;
        const char* title;
        const char* symbol;
        QStringList keywords;
    };
    const QList<Session> sessions{
        {Platform::SessionDialog::restart, "Restart…", "restart", {QStringLiteral("restart"), QStringLiteral("reboot")}},
        {Platform::SessionDialog::shutDown,
         "Shut Down…",
         "power",
         {QStringLiteral("shut down"), QStringLiteral("shutdown"), QStringLiteral("power off"), QStringLiteral("turn off")}},
        {Platform::SessionDialog::logOut,
         "Log Out…",
         "rectangle.portrait.and.arrow.right",
         {QStringLiteral("log out"), QStringLiteral("logout"), QStringLiteral("sign out")}},
    };
    for (const Session& session : sessions) {
        Shell::ActionFields row = systemRowFields(
            QStringLiteral("system.session.") + sessionName(session.dialog), QString::fromUtf8(session.title),
            QString::fromLatin1(session.symbol), system, session.keywords,
            [run = runs.session, dialog = session.dialog] {
                if (run)
                    run(dialog);
            });
        row.subtitle = QStringLiteral("Asks first");
        row.searchesGroup = false;
        if (!state.hasSessionDialogs)
            row.requirement = noSessionDialog;
        rows.append(row);
    }
    return rows;
}

} // namespace Features::Palette
