#pragma once

#include <QWidget>

#include <optional>

class QLabel;

namespace UI {

// A service's latest failure under a section's list: the warning symbol and
// the sentence in orange, wrapping; hidden while there is none.
class PanelWarningLine : public QWidget {
public:
    explicit PanelWarningLine(int pixelSize, QWidget* parent = nullptr);

    void setSentence(const std::optional<QString>& sentence);
    QString sentence() const;

private:
    QLabel* m_text;
};

} // namespace UI
