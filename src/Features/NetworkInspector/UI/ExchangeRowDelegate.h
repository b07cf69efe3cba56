#pragma once

#include "Features/NetworkInspector/Proxy/TwoGenerationHash.h"

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace Features::NetworkInspector {

// Paints the exchange table's cells from the rows `ExchangeTableModel` keeps
// made, each text laid out once and then drawn as it was: new rows arrive at
// the top, so every visible cell is painted again with each of them. The
// cell with the keyboard focus goes through the style as before.
class ExchangeRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct TextKey {
        QString text;
        int font = 0;
        int width = -1; // elided to this width, or whole
        bool operator==(const TextKey&) const = default;
    };
    friend size_t qHash(const TextKey& key, size_t seed) { return qHashMulti(seed, key.text, key.font, key.width); }

    const QStaticText& laidOut(const QString& text, int fontKind, const QFont& font, int width) const;

    // Times, hosts, methods, codes and sizes repeat from row to row; 4,096
    // texts kept in each generation.
    mutable TwoGenerationHash<TextKey, QStaticText> m_texts{4096};
    mutable QFont m_viewFont;
};

} // namespace Features::NetworkInspector
