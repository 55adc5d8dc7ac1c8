#include "ovwechatqrcode.h"

#include <QPainter>
#include <QVBoxLayout>

OVWeChatQRCode::OVWeChatQRCode(QWidget *parent, const QString &background, const QString &qrImage,
                               const QString &caption)
    : QWidget(parent)
    , m_qr(this)
    , m_caption(this)
    , m_backgroundPath(background)
    , m_qrPath(qrImage)
{
    setObjectName(QStringLiteral("OVWeChatQRCode"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(120, 144);
    m_qr.setObjectName(QStringLiteral("qrPicture"));
    m_caption.setObjectName(QStringLiteral("qrCaption"));
    m_caption.setFixedWidth(100);
    QFont font = m_caption.font();
    font.setPointSize(10);
    m_caption.setFont(font);
    m_caption.setAlignment(Qt::AlignCenter);
    m_caption.setText(caption);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(&m_qr);
    layout->addWidget(&m_caption);
    setStyleSheet(QStringLiteral("QLabel { background-color: rgb(61, 61, 61); color: white; }"));
    hide();
}

OVWeChatQRCode::~OVWeChatQRCode()
{
    // The labels are members: out of the layout before they go.
    delete layout();
}

void OVWeChatQRCode::showEvent(QShowEvent *event)
{
    // The pictures are read when the popup first shows: most starts never hover its button.
    if (!m_backgroundPath.isEmpty() || !m_qrPath.isEmpty()) {
        m_background.load(m_backgroundPath);
        m_qrPicture.load(m_qrPath);
        m_qr.setPixmap(m_qrPicture.scaled(100, 100, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        m_backgroundPath.clear();
        m_qrPath.clear();
        // Laid out with the picture before the first paint.
        layout()->activate();
    }
    QWidget::showEvent(event);
}

void OVWeChatQRCode::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_background);
}
