#include "ovcontrollerbutton.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace {
const char selectedStyle[] =
    "QPushButton { border: none; border-radius: 10px; background-color: rgb(80, 80, 80); color: rgb(150, 150, 150); "
    "border-bottom: 3px solid rgb(0,120,255);  }QPushButton:hover { border: none; border-radius: 10px; "
    "background-color: rgb(55, 55, 55); color: rgb(150, 150, 150); border-bottom: 3px solid rgb(0,120,255) }QLabel { "
    "border: none; background-color: transparent; color: rgb(150, 150, 150); }QLabel:hover { border: none; "
    "background-color: transparent; color: rgb(150, 150, 150); }";
const char unselectedStyle[] =
    "QPushButton { border: none; border-radius: 10px; background-color: %1; color: rgb(150, 150, 150); "
    "}QPushButton:hover { border: none; border-radius: 10px; background-color: rgb(55, 55, 55); color: rgb(170, 170, "
    "170); }QLabel { border: none; background-color: transparent; color: rgb(150, 150, 150); }QLabel:hover { border: "
    "none; background-color: transparent; color: rgb(170, 170, 170); }";
// The smallest text size a tab shrinks its text to, in pixels; the selected tab's bottom line.
constexpr int smallestTextPixels = 8;
constexpr int bottomLine = 3;
}

OVControllerButton::OVControllerButton(QWidget *parent)
    : QPushButton(parent)
    , m_icon(new QLabel(this))
    , m_text(new QLabel(this))
{
    m_icon->hide();
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->hide();
    m_textPixels = QFontInfo(m_text->font()).pixelSize();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->setAlignment(Qt::AlignCenter);
    row->addWidget(m_icon);
    row->addWidget(m_text);
}

void OVControllerButton::setDisplayIcon(const QString &path)
{
    const QPixmap picture(path);
    m_icon->setPixmap(picture);
    m_icon->setVisible(!picture.isNull());
}

QPixmap OVControllerButton::displayIcon() const
{
    return m_icon->pixmap();
}

void OVControllerButton::changeStyles(bool selected)
{
    m_selected = selected;
    setStyleSheet(selected ? QString::fromLatin1(selectedStyle) : QString::fromLatin1(unselectedStyle).arg(m_backgroundColour));
}

void OVControllerButton::setDisplayText(const QString &text)
{
    m_text->setText(text);
    m_text->setToolTip(text);
    m_text->setVisible(!text.isEmpty());
    fitText();
}

void OVControllerButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    fitText();
}

void OVControllerButton::fitText()
{
    const QString text = m_text->text();
    if (text.isEmpty())
        return;
    const int width = qMax(1, this->width() - (m_icon->isVisible() ? m_icon->sizeHint().width() + 4 : 0) - 4);
    const int height = qMax(1, this->height() - bottomLine);
    QFont font = m_text->font();
    QRect needed;
    for (int pixels = m_textPixels; pixels >= smallestTextPixels; --pixels) {
        font.setPixelSize(pixels);
        needed = QFontMetrics(font).boundingRect(QRect(0, 0, width, height * 4), Qt::AlignCenter | Qt::TextWordWrap,
                                                 text);
        if (needed.width() <= width && needed.height() <= height)
            break;
    }
    m_text->setFont(font);
    // The centring row gives a label the height of one line unless it asks for its lines.
    m_text->setMinimumHeight(qMin(needed.height(), height));
}

QString OVControllerButton::displayText() const
{
    return m_text->text();
}
