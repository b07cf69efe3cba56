#include "Features/Notifications/NotificationBannerParser.h"

namespace Features::Notifications {

namespace {

const QString bannerSubrole = QStringLiteral("AXNotificationCenterBanner");
const QString staticTextRole = QStringLiteral("AXStaticText");
const QString titleLabel = QStringLiteral("title");
const QString subtitleLabel = QStringLiteral("subtitle");
const QString bodyLabel = QStringLiteral("body");

bool hasContent(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

// Spaces and tabs only: a line break belongs to the text.
QString trimmedOfBlanks(QStringView text)
{
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.sliced(from, to - from).toString();
}

} // namespace

bool NotificationBannerParser::isBanner(const AXNodeSnapshot& node)
{
    if (node.subrole == bannerSubrole)
        return true;
    if (node.role != QLatin1String("AXGroup"))
        return false;
    for (const AXNodeSnapshot& child : node.children) {
        if (child.role == staticTextRole && child.identifier == titleLabel)
            return true;
    }
    return false;
}

bool NotificationBannerParser::containsBannerGroup(const AXNodeSnapshot& node)
{
    if (isBanner(node))
        return true;
    for (const AXNodeSnapshot& child : node.children) {
        if (containsBannerGroup(child))
            return true;
    }
    return false;
}

void NotificationBannerParser::collect(const AXNodeSnapshot& node, QList<ParsedBanner>& into)
{
    if (isBanner(node)) {
        if (std::optional<ParsedBanner> banner = parse(node))
            into.append(std::move(*banner));
        return;
    }
    for (const AXNodeSnapshot& child : node.children)
        collect(child, into);
}

QList<ParsedBanner> NotificationBannerParser::banners(const std::vector<AXNodeSnapshot>& windows)
{
    QList<ParsedBanner> found;
    for (const AXNodeSnapshot& window : windows)
        collect(window, found);
    return found;
}

bool NotificationBannerParser::hasUnparsedBanner(const std::vector<AXNodeSnapshot>& windows)
{
    bool anyBanner = false;
    for (const AXNodeSnapshot& window : windows)
        anyBanner = anyBanner || containsBannerGroup(window);
    return anyBanner && banners(windows).isEmpty();
}

void NotificationBannerParser::staticTexts(const AXNodeSnapshot& node, QList<Text>& into)
{
    for (const AXNodeSnapshot& child : node.children) {
        if (child.role != staticTextRole) {
            staticTexts(child, into);
            continue;
        }
        std::optional<QString> content;
        for (const std::optional<QString>* candidate : {&child.value, &child.title, &child.description}) {
            if (hasContent(*candidate)) {
                content = **candidate;
                break;
            }
        }
        into.append({child.identifier, content});
    }
}

std::optional<ParsedBanner> NotificationBannerParser::parse(const AXNodeSnapshot& banner)
{
    QList<Text> texts;
    staticTexts(banner, texts);
    // Only the first text of a label counts, with or without content.
    auto text = [&texts](const QString& label) -> std::optional<QString> {
        for (const Text& candidate : std::as_const(texts)) {
            if (candidate.identifier == label)
                return candidate.content;
        }
        return std::nullopt;
    };
    QStringList unlabelled;
    for (const Text& candidate : std::as_const(texts)) {
        const bool labelled = candidate.identifier
                              && (*candidate.identifier == titleLabel || *candidate.identifier == subtitleLabel
                                  || *candidate.identifier == bodyLabel);
        if (!labelled && candidate.content)
            unlabelled.append(*candidate.content);
    }

    std::optional<QString> title = text(titleLabel);
    qsizetype bodyFrom = 0;
    if (!title) {
        if (unlabelled.isEmpty())
            return std::nullopt;
        title = unlabelled.first();
        bodyFrom = 1;
    }
    std::optional<QString> body = text(bodyLabel);
    if (!body)
        body = bodyFrom < unlabelled.size() ? unlabelled.at(bodyFrom) : QString();
    std::optional<QString> appName = NotificationBannerParser::appName(banner.description, *title);
    if (!appName)
        return std::nullopt;
    return ParsedBanner{banner.identifier, *appName, *title, text(subtitleLabel), *body, banner.desktopEntry, banner.picture};
}

std::optional<QString> NotificationBannerParser::appName(const std::optional<QString>& description, const QString& title)
{
    if (!hasContent(description))
        return std::nullopt;
    const QString separator = QStringLiteral(", ");
    const qsizetype at = description->indexOf(separator + title);
    if (at >= 0) {
        QString name = trimmedOfBlanks(QStringView(*description).first(at));
        return name.isEmpty() ? std::nullopt : std::optional(name);
    }
    const qsizetype firstSeparator = description->indexOf(separator);
    const QStringView firstPiece = firstSeparator < 0 ? QStringView(*description)
                                                      : QStringView(*description).first(firstSeparator);
    QString name = trimmedOfBlanks(firstPiece);
    if (name.isEmpty() || name == *description)
        return std::nullopt;
    return name;
}

} // namespace Features::Notifications
