#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

class OVDeviceDisplayWidget;
class QWebSocket;
class SibrowproWebWidget;
class ViewKeyboard;
struct ProfileInformation;

// A keyboard page: the web mode, the web page and the commands it asks for, skin keys as navigation keys.
class ViewKeyboardWeb
{
public:
    ViewKeyboardWeb(OVDeviceDisplayWidget &view, ViewKeyboard &keyboard);

    // The device page linked to a view; the canvas registers the look-up.
    static void setWebPageLookup(std::function<QWebSocket *(OVDeviceDisplayWidget *)> lookup);
    // The canvas's current view, which the keyboard pages ask; the canvas registers it.
    static void setCurrentViewLookup(std::function<OVDeviceDisplayWidget *()> lookup);
    // Where the skin keys find the pictures of the current keycap style; the program registers the
    // settings window's list.
    static void setKeycapSkinPictures(std::function<QStringList()> pictures);
    // Hides or shows the main window's property inspector for a keyboard page; the main window
    // registers it.
    static void setInspectorShown(std::function<void(bool)> shown);

    // The keyboard families follow the profile shown; an empty record stands for the page bar's
    // current profile. The keyboard family turns its web mode on for its "Keyboard" profile (the keys'
    // pictures stay on screen) and off for others; the group family shows the profile's web page.
    void updateWebMode(const ProfileInformation &info);
    bool isWebModeActive() const;
    // Whether a keyboard report belongs to the exchange with its web page; a sized transfer makes the
    // reports that follow belong to it too (one count for every view).
    static bool isSendWeb(const QByteArray &data);

    // The keyboard's web page; null when the model has none.
    SibrowproWebWidget *webPage() const;
    void setWebPage(SibrowproWebWidget *page);
    // On a keyboard page the web page in place of the widened picture and the page bar, with the skin
    // keys over it showing the keycap style; else the picture back.
    void showWebPage();
    void showPicture();
    // The skin keys of a keyboard page become navigation keys showing the keycap style's pictures.
    void updateSkinKeys();
    // The keycap style chosen in the settings window: the keyboard family's skin keys follow.
    void keycapStyleChanged();
    // The page bar's add-page control is hidden on a keyboard page.
    void updateAddPageControl();

    // The commands whose device reports the linked web page asks for, at most
    // OVDeviceDisplayWidget::maxWebRequiredCommands, each once.
    bool addWebRequiredCommand(const QByteArray &command);
    QList<QByteArray> webRequiredCommands() const;

private:
    void applyKeyboardWebMode(const ProfileInformation &info);
    void applyKeyboardGroupPage(const ProfileInformation &info);
    // The keyboard's own keys and knobs: over a keyboard page at the view's top right, where the
    // keyboard has them, else back on the picture.
    void placeKeyPanel(bool onPage);

    OVDeviceDisplayWidget &m_view;
    ViewKeyboard &m_keyboard;
    bool m_webModeActive = false;
    bool m_keyPanelFollowsView = false;
    QPointer<SibrowproWebWidget> m_webPage;
    QList<QByteArray> m_webRequiredCommands;
};
