#include "Features/Uninstaller/AppLeftover.h"

#include <array>

namespace Features::Uninstaller {

namespace {

struct LeftoverKindWords {
    AppLeftover::Kind kind;
    const char* rawValue;
    const char* label;
    const char* explanation;
};

// Declaration order; the labels and explanations are what the review shows.
constexpr std::array<LeftoverKindWords, 12> leftoverKindWords{{
    {AppLeftover::Kind::application, "application", "Application", "The app itself. It can be installed again."},
    {AppLeftover::Kind::support, "support", "Application support",
        "Settings, licences and data the app keeps outside its container. Does not come back."},
    {AppLeftover::Kind::cache, "cache", "Cache", "Rebuilt the next time the app runs."},
    {AppLeftover::Kind::preferences, "preferences", "Preferences",
        "Everything the app remembered about how you like it. Does not come back."},
    {AppLeftover::Kind::container, "container", "Container",
        "A sandboxed app keeps its documents in here. Read what is in it before throwing it away."},
    {AppLeftover::Kind::savedState, "savedState", "Saved window state",
        "Which windows were open. Rebuilt the next time the app runs."},
    {AppLeftover::Kind::logs, "logs", "Logs", "Diagnostic logs. Rebuilt as needed."},
    {AppLeftover::Kind::cookies, "cookies", "Cookies", "Sessions the app was signed in to. You will be signed out."},
    {AppLeftover::Kind::launchAgent, "launchAgent", "Autostart entry",
        "Starts part of the app automatically. Removing it stops that from the next login."},
    {AppLeftover::Kind::scripts, "scripts", "Application scripts", "Scripts the app is allowed to run on your behalf."},
    {AppLeftover::Kind::menuEntry, "menuEntry", "Menu entry",
        "Shows the app in the menu. Without the app it starts nothing."},
    {AppLeftover::Kind::icon, "icon", "Icon", "The picture the app's menu entry shows. No other entry uses it."},
}};

const LeftoverKindWords& wordsOf(AppLeftover::Kind kind)
{
    return leftoverKindWords.at(static_cast<std::size_t>(kind));
}

} // namespace

QString AppLeftover::rawValue(Kind kind)
{
    return QString::fromLatin1(wordsOf(kind).rawValue);
}

std::optional<AppLeftover::Kind> AppLeftover::kindFromRawValue(const QString& text)
{
    for (const LeftoverKindWords& words : leftoverKindWords) {
        if (text == QLatin1String(words.rawValue))
            return words.kind;
    }
    return std::nullopt;
}

QString AppLeftover::label(Kind kind)
{
    return QString::fromUtf8(wordsOf(kind).label);
}

QString AppLeftover::explanation(Kind kind)
{
    return QString::fromUtf8(wordsOf(kind).explanation);
}

} // namespace Features::Uninstaller
