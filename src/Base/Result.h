#pragma once

#include <QString>
#include <QtGlobal>

#include <utility>
#include <variant>

namespace Base {

// Why something failed: the plain sentence shown to the person or logged.
// Turns into a failed Result of any kind.
struct Failure {
    QString sentence;
};

inline Failure failure(QString sentence)
{
    return Failure{std::move(sentence)};
}

// Either a value or the sentence that says why there is none. Reading the
// value of a failure is a programming error.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure.sentence)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() &
    {
        Q_ASSERT(ok());
        return std::get<0>(m_state);
    }
    const T& value() const&
    {
        Q_ASSERT(ok());
        return std::get<0>(m_state);
    }
    T&& value() &&
    {
        Q_ASSERT(ok());
        return std::get<0>(std::move(m_state));
    }

    // Empty when it succeeded.
    QString error() const { return ok() ? QString() : std::get<1>(m_state); }

    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

private:
    std::variant<T, QString> m_state;
};

// Success, or the sentence that says why not.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_error(std::move(failure.sentence)), m_failed(true) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }

    // Empty when it succeeded.
    QString error() const { return m_error; }

private:
    QString m_error;
    bool m_failed = false;
};

} // namespace Base
