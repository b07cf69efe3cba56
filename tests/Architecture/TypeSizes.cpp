#include "Architecture/TypeSizes.h"

#include "Architecture/SourceTokens.h"

#include <QRegularExpression>

namespace Architecture {

QList<TypeSizes::Place> TypeSizes::pointSizesIn(const QString& source)
{
    static const QRegularExpression styleSheetPoints(QStringLiteral("font(-size)?\\s*:[^;]*\\d\\s*pt\\b"));
    const SourceTokens tokens(source);
    QList<Place> places;
    for (qsizetype at = 0; at < tokens.size(); ++at) {
        const SourceTokens::Token& token = tokens.at(at);
        if ((tokens.is(at, "setPointSize") || tokens.is(at, "setPointSizeF")) && tokens.is(at + 1, "("))
            places.append({token.line, token.text});
        else if (token.kind == SourceTokens::Kind::text && styleSheetPoints.match(token.text).hasMatch())
            places.append({token.line, token.text});
    }
    return places;
}

} // namespace Architecture
