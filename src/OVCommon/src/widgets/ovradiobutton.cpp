/*
 * Draws a radio button's indicator itself and leaves the text to a child label that can wrap,
 * which QRadioButton's own text does not do. The constructor indents the label past the indicator,
 * and setText() keeps label and base class in step. Size and hit testing are overridden so that
 * layouts and clicks deal with the whole widget.
 */
#include "ovradiobutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyleOptionButton>
#include <QStylePainter>

OVRadioButton::OVRadioButton(QWidget *parent)
    : QRadioButton(parent)
    , m_label(new QLabel(this))
{
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::RadioButton));
    m_label->setWordWrap(true);
    m_label->setMouseTracking(true);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style tells where the contents begin, right of the indicator. If that is 20, the label
    // gets a left margin of 22 and does not cover the indicator.
    const int left = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this).left();
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(left + 2, 2, 2, 2);
    layout->addWidget(m_label);
    setStyleSheet(QStringLiteral("OVRadioButton { color: rgb(255, 255, 255); border: none; }"
                                 "QLabel { color: rgb(255, 255, 255); border: none; }"));
}

void OVRadioButton::setText(const QString &text)
{
    m_label->setText(text);
    // The base class keeps the text too, so text() returns it; paintEvent() does not draw it, so
    // it appears once. The base setText() is not virtual: a call through a QRadioButton pointer
    // leaves the label unchanged.
    QRadioButton::setText(text);
}

void OVRadioButton::setNoneStyle()
{
    setStyleSheet(QString());
}

void OVRadioButton::setDeviceUUID(const QString &)
{
}

void OVRadioButton::setCallbackFunc(std::function<bool()> callback)
{
    m_callback = std::move(callback);
}

QSize OVRadioButton::sizeHint() const
{
    // An invalid size means that no preferred size is recommended to the layout.
    return QSize(-1, -1);
}

bool OVRadioButton::hasHeightForWidth() const
{
    // Equal minimum and maximum heights, as after setFixedHeight(), switch the dependence on width
    // off.
    return minimumHeight() != maximumHeight() && QRadioButton::hasHeightForWidth();
}

void OVRadioButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawPrimitive(QStyle::PE_Widget, option);

    QStyleOptionButton indicator = option;
    QRect indicatorRect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    // Centres the indicator vertically beside text of several lines: in a height of 40, an
    // indicator of 16 starts at 20 - 8 = 12.
    indicatorRect.moveTop(option.rect.top() + option.rect.height() / 2 - indicatorRect.height() / 2);
    indicator.rect = indicatorRect;
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool OVRadioButton::hitButton(const QPoint &pos) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return option.rect.contains(pos);
}
