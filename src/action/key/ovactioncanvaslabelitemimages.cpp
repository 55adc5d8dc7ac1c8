#include "ovactioncanvaslabel.h"

#include "keyitemimages.h"

// The pictures of the multi-action items are KeyItemImages'.

QImage OVActionCanvasLabel::searchItemImage(int n, ItemImageForm form) { return m_itemImages->search(n, form); }

QImage OVActionCanvasLabel::finishItemImage(QImage picture, int n, ItemImageForm form)
{
    return m_itemImages->finish(std::move(picture), n, form);
}

// The device picture of item index, fitted and titled; null for no such item or no picture.
QImage OVActionCanvasLabel::getMultiActionSendItemImage(int index)
{
    return index < 0 ? QImage() : m_itemImages->search(index, ItemImageForm::Send);
}

// The device picture of item index; a missing state image is replaced by the action's default
// and stored.
QImage OVActionCanvasLabel::getMultiActionItemImage(int index)
{
    return m_itemImages->search(index, ItemImageForm::Stored);
}

// The device picture of item index with its title; stores nothing.
QImage OVActionCanvasLabel::getMultiActionItemImage_DontSet(int index)
{
    return m_itemImages->search(index, ItemImageForm::DontSet);
}

// The inspector's preview of item index: a square of the key's height with rounded corners; a
// missing state image is replaced by the action's default and stored.
QPixmap OVActionCanvasLabel::getMultiActionItemPixmap(int index)
{
    return QPixmap::fromImage(m_itemImages->search(index, ItemImageForm::Preview));
}
