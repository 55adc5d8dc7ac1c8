#include "yabbetprobackgroundmenu.h"

#include "devicedatasheet.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovsetting.h"
#include "settingtext.h"
#include "utilities.h"

#include <QMenu>

namespace {
constexpr int backgroundFamily = 8;

struct Entry
{
    const char *key;
    const char *fallback;
    void (OVActionCanvasLabel::*operation)();
};

const Entry entries[] = {
    {"VideoBackgroundLibrary", "视频背景库", &OVActionCanvasLabel::onSelectBackgroundLib},
    {"CapImage", "选择本地文件", &OVActionCanvasLabel::ShowCapImage},
    {"ReCordVedio", "自由录制", &OVActionCanvasLabel::ShowReCordVedio},
    {"CapShotScreen", "自由截图", &OVActionCanvasLabel::ShowCapShotScreen},
    {"ResetBackground", "重置背景", &OVActionCanvasLabel::ClearCapImage},
};
}

struct YabbetProBackgroundMenu::PImpl
{
    QMenu *menu = nullptr;
    QList<QAction *> actions;
};

YabbetProBackgroundMenu::YabbetProBackgroundMenu(QWidget *parent)
    : QPushButton(parent)
    , m_impl(std::make_unique<PImpl>())
{
    setText(settingText("BackgroundSelect", QString::fromUtf8("背景选择")));
    m_impl->menu = new QMenu(this);
    for (const Entry &entry : entries) {
        auto *action = new QAction(settingText(entry.key, QString::fromUtf8(entry.fallback)), m_impl->menu);
        m_impl->menu->addAction(action);
        m_impl->actions.append(action);
    }
    if (checkPtrImplVaild())
        setMenu(m_impl->menu);
    setStyleSheet("QPushButton::menu-indicator { image: none; width: 0px; }"
                  "QMenu::item { color: white; } QMenu::item:selected { background-color: #3d7eff; }");
    setupSignals();
}

YabbetProBackgroundMenu::~YabbetProBackgroundMenu() = default;

void YabbetProBackgroundMenu::setVisible(bool)
{
    QPushButton::setVisible(false);
}

bool YabbetProBackgroundMenu::checkPtrImplVaild() const
{
    return m_impl && m_impl->menu && m_impl->actions.size() == int(std::size(entries))
           && !m_impl->actions.contains(nullptr);
}

OVActionCanvasLabel *YabbetProBackgroundMenu::targetKey()
{
    if (DeviceDatasheet::getOriginType(Utilities::getCurrentDevice()) != backgroundFamily || !OVSetting::GetInstance())
        return nullptr;
    OVActionCanvasWidget *canvas = OVActionCanvasWidget::thisWidgetIntaface;
    if (!canvas)
        return nullptr;
    const QList<OVActionCanvasLabel *> keys = canvas->getCurrentDisplayActionCanvasLabel();
    return keys.isEmpty() ? nullptr : keys.first();
}

void YabbetProBackgroundMenu::setupSignals()
{
    connect(m_impl->menu, &QMenu::aboutToShow, this, [this] { m_impl->menu->setMinimumWidth(width()); });
    for (int index = 0; index < m_impl->actions.size(); ++index) {
        const auto operation = entries[index].operation;
        connect(m_impl->actions.at(index), &QAction::triggered, this, [operation] {
            if (OVActionCanvasLabel *key = targetKey())
                (key->*operation)();
        });
    }
}
