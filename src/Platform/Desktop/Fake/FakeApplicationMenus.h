#pragma once

#include "Platform/Desktop/ApplicationMenus.h"

#include <QHash>

#include <atomic>

namespace Platform::Fake {

// A menu or item whose answers a test sets; a missing answer reads as a
// failed request. Counts how often its items were asked for.
class FakeMenuElement : public MenuElement {
public:
    static std::shared_ptr<FakeMenuElement> command(const QString& title)
    {
        auto element = std::make_shared<FakeMenuElement>();
        element->titleValue = title;
        element->childrenValue = MenuElements{};
        return element;
    }
    static std::shared_ptr<FakeMenuElement> menu(const QString& title, MenuElements items)
    {
        auto element = command(title);
        element->childrenValue = std::move(items);
        return element;
    }

    std::optional<QString> title() const override { return titleValue; }
    std::optional<MenuElements> children() const override
    {
        ++childrenReads;
        return childrenValue;
    }
    std::optional<bool> isEnabled() const override { return enabledValue; }
    std::optional<QString> commandCharacter() const override { return characterValue; }
    std::optional<int> commandModifiers() const override { return modifiersValue; }
    bool press() override
    {
        ++presses;
        return true;
    }

    std::optional<QString> titleValue;
    std::optional<MenuElements> childrenValue;
    std::optional<bool> enabledValue = true;
    std::optional<QString> characterValue;
    std::optional<int> modifiersValue;
    mutable std::atomic<int> childrenReads{0};
    std::atomic<int> presses{0};
};

// The menu bars of made-up applications, by process id.
class FakeApplicationMenus : public ApplicationMenus {
public:
    std::optional<MenuElements> menuBar(qint64 processId) override
    {
        const auto found = bars.constFind(processId);
        return found == bars.constEnd() ? std::nullopt : std::optional<MenuElements>(*found);
    }

    QHash<qint64, MenuElements> bars;
};

} // namespace Platform::Fake
