#pragma once

#include <QPoint>
#include <QStringList>
#include <Qt>

class KeyData;
class KeyPlacement;
class OVActionCanvasLabel;
class QMouseEvent;

// The key's clicks: what a press, double click or right click selects or opens, and which keys a click treats apart.
class KeyPointer
{
public:
    KeyPointer(OVActionCanvasLabel &key, KeyData &data, const KeyPlacement &placement);

    // A left press selects the key and shows its inspector, or the add-action tips on an empty key.
    void mousePress(QMouseEvent *event);
    void mouseDoubleClick(QMouseEvent *event);
    // Completes the press: a double click opens what the key stands for, a right click its menu.
    void mouseRelease(QMouseEvent *event);
    // Whether the left button is down on the key, and where it went down (a drag starts from there).
    bool leftHeld() const;
    QPoint pressPosition() const;

    // The current state shows a grey placeholder picture.
    bool isGreyState() const;
    // What a left double click at position opens: a folder, multi-action editor, page and so on.
    void openOnDoubleClick(const QPoint &position);
    // The right-click release: selects the key alone and opens its menu.
    void openMenuOnRightClick();

    // Set while the key shows a grey placeholder state; taking it clears it.
    void setGreyPlaceholder(bool grey);
    bool isGreyPlaceholder() const;
    bool takeGreyPlaceholder();
    // Coordinates whose built-in pictures may be drawn grey; nothing fills them on this platform yet.
    bool isGreyCoordinate(const QString &coordinates) const;

    // An entry of a touch-strip or card list: it ignores delete requests.
    void setListItem(bool listItem);
    bool isListItem() const;

private:
    // What a button release completes.
    enum class Release { None, DoubleClick, LeftClick, RightClick };
    // The release of the press or double click: what it completes, which is then forgotten.
    Release release();

    OVActionCanvasLabel &m_key;
    KeyData &m_data;
    const KeyPlacement &m_placement;
    bool m_leftPressed = false;
    bool m_rightPressed = false;
    bool m_leftDoubleClicked = false;
    QPoint m_pressPosition;
    bool m_greyPlaceholder = false;
    QStringList m_greyCoordinates;
    bool m_listItem = false;
};
