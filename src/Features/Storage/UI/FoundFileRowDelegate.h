#pragma once

#include "Core/FileSearch/FoundFile.h"

#include <QStyledItemDelegate>

#include <functional>

namespace Features::Storage {

class CleanupStage;
class FindPageModel;

// Draws one result of the Find page: icon, name with the searched term
// marked, the folders above it, a type badge, size and age, and, on the
// hovered or selected row, its four buttons (open, look, reveal, stage).
class FoundFileRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Button { open, quickLook, reveal, stage };
    using Press = std::function<void(Button button, const Core::FoundFile& file)>;

    FoundFileRowDelegate(FindPageModel& model, CleanupStage& stage, QString home, Press press, QObject* parent = nullptr);

    static constexpr int rowHeight = 44;
    // Where a button sits in a row of this rectangle.
    static QRect buttonRect(const QRect& row, Button button);
    static QString symbol(Button button, bool isStaged);
    static QString help(Button button, bool canStage, bool isStaged);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    bool canStage(const Core::FoundFile& file) const;

private:
    void paintName(QPainter* painter, const QRect& area, const QString& name, const QWidget* widget) const;

    FindPageModel& m_model;
    CleanupStage& m_stage;
    QString m_home;
    Press m_press;
};

} // namespace Features::Storage
