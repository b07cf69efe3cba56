#include "Features/Snippets/AlfredCollectionSettings.h"

#include "Platform/Settings/LibplistGuard.h"

#include <plist/plist.h>

#include <limits>
#include <memory>

namespace Features::Snippets {

namespace {

struct AlfredPlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};

QString alfredPlistText(plist_t dictionary, const char* key)
{
    const plist_t node = plist_dict_get_item(dictionary, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return {};
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    if (!text || length > uint64_t(std::numeric_limits<qsizetype>::max()))
        return {};
    return QString::fromUtf8(text, qsizetype(length));
}

} // namespace

std::optional<AlfredCollectionSettings> AlfredCollectionSettings::parse(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > qsizetype(std::numeric_limits<uint32_t>::max()))
        return std::nullopt;
    // libplist aborts on some files: a NUL inside XML text, and binary lists
    // its bounded walk refuses.
    if (Platform::LibplistGuard::isBinary(bytes) ? !Platform::LibplistGuard::isSafe(bytes)
                                                      : bytes.contains('\0'))
        return std::nullopt;
    plist_t parsed = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &parsed);
    const std::unique_ptr<void, AlfredPlistFree> root(parsed);
    if (!parsed || plist_get_node_type(parsed) != PLIST_DICT)
        return std::nullopt;
    return AlfredCollectionSettings{alfredPlistText(parsed, "snippetkeywordprefix"),
                                    alfredPlistText(parsed, "snippetkeywordsuffix")};
}

} // namespace Features::Snippets
