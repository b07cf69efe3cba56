#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace UI {

// The offer's content: a raised hand, the sentence, "Not Now" and, when there
// is a page to open, the button named after it. 360 wide; as tall as the
// sentence needs.
class PermissionOfferView : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 360;

    PermissionOfferView(const QString& sentence, const std::optional<QString>& buttonTitle,
                        std::function<void()> onOpen, std::function<void()> onDismiss, QWidget* parent = nullptr);

    QPushButton* dismissButton() const { return m_dismiss; }
    // None when the offer has nothing to open.
    QPushButton* openButton() const { return m_open; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_dismiss = nullptr;
    QPushButton* m_open = nullptr;
};

} // namespace UI
