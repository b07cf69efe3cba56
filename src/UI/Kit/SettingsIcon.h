#pragma once

#include "Core/Appearance/Tint.h"

#include <QWidget>

class QPainter;

namespace UI {

// The small coloured square with a symbol that settings rows show.
class SettingsIcon : public QWidget {
    Q_OBJECT
public:
    SettingsIcon(const QString& symbol, Core::Tint tint, QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    QSize sizeHint() const override { return {22, 22}; }

    // The same square as an icon, for list rows.
    static QIcon icon(const QString& symbol, Core::Tint tint, int side = 20);
    static void paint(QPainter& painter, const QRect& square, const QString& symbol, Core::Tint tint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    Core::Tint m_tint;
};

} // namespace UI
