#include "Features/Trash/TrashEmptier.h"

#include "Base/Log/Log.h"
#include "Platform/Storage/Trash.h"

#include <QMetaObject>

namespace Features::Trash {

namespace {

// The system's own words for a failure, or a plain sentence when it has none.
QString reasonFrom(const QString& error)
{
    const QString trimmed = error.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Tessary could not empty the Trash.") : trimmed;
}

} // namespace

TrashEmptier::TrashEmptier(Platform::Trash& trash, QObject* parent)
    : QObject(parent)
    , m_trash(trash)
{
}

TrashEmptier::~TrashEmptier() = default;

void TrashEmptier::emptyAfterConfirming(Confirmation confirm, Report report)
{
    if (m_busy)
        return;
    setBusy(true);
    const int token = ++m_generation;
    m_confirm = std::move(confirm);
    m_report = std::move(report);
    Platform::Trash* trash = &m_trash;
    m_queue.async([this, trash, token] {
        const Measured result = measure(*trash);
        QMetaObject::invokeMethod(this, [this, token, result] { measured(token, result); }, Qt::QueuedConnection);
    });
}

TrashEmptier::Measured TrashEmptier::measure(Platform::Trash& trash)
{
    const Base::Result<Platform::TrashMeasurement> measurement = trash.measure();
    if (!measurement)
        return TrashOutcome::failed(reasonFrom(measurement.error()));
    return TrashContents::fromItemSizes(measurement->itemSizes);
}

TrashOutcome TrashEmptier::outcome(int confirmedCount, const Base::Result<Platform::TrashEmptying>& emptying,
                                   std::optional<int> remaining)
{
    if (!emptying)
        return TrashOutcome::failed(reasonFrom(emptying.error()));
    if (emptying->kept > 0 || !emptying->error.isEmpty()) {
        // Part of the Trash went: say how much, and why the rest stays.
        if (remaining && *remaining < confirmedCount)
            return TrashOutcome::emptied(confirmedCount - *remaining, remaining, emptying->error.trimmed());
        return TrashOutcome::failed(reasonFrom(emptying->error));
    }
    if (remaining)
        return TrashOutcome::emptied(std::max(0, confirmedCount - *remaining), remaining);
    return TrashOutcome::emptied(confirmedCount, std::nullopt);
}

void TrashEmptier::measured(int token, const Measured& result)
{
    if (token != m_generation)
        return;
    if (const auto* failure = std::get_if<TrashOutcome>(&result)) {
        finish(token, *failure);
        return;
    }
    const TrashContents& contents = std::get<TrashContents>(result);
    if (contents.count == 0) {
        finish(token, TrashOutcome::alreadyEmpty());
        return;
    }
    const Confirmation confirm = std::exchange(m_confirm, {});
    if (!confirm(contents)) {
        Base::Log::trash().notice("empty trash: cancelled");
        finish(token, TrashOutcome::cancelled());
        return;
    }
    empty(contents, token);
}

void TrashEmptier::empty(const TrashContents& contents, int token)
{
    Base::Log::trash().notice("empty trash: confirmed, {} items", Base::pub(contents.count));
    Platform::Trash* trash = &m_trash;
    const int confirmedCount = contents.count;
    m_queue.async([this, trash, token, confirmedCount] {
        const Base::Result<Platform::TrashEmptying> emptying = trash->empty();
        const Base::Result<Platform::TrashMeasurement> after = trash->measure();
        const std::optional<int> remaining =
            after ? std::optional<int>(int(after->itemSizes.size())) : std::nullopt;
        const TrashOutcome result = outcome(confirmedCount, emptying, remaining);
        QMetaObject::invokeMethod(this, [this, token, result] { finish(token, result); }, Qt::QueuedConnection);
    });
}

void TrashEmptier::finish(int token, const TrashOutcome& outcome)
{
    if (token != m_generation)
        return;
    m_confirm = {};
    const Report report = std::exchange(m_report, {});
    setBusy(false);
    if (report)
        report(outcome);
}

void TrashEmptier::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit isBusyChanged(busy);
}

} // namespace Features::Trash
