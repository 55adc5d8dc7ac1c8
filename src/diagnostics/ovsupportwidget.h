#pragma once

#include <QWidget>

class ClickableLabel;
class OVEmilyButton;
class OVWeChatButton;
class QHBoxLayout;
class QPushButton;

// The support strip at the bottom of the main window's right column: a title and the edition's
// community buttons, an e-mail card and code pictures shown while hovered. What shows and where it
// leads follows the edition, the interface language and, in two places, the current device.
class OVSupportWidget : public QWidget
{
    Q_OBJECT
public:
    // The strip of the edition; its cards and pictures are children of parent.
    explicit OVSupportWidget(QWidget *parent, const QString &edition = QString());

    // The current device changed: the "Verrow" edition's card names the address for its model.
    void updateSupportWidget(const QString &model);
    // The language code of the forum's "?lang=" for a language index of the edition.
    static QString forumLanguage(const QString &edition, int languageIndex);

private:
    QPushButton *makeButton(const QString &name, const QString &tooltip, const QString &normal, const QString &hover,
                            int size);
    static void style(QPushButton *button, const QString &normal, const QString &hover, int size);
    void applyEditionPictures();
    void layOutRow();
    void applyVisibility();
    void connectLinks();
    void openLink(const QString &element);

    QString m_edition;
    QWidget *m_background = nullptr;
    ClickableLabel *m_title = nullptr;
    QPushButton *m_forum = nullptr;
    QPushButton *m_facebook = nullptr;
    QPushButton *m_discord = nullptr;
    QPushButton *m_reddit = nullptr;
    QPushButton *m_tiktok = nullptr;
    OVEmilyButton *m_email = nullptr;
    QPushButton *m_instagram = nullptr;
    OVWeChatButton *m_firstCode = nullptr;
    OVWeChatButton *m_secondCode = nullptr;
    OVEmilyButton *m_messengerCard = nullptr;
    OVEmilyButton *m_whatsappCard = nullptr;
    QHBoxLayout *m_row = nullptr;
};
