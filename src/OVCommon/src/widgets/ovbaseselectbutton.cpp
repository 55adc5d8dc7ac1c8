/*
 * Implements a drop-down button whose items live in three parallel sequences: the texts, the
 * hidden values and the menu's actions. One index addresses all three, so a method that adds,
 * removes or moves an item must do it in each of them. A left release opens the menu through
 * showMenu(), which waits for a choice, updates the button's text and m_selectedIndex, and emits
 * sigIndexChanged if something changed. Selecting through setDefaultItem emits no signal.
 */
#include "ovbaseselectbutton.h"

#include "widgetresources.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>

namespace {
// The arrow the style sheet draws at the right of the button, and the sheet's padding and border.
const QString arrowPicture = QStringLiteral(":/images/arrow_down_icon.png");
// Right padding 4, left padding 2 and a 1 pixel border on both sides, as in the button's style
// sheet. Change them together.
constexpr int paddingAndBorder = 8;
}

OVBaseSelectButton::OVBaseSelectButton(QWidget *parent)
    : QPushButton(parent)
{
    initWidgetResources();
    m_menu = new QMenu(this);
    m_checkIcon = QIcon(QStringLiteral(":/images/selected.png"));
    m_menu->setMinimumSize(160, height());
    m_menu->setStyleSheet(QStringLiteral(
        "QMenu { background-color: rgb(71, 71, 71); padding: 4px; }"
        "QMenu::spearator { height: 2px; }"
        "QMenu::item { color: rgb(255, 255, 255); background-color: rgb(71, 71, 71); padding: 3px 3px 3px 3px; "
        "text-align: center; }"
        "QMenu::item:selected { background-color: rgb(0, 120, 255); }"
        "QMenu::item QLabel { color: rgb(150, 150, 150); background-color: rgb(71, 71, 71); }"));
    setStyleSheet(QStringLiteral("QPushButton {    background-color: rgb(61, 61, 61);   background-image: url(") + arrowPicture
                  + QStringLiteral(");"
        "   background-origin: content;   background-position: right;   background-repeat: no-repeat;"
        "   border: 1px solid rgb(122, 122, 122);   padding-right: 4px;   padding-left: 2px;   text-align: center;"
        "   font-size: 12px;   color: rgb(255, 255, 255);}"
        "QPushButton:hover { background-color: rgb(71, 71, 71); }"));
}

OVBaseSelectButton::~OVBaseSelectButton()
{
    m_menu->clear();
    m_menu->deleteLater();
}

void OVBaseSelectButton::setItems(QList<QString> texts, QList<QString> values)
{
    // Missing values become empty strings, so values[c] below is valid for every text.
    while (values.size() < texts.size())
        values.append(QString());
    for (int b = 0; b < texts.size(); ++b) {
        // Runs backwards so that a removal shifts only entries already compared. The first of
        // equal pairs stays: (A,1), (B,2), (A,1) becomes (A,1), (B,2), while (A,1) and (A,2) are
        // both kept.
        for (int c = texts.size() - 1; c > b; --c) {
            if (texts[c] == texts[b] && values[c] == values[b]) {
                texts.removeAt(c);
                values.removeAt(c);
            }
        }
    }
    // Only the items are replaced; the button's text and the selected index are left to
    // setDefaultItem.
    m_items.clear();
    m_hiddenItems.clear();
    m_menu->clear();
    for (int j = 0; j < texts.size(); ++j)
        addItem(texts[j], values[j]);
}

QAction *OVBaseSelectButton::addItem(const QString &text, const QString &value)
{
    m_items.append(text);
    m_hiddenItems.append(value);
    // The size hint depends on the longest text, so layouts must be told to ask for it again.
    updateGeometry();
    return m_menu->addAction(text);
}

void OVBaseSelectButton::addSeparatorItem()
{
    // A separator is an action in the menu and takes up an index there. The empty entries keep the
    // later items aligned with their actions.
    m_items.append(QString());
    m_hiddenItems.append(QString());
    m_menu->addSeparator();
}

void OVBaseSelectButton::insertItem(int index, const QString &text, const QString &value)
{
    // A negative index is ignored, and one at or past the end appends. This also covers an empty
    // list, where index 0 adds the first item.
    if (index < 0 || index >= m_items.size()) {
        if (index >= m_items.size())
            addItem(text, value);
        return;
    }
    m_items.insert(index, text);
    m_hiddenItems.insert(index, value);
    updateGeometry();
    auto *entry = new QAction(text, m_menu);
    // The menu has not grown yet, so the action at this index is still the one the new entry must
    // precede.
    m_menu->insertAction(m_menu->actions().at(index), entry);
}

void OVBaseSelectButton::removeItem(const QString &text, const QString &value)
{
    int index = -1;
    if (!existItem(text, index, value))
        return;
    m_items.removeAt(index);
    m_hiddenItems.removeAt(index);
    updateGeometry();
    // The entry at the item's own position, not the first one with the same text.
    const QList<QAction *> entries = m_menu->actions();
    if (index < entries.size()) {
        QAction *entry = entries.at(index);
        // removeAction only detaches the entry; the menu would still own it until its own end,
        // hence the delete.
        m_menu->removeAction(entry);
        delete entry;
    }
}

bool OVBaseSelectButton::changeItem(const QString &oldText, const QString &oldValue, const QString &newText,
                                    const QString &newValue)
{
    int index = -1;
    if (!existItem(oldText, index, oldValue))
        return false;
    m_items[index] = newText;
    m_hiddenItems[index] = newValue;
    updateGeometry();
    const QList<QAction *> entries = m_menu->actions();
    if (index < entries.size())
        entries.at(index)->setText(newText);
    return true;
}

// Changes what the user reads, not the stored text: the lookups, getItem() and getItems() go on
// using the original one.
bool OVBaseSelectButton::setItemDisplayText(const QString &text, const QString &value, const QString &displayText)
{
    int index = -1;
    if (!existItem(text, index, value))
        return false;
    const QList<QAction *> entries = m_menu->actions();
    if (index < entries.size())
        entries.at(index)->setText(displayText);
    if (index == m_selectedIndex)
        setText(displayText);
    return true;
}

// Text and value must both match, and the first match wins. index is written only on success, so
// on failure the caller's value stays.
bool OVBaseSelectButton::existItem(const QString &text, int &index, const QString &value) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == text && m_hiddenItems[i] == value) {
            index = i;
            return true;
        }
    }
    return false;
}

void OVBaseSelectButton::setDefaultItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    setText(m_items[index]);
    m_selectedIndex = index;
}

void OVBaseSelectButton::setDefaultItem(const QString &text, const QString &value)
{
    int index = -1;
    if (!existItem(text, index, value))
        return;
    const QList<QAction *> entries = m_menu->actions();
    // Takes the text from the menu entry, so one changed by setItemDisplayText is shown, whereas
    // the overload by index shows the stored text.
    setText(index < entries.size() ? entries.at(index)->text() : text);
    m_selectedIndex = index;
}

QString OVBaseSelectButton::getItem(int index) const
{
    // value() gives an empty string for an index out of range, so no check is needed here.
    return m_items.value(index);
}

QString OVBaseSelectButton::getHIddenItem(int index) const
{
    return m_hiddenItems.value(index);
}

QList<QString> OVBaseSelectButton::getItems() const
{
    return m_items;
}

QList<QString> OVBaseSelectButton::getHIddenItems() const
{
    return m_hiddenItems;
}

QString OVBaseSelectButton::getDefaultItem() const
{
    return m_items.value(m_selectedIndex);
}

int OVBaseSelectButton::getDefaultItemIndex() const
{
    return m_selectedIndex;
}

void OVBaseSelectButton::clearItems()
{
    m_menu->clear();
    m_items.clear();
    m_hiddenItems.clear();
    m_selectedIndex = 0;
    setText(QString());
    updateGeometry();
}

QSize OVBaseSelectButton::sizeHint() const
{
    // Widens the usual hint where an entry needs it; the 0 leaves the height to the base class.
    return QPushButton::sizeHint().expandedTo(QSize(widthForEntries(this, m_items, true), 0));
}

int OVBaseSelectButton::widthForEntries(const QPushButton *button, const QStringList &texts, bool centred)
{
    // Loaded once, on the first call. A QPixmap needs the application object, so this must not run
    // before that exists.
    static const int arrow = QPixmap(arrowPicture).width();
    int widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, button->fontMetrics().horizontalAdvance(text));
    // Centred text needs the arrow's width free on both sides to stay in the middle. With a 50
    // pixel text and a 10 pixel arrow that is 50 + 20 + 8 = 78, otherwise 50 + 10 + 8 = 68.
    return widest + (centred ? 2 : 1) * arrow + paddingAndBorder;
}

void OVBaseSelectButton::setItemIndexUUID(const QHash<int, QString> &map)
{
    // Kept for the caller only: nothing in this class reads the map or adapts it when items move.
    m_itemIndexUUID = map;
}

QHash<int, QString> OVBaseSelectButton::getItemIndexUUID() const
{
    return m_itemIndexUUID;
}

void OVBaseSelectButton::showMenu()
{
    // The default action is the one ticked at the last opening; its tick must go before another
    // entry gets one.
    if (QAction *previous = m_menu->defaultAction())
        previous->setIcon(QIcon());

    const QList<QAction *> entries = m_menu->actions();
    QAction *selected = nullptr;
    // The entry to tick is found by index first, then by the button's text, and only with an empty
    // text does the first entry stand in.
    if (m_selectedIndex >= 0 && m_selectedIndex < entries.size()) {
        selected = entries.at(m_selectedIndex);
    } else if (!text().isEmpty()) {
        for (QAction *entry : entries) {
            if (entry->text() == text()) {
                selected = entry;
                break;
            }
        }
    } else if (!entries.isEmpty()) {
        selected = entries.first();
    }
    if (selected) {
        selected->setIcon(m_checkIcon);
        m_menu->setDefaultAction(selected);
    }

    QString longest;
    for (const QAction *entry : entries) {
        if (entry->text().size() > longest.size())
            longest = entry->text();
    }
    // The menu is never narrower than the button: a 100 pixel text asks for 164, but under a 200
    // pixel button the menu gets 200.
    m_menu->setMinimumWidth(qMax(m_menu->fontMetrics().horizontalAdvance(longest) + 64, width()));
    m_menu->adjustSize();

    // Blocks until the user picks an entry or dismisses the menu; dismissing returns null and
    // leaves the selection alone.
    QAction *chosen = m_menu->exec(mapToGlobal(QPoint(0, height())));
    if (!chosen)
        return;
    // Looked up by action, not by text, since two items may share a text.
    const int position = m_menu->actions().indexOf(chosen);
    const QString previousText = text();
    setText(chosen->text());
    // Choosing the current item again is silent. The text counts as well as the index: after
    // clearItems() the index is 0 and the text empty, so picking the first entry still signals.
    // The index is stored before the signal, so slots read the new one.
    if (chosen->text() != previousText || position != m_selectedIndex) {
        m_selectedIndex = position;
        emit sigIndexChanged(position);
    }
}

// The base class is called neither here nor on release, so a mouse click does not emit clicked();
// listeners use sigIndexChanged.
void OVBaseSelectButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (!m_menu->actions().isEmpty() && m_menu->width() != width())
        m_menu->setMinimumWidth(width());
}

void OVBaseSelectButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (!m_menu->actions().isEmpty())
        showMenu();
}
