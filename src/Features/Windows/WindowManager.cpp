#include "Features/Windows/WindowManager.h"

#include "Base/Log/Log.h"
#include "Features/Windows/WindowGeometry.h"
#include "Platform/Desktop/Windows/WindowSystem.h"

namespace Features::Windows {

namespace {

constexpr double fillTolerance = 8.0;

// The window system is y-down from the primary display's top left; the
// arithmetic is y-up from its bottom left.
QRectF flipped(const QRectF& frame, double primaryHeight)
{
    return {frame.x(), primaryHeight - frame.y() - frame.height(), frame.width(), frame.height()};
}

QRect pixels(const QRectF& frame)
{
    return QRect(qRound(frame.x()), qRound(frame.y()), qRound(frame.width()), qRound(frame.height()));
}

} // namespace

WindowManager::WindowManager(Platform::WindowSystem& windows)
    : m_windows(windows)
{
}

double WindowManager::primaryHeight() const
{
    const QList<Platform::ScreenArea> screens = m_windows.screens();
    return screens.isEmpty() ? 0.0 : screens.first().frame.height();
}

QList<DisplayArea> WindowManager::displays() const
{
    const QList<Platform::ScreenArea> screens = m_windows.screens();
    const double height = screens.isEmpty() ? 0.0 : screens.first().frame.height();
    QList<DisplayArea> areas;
    for (const Platform::ScreenArea& screen : screens)
        areas.append({flipped(QRectF(screen.frame), height), flipped(QRectF(screen.available), height)});
    return areas;
}

std::optional<WindowManager::Placed> WindowManager::placed(quint64 window) const
{
    const double height = primaryHeight();
    const std::optional<QRect> frame = m_windows.frame(window);
    if (!frame)
        return std::nullopt;
    Placed placing{flipped(QRectF(*frame), height), displays(), 0, height};
    const std::optional<qsizetype> screen = WindowGeometry::screenContaining(placing.frame, placing.screens);
    if (!screen)
        return std::nullopt;
    placing.screen = *screen;
    return placing;
}

bool WindowManager::write(quint64 window, const QRectF& frame, double primaryHeight)
{
    return m_windows.setFrame(window, pixels(flipped(frame, primaryHeight)));
}

bool WindowManager::remembers(const FocusedWindow& focused) const
{
    return m_restore && m_restore->pid == focused.pid && m_restore->window == focused.window;
}

std::optional<WindowManager::FocusedWindow> WindowManager::focusedWindow(WindowFailure& failure)
{
    if (!m_windows.isAvailable()) {
        failure = WindowFailure::accessibilityDenied;
        return std::nullopt;
    }
    failure = WindowFailure::noFocusedWindow;
    const std::optional<quint64> window = m_windows.focusedWindow();
    if (!window)
        return std::nullopt;
    const std::optional<qint32> pid = m_windows.processOf(*window);
    if (!pid)
        return std::nullopt;
    return FocusedWindow{*pid, *window};
}

std::optional<WindowManager::FocusedWindow> WindowManager::windowToMove(const std::optional<FocusedWindow>& target,
                                                                       WindowFailure& failure)
{
    if (!target)
        return focusedWindow(failure);
    if (!m_windows.isAvailable()) {
        failure = WindowFailure::accessibilityDenied;
        return std::nullopt;
    }
    return target;
}

WindowOutcome WindowManager::moveFront(const std::function<QRectF(const Placed&)>& targetOf,
                                       const std::optional<FocusedWindow>& target)
{
    WindowFailure failure{};
    const std::optional<FocusedWindow> focused = windowToMove(target, failure);
    if (!focused)
        return WindowOutcome::failed(failure);
    const std::optional<Placed> old = placed(focused->window);
    if (!old)
        return WindowOutcome::failed(WindowFailure::noFocusedWindow);
    if (!write(focused->window, targetOf(*old), old->primaryHeight))
        return WindowOutcome::failed(WindowFailure::windowRefused);
    m_restore = Restore{focused->pid, focused->window, old->frame};
    return WindowOutcome::succeeded();
}

WindowOutcome WindowManager::move(WindowPosition position, const std::optional<FocusedWindow>& target)
{
    const WindowOutcome outcome = moveFront(
        [position](const Placed& old) { return WindowPositions::frame(position, old.visibleFrame(), old.frame); }, target);
    if (!outcome.failure)
        Base::Log::windows().info("Moved the front window to {}", Base::pub(WindowPositions::rawValue(position)));
    return outcome;
}

WindowOutcome WindowManager::moveToDisplay(int offset, const std::optional<FocusedWindow>& target)
{
    if (displays().size() < 2)
        return WindowOutcome::failed(WindowFailure::onlyOneDisplay);
    const WindowOutcome outcome = moveFront([offset](const Placed& old) {
        const qsizetype count = old.screens.size();
        const qsizetype target = (((old.screen + offset) % count) + count) % count;
        return WindowGeometry::proportionalFrame(old.frame, old.visibleFrame(), old.screens.at(target).visibleFrame);
    }, target);
    if (!outcome.failure)
        Base::Log::windows().info("Moved the front window to another display");
    return outcome;
}

WindowOutcome WindowManager::restoreLast(const std::optional<FocusedWindow>& target)
{
    WindowFailure failure{};
    const std::optional<FocusedWindow> focused = windowToMove(target, failure);
    if (!focused)
        return WindowOutcome::failed(failure);
    if (!remembers(*focused)) {
        Base::Log::windows().info("Nothing remembered for the front window");
        return WindowOutcome::succeeded(false);
    }
    if (!write(focused->window, m_restore->frame, primaryHeight()))
        return WindowOutcome::failed(WindowFailure::windowRefused);
    m_restore.reset();
    Base::Log::windows().info("Put the front window back");
    return WindowOutcome::succeeded(true);
}

WindowOutcome WindowManager::toggleMaximise(const FocusedWindow& focused)
{
    const std::optional<Placed> old = placed(focused.window);
    if (!old)
        return WindowOutcome::failed(WindowFailure::noFocusedWindow);
    const double height = old->primaryHeight;
    const QRectF visible = old->visibleFrame();
    if (WindowGeometry::isFilling(old->frame, visible, fillTolerance)) {
        if (!remembers(focused)) {
            Base::Log::windows().info("The front window already fills the screen");
            return WindowOutcome::succeeded(true);
        }
        if (!write(focused.window, m_restore->frame, height))
            return WindowOutcome::failed(WindowFailure::windowRefused);
        m_restore.reset();
        Base::Log::windows().info("Restored the front window");
        return WindowOutcome::succeeded(false);
    }
    if (!write(focused.window, visible, height))
        return WindowOutcome::failed(WindowFailure::windowRefused);
    m_restore = Restore{focused.pid, focused.window, old->frame};
    Base::Log::windows().info("Filled the screen with the front window");
    return WindowOutcome::succeeded(true);
}

bool WindowManager::move(WindowPosition position, qint32 pid)
{
    if (!m_windows.isAvailable())
        return false;
    const std::optional<quint64> window = m_windows.mainWindow(pid);
    if (!window)
        return false;
    const std::optional<Placed> old = placed(*window);
    return old && write(*window, WindowPositions::frame(position, old->visibleFrame(), old->frame), old->primaryHeight);
}

std::optional<WindowPosition> WindowManager::snappedPosition(qint32 pid) const
{
    const std::optional<quint64> window = m_windows.mainWindow(pid);
    const std::optional<Placed> placing = window ? placed(*window) : std::nullopt;
    if (!placing)
        return std::nullopt;
    return WindowPositions::nearest(placing->frame, placing->visibleFrame(), fillTolerance);
}

} // namespace Features::Windows
