#include "Features/Clipboard/TransformPaletteSource.h"

#include "Features/Clipboard/ClipboardTransform.h"

namespace Features::Clipboard {

namespace {

// The style words of the identifier cases, in `Base::CodeCase` order.
QString transformStyleWord(const QString& rawValue)
{
    if (rawValue == u"slug")
        return QStringLiteral("slug");
    QString word = rawValue;
    word.chop(4); // "Case"
    return word;
}

} // namespace

TransformPaletteSource::TransformPaletteSource(Transform transform)
    : m_transform(std::move(transform))
{
}

Shell::PaletteSource::Rows TransformPaletteSource::rows(const Shell::PaletteOpening&)
{
    return rows(m_transform);
}

Shell::PaletteSource::Rows TransformPaletteSource::rows(const Transform& transform)
{
    Rows rows;
    for (const ClipboardTransform& each : ClipboardTransform::allCases()) {
        QStringList keywords{QStringLiteral("transform"), QStringLiteral("convert"), QStringLiteral("text"),
                             QStringLiteral("paste")};
        if (each.codeCase())
            keywords << transformStyleWord(each.rawValue()) + QStringLiteral(" case") << QStringLiteral("rename")
                     << QStringLiteral("identifier");
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("clipboard.transform.") + each.rawValue(),
            .title = each.title(),
            .symbol = QStringLiteral("wand.and.rays"),
            .group = QStringLiteral("Clipboard"),
            .run = [transform, each] {
                if (transform)
                    transform(each);
            },
            .subtitle = QStringLiteral("Change what is on the clipboard"),
            .keywords = keywords,
        });
    }
    return rows;
}

} // namespace Features::Clipboard
