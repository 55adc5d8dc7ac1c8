#include "ovactioncanvaslabel.h"

#include "builtinimagenames.h"
#include "imagestruct.h"
#include "keyanimation.h"
#include "keybackgrounddoors.h"
#include "keybuiltinnames.h"
#include "keycarousel.h"
#include "keycustomimages.h"
#include "keydevicecommands.h"
#include "keyface.h"
#include "keyhandover.h"
#include "keyimagenames.h"
#include "keypicturecomposer.h"
#include "keypicturedecoration.h"
#include "keypicturefit.h"
#include "keyplacement.h"
#include "keypluginpictures.h"
#include "keypress.h"
#include "keypresseffect.h"
#include "keyrecord.h"
#include "keystatepicture.h"
#include "keytitles.h"
#include "keytitlestyle.h"
#include "motiongraphtipsdialog.h"

#include <QEvent>
#include <QThread>

void OVActionCanvasLabel::tryToRemoveOldImage() { m_imageNames->removeOldStateFile(QStringLiteral("Image")); }

void OVActionCanvasLabel::tryToRemoveOldBackGroundImage()
{
    m_imageNames->removeOldStateFile(QStringLiteral("backGroundImage"));
}

void OVActionCanvasLabel::setbackGroundImage(const QString &name) { m_imageNames->setBackgroundImage(name); }

bool OVActionCanvasLabel::canResetImage() { return m_imageNames->canReset(); }

QString OVActionCanvasLabel::getDeviceUUIDAndSerialNumber() const
{
    return getCurrentDevice() ? getCurrentDeviceUUID() + m_placement->serialNumber() : QString();
}

int OVActionCanvasLabel::getCurrentPags() const { return m_builtinNames->pagePlace(); }

// Runs a change of the key's stored data on the key's own thread: composition may run elsewhere.
void OVActionCanvasLabel::onKeyThread(std::function<void()> change)
{
    if (QThread::currentThread() == thread())
        change();
    else
        QMetaObject::invokeMethod(this, std::move(change), Qt::QueuedConnection);
}

QImage OVActionCanvasLabel::getThisImage(bool withFrame) { return m_composer->picture(withFrame); }

void OVActionCanvasLabel::updateThisPixmap() { m_composer->refresh(); }

void OVActionCanvasLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    m_composer->refreshMissed();
}

QImage OVActionCanvasLabel::getTmpDisplayImage(const QByteArray &bytes, int item)
{
    return m_pictureFit->temporary(bytes, item);
}

QImage OVActionCanvasLabel::getTmpDisplayImage(const QImage &image) { return m_pictureFit->animationFrame(image); }

QPixmap OVActionCanvasLabel::getTmpDisplayPixmap(const QByteArray &bytes)
{
    return m_pictureFit->temporaryPixmap(bytes);
}

QPixmap OVActionCanvasLabel::getPluginRemovedPixmap()
{
    return QPixmap::fromImage(m_pictureFit->pluginRemovedImage());
}

QImage OVActionCanvasLabel::getPluginRemovedImage() { return m_pictureFit->pluginRemovedImage(); }

int OVActionCanvasLabel::getMultimediaActionIndex(int index) const { return m_builtinNames->actionIndex(index); }

void OVActionCanvasLabel::changeDeviceImage(QString &image, const QString &actionUUID)
{
    m_builtinNames->applyDeviceVariant(image, actionUUID);
}

void OVActionCanvasLabel::getProcessImage(QString &image, const QString &actionUUID, int item)
{
    m_builtinNames->applyRules(image, actionUUID, item);
}

// The cached variant of the picture (the record's); nothing shows it.
QImage OVActionCanvasLabel::getOptimizedImage(bool device) { return m_record->optimizedImage(device); }

QString OVActionCanvasLabel::generateCacheKey(bool device) const { return m_composer->variantKey(device); }

QImage OVActionCanvasLabel::getCachedImage(const QString &key) const { return m_record->cachedImage(key); }

void OVActionCanvasLabel::cacheImage(const QString &key, const QImage &picture) { m_record->cacheImage(key, picture); }

QImage OVActionCanvasLabel::getBaseImage(bool device) { return m_composer->baseImage(device); }

QImage OVActionCanvasLabel::getSpecialActionImage(bool device) { return m_composer->specialPicture(device, true); }

QImage OVActionCanvasLabel::adjustImageSize(const QImage &picture) { return m_pictureFit->adjust(picture); }

bool OVActionCanvasLabel::isLargeButtonDevice() const { return m_pictureFit->isLargeButtonDevice(); }

QSize OVActionCanvasLabel::getDeviceSize() { return m_pictureFit->deviceSize(); }

QImage OVActionCanvasLabel::loadImageFromPath(const QString &path) { return m_statePicture->load(path); }

QImage OVActionCanvasLabel::loadEncryptedImage(const QString &path) { return KeyStatePicture::loadScrambled(path); }

QString OVActionCanvasLabel::getImage(int state, bool followIndex, int item)
{
    return m_imageNames->image(state, followIndex, item);
}

void OVActionCanvasLabel::setImage(const QString &name) { m_imageNames->setImage(name); }

void OVActionCanvasLabel::resetImage() { m_imageNames->reset(); }

bool OVActionCanvasLabel::isReturnGrey() const { return m_builtinNames->drawnGrey(); }

QString OVActionCanvasLabel::getMultimediaActionImage(int actionIndex) const
{
    return m_builtinNames->multimedia(actionIndex);
}

int OVActionCanvasLabel::getDeviceBrightnessActionIndex(int index) const { return m_builtinNames->actionIndex(index); }

QString OVActionCanvasLabel::getDeviceBrightnessActionImage(int actionIndex) const
{
    return m_builtinNames->deviceBrightness(actionIndex);
}

QString OVActionCanvasLabel::getSystemvolumeActionImage() const { return m_builtinNames->systemVolume(); }

QString OVActionCanvasLabel::getDevicePageChangeActionImage() const { return m_builtinNames->pageChange(); }

QString OVActionCanvasLabel::getSwitchProfileActionImage(int index) const { return m_builtinNames->switchProfile(index); }

// The pictures of the multi-action items are KeyStatePicture's.

// The device picture of item index, fitted and titled; null for no such item or no picture.
QImage OVActionCanvasLabel::getMultiActionSendItemImage(int index)
{
    return index < 0 ? QImage() : m_statePicture->item(index, KeyStatePicture::ItemForm::Send);
}

// The device picture of item index; a missing state image is replaced by the action's default
// and stored.
QImage OVActionCanvasLabel::getMultiActionItemImage(int index)
{
    return m_statePicture->item(index, KeyStatePicture::ItemForm::Stored);
}

// The device picture of item index with its title; stores nothing.
QImage OVActionCanvasLabel::getMultiActionItemImage_DontSet(int index)
{
    return m_statePicture->item(index, KeyStatePicture::ItemForm::DontSet);
}

// The inspector's preview of item index: a square of the key's height with rounded corners; a
// missing state image is replaced by the action's default and stored.
QPixmap OVActionCanvasLabel::getMultiActionItemPixmap(int index)
{
    return QPixmap::fromImage(m_statePicture->item(index, KeyStatePicture::ItemForm::Preview));
}

// The key's picture files are KeyCustomImages'.

QString OVActionCanvasLabel::getCustomImagesAbsolutePath(const QString &name)
{
    return m_customImages->absolutePath(name);
}

QString OVActionCanvasLabel::getOldCustomImagesAbsolutePath(const QString &name) const
{
    return m_customImages->legacyPath(name);
}

void OVActionCanvasLabel::deleteReplacedImage(const QString &name, bool onlyStored)
{
    m_customImages->deleteReplaced(name, onlyStored);
}

void OVActionCanvasLabel::removeCustomImages() { m_customImages->removeAll(); }

FileInformation OVActionCanvasLabel::getFileInformation(const QString &path) const
{
    return FileInformation::getFileInformation(path);
}

// Pictures a plugin puts on a key for a while, and the whole screen a plugin fills.

void OVActionCanvasLabel::setTmpDisplayImageData(const QByteArray &data)
{
    m_pluginPictures->setDisplayImageData(data, m_placement->model());
}

void OVActionCanvasLabel::setMultiActionTmpDisplayImageData(const QString &context, const QByteArray &data)
{
    m_pluginPictures->setItemImageData(context, data);
}

QByteArray OVActionCanvasLabel::getMultiActionTmpDisplayImageData(const QString &context) const
{
    return m_pluginPictures->itemImageData(context);
}

void OVActionCanvasLabel::setTmpBackgroundImage(const QImage &image) { m_pluginPictures->setBackgroundImage(image); }

void OVActionCanvasLabel::setActionFullScreen(const QString &dataUri) { m_handOver->sendFullScreen(dataUri); }

// The key's animated picture is KeyAnimation's.

void OVActionCanvasLabel::tryToStartMotionGraphMovie() { m_animation->start(); }

void OVActionCanvasLabel::Tovrin75TryToStartMotionGraphMovie() { m_animation->startOnCardStrip(); }

void OVActionCanvasLabel::tryToStartMotionGraphMovie(QString image) { m_animation->startPluginImage(image); }

void OVActionCanvasLabel::tryToStopMotionGraphMovie() { m_animation->stop(); }

bool OVActionCanvasLabel::isMotionGraph() const { return m_animation->isPlaying(); }

void OVActionCanvasLabel::startMotionGraphFrames(QMovie *movie) { m_animation->startFrames(movie); }

void OVActionCanvasLabel::onMotionGraphFrameTick(int interval) { m_animation->onFrameTick(interval); }

void OVActionCanvasLabel::onTovrin75MotionGraphFrameTick(int interval) { m_animation->onCardStripFrameTick(interval); }

void OVActionCanvasLabel::onMotionGraphTimerTimeout() { m_animation->onTimerTimeout(); }

void OVActionCanvasLabel::showQueryMotionGraphTipsDialog() { MotionGraphTipsDialog::showOnce(); }

// Press effects of the full-screen models are KeyPressEffect's; the windows that pick them are the
// background doors'.

void OVActionCanvasLabel::onKeyDown(bool pressed)
{
    m_press->setKeyDown(pressed);
    m_pressEffect->keyChanged(pressed);
}

QMovie *OVActionCanvasLabel::getBackgroundMotionGraphMovie() const { return m_pressEffect->movie(); }
QRecursiveMutex *OVActionCanvasLabel::getMotionEffectMutex() { return m_pressEffect->mutex(); }
int OVActionCanvasLabel::getMotionGraphModeAllorKey() const { return m_pressEffect->modeAllOrKey(); }

void OVActionCanvasLabel::onSelectMotionEffectsLib() { m_backgroundDoors->openMotionEffectsLibrary(); }

void OVActionCanvasLabel::onMotionGraphSetSelected(const QString &path, int randomMode, int allOrKey, bool useAllKey)
{
    m_pressEffect->takeLibraryPick(path, randomMode, allOrKey, useAllKey);
}

void OVActionCanvasLabel::WistelCapVedio() { m_backgroundDoors->openCaptureTool(); }

QString OVActionCanvasLabel::getMotionEffectFileName() { return m_pressEffect->fileName(); }

void OVActionCanvasLabel::onSelectMotionEffects() { m_pressEffect->chooseFile(); }

void OVActionCanvasLabel::onResetMotionEffectsAction() { m_pressEffect->reset(); }

// The carousel's display is KeyCarousel's.

void OVActionCanvasLabel::PlayPerformMultiActionLunBo() { m_carousel->makeTimer(); }

bool OVActionCanvasLabel::isCarouselRunning() const { return m_carousel->isRunning(); }

void OVActionCanvasLabel::tryToStartDisplayLunbo() { m_carousel->startTimer(); }

void OVActionCanvasLabel::tryToStopDisplayLunbo() { m_carousel->stopTimer(); }

void OVActionCanvasLabel::releaseCarouselTimer() { m_carousel->releaseTimer(); }

bool OVActionCanvasLabel::hasCarouselTimer() const { return m_carousel->hasTimer(); }

void OVActionCanvasLabel::restartCarousel() { m_carousel->restart(); }

// The device background doors of a key are KeyBackgroundDoors'.

void OVActionCanvasLabel::onSelectBackgroundLib() { m_backgroundDoors->openBackgroundLibrary(); }

void OVActionCanvasLabel::ShowCapImage() { m_backgroundDoors->openEditor(); }

void OVActionCanvasLabel::ShowCapShotScreen() { m_backgroundDoors->openScreenSelection(false); }

void OVActionCanvasLabel::ShowReCordVedio() { m_backgroundDoors->openScreenSelection(true); }

void OVActionCanvasLabel::ClearLoactionImage() { m_backgroundDoors->resetLocation(); }

void OVActionCanvasLabel::ClearCapImage() { m_backgroundDoors->resetBackground(); }

void OVActionCanvasLabel::clearThisPixmap() { m_deviceCommands->clearPicture(); }

QString OVActionCanvasLabel::getTitle(int state, int item) const { return m_titles->title(state, item); }
QString OVActionCanvasLabel::getName(int state) const { return m_titles->name(state); }
bool OVActionCanvasLabel::getShowTitleState(int state, int item) const { return m_titles->showTitle(state, item); }
QColor OVActionCanvasLabel::getTitleColor(int state, int item) const { return m_titles->colour(state, item); }
QString OVActionCanvasLabel::getTitleAlignment(int state, int item) const { return m_titles->alignment(state, item); }

QString OVActionCanvasLabel::getTitleFontFramily(int state, int item) const
{
    return m_titles->fontFamily(state, item);
}

bool OVActionCanvasLabel::getTitleBoldState(int state, int item) const { return m_titles->bold(state, item); }
bool OVActionCanvasLabel::getTitleItalicState(int state, int item) const { return m_titles->italic(state, item); }
int OVActionCanvasLabel::getTitleFontSize(int state, int item) const { return m_titles->fontSize(state, item); }

bool OVActionCanvasLabel::getTitleUnderlineState(int state, int item) const
{
    return m_titles->underline(state, item);
}

bool OVActionCanvasLabel::userTitleEnabled() const { return m_titles->userTitleEnabled(); }

void OVActionCanvasLabel::setTitle(const QString &title) { m_titles->setTitle(title); }
void OVActionCanvasLabel::setShowTitleState(const Qt::CheckState &hidden)
{
    m_titles->setShowTitle(hidden != Qt::Checked);
}

void OVActionCanvasLabel::setShowTitleState(bool show) { m_titles->setShowTitle(show); }
void OVActionCanvasLabel::setTitleColor(const QColor &colour) { m_titles->setColour(colour); }
void OVActionCanvasLabel::setTitleAlignment(int alignment) { m_titles->setAlignment(alignment); }
void OVActionCanvasLabel::setTitleAlignment(const QString &alignment) { m_titles->setAlignment(alignment); }
void OVActionCanvasLabel::setTitleFontFramily(const QString &family) { m_titles->setFontFamily(family); }
void OVActionCanvasLabel::setTitleBoldState(bool bold) { m_titles->setBold(bold); }
void OVActionCanvasLabel::setTitleItalicState(bool italic) { m_titles->setItalic(italic); }
void OVActionCanvasLabel::setTitleFontSize(int size) { m_titles->setFontSize(size); }
void OVActionCanvasLabel::setTitleUnderlineState(bool underline) { m_titles->setUnderline(underline); }

void OVActionCanvasLabel::setTitleStyle(const Qt::CheckState &showTitle, int alignment, const QString &fontFamily,
                                        int fontSize, bool bold, bool italic, bool underline, const QColor &colour)
{
    m_titles->setStyle(showTitle != Qt::Checked, alignment, fontFamily, fontSize, bold, italic, underline, colour);
}

void OVActionCanvasLabel::deleteTitleStyle() { m_titles->deleteStyle(); }

void OVActionCanvasLabel::drawSpecifyTextToImage(QImage &image, const QString &text, bool, int item)
{
    m_decoration->drawText(image, text, item);
}

void OVActionCanvasLabel::drawTextToImage(QImage &image, bool, int item)
{
    m_decoration->drawDeviceTitle(image, item);
}

void OVActionCanvasLabel::drawTextToPixmap(QPixmap &pixmap, bool) { m_decoration->drawPreviewTitle(pixmap); }

void OVActionCanvasLabel::progressBar(QImage &picture, const QString &actionType, int item)
{
    m_decoration->drawLevelBar(picture, actionType, item);
}

void OVActionCanvasLabel::paintEvent(QPaintEvent *event)
{
    if (!m_face->paint())
        QLabel::paintEvent(event);
}

void OVActionCanvasLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    m_face->changed(event->type());
}

void OVActionCanvasLabel::changeStyles(bool selected) { m_face->changeStyles(selected); }

void OVActionCanvasLabel::setHostedItem(bool hosted) { m_face->setHostedItem(hosted); }
bool OVActionCanvasLabel::isHostedItem() const { return m_face->isHostedItem(); }
qreal OVActionCanvasLabel::getKeypadBorderWidth() const { return m_face->keypadBorderWidth(); }
qreal OVActionCanvasLabel::getKeypadCornerRadius() const { return m_face->keypadCornerRadius(); }
qreal OVActionCanvasLabel::getKnobCornerRadius() const { return m_face->knobCornerRadius(); }

void OVActionCanvasLabel::setGridGap(int gap) { m_face->setGridGap(gap); }
void OVActionCanvasLabel::setGround(std::function<void(QPainter &)> ground) { m_face->setGround(std::move(ground)); }
void OVActionCanvasLabel::setStripGap(int gap) { m_face->setStripGap(gap); }

void OVActionCanvasLabel::setKeypadBackgroundPixmap(const QPixmap &picture)
{
    m_face->setKeypadBackgroundPixmap(picture);
}

void OVActionCanvasLabel::setKnobBackgroundPixmap(const QPixmap &picture)
{
    m_face->setKnobBackgroundPixmap(picture);
}

// The key's device record as it stands and, while the hardware key is held, its pressed look
// (keyrecord.cpp).

ImageStruct OVActionCanvasLabel::getThisImageDataStruct(QImage *out) { return m_record->currentRecord(out); }

ImageStruct OVActionCanvasLabel::getThisScaledImageDataStruct(QImage *) { return m_record->pressedRecord(); }

QImage OVActionCanvasLabel::changeDeviceScaledImage() { return m_record->holdPicture(); }

// What shapes the key's composed picture, and the remembered picture while none of it changed
// (keyrecord.cpp).

QImage OVActionCanvasLabel::currentImage(bool withFrame) { return m_composer->current(withFrame); }

// The key picture's device record, its hand-over and the marks (keyrecord.cpp), and its canvas
// picture (keypicturecomposer.cpp).

int OVActionCanvasLabel::getImageMaxDataSize(int limit) const { return m_record->maxDataSize(limit); }

ImageStruct OVActionCanvasLabel::getThisImageDataStruct(QImage &picture) { return m_record->record(picture); }

void OVActionCanvasLabel::sendThisPixmap() { m_record->send(nullptr); }

void OVActionCanvasLabel::sendThisPixmap(QImage &image) { m_record->send(&image); }

void OVActionCanvasLabel::SendWarnOrOk(bool warn, bool ok) { m_record->showMarks(warn, ok); }

bool OVActionCanvasLabel::isAlertMarked() const { return m_record->isAlertMarked(); }

bool OVActionCanvasLabel::isOkMarked() const { return m_record->isOkMarked(); }

void OVActionCanvasLabel::clearThisImgStatus() { m_record->clearMarks(); }

bool OVActionCanvasLabel::isMarkBusy() const { return m_record->isMarkBusy(); }

void OVActionCanvasLabel::setMarkBusy(bool busy) { m_record->setMarkBusy(busy); }

void OVActionCanvasLabel::clearAllPixmap() { m_record->clearDevice(); }

QPixmap OVActionCanvasLabel::getThisPixmap() { return m_composer->canvasPicture(); }
