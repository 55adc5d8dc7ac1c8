#include "audioplaytypeselectbutton.h"

#include "dropdownmenu.h"
#include "editorstyle.h"
#include "editortext.h"
#include "ovbaseselectbutton.h"
#include "ovcoreconfiguration.h"

#include <QMenu>
#include <QMouseEvent>

AudioPlayTypeSelectButton::AudioPlayTypeSelectButton(QWidget *parent)
    : QPushButton(parent)
    , m_checkIcon(QStringLiteral(":/images/selected.png"))
    , m_menu(new QMenu)
{
    m_menu->setStyleSheet(kEditorMenuStyle);
    setStyleSheet(kEditorDropDownStyle);
    setToolTip(editorText("SelectAudioPlaybackType", "选择音频播放类型"));
    m_menu->addAction(editorText("PlayOrStop", "播放/停止"));
    if (OVCoreConfiguration::getBuildEdition() != QLatin1String("HEMBRAST"))
        m_menu->addAction(editorText("PlayOrOverlap", "播放/重叠"));
    m_menu->addAction(editorText("PlayOrReplay", "播放/重启"));
    m_menu->addAction(editorText("LoopOrStop", "循环/停止"));
}

AudioPlayTypeSelectButton::~AudioPlayTypeSelectButton()
{
    m_menu->clear();
    delete m_menu;
}

QMenu *AudioPlayTypeSelectButton::menu() const { return m_menu; }

QSize AudioPlayTypeSelectButton::sizeHint() const
{
    QStringList texts;
    for (const QAction *entry : m_menu->actions())
        texts.append(entry->text());
    return QPushButton::sizeHint().expandedTo(QSize(OVBaseSelectButton::widthForEntries(this, texts, false), 0));
}

void AudioPlayTypeSelectButton::setCurrentIndex(int index)
{
    const QList<QAction *> entries = m_menu->actions();
    if (index < 0 || index >= entries.size())
        return;
    m_currentIndex = index;
    setText(entries.at(index)->text());
}

void AudioPlayTypeSelectButton::setCurrentText(const QString &text)
{
    setText(text);
}

void AudioPlayTypeSelectButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_menu->width() != width())
        m_menu->setMinimumWidth(width());
}

void AudioPlayTypeSelectButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        showMenu();
}

void AudioPlayTypeSelectButton::showMenu()
{
    const QList<QAction *> entries = m_menu->actions();
    QAction *chosen = execDropDownMenu(this, m_menu, entries.value(m_currentIndex), m_checkIcon);
    if (!chosen)
        return;
    setText(chosen->text());
    m_currentIndex = static_cast<int>(entries.indexOf(chosen));
    emit audioPlayTypeChanged(m_currentIndex);
}
