#pragma once

#include "UI/Panel/ModuleBackground.h"

#include <QColor>
#include <QString>

#include <optional>

class QLabel;

namespace UI {

struct PanelColours;

// A tile of the panel's home grid: a symbol on a disc, a title and a one-line
// status, on the module plate. A lit tile fills its disc with its tint (the
// accent without one) and colours its status with the tint when it has one.
class ModuleTile : public ModuleBackground {
public:
    struct Fields {
        QString title;
        QString symbol;
        QString status;
        bool isActive = false;
        std::optional<QColor> tint;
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

private:
    void showFields();

    Fields m_fields;
    QLabel* m_disc;
    QLabel* m_title;
    QLabel* m_status;
};

} // namespace UI
