/*
 * Shows one card on screen and paints the same card as an image for the device. The constructor
 * builds a page for each of the four types and creates all nine labels up front; setCardType then
 * chooses a page and activates the card. The screen look comes from a style sheet, while cardImage
 * repeats it with a painter at the image scale, so a change to the look has to be made in both.
 * cardImage reuses its last picture until the dirty flag or the cache key reports a change.
 */
#include "hulmetcardwidget.h"

#include "ovactioncanvaslabel.h"
#include "showwidgettext.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QUuid>

namespace {
constexpr int pageMargin = 10;
constexpr int labelSpacing = 6;
constexpr int cornerRadius = 12;
constexpr int labelRadius = 8;
constexpr double pressedScale = 0.8;
constexpr quint64 fnvPrime = 1099511628211ULL;
constexpr quint64 goldenRatio = 11400714819323198485ULL;

struct LabelRow
{
    QSize size;
    const char *colour;
    // Where the page's layout puts the label in the card (its margins of 10 and spacing of 6).
    QPoint place;
};

// The nine labels in label order: 0-3 four-grid, 4 single image, 5-6 vertical bars, 7-8 horizontal bars.
const LabelRow labelRows[HulmetCardWidget::labelCount] = {
    {{57, 57}, "#4f9df5", {10, 10}},  {{57, 57}, "#bec767", {73, 10}},
    {{57, 57}, "#e896c8", {10, 73}},  {{57, 57}, "#68bd98", {73, 73}},
    {{120, 120}, "rgba(240,248,248,235)", {10, 10}},
    {{57, 120}, "#31cce8", {10, 10}}, {{57, 120}, "#24a5e5", {73, 10}},
    {{120, 57}, "#31cce8", {10, 10}}, {{120, 57}, "#24a5e5", {10, 73}},
};

// The first label of each type and how many it uses.
struct TypeLabels
{
    int first;
    int count;
};
// The row is chosen by the type's value. The ranges follow on from each other and cover labels 0
// to 8, which lets the constructor append labels in label order.
const TypeLabels typeLabelRows[4] = {{0, 4}, {4, 1}, {5, 2}, {7, 2}};

bool validType(int type) { return type >= 0 && type <= 3; }

// Turns percent into a 0 to 255 alpha: 25 gives 64, 50 gives 128 and 100 gives 255.
int alphaOf(int opacity) { return qRound(opacity * 255.0 / 100.0); }

// At least 1, so a small scale cannot produce an empty image. A side of 57 at scale 3 gives 171.
int scaled(double value, double scale) { return qMax(1, qRound(value * scale)); }

// A menu of checkable entries holding their values; the entry equal to current is checked.
void addChoices(QMenu *menu, const QList<std::pair<QString, int>> &entries, int current)
{
    for (const auto &[text, value] : entries) {
        QAction *entry = menu->addAction(text);
        entry->setCheckable(true);
        entry->setData(value);
        entry->setChecked(value == current);
    }
}
}

HulmetCardWidget::HulmetCardWidget(OVDevice *device, int slotIndex, QWidget *parent)
    : QFrame(parent)
    , m_slotIndex(slotIndex)
{
    // The style sheet's selector uses this name, which keeps the card's ground and border off its
    // child widgets.
    setObjectName(QStringLiteral("hulmetCard"));
    setFixedSize(side, side);
    setToolTip(showWidgetText("HulmetCardZone", "热区A · 信息卡片"));
    m_pages = new QStackedLayout(this);
    m_pages->setContentsMargins(0, 0, 0, 0);
    for (int type = 0; type < 4; ++type) {
        auto *typePage = new QWidget(this);
        QLayout *layout = nullptr;
        QGridLayout *grid = nullptr;
        if (type == HulmetShowWidget::FourGridCard) {
            grid = new QGridLayout(typePage);
            grid->setSpacing(labelSpacing);
            layout = grid;
        } else if (type == HulmetShowWidget::VerticalDualCard) {
            layout = new QHBoxLayout(typePage);
            layout->setSpacing(labelSpacing);
        } else {
            layout = new QVBoxLayout(typePage);
            if (type == HulmetShowWidget::HorizontalDualCard)
                layout->setSpacing(labelSpacing);
        }
        // Pages start without margins; setCardType gives a page its margins when the type is
        // chosen.
        layout->setContentsMargins(0, 0, 0, 0);
        const TypeLabels row = typeLabelRows[type];
        for (int i = 0; i < row.count; ++i) {
            const int index = row.first + i;
            auto *label = new OVActionCanvasLabel(device, typePage);
            // Sixteen locations are set aside for a slot, so the nine labels of different slots do
            // not collide: slot 2, label 5 gets 37.
            initCardLabel(label, 16 * slotIndex + index, QString::fromLatin1(labelRows[index].colour));
            m_labels.append(label);
            if (grid)
                grid->addWidget(label, i / 2, i % 2);
            else
                layout->addWidget(label);
        }
        m_typePages.append(typePage);
        m_pages->addWidget(typePage);
    }
    // Has to come after the loop, since it does nothing until all nine labels exist.
    updateLabelSizes();
    applyCardStyle();
}

HulmetCardWidget::~HulmetCardWidget() = default;

void HulmetCardWidget::initCardLabel(OVActionCanvasLabel *label, int location, const QString &colour)
{
    label->setLocation(location);
    label->setController(QStringLiteral("Keypad"));
    // The card reaches the device inside the scene's picture, never key by key.
    label->setSendImageState(OVActionCanvasLabel::ScreenOnly);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setStyleSheet(QStringLiteral("OVActionCanvasLabel{background:%1;border:0;border-radius:8px;}").arg(colour));
}

int HulmetCardWidget::slotIndex() const { return m_slotIndex; }
QString HulmetCardWidget::cardId() const { return m_cardId; }
void HulmetCardWidget::setCardId(const QString &id) { m_cardId = id; }
bool HulmetCardWidget::isActive() const { return m_active; }
int HulmetCardWidget::opacity() const { return m_opacity; }
// Stores the value without restyling the card. cardImage notices the change through its cache key,
// but the screen follows only after applyCardStyle; the same holds for the border setters.
void HulmetCardWidget::setOpacity(int opacity) { m_opacity = qBound(0, opacity, 100); }
HulmetShowWidget::InformationCardType HulmetCardWidget::type() const { return m_type; }
HulmetShowWidget::CardBorderStyle HulmetCardWidget::borderStyle() const { return m_borderStyle; }
void HulmetCardWidget::setBorderStyle(HulmetShowWidget::CardBorderStyle style) { m_borderStyle = style; }
HulmetShowWidget::CardBorderWidth HulmetCardWidget::borderWidth() const { return m_borderWidth; }
void HulmetCardWidget::setBorderWidth(HulmetShowWidget::CardBorderWidth width) { m_borderWidth = width; }
void HulmetCardWidget::setImageScale(double scale) { m_imageScale = scale; }
void HulmetCardWidget::setRemoveRequest(std::function<void(int)> request) { m_removeRequest = std::move(request); }
void HulmetCardWidget::setChangeCallback(std::function<void()> callback) { m_changeCallback = std::move(callback); }
QList<OVActionCanvasLabel *> HulmetCardWidget::labels() const { return m_labels; }

// Null for a type out of range, so callers check the type before using the result.
QWidget *HulmetCardWidget::page(HulmetShowWidget::InformationCardType type) const
{
    return validType(type) ? m_typePages.value(type) : nullptr;
}

// Leaves the card's visibility alone, so a card hidden by resetCard must be shown by the caller.
// An id set beforehand is kept.
void HulmetCardWidget::setCardType(HulmetShowWidget::InformationCardType type)
{
    if (!validType(type))
        return;
    m_type = type;
    page(type)->layout()->setContentsMargins(pageMargin, pageMargin, pageMargin, pageMargin);
    m_pages->setCurrentWidget(page(type));
    updateLabelSizes();
    if (m_cardId.isEmpty())
        m_cardId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_active = true;
    m_dirty = true;
}

// Empty while the nine labels are not complete, so callers can loop over the result without a
// check.
QList<OVActionCanvasLabel *> HulmetCardWidget::typeLabels() const
{
    if (!validType(m_type) || m_labels.size() < labelCount)
        return {};
    const TypeLabels row = typeLabelRows[m_type];
    return m_labels.mid(row.first, row.count);
}

// Without resetContent the id, the look and the labels' actions survive, and a later setCardType
// brings the same card back. The change callback is not called in either case.
void HulmetCardWidget::resetCard(bool resetContent)
{
    if (resetContent) {
        for (OVActionCanvasLabel *label : std::as_const(m_labels)) {
            label->setProfileStorageCoordinates(QString());
            label->resetActionData(false);
        }
        m_cardId.clear();
        m_opacity = 100;
        m_borderStyle = HulmetShowWidget::NoBorder;
        m_borderWidth = HulmetShowWidget::WidthC;
        applyCardStyle();
    }
    m_active = false;
    m_dirty = true;
    hide();
}

void HulmetCardWidget::updateLabelSizes()
{
    if (m_labels.size() < labelCount)
        return;
    for (int i = 0; i < labelCount; ++i) {
        OVActionCanvasLabel *label = m_labels.at(i);
        const QSize size = labelRows[i].size;
        // Labels that already have the right size are left alone, as cardImage comes through here
        // on each call for an active card.
        if (label->minimumSize() != size || label->maximumSize() != size)
            label->setFixedSize(size);
    }
}

QString HulmetCardWidget::cardBorderColor(int style)
{
    // The order matches the border values of the context menu. Values outside 0 to 3 are clamped,
    // so 7 gives transparent.
    static const char *const colours[] = {"#36d7f2", "#ffffff", "#7b83ff", "transparent"};
    return QString::fromLatin1(colours[qBound(0, style, 3)]);
}

void HulmetCardWidget::applyCardStyle()
{
    // Width values start at 0 and stand for one pixel more, so 2 draws 3 pixels.
    const int border = m_borderStyle == HulmetShowWidget::NoBorder ? 0 : int(m_borderWidth) + 1;
    setStyleSheet(QStringLiteral("QFrame#hulmetCard{background:rgba(45,45,45,%1);border:%2px solid %3;border-radius:12px;}")
                      .arg(alphaOf(m_opacity))
                      .arg(border)
                      .arg(cardBorderColor(m_borderStyle)));
    m_dirty = true;
}

// The path for changes made in the context menu. The plain setters do not call back, so code that
// sets several values is not notified for each one.
void HulmetCardWidget::changed()
{
    applyCardStyle();
    if (m_changeCallback)
        m_changeCallback();
}

// Sums up what the picture depends on among the look and the shown labels. The opacity is at most
// 100 and fits the eight bits below the border style, so the two do not overlap.
quint64 HulmetCardWidget::cacheKey() const
{
    quint64 key = quint64(m_type) ^ (quint64(m_opacity) << 8) ^ (quint64(m_borderStyle) << 16)
                  ^ (quint64(m_borderWidth) << 24);
    for (OVActionCanvasLabel *label : typeLabels()) {
        // The picture the card draws, as the key remembers it while nothing that shapes it changed.
        const quint64 pixmap = quint64(label->currentImage(false).cacheKey());
        // Multiplying before the next label is mixed in makes the order count, so two labels
        // swapping pictures gives a different key. Unsigned overflow simply wraps. A press changes
        // the key too, which gets the shrunken key painted.
        key = pixmap ^ (key * fnvPrime) ^ (label->GetIsOnKeyDown() ? goldenRatio : 0);
    }
    return key;
}

QImage HulmetCardWidget::cardImage()
{
    if (!m_active)
        return {};
    updateLabelSizes();
    const quint64 key = cacheKey();
    // The flag covers changes made through applyCardStyle, setCardType and resetCard; the key
    // covers label pictures, presses and the plain setters.
    if (!m_dirty && key == m_cacheKey && !m_cachedImage.isNull())
        return m_cachedImage;
    const double scale = m_imageScale;
    // The card's 140 pixels become 420 at the default scale of 3.
    QImage picture(scaled(width(), scale), scaled(height(), scale), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = cornerRadius * scale;
    QPainterPath ground;
    ground.addRoundedRect(QRectF(picture.rect()), radius, radius, Qt::AbsoluteSize);
    painter.fillPath(ground, QColor(45, 45, 45, alphaOf(m_opacity)));
    if (m_borderStyle != HulmetShowWidget::NoBorder) {
        const double pen = (int(m_borderWidth) + 1) * scale;
        // A stroke lies half on each side of its path, so the path moves in by half the pen to
        // keep the border inside the picture. At scale 3, width value 2 gives a pen of 9, an inset
        // of 4.5 and a radius of 36 - 4.5 = 31.5.
        const QRectF inset = QRectF(picture.rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
        const double inner = qMax(radius - pen / 2, 0.0);
        QPainterPath border;
        border.addRoundedRect(inset, inner, inner, Qt::AbsoluteSize);
        painter.setPen(QPen(QColor(cardBorderColor(m_borderStyle)), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(border);
        painter.setPen(Qt::NoPen);
    }
    const QList<OVActionCanvasLabel *> shown = typeLabels();
    for (int i = 0; i < shown.size(); ++i) {
        OVActionCanvasLabel *label = shown.at(i);
        // A label without a picture is skipped, and the card's ground shows in its place.
        QImage image = label->currentImage(false);
        if (image.isNull())
            continue;
        const QSize target(scaled(label->width(), scale), scaled(label->height(), scale));
        if (image.size() != target)
            image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The corners are cut on a separate transparent image, so the clip does not affect the
        // card's own painter.
        QImage rounded(target, QImage::Format_ARGB32_Premultiplied);
        rounded.fill(Qt::transparent);
        {
            // The inner block ends this painter before the finished image is read below.
            QPainter clip(&rounded);
            clip.setRenderHint(QPainter::Antialiasing);
            QPainterPath corners;
            corners.addRoundedRect(QRectF(rounded.rect()), labelRadius * scale, labelRadius * scale, Qt::AbsoluteSize);
            clip.setClipPath(corners);
            clip.drawImage(0, 0, image);
        }
        if (label->GetIsOnKeyDown()) {
            // A pressed key shows shrunk to 80 % in the middle of its place.
            const QSize small(scaled(target.width(), pressedScale), scaled(target.height(), pressedScale));
            QImage pressed(target, QImage::Format_ARGB32_Premultiplied);
            pressed.fill(Qt::transparent);
            QPainter shrink(&pressed);
            shrink.setRenderHint(QPainter::SmoothPixmapTransform);
            // A 171-pixel side shrinks to 137 and is drawn 17 pixels in. The image keeps its full
            // size, so the drawing position below is the same for pressed and released keys.
            shrink.drawImage((target.width() - small.width()) / 2, (target.height() - small.height()) / 2,
                             rounded.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            shrink.end();
            rounded = pressed;
        }
        // The layout's place, whether or not the card was laid out on screen yet.
        const QPoint at = labelRows[typeLabelRows[m_type].first + i].place;
        // Places scale like the sizes: 73 at scale 3 is 219, and 219 + 171 leaves the right margin
        // of 30.
        painter.drawImage(qRound(at.x() * scale), qRound(at.y() * scale), rounded);
    }
    // Painting has to end before the picture goes into the cache and out to the caller.
    painter.end();
    m_cachedImage = picture;
    m_cacheKey = key;
    m_dirty = false;
    return m_cachedImage;
}

// exec blocks until the menu closes, so the menu can live on the stack and the entry pointers held
// by the lambdas stay valid while they can fire.
void HulmetCardWidget::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.setStyleSheet(showWidgetMenuStyle());
    QMenu *opacityMenu = menu.addMenu(showWidgetText("transparency", "透明度"));
    QList<std::pair<QString, int>> opacities;
    // Only these four steps are offered; a card whose opacity was set to another value shows no
    // checked entry.
    for (int value : {25, 50, 75, 100})
        opacities.append({QStringLiteral("%1%").arg(value), value});
    addChoices(opacityMenu, opacities, m_opacity);
    QMenu *borderMenu = menu.addMenu(showWidgetText("HulmetBorder", "边框"));
    // The numbers are cast straight to the border style when an entry is chosen, so they must
    // match the enum as well as the colour order in cardBorderColor.
    addChoices(borderMenu,
               {{showWidgetText("HulmetBorderN", "边框%1").arg('A'), 0},
                {showWidgetText("HulmetBorderN", "边框%1").arg('B'), 1},
                {showWidgetText("HulmetBorderN", "边框%1").arg('C'), 2},
                {showWidgetText("HulmetNoBorder", "无边框"), 3}},
               m_borderStyle);
    QMenu *widthMenu = menu.addMenu(showWidgetText("BorderWidth", "边框宽度"));
    QList<std::pair<QString, int>> widths;
    for (int value = 0; value < 3; ++value)
        widths.append({showWidgetText("HulmetWidthN", "宽度%1").arg(QChar(u'A' + value)), value});
    addChoices(widthMenu, widths, m_borderWidth);
    menu.addSeparator();
    QAction *remove = menu.addAction(showWidgetText("HulmetRemoveCard", "删除卡片容器"));

    for (QAction *entry : opacityMenu->actions())
        connect(entry, &QAction::triggered, this, [this, entry] {
            setOpacity(entry->data().toInt());
            changed();
        });
    for (QAction *entry : borderMenu->actions())
        connect(entry, &QAction::triggered, this, [this, entry] {
            m_borderStyle = HulmetShowWidget::CardBorderStyle(entry->data().toInt());
            changed();
        });
    for (QAction *entry : widthMenu->actions())
        connect(entry, &QAction::triggered, this, [this, entry] {
            m_borderWidth = HulmetShowWidget::CardBorderWidth(entry->data().toInt());
            changed();
        });
    // The card only passes on its slot number and does not reset itself. The request runs while
    // exec is still active and the menu is a child of this card, so it must not delete the card
    // directly.
    connect(remove, &QAction::triggered, this, [this] {
        if (m_removeRequest)
            m_removeRequest(m_slotIndex);
    });
    menu.exec(event->globalPos());
}
