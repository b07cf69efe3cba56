#include "Features/WindowSwitcher/UI/DockPreviewView.h"

#include "Features/WindowSwitcher/UI/DockPreviewCard.h"
#include "Features/WindowSwitcher/UI/DockPreviewRow.h"
#include "Features/WindowSwitcher/UI/SwitcherIcons.h"
#include "UI/Kit/TextStyle.h"

#include <QBoxLayout>
#include <QLabel>

namespace Features::WindowSwitcher {

namespace {

QWidget* previewHeader(const SwitcherApp& app, QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* icon = new QLabel(header);
    icon->setPixmap(SwitcherIcons::icon(app).pixmap(16, 16));
    icon->setFixedSize(16, 16);
    layout->addWidget(icon);
    auto* name = new QLabel(app.name, header);
    name->setTextFormat(Qt::PlainText);
    UI::TextStyle::setPixelSize(name, 12, QFont::DemiBold);
    layout->addWidget(name);
    layout->addStretch(1);
    header->setAccessibleName(app.name);
    return header;
}

} // namespace

DockPreviewView::DockPreviewView(const DockPreview& preview, const QHash<QString, QImage>& thumbnails,
                                 bool showsThumbnails, DockPreviewEntry::Action onRaise,
                                 DockPreviewEntry::Action onClose, QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(preview.app.name + QStringLiteral(" windows"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(previewHeader(preview.app, this));
    const bool alongTheBar = preview.edge == DockEdge::bottom || preview.edge == DockEdge::top;
    auto* entries = new QBoxLayout(showsThumbnails && alongTheBar ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    entries->setSpacing(showsThumbnails ? 8 : 2);
    layout->addLayout(entries);
    for (const SwitcherWindow& window : preview.windows) {
        DockPreviewEntry* entry = nullptr;
        if (showsThumbnails) {
            entry = new DockPreviewCard(window, preview.app, thumbnails.value(window.itemID()), onRaise, onClose, this);
            entries->addWidget(entry, 0, Qt::AlignCenter);
        } else {
            entry = new DockPreviewRow(window, preview.app, onRaise, onClose, this);
            entry->setFixedWidth(rowsWidth);
            entries->addWidget(entry, 0, Qt::AlignLeft);
        }
        m_entries.append(entry);
    }
}

} // namespace Features::WindowSwitcher
