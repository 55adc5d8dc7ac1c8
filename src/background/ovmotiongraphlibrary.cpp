/*
 * Builds a library window with two sections of motion graphics, key effects and full-screen
 * effects, and reports the chosen one. The constructor creates both sections and then fills them
 * from the built-in and user folders through scanSection, whose callback sends each file to the
 * loader for its section. A thumbnail's parent widget later tells which section it belongs to:
 * onSelected uses that to show or hide the box for applying to all, and onApply to number the
 * section in the signal.
 */
#include "ovmotiongraphlibrary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString keyEffectFolder = QStringLiteral("motionGraphLib/motionGraphLib");
const QString fullScreenFolder = QStringLiteral("motionGraphLib/fullMotionLib");
}

OVMotionGraphLibrary::OVMotionGraphLibrary(QWidget *parent, int mode)
    : BackgroundLibraryWindow(parent, 2)
    , m_useAll(new QCheckBox(translated("UseAll", "应用全部"), this))
    , m_playSettingLabel(new QLabel(translated("PlaySetting", "播放设置"), this))
    , m_playSetting(new QComboBox(this))
{
    setMode(mode);
    m_useAll->setObjectName(QStringLiteral("UseAll"));
    // Stays hidden until onSelected sees a key effect chosen.
    m_useAll->hide();
    m_playSettingLabel->setAlignment(Qt::AlignRight | Qt::AlignHCenter | Qt::AlignVCenter);
    m_playSettingLabel->setFixedSize(100, 40);
    m_playSetting->setObjectName(QStringLiteral("PlaySetting"));
    // The order matters, since onApply sends the index: 0 for none, 1 for random play.
    m_playSetting->addItems({translated("None", "无"), translated("RandomPlay", "随机播放")});
    m_playSetting->setFixedSize(160, 32);
    QFile sheet(QStringLiteral(":/qss/QComboBox.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        m_playSetting->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    QHBoxLayout *bar = buttonBar();
    bar->addWidget(m_useAll);
    bar->addWidget(m_playSettingLabel);
    bar->addSpacing(4);
    bar->addWidget(m_playSetting);
    bar->addSpacing(16);
    bar->addWidget(m_apply);

    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    m_keyEffects = makeSection(content, translated("KeyEffect", "按键特效"));
    m_fullScreen = makeSection(content, translated("FullScreenKeyEffects", "全屏按键特效"));
    // The stretch takes up the spare height and keeps the sections at the top.
    content->addStretch();
    m_keyEffects.header->setObjectName(QStringLiteral("KeyEffect"));
    // The full-screen effects are listed but have no header to open them.
    m_fullScreen.header->hide();
    connect(m_keyEffects.header, &QPushButton::clicked, this, [this] { toggleSection(m_keyEffects); });
    connect(m_fullScreen.header, &QPushButton::clicked, this, [this] { toggleSection(m_fullScreen); });
    // The scans add thumbnails to the sections' containers and grids, so both sections must exist
    // by now. Built-in files are scanned before the user's own.
    initLocalIconsWidget();
    initCustomIconsWidget();
    finishLayout(bar);
    setStyleSheet(QStringLiteral("QWidget { background-color: rgb(48, 48, 48); }"
                                 "QLabel { color: white; qproperty-alignment: AlignCenter; }"
                                 "QCheckBox { color: white; }"));
}

// A folder that does not exist is skipped, leaving the section as it was. The thumbnail size is a
// single member shared by both sections, so it is set again before each scan.
void OVMotionGraphLibrary::scanSection(const QString &folder, const QSize &size, bool keyEffects)
{
    if (!QDir(folder).exists())
        return;
    m_thumbnailSize = size;
    scanFolder(folder, [this, keyEffects](const QString &name, const QString &path) {
        if (keyEffects)
            loadBackgroundVideo(name, path);
        else
            loadFullVideo(name, path);
    });
}

void OVMotionGraphLibrary::initLocalIconsWidget()
{
    scanSection(builtInFolder(keyEffectFolder), QSize(80, 80), true);
    scanSection(builtInFolder(fullScreenFolder), QSize(160, 100), false);
}

void OVMotionGraphLibrary::initCustomIconsWidget()
{
    scanSection(userFolder(keyEffectFolder), QSize(80, 80), true);
    scanSection(userFolder(fullScreenFolder), QSize(160, 100), false);
}

void OVMotionGraphLibrary::loadBackgroundVideo(const QString &fileName, const QString &folderPath)
{
    addThumbnail(m_keyEffects.container, m_keyEffects.grid, m_keyEffects.count, folderPath + "/" + fileName, 0.9, true);
}

void OVMotionGraphLibrary::loadFullVideo(const QString &fileName, const QString &folderPath)
{
    addThumbnail(m_fullScreen.container, m_fullScreen.grid, m_fullScreen.count, folderPath + "/" + fileName, 1.0, true);
}

QCheckBox *OVMotionGraphLibrary::useAllBox() const { return m_useAll; }
QComboBox *OVMotionGraphLibrary::playSettingBox() const { return m_playSetting; }
QWidget *OVMotionGraphLibrary::keyEffectHeader() const { return m_keyEffects.header; }

void OVMotionGraphLibrary::onSelected(QLabel *label)
{
    m_useAll->setVisible(label->parentWidget() == m_keyEffects.container);
}

// Needs a selected thumbnail, because m_selected is used without a null check. The section is sent
// as 0 for key effects, 1 for full-screen effects and -1 for a label in neither container. The
// path comes from the label's videoPath property, and the window closes once the signal has been
// emitted.
void OVMotionGraphLibrary::onApply()
{
    int section = -1;
    if (m_selected->parentWidget() == m_keyEffects.container)
        section = 0;
    else if (m_selected->parentWidget() == m_fullScreen.container)
        section = 1;
    emit sigSelectMotionGraphSet(m_selected->property("videoPath").toString(), m_playSetting->currentIndex(), section,
                                 m_useAll->isChecked());
    close();
}
