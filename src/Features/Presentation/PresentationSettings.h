#pragma once

#include "Core/Settings/Rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace Core {
class Defaults;
struct GlobalShortcut;
} // namespace Core

namespace Features::Presentation {

// Presentation mode's keys over the one settings store, read afresh at
// every call. A switch that is missing or not a Boolean is on.
class PresentationSettings {
public:
    struct Declared {
        static inline const Core::Setting<bool> hidesDesktop{QStringLiteral("presentation.hidesDesktop"), true,
                                                             Core::Rules::switchValue()};
        static inline const Core::Setting<bool> keepsAwake{QStringLiteral("presentation.keepsAwake"), true,
                                                           Core::Rules::switchValue()};
        static inline const Core::Setting<bool> hidesMenuBarIcons{QStringLiteral("presentation.hidesMenuBarIcons"),
                                                                  true, Core::Rules::switchValue()};
        static inline const Core::Setting<bool> pausesClipboard{QStringLiteral("presentation.pausesClipboard"), true,
                                                                Core::Rules::switchValue()};
        static inline const Core::Setting<QString> startShortcutName{QStringLiteral("presentation.startShortcutName"),
                                                                     {}, Core::Rules::text()};
        static inline const Core::Setting<QString> endShortcutName{QStringLiteral("presentation.endShortcutName"), {},
                                                                   Core::Rules::text()};
    };
    // The global shortcut that switches the mode, and who binds it.
    static inline const QString shortcutKey = QStringLiteral("presentation.shortcut");
    static inline const QString shortcutOwner = QStringLiteral("presentationShortcut");
    static QList<Core::SettingDeclaration> declarations();

    explicit PresentationSettings(Core::Defaults& defaults);

    bool hidesDesktop() const;
    bool keepsAwake() const;
    bool pausesClipboard() const;
    QString startShortcutName() const;
    QString endShortcutName() const;
    std::optional<Core::GlobalShortcut> shortcut() const;

private:
    Core::Defaults& m_defaults;
};

} // namespace Features::Presentation
