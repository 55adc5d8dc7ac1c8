/*
 * Slides a banner with a picture, two wrapped text lines and a side picture in from the right, and
 * out again after a delay. Showing it fits the height to the text and starts the show animation;
 * the end of that animation starts the hide timer, whose timeout starts the hide animation, and
 * the end of that one hides the widget. Both animations move the widget's pos property. Their end
 * points are set in updateLocation(), so the owner has to call it before the first banner is
 * shown.
 */
#include "ovpropertyanimationtips.h"

#include "widgetresources.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include <utility>

namespace {
// The text with a line break allowed after the separators of an address and inside any word too
// long for a line, so that a wrapped line never runs past the banner's edge and nothing is cut.
QString breakable(const QString &text)
{
    // Counted in characters since the last space or break: a word of 50 letters gets a break after
    // the 24th and the 48th.
    constexpr int longestUnbroken = 24;
    const QChar zeroWidthSpace(0x200B);
    QString broken;
    broken.reserve(text.size() + text.size() / 8);
    int unbroken = 0;
    for (const QChar c : text) {
        broken += c;
        unbroken = c.isSpace() ? 0 : unbroken + 1;
        // A space leaves the count at 0 and is skipped here, since a line can already wrap there.
        // The inserted character has no width, so the text looks unchanged when it does not wrap.
        if (unbroken > 0 && (QStringLiteral("/?&=#").contains(c) || unbroken >= longestUnbroken)) {
            broken += zeroWidthSpace;
            unbroken = 0;
        }
    }
    return broken;
}
}

OVPropertyAnimationTips::OVPropertyAnimationTips(QWidget *parent)
    : QLabel(parent)
    , m_showAnimation(this, "pos")
    , m_hideAnimation(this, "pos")
    , m_pictureLabel(new QLabel(this))
    , m_titleLabel(new QLabel(this))
    , m_textLabel(new QLabel(this))
    , m_sideLabel(new QLabel(this))
    , m_titleFamily(QFont().family())
    , m_textFamily(QFont().family())
{
    initWidgetResources();
    m_showAnimation.setDuration(100);
    m_hideAnimation.setDuration(100);
    m_hideTimer.setTimerType(Qt::PreciseTimer);
    m_hideTimer.setSingleShot(true);

    m_pictureLabel->setFixedSize(36, 36);
    m_pictureLabel->setScaledContents(true);
    m_pictureLabel->setAlignment(Qt::AlignCenter);
    m_pictureLabel->setPixmap(QPixmap(QStringLiteral(":/images/default.png")));
    m_titleLabel->setWordWrap(true);
    m_textLabel->setWordWrap(true);
    m_sideLabel->setMaximumSize(24, 24);
    m_sideLabel->setScaledContents(true);
    m_sideLabel->setAlignment(Qt::AlignCenter);

    auto *lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    lines->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lines->addWidget(m_titleLabel);
    lines->addWidget(m_textLabel);
    // The order of the items matters: showPropertyAnimationTips() finds the column of text lines
    // as item 1 of this layout.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 8, 20, 8);
    row->setSpacing(20);
    row->addWidget(m_pictureLabel);
    row->addLayout(lines, 1);
    row->addWidget(m_sideLabel);
    setStyleSheet(QStringLiteral("QLabel { background-color: rgb(56, 56, 56); border-radius: 10px; }"));
    hide();

    connect(&m_showAnimation, &QAbstractAnimation::stateChanged, this, [this](QAbstractAnimation::State state) {
        if (state == QAbstractAnimation::Running) {
            m_showIdle = false;
        } else if (state == QAbstractAnimation::Stopped) {
            m_showIdle = true;
            // The display time counts from the end of the slide: with 1500 the banner starts to
            // leave about 1600 ms after it was started.
            m_hideTimer.start(m_displayTime);
        }
    });
    // Stopped is reported when the slide reaches its end and also when stop() cuts it short, so
    // both ways hide the widget and clear m_shown.
    connect(&m_hideAnimation, &QAbstractAnimation::stateChanged, this, [this](QAbstractAnimation::State state) {
        if (state == QAbstractAnimation::Running) {
            m_hideIdle = false;
        } else if (state == QAbstractAnimation::Stopped) {
            m_hideIdle = true;
            m_shown = false;
            hide();
        }
    });
    connect(&m_hideTimer, &QTimer::timeout, this, [this] {
        // Queued, so that hiding starts from the event loop after the timer's own signal handling
        // has returned.
        QMetaObject::invokeMethod(this, &OVPropertyAnimationTips::hidePropertyAnimationTips, Qt::QueuedConnection);
    });
}

OVPropertyAnimationTips::~OVPropertyAnimationTips()
{
    // The animations report their end when they go: nothing may react to that any more.
    m_showAnimation.disconnect();
    m_hideAnimation.disconnect();
    m_hideTimer.disconnect();
    m_hideTimer.stop();
}

// Applies font, alignment, colour and text to one line in one go. The colour goes through the
// palette, as the banner's style sheet sets a background but no text colour.
void OVPropertyAnimationTips::styleLine(QLabel *label, const QString &family, int pointSize, int weight,
                                        const QColor &color, const QString &text)
{
    QFont font(family, pointSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setText(text);
}

// Measures the wrapped lines first, then fixes the banner's height and starts the slide. The width
// stays as it is, so the end points computed by updateLocation() still fit.
void OVPropertyAnimationTips::showPropertyAnimationTips(const QString &title, const QString &text,
                                                        const QPixmap &picture, int displayTime)
{
    // Both lines wrap, an address inside them too, and the banner grows to hold them.
    styleLine(m_titleLabel, m_titleFamily, m_titleSize, 700, m_titleColor, breakable(title));
    styleLine(m_textLabel, m_textFamily, m_textSize, 400, m_textColor, breakable(text));
    m_sideLabel->setPixmap(picture);
    // The lines' column is laid out now: a banner not shown yet has no widths of its own.
    layout()->invalidate();
    layout()->setGeometry(rect());
    // The width left for the text after margins, pictures and spacing; both wrapped heights depend
    // on it.
    const int room = layout()->itemAt(1)->geometry().width();
    const int titleHeight = m_titleLabel->heightForWidth(room);
    m_titleLabel->setMinimumSize(room, titleHeight);
    const int textHeight = m_textLabel->heightForWidth(room);
    m_textLabel->setMinimumSize(room, textHeight);
    const QMargins margins = layout()->contentsMargins();
    // With margins of 8, a spacing of 4, a title of 20 and a text of 32 pixels this gives 8 + 20 +
    // 4 + 32 + 8 = 72. Shorter text does not take the banner below its minimum height.
    const int needed =
        margins.top() + titleHeight + layout()->itemAt(1)->layout()->spacing() + textHeight + margins.bottom();
    resize(width(), qMax(minimumHeight(), needed));
    // Stored before the animation starts, because the handler for its end reads it to start the
    // timer.
    m_displayTime = displayTime;
    // Stopping a running hide animation hides the widget and clears m_shown at once through its
    // handler. That is why m_shown, show() and raise() have to come after this line.
    m_hideAnimation.stop();
    m_showAnimation.start();
    m_shown = true;
    show();
    raise();
}

void OVPropertyAnimationTips::hidePropertyAnimationTips()
{
    if (m_hideTimer.isActive())
        m_hideTimer.stop();
    m_showAnimation.stop();
    m_hideAnimation.start();
}

// Puts the banner where it belongs for the owner's new size and renews the end points of both
// slides. For an owner 800 wide and a banner 300 wide, the resting place is x = 490 and the hidden
// place x = 800, just past the right edge.
void OVPropertyAnimationTips::updateLocation(QSize size)
{
    // A banner that is neither shown nor moving waits outside the right edge; otherwise it goes
    // straight to its resting place.
    if (!m_shown && m_showAnimation.state() != QAbstractAnimation::Running
        && m_hideAnimation.state() != QAbstractAnimation::Running)
        move(size.width(), 10);
    else
        move(size.width() - width() - 10, 10);
    // The slides use the parent's current width; the size passed in serves when there is no
    // parent.
    const int parentWidth = parentWidget() ? parentWidget()->width() : size.width();
    m_showAnimation.setStartValue(QPoint(parentWidth, 10));
    m_showAnimation.setEndValue(QPoint(parentWidth - width() - 10, 10));
    m_hideAnimation.setStartValue(QPoint(parentWidth - width() - 10, 10));
    m_hideAnimation.setEndValue(QPoint(parentWidth, 10));
}

QString OVPropertyAnimationTips::getFirstTextFamily() const { return m_titleFamily; }
// The setters for family, size and colour just store the value. It is applied by the next
// showPropertyAnimationTips(), so a banner already on screen keeps its look.
void OVPropertyAnimationTips::setFirstTextFamily(const QString &family) { m_titleFamily = family; }
QString OVPropertyAnimationTips::getSecondTextFamily() const { return m_textFamily; }
void OVPropertyAnimationTips::setSecondTextFamily(const QString &family) { m_textFamily = family; }
int OVPropertyAnimationTips::getFirstTextSize() const { return m_titleSize; }
void OVPropertyAnimationTips::setFirstTextSize(int pointSize) { m_titleSize = pointSize; }
int OVPropertyAnimationTips::getSecondTextSize() const { return m_textSize; }
void OVPropertyAnimationTips::setSecondTextSize(int pointSize) { m_textSize = pointSize; }
QColor OVPropertyAnimationTips::getFirstTextColor() const { return m_titleColor; }
void OVPropertyAnimationTips::setFirstTextColor(const QColor &color) { m_titleColor = color; }
QColor OVPropertyAnimationTips::getSecondTextColor() const { return m_textColor; }
void OVPropertyAnimationTips::setSecondTextColor(const QColor &color) { m_textColor = color; }

void OVPropertyAnimationTips::mousePressEvent(QMouseEvent *event)
{
    emit sigShowNotificationWidget();
    // The banner stays for another half second after the click and then slides out, whatever is
    // left of its display time.
    QTimer::singleShot(500, this, &OVPropertyAnimationTips::hidePropertyAnimationTips);
    QLabel::mousePressEvent(event);
}

void OVPropertyAnimationTips::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    // QLabel::paintEvent() opens a painter of its own on this widget, and a widget can have one
    // active painter at a time, so this one has to end first.
    painter.end();
    QLabel::paintEvent(event);
}
