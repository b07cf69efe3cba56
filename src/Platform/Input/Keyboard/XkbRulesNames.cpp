#include "Platform/Input/Keyboard/XkbRulesNames.h"

namespace Platform::Linux {

namespace {

// XKB keeps at most four groups.
constexpr int xkbRulesNamesMaxGroups = 4;

} // namespace

QStringList XkbRulesNames::layouts(const QByteArray& property)
{
    const QList<QByteArray> fields = property.split('\0');
    if (fields.size() < 3)
        return {};
    const QList<QByteArray> layouts = fields.at(2).split(',');
    const QList<QByteArray> variants = fields.size() > 3 ? fields.at(3).split(',') : QList<QByteArray>{};
    QStringList result;
    for (qsizetype i = 0; i < layouts.size() && result.size() < xkbRulesNamesMaxGroups; ++i) {
        const QString layout = QString::fromLatin1(layouts.at(i)).trimmed();
        if (layout.isEmpty())
            break;
        const QString variant = i < variants.size() ? QString::fromLatin1(variants.at(i)).trimmed() : QString();
        result.append(variant.isEmpty() ? layout : QStringLiteral("%1(%2)").arg(layout, variant));
    }
    return result;
}

} // namespace Platform::Linux
