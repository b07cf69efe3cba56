#include "Features/ScreenText/CaptureFollowUp.h"

namespace Features::ScreenText::CaptureFollowUps {

QString rawValue(CaptureFollowUp followUp)
{
    switch (followUp) {
    case CaptureFollowUp::actions: return QStringLiteral("actions");
    case CaptureFollowUp::copy: return QStringLiteral("copy");
    case CaptureFollowUp::save: return QStringLiteral("save");
    case CaptureFollowUp::pin: return QStringLiteral("pin");
    case CaptureFollowUp::annotate: return QStringLiteral("annotate");
    case CaptureFollowUp::text: return QStringLiteral("text");
    case CaptureFollowUp::code: return QStringLiteral("code");
    }
    return QStringLiteral("actions");
}

QList<CaptureFollowUp> all()
{
    return {CaptureFollowUp::actions, CaptureFollowUp::copy, CaptureFollowUp::save, CaptureFollowUp::pin,
            CaptureFollowUp::annotate, CaptureFollowUp::text, CaptureFollowUp::code};
}

std::optional<CaptureFollowUp> fromRawValue(const QString& raw)
{
    for (CaptureFollowUp followUp : all()) {
        if (rawValue(followUp) == raw)
            return followUp;
    }
    return std::nullopt;
}

CaptureFollowUp fromSetting(const std::optional<QString>& stored)
{
    return fromRawValue(stored.value_or(QStringLiteral("actions"))).value_or(CaptureFollowUp::actions);
}

} // namespace Features::ScreenText::CaptureFollowUps
