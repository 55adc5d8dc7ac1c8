/*
 * Builds the support strip: a title and a row of link and contact buttons whose pictures and
 * visibility depend on the edition, the language and, in one case, the current device model. The
 * constructor makes the buttons with general pictures, then applies the edition's pictures, lays
 * out the row, sets visibility and connects the links, in that order. Links are looked up by
 * element name and edition at the click. updateSupportWidget can run again later to switch one
 * edition's e-mail address to suit a model.
 */
#include "ovsupportwidget.h"

#include "clickablelabel.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "ovemilybutton.h"
#include "ovemilywidget.h"
#include "ovwechatbutton.h"
#include "supportlinks.h"
#include "utilities.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <mutex>

// Outside any namespace, as the resource macro requires.
static void registerSupportPictures()
{
    // When a compiled-in resource sits in a static library, the linker can leave its registration
    // out unless this macro refers to it.
    Q_INIT_RESOURCE(support);
}

namespace {
const QString wechatEStyle = QStringLiteral(
    "QPushButton { border: none; background: transparent; border-image: url(:/images/WeChatE.png); }"
    "QPushButton:hover { border-image: url(:/images/WeChatE_hover.png); }");
const QString codeBackground = QStringLiteral(":/images/background_wechat_QR.png");
const QString dwimmel = QStringLiteral("Dwimmel");
const QString lotvennaModel = QStringLiteral("QuandrelD3");

void setShown(bool shown, std::initializer_list<QWidget *> widgets)
{
    for (QWidget *widget : widgets) {
        if (widget)
            widget->setVisible(shown);
    }
}

// Editions whose forum button leads to a link of their own rather than the maker's forum.
bool hasOwnForum(const QString &edition)
{
    static const QStringList own = {"KALVETTI", "PLENVAR", "YENTRODeck", "skarnol", "NIMBREL_TM_GRID"};
    return own.contains(edition);
}
}

// An empty edition falls back to the running software's id, and all later choices read m_edition.
// The parent is also handed to the e-mail buttons, because a card that was a child of the 50-pixel
// strip would be clipped to it.
OVSupportWidget::OVSupportWidget(QWidget *parent, const QString &edition)
    : QWidget(parent)
    , m_edition(edition.isEmpty() ? OVCoreConfiguration::getSoftwareUUID() : edition)
{
    // Registration has to come before the first picture path is used, and once per process is
    // enough however many strips are made.
    static std::once_flag registered;
    std::call_once(registered, registerSupportPictures);
    setObjectName(QStringLiteral("OVSupportWidget"));
    setFixedHeight(50);
    setMaximumWidth(260);
    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("supportBackground"));
    m_background->setFixedSize(260, 50);
    m_background->setAttribute(Qt::WA_StyledBackground);
    m_background->setStyleSheet(QStringLiteral("background-color: rgb(45, 45, 45);"));

    LanguageUtilities *language = LanguageUtilities::instance();
    m_title = new ClickableLabel(m_background);
    m_title->setObjectName(QStringLiteral("supportTitle"));
    m_title->setText(m_edition == QLatin1String("Lotvenna_Quandrel") ? language->getTranslation("SUPPORT_D3", "技术支持")
                                                                     : language->getTranslation("SUPPORT", "技术支持"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(m_edition == QLatin1String("PLENVAR") ? 10 : 12);

    // This edition has one clickable picture and nothing else. The constructor returns before any
    // button or the row exists, so it must also skip the visibility and link steps, which use
    // m_forum without a null check.
    if (m_edition == QLatin1String("Selvarn")) {
        m_title->setPixmap(QPixmap(QStringLiteral(":/images/Yestrom_support.png"))
                               .scaledToHeight(m_title->height(), Qt::SmoothTransformation));
        QFont bold = QFont();
        bold.setBold(true);
        bold.setPointSize(12);
        m_title->setFont(bold);
        m_title->setStyleSheet(QStringLiteral("color: rgb(111, 111, 111); background-color: rgb(45, 45, 45);"));
        m_title->setCursor(Qt::PointingHandCursor);
        auto *column = new QVBoxLayout(this);
        column->addWidget(m_title, 0, Qt::AlignCenter);
        connect(m_title, &ClickableLabel::clicked, this, [this] { openLink(QStringLiteral("titlePicture")); });
        return;
    }
    m_title->setFont(titleFont);
    // As wide as its text: a wider one pushes the buttons of the row over it.
    m_title->setFixedSize(QFontMetrics(titleFont).horizontalAdvance(m_title->text()) + 4, 24);
    m_title->setStyleSheet(QStringLiteral("color: rgb(111, 111, 111); background-color: rgb(45, 45, 45);"));

    m_forum = makeButton("supportForum", language->getTranslation("Forum", "论坛"), "forum_.png", "forum_hover.png", 24);
    m_reddit = makeButton("supportReddit", "Reddit", "reddit1.png", "reddit_hover.png", 24);
    // Hidden explicitly, so showing the strip does not bring it back; it appears only if
    // applyVisibility shows it. The same holds for m_instagram.
    m_reddit->hide();
    m_discord = makeButton("supportDiscord", "Discord", "discord.png", "discord_hover.png", 24);
    m_facebook = makeButton("supportFacebook", "FaceBook", "facebook.png", "facebook_hover.png", 24);
    m_instagram = makeButton("supportInstagram", QString(), "instagram 1.png", "instagram2.png", 24);
    m_instagram->hide();
    m_email = new OVEmilyButton(m_background, parent, m_edition);
    m_email->setObjectName(QStringLiteral("supportEmail"));
    style(m_email, "emily.png", "emily_hover.png", 24);

    const QString languageCode = Utilities::getLanguageString(m_edition);
    const bool chinese = languageCode == QLatin1String("zh_CN");
    const bool tiburno = m_edition == QLatin1String("Tiburno-Ruvessa001");
    // Picture and tooltip follow the edition: Tiburno-Ruvessa001 gets WhatsApp for both, Dwimmel
    // its own QQ picture, and every other edition the general QQ one.
    m_firstCode = new OVWeChatButton(
        m_background, parent, codeBackground,
        tiburno ? QStringLiteral(":/images/Tiburno/whatsapp_QR.png")
                : m_edition == dwimmel ? QStringLiteral(":/images/qq_QR_code_dwimmel.jpg")
                                       : QStringLiteral(":/images/qq_QR1_20260606.png"),
        tiburno ? QStringLiteral("WhatsApp") : language->getTranslation("QQAssistant", "QQ小助手"));
    m_firstCode->setObjectName(QStringLiteral("supportFirstCode"));
    style(m_firstCode, "QQ.png", "QQ_hover.png", 24);
    // Here the current device model comes first, then the edition. QuandrelD3 gets LotvennaD3.png
    // in zh_CN, and LotvennaD3E.png with the wechatEStyle look in other languages; for other
    // models the language changes just the tooltip. The model is read once, so a later change
    // leaves this picture as it is.
    const bool lotvenna = Utilities::getCurrentDevice() == lotvennaModel;
    const QString secondPicture = !lotvenna ? (m_edition == dwimmel ? QStringLiteral(":/images/WeChat_QR_code_dwimmel.png")
                                                                    : QStringLiteral(":/images/WeChat_QR_code.png"))
                                  : chinese ? QStringLiteral(":/images/LotvennaD3.png")
                                            : QStringLiteral(":/images/LotvennaD3E.png");
    m_secondCode = new OVWeChatButton(m_background, parent, codeBackground, secondPicture,
                                      chinese ? QStringLiteral("微信小助手") : QStringLiteral("WhatsApp"));
    m_secondCode->setObjectName(QStringLiteral("supportSecondCode"));
    style(m_secondCode, "WeChat.png", "WeChat_hover.png", 24);
    if (lotvenna && !chinese)
        m_secondCode->setStyleSheet(wechatEStyle);
    // No picture is set here: applyEditionPictures styles this button for skarnol, the one edition
    // that shows it.
    m_tiktok = new QPushButton(m_background);
    m_tiktok->setObjectName(QStringLiteral("supportTikTok"));

    // The order matters. Pictures and layout need the buttons to exist; layOutRow makes m_row,
    // which applyVisibility rearranges for HEMBRAST, and hides m_tiktok, which applyVisibility
    // shows again for skarnol. updateSupportWidget needs the e-mail card.
    applyEditionPictures();
    layOutRow();
    applyVisibility();
    connectLinks();
    updateSupportWidget(Utilities::getCurrentDevice());
}

QPushButton *OVSupportWidget::makeButton(const QString &name, const QString &tooltip, const QString &normal,
                                         const QString &hover, int size)
{
    auto *button = new QPushButton(m_background);
    button->setObjectName(name);
    button->setToolTip(tooltip);
    style(button, normal, hover, size);
    return button;
}

// File names are relative to :/images/. Each call replaces the button's size and whole style
// sheet, so an edition's picture fully displaces the general one.
void OVSupportWidget::style(QPushButton *button, const QString &normal, const QString &hover, int size)
{
    button->setFixedSize(size, size);
    button->setStyleSheet(QStringLiteral("QPushButton { border-image: url(:/images/%1); background-color: rgb(45, 45, 45); }"
                                         "QPushButton:hover { border-image: url(:/images/%2); }")
                              .arg(normal, hover));
}

void OVSupportWidget::applyEditionPictures()
{
    // Editions not listed keep the constructor's pictures. A new picture leaves the button's link
    // name as it was: for YENTRODeck, m_facebook shows X.png and still opens the "facebook" entry.
    // Passing one file for both names means no change on hover.
    const QString &e = m_edition;
    if (e == QLatin1String("PLENVAR")) {
        style(m_forum, "Official Website 1.png", "Official Website 2.png", 24);
        style(m_email, "Official Support 1.png", "Official Support 2.png", 24);
    } else if (e == QLatin1String("YENTRODeck")) {
        style(m_forum, "YENTRODeck/website.png", "YENTRODeck/website.png", 35);
        style(m_discord, "YENTRODeck/dis.png", "YENTRODeck/dis.png", 35);
        style(m_facebook, "YENTRODeck/X.png", "YENTRODeck/X.png", 35);
        style(m_instagram, "YENTRODeck/ins.png", "YENTRODeck/ins.png", 35);
        style(m_email, "YENTRODeck/X.png", "YENTRODeck/X.png", 35);
    } else if (e == QLatin1String("skarnol")) {
        style(m_forum, "Skarnol/youtube.png", "Skarnol/youtube.png", 30);
        style(m_reddit, "Skarnol/skarnol_Web.png", "Skarnol/skarnol_Web.png", 30);
        style(m_discord, "Skarnol/tuite.png", "Skarnol/tuite.png", 22);
        style(m_facebook, "Skarnol/facebook.png", "Skarnol/facebook.png", 30);
        style(m_instagram, "Skarnol/instagram-line.png", "Skarnol/instagram-line.png", 30);
        style(m_tiktok, "Skarnol/tiktok.png", "Skarnol/tiktok.png", 24);
    } else if (e == QLatin1String("NIMBREL_TM_GRID")) {
        // Setting the sheet directly keeps the 24x24 size from makeButton.
        m_forum->setStyleSheet(wechatEStyle);
        m_forum->setToolTip(QString());
        style(m_reddit, "Official Website 1.png", "Official Website 2.png", 24);
    } else if (e == QLatin1String("Vasklin")) {
        style(m_reddit, "Official Website 1.png", "Official Website 1.png", 24);
        style(m_instagram, "Vasklin/instagram.png", "Vasklin/instagram_hover.png", 30);
    } else if (e == QLatin1String("Tiburno-Ruvessa001")) {
        style(m_discord, "Tiburno/messenger.png", "Tiburno/messenger.png", 24);
        style(m_facebook, "Tiburno/facebook.png", "Tiburno/facebook.png", 24);
        style(m_firstCode, "Tiburno/whatsapp.png", "Tiburno/whatsapp.png", 24);
    }
}

void OVSupportWidget::layOutRow()
{
    // The layout belongs to the strip, so each widget added is reparented from m_background to it;
    // m_background stays underneath as a plain fill outside the layout.
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(4, 0, 4, 0);
    m_row->setSpacing(4);
    // skarnol has no title in the row, which leaves room for its six buttons: 166 pixels of
    // buttons, five gaps of 4 and margins of 8 make 194 of the 260 available.
    if (m_edition != QLatin1String("skarnol")) {
        m_row->addWidget(m_title);
        m_row->addStretch(0);
    }
    // These two buttons are made for Oskarven alone and applyVisibility does not name them, so
    // they show in every language, left of the other buttons. The card's constructor fills in the
    // edition's e-mail address and icon, so both are replaced here.
    if (m_edition == QLatin1String("Oskarven")) {
        m_messengerCard = new OVEmilyButton(m_background, parentWidget(), m_edition);
        m_messengerCard->setObjectName(QStringLiteral("supportMessenger"));
        style(m_messengerCard, "Messenger.png", "Messenger _hover.png", 24);
        m_messengerCard->card()->setAddress(SupportLinks::address(QStringLiteral("messenger"), m_edition));
        m_messengerCard->card()->setIcon(QStringLiteral(":/images/Emily_background/FB MESSAGE.png"));
        m_whatsappCard = new OVEmilyButton(m_background, parentWidget(), m_edition);
        m_whatsappCard->setObjectName(QStringLiteral("supportWhatsApp"));
        style(m_whatsappCard, "whatsapp.png", "whatsapp_hover.png", 30);
        m_whatsappCard->card()->setAddress(SupportLinks::address(QStringLiteral("whatsappNumber"), m_edition));
        m_whatsappCard->card()->setIcon(QStringLiteral(":/images/Emily_background/Whatsapp.png"));
        m_row->addWidget(m_messengerCard);
        m_row->addWidget(m_whatsappCard);
    }
    // The list order is the order on screen. Hidden buttons take no room, so the row closes up
    // around those that applyVisibility shows. The casts give the list a single element type.
    for (QWidget *button : {static_cast<QWidget *>(m_reddit), static_cast<QWidget *>(m_discord),
                            static_cast<QWidget *>(m_facebook), static_cast<QWidget *>(m_forum),
                            static_cast<QWidget *>(m_email), static_cast<QWidget *>(m_firstCode),
                            static_cast<QWidget *>(m_secondCode), static_cast<QWidget *>(m_instagram),
                            static_cast<QWidget *>(m_tiktok)})
        m_row->addWidget(button);
    m_tiktok->hide();
}

void OVSupportWidget::applyVisibility()
{
    // The language gives the base state: zh_CN shows the two codes, other languages Discord,
    // Facebook, Reddit and e-mail, and the forum shows in both. The edition blocks override it and
    // so must stay after it. A button that a block does not name keeps its earlier state: ARDULEN
    // shows both codes in every language, while m_reddit still follows the language.
    const QString &e = m_edition;
    const bool chinese = Utilities::getLanguageString(e) == QLatin1String("zh_CN");
    setShown(!chinese, {m_discord, m_facebook, m_reddit, m_email});
    setShown(chinese, {m_firstCode, m_secondCode});
    m_forum->show();

    if (e == QLatin1String("PlaskirWistel")) {
        setShown(true, {m_reddit, m_discord, m_email, m_forum});
        setShown(false, {m_facebook, m_firstCode, m_secondCode});
    }
    if (e == QLatin1String("Lotvenna_Quandrel")) {
        setShown(false, {m_firstCode, m_discord, m_facebook});
        m_secondCode->show();
        m_email->hide();
    }
    if (e == QLatin1String("PLENVAR")) {
        m_firstCode->hide();
        setShown(true, {m_discord, m_facebook});
        m_secondCode->hide();
        setShown(true, {m_email, m_forum, m_instagram});
    }

    // Each edition name occurs in one block only, so the separate ifs and else-chains never act
    // twice on one strip.
    if (e == QLatin1String("YENTRODeck")) {
        m_firstCode->hide();
        setShown(true, {m_discord, m_facebook});
        setShown(false, {m_secondCode, m_reddit, m_email});
        setShown(true, {m_forum, m_instagram});
    } else if (e == QLatin1String("SorquelHub")) {
        setShown(false, {m_firstCode, m_secondCode, m_discord, m_facebook});
        m_email->show();
        setShown(false, {m_forum, m_instagram});
    } else if (e == QLatin1String("ARDULEN")) {
        setShown(false, {m_discord, m_facebook, m_email});
        setShown(true, {m_firstCode, m_secondCode});
        m_forum->hide();
    } else if (e == QLatin1String("Oskarven")) {
        setShown(true, {m_facebook, m_email});
        setShown(false, {m_reddit, m_firstCode, m_secondCode, m_discord, m_forum});
    } else if (e == QLatin1String("skarnol")) {
        setShown(true, {m_discord, m_facebook, m_forum, m_reddit, m_instagram, m_tiktok});
        // The title was left out of the row for this edition, so unless hidden it would still show
        // on m_background.
        setShown(false, {m_email, m_firstCode, m_secondCode, m_title});
    } else if (e == QLatin1String("Tiburno-Ruvessa001")) {
        setShown(true, {m_firstCode, m_discord, m_facebook});
        setShown(false, {m_secondCode, m_email, m_forum, m_instagram});
    }

    if (e == QLatin1String("Hulveth")) {
        setShown(false, {m_firstCode, m_secondCode, m_discord, m_facebook});
        m_email->show();
        setShown(false, {m_forum, m_instagram});
    } else if (e == QLatin1String("Vasklin")) {
        m_discord->hide();
        setShown(true, {m_facebook, m_instagram, m_reddit, m_email});
        setShown(false, {m_firstCode, m_secondCode, m_forum});
    } else if (e == QLatin1String("NIMBREL_TM_GRID")) {
        setShown(true, {m_reddit, m_email, m_facebook});
        setShown(false, {m_firstCode, m_secondCode, m_discord});
        m_forum->show();
    } else if (e == QLatin1String("HEMBRAST")) {
        // The web-site address, centred and not a link, in place of the buttons.
        m_title->setText(SupportLinks::address(QStringLiteral("website"), e));
        // The constructor fixed the title to the width of its old text; lifting both limits lets
        // it take the size of the address.
        m_title->setMinimumSize(0, 0);
        m_title->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_title->show();
        // Moving the title between two equal stretches centres it; the stretch left from layOutRow
        // has factor 0 and claims no spare width.
        m_row->removeWidget(m_title);
        m_row->addStretch(1);
        m_row->addWidget(m_title, 0, Qt::AlignCenter);
        m_row->addStretch(1);
        setShown(false, {m_reddit, m_email, m_facebook, m_firstCode, m_secondCode, m_discord, m_forum});
    }
}

QString OVSupportWidget::forumLanguage(const QString &edition, int languageIndex)
{
    // Case 0 is the one that depends on the edition: KRELVISH gives "en", Threndol "ar", and
    // unlisted editions "zh". Indexes without a case, such as 1 or 3, end in "en".
    switch (languageIndex) {
    case 0:
        if (edition == QLatin1String("KRELVISH") || edition == QLatin1String("Zorbel-ONE"))
            return QStringLiteral("en");
        if (edition == QLatin1String("Threndol"))
            return QStringLiteral("ar");
        if (edition == QLatin1String("VENDROSK_DECK"))
            return QStringLiteral("ko");
        return QStringLiteral("zh");
    case 2:
        return QStringLiteral("pt");
    case 5:
        return QStringLiteral("de");
    case 6:
        return QStringLiteral("fr");
    case 7:
        return QStringLiteral("ja");
    default:
        return QStringLiteral("en");
    }
}

void OVSupportWidget::openLink(const QString &element)
{
    const QString address = SupportLinks::address(element, m_edition);
    // Where the edition has no address for the element, the click does nothing.
    if (!address.isEmpty())
        Utilities::openWebUrl(address);
}

void OVSupportWidget::connectLinks()
{
    connect(m_forum, &QPushButton::clicked, this, [this] {
        if (m_edition == QLatin1String("YENTRODeck"))
            m_forum->setFixedSize(35, 35);
        // Editions with their own forum go through openLink. The rest take the general address,
        // asked for with an empty edition, and add the language: KRELVISH at index 0 opens it with
        // "?lang=en". The language is read at the click, so it follows later changes.
        if (hasOwnForum(m_edition))
            openLink(QStringLiteral("forum"));
        else
            Utilities::openWebUrl(SupportLinks::address(QStringLiteral("forum"), QString()) + "?lang="
                                  + forumLanguage(m_edition, Utilities::getLanguage(m_edition)));
    });
    connect(m_reddit, &QPushButton::clicked, this, [this] { openLink(QStringLiteral("reddit")); });
    connect(m_discord, &QPushButton::clicked, this, [this] { openLink(QStringLiteral("discord")); });
    connect(m_facebook, &QPushButton::clicked, this, [this] { openLink(QStringLiteral("facebook")); });
    connect(m_instagram, &QPushButton::clicked, this, [this] { openLink(QStringLiteral("instagram")); });
    connect(m_tiktok, &QPushButton::clicked, this, [this] { openLink(QStringLiteral("tiktok")); });
}

void OVSupportWidget::updateSupportWidget(const QString &model)
{
    if (m_edition != QLatin1String("Verrow") || !m_email)
        return;
    // Whole names are compared, so PlaskirYabbet does not cover PlaskirYabbetPro and each variant
    // needs its own entry. An unlisted model sets the standard address again.
    static const QStringList alternate = {"PlaskirTavrikSV3", "PlaskirTavrikV3", "PlaskirVizezoV3", "PlaskirSibrowPro",
                                          "PlaskirKivvel",    "PlaskirPlonda",   "PlaskirGorvat",   "PlaskirLuntra",
                                          "PlaskirYabbet",    "PlaskirYabbetPro", "PlaskirTeskar"};
    m_email->card()->setAddress(alternate.contains(model) ? SupportLinks::alternateEmail()
                                                          : SupportLinks::standardEmail());
}
