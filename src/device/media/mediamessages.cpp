/*
 * Funnels the media code's messages through error and information; the two fixed messages only
 * pick their text and pass it on.
 */
#include "mediamessages.h"

#include "custommessagebox.h"
#include "mediatext.h"

namespace MediaMessages {

void error(const QString &title, const QString &text)
{
    CustomMessageBox::showError(LanguageUtilities::instance(), nullptr, title, text, QMessageBox::Ok);
}

void information(const QString &text)
{
    CustomMessageBox::showInformation(LanguageUtilities::instance(), nullptr, MediaText::tr("Tips", "提示"), text,
                                      QMessageBox::Ok);
}

void notConnected()
{
    error(MediaText::tr("Tips", "提示"), MediaText::tr("MakeSureDeviceConnedted", "请确保设备已连接！"));
}

void resolution(const QSize &size)
{
    // The first arg fills %1 and the second %2, so a size of 320 by 240 reads 320*240.
    information(MediaText::tr("MakeSureImageResolutionIs", "请确保图像分辨率为%1*%2！").arg(size.width()).arg(size.height()));
}

}
