#include "Features/ScreenText/RecentCapturesQuery.h"

#include <QRegularExpression>

namespace Features::ScreenText {

const QStringList& RecentCapturesQuery::phrases()
{
    static const QStringList list{QStringLiteral("captures"), QStringLiteral("recent captures"),
                                  QStringLiteral("my captures"), QStringLiteral("recent screenshots"),
                                  QStringLiteral("tessary captures")};
    return list;
}

bool RecentCapturesQuery::matches(const QString& query)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QString words = query.toLower().split(space, Qt::SkipEmptyParts).join(u' ');
    return phrases().contains(words);
}

} // namespace Features::ScreenText
