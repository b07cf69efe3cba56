#include "Shell/Menus/MenuReader.h"

#include "Base/Text/KeyNames.h"
#include "Base/Text/SpacesAndTabs.h"
#include "Platform/Desktop/ApplicationMenus.h"

namespace Shell {

namespace {

// One read of a menu bar: what has been collected and when to stop.
class MenuWalk {
public:
    MenuWalk(std::chrono::steady_clock::time_point end, const MenuReader::Clock& clock) : m_end(end), m_clock(clock) {}

    bool mustStop() const { return m_commands.size() >= MenuReader::mostCommands || m_clock() > m_end; }

    void walk(const Platform::MenuElements& items, const QStringList& path)
    {
        if (path.size() > MenuReader::deepestPath)
            return;
        for (const std::shared_ptr<Platform::MenuElement>& item : items) {
            if (mustStop())
                return;
            const std::optional<QString> rawTitle = item->title();
            if (!rawTitle)
                continue;
            const QString title = Base::trimmedOfSpacesAndTabs(*rawTitle);
            if (title.isEmpty() || MenuReader::isDestructive(title))
                continue;
            const Platform::MenuElements children = item->children().value_or(Platform::MenuElements{});
            if (!children.isEmpty())
                walk(children, path + QStringList{title});
            else
                m_commands.append(command(item, title, path));
        }
    }

    QList<MenuCommand> take() { return std::move(m_commands); }

private:
    static MenuCommand command(const std::shared_ptr<Platform::MenuElement>& item, const QString& title,
                               const QStringList& path)
    {
        return MenuCommand{title, path, MenuReader::shortcutText(item->commandCharacter(), item->commandModifiers()),
                           item->isEnabled().value_or(true), item};
    }

    std::chrono::steady_clock::time_point m_end;
    const MenuReader::Clock& m_clock;
    QList<MenuCommand> m_commands;
};

} // namespace

QList<MenuCommand> MenuReader::commands(Platform::ApplicationMenus& menus, qint64 processId,
                                        std::chrono::milliseconds deadline, const Clock& clock)
{
    const std::optional<Platform::MenuElements> bar = menus.menuBar(processId);
    if (!bar)
        return {};
    MenuWalk walk(clock() + deadline, clock);
    for (const std::shared_ptr<Platform::MenuElement>& menu : *bar) {
        const std::optional<QString> title = menu->title();
        if (title && !title->isEmpty())
            walk.walk(menu->children().value_or(Platform::MenuElements{}), {*title});
        if (walk.mustStop())
            break;
    }
    return walk.take();
}

const QStringList& MenuReader::destructiveWords()
{
    static const QStringList words{
        QStringLiteral("delete"),        QStringLiteral("quit"),        QStringLiteral("erase"),
        QStringLiteral("discard"),       QStringLiteral("remove"),      QStringLiteral("empty"),
        QStringLiteral("clear"),         QStringLiteral("revert"),      QStringLiteral("force"),
        QStringLiteral("close all"),     QStringLiteral("shut down"),   QStringLiteral("restart"),
        QStringLiteral("log out"),       QStringLiteral("move to trash"), QStringLiteral("move to bin"),
        QStringLiteral("uninstall"),     QStringLiteral("reset"),       QStringLiteral("destroy"),
        QStringLiteral("purge"),         QStringLiteral("wipe"),
    };
    return words;
}

bool MenuReader::isDestructive(const QString& title)
{
    const QString lowered = title.toLower();
    for (const QString& word : destructiveWords()) {
        if (lowered == word)
            return true;
        if (!lowered.startsWith(word))
            continue;
        const QStringView rest = QStringView(lowered).mid(word.size());
        if (rest.startsWith(u' ') || rest.startsWith(u'…') || rest.startsWith(u"..."))
            return true;
    }
    return false;
}

std::optional<QString> MenuReader::shortcutText(const std::optional<QString>& character, std::optional<int> modifiers)
{
    if (!character || character->isEmpty())
        return std::nullopt;
    const int mask = modifiers.value_or(0);
    using Modifier = Platform::MenuElement::Modifier;
    unsigned shown = 0;
    if (mask & Modifier::control)
        shown |= Base::KeyNames::control;
    if (mask & Modifier::option)
        shown |= Base::KeyNames::alt;
    if (mask & Modifier::shift)
        shown |= Base::KeyNames::shift;
    if (!(mask & Modifier::noCommand))
        shown |= Base::KeyNames::super;
    return Base::KeyNames::combination(shown, *character);
}

} // namespace Shell
