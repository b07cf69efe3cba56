#include "Features/Storage/UI/DiskPutBackStrip.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/RecentFiles/RecentFile.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "UI/Kit/DiskStyle.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Features::Storage {

namespace {

const QColor putBackOrange(255, 149, 0);

// The strip's row on the card plate.
class PutBackPlate : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        UI::DiskStyle::paintPlate(*this, 10);
    }
};

} // namespace

DiskPutBackStrip::DiskPutBackStrip(CleanupStage& stage, Clock now, QWidget* parent)
    : QWidget(parent)
    , m_stage(stage)
    , m_now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); }))
    , m_strip(new PutBackPlate(this))
    , m_moved(UI::TextStyle::label({}, 12, m_strip))
    , m_putBack(new QPushButton(QStringLiteral("Put Back"), m_strip))
    , m_failures(UI::TextStyle::label({}, 11, this))
    , m_leftBehind(UI::TextStyle::label({}, 11, this, UI::TextStyle::Tone::secondary))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* row = new QHBoxLayout(m_strip);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    auto* symbol = new QLabel(m_strip);
    symbol->setPixmap(UI::Symbols::tinted(QStringLiteral("arrow.uturn.backward.circle"),
                                          UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary), 14, devicePixelRatioF()));
    row->addWidget(symbol);
    row->addWidget(m_moved);
    row->addStretch(1);
    m_putBack->setToolTip(QStringLiteral("Everything from the last cleanup that is still in the Trash goes back where it was"));
    row->addWidget(m_putBack);
    column->addWidget(m_strip);

    QPalette orange = m_failures->palette();
    orange.setColor(QPalette::WindowText, putBackOrange);
    m_failures->setPalette(orange);
    m_failures->setWordWrap(true);
    m_failures->setMaximumHeight(m_failures->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(m_failures);
    m_leftBehind->setWordWrap(true);
    column->addWidget(m_leftBehind);

    connect(m_putBack, &QPushButton::clicked, this, [this] { m_stage.putBack(); });
    connect(&m_stage, &CleanupStage::historyChanged, this, &DiskPutBackStrip::refresh);
    connect(&m_stage, &CleanupStage::failuresChanged, this, &DiskPutBackStrip::refresh);
    connect(&m_stage, &CleanupStage::leftBehindChanged, this, &DiskPutBackStrip::refresh);
    refresh();
}

QString DiskPutBackStrip::movedText(const CleanupRecord& record, const QDateTime& now)
{
    return QStringLiteral("Moved ") + Base::ByteFormatting::size(quint64(std::max<qint64>(0, record.bytes)))
        + QStringLiteral(" to the Trash ") + RecentFiles::RecentFile::ago(record.date, now) + QStringLiteral(".");
}

QString DiskPutBackStrip::failureText(const QStringList& failures)
{
    return QStringLiteral("Could not move ") + failures.join(QStringLiteral(", "));
}

QString DiskPutBackStrip::leftBehindText(int count)
{
    if (count == 1)
        return QStringLiteral("1 item was in use or protected by the system and stayed where it was.");
    return QString::number(count)
        + QStringLiteral(" items were in use or protected by the system and stayed where they were.");
}

void DiskPutBackStrip::refresh()
{
    const CleanupHistory& history = m_stage.history();
    const bool offersPutBack = !history.records.isEmpty() && !m_stage.restorable().isEmpty();
    if (offersPutBack)
        m_moved->setText(movedText(history.records.last(), m_now()));
    m_strip->setVisible(offersPutBack);

    m_failures->setText(QStringLiteral("⚠ ") + failureText(m_stage.failures()));
    m_failures->setVisible(!m_stage.failures().isEmpty());
    m_leftBehind->setText(leftBehindText(m_stage.leftBehind()));
    m_leftBehind->setVisible(m_stage.leftBehind() >= 1);
    setVisible(offersPutBack || !m_stage.failures().isEmpty() || m_stage.leftBehind() >= 1);
}

} // namespace Features::Storage
