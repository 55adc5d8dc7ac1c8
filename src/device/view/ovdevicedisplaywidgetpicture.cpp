#include "ovdevicedisplaywidget.h"

#include "backgroundeditors.h"
#include "ovactioncanvaslabel.h"
#include "viewbackground.h"
#include "viewbackgroundsender.h"
#include "viewcardstrip.h"
#include "viewconnectionhelp.h"
#include "viewdevices.h"
#include "viewdirectionbuttons.h"
#include "viewinteractivebackground.h"
#include "viewkeyboard.h"
#include "viewkeyboardweb.h"
#include "viewkeypadpacks.h"
#include "viewkeys.h"
#include "viewmodes.h"
#include "viewpicture.h"
#include "viewtouchcoordinates.h"
#include "viewtouchstrip.h"

#include <QTime>

// The model's picture (viewpicture.h), its keys (viewkeys.h) and the device-help button (viewconnectionhelp.h).

// Builds the model's picture once, right after construction: its keys, panels and page bar.
void OVDeviceDisplayWidget::initWidget(const QString &model, DisplayDirection direction)
{
    m_picture->build(model, direction);
}

// The connected device needs no help button.
void OVDeviceDisplayWidget::hideConnectionHelp() { m_help->hide(); }
OVActionCanvasLabel *OVDeviceDisplayWidget::createPictureKey(QWidget *parent, int location, const QSize &size,
                                                             const QString &kind)
{
    return m_keys->create(parent, location, size, kind, m_device->current());
}

void OVDeviceDisplayWidget::connectPictureKey(OVActionCanvasLabel *key) { m_keys->connectPageSignals(key); }
void OVDeviceDisplayWidget::appendPictureKey(OVActionCanvasLabel *key) { m_keys->append(key); }

OVDeviceDisplayWidget::DisplayDirection OVDeviceDisplayWidget::getDisplayDirection() const { return m_displayDirection; }
void OVDeviceDisplayWidget::setDisplayDirection(DisplayDirection direction) { m_displayDirection = direction; }
QColor OVDeviceDisplayWidget::getKnobBackgroundColor() const { return m_knobBackgroundColor; }
QList<OVLightKnoLabel *> OVDeviceDisplayWidget::getLightKnobLabels() const { return m_lightKnobs; }
void OVDeviceDisplayWidget::appendLightKnobLabel(OVLightKnoLabel *knob) { m_lightKnobs.append(knob); }

void OVDeviceDisplayWidget::showEvent(QShowEvent *event)
{
    m_help->viewShown(true);
    QWidget::showEvent(event);
}

// A view shown again starts from its keys' own state.
void OVDeviceDisplayWidget::hideEvent(QHideEvent *event)
{
    restoreKeyControllers();
    m_help->viewShown(false);
    QWidget::hideEvent(event);
}

void OVDeviceDisplayWidget::restoreKeyControllers() { m_keys->restoreControllers(); }
void OVDeviceDisplayWidget::sendStripPicture(const QImage &picture) { m_backgroundSender->sendStripPicture(picture); }

// The view's backgrounds: the record and its hand-over, the sends to the device, the interactive
// background; the work is the parts'.

// The screen tools' hand-over of a recording or a screenshot for the background editor.
void OVDeviceDisplayWidget::openBackgroundEditor(OVDevice *device, const QString &path, std::optional<bool> isTop)
{
    BackgroundEditors::openEditor(this, device, path, isTop);
}

// Pictures, clears and video frames to the device.

QByteArray OVDeviceDisplayWidget::constructImageData_BackGround(QImage &image, int x, int y, QByteArray &encoded,
                                                                 int area, bool png) const
{
    return m_backgroundSender->constructImageData(image, x, y, encoded, area, png);
}

void OVDeviceDisplayWidget::SendTouchbarData(QImage &image, float x, float y, bool area, OVDevice *device)
{
    m_backgroundSender->sendTouchbarPicture(image, x, y, area, device);
}

void OVDeviceDisplayWidget::SendData2Dev_BackGround(QImage &picture, float x, float y, bool upper, OVDevice *device)
{
    m_backgroundSender->sendPicture(picture, x, y, upper, device);
}

void OVDeviceDisplayWidget::SendClear_BackGround(int area, OVDevice *device)
{
    m_backgroundSender->sendClear(area, device);
}

void OVDeviceDisplayWidget::sendBackgroundFrame(const QImage &frame, float x, float y, OVDevice *device)
{
    emit sigSendData2Dev_Vedio(frame, x, y, device);
}

void OVDeviceDisplayWidget::onSendData2Dev_Vedio(QImage image, float x, float y, OVDevice *device)
{
    m_backgroundSender->sendFrame(image, x, y, device);
}

VideoDecoderThread *OVDeviceDisplayWidget::startBackgroundVideo(const QString &path, int area,
                                                                 const VedioFloatPair &layout)
{
    return m_backgroundSender->startVideo(path, area, layout);
}

VideoDecoderThread *OVDeviceDisplayWidget::getVideoDecoder(int area) const { return m_backgroundSender->decoder(area); }
// The backgroundVideoPlaying property: while a background video plays on the device, on slow links
// only ten animated keys move.
bool OVDeviceDisplayWidget::isBackgroundVideoPlaying() const { return m_backgroundSender->isVideoPlaying(); }

void OVDeviceDisplayWidget::StopVideoDecoderThreadAndDelete(bool upper)
{
    m_backgroundSender->stopVideo(upper ? 1 : 0);
}

void OVDeviceDisplayWidget::StopVideoDecoderThreadAndDeleteFull() { m_backgroundSender->stopWholeVideo(); }
void OVDeviceDisplayWidget::clearFrameQueue() { m_backgroundSender->clearFrameQueue(); }

// The Pestow group's background sender.

// The Pestow group's background sender; the key calls motionEffectKeyChanged.
void OVDeviceDisplayWidget::backgroundThreadRun() { m_backgroundSender->startFrameSender(); }

void OVDeviceDisplayWidget::setBackgroundClock(std::function<QTime()> clock)
{
    m_backgroundSender->setClock(std::move(clock));
}

void OVDeviceDisplayWidget::onAddImageBackGroundTread(QImage image, float x, float y, OVDevice *)
{
    m_backgroundSender->enqueuePicture(image, x, y);
}

QImage OVDeviceDisplayWidget::specialEffectFunction(const QImage &picture)
{
    return m_backgroundSender->specialEffect(picture);
}

void OVDeviceDisplayWidget::motionEffectKeyChanged(QObject *key, bool pressed)
{
    m_backgroundSender->keyChanged(qobject_cast<OVActionCanvasLabel *>(key), pressed);
}

// The record, its clears and its hand-over.

QString OVDeviceDisplayWidget::SaveVedioJson_FullScreen(VedioFloatPair layout, QString source, QString sourceName)
{
    return m_background->saveWholeVideo(layout, source, sourceName);
}

QString OVDeviceDisplayWidget::SaveVedioJson(VedioFloatPair layout, QString source, QString sourceName, bool upper)
{
    return m_background->saveVideo(layout, source, sourceName, upper);
}

bool OVDeviceDisplayWidget::SaveVedioJson_Image(VedioFloatPair_IMAGE position, QPixmap upperUi, QPixmap lowerUi,
                                                QImage devicePicture, QImage shownCrop, QString sourceName,
                                                bool keysArea, bool whole, bool isVideo)
{
    return m_background->savePicture(position, upperUi, lowerUi, devicePicture, shownCrop, sourceName, keysArea, whole,
                                      isVideo);
}

void OVDeviceDisplayWidget::ClearVedioAndStaticBackGroundJsonAndUI(bool upper) { m_background->clearArea(upper); }
void OVDeviceDisplayWidget::ClearVedioAndStaticBackGroundFullData() { m_background->clearBothAreas(); }
void OVDeviceDisplayWidget::ClearVedioBackGroundFull() { m_background->clearWholeVideo(); }
void OVDeviceDisplayWidget::resetBackground(int clearDelayMs) { m_background->reset(clearDelayMs); }

void OVDeviceDisplayWidget::setTouchBarBackground(const QImage &picture)
{
    m_background->setTouchBarBackground(picture);
}

void OVDeviceDisplayWidget::setCardStripBackground(const QImage &picture)
{
    m_background->setCardStripBackground(picture);
}

void OVDeviceDisplayWidget::updateYabbetProTouchBarBackground() { m_background->sendTouchBarBackground(); }
void OVDeviceDisplayWidget::UpDateBackGroundUI_Send2Dev() { m_background->handOverPictures(); }
void OVDeviceDisplayWidget::UpDateBackGroundVedio_Send2Dev() { m_background->handOverVideos(); }
void OVDeviceDisplayWidget::setBackgroundApplyBusy(bool busy) { m_background->setApplyBusy(busy); }
bool OVDeviceDisplayWidget::isBackgroundApplyBusy() const { return m_background->isApplyBusy(); }

void OVDeviceDisplayWidget::scheduleBackgroundHandOver(int stillDelayMs)
{
    m_background->scheduleHandOver(stillDelayMs);
}

void OVDeviceDisplayWidget::setPluginBackGroundDisplayWidget(const QImage &picture)
{
    m_background->showPluginPicture(picture);
}

void OVDeviceDisplayWidget::cleanPluginBackGroundDisplayWidget() { m_background->cleanPluginPicture(); }

OVDeviceBackGroundDisplayWidget *OVDeviceDisplayWidget::getBackGroundDisplayWidget() const
{
    return m_background->layer();
}

void OVDeviceDisplayWidget::setBackGroundDisplayWidget(OVDeviceBackGroundDisplayWidget *layer)
{
    m_background->setLayer(layer);
}

// The interactive background.

OVActionCanvasLabel *OVDeviceDisplayWidget::getInteractiveBackgroundLabel() { return m_interactiveBackground->key(); }
void OVDeviceDisplayWidget::deleteActionInteractiveBackgroundLabel() { m_interactiveBackground->deleteAction(); }
void OVDeviceDisplayWidget::performActionInteractiveBackgroundLabel() { m_interactiveBackground->perform(); }

void OVDeviceDisplayWidget::performActionOneInteractiveBackgroundLabel()
{
    m_interactiveBackground->performWhenConnected();
}

void OVDeviceDisplayWidget::setInteractiveBackgroundRetry(int intervalMs,
                                                          std::function<bool(const QString &)> pluginConnected)
{
    m_interactiveBackground->setRetry(intervalMs, std::move(pluginConnected));
}

// The keyboard families (viewkeyboard.h) and their keyboard pages (viewkeyboardweb.h).

int OVDeviceDisplayWidget::ledBrightness() const { return m_keyboard->ledBrightness(); }
void OVDeviceDisplayWidget::setLedBrightness(int value) { m_keyboard->setLedBrightness(value); }
int OVDeviceDisplayWidget::ledMode() const { return m_keyboard->ledMode(); }
void OVDeviceDisplayWidget::setLedMode(int value) { m_keyboard->setLedMode(value); }
int OVDeviceDisplayWidget::ledSpeed() const { return m_keyboard->ledSpeed(); }
void OVDeviceDisplayWidget::setLedSpeed(int value) { m_keyboard->setLedSpeed(value); }

bool OVDeviceDisplayWidget::hasHeader(const QByteArray &data, int maxBytes)
{
    return ViewKeyboard::hasHeader(data, maxBytes);
}

QMap<QString, QString> OVDeviceDisplayWidget::parseSingleLineDevCfg(const QString &line)
{
    return ViewKeyboard::parseSingleLineDevCfg(line);
}

void OVDeviceDisplayWidget::setSystemChoiceBox(std::function<QComboBox *()> box)
{
    ViewKeyboard::setSystemChoiceBox(std::move(box));
}

void OVDeviceDisplayWidget::setKeyboardIndices(int layout, int system) { m_keyboard->setKeyboardIndices(layout, system); }
void OVDeviceDisplayWidget::onOSComboxIndexChanged(int index, bool) { m_keyboard->chooseSystem(index); }
void OVDeviceDisplayWidget::ControlqWincMac(bool windows) { m_keyboard->showReportedSystem(windows); }

void OVDeviceDisplayWidget::applySystemReport(const QList<int> &values, bool windows)
{
    m_keyboard->applySystemReport(values, windows);
}

QList<int> OVDeviceDisplayWidget::systemReportValues() const { return m_keyboard->systemReportValues(); }
bool OVDeviceDisplayWidget::isHostWindows() const { return m_keyboard->isHostWindows(); }
void OVDeviceDisplayWidget::UpDateWincMac(bool noFallback) { m_keyboard->sendChosenSystem(noFallback); }

void OVDeviceDisplayWidget::switchKeyboardPicture() { m_keyboard->switchPicture(); }
bool OVDeviceDisplayWidget::isKeyboardPictureWidened() const { return m_keyboard->isPictureWidened(); }

void OVDeviceDisplayWidget::addLampControlCommand_SETLB(const QList<unsigned char> &values)
{
    m_keyboard->sendLightStripCommand(values);
}

void OVDeviceDisplayWidget::setWebPageLookup(std::function<QWebSocket *(OVDeviceDisplayWidget *)> lookup)
{
    ViewKeyboardWeb::setWebPageLookup(std::move(lookup));
}

void OVDeviceDisplayWidget::setCurrentViewLookup(std::function<OVDeviceDisplayWidget *()> lookup)
{
    ViewKeyboardWeb::setCurrentViewLookup(std::move(lookup));
}

void OVDeviceDisplayWidget::setKeycapSkinPictures(std::function<QStringList()> pictures)
{
    ViewKeyboardWeb::setKeycapSkinPictures(std::move(pictures));
}

void OVDeviceDisplayWidget::setInspectorShown(std::function<void(bool)> shown)
{
    ViewKeyboardWeb::setInspectorShown(std::move(shown));
}

void OVDeviceDisplayWidget::updateSibrowproWebMode(const ProfileInformation &info) { m_keyboardWeb->updateWebMode(info); }
bool OVDeviceDisplayWidget::isWebModeActive() const { return m_keyboardWeb->isWebModeActive(); }
bool OVDeviceDisplayWidget::isSendWeb(const QByteArray &data) { return ViewKeyboardWeb::isSendWeb(data); }

void OVDeviceDisplayWidget::updateKeyBoardWeb() { m_keyboardWeb->showWebPage(); }
void OVDeviceDisplayWidget::RestoreDefaultKeyBoardWeb() { m_keyboardWeb->showPicture(); }
void OVDeviceDisplayWidget::UpDateKeyBoardSkinLabel() { m_keyboardWeb->updateSkinKeys(); }
// Kept for the keycap style's callers; it has nothing to do.
void OVDeviceDisplayWidget::UpDateSettingSkinCap() {}
void OVDeviceDisplayWidget::UpDateKeyBoardAddPageLabelControl() { m_keyboardWeb->updateAddPageControl(); }

void OVDeviceDisplayWidget::onComboxIdxChanged(int, const QString &, const QString &)
{
    m_keyboardWeb->keycapStyleChanged();
}

bool OVDeviceDisplayWidget::addWebRequiredCommand(const QByteArray &command)
{
    return m_keyboardWeb->addWebRequiredCommand(command);
}

QList<QByteArray> OVDeviceDisplayWidget::webRequiredCommands() const { return m_keyboardWeb->webRequiredCommands(); }

// Keycap packs from the store (viewkeypadpacks.h).

void OVDeviceDisplayWidget::tickMessageError(const QString &title, const QString &content)
{
    m_keypadPacks->showError(title, content);
}

void OVDeviceDisplayWidget::onAddKeyPadPack(const QString &keypad, const QString &name)
{
    m_keypadPacks->add(keypad, name);
}

// Display modes: the work is the modes part's.

ViewModes &OVDeviceDisplayWidget::modes() { return *m_modes; }

// The screensaver, GIF and PLENVAR upload windows of the view.
DeviceMediaWindows *OVDeviceDisplayWidget::mediaWindows() const
{
    return m_mediaWindows;
}

void OVDeviceDisplayWidget::changeMode(int code) { m_modes->changeMode(code); }

void OVDeviceDisplayWidget::onModeChanged(bool clicked) { m_modes->onModeChanged(sender(), clicked); }

// What the property inspector shows while a board-family device is selected (viewmodes.h); the
// main window registers it; without one the inspector is left as it is.
void OVDeviceDisplayWidget::setBoardPictureShown(std::function<void(bool)> shown)
{
    ViewModes::setBoardPictureShown(std::move(shown));
}

void OVDeviceDisplayWidget::changeDisplayMode(int mode, int) { m_modes->changeDisplayMode(mode); }

int OVDeviceDisplayWidget::pictureMode() const { return m_modes->pictureMode(); }

void OVDeviceDisplayWidget::instructModeAfterConnected(int mode) { m_modes->instructModeAfterConnected(mode); }

void OVDeviceDisplayWidget::onShowTransferMode(int mode) { m_modes->onShowTransferMode(mode); }

// The touch strip of the Yabbet Pro models: the work is the touch-strip part's.

ViewTouchStrip &OVDeviceDisplayWidget::touchStrip() { return *m_touchStrip; }

OVActionTouchBarWidget *OVDeviceDisplayWidget::getTouchBarWidget() const { return m_touchStrip->strip(); }

void OVDeviceDisplayWidget::setSwitchLeftRightWidgetHidden(bool hidden) { m_touchStrip->setPageSwitcherHidden(hidden); }

void OVDeviceDisplayWidget::scheduleYabbetProTouchBarImageSend() { m_touchStrip->scheduleSend(); }

void OVDeviceDisplayWidget::sendYabbetProTouchBarImageNow() { m_touchStrip->sendNow(); }

void OVDeviceDisplayWidget::changeYabbetProTouchbarMode(bool on) { m_touchStrip->changeMode(on); }

void OVDeviceDisplayWidget::sendClearTouchData(OVDevice *device) { ViewTouchStrip::sendClear(device); }

// The keyboard with three touch screens (viewcardstrip.h), the screens that report touch coordinates
// (viewtouchcoordinates.h) and their direction buttons (viewdirectionbuttons.h).

ViewCardStrip &OVDeviceDisplayWidget::cardStrip() { return *m_cardStrip; }

ViewDirectionButtons &OVDeviceDisplayWidget::directionButtons() { return *m_directionButtons; }

KeyboardAreaView *OVDeviceDisplayWidget::getTovrin75ShowWidget() const { return m_cardStrip->keyboardView(); }

Tovrin75ShowWidget *OVDeviceDisplayWidget::getCardStripView() const { return m_cardStrip->cardStrip(); }

bool OVDeviceDisplayWidget::hasHeader_VizezoV3(const QByteArray &data, int maxBytes)
{
    return ViewTouchCoordinates::hasCoordinateHeader(data, maxBytes);
}

bool OVDeviceDisplayWidget::isInside_VizezoV3(const QByteArray &data)
{
    return ViewTouchCoordinates::isInsideCorner(data);
}

bool OVDeviceDisplayWidget::isVizezoV3_left() { return ViewTouchCoordinates::isTurnedLeft(); }
