#include "multimediaactionselectbutton.h"

#include "devicedatasheet.h"
#include "dropdownmenu.h"
#include "editorstyle.h"
#include "editortext.h"

#include <QMenu>
#include <QMouseEvent>

namespace {

const QString kMultimedia = QStringLiteral("com.verrow.orvane.system.multimedia");
const QString kVolume = QStringLiteral("com.verrow.orvane.system.volume");
constexpr int kKnobVolume = 18;
constexpr int kKnobPlay = 22;
// Practical index of each key-menu position (separators at 6 and 10), and the reverse.
constexpr int kKeyPractical[] = {0, 1, 2, 3, 4, 5, 0, 6, 7, 8, 0, 9};
constexpr int kKeyPosition[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 11};

} // namespace

MultimediaActionSelectButton::MultimediaActionSelectButton(QWidget *parent)
    : QPushButton(parent)
    , m_menu(new QMenu)
    , m_checkIcon(QStringLiteral(":/images/selected.png"))
{
    setStyleSheet(kEditorDropDownStyle);
    m_menu->setStyleSheet(kEditorMenuStyle);
    setToolTip(editorText("MultimediaOperation", "多媒体操作"));
}

MultimediaActionSelectButton::~MultimediaActionSelectButton()
{
    m_menu->clear();
    delete m_menu;
}

QMenu *MultimediaActionSelectButton::menu() const { return m_menu; }
bool MultimediaActionSelectButton::isKnob() const { return m_controller == QLatin1String("Knob"); }

void MultimediaActionSelectButton::setController(const QString &controller, const QString &model, const QString &actionUuid)
{
    m_controller = controller;
    m_model = model;
    m_actionUuid = actionUuid;
    if (controller == QLatin1String("Keypad") || controller == QLatin1String("TouchbarItem")) {
        m_menu->clear();
        m_menu->addAction(editorText("Previous", "上一曲"));
        m_menu->addAction(editorText("PlayOrPause", "播放/暂停"));
        m_menu->addAction(editorText("Next", "下一曲"));
        m_menu->addAction(editorText("Stop", "停止"));
        m_menu->addAction(editorText("FastForward", "快进"));
        m_menu->addAction(editorText("FastBackward", "快退"));
        m_menu->addSeparator();
        m_menu->addAction(editorText("Mute", "静音"));
        m_menu->addAction(editorText("IncreaseVolume", "提高音量"));
        m_menu->addAction(editorText("LowerVolume", "降低音量"));
        m_menu->addSeparator();
        m_menu->addAction(editorText("Popup", "弹出"));
        return;
    }
    if (!isKnob())
        return;
    m_menu->clear();
    if (actionUuid == kMultimedia) {
        m_menu->addAction(QStringList{editorText("PlayOrPause", "播放/暂停"), editorText("Previous", "上一曲"),
                                      editorText("Next", "下一曲")}
                              .join('/'));
        setCurrentIndex(0);
        emit multimediaActionChanged(kKnobPlay);
    } else if (actionUuid == kVolume) {
        m_menu->addAction(editorText("Volume", "音量"));
    } else {
        m_menu->addAction(editorText("Volume", "音量"));
        m_menu->addAction(editorText("Play", "播放"));
    }
}

int MultimediaActionSelectButton::getPracticalMultimediaActionIndex(int menuIndex) const
{
    if (!isKnob())
        return menuIndex >= 0 && menuIndex < int(std::size(kKeyPractical)) ? kKeyPractical[menuIndex] : 0;
    const int family = DeviceDatasheet::getOriginType(m_model);
    if ((family == 6 || family == 8) && m_actionUuid == kMultimedia)
        return kKnobPlay;
    if (m_actionUuid == kVolume)
        return kKnobVolume;
    return menuIndex == 0 ? kKnobVolume : menuIndex == 1 ? kKnobPlay : 0;
}

int MultimediaActionSelectButton::getMultimediaMenuActionIndex(int actionIndex) const
{
    if (!isKnob())
        return actionIndex >= 0 && actionIndex < int(std::size(kKeyPosition)) ? kKeyPosition[actionIndex] : 0;
    return actionIndex == kKnobPlay ? 1 : 0;
}

void MultimediaActionSelectButton::setCurrentIndex(int actionIndex)
{
    m_currentPosition = getMultimediaMenuActionIndex(actionIndex);
    const QList<QAction *> entries = m_menu->actions();
    if (m_currentPosition >= entries.size())
        return;
    setText(entries.at(m_currentPosition)->text());
    emit multimediaActionChanged(actionIndex);
}

void MultimediaActionSelectButton::setCurrentText(const QString &text)
{
    setText(text);
}

void MultimediaActionSelectButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_menu->width() != width())
        m_menu->setMinimumWidth(width());
}

void MultimediaActionSelectButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        showMenu();
}

void MultimediaActionSelectButton::showMenu()
{
    const QList<QAction *> entries = m_menu->actions();
    QAction *current = entries.value(m_currentPosition);
    if (!current || current->isSeparator())
        current = findDropDownEntry(m_menu, text(), true);
    QAction *chosen = execDropDownMenu(this, m_menu, current, m_checkIcon);
    if (!chosen)
        return;
    setText(chosen->text());
    m_currentPosition = static_cast<int>(entries.indexOf(chosen));
    emit multimediaActionChanged(getPracticalMultimediaActionIndex(m_currentPosition));
}
