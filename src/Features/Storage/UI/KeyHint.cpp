#include "Features/Storage/UI/KeyHint.h"

#include "Base/Text/KeyNames.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace Features::Storage {

KeyHint::KeyHint(const QStringList& keys, const QString& label, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const QColor secondary = UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary);
    QColor cap = palette().color(QPalette::WindowText);
    cap.setAlphaF(0.07f);
    for (const QString& key : keys) {
        QLabel* keyCap = UI::TextStyle::label(key, 10, this, UI::TextStyle::Tone::secondary, QFont::Medium);
        keyCap->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 4px; padding: 1px 5px; color: %2; }")
                                  .arg(cap.name(QColor::HexArgb), secondary.name(QColor::HexArgb)));
        row->addWidget(keyCap);
    }
    row->addWidget(UI::TextStyle::label(label, 11, this, UI::TextStyle::Tone::secondary));
}

QList<KeyHint::Entry> KeyHint::findPageHints()
{
    return {{{QStringLiteral("↑"), QStringLiteral("↓")}, QStringLiteral("Move")},
            {{Base::KeyNames::key(QStringLiteral("return"))}, QStringLiteral("Open")},
            {{Base::KeyNames::combination(Base::KeyNames::control | Base::KeyNames::shift, QStringLiteral("r"))}, QStringLiteral("Reveal")},
            {{Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("y"))}, QStringLiteral("Preview")},
            {{Base::KeyNames::key(QStringLiteral("escape"))}, QStringLiteral("Clear")}};
}

} // namespace Features::Storage
