#include "Features/Clipboard/LinkCleaner.h"

#include "Base/Text/WebLink.h"

#include <QStringList>
#include <QUrl>

namespace Features::Clipboard {

namespace {

// Names compare as a query reader decodes them: percent escapes resolved,
// letter case ignored. Values are never looked at.
bool isTrackingItem(QStringView item)
{
    const QStringView name = item.first(item.contains(u'=') ? item.indexOf(u'=') : item.size());
    const QString decodedName = QUrl::fromPercentEncoding(name.toUtf8()).toLower();
    return decodedName.startsWith(u"utm_") || LinkCleaner::trackingParameters().contains(decodedName);
}

} // namespace

const QSet<QString>& LinkCleaner::trackingParameters()
{
    static const QSet<QString> names{
        QStringLiteral("gclid"), QStringLiteral("gclsrc"), QStringLiteral("dclid"), QStringLiteral("gbraid"),
        QStringLiteral("wbraid"), QStringLiteral("_ga"), QStringLiteral("_gl"), QStringLiteral("fbclid"),
        QStringLiteral("msclkid"), QStringLiteral("twclid"), QStringLiteral("ttclid"), QStringLiteral("yclid"),
        QStringLiteral("igshid"), QStringLiteral("li_fat_id"), QStringLiteral("mc_cid"), QStringLiteral("mc_eid"),
        QStringLiteral("mkt_tok"), QStringLiteral("vero_conv"), QStringLiteral("vero_id"), QStringLiteral("_hsenc"),
        QStringLiteral("_hsmi"), QStringLiteral("oly_anon_id"), QStringLiteral("oly_enc_id"), QStringLiteral("si"),
        QStringLiteral("s_cid"), QStringLiteral("ref_src"), QStringLiteral("ref_url"), QStringLiteral("cmpid"),
        QStringLiteral("icid"),
    };
    return names;
}

std::optional<QString> LinkCleaner::clean(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!Base::WebLink::parse(trimmed))
        return std::nullopt;

    // The query is cut out of the text itself, so that the rest of the link
    // keeps every character (and every escape) exactly as copied.
    const qsizetype fragmentStart = trimmed.contains(u'#') ? trimmed.indexOf(u'#') : trimmed.size();
    const qsizetype queryMark = QStringView(trimmed).first(fragmentStart).indexOf(u'?');
    if (queryMark < 0 || queryMark + 1 == fragmentStart)
        return std::nullopt;
    const QStringView query = QStringView(trimmed).sliced(queryMark + 1, fragmentStart - queryMark - 1);

    QStringList kept;
    bool removedAny = false;
    for (const QStringView item : query.split(u'&')) {
        if (isTrackingItem(item))
            removedAny = true;
        else
            kept.append(item.toString());
    }
    if (!removedAny)
        return std::nullopt;

    QString cleaned = trimmed.first(queryMark);
    if (!kept.isEmpty())
        cleaned += u'?' + kept.join(u'&');
    cleaned += QStringView(trimmed).sliced(fragmentStart);
    if (cleaned == trimmed)
        return std::nullopt;
    return cleaned;
}

} // namespace Features::Clipboard
