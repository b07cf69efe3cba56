#pragma once

#include "Features/Shelf/ShelfItem.h"
#include "Features/Shelf/ShelfSelection.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <optional>

namespace Core {
class SettingsRules;
}

namespace Platform {
class Pasteboard;
}

namespace Features::Shelf {

class ShelfService;

// The state behind the shelf panel and its tiles: the selection, the hovered
// tile, the drop highlight and the pinned switch, and what a tile, the header
// or a tile's menu does to items. The panel's controller fills the hooks
// with its window's actions; the model never touches a window. GUI thread.
class ShelfModel : public QObject {
    Q_OBJECT
public:
    // What opening and sharing hand to the desktop.
    struct Actions {
        std::function<void(const QUrl& address)> openLink = {};
        std::function<void(const QString& path)> openFile = {};
        std::function<void(const QString& path)> preview = {};
        std::function<void(const QStringList& paths)> share = {};
        std::function<void(const QString& path)> reveal = {};
    };

    ShelfModel(ShelfService& service, Core::SettingsRules& settings, Platform::Pasteboard& pasteboard,
               QObject* parent = nullptr);

    ShelfService& service() const { return m_service; }
    void setActions(Actions actions) { m_actions = std::move(actions); }
    const Actions& actions() const { return m_actions; }

    const ShelfSelection& selection() const { return m_selection; }
    void setSelection(ShelfSelection selection);
    std::optional<QUuid> hovered() const { return m_hovered; }
    void setHovered(std::optional<QUuid> id);
    bool isTargeted() const { return m_targeted; }
    void setTargeted(bool targeted);
    bool isPinned() const { return m_pinned; }
    // Saves the setting at once.
    void setPinned(bool pinned);

    // Called after a drag out ended with the items taken somewhere.
    std::function<void()> onDragOut;
    // Called when the shelf goes from holding items to empty.
    std::function<void()> onEmptied;

    QList<QUuid> order() const;
    // Command wins over Shift.
    void click(const ShelfItem& item, bool command, bool shift);
    // What an action on this tile covers, in shelf order.
    QList<ShelfItem> actedOn(const ShelfItem& item) const;
    // The selected items, or every item when none is.
    QList<ShelfItem> shareTargets() const;
    // The picture of an image item, kept once read; none for other kinds or
    // an unreadable file, which the next call tries again.
    std::optional<QImage> image(const ShelfItem& item);

    // A text is copied, a web address opened, an image previewed, a file
    // handed to the file's handler.
    void open(const ShelfItem& item);
    // Replaces the clipboard; an empty list leaves it empty.
    void copy(const QList<ShelfItem>& items);
    void remove(const QList<ShelfItem>& items);
    // Files and stored images go to the share services; texts have no file
    // to share and are left out. Nothing to share does nothing.
    void share(const QList<ShelfItem>& items);
    static QStringList sharePaths(const QList<ShelfItem>& items, const ShelfService& service);

signals:
    // Any change of the shelf or of the model's own state.
    void changed();

private:
    void itemsChanged();

    ShelfService& m_service;
    Core::SettingsRules& m_settings;
    Platform::Pasteboard& m_pasteboard;
    Actions m_actions;
    ShelfSelection m_selection;
    std::optional<QUuid> m_hovered;
    bool m_targeted = false;
    bool m_pinned = false;
    bool m_wasEmpty = true;
    QHash<QString, QImage> m_images;
};

} // namespace Features::Shelf
