#include "ovactioncanvaslabel.h"

#include "keybackgroundtools.h"
#include "keymodelgroups.h"
#include "languageutilities.h"
#include "ovdevice.h"

#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QWidgetAction>

// The device background doors of a key: the libraries, a local file in the editor, a screenshot or a
// recording of a screen region, and the resets. The windows live above the key; the application
// registers them (KeyBackgroundTools).

namespace {
// The editor's area for the key: 0 for a key, 1 for a knob, -1 keeps the editor's own.
int areaFor(const QString &controller)
{
    if (controller == QLatin1String("Keypad"))
        return 0;
    if (controller == QLatin1String("Knob"))
        return 1;
    return -1;
}

void showMissingDevice(QWidget *key)
{
    QMessageBox::information(key, QStringLiteral("ERROR"), QStringLiteral("Cant not Create CapWindow"), QMessageBox::Ok);
}
}

void OVActionCanvasLabel::onSelectBackgroundLib()
{
    KeyBackgroundTools *tools = KeyBackgroundTools::current();
    if (!getCurrentDevice() || !tools || !tools->openBackgroundLibrary(this, areaFor(getController())))
        showMissingDevice(this);
}

void OVActionCanvasLabel::ShowCapImage()
{
    KeyBackgroundTools *tools = KeyBackgroundTools::current();
    if (!getCurrentDevice() || !tools || !tools->openBackgroundEditor(this, areaFor(getController())))
        showMissingDevice(this);
}

void OVActionCanvasLabel::ShowCapShotScreen()
{
    KeyBackgroundTools *tools = KeyBackgroundTools::current();
    if (!getCurrentDevice() || !tools
        || !tools->openScreenSelection(this, false, getController() != QLatin1String("Knob")))
        showMissingDevice(this);
}

void OVActionCanvasLabel::ShowReCordVedio()
{
    KeyBackgroundTools *tools = KeyBackgroundTools::current();
    if (!getCurrentDevice() || !tools
        || !tools->openScreenSelection(this, true, getController() != QLatin1String("Knob")))
        showMissingDevice(this);
}

void OVActionCanvasLabel::ClearLoactionImage()
{
    KeyBackgroundTools *tools = KeyBackgroundTools::current();
    if (!getCurrentDevice() || !tools || !tools->resetBackground(this, 200, false))
        showMissingDevice(this);
}

void OVActionCanvasLabel::ClearCapImage()
{
    // Without a device or view this reset does nothing and says nothing.
    if (KeyBackgroundTools *tools = KeyBackgroundTools::current(); getCurrentDevice() && tools)
        tools->resetBackground(this, 100, true);
}

// The background section of the key's menu: for the keys of families 8, 10 and 11 outside the
// trigger editor.
bool OVActionCanvasLabel::offersBackgroundMenu() const
{
    if (!getCurrentDevice() || getTriggerSlotIndex() != -1)
        return false;
    const int family = KeyModelGroups::familyOf(getCurrentDevice());
    return family == 8 || family == 10 || family == 11;
}

void OVActionCanvasLabel::addBackgroundEntries(QMenu &menu)
{
    const LanguageUtilities *language = LanguageUtilities::instance();
    const auto text = [language](const char *key, const char *fallback) {
        return language->getTranslation(QString::fromUtf8(key), QString::fromUtf8(fallback));
    };
    menu.addSeparator();
    auto *title = new QWidgetAction(&menu);
    title->setDefaultWidget(new QLabel(text("BackgroundSelect", "背景选择"), &menu));
    title->setEnabled(false);
    menu.addAction(title);
    menu.addAction(text("VideoBackgroundLibrary", "视频背景库"), this, &OVActionCanvasLabel::onSelectBackgroundLib);
    menu.addAction(text("CapImage", "选择本地文件"), this, &OVActionCanvasLabel::ShowCapImage);
    menu.addAction(text("CapShotScreen", "自由截图"), this, &OVActionCanvasLabel::ShowCapShotScreen);
    menu.addAction(text("ReCordVedio", "自由录制"), this, &OVActionCanvasLabel::ShowReCordVedio);
    menu.addAction(text("ResetBackground", "重置背景"), this, &OVActionCanvasLabel::ClearCapImage);
}
