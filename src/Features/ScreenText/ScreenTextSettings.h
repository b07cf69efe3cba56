#pragma once

#include "Core/Settings/Setting.h"

#include <QList>
#include <QString>

namespace Features::ScreenText {

// The capture keys, declared once. The five shortcuts are read and written
// as every one is (Defaults::shortcut); the follow-up is a raw value.
class ScreenTextSettings {
public:
    static inline const QString areaShortcut = QStringLiteral("capture.areaShortcut");
    static inline const QString windowShortcut = QStringLiteral("capture.windowShortcut");
    static inline const QString screenShortcut = QStringLiteral("capture.screenShortcut");
    static inline const QString recordShortcut = QStringLiteral("capture.recordShortcut");
    static inline const QString scrollingShortcut = QStringLiteral("capture.scrollingShortcut");
    static inline const QString followUp = QStringLiteral("capture.followUp");

    static QList<Core::SettingDeclaration> declarations();
};

} // namespace Features::ScreenText
