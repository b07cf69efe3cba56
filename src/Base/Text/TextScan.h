#pragma once

#include <QByteArrayView>
#include <QVarLengthArray>

#include <optional>

namespace Base {

// Lines and words of kernel files and tables read every second, as views of
// the text: nothing is copied.
class TextScan {
public:
    using Words = QVarLengthArray<QByteArrayView, 16>;

    // The words of a line, split at runs of ASCII white space.
    static Words words(QByteArrayView line);
    // The word at `index`, empty past the end.
    static QByteArrayView wordAt(const Words& words, qsizetype index)
    {
        return index < words.size() ? words[index] : QByteArrayView();
    }

    // Up to sixteen hex digits of either case and nothing else, as the kernel's
    // tables write addresses and ports.
    static std::optional<quint64> hexNumber(QByteArrayView text);

    // Calls `visit` with each line until it returns false.
    template <typename Visit>
    static void eachLine(QByteArrayView text, Visit visit)
    {
        while (!text.isEmpty()) {
            const qsizetype end = text.indexOf('\n');
            if (!visit(end < 0 ? text : text.first(end)))
                return;
            text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
        }
    }
};

} // namespace Base
