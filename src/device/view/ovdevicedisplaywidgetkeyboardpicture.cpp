/*
 * Switches the keyboard picture between a narrow and a widened form and fits the main window to
 * it. switchKeyboardPicture flips m_pictureWidened and sets icon, picture, window limits and key
 * panel together, so the flag should change nowhere else. The widened form takes its image from
 * showKeyboardLayout, which can also be called alone to change the system shown.
 */
#include "ovdevicedisplaywidget.h"

#include "devicepictures.h"
#include "utilities.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

// The keyboard family's picture: narrow, the keyboard with its corner of keys; widened, the layout of
// the keyboard for the chosen system beside it.

namespace {
const QSize narrowPicture(450, 384);
const QSize widePicture(1024, 384);
const QSize narrowWindow(1200, 800);
const QSize wideWindow(1550, 800);

// The layout picture of the system and layout (0 US, 1 Japanese, 2 European).
QString layoutPicture(bool windows, int layout)
{
    static const char *const windowsPictures[] = {":/images/Sibrowpro/Sibrow22win.png", ":/images/sibrow_jap_win.png",
                                          ":/images/sibrow_eur_win.png"};
    static const char *const macPictures[] = {":/images/Sibrowpro/Sibrow22mac.png", ":/images/sibrow_jap_mac.png",
                                      ":/images/sibrow_eur_mac.png"};
    return QString::fromLatin1(windows ? windowsPictures[layout] : macPictures[layout]);
}
}

bool OVDeviceDisplayWidget::isKeyboardPictureWidened() const { return m_pictureWidened; }

void OVDeviceDisplayWidget::switchKeyboardPicture()
{
    QWidget *mainWindow = window();
    auto *keyboard = findChild<QLabel *>(QStringLiteral("SibrowKeyboardPicture"));
    // A view that is its own window has no main window to resize, and other models have no such
    // label; both return before the flag changes.
    if (mainWindow == this || !keyboard)
        return;
    if (m_pictureWidened) {
        m_pictureWidened = false;
        if (m_sideButton)
            m_sideButton->setIcon(QIcon(QStringLiteral(":/images/Fendra_btn1.png")));
        keyboard->setFixedSize(narrowPicture);
        keyboard->setPixmap(DevicePictures::pixmap(QStringLiteral(":/images/Sibrowpro/Sibrowxxx.png"), narrowPicture));
        // Equal minimum and maximum force the window back to 1200 by 800. The maximum is then
        // lifted so that the user can enlarge it again.
        mainWindow->setMinimumSize(narrowWindow);
        mainWindow->setMaximumSize(narrowWindow);
        mainWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        m_pictureWidened = true;
        if (m_sideButton)
            m_sideButton->setIcon(QIcon(QStringLiteral(":/images/Fendra_btn2.png")));
        keyboard->setFixedSize(widePicture);
        // For these models the device name decides the layout over the stored index; other names
        // keep it. An index out of range is left as it is, and showKeyboardLayout then sets no
        // picture.
        if (m_keyboardLayout >= 0 && m_keyboardLayout <= 2) {
            const QString current = Utilities::getCurrentDevice();
            if (current == QLatin1String("SibrowProUS") || current == QLatin1String("Wrenfall-X85 PRO")
                || current == QLatin1String("SibrowProWUS"))
                m_keyboardLayout = 0;
            else if (current == QLatin1String("SibrowProEU"))
                m_keyboardLayout = 2;
        }
        showKeyboardLayout(widenedShowsWindows());
        mainWindow->setMinimumSize(wideWindow);
    }
    if (auto *panel = keyboard->findChild<QWidget *>(QStringLiteral("SibrowKeyPanel")))
        panel->move(keyboard->width() - 198, 40);
}

void OVDeviceDisplayWidget::showKeyboardLayout(bool windows)
{
    auto *keyboard = findChild<QLabel *>(QStringLiteral("SibrowKeyboardPicture"));
    if (keyboard && m_keyboardLayout >= 0 && m_keyboardLayout <= 2)
        keyboard->setPixmap(DevicePictures::pixmap(layoutPicture(windows, m_keyboardLayout), widePicture));
}
