#include "UI/Settings/ShortcutRecorderMaker.h"

#include "Shell/Settings/ShortcutSetting.h"

#include <QWidget>

#include <memory>

namespace UI {

QWidget* recordShortcut(const ShortcutRecorderMaker& maker, QWidget* parent, Shell::ShortcutSetting setting,
                        const QString& owner, std::function<void()> changed)
{
    if (!maker)
        return nullptr;
    auto kept = std::make_shared<Shell::ShortcutSetting>(std::move(setting));
    return maker(
        parent, owner, QString(),
        [kept] {
            kept->reload();
            return kept->value();
        },
        [kept, changed = std::move(changed)](const std::optional<Core::GlobalShortcut>& shortcut) {
            kept->set(shortcut);
            if (changed)
                changed();
        });
}

KeyedRecorder keyedRecorder(ShortcutRecorderMaker maker, Core::Defaults& defaults,
                            const Shell::Contributions& contributions, const Core::ShortcutRegistry& registry)
{
    if (!maker)
        return {};
    return [maker = std::move(maker), &defaults, &contributions, &registry](
               QWidget* parent, const QString& key, const QString& owner, const std::optional<QString>& entry) {
        return recordShortcut(maker, parent,
                              entry ? Shell::ShortcutSetting::mapEntry(defaults, contributions, registry, key, *entry, owner)
                                    : Shell::ShortcutSetting(defaults, contributions, registry, key, owner),
                              owner);
    };
}

} // namespace UI
