#include "Features/Palette/Sources/SafariBookmarks.h"

#include "Platform/Settings/LibplistGuard.h"

#include <plist/plist.h>

#include <limits>
#include <memory>

namespace Features::Palette {

namespace {

constexpr int deepestSafariNode = 63;

struct SafariPlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};

std::optional<QString> plistText(plist_t node)
{
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    if (!text || length > uint64_t(std::numeric_limits<qsizetype>::max()))
        return std::nullopt;
    return QString::fromUtf8(text, qsizetype(length));
}

std::optional<QString> plistTextAt(plist_t dictionary, const char* key)
{
    if (!dictionary || plist_get_node_type(dictionary) != PLIST_DICT)
        return std::nullopt;
    return plistText(plist_dict_get_item(dictionary, key));
}

std::optional<QString> safariFolderName(const std::optional<QString>& title)
{
    if (!title)
        return std::nullopt;
    if (*title == QLatin1String("BookmarksBar"))
        return QStringLiteral("Favourites");
    if (*title == QLatin1String("BookmarksMenu"))
        return QStringLiteral("Bookmarks Menu");
    return title;
}

void walkSafariNode(plist_t node, const std::optional<QString>& folder, int depth, QList<Bookmark>& into)
{
    if (depth > deepestSafariNode)
        return;
    if (plistTextAt(node, "WebBookmarkType") == QLatin1String("WebBookmarkTypeLeaf")) {
        const auto address = plistTextAt(node, "URLString");
        const auto url = address ? Bookmark::allowedAddress(*address) : std::nullopt;
        if (!url)
            return;
        const QString title = plistTextAt(plist_dict_get_item(node, "URIDictionary"), "title").value_or(QString());
        into.append(Bookmark{title, *url, folder, Core::BookmarkBrowser::safari});
        return;
    }
    const std::optional<QString> title = plistTextAt(node, "Title");
    if (title == QLatin1String("com.apple.ReadingList"))
        return;
    plist_t children = plist_dict_get_item(node, "Children");
    if (!children || plist_get_node_type(children) != PLIST_ARRAY)
        return;
    const uint32_t count = plist_array_get_size(children);
    for (uint32_t index = 0; index < count; ++index) {
        plist_t child = plist_array_get_item(children, index);
        if (!child || plist_get_node_type(child) != PLIST_DICT)
            return; // a list holding anything else counts as none
    }
    const std::optional<QString> childFolder = depth == 0 ? std::nullopt : safariFolderName(title);
    for (uint32_t index = 0; index < count; ++index)
        walkSafariNode(plist_array_get_item(children, index), childFolder, depth + 1, into);
}

} // namespace

Base::Result<QList<Bookmark>> SafariBookmarks::parse(const QByteArray& bytes)
{
    const QString notAPropertyList = QStringLiteral("The file is not a property list.");
    if (bytes.isEmpty() || bytes.size() > qsizetype(std::numeric_limits<uint32_t>::max()))
        return Base::failure(notAPropertyList);
    // The library aborts on some files: a NUL inside XML text (no XML
    // property list holds one), and binary ones its bounded walk refuses.
    if (Platform::LibplistGuard::isBinary(bytes) ? !Platform::LibplistGuard::isSafe(bytes) : bytes.contains('\0'))
        return Base::failure(notAPropertyList);
    plist_t parsed = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &parsed);
    const std::unique_ptr<void, SafariPlistFree> root(parsed);
    if (!parsed)
        return Base::failure(notAPropertyList);
    if (plist_get_node_type(parsed) != PLIST_DICT)
        return Base::failure(formatError());
    QList<Bookmark> bookmarks;
    walkSafariNode(parsed, std::nullopt, 0, bookmarks);
    return bookmarks;
}

} // namespace Features::Palette
