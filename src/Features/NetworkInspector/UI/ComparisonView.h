#pragma once

#include "Features/NetworkInspector/Traffic/ExchangeComparison.h"

#include <QDialog>
#include <QUuid>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QScrollArea;
class QTabBar;
class QWidget;

namespace Features::NetworkInspector {

class NetworkInspectorService;

// The sheet with two exchanges side by side, one part at a time. It keeps
// only their ids and looks both up in the store on every redraw, so it
// follows the store and says so when one of them has gone. It redraws when
// either changes or goes, not for the rest of the traffic.
class ComparisonView : public QDialog {
public:
    enum class Part { summary, requestHeaders, requestBody, responseHeaders, responseBody };

    ComparisonView(NetworkInspectorService& service, const QUuid& left, const QUuid& right, std::function<void()> close,
                   QWidget* parent = nullptr);

    void setPart(Part part);
    void setDifferencesOnly(bool on);
    // "One of the two requests has been cleared.", "No differences." or
    // "Both are empty." when that stands in place of rows.
    std::optional<QString> message() const { return m_message; }
    // The rows shown now, one text each.
    const QStringList& shownRows() const { return m_shownRows; }

    void accept() override;
    void reject() override;

    static QString partTitle(Part part);
    // Fields left after "Differences only".
    static QList<ExchangeComparison::Field> shownFields(const QList<ExchangeComparison::Field>& fields, bool differencesOnly);
    // Lines left after "Differences only".
    static QList<ExchangeComparison::Line> shownLines(const QList<ExchangeComparison::Line>& lines, bool differencesOnly);
    // "Earlier, replay" and "14:03:22  GET /path".
    static std::pair<QString, QString> heading(const CapturedExchange& exchange, const QString& label);

private:
    void redraw();
    void dropped(qsizetype count);
    // Where the exchange stands in the store, or -1.
    qsizetype position(const QUuid& id) const;

    NetworkInspectorService& m_service;
    QUuid m_left;
    QUuid m_right;
    // Where the two stood at the last redraw, less the oldest dropped since; -1 for none.
    qsizetype m_leftAt = -1;
    qsizetype m_rightAt = -1;
    std::function<void()> m_close;
    Part m_part = Part::summary;
    bool m_differencesOnly = false;
    QCheckBox* m_onlyDifferences = nullptr;
    QTabBar* m_parts = nullptr;
    QWidget* m_headings = nullptr;
    QLabel* m_leftHeading = nullptr;
    QLabel* m_rightHeading = nullptr;
    QLabel* m_cleared = nullptr;
    QScrollArea* m_content = nullptr;
    std::optional<QString> m_message;
    QStringList m_shownRows;
};

} // namespace Features::NetworkInspector
