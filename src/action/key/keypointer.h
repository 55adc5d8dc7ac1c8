#pragma once

#include <QPoint>
#include <QStringList>
#include <Qt>

class QMimeData;

// The key's mouse and drag state: which button went down and where, and what a drag over the key carries.
class KeyPointer
{
public:
    // What a button release completes.
    enum class Release { None, DoubleClick, LeftClick, RightClick };

    // A button went down: the last press and double click are forgotten; a left press remembers where.
    void press(Qt::MouseButton button, const QPoint &position);
    void doubleClick(Qt::MouseButton button);
    // The release of the press or double click: what it completes, which is then forgotten.
    Release release();
    // Whether the left button is down on the key, and where it went down (a drag starts from there).
    bool leftHeld() const;
    QPoint pressPosition() const;

    // A drag entered: it carries nothing the key takes yet.
    void enterDrag();
    // The drag carries a file or folder, or a link to one (opened as it stands).
    void carryFile(bool link);
    bool carriesFile() const;
    bool fileIsLink() const;
    // The drag carries a library action or a moved key; null for none.
    void carry(QMimeData *data);
    QMimeData *carried() const;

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
    bool m_leftPressed = false;
    bool m_rightPressed = false;
    bool m_leftDoubleClicked = false;
    QPoint m_pressPosition;
    bool m_carriesFile = false;
    bool m_fileIsLink = false;
    QMimeData *m_carried = nullptr;
    bool m_greyPlaceholder = false;
    QStringList m_greyCoordinates;
    bool m_listItem = false;
};
