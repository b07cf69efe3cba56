#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QSlider;

namespace UI {

// A slider over a range of numbers in fixed steps, with its value written
// beside it. Reports every value passed while dragged; `settled` only the
// value let go of, or a step made with the keys.
class SettingsSlider : public QWidget {
    Q_OBJECT
public:
    struct Range {
        double minimum = 0;
        double maximum = 1;
        double step = 0.1;
    };
    using Caption = std::function<QString(double)>;

    SettingsSlider(Range range, double value, Caption caption, QWidget* parent = nullptr,
                   int sliderWidth = 180, int captionWidth = 0);

    double value() const;
    void setValue(double value);
    QString caption() const;
    QSlider* slider() const { return m_slider; }

    // A number with `decimals` places followed by "s" ("5s", "0.5s").
    static QString seconds(double value, int decimals);

signals:
    void valueChanged(double value);
    void settled(double value);

private:
    double valueAt(int position) const;
    void showCaption();

    Range m_range;
    Caption m_caption;
    QSlider* m_slider = nullptr;
    QLabel* m_label = nullptr;
};

} // namespace UI
