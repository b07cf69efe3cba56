#include "Platform/Desktop/Files/LinuxFileManager.h"

#include "Base/Log/Log.h"
#include "Platform/Desktop/Accessibility/AtspiNode.h"
#include "Platform/Desktop/DesktopBus.h"
#include "Platform/Desktop/Files/FileManagerWindows.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <algorithm>

namespace Platform::Linux {

namespace {

// The freedesktop Trash's own folder, made as the Trash layout makes it when
// nothing has been trashed yet.
QString trashFilesFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
    QDir().mkpath(folder);
    return folder;
}

// A FileManager1 method on the items' file addresses, with no startup id.
QDBusMessage fileManagerCall(const QString& method, const QStringList& paths)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"), method);
    QStringList addresses;
    for (const QString& path : paths)
        addresses.append(QUrl::fromLocalFile(path).toString());
    call << addresses << QString();
    return call;
}

const QString fileManagerName = QStringLiteral("org.freedesktop.FileManager1");
const QString fileManagerObject = QStringLiteral("/org/freedesktop/FileManager1");
const QString atspiSelection = QStringLiteral("org.a11y.atspi.Selection");
// A view holds the selection itself or a few levels above the focused item.
constexpr int viewAboveFocus = 3;
constexpr int mostSelected = 1000;

QDBusMessage openWindowsQuestion()
{
    QDBusMessage question = QDBusMessage::createMethodCall(fileManagerName, fileManagerObject,
                                                           QStringLiteral("org.freedesktop.DBus.Properties"),
                                                           QStringLiteral("Get"));
    question << fileManagerName << QStringLiteral("OpenWindowsWithLocations");
    // Asking never starts a file manager that is not running.
    question.setAutoStartService(false);
    return question;
}

QDBusMessage ownerQuestion()
{
    QDBusMessage question = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                           QStringLiteral("/org/freedesktop/DBus"),
                                                           QStringLiteral("org.freedesktop.DBus"),
                                                           QStringLiteral("GetConnectionUnixProcessID"));
    question << fileManagerName;
    return question;
}

std::optional<FileManagerWindows> windowsIn(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return FileManagerWindows::fromReply(reply.arguments().constFirst());
}

// The view above the focused item that holds the selection.
std::optional<std::pair<AtspiNode, int>> selectingView(const AtspiNode& focused)
{
    std::optional<AtspiNode> node = focused;
    for (int level = 0; node && level <= viewAboveFocus; ++level, node = node->parent()) {
        const auto count = node->property(atspiSelection, QStringLiteral("NSelectedChildren"));
        if (count && count->typeId() == QMetaType::Int)
            return std::pair{*node, std::clamp(count->toInt(), 0, mostSelected)};
    }
    return std::nullopt;
}

// The names of the view's selected children, as its Selection hands them.
std::optional<QStringList> namesBySelection(const AtspiNode& view, int count)
{
    QStringList names;
    for (int index = 0; index < count; ++index) {
        const auto child = view.call(atspiSelection, QStringLiteral("GetSelectedChild"), {index});
        const auto reference =
            child && child->canConvert<QDBusArgument>() ? AtspiNode::reference(child->value<QDBusArgument>()) : std::nullopt;
        const auto name = reference ? view.at(*reference).name() : std::nullopt;
        if (!name)
            return std::nullopt;
        names.append(*name);
    }
    return names;
}

// Rows sit this far below the view that selects them, and are looked for
// among this many objects; an item's name this far inside its row.
constexpr int deepestRow = 3;
constexpr int mostAskedForRows = 4000;
constexpr int deepestLabel = 4;
constexpr int mostAskedForLabel = 64;

// Below `node`, in their order, the objects in the selected state; none is
// looked inside.
void selectedRowsBelow(const AtspiNode& node, int depth, int& asked, QList<AtspiNode>& rows)
{
    const auto children = node.children();
    if (!children)
        return;
    for (const AccessibleReference& reference : *children) {
        if (++asked > mostAskedForRows)
            return;
        const AtspiNode child = node.at(reference);
        if (child.hasState(AtspiNode::stateSelected).value_or(false))
            rows.append(child);
        else if (depth < deepestRow)
            selectedRowsBelow(child, depth + 1, asked, rows);
    }
}

// The first label inside `node` that says something, depth first: the
// item's name comes before its size and kind.
std::optional<QString> firstLabelBelow(const AtspiNode& node, int depth, int& asked)
{
    const auto children = node.children();
    if (!children)
        return std::nullopt;
    for (const AccessibleReference& reference : *children) {
        if (++asked > mostAskedForLabel)
            return std::nullopt;
        const AtspiNode child = node.at(reference);
        if (child.role() == uint(AtspiNode::roleLabel)) {
            if (const auto name = child.name(); name && !name->isEmpty())
                return name;
        } else if (depth < deepestLabel) {
            if (auto name = firstLabelBelow(child, depth + 1, asked))
                return name;
        }
    }
    return std::nullopt;
}

// GTK 4's list and grid views count their selected children but hand back
// null references for them; the rows themselves carry the selected state
// and a label with the item's name. Nothing unless every selected child is
// found: a row scrolled out of the view is not served.
std::optional<QStringList> namesBySelectedRows(const AtspiNode& view, int count)
{
    QList<AtspiNode> rows;
    int asked = 0;
    selectedRowsBelow(view, 1, asked, rows);
    if (rows.size() != count)
        return std::nullopt;
    QStringList names;
    for (const AtspiNode& row : std::as_const(rows)) {
        int labels = 0;
        std::optional<QString> name = firstLabelBelow(row, 1, labels);
        if (!name)
            name = row.name();
        if (!name || name->isEmpty())
            return std::nullopt;
        names.append(*name);
    }
    return names;
}

const QString& fileManagerUnavailable()
{
    static const QString sentence = QStringLiteral(
        "This desktop's file manager does not tell other applications what is selected or which folder is open.");
    return sentence;
}

} // namespace

LinuxFileManager::LinuxFileManager(QString busAddress, const FrontmostApplication* front, QString accessibilityAddress,
                                   std::chrono::milliseconds timeout, Opener open)
    : m_busAddress(std::move(busAddress))
    , m_front(front)
    , m_timeout(timeout)
    , m_accessibility(QStringLiteral("tessary-file-manager-selection"), std::move(accessibilityAddress), timeout)
    , m_context(std::make_unique<QObject>())
    , m_open(std::move(open))
{
    check();
}

LinuxFileManager::~LinuxFileManager() = default;

void LinuxFileManager::openFolder(const QString& folder) const
{
    m_open(QUrl::fromLocalFile(folder), failureSink());
}

std::optional<QString> LinuxFileManager::unavailableReason() const
{
    // The check's answers come to objects of the GUI thread; a worker that
    // asks, as the palette's does, has no event loop to finish it.
    if (QThread::currentThread() == m_context->thread())
        check();
    else
        QMetaObject::invokeMethod(m_context.get(), [this] { check(); }, Qt::QueuedConnection);
    if (m_publishes)
        return std::nullopt;
    return fileManagerUnavailable();
}

void LinuxFileManager::check() const
{
    const QDBusConnection bus = DesktopBus::connection(m_busAddress);
    if (m_checking || !bus.isConnected())
        return;
    m_checking = true;
    const int timeoutMs = int(m_timeout.count());
    auto* windows = new QDBusPendingCallWatcher(bus.asyncCall(openWindowsQuestion(), timeoutMs), m_context.get());
    QObject::connect(windows, &QDBusPendingCallWatcher::finished, windows, [this, bus, timeoutMs](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        if (!windowsIn(done->reply())) {
            m_publishes = false;
            m_owner = 0;
            m_checking = false;
            return;
        }
        auto* owner = new QDBusPendingCallWatcher(bus.asyncCall(ownerQuestion(), timeoutMs), m_context.get());
        QObject::connect(owner, &QDBusPendingCallWatcher::finished, owner, [this](QDBusPendingCallWatcher* asked) {
            asked->deleteLater();
            const QDBusMessage reply = asked->reply();
            const bool known = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
            m_owner = known ? reply.arguments().constFirst().toLongLong() : 0;
            m_publishes = known;
            m_checking = false;
        });
    });
}

bool LinuxFileManager::isInFront() const
{
    const std::optional<qint64> front = m_front ? m_front->processId() : std::nullopt;
    return front && m_owner != 0 && *front == m_owner;
}

std::optional<QString> LinuxFileManager::frontFolderPath(qint64 owner)
{
    const QDBusConnection bus = DesktopBus::connection(m_busAddress);
    const std::optional<FileManagerWindows> windows = windowsIn(bus.call(openWindowsQuestion(), QDBus::Block, int(m_timeout.count())));
    if (!windows)
        return std::nullopt;
    std::optional<QString> title;
    if (windows->locations.size() > 1) {
        // Which window is in front, by its title.
        if (const std::optional<QDBusConnection> accessibility = m_accessibility.connection()) {
            if (const auto application = AtspiNode::application(*accessibility, owner, int(m_timeout.count()))) {
                const auto active = application->findInWindows(1, 64, [](const AtspiNode& node) {
                    return node.hasState(AtspiNode::stateActive).value_or(false);
                });
                title = active ? active->name() : std::nullopt;
            }
        }
    }
    return windows->frontFolder(title, QDir::homePath());
}

FileManagerFolder LinuxFileManager::frontFolder()
{
    const qint64 owner = m_owner;
    if (owner == 0)
        return {};
    const std::optional<QString> path = frontFolderPath(owner);
    return path ? FileManagerFolder{FileManagerFolder::Kind::folder, *path} : FileManagerFolder{};
}

std::optional<QString> LinuxFileManager::itemIn(const QString& folder, const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(u'/')
        || name.contains(QChar(0)))
        return std::nullopt;
    const QString path = folder + u'/' + name;
    const QFileInfo item(path);
    if (!item.exists() && !item.isSymLink())
        return std::nullopt;
    return path;
}

FileManagerSelection LinuxFileManager::selection()
{
    using Kind = FileManagerSelection::Kind;
    const qint64 owner = m_owner;
    const std::optional<QString> folder = owner != 0 ? frontFolderPath(owner) : std::nullopt;
    const std::optional<QDBusConnection> accessibility = folder ? m_accessibility.connection() : std::nullopt;
    const auto application =
        accessibility ? AtspiNode::application(*accessibility, owner, int(m_timeout.count())) : std::nullopt;
    if (!application)
        return {};
    const std::optional<AtspiNode> focused = application->focused();
    const auto view = focused ? selectingView(*focused) : std::nullopt;
    if (!view || view->second == 0)
        return {Kind::nothingSelected, {}};
    std::optional<QStringList> names = namesBySelection(view->first, view->second);
    if (!names)
        names = namesBySelectedRows(view->first, view->second);
    if (!names)
        return {};
    QStringList paths;
    for (const QString& name : std::as_const(*names)) {
        const auto path = itemIn(*folder, name);
        if (!path)
            return {};
        paths.append(*path);
    }
    return {Kind::files, paths};
}

void LinuxFileManager::reveal(const QString& path)
{
    revealItems({path});
}

void LinuxFileManager::revealItems(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const QString folder = QFileInfo(paths.first()).absolutePath();
    const QDBusConnection bus = DesktopBus::connection(m_busAddress);
    if (!bus.isConnected()) {
        openFolder(folder);
        return;
    }
    QDBusMessage call = fileManagerCall(QStringLiteral("ShowItems"), paths);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), nullptr);
    // The opener is copied: the answer may come after this has gone.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [folder, open = m_open, failed = failureSink()](QDBusPendingCallWatcher* done) {
                         if (QDBusPendingReply<> reply = *done; reply.isError())
                             open(QUrl::fromLocalFile(folder), failed);
                         done->deleteLater();
                     });
}

void LinuxFileManager::showTrash()
{
    const QDBusConnection bus = DesktopBus::connection(m_busAddress);
    if (!bus.isConnected()) {
        openFolder(trashFilesFolder());
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowFolders"));
    call << QStringList{QStringLiteral("trash:///")} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), nullptr);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [open = m_open, failed = failureSink()](QDBusPendingCallWatcher* done) {
                         if (QDBusPendingReply<> reply = *done; reply.isError())
                             open(QUrl::fromLocalFile(trashFilesFolder()), failed);
                         done->deleteLater();
                     });
}

bool LinuxFileManager::showItemProperties(const QStringList& paths)
{
    const QDBusConnection bus = DesktopBus::connection(m_busAddress);
    if (paths.isEmpty() || !bus.isConnected())
        return false;
    const QDBusMessage reply = bus.call(fileManagerCall(QStringLiteral("ShowItemProperties"), paths), QDBus::Block, 60000);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        Base::Log::files().error("The file manager did not show properties: {}", Base::pub(reply.errorMessage()));
        return false;
    }
    return true;
}

} // namespace Platform::Linux
