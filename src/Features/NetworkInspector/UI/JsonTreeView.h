#pragma once

#include "Base/Text/JsonValue.h"
#include "Features/NetworkInspector/Http/JsonTree.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListView;

namespace Platform {
class Pasteboard;
}

namespace Features::NetworkInspector {

class JsonTreeRows;

// A parsed JSON body as an indented list of rows that open and close, a
// search over keys and values, and copies of a node's path or value. The
// rows are a flat list in a list view, so only those in sight are drawn.
class JsonTreeView : public QWidget {
public:
    JsonTreeView(const Base::JsonValue& root, Platform::Pasteboard& pasteboard, QWidget* parent = nullptr);
    ~JsonTreeView() override;

    const QList<JsonTree::Row>& rows() const;
    void setQuery(const QString& query);
    void toggle(const JsonTree::Row& row);
    void collapseAll();
    void expandAll();
    void copyPath(const JsonTree::Row& row);
    void copyValue(const JsonTree::Row& row);
    // "Empty" or "Nothing matches." while there are no rows.
    std::optional<QString> emptyText() const;
    QString footer() const;
    QListView* list() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void refreshFooter();
    void rowMenu(const QPoint& at);

    Base::JsonValue m_root;
    Platform::Pasteboard& m_pasteboard;
    QSet<QString> m_collapsed;
    QString m_query;
    std::optional<QString> m_copied;
    QLineEdit* m_search = nullptr;
    QLabel* m_empty = nullptr;
    QListView* m_list = nullptr;
    JsonTreeRows* m_rows = nullptr;
    QLabel* m_footer = nullptr;
};

} // namespace Features::NetworkInspector
