#include "ovdevicedisplaywidget.h"

#include "hulmetshowwidget.h"
#include "sibrowprowebwidget.h"
#include "viewkeyboardweb.h"

// The hosted views the model's picture made: the scene editor and the keyboards' web page.

// The scene editor of the information-screen model and the keyboards' web page; null when the
// model has none.
HulmetShowWidget *OVDeviceDisplayWidget::getHulmetShowWidget() const { return m_hulmetShowWidget.data(); }
void OVDeviceDisplayWidget::setHulmetShowWidget(HulmetShowWidget *scene) { m_hulmetShowWidget = scene; }
SibrowproWebWidget *OVDeviceDisplayWidget::getKeypodWebWidget() const { return m_keyboardWeb->webPage(); }
void OVDeviceDisplayWidget::setKeypodWebWidget(SibrowproWebWidget *page) { m_keyboardWeb->setWebPage(page); }
