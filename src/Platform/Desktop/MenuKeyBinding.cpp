#include "Platform/Desktop/MenuKeyBinding.h"

#include "Base/Text/KeyNames.h"
#include "Platform/Desktop/MenuElement.h"

#include <QHash>
#include <QStringList>

namespace Platform {

namespace {

constexpr int commandKey = 0; // marks Super: no modifier bit, and noCommand stays clear
constexpr qsizetype longestKeyName = 32;

std::optional<int> modifierNamed(const QString& name)
{
    static const QHash<QString, int> modifiers{
        {QStringLiteral("control"), MenuElement::control}, {QStringLiteral("ctrl"), MenuElement::control},
        {QStringLiteral("primary"), MenuElement::control}, {QStringLiteral("shift"), MenuElement::shift},
        {QStringLiteral("alt"), MenuElement::option},      {QStringLiteral("mod1"), MenuElement::option},
        {QStringLiteral("super"), commandKey},             {QStringLiteral("meta"), commandKey},
        {QStringLiteral("hyper"), commandKey},             {QStringLiteral("mod4"), commandKey},
    };
    const auto found = modifiers.constFind(name.toLower());
    return found == modifiers.constEnd() ? std::nullopt : std::optional<int>(*found);
}

std::optional<MenuKeyBinding> menuKeyBindingOf(int modifiers, bool hasCommand, const QString& key)
{
    if (key.isEmpty() || key.size() > longestKeyName || key.contains(u'<') || key.contains(u'>'))
        return std::nullopt;
    return MenuKeyBinding{Base::KeyNames::key(key), modifiers | (hasCommand ? 0 : MenuElement::noCommand)};
}

// "<Control><Shift>s"
std::optional<MenuKeyBinding> parseAngled(QString text)
{
    int modifiers = 0;
    bool hasCommand = false;
    while (text.startsWith(u'<')) {
        const qsizetype end = text.indexOf(u'>');
        if (end < 0)
            return std::nullopt;
        const std::optional<int> modifier = modifierNamed(text.mid(1, end - 1));
        if (!modifier)
            return std::nullopt;
        modifiers |= *modifier;
        hasCommand = hasCommand || *modifier == commandKey;
        text = text.mid(end + 1);
    }
    return menuKeyBindingOf(modifiers, hasCommand, text);
}

// "Ctrl+Shift+S"; the key may itself be "+" ("Ctrl++").
std::optional<MenuKeyBinding> parsePlussed(const QString& text)
{
    const bool plusKey = text.endsWith(QStringLiteral("++"));
    QStringList parts = (plusKey ? text.chopped(2) : text).split(u'+');
    const QString key = plusKey ? QStringLiteral("+") : parts.takeLast();
    int modifiers = 0;
    bool hasCommand = false;
    for (const QString& part : parts) {
        const std::optional<int> modifier = modifierNamed(part.trimmed());
        if (!modifier)
            return std::nullopt;
        modifiers |= *modifier;
        hasCommand = hasCommand || *modifier == commandKey;
    }
    return menuKeyBindingOf(modifiers, hasCommand, key.trimmed());
}

} // namespace

std::optional<MenuKeyBinding> MenuKeyBinding::parse(const QString& text)
{
    const QStringList fields = text.split(u';');
    // GTK writes "mnemonic;path;shortcut": a lone mnemonic is no shortcut.
    QString shortcut = (fields.size() >= 3 ? fields.at(2) : fields.first()).trimmed();
    // Qt lists alternatives after ", ": the first is the main one.
    shortcut = shortcut.section(QStringLiteral(", "), 0, 0);
    if (shortcut.isEmpty())
        return std::nullopt;
    const std::optional<MenuKeyBinding> parsed =
        shortcut.startsWith(u'<') ? parseAngled(shortcut) : parsePlussed(shortcut);
    if (fields.size() < 3 && parsed && parsed->modifiers == MenuElement::noCommand && parsed->character.size() == 1)
        return std::nullopt;
    return parsed;
}

} // namespace Platform
