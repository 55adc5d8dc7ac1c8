#include "ovbackgroundlibrary.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

OVBackgroundLibrary::OVBackgroundLibrary(QWidget *parent, int mode)
    : BackgroundLibraryWindow(parent, 1)
    , m_grid(new QGridLayout(m_content))
{
    setMode(mode);
    QHBoxLayout *bar = buttonBar();
    bar->addWidget(m_apply);
    m_grid->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_grid->setSpacing(20);
    initLocalIconsWidget();
    initCustomIconsWidget();
    finishLayout(bar);
    setStyleSheet(QStringLiteral("QWidget { background-color: rgb(48, 48, 48); }"));
}

void OVBackgroundLibrary::initLocalIconsWidget()
{
    scanFolder(builtInFolder(QStringLiteral("videoBackground")),
               [this](const QString &name, const QString &folder) { loadBackgroundVideo(name, folder); });
}

void OVBackgroundLibrary::initCustomIconsWidget()
{
    scanFolder(userFolder(QStringLiteral("videoBackground")),
               [this](const QString &name, const QString &folder) { loadBackgroundVideo(name, folder); });
}

void OVBackgroundLibrary::loadBackgroundVideo(const QString &fileName, const QString &folderPath)
{
    addThumbnail(m_content, m_grid, m_count, folderPath + "/" + fileName, 1.0, false);
}

void OVBackgroundLibrary::onApply()
{
    emit sigSelectVideoPath(m_selected->property("videoPath").toString());
    close();
}
