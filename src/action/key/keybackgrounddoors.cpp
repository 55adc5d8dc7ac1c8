/*
 * Stands between a key's menu commands and the background windows of its device. Nearly every door
 * fetches the installed KeyBackgroundTools anew when it is used and passes the key on, so nothing
 * but the key reference is kept here. The tools' bool answer decides whether the user sees the
 * error box. The menu section does not call these doors itself: its entries run the key's own
 * slots.
 */
#include "keybackgrounddoors.h"

#include "keybackgroundtools.h"
#include "keymodelgroups.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"

#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QWidgetAction>

namespace {
// The editor's area for the key: 0 for a key, 1 for a knob, -1 keeps the editor's own.
int areaFor(const QString &controller)
{
    // Any other controller name, the empty one included, falls through to -1.
    if (controller == QLatin1String("Keypad"))
        return 0;
    if (controller == QLatin1String("Knob"))
        return 1;
    return -1;
}

// The box is modal and has the key as parent, so the door returns only after the user closes it.
void showMissingDevice(QWidget *key)
{
    QMessageBox::information(key, QStringLiteral("ERROR"), QStringLiteral("Cant not Create CapWindow"), QMessageBox::Ok);
}
}

KeyBackgroundDoors::KeyBackgroundDoors(OVActionCanvasLabel &key) : m_key(key) {}

void KeyBackgroundDoors::openBackgroundLibrary()
{
    // The order of the tests matters: the device and the tools pointer are checked before the
    // virtual call, which therefore never goes through null. A missing device, missing tools and a
    // refusal by the tools all end in the same message.
    KeyBackgroundTools *tools = KeyBackgroundTools::current();
    if (!m_key.getCurrentDevice() || !tools || !tools->openBackgroundLibrary(&m_key, areaFor(m_key.getController())))
        showMissingDevice(&m_key);
}

void KeyBackgroundDoors::openEditor()
{
    KeyBackgroundTools *tools = KeyBackgroundTools::current();
    if (!m_key.getCurrentDevice() || !tools || !tools->openBackgroundEditor(&m_key, areaFor(m_key.getController())))
        showMissingDevice(&m_key);
}

void KeyBackgroundDoors::openScreenSelection(bool record)
{
    // The area is a plain yes or no here: every controller but "Knob" counts as the key area, even
    // one for which areaFor gives -1.
    KeyBackgroundTools *tools = KeyBackgroundTools::current();
    if (!m_key.getCurrentDevice() || !tools
        || !tools->openScreenSelection(&m_key, record, m_key.getController() != QLatin1String("Knob")))
        showMissingDevice(&m_key);
}

void KeyBackgroundDoors::resetLocation()
{
    KeyBackgroundTools *tools = KeyBackgroundTools::current();
    if (!m_key.getCurrentDevice() || !tools || !tools->resetBackground(&m_key, 200, false))
        showMissingDevice(&m_key);
}

void KeyBackgroundDoors::resetBackground()
{
    // The pointer is declared in the condition so that both tests stand together; the tools'
    // answer is dropped, which keeps this reset silent.
    if (KeyBackgroundTools *tools = KeyBackgroundTools::current(); m_key.getCurrentDevice() && tools)
        tools->resetBackground(&m_key, 100, true);
}

void KeyBackgroundDoors::openMotionEffectsLibrary()
{
    if (KeyBackgroundTools *tools = KeyBackgroundTools::current())
        tools->openMotionEffectsLibrary(&m_key);
}

void KeyBackgroundDoors::openCaptureTool()
{
    // The device view arrives as a QObject, and the cast gives null when there is none or it is no
    // widget; the tool needs a real widget.
    auto *view = qobject_cast<QWidget *>(m_key.deviceView());
    KeyBackgroundTools *tools = KeyBackgroundTools::current();
    if (!view || !tools)
        return;
    tools->openCaptureTool(view, m_key.getCurrentDevice(), m_key.getController() != QLatin1String("Knob"));
}

bool KeyBackgroundDoors::offersMenu() const
{
    // The device is tested first because its family is looked up from it below.
    if (!m_key.getCurrentDevice() || m_key.getTriggerSlotIndex() != -1)
        return false;
    const int family = KeyModelGroups::familyOf(m_key.getCurrentDevice());
    return family == 8 || family == 10 || family == 11;
}

void KeyBackgroundDoors::addMenuEntries(QMenu &menu)
{
    const LanguageUtilities *language = LanguageUtilities::instance();
    const auto text = [language](const char *key, const char *fallback) {
        return language->getTranslation(QString::fromUtf8(key), QString::fromUtf8(fallback));
    };
    // The title is a label inside a disabled action, so it reads as a heading and cannot be
    // picked. The menu is the parent of what is made here, so it goes with the menu. The key is
    // the receiver of each entry, which ends the connections if the key is destroyed first.
    menu.addSeparator();
    auto *title = new QWidgetAction(&menu);
    title->setDefaultWidget(new QLabel(text("BackgroundSelect", "背景选择"), &menu));
    title->setEnabled(false);
    menu.addAction(title);
    menu.addAction(text("VideoBackgroundLibrary", "视频背景库"), &m_key, &OVActionCanvasLabel::onSelectBackgroundLib);
    menu.addAction(text("CapImage", "选择本地文件"), &m_key, &OVActionCanvasLabel::ShowCapImage);
    menu.addAction(text("CapShotScreen", "自由截图"), &m_key, &OVActionCanvasLabel::ShowCapShotScreen);
    menu.addAction(text("ReCordVedio", "自由录制"), &m_key, &OVActionCanvasLabel::ShowReCordVedio);
    menu.addAction(text("ResetBackground", "重置背景"), &m_key, &OVActionCanvasLabel::ClearCapImage);
}
