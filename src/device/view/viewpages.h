#pragma once

#include <QRecursiveMutex>
#include <QString>

struct ActionData;
class OVDeviceDisplayWidget;
class OVPages;
class ViewBackgroundSender;
struct ProfileData;

// The view's pages and folders: the device's main profile and page bar, the page the bar selects, and the folders its keys open and close.
class ViewPages
{
public:
    ViewPages(OVDeviceDisplayWidget &view, ViewBackgroundSender &sender);

    // The page bar, a child of the view, hidden on models without pages; its page changes reach the
    // view's onPageChanged.
    OVPages *createPageBar(const QString &model);
    // Null until the picture made it.
    OVPages *pageBar() const;
    void setSerialNumber(const QString &serialNumber);

    // Chooses the device's main profile, rebuilds the page bar and loads its current page into the keys.
    void initPageBar();
    // Every open menu closes, the keys lose their marks and the page's profile is loaded into them;
    // an empty page only updates the keyboard families.
    void onPageChanged(const QString &pageId);
    void previousPage();
    void nextPage();
    void gotoPage(int page);
    // A folder key (or a plugin's profile) replaces the keys with its child profile; the child is
    // found before the keys are told they leave, so a folder that cannot open leaves them shown.
    void openFolder(const ActionData &action, bool isPlugin);
    // A back key returns to the parent, or to the main profile's current page without one.
    void closeFolder(const ActionData &action, bool isPlugin);
    // The view's own keys (not its buttons) take the profile names; the touch strip, the scene and the
    // card strip rebuild their items when the main profile changes.
    void updateProfileInfo(const QString &profileName, const QString &profilePath, const QString &mainProfileName,
                           const QString &mainProfilePath);
    // Held while a page or the action ring loads its profile into keys.
    QRecursiveMutex &pageMutex();

private:
    // Shows the profile in the keys: page bar's current profile, the keys' profile names, their actions.
    void showProfile(const ProfileData &profile);
    // The keyboard families show their keys' tooltips, the chosen system and, on a keyboard page,
    // their web page.
    void updateKeyboardTooltips();

    OVDeviceDisplayWidget &m_view;
    ViewBackgroundSender &m_sender;
    OVPages *m_pageWidget = nullptr; // a child of the view
    QRecursiveMutex m_pageMutex;
    QRecursiveMutex m_folderMutex;
};
