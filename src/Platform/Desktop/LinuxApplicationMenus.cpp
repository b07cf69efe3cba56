#include "Platform/Desktop/LinuxApplicationMenus.h"

#include "Platform/Desktop/Accessibility/AtspiNode.h"
#include "Platform/Desktop/MenuKeyBinding.h"

#include <utility>

namespace Platform::Linux {

namespace {

const QString atspiActionInterface = QStringLiteral("org.a11y.atspi.Action");

// The application's windows and the containers in them are searched this
// far for the menu bar.
constexpr int deepestMenuBar = 4;
constexpr int mostNodesSearched = 200;

// A menu or menu item of the application.
class AtspiMenuElement : public MenuElement {
public:
    AtspiMenuElement(AtspiNode node, bool isMenu) : m_node(std::move(node)), m_isMenu(isMenu) {}

    std::optional<QString> title() const override { return m_node.name(); }

    std::optional<QList<std::shared_ptr<MenuElement>>> children() const override
    {
        if (!m_isMenu)
            return MenuElements{};
        const auto references = m_node.children();
        if (!references)
            return std::nullopt;
        MenuElements items;
        for (const AccessibleReference& reference : *references) {
            AtspiNode child = m_node.at(reference);
            const std::optional<uint> role = child.role();
            items.append(std::make_shared<AtspiMenuElement>(std::move(child), role == uint(AtspiNode::roleMenu)));
        }
        return items;
    }

    std::optional<bool> isEnabled() const override { return m_node.hasState(AtspiNode::stateEnabled); }

    std::optional<QString> commandCharacter() const override
    {
        const auto shortcut = keyBinding();
        return shortcut ? std::optional<QString>(shortcut->character) : std::nullopt;
    }

    std::optional<int> commandModifiers() const override
    {
        const auto shortcut = keyBinding();
        return shortcut ? std::optional<int>(shortcut->modifiers) : std::nullopt;
    }

    // The action a menu item is performed by: "click" in GTK, "press" in Qt.
    bool press() override
    {
        const auto actions = m_node.actions();
        if (!actions || actions->isEmpty())
            return false;
        const auto done
            = m_node.call(atspiActionInterface, QStringLiteral("DoAction"), {LinuxApplicationMenus::pressActionIndex(*actions)});
        return done && done->toBool();
    }

private:
    // Read once: the character and the modifiers come from the same answer.
    std::optional<MenuKeyBinding> keyBinding() const
    {
        if (!m_keyBindingRead) {
            m_keyBindingRead = true;
            if (const auto actions = m_node.actions(); actions && !actions->isEmpty())
                m_keyBinding = MenuKeyBinding::parse(actions->first()[2]);
        }
        return m_keyBinding;
    }

    AtspiNode m_node;
    bool m_isMenu;
    mutable bool m_keyBindingRead = false;
    mutable std::optional<MenuKeyBinding> m_keyBinding;
};

// The application's menu bar: searched breadth first, the active window first.
std::optional<AtspiNode> findMenuBar(const AtspiNode& application)
{
    return application.findInWindows(deepestMenuBar, mostNodesSearched,
                                     [](const AtspiNode& node) { return node.role() == uint(AtspiNode::roleMenuBar); });
}

} // namespace

int LinuxApplicationMenus::pressActionIndex(const QList<std::array<QString, 3>>& actions)
{
    for (int i = 0; i < actions.size(); ++i) {
        const QString name = actions.at(i)[0].toLower();
        if (name == QLatin1String("click") || name == QLatin1String("press") || name == QLatin1String("activate"))
            return i;
    }
    return 0;
}

LinuxApplicationMenus::LinuxApplicationMenus(std::chrono::milliseconds messagingTimeout)
    : LinuxApplicationMenus(QString(), messagingTimeout)
{
}

LinuxApplicationMenus::LinuxApplicationMenus(QString busAddress, std::chrono::milliseconds messagingTimeout)
    : m_timeout(messagingTimeout), m_bus(QStringLiteral("tessary-accessibility"), std::move(busAddress), messagingTimeout)
{
}

std::optional<MenuElements> LinuxApplicationMenus::menuBar(qint64 processId)
{
    const std::optional<QDBusConnection> bus = m_bus.connection();
    if (!bus)
        return std::nullopt;
    const std::optional<AtspiNode> application = AtspiNode::application(*bus, processId, int(m_timeout.count()));
    if (!application)
        return std::nullopt;
    const std::optional<AtspiNode> bar = findMenuBar(*application);
    if (!bar)
        return std::nullopt;
    const auto menus = bar->children();
    if (!menus)
        return std::nullopt;
    MenuElements elements;
    for (const AccessibleReference& menu : *menus)
        elements.append(std::make_shared<AtspiMenuElement>(bar->at(menu), true));
    return elements;
}

} // namespace Platform::Linux
