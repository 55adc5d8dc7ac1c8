// The main window as a window: closing puts the program away, exit asks first, quit and restart
// end the event loop.
#include "applog.h"
#include "orvane.h"

#include "backgroundwiring.h"
#include "deviceconnection.h"
#include "dialoglook.h"
#include "iconlibrarywiring.h"
#include "inspectorwiring.h"
#include "languageutilities.h"
#include "monitordisplayfrontapplicationtool.h"
#include "notificationpanelswiring.h"
#include "ovcoreconfiguration.h"
#include "ovpluginserver.h"
#include "ovpropertyinspectorwidget.h"
#include "ovsetting.h"
#include "ovsystemtrayicon.h"
#include "ovuploaddialog.h"
#include "storeaccountwiring.h"
#include "utilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// The exit question's title and text for the edition.
// A window of the program's own, as opposed to the tray host's embedded icon, tool tips and menus.
bool isProgramWindow(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    return (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) && !window->inherits("QSystemTrayIconSys");
}

QPair<QString, QString> exitTexts()
{
    const LanguageUtilities *language = LanguageUtilities::instance();
    const QString name = OVCoreConfiguration::getSoftwareName();
    if (OVCoreConfiguration::getSoftwareUUID() == QLatin1String("jorvesta"))
        return {language->getTranslation("Warning", "警告"),
                language->getTranslation("ExitAppInfo_1", "%1 将在退出软件后失去每个键的功能。").arg(name)};
    return {name, language
                      ->getTranslation("ExitAppInfo",
                                       QStringLiteral("确定要退出 %1？\r\n再次启动此应用之前，按下按键不会有任何反应。"))
                      .arg(name)};
}
}

// The program stays in the tray: its windows go away with this one and the devices go back to
// their default scenes. Without a tray nothing could bring the window back, so closing asks to exit.
void Orvane::closeEvent(QCloseEvent *event)
{
    event->ignore();
    m_savedGeometry = geometry();
    if (!OVSystemTrayIcon::trayAvailable()) {
        exitOrvane();
        return;
    }
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && isProgramWindow(window)) {
            m_hiddenWindows.append(window);
            window->hide();
        }
    }
    switchAllToDefaultScenes();
    MonitorDisplayFrontApplicationTool::instance()->updateAppVisibleState(false);
}

void Orvane::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates state = windowState();
        if (state == Qt::WindowMaximized || state == Qt::WindowMinimized) {
            if (state == Qt::WindowMaximized)
                m_maximized = true;
            m_savedGeometry = geometry();
        } else if (state == Qt::WindowNoState) {
            m_maximized = false;
        }
    }
    QMainWindow::changeEvent(event);
}

void Orvane::resizeEvent(QResizeEvent *event)
{
    m_maximized = windowState() == Qt::WindowMaximized;
    m_savedGeometry = geometry();
    if (m_notificationPanels)
        m_notificationPanels->updateLocation(event->size());
    QMainWindow::resizeEvent(event);
}

void Orvane::keepOverMainWindow(QWidget *window)
{
    // Without a parent of its own, the window manager is told that it belongs over the main window,
    // so that a click into the main window does not cover it.
    window->winId();
    if (QWindow *handle = window->windowHandle())
        handle->setTransientParent(isVisible() ? windowHandle() : nullptr);
}

// Over the window while it shows; in the middle of the screen under the pointer while only the tray
// icon is there, where the window manager would otherwise leave a window with nothing to go over.
void Orvane::placeExitQuestion(QWidget *dialog)
{
    dialog->adjustSize();
    QRect area = frameGeometry();
    if (!isVisible()) {
        const QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        area = screen->availableGeometry();
    }
    dialog->move(area.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
}

void Orvane::exitOrvane()
{
    if (!Utilities::getShowQueryExitApplicationDialogFlag()) {
        quitApp();
        return;
    }
    if (m_exitDialog) {
        keepOverMainWindow(m_exitDialog);
        m_exitDialog->raise();
        m_exitDialog->activateWindow();
        return;
    }
    const LanguageUtilities *language = LanguageUtilities::instance();
    const auto [title, text] = exitTexts();
    auto *dialog = new QDialog;
    m_exitDialog = dialog;
    dialog->setObjectName("ExitConfirmation");
    dialog->setWindowTitle(title);
    // A dialog's type, so that the window manager learns which window it belongs over.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    dialog->setMinimumSize(200, 120);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Without a parent it takes nothing of the window's dark look: it carries its own.
    DialogLook::apply(dialog);
    auto *label = new QLabel(text, dialog);
    label->setWordWrap(true);
    auto *askNoMore = new QCheckBox(language->getTranslation("AskNoMore", "不再询问"), dialog);
    auto *exit = new QPushButton(language->getTranslation("Exit", "退出"), dialog);
    auto *cancel = new QPushButton(language->getTranslation("Cancel", "取消"), dialog);
    connect(exit, &QPushButton::clicked, dialog, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(exit);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(10, 5, 10, 5);
    layout->addWidget(label, 1);
    layout->addWidget(askNoMore);
    layout->addLayout(buttons);
    connect(dialog, &QDialog::finished, this, [this, askNoMore](int result) {
        if (result != QDialog::Accepted)
            return;
        if (askNoMore->isChecked())
            Utilities::setShowQueryExitApplicationDialogFlag(false);
        quitApp();
    });
    keepOverMainWindow(dialog);
    placeExitQuestion(dialog);
    dialog->show();
    QTimer::singleShot(0, this, [this] {
        if (m_exitDialog) {
            m_exitDialog->activateWindow();
            m_exitDialog->raise();
        }
    });
}

void Orvane::quitApp()
{
    qCInfo(lcApp) << "quitApp - begin";
    releasePreloadWebView();
    if (m_exitDialog)
        m_exitDialog->close();
    closeSubWindows();
    OVPluginServer::release();
    QApplication::exit(0);
    qCInfo(lcApp) << "quitApp - end";
}

void Orvane::closeSubWindows()
{
    // Closing the upload dialog stops an upload still running.
    if (m_uploadDialog)
        m_uploadDialog->close();
    // The inspector lets its key and its plugin page go; this build opens no plugin installer window.
    if (m_inspector)
        m_inspector->panel()->showSelectActionTipsWidget();
    if (m_iconLibrary)
        m_iconLibrary->closeWindow();
    if (m_setting) {
        m_setting->closeUpdateWindow();
        m_setting->close();
    }
    if (m_storeAccount)
        m_storeAccount->closeStoreWindow();
}

void Orvane::showIconLibraryWindow()
{
    if (m_iconLibrary)
        m_iconLibrary->showIconLibraryWindow();
}

void Orvane::showBackgroundLibraryWindow() { m_backgrounds->showBackgroundLibraryWindow(); }

void Orvane::restartApp()
{
    m_restartRequested = true;
    m_deviceConnection->setRestartRequest(true);
    quitApp();
}
