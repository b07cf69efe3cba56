#include "Core/Settings/Defaults.h"
#include "Features/Shelf/ShelfModel.h"
#include "Features/Shelf/ShelfService.h"
#include "Features/Shelf/ShelfModel.h"
#include "Features/Shelf/UI/ShelfPanel.h"
#include "Features/Shelf/UI/ShelfPanelController.h"
#include "Features/Shelf/UI/ShelfTileView.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Desktop/Windows/X11OwnWindows.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include "Support/DesktopCopy.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/OnADesktop.h"
#include "Support/XcbSelectionAnswer.h"
#include "Support/XcbWindowPlace.h"
#include "Support/XcbAtom.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <utility>

using namespace Features::Shelf;

namespace {

constexpr const char* shelfDndStopVariable = "TESSARY_SHELF_DND_STOP";

// A client of the test's own that speaks XDND as a source and as a target,
// on a connection of its own so that the messages sent to its windows reach
// it alone.
class ShelfDndClient {
public:
    explicit ShelfDndClient(const QByteArray& display)
        : m_connection(xcb_connect(display.constData(), nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        for (const char* name : {"XdndAware", "XdndEnter", "XdndPosition", "XdndStatus", "XdndDrop", "XdndFinished",
                                 "XdndLeave", "XdndSelection", "XdndActionCopy", "text/uri-list", "image/png", "TARGETS",
                                 "TESSARY_DND_DATA"})
            m_atoms[name] = internedAtom(m_connection, name);
        m_window = xcb_generate_id(m_connection);
        const uint32_t values[] = {0x808080, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 300, 200, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        const uint32_t version = 5;
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, atom("XdndAware"), XCB_ATOM_ATOM, 32, 1, &version);
        xcb_flush(m_connection);
    }
    ~ShelfDndClient() { xcb_disconnect(m_connection); }

    xcb_atom_t atom(const char* name) const { return m_atoms.at(name); }
    xcb_window_t window() const { return m_window; }
    xcb_connection_t* connection() const { return m_connection; }

    void send(xcb_window_t to, const char* type, std::array<uint32_t, 5> data)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = to;
        message.type = atom(type);
        std::copy(data.begin(), data.end(), message.data.data32);
        xcb_send_event(m_connection, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(m_connection);
    }

    // Drops `offers` (type → bytes) on `target` at `where` (root pixels);
    // whether the target accepted and finished.
    bool drop(xcb_window_t target, QPoint where, const std::map<QByteArray, QByteArray>& offers)
    {
        xcb_set_selection_owner(m_connection, m_window, atom("XdndSelection"), XCB_CURRENT_TIME);
        std::array<uint32_t, 5> enter{m_window, 5u << 24, 0, 0, 0};
        int slot = 2;
        for (const auto& [type, bytes] : offers)
            enter[std::size_t(slot++)] = internedAtom(m_connection, type.constData());
        send(target, "XdndEnter", enter);
        send(target, "XdndPosition", {m_window, 0, uint32_t(where.x() << 16 | where.y()), XCB_CURRENT_TIME, atom("XdndActionCopy")});
        bool accepted = false;
        if (!waitFor([&](xcb_generic_event_t* event) {
                return clientMessage(event, "XdndStatus", [&](const uint32_t* data) { accepted = data[1] & 1; });
            }, offers) || !accepted) {
            send(target, "XdndLeave", {m_window, 0, 0, 0, 0});
            return false;
        }
        send(target, "XdndDrop", {m_window, 0, XCB_CURRENT_TIME, 0, 0});
        bool finished = false;
        waitFor([&](xcb_generic_event_t* event) {
            return clientMessage(event, "XdndFinished", [&](const uint32_t* data) { finished = data[1] & 1; });
        }, offers);
        return finished;
    }

    // Takes a drop on this client's window, as a file manager would: the
    // uri-list the source offers, or nothing when none came.
    std::function<bool(xcb_generic_event_t*)> acceptingTarget(QByteArray& uriList)
    {
        return [this, &uriList](xcb_generic_event_t* event) {
            const uint8_t kind = event->response_type & 0x7f;
            if (kind == XCB_SELECTION_NOTIFY) {
                auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
                if (notify->property != XCB_ATOM_NONE) {
                    auto* reply = xcb_get_property_reply(
                        m_connection, xcb_get_property(m_connection, 1, m_window, notify->property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
                        nullptr);
                    if (reply)
                        uriList = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
                    std::free(reply);
                }
                send(m_source, "XdndFinished", {m_window, uriList.isEmpty() ? 0u : 1u, uriList.isEmpty() ? 0u : atom("XdndActionCopy"), 0, 0});
                return true;
            }
            clientMessage(event, "XdndEnter", [&](const uint32_t* data) { m_source = data[0]; });
            clientMessage(event, "XdndPosition", [&](const uint32_t* data) {
                m_source = data[0];
                send(m_source, "XdndStatus", {m_window, 1, 0, 0, atom("XdndActionCopy")});
            });
            clientMessage(event, "XdndDrop", [&](const uint32_t* data) {
                xcb_convert_selection(m_connection, m_window, atom("XdndSelection"), atom("text/uri-list"),
                                      atom("TESSARY_DND_DATA"), data[2]);
                xcb_flush(m_connection);
            });
            return false;
        };
    }

    // Whether a drag has told this window where it is.
    bool heardADrag() const { return m_source != XCB_WINDOW_NONE; }

    // Handles events as `handle` says for `milliseconds`.
    void pump(const std::function<bool(xcb_generic_event_t*)>& handle, int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                handle(event);
                std::free(event);
            } else {
                QThread::msleep(5);
            }
        }
    }

    // Reads events until `done` says so or 10 s pass, answering requests
    // for the offered data meanwhile.
    bool waitFor(const std::function<bool(xcb_generic_event_t*)>& done, const std::map<QByteArray, QByteArray>& offers = {})
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
            if (!event) {
                QThread::msleep(5);
                continue;
            }
            if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST)
                answer(reinterpret_cast<xcb_selection_request_event_t*>(event), offers);
            const bool finished = done(event);
            std::free(event);
            if (finished)
                return true;
        }
        return false;
    }

private:
    bool clientMessage(xcb_generic_event_t* event, const char* type, const std::function<void(const uint32_t*)>& read)
    {
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
        if (message->type != atom(type))
            return false;
        read(message->data.data32);
        return true;
    }

    void answer(xcb_selection_request_event_t* request, const std::map<QByteArray, QByteArray>& offers)
    {
        xcb_atom_t property = request->property == XCB_ATOM_NONE ? request->target : request->property;
        if (request->target == atom("TARGETS")) {
            std::vector<xcb_atom_t> targets{atom("TARGETS")};
            for (const auto& [type, bytes] : offers)
                targets.push_back(internedAtom(m_connection, type.constData()));
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM, 32,
                                uint32_t(targets.size()), targets.data());
        } else {
            property = XCB_ATOM_NONE;
            for (const auto& [type, bytes] : offers) {
                if (internedAtom(m_connection, type.constData()) != request->target)
                    continue;
                property = request->property == XCB_ATOM_NONE ? request->target : request->property;
                xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request->requestor, property, request->target, 8,
                                    uint32_t(bytes.size()), bytes.constData());
            }
        }
        answerSelectionRequest(m_connection, *request, property);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_window_t m_source = XCB_WINDOW_NONE;
    std::map<std::string, xcb_atom_t> m_atoms;
};

} // namespace

// The shelf's panel, shown by a copy of the test program on the desktop the
// test below starts (the test program draws offscreen). It tells what the
// shelf holds at every change and whether a drag out was taken.
TEST(ShelfDragAndDropOnADesktopChild, ThePanelOfTheCopy)
{
    const QString stop = DesktopCopy::valueInCopy(shelfDndStopVariable);
    if (stop.isEmpty())
        GTEST_SKIP() << "Runs in the copy that the desktop test starts.";
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakePasteboard pasteboard;
    ShelfService service{folder.path(), defaults.rules()};
    Platform::Linux::X11OwnWindows ownWindows;
    ShelfPanelController controller{service, defaults, pasteboard, ownWindows};
    QObject::connect(&service, &ShelfService::itemsChanged, [&] {
        QStringList kinds;
        for (const ShelfItem& item : service.items()) {
            if (const auto* files = item.payload.filesValue())
                kinds.append(QStringLiteral("file:") + files->first().path);
            else if (item.payload.imageValue())
                kinds.append(QStringLiteral("image"));
            else
                kinds.append(QStringLiteral("text"));
        }
        std::printf("ITEMS %s\n", qPrintable(kinds.join(u' ')));
        std::fflush(stdout);
    });
    // Where each tile shows on the root, once laid out, for the test's pointer.
    QTimer tilesShown;
    QObject::connect(&tilesShown, &QTimer::timeout, [&] {
        ShelfPanel* shown = controller.panel();
        if (!shown || !shown->isVisible())
            return;
        ShelfTileView& tiles = shown->tiles();
        for (int row = 0; row < tiles.model()->rowCount(); ++row) {
            const QRect area = tiles.visualRect(tiles.model()->index(row, 0));
            const QPoint centre = tiles.viewport()->mapToGlobal(area.center());
            std::printf("TILE %d %d %d\n", row, centre.x(), centre.y());
        }
        std::fflush(stdout);
    });
    tilesShown.start(200);
    controller.model().onDragOut = [] {
        std::printf("DRAGGED OUT\n");
        std::fflush(stdout);
    };
    controller.show();
    ShelfPanel* panel = controller.panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(eventually([&] { return panel->isVisible(); }));
    std::printf("PANEL %llu\n", static_cast<unsigned long long>(panel->window()->winId()));
    std::fflush(stdout);
    ASSERT_TRUE(eventually([&] { return QFile::exists(stop); }, 60000));
}

using ShelfDragAndDropOnADesktop = OnADesktop;

// A file and a PNG dropped on the panel over XDND go on the shelf; the file's
// tile dragged onto another client hands it the file's address.
TEST_F(ShelfDragAndDropOnADesktop, AFileAndAPictureDropInAndAFileDragsOut)
{
    FileTree files;
    const QString document = files.filePath("report.txt");
    {
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("figures\n");
    }
    QByteArray png;
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(200, 60, 30));
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
    }

    DesktopCopy copy(desktop(), QStringLiteral("ShelfDragAndDropOnADesktopChild.ThePanelOfTheCopy"), shelfDndStopVariable, files.filePath("stop"));
    const QString& output = copy.output();
    const auto read = [&] { copy.read(); };
    const QRegularExpressionMatch shownPanel = copy.printed(QStringLiteral("PANEL (\\d+)"), 30000);
    ASSERT_TRUE(shownPanel.hasMatch()) << qPrintable(output);
    const auto panel = xcb_window_t(shownPanel.captured(1).toULongLong());
    QThread::msleep(300);

    ShelfDndClient client(desktop().name());
    const QRect shown = xcbWindowPlace(client.connection(), desktop().root(), panel);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(client.drop(panel, shown.center(), {{"text/uri-list", QUrl::fromLocalFile(document).toEncoded() + "\r\n"}}))
        << qPrintable(output);
    ASSERT_TRUE(eventually([&] { read(); return output.contains(QStringLiteral("ITEMS file:") + document); }, 10000))
        << qPrintable(output);
    EXPECT_TRUE(client.drop(panel, shown.center(), {{"image/png", png}})) << qPrintable(output);
    ASSERT_TRUE(eventually([&] { read(); return output.contains(QStringLiteral("ITEMS image file:") + document); }, 10000))
        << qPrintable(output);

    // Out: the file's tile (the second, under the newer picture) dragged
    // onto the client's window, away from the panel.
    QPoint tile;
    ASSERT_TRUE(eventually([&] {
        read();
        const QRegularExpressionMatch found = QRegularExpression(QStringLiteral("TILE 1 (\\d+) (\\d+)")).match(output);
        if (found.hasMatch())
            tile = QPoint(found.captured(1).toInt(), found.captured(2).toInt());
        return !tile.isNull();
    }, 10000)) << qPrintable(output);
    xcb_connection_t* connection = client.connection();
    // Placed before it is mapped, and asking for that place: mapped first,
    // the window manager placed it by its own policy and moved it a moment
    // later, and the pointer went where it had been.
    const uint32_t corner[] = {uint32_t(shown.center().x() > 320 ? 10 : 430), 250, 200, 150};
    xcb_configure_window(connection, client.window(),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, corner);
    constexpr uint32_t userPosition = 1, userSize = 2;
    const uint32_t sizeHints[18] = {userPosition | userSize, corner[0], corner[1], corner[2], corner[3]};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, client.window(), XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, sizeHints);
    xcb_map_window(connection, client.window());
    xcb_flush(connection);
    QRect landing;
    QElapsedTimer steady;
    ASSERT_TRUE(eventually([&] {
        auto* attributes = xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, client.window()), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        const QRect place = xcbWindowPlace(connection, desktop().root(), client.window());
        if (place != std::exchange(landing, place) || !steady.isValid())
            steady.start();
        return viewable && !landing.isEmpty() && !landing.intersects(shown) && steady.elapsed() >= 200;
    })) << landing.x() << "," << landing.y() << " beside the panel at " << shown.x() << "," << shown.y();

    QByteArray uriList;
    const auto target = client.acceptingTarget(uriList);
    xcb_connection_t* pointer = desktop().connection();
    const auto moveTo = [&](QPoint where) {
        xcb_test_fake_input(pointer, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, desktop().root(), int16_t(where.x()),
                            int16_t(where.y()), 0);
        xcb_flush(pointer);
        client.pump(target, 60);
    };
    moveTo(tile);
    xcb_test_fake_input(pointer, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(pointer);
    client.pump(target, 100);
    for (int step = 1; step <= 12; ++step)
        moveTo(tile + (landing.center() - tile) * step / 12);
    // A slow run starts the drag late: the pointer keeps moving over the
    // client until the drag has told it where it is.
    QElapsedTimer heard;
    heard.start();
    for (int wiggle = 0; !client.heardADrag() && heard.elapsed() < 10000; ++wiggle)
        moveTo(landing.center() + QPoint(2 + wiggle % 2, 2));
    client.pump(target, 300);
    xcb_test_fake_input(pointer, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(pointer);
    client.waitFor([&](xcb_generic_event_t* event) { return target(event) || !uriList.isEmpty(); });
    EXPECT_EQ(uriList.trimmed(), QUrl::fromLocalFile(document).toEncoded());
    EXPECT_TRUE(eventually([&] { read(); return output.contains(QLatin1String("DRAGGED OUT")); })) << qPrintable(output);

    QFile stop(files.filePath("stop"));
    ASSERT_TRUE(stop.open(QIODevice::WriteOnly));
    stop.close();
    EXPECT_TRUE(copy.passed(20000)) << qPrintable(output);
}
