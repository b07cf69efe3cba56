#include "Features/Hub/UI/HubController.h"

#include "Base/Log/Log.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Hub/HubModel.h"
#include "Features/Hub/UI/HubView.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Platform/Input/Keyboard/KeyboardLayout.h"
#include "UI/Kit/GlassPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace Features::Hub {

const QString HubController::shortcutOwner = QStringLiteral("hubShortcut");

namespace {

constexpr qreal hubGlassRadius = 16;

std::optional<int> hubDigitOf(char32_t character)
{
    if (character >= U'1' && character <= U'9')
        return int(character - U'0');
    return std::nullopt;
}

} // namespace

HubController::HubController(Collaborators collaborators, QObject* parent)
    : QObject(parent)
    , m_collaborators(std::move(collaborators))
    , m_model(std::make_unique<HubModel>())
    , m_opener(HubOpener::Hooks{
          .hide = [this] { hide(); },
          .perform = [this](const QString& actionID, const QString& title) {
              const std::optional<QString> handBackTo = m_previousApp ? m_previousApp->identifier : std::nullopt;
              if (m_collaborators.perform)
                  m_collaborators.perform(actionID, title, handBackTo);
          },
          .reactivatePrevious = [this] {
              if (!m_previousApp || !m_previousApp->window)
                  return false;
              m_collaborators.frontmost.activate(*m_previousApp->window);
              return true;
          },
          .later = [this](int delayMs, std::function<void()> work) { QTimer::singleShot(delayMs, this, std::move(work)); },
          .log = [](const QString& line) { Base::Log::app().notice("{}", Base::pub(line)); },
      })
    , m_panel([this](const QKeyEvent& event) { return handle(event); })
{
}

HubController::~HubController()
{
}

bool HubController::isShown() const
{
    return m_panel.isShown();
}

void HubController::show()
{
    m_previousApp = m_collaborators.frontmost.snapshot(m_collaborators.ownAppID);
    QElapsedTimer clock;
    clock.start();
    HubTileLists lists = m_collaborators.lists ? m_collaborators.lists() : HubTileLists{};
    m_model->reload(lists.favourites, lists.all);
    Base::Log::app().notice("Hub opened: {} favourites of {} tiles in {} ms", Base::pub(qint64(lists.favourites.size())),
                            Base::pub(qint64(lists.all.size())), Base::pub(clock.elapsed()));
    m_opener.setLists(std::move(lists));
    if (!m_panel.panel())
        makePanel();
    position();
    m_panel.present();
}

void HubController::hide()
{
    m_panel.hide();
}

void HubController::registerShortcut()
{
    if (m_shortcutID)
        m_collaborators.registry.unregister(*m_shortcutID);
    m_shortcutID.reset();
    const std::optional<Core::GlobalShortcut> shortcut = m_collaborators.shortcut ? m_collaborators.shortcut() : std::nullopt;
    if (!shortcut)
        return;
    QPointer<HubController> self(this);
    m_shortcutID = m_collaborators.registry.registerShortcut(*shortcut, shortcutOwner, [self] {
        if (!self)
            return;
        if (self->isShown())
            self->hide();
        else
            self->show();
    });
    if (!m_shortcutID)
        Base::Log::shortcut().error("{} is taken; the Hub has no shortcut", Base::pub(shortcut->displayString()));
}

void HubController::open(const HubTile& tile)
{
    m_opener.open(tile);
}

void HubController::fix(const HubTile& tile)
{
    m_opener.fix(tile);
}

HubKeyPress HubController::pressOf(const QKeyEvent& event, const Platform::KeyboardLayout& layout)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    HubKeyPress press{
        .digit = std::nullopt,
        .qtKey = event.key(),
        .ctrl = modifiers.testFlag(Qt::ControlModifier),
        .shift = modifiers.testFlag(Qt::ShiftModifier),
        .alt = modifiers.testFlag(Qt::AltModifier),
    };
    if (modifiers.testFlag(Qt::KeypadModifier) && event.key() >= Qt::Key_1 && event.key() <= Qt::Key_9) {
        press.digit = event.key() - Qt::Key_0;
        return press;
    }
    if (const std::optional<int64_t> key = layout.virtualKeyOfNative(event.nativeScanCode()))
        if (const std::optional<char32_t> typed = layout.character(*key))
            press.digit = hubDigitOf(*typed);
    return press;
}

bool HubController::handle(const QKeyEvent& event)
{
    if (!isShown())
        return false;
    const bool queryIsEmpty = m_model->query().isEmpty();
    // Reading the layout costs a round trip; only a key that could pick a tile asks.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool mayPick = modifiers.testFlag(Qt::ControlModifier)
                         || (queryIsEmpty && !modifiers.testFlag(Qt::ShiftModifier) && !modifiers.testFlag(Qt::AltModifier));
    HubKeyPress press = mayPick ? pressOf(event, m_collaborators.layout)
                                : HubKeyPress{std::nullopt, event.key(), false, bool(modifiers & Qt::ShiftModifier),
                                              bool(modifiers & Qt::AltModifier)};
    press.ctrl = modifiers.testFlag(Qt::ControlModifier);
    const HubKeyMeaning meaning = HubKeyMeaning::of(press, queryIsEmpty);
    using Kind = HubKeyMeaning::Kind;
    switch (meaning.kind) {
    case Kind::pass:
        return false;
    case Kind::openNumbered:
        if (const std::optional<HubTile> tile = m_model->numbered(meaning.number)) {
            m_model->select(tile->id);
            open(*tile);
        }
        return true;
    case Kind::openSelected:
        if (const std::optional<HubTile> tile = m_model->selected())
            open(*tile);
        return true;
    case Kind::toggleScope:
        m_model->toggleScope();
        return true;
    case Kind::clearQuery:
        m_model->setQuery(QString());
        return true;
    case Kind::hide:
        hide();
        return true;
    case Kind::move:
        m_model->move(meaning.move);
        return true;
    }
    return false;
}

void HubController::makePanel()
{
    auto* window = new UI::GlassPanel(m_collaborators.windows, m_collaborators.heldKeys, QStringLiteral("Hub"), hubGlassRadius,
                                      {HubView::panelWidth, HubView::panelHeight});
    QPointer<HubController> self(this);
    HubView::Actions actions{
        .open = [self](const HubTile& tile) {
            if (self)
                self->open(tile);
        },
        .fix = [self](const HubTile& tile) {
            if (self)
                self->fix(tile);
        },
        .customise = [self] {
            if (!self)
                return;
            self->hide();
            if (self->m_collaborators.openSettings)
                self->m_collaborators.openSettings();
        },
    };
    m_view = new HubView(*m_model, std::move(actions), window);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_panel.adopt(window);
}

void HubController::position()
{
    static_cast<UI::GlassPanel*>(m_panel.panel())->placeOnScreenUnderPointer([size = m_panel.panel()->size()](const QRect& available) {
        return QPoint(available.x() + (available.width() - size.width()) / 2,
                      available.y() + (available.height() - size.height()) / 2);
    });
}

} // namespace Features::Hub
