/*
 * Draws a bordered label that opens a context menu at the cursor when the right button is
 * released, provided that updating the image is allowed. The menu's single action is connected to
 * updateImage. The mouse handlers accept their events, so clicks do not travel on to the parent
 * widget.
 */
#include "ovscreensaverlabel.h"

#include "mediatext.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

OVScreensaverLabel::OVScreensaverLabel(QWidget *parent, bool canUpdateImage)
    : QLabel(parent)
    , m_canUpdateImage(canUpdateImage)
{
    setStyleSheet("QLabel { color: rgb(255, 255, 255); border: 1px solid rgb(71, 71, 71); }");
}

void OVScreensaverLabel::setCanUpdateImage(bool canUpdateImage)
{
    m_canUpdateImage = canUpdateImage;
}

void OVScreensaverLabel::updateImage() {}

void OVScreensaverLabel::showMenu()
{
    auto *menu = new QMenu;
    menu->setStyleSheet("QMenu { background-color: rgb(71, 71, 71); padding: 4px; }"
                        "QMenu::item { color: white; background-color: rgb(71, 71, 71); padding: 6px; }"
                        "QMenu::item:selected { background-color: rgb(0, 120, 255); }"
                        "QLabel { color: rgb(120, 120, 120); background-color: rgb(71, 71, 71); "
                        "padding: 6px 6px 6px 3px; }");
    QAction *change = menu->addAction(MediaText::tr("ChangeImage", "更换图像"));
    connect(change, &QAction::triggered, this, &OVScreensaverLabel::updateImage);
    // Blocks in its own event loop until the menu closes. A chosen action has been triggered by
    // then, so clearing the menu afterwards loses nothing.
    menu->exec(QCursor::pos());
    menu->clear();
    // The menu has no parent and a new one is made for each call, so it has to be released here.
    menu->deleteLater();
}

void OVScreensaverLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void OVScreensaverLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void OVScreensaverLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The permission is read at each release, so setCanUpdateImage takes effect from the next
    // click on.
    if (event->button() == Qt::RightButton && m_canUpdateImage)
        showMenu();
    event->accept();
}
