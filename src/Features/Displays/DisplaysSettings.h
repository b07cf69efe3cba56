#pragma once

#include "Core/Settings/Rules.h"

#include <QList>
#include <QMap>
#include <QString>

namespace Core {
class Defaults;
}

namespace Features::Displays {

// The displays' keys over the one settings store, read afresh at every call.
class DisplaysSettings {
public:
    struct Declared {
        // Display key to software level; levels of 0.999 or more are left out.
        static const Core::Setting<QMap<QString, double>> softwareBrightness;
        static inline const Core::Setting<double> brightnessStep{QStringLiteral("displays.brightnessStep"), 0.1,
                                                                 Core::Rules::clampedReal(0.05, 0.25)};
        // Global shortcuts, read and written as every one is (Defaults::shortcut).
        static inline const QString brightnessUpShortcut = QStringLiteral("displays.brightnessUpShortcut");
        static inline const QString brightnessDownShortcut = QStringLiteral("displays.brightnessDownShortcut");
        static inline const QString allOnShortcut = QStringLiteral("displays.allOnShortcut");
        // Whom the registry knows each shortcut by.
        static inline const QString brightnessUpOwner = QStringLiteral("brightnessUpShortcut");
        static inline const QString brightnessDownOwner = QStringLiteral("brightnessDownShortcut");
        static inline const QString allOnOwner = QStringLiteral("displaysOnShortcut");
    };
    static QList<Core::SettingDeclaration> declarations();

    explicit DisplaysSettings(Core::Defaults& defaults);

    Core::Defaults& defaults() const { return m_defaults; }
    QMap<QString, double> softwareBrightness() const;
    // Writes the level of one display, leaving out full levels.
    void setSoftwareBrightness(const QString& key, double level);
    double brightnessStep() const;

private:
    Core::Defaults& m_defaults;
};

} // namespace Features::Displays
