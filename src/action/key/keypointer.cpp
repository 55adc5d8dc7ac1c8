#include "keypointer.h"

void KeyPointer::press(Qt::MouseButton button, const QPoint &position)
{
    m_leftPressed = m_rightPressed = m_leftDoubleClicked = false;
    if (button == Qt::RightButton) {
        m_rightPressed = true;
    } else if (button == Qt::LeftButton) {
        m_leftPressed = true;
        m_pressPosition = position;
    }
}

void KeyPointer::doubleClick(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        m_leftDoubleClicked = true;
}

KeyPointer::Release KeyPointer::release()
{
    if (m_leftDoubleClicked) {
        m_leftDoubleClicked = false;
        return Release::DoubleClick;
    }
    if (m_leftPressed) {
        m_leftPressed = false;
        return Release::LeftClick;
    }
    if (m_rightPressed) {
        m_rightPressed = false;
        return Release::RightClick;
    }
    return Release::None;
}

bool KeyPointer::leftHeld() const { return m_leftPressed; }

QPoint KeyPointer::pressPosition() const { return m_pressPosition; }

void KeyPointer::enterDrag()
{
    m_carriesFile = false;
    m_carried = nullptr;
}

void KeyPointer::carryFile(bool link)
{
    m_carriesFile = true;
    m_fileIsLink = link;
}

bool KeyPointer::carriesFile() const { return m_carriesFile; }

bool KeyPointer::fileIsLink() const { return m_fileIsLink; }

void KeyPointer::carry(QMimeData *data) { m_carried = data; }

QMimeData *KeyPointer::carried() const { return m_carried; }

void KeyPointer::setGreyPlaceholder(bool grey) { m_greyPlaceholder = grey; }

bool KeyPointer::isGreyPlaceholder() const { return m_greyPlaceholder; }

bool KeyPointer::takeGreyPlaceholder()
{
    const bool grey = m_greyPlaceholder;
    m_greyPlaceholder = false;
    return grey;
}

bool KeyPointer::isGreyCoordinate(const QString &coordinates) const { return m_greyCoordinates.contains(coordinates); }

void KeyPointer::setListItem(bool listItem) { m_listItem = listItem; }

bool KeyPointer::isListItem() const { return m_listItem; }
