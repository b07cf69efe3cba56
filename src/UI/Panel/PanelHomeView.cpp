#include "UI/Panel/PanelHomeView.h"

#include "Platform/Audio/AudioOutputDevices.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/HomeDisplaySlider/PanelDisplayModel.h"
#include "Shell/Panel/HomeSoundSlider/PanelSoundModel.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Shell/Panel/PanelTileDrag.h"
#include "UI/Panel/OnScreenWatcher.h"
#include "UI/Panel/Sliders/ControlCentreSlider.h"
#include "UI/Panel/Buttons/ModuleTile.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/Sliders/SliderModule.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace UI {

namespace {

constexpr qreal homeTileRadius = 18;

const QString hideMenuTitle = QStringLiteral("Hide from Panel");
const QString customiseMenuTitle = QStringLiteral("Customise Panel…");

ModuleTile::Fields tileFields(const Shell::PanelSectionDescriptions& sections, Core::PanelSection section,
                              const Shell::PanelTileState& state)
{
    std::optional<QColor> tint;
    if (state.tint)
        tint = Core::Tints::colour(*state.tint);
    return {sections.title(section), sections.symbol(section), state.status, state.isActive, tint};
}

QString soundSymbol(float level)
{
    return level < 0.01f ? QStringLiteral("speaker.slash.fill") : QStringLiteral("speaker.wave.2.fill");
}

} // namespace

PanelHomeView::PanelHomeView(Shell::MainPanelModel& model, const Shell::Contributions& contributions,
                             Shell::PanelDisplayModel& display, Shell::PanelSoundModel& sound,
                             Platform::AudioOutputDevices& outputs, Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_contributions(contributions)
    , m_descriptions(contributions)
    , m_display(display)
    , m_sound(sound)
    , m_outputs(outputs)
    , m_hooks(std::move(hooks))
    , m_sections(model.available())
{
    if (!m_hooks.now)
        m_hooks.now = &std::chrono::steady_clock::now;
    setObjectName(QStringLiteral("panelHome"));
    m_stack = new QVBoxLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(spacing);
    m_gridArea = new QWidget(this);
    m_gridArea->setObjectName(QStringLiteral("panelTiles"));
    m_grid = new QGridLayout(m_gridArea);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(spacing);
    // Columns of one width, set by the panel.
    for (int column = 0; column < columns; ++column)
        m_grid->setColumnStretch(column, 1);
    m_stack->addWidget(m_gridArea);
    m_gridArea->installEventFilter(this);
    buildTiles();

    connect(&m_model.tiles(), &Shell::PanelTileDrag::orderChanged, this, &PanelHomeView::placeTiles);
    connect(&m_model.tiles(), &Shell::PanelTileDrag::draggingChanged, this, &PanelHomeView::placeTiles);
    connect(&m_model.tiles(), &Shell::PanelTileDrag::locationChanged, this, &PanelHomeView::showFloatingTile);
    connect(&m_display, &Shell::PanelDisplayModel::changed, this, &PanelHomeView::showDisplay);
    connect(&m_sound, &Shell::PanelSoundModel::deviceChanged, this, &PanelHomeView::showSound);
    connect(&m_sound, &Shell::PanelSoundModel::deviceNameChanged, this, &PanelHomeView::showSound);
    connect(&m_sound, &Shell::PanelSoundModel::levelChanged, this, &PanelHomeView::showSound);
    for (const Shell::Contributions::PanelSection& entry : m_contributions.panelSections()) {
        if (entry.watchTile && m_sections.contains(entry.section))
            entry.watchTile(this, [this] { tilesMayHaveChanged(); });
    }
    new OnScreenWatcher(this, [this] { readTiles(true); }, [this] { readTiles(false); });
    // The home page reads the output's state as it is made, and follows it
    // while it shows; the sound system answers from its own copy, so this
    // never waits.
    m_sound.refresh();
    showSound();
    // The displays are listed as the panel opens (listing them asks the X
    // server and may probe the bus), so the home page takes what is known.
    showDisplay();
}

PanelHomeView::~PanelHomeView() = default;

void PanelHomeView::readTiles(bool reading)
{
    for (const Shell::Contributions::PanelSection& entry : m_contributions.panelSections()) {
        if (!m_sections.contains(entry.section))
            continue;
        const std::function<void()>& change = reading ? entry.beginTileReading : entry.endTileReading;
        if (change)
            change();
    }
}

QList<Core::PanelSection> PanelHomeView::sections() const
{
    return m_sections;
}

Shell::PanelTileState PanelHomeView::tileState(Core::PanelSection section) const
{
    const Shell::Contributions::PanelSection* entry = m_contributions.panelSection(section);
    return entry && entry->tile ? entry->tile() : m_descriptions.tileWithoutService(section);
}

SliderModule* PanelHomeView::makeSlider(Shell::PanelSlider kind, const QString& title, const QString& symbol,
                                        const std::optional<QString>& detail)
{
    auto* slider = new SliderModule(title, symbol, detail, this);
    slider->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(slider, &QWidget::customContextMenuRequested, this, [this, kind, slider](const QPoint& at) {
        QMenu* menu = sliderMenu(kind, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(slider->mapToGlobal(at));
    });
    auto* hide = new QAction(hideMenuTitle, slider);
    connect(hide, &QAction::triggered, this, [this, kind] {
        if (m_hooks.hideSlider)
            m_hooks.hideSlider(kind);
    });
    slider->addAction(hide);
    return slider;
}

void PanelHomeView::showDisplay()
{
    const std::optional<Shell::AdjustableDisplay>& display = m_display.display();
    if (!m_model.showsDisplaySlider() || !display) {
        delete m_displaySlider;
        m_displaySlider = nullptr;
        return;
    }
    if (!m_displaySlider) {
        m_displaySlider =
            makeSlider(Shell::PanelSlider::display, QStringLiteral("Display"), QStringLiteral("sun.max.fill"), std::nullopt);
        m_displaySlider->setObjectName(QStringLiteral("displaySlider"));
        connect(m_displaySlider->slider(), &ControlCentreSlider::valueEdited, this,
                [this](double value) { m_display.setLevel(value); });
        // Above the sound slider.
        m_stack->insertWidget(0, m_displaySlider);
    }
    m_displaySlider->slider()->setValue(display->brightness);
}

void PanelHomeView::showSound()
{
    const bool shows = m_model.showsSoundSlider() && m_sound.device().has_value();
    if (!shows) {
        delete m_soundSlider;
        m_soundSlider = nullptr;
        return;
    }
    if (!m_soundSlider) {
        m_soundSlider =
            makeSlider(Shell::PanelSlider::sound, QStringLiteral("Sound"), soundSymbol(m_sound.level()), m_sound.deviceName());
        m_soundSlider->setObjectName(QStringLiteral("soundSlider"));
        connect(m_soundSlider->slider(), &ControlCentreSlider::valueEdited, this, [this](double value) {
            m_sound.setLevel(float(value));
            // A level the device refuses stays shown until the next refresh.
            if (const std::optional<quint32> device = m_sound.device())
                m_outputs.setVolume(float(value), *device);
        });
        m_sound.holdWith(m_soundSlider->slider());
        m_stack->insertWidget(m_displaySlider ? 1 : 0, m_soundSlider);
    }
    m_soundSlider->slider()->setSymbol(soundSymbol(m_sound.level()));
    m_soundSlider->slider()->setValue(m_sound.level());
    m_soundSlider->setDetail(m_sound.deviceName());
}

void PanelHomeView::buildTiles()
{
    for (Core::PanelSection section : std::as_const(m_sections)) {
        auto* tile = new ModuleTile(tileFields(m_descriptions, section, tileState(section)), m_gridArea);
        const QString title = m_descriptions.title(section);
        tile->setObjectName(QStringLiteral("tile.") + Core::nameOf(section));
        // The tile's lines are its name and description; what a click does
        // is its hint.
        tile->setWhatsThis(QStringLiteral("Shows ") + title);
        tile->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tile, &QAbstractButton::clicked, this, [this, section] { clicked(section); });
        connect(tile, &QWidget::customContextMenuRequested, this, [this, section, tile](const QPoint& at) {
            QMenu* menu = tileMenu(section, this);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(tile->mapToGlobal(at));
        });
        tile->installEventFilter(this);
        m_tiles.insert(section, tile);
    }
    placeTiles();
}

void PanelHomeView::tilesMayHaveChanged()
{
    if (!isVisible()) {
        m_tilesStale = true;
        return;
    }
    refreshTiles();
}

void PanelHomeView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_soundWatch && m_model.showsSoundSlider())
        m_soundWatch = m_sound.follow();
    if (m_tilesStale) {
        m_tilesStale = false;
        refreshTiles();
    }
}

void PanelHomeView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_soundWatch.reset();
}

void PanelHomeView::refreshTiles()
{
    for (auto tile = m_tiles.cbegin(); tile != m_tiles.cend(); ++tile)
        tile.value()->setFields(tileFields(m_descriptions, tile.key(), tileState(tile.key())));
}

void PanelHomeView::placeTiles()
{
    const Shell::PanelTileDrag& drag = m_model.tiles();
    const QList<Core::PanelSection> order = drag.order().value_or(m_sections);
    int index = 0;
    for (Core::PanelSection section : order) {
        ModuleTile* tile = m_tiles.value(section);
        if (!tile)
            continue;
        m_grid->addWidget(tile, index / columns, index % columns);
        ++index;
        // The dragged tile leaves its place empty behind the floating copy.
        tile->setLeftBehind(drag.dragging() == section);
    }
    if (!drag.isDragging() && m_floating) {
        m_floating->deleteLater();
        m_floating = nullptr;
    }
    update();
}

void PanelHomeView::clicked(Core::PanelSection section)
{
    const Shell::PanelTileDrag& drag = m_model.tiles();
    if (drag.isDragging())
        return;
    const std::optional<Shell::PanelTileDrag::TimePoint> ended = drag.lastEnded();
    if (ended && m_hooks.now() - *ended <= clickAfterDrag)
        return;
    if (m_hooks.open)
        m_hooks.open(section);
}

QMenu* PanelHomeView::tileMenu(Core::PanelSection section, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    const QString title = m_descriptions.title(section);
    const int index = std::max<int>(0, int(m_sections.indexOf(section)));
    menu->addAction(QStringLiteral("Open ") + title, this, [this, section] {
        if (m_hooks.open)
            m_hooks.open(section);
    });
    menu->addSeparator();
    const QList<Shell::PanelTileMove> moves = Shell::PanelTileMoves::available(index, int(m_sections.size()));
    for (Shell::PanelTileMove move : moves) {
        menu->addAction(Shell::PanelTileMoves::title(move, index, columns), this, [this, section, move] {
            if (m_hooks.move)
                m_hooks.move(section, move);
        });
    }
    if (!moves.isEmpty())
        menu->addSeparator();
    addHideAndCustomise(menu, [this, section] {
        if (m_hooks.hide)
            m_hooks.hide(section);
    });
    return menu;
}

QMenu* PanelHomeView::sliderMenu(Shell::PanelSlider slider, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    addHideAndCustomise(menu, [this, slider] {
        if (m_hooks.hideSlider)
            m_hooks.hideSlider(slider);
    });
    return menu;
}

void PanelHomeView::addHideAndCustomise(QMenu* menu, const std::function<void()>& hide)
{
    menu->addAction(hideMenuTitle, this, hide);
    menu->addAction(customiseMenuTitle, this, [this] {
        if (m_hooks.customise)
            m_hooks.customise();
    });
}

bool PanelHomeView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_gridArea) {
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
            recordFrames();
        return QWidget::eventFilter(watched, event);
    }
    for (auto entry = m_tiles.cbegin(); entry != m_tiles.cend(); ++entry) {
        if (entry.value() == watched)
            return followDrag(entry.key(), entry.value(), event) || QWidget::eventFilter(watched, event);
    }
    return QWidget::eventFilter(watched, event);
}

bool PanelHomeView::followDrag(Core::PanelSection section, ModuleTile* tile, QEvent* event)
{
    Shell::PanelTileDrag& drag = m_model.tiles();
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        drag.setFrame(section, QRectF(tile->geometry()));
        return false;
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton)
            m_pressAt = tile->mapTo(m_gridArea, press->position().toPoint());
        return false;
    }
    case QEvent::MouseMove: {
        const auto* moveEvent = static_cast<QMouseEvent*>(event);
        if (!(moveEvent->buttons() & Qt::LeftButton))
            return false;
        const QPoint location = tile->mapTo(m_gridArea, moveEvent->position().toPoint());
        if (!drag.isDragging() && (location - m_pressAt).manhattanLength() < dragThreshold)
            return false;
        if (!drag.isDragging())
            drag.begin(section, m_sections, QPointF(location), QPointF(m_pressAt));
        drag.move(QPointF(location));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!drag.isDragging())
            return false;
        // The tile still sees the release, so that it is not left pressed;
        // the click that follows comes too soon after the drag and is dropped.
        if (const std::optional<QList<Core::PanelSection>> order = drag.end(m_sections, m_hooks.now())) {
            if (m_hooks.reorder)
                m_hooks.reorder(*order);
        }
        return false;
    }
    default: return false;
    }
}

void PanelHomeView::recordFrames()
{
    for (auto entry = m_tiles.cbegin(); entry != m_tiles.cend(); ++entry)
        m_model.tiles().setFrame(entry.key(), QRectF(entry.value()->geometry()));
}

void PanelHomeView::showFloatingTile()
{
    const Shell::PanelTileDrag& drag = m_model.tiles();
    if (!drag.dragging() || !drag.frames().contains(*drag.dragging())) {
        delete m_floating;
        m_floating = nullptr;
        return;
    }
    const Core::PanelSection section = *drag.dragging();
    if (!m_floating) {
        m_floating = new ModuleTile(tileFields(m_descriptions, section, tileState(section)), m_gridArea);
        m_floating->setObjectName(QStringLiteral("floatingTile"));
        m_floating->setCarried(true);
        m_floating->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_floating->setFocusPolicy(Qt::NoFocus);
        auto* shadow = new QGraphicsDropShadowEffect(m_floating);
        shadow->setColor(QColor(0, 0, 0, 64));
        shadow->setBlurRadius(16);
        shadow->setOffset(0, 3);
        m_floating->setGraphicsEffect(shadow);
    }
    const QRectF frame = drag.frames().value(section);
    m_floating->setFixedSize(frame.size().toSize());
    m_floating->move((drag.location() - drag.grab()).toPoint());
    m_floating->show();
    m_floating->raise();
}

void PanelHomeView::paintEvent(QPaintEvent*)
{
    // The dashed outline where the dragged tile came from.
    const Shell::PanelTileDrag& drag = m_model.tiles();
    if (!drag.dragging())
        return;
    const ModuleTile* tile = m_tiles.value(*drag.dragging());
    if (!tile)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(PanelColours::withOpacity(PanelColours::from(palette()).primary, 0.25), 1.5);
    pen.setDashPattern({5 / 1.5, 4 / 1.5});
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const QRectF frame = QRectF(tile->geometry()).translated(m_gridArea->pos()).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.drawRoundedRect(frame, homeTileRadius, homeTileRadius);
}

} // namespace UI
