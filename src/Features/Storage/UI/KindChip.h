#pragma once

#include "Core/FileSearch/FoundFileKind.h"

#include <QAbstractButton>

#include <optional>

namespace Features::Storage {

// A capsule that chooses one kind of file, with how many results are of it.
class KindChip : public QAbstractButton {
    Q_OBJECT
public:
    KindChip(Core::FoundFileKind kind, QWidget* parent = nullptr);

    void show(std::optional<int> count, bool isSelected);
    Core::FoundFileKind kind() const { return m_kind; }
    std::optional<int> count() const { return m_count; }
    bool isSelected() const { return m_selected; }
    // The chip's words: its title, then the count with the locale's grouping.
    QString label() const;

    static QString title(Core::FoundFileKind kind);
    static QString symbol(Core::FoundFileKind kind);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont chipFont() const;

    Core::FoundFileKind m_kind;
    std::optional<int> m_count;
    bool m_selected = false;
};

} // namespace Features::Storage
