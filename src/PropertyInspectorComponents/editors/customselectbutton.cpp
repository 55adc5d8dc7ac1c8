#include "customselectbutton.h"

#include "dropdownmenu.h"
#include "editorstyle.h"

#include <QMenu>
#include <QMouseEvent>

CustomSelectButton::CustomSelectButton(QWidget *parent)
    : QPushButton(parent)
    , m_menu(new QMenu(this))
    , m_checkIcon(QStringLiteral(":/images/selected.png"))
{
    setStyleSheet(kEditorDropDownStyle);
    m_menu->setStyleSheet(kEditorMenuStyle);
    m_menu->setMinimumSize(160, height());
}

CustomSelectButton::~CustomSelectButton()
{
    m_menu->clear();
    m_menu->deleteLater();
}

void CustomSelectButton::setItems(const QList<QString> &items)
{
    m_items.clear();
    for (const QString &item : items) {
        if (!m_items.contains(item))
            m_items.append(item);
    }
    m_menu->clear();
    for (const QString &item : std::as_const(m_items))
        m_menu->addAction(item);
}

QList<QString> CustomSelectButton::getItems() const { return m_items; }
QMenu *CustomSelectButton::menu() const { return m_menu; }
QString CustomSelectButton::getDefaultItem() const { return text(); }
int CustomSelectButton::getDefaultItemIndex() const { return m_currentIndex; }

bool CustomSelectButton::existItem(const QString &text, int &index) const
{
    const qsizetype found = m_items.indexOf(text);
    if (found < 0)
        return false;
    index = static_cast<int>(found);
    return true;
}

void CustomSelectButton::setDefaultItem(const QString &item)
{
    int index = -1;
    if (existItem(item, index)) {
        setText(item);
        m_currentIndex = index;
    }
}

void CustomSelectButton::setDefaultItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    setText(m_items.at(index));
    m_currentIndex = index;
}

void CustomSelectButton::insertItem(int index, const QString &item)
{
    if (index < 0 || index >= m_items.size()) {
        m_items.append(item);
        m_menu->addAction(item);
        return;
    }
    QAction *before = m_menu->actions().value(index);
    m_items.insert(index, item);
    m_menu->insertAction(before, new QAction(item, m_menu));
}

void CustomSelectButton::removeItem(const QString &item)
{
    if (!m_items.removeOne(item))
        return;
    for (QAction *action : m_menu->actions()) {
        if (action->text() == item) {
            m_menu->removeAction(action);
            delete action;
            return;
        }
    }
}

void CustomSelectButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_menu->width() != width())
        m_menu->setMinimumWidth(width());
}

void CustomSelectButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        showMenu();
}

void CustomSelectButton::showMenu()
{
    const QList<QAction *> entries = m_menu->actions();
    QAction *current = m_currentIndex >= 0 && m_currentIndex < entries.size() ? entries.at(m_currentIndex)
                                                                              : findDropDownEntry(m_menu, text(), true);
    QAction *chosen = execDropDownMenu(this, m_menu, current, m_checkIcon);
    if (!chosen)
        return;
    setText(chosen->text());
    m_currentIndex = static_cast<int>(m_menu->actions().indexOf(chosen));
    emit sigIndexChanged(m_currentIndex);
}
