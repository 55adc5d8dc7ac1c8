/*
 * Forwards the view's keyboard calls to two helpers, so that callers keep using the view's own
 * methods. m_keyboard takes the light values, the system choice, the picture and the light strip
 * command, while m_keyboardWeb takes the web page, the skin keys and the web commands. Calls
 * through these pointers do not test them for null, so both must exist before such a method is
 * used. Parsers and installed callbacks go to the helper classes themselves and need no view.
 */
#include "ovdevicedisplaywidget.h"

#include "viewkeyboard.h"
#include "viewkeyboardweb.h"

// The keyboard families (viewkeyboard.h) and their keyboard pages (viewkeyboardweb.h).

int OVDeviceDisplayWidget::ledBrightness() const { return m_keyboard->ledBrightness(); }
// The light setters only pass the value on; no range is checked at this level.
void OVDeviceDisplayWidget::setLedBrightness(int value) { m_keyboard->setLedBrightness(value); }
int OVDeviceDisplayWidget::ledMode() const { return m_keyboard->ledMode(); }
void OVDeviceDisplayWidget::setLedMode(int value) { m_keyboard->setLedMode(value); }
int OVDeviceDisplayWidget::ledSpeed() const { return m_keyboard->ledSpeed(); }
void OVDeviceDisplayWidget::setLedSpeed(int value) { m_keyboard->setLedSpeed(value); }

// Needs no helper object, so data can be tested before it is known which view it belongs to.
bool OVDeviceDisplayWidget::hasHeader(const QByteArray &data, int maxBytes)
{
    return ViewKeyboard::hasHeader(data, maxBytes);
}

QMap<QString, QString> OVDeviceDisplayWidget::parseSingleLineDevCfg(const QString &line)
{
    return ViewKeyboard::parseSingleLineDevCfg(line);
}

// Set on the class and not on m_keyboard, so the box is not bound to one view; the function is
// called for a box when needed instead of a pointer being stored.
void OVDeviceDisplayWidget::setSystemChoiceBox(std::function<QComboBox *()> box)
{
    ViewKeyboard::setSystemChoiceBox(std::move(box));
}

void OVDeviceDisplayWidget::setKeyboardIndices(int layout, int system) { m_keyboard->setKeyboardIndices(layout, system); }
// Two directions meet here: this slot passes on a choice from the box, without its second
// argument, while ControlqWincMac passes on the system to show as reported.
void OVDeviceDisplayWidget::onOSComboxIndexChanged(int index, bool) { m_keyboard->chooseSystem(index); }
void OVDeviceDisplayWidget::ControlqWincMac(bool windows) { m_keyboard->showReportedSystem(windows); }

void OVDeviceDisplayWidget::applySystemReport(const QList<int> &values, bool windows)
{
    m_keyboard->applySystemReport(values, windows);
}

QList<int> OVDeviceDisplayWidget::systemReportValues() const { return m_keyboard->systemReportValues(); }
bool OVDeviceDisplayWidget::isHostWindows() const { return m_keyboard->isHostWindows(); }
// Sends the system already chosen, so a choice has to reach m_keyboard first; noFallback is handed
// on unchanged.
void OVDeviceDisplayWidget::UpDateWincMac(bool noFallback) { m_keyboard->sendChosenSystem(noFallback); }

void OVDeviceDisplayWidget::switchKeyboardPicture() { m_keyboard->switchPicture(); }
bool OVDeviceDisplayWidget::isKeyboardPictureWidened() const { return m_keyboard->isPictureWidened(); }

void OVDeviceDisplayWidget::addLampControlCommand_SETLB(const QList<unsigned char> &values)
{
    m_keyboard->sendLightStripCommand(values);
}

// This and the next three setters install callbacks for ViewKeyboardWeb as a class. One call
// therefore serves all views, and a later call is not limited to the view it was made through.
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

// The arguments are ignored: the helper is told only that the style changed and gets no index or
// text from here.
void OVDeviceDisplayWidget::onComboxIdxChanged(int, const QString &, const QString &)
{
    m_keyboardWeb->keycapStyleChanged();
}

// The helper's answer is returned as it is, so callers can tell whether the command was accepted.
bool OVDeviceDisplayWidget::addWebRequiredCommand(const QByteArray &command)
{
    return m_keyboardWeb->addWebRequiredCommand(command);
}

QList<QByteArray> OVDeviceDisplayWidget::webRequiredCommands() const { return m_keyboardWeb->webRequiredCommands(); }
