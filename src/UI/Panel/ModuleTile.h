#pragma once

#include "UI/Panel/ModuleBackground.h"

#include <QColor>
#include <QPixmap>
#include <QString>

#include <optional>

namespace UI {

struct PanelColours;

// A tile of the panel's home grid: a symbol on a disc, a title and a one-line
// status, on the module plate. A lit tile fills its disc with its tint (the
// accent without one) and colours its status with the tint when it has one.
// The tile is drawn whole once per fields, size and colours and then only
// copied: the home grid shows many tiles and repaints them all each time the
// panel opens.
class ModuleTile : public ModuleBackground {
public:
    struct Fields {
        QString title;
        QString symbol;
        QString status;
        bool isActive = false;
        std::optional<QColor> tint;

        bool operator==(const Fields&) const = default;
    };

    struct Look {
        QColor disc;
        QColor symbol;
        QColor status;
    };

    explicit ModuleTile(const Fields& fields, QWidget* parent = nullptr);

    void setFields(const Fields& fields);
    const Fields& fields() const { return m_fields; }
    Look look() const;

    static Look lookFor(bool isActive, const std::optional<QColor>& tint, const PanelColours& colours);

    static constexpr int discSize = 28;
    static constexpr int padding = 9;
    static constexpr int lineSpacing = 1;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showFields();
    QFont titleFont() const;
    QFont statusFont() const;
    QPixmap drawn(qreal devicePixelRatio) const;

    Fields m_fields;
    QPixmap m_disc;
    int m_titleHeight = 0;
    int m_statusHeight = 0;
    // The whole tile as last drawn; null once anything it shows changes.
    QPixmap m_drawn;
};

} // namespace UI
