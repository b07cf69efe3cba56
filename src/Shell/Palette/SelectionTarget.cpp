#include "Shell/Palette/SelectionTarget.h"

#include "Base/Text/Graphemes.h"
#include "Base/Text/SpacesAndTabs.h"
#include "Shell/Palette/Action.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace Shell {

QString SelectionTarget::excerpt(const QString& text, int length)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\\n\\x{000B}\\f\\r\\x{0085}\\x{2028}\\x{2029}]+"));
    const QString oneLine = Base::trimmedOfSpacesAndTabs(text.split(lineBreaks, Qt::SkipEmptyParts).join(QLatin1Char(' ')));
    QString shown = Base::Graphemes::first(oneLine, length);
    if (shown.size() < oneLine.size())
        shown += QChar(0x2026);
    return QChar(0x201C) + shown + QChar(0x201D);
}

PaletteTarget SelectionTarget::chip(const std::optional<QString>& appName) const
{
    const QString source = appName ? QStringLiteral("Selected in ") + *appName : QStringLiteral("Selected");
    switch (kind) {
    case Kind::text:
        return {excerpt(text, 32), source + QStringLiteral(", %1 characters").arg(Action::characterCount(text)),
                QStringLiteral("text.cursor"), std::nullopt};
    case Kind::link:
        return {url.host().isEmpty() ? url.toString() : url.host(), source, QStringLiteral("link"), std::nullopt};
    case Kind::files:
        if (files.size() == 1)
            return {QFileInfo(files.first().path()).fileName(), source, QStringLiteral("doc"),
                    files.first().toLocalFile()};
        return {QStringLiteral("%1 items").arg(files.size()), source, QStringLiteral("doc.on.doc"), std::nullopt};
    }
    return {};
}

} // namespace Shell
