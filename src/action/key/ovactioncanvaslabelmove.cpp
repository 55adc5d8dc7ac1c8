/*
 * Moves keys by dragging, from the drag out of one key to the landing on another, through m_move.
 */
#include "ovactioncanvaslabel.h"

#include "keymove.h"

void OVActionCanvasLabel::mouseMoveEvent(QMouseEvent *event) { m_move->dragOut(event); }

// Works on the two keys given, whichever key it is called on.
void OVActionCanvasLabel::exchangeTmpDisplayData(OVActionCanvasLabel *a, OVActionCanvasLabel *b)
{
    KeyMove::exchangeTmpDisplayData(a, b);
}

void OVActionCanvasLabel::emptyAfterMove() { m_move->emptyAfterMove(); }

void OVActionCanvasLabel::handOverWith(OVActionCanvasLabel *source) { m_move->handOverWith(source); }

// The dragged action is taken by value and moved on, so the caller's own copy stays intact; the
// routine is only read.
bool OVActionCanvasLabel::addAsRoutineItem(OVActionCanvasLabel *source, const ActionData &routine, ActionData dragged)
{
    return m_move->addAsRoutineItem(source, routine, std::move(dragged));
}

void OVActionCanvasLabel::moveLegacyPictures() { m_move->moveLegacyPictures(); }

void OVActionCanvasLabel::exchangePageChangeOnEveryPage(OVActionCanvasLabel *source)
{
    m_move->exchangePageChangeOnEveryPage(source);
}

void OVActionCanvasLabel::dropMovedKey(OVActionCanvasLabel *source) { m_move->land(source); }
