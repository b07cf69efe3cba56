#include "Features/Shelf/ShelfModel.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/Shelf/ShelfPasteboard.h"
#include "Features/Shelf/ShelfService.h"
#include "Features/Shelf/ShelfSettings.h"
#include "Platform/Clipboard/Pasteboard.h"

#include <QImageReader>

namespace Features::Shelf {

ShelfModel::ShelfModel(ShelfService& service, Core::SettingsRules& settings, Platform::Pasteboard& pasteboard,
                       QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_settings(settings)
    , m_pasteboard(pasteboard)
    , m_pinned(settings.read(ShelfSettings::pinned))
    , m_wasEmpty(service.items().isEmpty())
{
    connect(&m_service, &ShelfService::itemsChanged, this, &ShelfModel::itemsChanged);
}

void ShelfModel::itemsChanged()
{
    m_selection.keepOnly(order());
    const bool empty = m_service.items().isEmpty();
    const bool emptied = empty && !m_wasEmpty;
    m_wasEmpty = empty;
    emit changed();
    if (emptied && onEmptied)
        onEmptied();
}

void ShelfModel::setSelection(ShelfSelection selection)
{
    if (selection == m_selection)
        return;
    m_selection = std::move(selection);
    emit changed();
}

void ShelfModel::setHovered(std::optional<QUuid> id)
{
    if (id == m_hovered)
        return;
    m_hovered = id;
    emit changed();
}

void ShelfModel::setTargeted(bool targeted)
{
    if (targeted == m_targeted)
        return;
    m_targeted = targeted;
    emit changed();
}

void ShelfModel::setPinned(bool pinned)
{
    m_settings.write(ShelfSettings::pinned, pinned);
    if (pinned == m_pinned)
        return;
    m_pinned = pinned;
    emit changed();
}

QList<QUuid> ShelfModel::order() const
{
    QList<QUuid> ids;
    ids.reserve(m_service.items().size());
    for (const ShelfItem& item : m_service.items())
        ids.append(item.id);
    return ids;
}

void ShelfModel::click(const ShelfItem& item, bool command, bool shift)
{
    const auto modifier = command ? ShelfSelection::Modifier::command
                          : shift ? ShelfSelection::Modifier::shift
                                  : ShelfSelection::Modifier::none;
    ShelfSelection selection = m_selection;
    selection.click(item.id, modifier, order());
    setSelection(selection);
}

QList<ShelfItem> ShelfModel::actedOn(const ShelfItem& item) const
{
    const QList<QUuid> ids = m_selection.dragged(item.id, order());
    QList<ShelfItem> items;
    for (const ShelfItem& candidate : m_service.items()) {
        if (ids.contains(candidate.id))
            items.append(candidate);
    }
    return items;
}

QList<ShelfItem> ShelfModel::shareTargets() const
{
    QList<ShelfItem> items;
    for (const ShelfItem& item : m_service.items()) {
        if (m_selection.selected.contains(item.id))
            items.append(item);
    }
    return items.isEmpty() ? m_service.items() : items;
}

std::optional<QImage> ShelfModel::image(const ShelfItem& item)
{
    const Core::StoredImage* stored = item.payload.imageValue();
    if (!stored)
        return std::nullopt;
    const auto found = m_images.constFind(stored->fileName);
    if (found != m_images.cend())
        return *found;
    QImageReader reader(m_service.imagePath(item));
    reader.setAllocationLimit(256);
    const QImage picture = reader.read();
    if (picture.isNull())
        return std::nullopt;
    m_images.insert(stored->fileName, picture);
    return picture;
}

void ShelfModel::open(const ShelfItem& item)
{
    switch (item.kind()) {
    case ShelfItem::Kind::text:
        copy({item});
        break;
    case ShelfItem::Kind::link:
        if (m_actions.openLink)
            m_actions.openLink(*item.payload.link());
        break;
    case ShelfItem::Kind::image:
        if (m_actions.preview)
            m_actions.preview(m_service.imagePath(item));
        break;
    case ShelfItem::Kind::file:
        if (const std::optional<QString> path = item.firstPath(); path && m_actions.openFile)
            m_actions.openFile(*path);
        break;
    }
}

void ShelfModel::copy(const QList<ShelfItem>& items)
{
    m_pasteboard.restore(Platform::PasteboardSnapshot{ShelfPasteboard::contents(items, m_service.images().directory())});
}

void ShelfModel::remove(const QList<ShelfItem>& items)
{
    QSet<QUuid> ids;
    for (const ShelfItem& item : items)
        ids.insert(item.id);
    m_service.remove(ids);
}

QStringList ShelfModel::sharePaths(const QList<ShelfItem>& items, const ShelfService& service)
{
    QStringList paths;
    for (const ShelfItem& item : items) {
        if (item.kind() == ShelfItem::Kind::image)
            paths.append(service.imagePath(item));
        else if (const std::optional<QString> path = item.firstPath())
            paths.append(*path);
    }
    return paths;
}

void ShelfModel::share(const QList<ShelfItem>& items)
{
    const QStringList paths = sharePaths(items, m_service);
    if (!paths.isEmpty() && m_actions.share)
        m_actions.share(paths);
}

} // namespace Features::Shelf
