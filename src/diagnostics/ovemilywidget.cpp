/*
 * Draws a small card with an icon, an address and a copy button, sized for the address given at
 * construction. The card starts hidden, and its owner positions and shows it. One timer hides it;
 * both the owner's calls and the card's own enter and leave events start or stop that timer, so
 * the pointer has time to cross from the button to the card.
 */
#include "ovemilywidget.h"

#include "supportlinks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr int hideDelayMs = 100;
constexpr int widerThan = 120;
}

OVEmilyWidget::OVEmilyWidget(QWidget *parent, const QString &edition)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_address(new QLabel(this))
    , m_copy(new QPushButton(this))
{
    setObjectName(QStringLiteral("OVEmilyWidget"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    const int width = edition == QLatin1String("PLENVAR") ? 200 : edition == QLatin1String("Oskarven") ? 180 : 150;
    setFixedSize(width, 60);

    m_background.load(QStringLiteral(":/images/Emily_background/background_email.png"));
    m_iconPicture.load(QStringLiteral(":/images/Emily_background/E-mail.png"));
    m_icon->move(7, 0);
    m_icon->setPixmap(m_iconPicture.scaled(52, 20, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    m_icon->adjustSize();

    m_copy->setObjectName(QStringLiteral("emailCopyButton"));
    m_copy->setFixedSize(18, 18);
    m_copy->setToolTip(QStringLiteral("copy Email"));
    m_copy->setStyleSheet(QStringLiteral("QPushButton { border-image: url(:/images/Emily_background/copy1.png); "
                                         "background-color: rgb(61, 61, 61); }"
                                         "QPushButton:hover { border-image: url(:/images/Emily_background/copy2.png); }"));
    // The text is read at the click, so an address set later through setAddress is the one copied.
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_address->text(), QClipboard::Clipboard); });

    m_address->setObjectName(QStringLiteral("emailAddress"));
    m_address->move(5, 32);
    QFont font = m_address->font();
    font.setPointSize(10);
    m_address->setFont(font);
    m_address->setAlignment(Qt::AlignCenter);
    m_address->setText(SupportLinks::address(QStringLiteral("emailCard"), edition));
    // The address is measured in the label's final font. An advance of 140 makes the card 170 wide
    // with a 160-wide label; at 120 or less the edition's width stays.
    const int advance = m_address->fontMetrics().horizontalAdvance(m_address->text());
    if (advance > widerThan)
        setFixedSize(advance + 30, 60);
    // The local width still holds the edition's value, so this->width() is needed to get the
    // card's width after any resize.
    m_copy->move(this->width() - 23, 2);
    m_address->setFixedWidth(this->width() - 10);

    setStyleSheet(QStringLiteral("QLabel { background-color: rgb(61, 61, 61); color: white; }"));
    hide();
    // The timer repeats, but a further hide() on a hidden card does nothing; starting it again
    // counts the full 100 ms anew.
    m_hideTimer.setInterval(hideDelayMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
}

OVEmilyWidget::~OVEmilyWidget() = default;

void OVEmilyWidget::setIcon(const QString &path)
{
    m_iconPicture.load(path);
    m_icon->setPixmap(m_iconPicture.scaled(52, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_icon->adjustSize();
}

void OVEmilyWidget::setAddress(const QString &text)
{
    m_address->setText(text);
}

QString OVEmilyWidget::address() const
{
    return m_address->text();
}

void OVEmilyWidget::startHideTimer()
{
    m_hideTimer.start();
}

void OVEmilyWidget::stopHideTimer()
{
    m_hideTimer.stop();
}

void OVEmilyWidget::enterEvent(QEnterEvent *event)
{
    m_hideTimer.stop();
    show();
    QWidget::enterEvent(event);
}

void OVEmilyWidget::leaveEvent(QEvent *event)
{
    m_hideTimer.start();
    QWidget::leaveEvent(event);
}

void OVEmilyWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_background);
}
