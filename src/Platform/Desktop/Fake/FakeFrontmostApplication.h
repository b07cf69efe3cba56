#pragma once

#include "Platform/Desktop/FrontmostApplication.h"

namespace Platform::Fake {

// The front application is whatever the test brings forward.
class FakeFrontmostApplication : public FrontmostApplication {
    Q_OBJECT
public:
    using FrontmostApplication::FrontmostApplication;

    std::optional<QString> identifier() const override { return m_identifier; }

    void bringForward(const std::optional<QString>& identifier)
    {
        m_identifier = identifier;
        emit activated(identifier.value_or(QString()));
    }

private:
    std::optional<QString> m_identifier;
};

} // namespace Platform::Fake
