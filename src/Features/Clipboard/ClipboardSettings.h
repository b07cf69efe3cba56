#pragma once

#include "Core/Settings/Rules.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace Core {
class Defaults;
struct GlobalShortcut;
} // namespace Core

namespace Features::Clipboard {

// The clipboard's keys over the one settings store, read afresh at every
// call with each key's own default and clamp.
class ClipboardSettings {
public:
    // Each key the clipboard owns, declared once.
    struct Declared {
        static inline const Core::Setting<bool> historyEnabled{QStringLiteral("clipboard.historyEnabled"), true,
                                                               Core::Rules::switchValue()};
        static inline const Core::Setting<bool> pasteOnSelect{QStringLiteral("clipboard.pasteOnSelect"), true,
                                                              Core::Rules::switchValue()};
        static inline const Core::Setting<bool> ignoreConcealed{QStringLiteral("clipboard.ignoreConcealed"), true,
                                                                Core::Rules::switchValue()};
        static inline const Core::Setting<bool> ignoreSecretLooking{QStringLiteral("clipboard.ignoreSecretLooking"),
                                                                    true, Core::Rules::switchValue()};
        static inline const Core::Setting<bool> ignoreDuringSecureInput{
            QStringLiteral("clipboard.ignoreDuringSecureInput"), true, Core::Rules::switchValue()};
        // Nothing usable stored: the apps SecretFilter names.
        static const Core::Setting<QStringList> ignoredDesktopIDs;
        // 1, 7 or 30 days; anything else keeps items forever (0).
        static const Core::Setting<int> retentionDays;
        static inline const Core::Setting<int> maxEntries{QStringLiteral("clipboard.maxEntries"), 200,
                                                          Core::Rules::atLeastOne(2000)};
        // Seconds.
        static inline const Core::Setting<double> pollInterval{QStringLiteral("clipboard.pollInterval"), 0.5,
                                                               Core::Rules::positiveWithin(0.2, 5.0)};
        static inline const Core::Setting<bool> cleansTrackingParameters{
            QStringLiteral("clipboard.cleansTrackingParameters"), false, Core::Rules::switchValue()};
        // Seconds of idle time before the clipboard is cleared, kept within a
        // minute and a day; 0 or less means off.
        static inline const Core::Setting<double> autoClearInterval{QStringLiteral("clipboard.autoClearInterval"), 0,
                                                                    Core::Rules::positiveWithin(60, 86400)};
        static inline const Core::Setting<bool> clearsOnSleep{QStringLiteral("clipboard.clearsOnSleep"), false,
                                                              Core::Rules::switchValue()};
        // Global shortcuts, read and written as every one is (Defaults::shortcut).
        static inline const QString panelShortcut = QStringLiteral("clipboard.panelShortcut");
        static inline const QString plainTextPasteShortcut = QStringLiteral("clipboard.plainTextPasteShortcut");
    };
    static QList<Core::SettingDeclaration> declarations();

    explicit ClipboardSettings(Core::Defaults& defaults);

    Core::Defaults& defaults() const { return m_defaults; }

    bool historyEnabled() const;
    bool pasteOnSelect() const;
    // Below 1 or absent: 200; at most 2000.
    int maxEntries() const;
    // Seconds; 0, negative or absent: 0.5; else held within 0.2 .. 5.
    double pollInterval() const;
    bool cleansTrackingParameters() const;
    // Seconds of idle time before the clipboard is cleared; 0 means off.
    double autoClearInterval() const;
    bool clearsOnSleep() const;
    int retentionDays() const;

    bool ignoreConcealed() const;
    bool ignoreSecretLooking() const;
    bool ignoreDuringSecureInput() const;
    QSet<QString> ignoredDesktopIDs() const;
    // Stored sorted.
    void setIgnoredDesktopIDs(const QSet<QString>& apps);

    std::optional<Core::GlobalShortcut> panelShortcut() const;
    std::optional<Core::GlobalShortcut> plainTextPasteShortcut() const;

private:
    template <typename T> T read(const Core::Setting<T>& setting) const;

    Core::Defaults& m_defaults;
};

} // namespace Features::Clipboard
