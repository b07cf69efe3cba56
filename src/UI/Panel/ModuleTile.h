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
// The tile draws its lines itself rather than through labels: the home grid
// shows many tiles, and fewer widgets open faster.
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
    void changeEvent(QEvent* event) override;
    void drawOnPlate(QPainter& painter) const override;

private:
    void showFields();
    QFont titleFont() const;
    QFont statusFont() const;

    Fields m_fields;
    QPixmap m_disc;
    int m_titleHeight = 0;
    int m_statusHeight = 0;
};

} // namespace UI
