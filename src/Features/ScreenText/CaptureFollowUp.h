#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::ScreenText {

// What happens to a finished screenshot; stored by its raw value.
enum class CaptureFollowUp { actions, copy, save, pin, annotate, text, code };

namespace CaptureFollowUps {
QString rawValue(CaptureFollowUp followUp);
// Exactly the seven raw values, letter case included.
std::optional<CaptureFollowUp> fromRawValue(const QString& raw);
// The stored setting: absent or unknown text means `actions`.
CaptureFollowUp fromSetting(const std::optional<QString>& stored);
QList<CaptureFollowUp> all();
} // namespace CaptureFollowUps

} // namespace Features::ScreenText
