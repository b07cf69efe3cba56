#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Features::Compress {

// The fit-under menu's rules: off, a preset or a custom figure in a unit,
// read from and written to the engine's optional target.
class FitUnderChoice {
public:
    enum class Kind { off, size, custom };
    struct Choice {
        Kind kind = Kind::off;
        qint64 size = 0;
        bool operator==(const Choice&) const = default;
    };

    FitUnderChoice(QList<qint64> presets, qint64 unit) : m_presets(std::move(presets)), m_unit(unit) {}

    // The menu's selection for a target.
    Choice read(std::optional<qint64> target) const;
    // The target a selection sets; choosing custom also fills the field.
    std::optional<qint64> write(const Choice& choice, std::optional<qint64> target);
    // A typed figure: the target it sets, or none to keep the last one.
    std::optional<qint64> typed(const QString& text) const;
    // When the picker appears over a target that is no preset.
    void appear(std::optional<qint64> target);

    bool isCustom() const { return m_custom; }
    const QString& text() const { return m_text; }

    // Bytes in a unit, shortest: 1500 in 1000 reads "1.5", 1 in 1000000 "1e-06".
    static QString figure(qint64 bytes, qint64 unit);
    // The whole text as a decimal number, finite and above 0, times the unit
    // and within 64 bits; none otherwise.
    static std::optional<qint64> parse(const QString& text, qint64 unit);

private:
    QList<qint64> m_presets;
    qint64 m_unit;
    bool m_custom = false;
    QString m_text;
};

} // namespace Features::Compress
