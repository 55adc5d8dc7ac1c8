#include "pagerow.h"

#include <QWidget>

void PageRow::setGeometry(const QRect &rect)
{
    m_given = rect;
    const int needed = minimumSize().width();
    m_overflow = qMax(0, needed - rect.width());
    if (m_wanted && rect.width() > 0) {
        if (m_wanted->first < m_offset)
            m_offset = m_wanted->first;
        else if (m_wanted->second > m_offset + rect.width())
            m_offset = m_wanted->second - rect.width();
        m_wanted.reset();
    }
    m_offset = qBound(0, m_offset, m_overflow);
    if (m_overflow == 0) {
        QHBoxLayout::setGeometry(rect);
    } else {
        // Every item at its least width, one after the other from the scrolled left end; a box layout
        // would move the items left of the bar's edge onto it. A spacer, as an empty item, takes no
        // spacing of its own.
        int x = rect.left() - m_offset;
        for (int i = 0; i < count(); ++i) {
            QLayoutItem *item = itemAt(i);
            const int width = item->minimumSize().width();
            if (QWidget *widget = item->widget(); widget && !item->isEmpty())
                widget->setGeometry(x, rect.top(), width, qMin(rect.height(), item->maximumSize().height()));
            x += width + (item->isEmpty() ? 0 : spacing());
        }
    }
    if (m_laidOut)
        m_laidOut();
}

void PageRow::setOffset(int offset)
{
    const int kept = qBound(0, offset, m_overflow);
    if (kept == m_offset)
        return;
    m_offset = kept;
    if (m_given.isValid())
        setGeometry(m_given);
}

int PageRow::offset() const { return m_offset; }
int PageRow::overflow() const { return m_overflow; }

void PageRow::ensureVisible(int left, int right)
{
    m_wanted = QPair<int, int>(left, right);
    if (m_given.isValid() && m_given.width() > 0)
        setGeometry(m_given);
}

void PageRow::setLaidOut(std::function<void()> laidOut) { m_laidOut = std::move(laidOut); }
