#pragma once

#include <QSize>
#include <QString>

// The five icon buttons an edition may switch off, one bit each.
enum CustomIconBtn : quint8 {
    TutorialsIconBtn = 1,
    DownloadItemsIconBtn = 2,
    NotificationsIconBtn = 4,
    OrlendaIconBtn = 8,
    AccountIconBtn = 16,
};

// Which icon buttons an edition has, as a bit mask.
class CustomIconBtnInfo
{
public:
    void setBtnState(int mask, bool on);
    bool getBtnState(CustomIconBtn button) const;
    void printStates() const {}

    quint8 btnStates = 31;
};

// One edition's portal information: account-site pages and address, main-window minimum size, icon buttons.
struct CustomSoftwareInfo
{
    // The record of an edition without a provider, on the maker's account site.
    static CustomSoftwareInfo defaultInfo();

    QString registerPage = QStringLiteral("register");
    QString loginPage = QStringLiteral("login");
    QString orlendaUrl;
    QString reservedText;
    QSize mainWindowSize = QSize(1120, 800);
    CustomIconBtnInfo iconBtnInfo;
};

// Account-site addresses: the maker's, or an edition's own site; settings of the main settings file.
QString accountSiteUrl(const QString &site = QString());
