#pragma once

#include "Features/Clipboard/ClipboardRowTexts.h"

#include <QDateTime>
#include <QStyledItemDelegate>

namespace Features::Clipboard {

struct ClipboardEntry;
class ClipboardImageStore;
class ClipboardPanelModel;
class ClipboardThumbnailCache;

// Draws one history row of the clipboard panel: pin, picture, preview, the
// detail line and, on the first nine rows, the ⌘ number that chooses it.
class ClipboardEntryRow : public QStyledItemDelegate {
public:
    static constexpr int height = 48;

    ClipboardEntryRow(const ClipboardPanelModel& model, const ClipboardImageStore& images,
                      ClipboardThumbnailCache& thumbnails, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // "Ctrl+1" to "Ctrl+9" for the first nine rows, else empty.
    static QString shortcutLabel(int index);
    // Size, source application when known and when it was last used.
    // The line under the preview, after the entry's size text.
    static QString detailLine(const QString& size, const ClipboardEntry& entry, const QDateTime& now);
    static QString relativeDate(const QDateTime& date, const QDateTime& now);

private:
    const ClipboardPanelModel& m_model;
    const ClipboardImageStore& m_images;
    ClipboardThumbnailCache& m_thumbnails;
    // Painting is const to Qt; the texts kept are only a cache.
    mutable ClipboardRowTexts m_rowTexts;
};

} // namespace Features::Clipboard
