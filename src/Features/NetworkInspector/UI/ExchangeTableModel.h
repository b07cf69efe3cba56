#pragma once

#include "Features/NetworkInspector/Traffic/ExchangeCells.h"
#include "Features/NetworkInspector/Proxy/TwoGenerationHash.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QList>
#include <QUuid>

#include <array>
#include <optional>

namespace Features::NetworkInspector {

class InspectorPageModel;
struct CapturedExchange;

// The exchanges the page's filter keeps, newest first, in seven columns.
// New exchanges are inserted at the top and trimmed ones removed at the
// bottom; a reply arriving changes its one row in place, or inserts or
// removes it when it changes what the filter keeps. A new query inserts or
// removes rows where it can; it, a cleared store or an opened capture
// resets the table otherwise.
class ExchangeTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { time, app, host, method, status, size, duration, columnCount_ };
    enum Role { idRole = Qt::UserRole + 1, pathRole, replayRole, toneRole };
    enum class CellFont { view, fixed, smallStatus };

    // What one row shows, made once per change of its exchange: with traffic
    // flowing every visible cell is painted again many times a second.
    struct Row {
        std::array<QString, columnCount_> texts;
        std::array<ExchangeCells::Tone, columnCount_> tones{};
        std::array<CellFont, columnCount_> fonts{};
        QString url;
        QString path;
        bool isReplay = false;

        // What the texts were made from: equal while the exchange reads the same.
        struct Source {
            QDateTime startedAt;
            std::optional<QString> processName;
            QString host;
            QString url;
            QString method;
            QString path;
            int outcome = 0;
            std::optional<qint64> statusCode;
            std::optional<double> duration;
            qint64 bytesMoved = 0;
            bool isReplay = false;
            bool operator==(const Source&) const = default;
        };
        Source source;
    };

    explicit ExchangeTableModel(InspectorPageModel& page, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QUuid idAt(int row) const;
    int rowOf(const QUuid& id) const;
    // The row's cells, or none past the end. Valid until the next call.
    const Row* rowAt(int row) const;
    const QFont& font(CellFont kind, const QFont& viewFont) const;
    // A tone's colour; none for plain text.
    static QColor colour(ExchangeCells::Tone tone);

private:
    void follow();
    void reset();
    void added(qsizetype first, qsizetype count);
    void dropped(qsizetype count);
    void updated(const QUuid& id);
    // The rows' store positions taken from the page again.
    void take(const QList<qsizetype>& positions);
    const CapturedExchange* exchangeAt(int row) const;

    InspectorPageModel& m_page;
    QList<QUuid> m_ids;
    // Store positions of the rows when last taken from the page, and how
    // many of the oldest exchanges went since: a row's exchange stands at
    // its position less that.
    QList<qsizetype> m_positions;
    qsizetype m_droppedSince = 0;
    // Enough rows for any screen and the rows scrolled past lately, in each
    // generation; rows in neither are made again as they are shown.
    mutable TwoGenerationHash<QUuid, Row> m_cells{2048};
    // Made once: every cell of every repaint asks for its font.
    QFont m_cellFont;
    QFont m_smallStatusFont;
};

} // namespace Features::NetworkInspector
