#pragma once

#include <QByteArray>
#include <QString>

#include <mutex>

namespace Base {

// The UTF-8 of one text, made once for every piece of work that asks for
// it while this lives, so that several readers of the same bytes share one
// buffer. It is seen on the thread that made it; work handed to other
// threads sees it through a `Here` on each.
class Utf8Once {
public:
    explicit Utf8Once(const QString& text);
    ~Utf8Once();
    Utf8Once(const Utf8Once&) = delete;
    Utf8Once& operator=(const Utf8Once&) = delete;

    // Made by the first thread that asks; any other waits for it.
    const QByteArray& bytes() const;

    // The UTF-8 of `text`: the shared bytes when a `Utf8Once` of this very
    // text (the same shared string) is seen here, otherwise made now.
    static QByteArray of(const QString& text);

    class Here {
    public:
        explicit Here(const Utf8Once& utf8);
        ~Here();
        Here(const Here&) = delete;
        Here& operator=(const Here&) = delete;

    private:
        const Utf8Once* m_outer;
    };

private:
    QString m_text;
    mutable std::once_flag m_made;
    mutable QByteArray m_bytes;
    const Utf8Once* m_outer;
};

} // namespace Base
