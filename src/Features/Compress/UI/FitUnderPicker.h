#pragma once

#include "Features/Compress/Page/FitUnderChoice.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace Features::Compress {

// A size target for photos or videos: off, a preset, or a figure typed in a unit.
class FitUnderPicker : public QWidget {
public:
    struct Target {
        std::function<std::optional<qint64>()> read;
        std::function<void(std::optional<qint64>)> write;
    };

    FitUnderPicker(const QString& label, const QList<qint64>& presets, qint64 unit, const QString& unitName,
                   Target target, QWidget* parent = nullptr);

    QComboBox* menu() const { return m_menu; }
    QLineEdit* field() const { return m_field; }
    // Shows the engine's target again.
    void refresh();

private:
    void chosen(int index);

    QList<qint64> m_presets;
    FitUnderChoice m_choice;
    Target m_target;
    QComboBox* m_menu;
    QLineEdit* m_field;
    QLabel* m_unit;
};

} // namespace Features::Compress
