#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace Features::Storage {

class CleanupStage;
struct CleanupRecord;

// What the last cleanup came to, placed in a page's column: the offer to put
// it back while any of it can go back, the names that could not be moved and
// how many items stayed where they were. Each piece shows only when it has
// something to say.
class DiskPutBackStrip : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    explicit DiskPutBackStrip(CleanupStage& stage, Clock now = {}, QWidget* parent = nullptr);

    QWidget* strip() const { return m_strip; }
    QLabel* movedLabel() const { return m_moved; }
    QPushButton* putBackButton() const { return m_putBack; }
    QLabel* failureLine() const { return m_failures; }
    QLabel* leftBehindNote() const { return m_leftBehind; }

    static QString movedText(const CleanupRecord& record, const QDateTime& now);
    static QString failureText(const QStringList& failures);
    static QString leftBehindText(int count);

private:
    void refresh();

    CleanupStage& m_stage;
    Clock m_now;
    QWidget* m_strip;
    QLabel* m_moved;
    QPushButton* m_putBack;
    QLabel* m_failures;
    QLabel* m_leftBehind;
};

} // namespace Features::Storage
