/*
 * Moves one set of keys between two homes: the page, where they are laid out for editing, and a
 * separate overlay window, where a knob turns through them. showActionRingWidget puts the keys
 * into the overlay and starts the slide; when m_timer fires, onTimerStep selects a slot, or
 * finishes closing if m_shown is already false. RotationOfKnob moves the selection and
 * clickedCanvasLabel runs it. closeActionRingWidgetSteps brings the keys back to the page. Keys,
 * lines and animations are parallel lists indexed by slot.
 */
#include "qeltraorbelkactionringwidget.h"

#include "myhline.h"
#include "orbelkactionringactioncanvaslabel.h"
#include "orbelkviewhost.h"
#include "ovdevice.h"
#include "rotarywidget.h"
#include "utilities.h"

#include <QCursor>
#include <QPropertyAnimation>
#include <QPushButton>

namespace {
constexpr int keySide = 45;
constexpr int largest = 16777215; // QWIDGETSIZE_MAX
// The second knob of the dial pod, whose own actions wait while the ring is open.
constexpr int secondKnobLocation = 5;

// Slots run counter-clockwise from the top.
const QPoint pagePositions[QeltraOrbelkActionRingWidget::slotCount] = {
    {262, 42}, {163, 82}, {123, 178}, {163, 273}, {262, 313}, {356, 273}, {398, 178}, {356, 81}};
// Top-left corners in the overlay, in the same slot order as pagePositions: slot 0 at the top, 2
// at the left, 4 at the bottom, 6 at the right. Both tables must keep this order because one index
// serves both.
const QPoint overlayPositions[QeltraOrbelkActionRingWidget::slotCount] = {
    {113, 15}, {46, 37}, {24, 104}, {46, 173}, {113, 195}, {180, 173}, {202, 104}, {180, 37}};

// A fixed size sets minimum and maximum alike, which would stop a geometry animation from resizing
// the key. closeActionRingWidgetSteps fixes the size again.
void liftSizeLimits(QWidget *widget)
{
    widget->setMinimumSize(0, 0);
    widget->setMaximumSize(largest, largest);
}
}

QeltraOrbelkActionRingWidget::QeltraOrbelkActionRingWidget(OrbelkViewHost *host, QWidget *parent)
    : QeltraOrbelkParent(host, QStringLiteral(":/images/OrbelkDevices/Orbelk_Action-Ring_device.png"), parent)
{
    m_timer.setSingleShot(true);
    hide();
    OVDevice *device = m_host->device();
    // Without a device no keys are made, and the show, turn and close methods return early on the
    // empty list.
    if (!device)
        return;
    const QString ring = QString::fromLatin1(model);
    // Slot n has the index n + 7 in the device's location mapping.
    for (int index = 7; index < 7 + slotCount; ++index) {
        auto *key = new OrbelkActionRingActionCanvasLabel(device, this);
        key->setRingKey(true);
        key->setSendImageState(OVActionCanvasLabel::ScreenOnly);
        key->setLocation(Utilities::mapToDeviceLocation(ring, index));
        key->setFixedSize(keySide, keySide);
        key->setController(QStringLiteral("Keypad"));
        m_host->addKey(key);
        m_keys.append(key);
    }

    // Has no parent, so it can stand anywhere on the screen and the destructor has to delete it.
    m_overlay = new RotaryWidget;
    m_closeButton = new QPushButton(m_overlay);
    m_closeButton->setFixedSize(30, 30);
    m_closeButton->setIcon(QIcon(QStringLiteral(":/images/OrbelkDevices/Cancel_black.png")));
    m_closeButton->setIconSize(QSize(25, 25));
    // Half the button's width as radius, 15 for 30, makes the button round.
    m_closeButton->setStyleSheet(QStringLiteral("QPushButton {   border-radius: %1px;   border: none;}QPushButton:hover {"
                                                "   background-color: #2980b9;}")
                                     .arg(m_closeButton->width() / 2));
    m_closeButton->move((m_overlay->width() - m_closeButton->width()) / 2,
                        (m_overlay->height() - m_closeButton->height()) / 2);
    connect(m_overlay, &RotaryWidget::sigStatus, this, [this](bool isClose) {
        if (isClose)
            closeActionRingWidgetAnimation();
    });
    connect(m_closeButton, &QPushButton::clicked, this, &QeltraOrbelkActionRingWidget::closeActionRingWidgetAnimation);

    for (int slot = 0; slot < slotCount; ++slot) {
        auto *line = new MyHLine(m_overlay);
        m_lines.append(line);
        auto *geometry = new QPropertyAnimation(line, "geometry", this);
        geometry->setDuration(150);
        m_lineGeometryAnimations.append(geometry);
        auto *colour = new QPropertyAnimation(line, "backgroundColor", this);
        colour->setDuration(200);
        m_lineColourAnimations.append(colour);
        // Opening and closing have separate animations on the same property of the key, so both
        // have to be stopped before the key is placed by hand.
        auto *opening = new QPropertyAnimation(slotKey(slot), "geometry", this);
        opening->setDuration(100);
        m_openingAnimations.append(opening);
        auto *closing = new QPropertyAnimation(slotKey(slot), "geometry", this);
        closing->setDuration(100);
        m_closingAnimations.append(closing);
    }
    // Needs the keys and lines created above; it gives the keys their starting places.
    updateWidgetsCoordinates();
    connect(&m_timer, &QTimer::timeout, this, &QeltraOrbelkActionRingWidget::onTimerStep);
}

QeltraOrbelkActionRingWidget::~QeltraOrbelkActionRingWidget()
{
    // The overlay is a window of its own; keys standing in it go with it.
    delete m_overlay;
}

void QeltraOrbelkActionRingWidget::setCurrentDevice() {}

OrbelkActionRingActionCanvasLabel *QeltraOrbelkActionRingWidget::slotKey(int index) const
{
    // An index outside the list gives a null pointer. The cast holds because the constructor
    // appends keys of this one type.
    return static_cast<OrbelkActionRingActionCanvasLabel *>(m_keys.value(index));
}

// The index is not checked here or in overlayPosition; it has to lie within 0 to slotCount - 1.
QPoint QeltraOrbelkActionRingWidget::pagePosition(int index) { return pagePositions[index]; }
QPoint QeltraOrbelkActionRingWidget::overlayPosition(int index) { return overlayPositions[index]; }

// The position grows clockwise while slots run the other way, hence the minus sign. In C++ the
// remainder of a negative number is negative, so slotCount is added: position 1 gives -1, then 7,
// the slot right of the top; position -1 gives slot 1.
int QeltraOrbelkActionRingWidget::selectedIndex() const { return ((-m_position) % slotCount + slotCount) % slotCount; }
int QeltraOrbelkActionRingWidget::position() const { return m_position; }
OVActionCanvasLabel *QeltraOrbelkActionRingWidget::selectedKey() const { return m_selectedKey; }
RotaryWidget *QeltraOrbelkActionRingWidget::overlay() const { return m_overlay; }
MyHLine *QeltraOrbelkActionRingWidget::line(int index) const { return m_lines.value(index); }
bool QeltraOrbelkActionRingWidget::RRotaryWidgetIsShow() const { return m_overlay && m_overlay->isVisible(); }
void QeltraOrbelkActionRingWidget::setRingShowPos(QPoint point) { m_showPoint = point; }
QPoint QeltraOrbelkActionRingWidget::ringShowPos() const { return m_showPoint; }
void QeltraOrbelkActionRingWidget::setOpenActionID(const QString &actionID) { m_openActionID = actionID; }
QString QeltraOrbelkActionRingWidget::openActionID() const { return m_openActionID; }

// Covers the whole wait for onTimerStep, which may outlast the key animations that isAnimating
// looks at.
bool QeltraOrbelkActionRingWidget::isOpening() const { return m_shown && m_timer.isActive(); }

bool QeltraOrbelkActionRingWidget::isAnimating() const
{
    // The first slot speaks for all, as every slot's animations have the same duration of 100 ms.
    // The empty check covers a ring built without a device.
    return !m_openingAnimations.isEmpty()
           && (m_openingAnimations.first()->state() == QAbstractAnimation::Running
               || m_closingAnimations.first()->state() == QAbstractAnimation::Running);
}

void QeltraOrbelkActionRingWidget::updateWidgetsCoordinates()
{
    for (int slot = 0; slot < m_keys.size(); ++slot) {
        OrbelkActionRingActionCanvasLabel *key = slotKey(slot);
        // m_shown decides which table applies, so callers set it before they call this.
        if (!m_shown) {
            key->move(pagePositions[slot].x(), pagePositions[slot].y());
            continue;
        }
        key->move(overlayPositions[slot].x(), overlayPositions[slot].y());
        // The dot under the key: its middle, a tenth of the key's height below it.
        MyHLine *line = m_lines.at(slot);
        // For a key 45 by 45 at (113, 15), the line goes to x 113 + 22 - 2 = 133 and y 15 + 45 + 4
        // = 64.
        line->move(key->x() + key->width() / 2 - 2, key->y() + key->height() + key->height() / 10);
        line->setDefaultSize();
    }
    // Filled once, the first time the ring is shown; later calls find the list full and append
    // nothing.
    if (m_shown && m_overlayPositions.isEmpty()) {
        for (const QPoint &place : overlayPositions)
            m_overlayPositions.append(place);
    }
}

void QeltraOrbelkActionRingWidget::showActionRingWidget()
{
    if (m_keys.isEmpty() || isAnimating())
        return;
    for (int slot = 0; slot < m_keys.size(); ++slot) {
        OrbelkActionRingActionCanvasLabel *key = slotKey(slot);
        // setParent hides a widget, which is why each key is shown again at the end of the loop.
        key->setParent(m_overlay);
        key->setIsActionRingMode(true);
        key->changeStyles(false);
        key->DefaultGeometry();
        key->show();
    }
    // The point (-1, -1) stands for no fixed place: the ring then opens around the mouse pointer.
    const QPoint centre = m_showPoint == QPoint(-1, -1) ? QCursor::pos() : m_showPoint;
    m_overlay->move(centre - QPoint(m_overlay->width() / 2, m_overlay->height() / 2));
    m_overlay->show();
    m_overlay->raise();
    // Set before the coordinates are updated, or the keys would get their page positions inside
    // the overlay.
    m_shown = true;
    updateWidgetsCoordinates();

    // Read before m_position is reset, so the slot left selected last time loses its highlight and
    // its line's colour. Each opening starts again at slot 0.
    const int previous = selectedIndex();
    slotKey(previous)->changeStyles(false);
    m_lines.at(previous)->setBackgroundColor(QColor(0, 0, 0, 1));
    m_position = 0;
    slotKey(0)->changeStyles(true);
    // Nothing is selected until the slide ends: a press while the keys still slide runs no slot.
    m_selectedKey = nullptr;
    if (OVActionCanvasLabel *knob = RActionCanvasLabelForActionList(secondKnobLocation))
        knob->setKnobLabelisMask(true);
    ActionRingShoworCloseAnimation(true);
}

void QeltraOrbelkActionRingWidget::onTimerStep()
{
    m_timer.stop();
    // The same timer ends both slides: closeActionRingWidgetAnimation has cleared m_shown by now
    // if the ring is closing.
    if (!m_shown) {
        closeActionRingWidgetSteps();
        return;
    }
    updateWidgetsCoordinates();
    const int index = selectedIndex();
    slotKey(index)->clickedAnimation();
    // From here on clickedCanvasLabel has a key to run.
    m_selectedKey = slotKey(index);
    LineAnimation(true, index);
}

void QeltraOrbelkActionRingWidget::RotationOfKnob(OVDevice *tmpDevice, int actionLocation, int)
{
    if ((actionLocation != turnCounterClockwise && actionLocation != turnClockwise) || !tmpDevice || !m_shown
        || m_keys.isEmpty())
        return;
    // Three turn events in one direction make one step; a change of direction counts afresh.
    if (actionLocation == turnClockwise)
        m_turnCounter = m_turnCounter < 0 ? 1 : m_turnCounter + 1;
    else
        m_turnCounter = m_turnCounter > 0 ? -1 : m_turnCounter - 1;
    // Three clockwise events count 1, 2, 3 and make a step. After two clockwise events a
    // counter-clockwise one sets the counter to -1, and two more in that direction are needed for
    // a step.
    if (m_turnCounter % 3 != 0)
        return;
    // The old slot is released while m_position still points to it; the new slot is worked out
    // after the change.
    const int before = selectedIndex();
    OrbelkActionRingActionCanvasLabel *old = slotKey(before);
    old->changeToReleaseStyles();
    old->ChangeAnimation(false, false);
    LineAnimation(false, before);
    m_position += m_turnCounter > 0 ? 1 : -1;
    const int after = selectedIndex();
    OrbelkActionRingActionCanvasLabel *chosen = slotKey(after);
    chosen->changeToClickStyles();
    m_selectedKey = chosen;
    // Done before the animation starts, as the key could not change size within a fixed one.
    liftSizeLimits(chosen);
    chosen->clickedAnimation();
    LineAnimation(true, after);
    // Cleared after its sign has given the direction, so the next step again takes three events.
    m_turnCounter = 0;
    // Keeps the position between -7 and 7 without changing the slot: position 8 becomes 0, and
    // both mean slot 0.
    m_position %= slotCount;
}

void QeltraOrbelkActionRingWidget::clickedCanvasLabel()
{
    // The selection is null after showActionRingWidget until a slot is chosen; a press then does
    // nothing.
    if (m_selectedKey)
        m_selectedKey->performAction(true, true, 50, QString(), -1);
}

void QeltraOrbelkActionRingWidget::closeActionRingWidgetAnimation()
{
    // A ring that slides, open or shut, finishes its slide first.
    if (m_keys.isEmpty() || isAnimating() || isOpening())
        return;
    LineAnimation(false, selectedIndex());
    // Cleared before the slide starts, so that onTimerStep takes the closing branch when the timer
    // fires.
    m_shown = false;
    ActionRingShoworCloseAnimation(false);
}

// Ends the ring at once, whatever state it is in: it clears m_shown and stops the timer and the
// animations itself, so it does not depend on the closing slide having run.
void QeltraOrbelkActionRingWidget::closeActionRingWidgetSteps()
{
    m_shown = false;
    m_timer.stop();
    if (m_overlay)
        m_overlay->hide();
    // Emitted after the overlay is hidden but before the keys are back, so a slot connected
    // directly still finds them in the overlay.
    emit sigShowDialpodPage();
    for (int slot = 0; slot < m_keys.size(); ++slot) {
        OrbelkActionRingActionCanvasLabel *key = slotKey(slot);
        // A key still sliding, growing or shrinking would end where the overlay had it.
        key->stopAnimations();
        m_openingAnimations.at(slot)->stop();
        m_closingAnimations.at(slot)->stop();
        key->setParent(this);
        key->setIsActionRingMode(false);
        key->changeStyles(false);
        // Undoes liftSizeLimits and any size the animations left behind.
        key->setFixedSize(keySide, keySide);
        key->show();
    }
    // Placed after the reparenting, since positions are relative to the parent; with m_shown false
    // the page table applies.
    updateWidgetsCoordinates();
    m_openActionID.clear();
    // Lifts the mask that showActionRingWidget put on the second knob.
    if (OVActionCanvasLabel *knob = RActionCanvasLabelForActionList(secondKnobLocation))
        knob->setKnobLabelisMask(false);
}
