#pragma once

#include "Platform/Desktop/Windows/FrontmostApplication.h"

namespace Platform::Fake {

// The front application is whatever the test brings forward.
class FakeFrontmostApplication : public FrontmostApplication {
    Q_OBJECT
public:
    using FrontmostApplication::FrontmostApplication;

    std::optional<QString> identifier() const override { return m_identifier; }
    std::optional<QString> name() const override { return m_name; }
    std::optional<Window> activeWindow() const override { return m_window; }
    std::optional<qint64> processId() const override { return frontProcessId; }
    bool isTerminalEmulator() const override { return frontIsTerminalEmulator; }
    bool activate(Window window) override
    {
        activations.append(window);
        if (m_obeysActivation)
            m_window = window;
        return true;
    }

    void bringForward(const std::optional<QString>& identifier, const std::optional<QString>& name = std::nullopt,
                      std::optional<Window> window = std::nullopt)
    {
        m_identifier = identifier;
        m_name = name;
        m_window = window;
        emit activated(identifier.value_or(QString()));
    }
    // A desktop that ignores requests to bring a window forward.
    void setObeysActivation(bool obeys) { m_obeysActivation = obeys; }

    QList<Window> activations;
    std::optional<qint64> frontProcessId;
    bool frontIsTerminalEmulator = false;

private:
    std::optional<QString> m_identifier;
    std::optional<QString> m_name;
    std::optional<Window> m_window;
    bool m_obeysActivation = true;
};

} // namespace Platform::Fake
