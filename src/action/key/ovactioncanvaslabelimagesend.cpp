/*
 * Hands the key's picture to its device as a record and manages the warning and OK marks, both
 * through m_record. The picture for the canvas comes separately from m_canvasPicture.
 */
#include "ovactioncanvaslabel.h"

#include "keycanvaspicture.h"
#include "keyrecord.h"

// The key picture's device record, its hand-over and the marks (keyrecord.cpp), and its canvas
// picture (keycanvaspicture.cpp).

int OVActionCanvasLabel::getImageMaxDataSize(int limit) const { return m_record->maxDataSize(limit); }

int OVActionCanvasLabel::recordCap() const { return m_record->recordCap(); }

// Takes a modifiable reference, so a temporary image cannot be passed and the caller's picture may
// be altered.
ImageStruct OVActionCanvasLabel::getThisImageDataStruct(QImage &picture) { return m_record->record(picture); }

// The null pointer says that no picture was supplied; the overload below passes the caller's image
// by address instead. Animated frames are sent through this form.
void OVActionCanvasLabel::sendThisPixmap() { m_record->send(nullptr); }

void OVActionCanvasLabel::sendThisPixmap(QImage &image) { m_record->send(&image); }

// Both marks go in one call; clearThisImgStatus takes them off again.
void OVActionCanvasLabel::SendWarnOrOk(bool warn, bool ok) { m_record->showMarks(warn, ok); }

bool OVActionCanvasLabel::isAlertMarked() const { return m_record->isAlertMarked(); }

bool OVActionCanvasLabel::isOkMarked() const { return m_record->isOkMarked(); }

void OVActionCanvasLabel::clearThisImgStatus() { m_record->clearMarks(); }

bool OVActionCanvasLabel::isMarkBusy() const { return m_record->isMarkBusy(); }

void OVActionCanvasLabel::setMarkBusy(bool busy) { m_record->setMarkBusy(busy); }

void OVActionCanvasLabel::clearAllPixmap() { m_record->clearDevice(); }

QPixmap OVActionCanvasLabel::getThisPixmap() { return m_canvasPicture->picture(); }
