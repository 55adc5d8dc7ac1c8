#include "ovsearchbox.h"

#include "languageutilities.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

OVSearchBox::OVSearchBox(QWidget *parent)
    : QLineEdit(parent)
    , m_clear(new QPushButton(this))
{
    QAction *search = addAction(QIcon(QStringLiteral(":/images/search_icon_646464.png")), QLineEdit::LeadingPosition);
    search->setEnabled(false);
    m_clear->setIcon(QIcon(QStringLiteral(":/images/cancel_icon_e6e6e6.png")));
    m_clear->setFocusPolicy(Qt::NoFocus);
    m_clear->setCursor(Qt::ArrowCursor);
    m_clear->hide();
    m_clear->installEventFilter(this);
    connect(m_clear, &QPushButton::clicked, this, &QLineEdit::clear);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(m_clear, 0, Qt::AlignRight | Qt::AlignVCenter);
    setPlaceholderText(LanguageUtilities::instance()->getTranslation(QStringLiteral("Search"), QStringLiteral("搜索")));
    connect(this, &QLineEdit::textChanged, this, &OVSearchBox::onSearchContentChanged);
}

void OVSearchBox::onSearchContentChanged(const QString &text)
{
    if (!text.isEmpty()) {
        if (m_clear->isHidden())
            m_clear->show();
        setTextMargins(0, 0, m_clear->width(), 0);
        emit sigSearchContentChanged(text);
    } else {
        m_clear->hide();
        emit sigCancelSearch();
    }
}

bool OVSearchBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_clear) {
        if (event->type() == QEvent::Enter)
            m_clear->setIcon(QIcon(QStringLiteral(":/images/cancel_icon_ffffff.png")));
        else if (event->type() == QEvent::Leave)
            m_clear->setIcon(QIcon(QStringLiteral(":/images/cancel_icon_e6e6e6.png")));
    }
    return QLineEdit::eventFilter(watched, event);
}
