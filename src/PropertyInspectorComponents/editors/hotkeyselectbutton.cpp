/*
 * Builds a menu of key names and reports the user's choice as a list of stored names. A left
 * release runs showMenu, which rebuilds the menu, blocks in exec and then joins the ticked
 * modifiers with the chosen entry. Ticks reach m_modifiers through updeteModifierKey while the
 * menu is open, so the map is complete when exec returns. Entries carry two names: the shown text
 * for the user, and the stored one that is emitted.
 */
#include "hotkeyselectbutton.h"

#include "editorstyle.h"
#include "editortext.h"
#include "hotkeykeynames.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

const QStringList kComboModifiers = {"L-Command", "L-Shift", "L-Control", "L-Option",
                                     "R-Command", "R-Shift", "R-Control", "R-Option"};

// The stored name of the key an entry or check box stands for; its text is the name the user reads.
const char *const keyName = "keyName";

// Both ends are included: range("F%1", 1, 20) gives F1 to F20. An upper end below the lower one
// gives an empty list.
QStringList range(const QString &pattern, int from, int to)
{
    QStringList keys;
    for (int i = from; i <= to; ++i)
        keys << pattern.arg(i);
    return keys;
}

} // namespace

HotkeySelectButton::HotkeySelectButton(QWidget *parent)
    : QPushButton(parent)
    , m_menu(new QMenu(this))
    , m_entryIcon(QStringLiteral(":/images/default_icon.png"))
{
    m_menu->setStyleSheet(kEditorMenuStyle);
    m_menu->setMinimumSize(160, height());
    setToolTip(editorText("SelectHotkey", "选择热键"));
    setIcon(QIcon(QStringLiteral(":/images/arrow_down_icon.png")));
    for (const char *name : {"L-Win", "L-Ctrl", "L-Alt", "L-Shift", "R-Win", "R-Ctrl", "R-Alt", "R-Shift"})
        m_modifiers.insert(QString::fromLatin1(name), false);
}

HotkeySelectButton::~HotkeySelectButton()
{
    m_menu->clear();
    m_menu->deleteLater();
}

QMenu *HotkeySelectButton::menu() const { return m_menu; }

void HotkeySelectButton::mouseReleaseEvent(QMouseEvent *event)
{
    // showMenu returns only after the menu has closed, so the base class handles the release, and
    // may emit clicked, after the choice has been sent.
    if (event->button() == Qt::LeftButton)
        showMenu();
    QPushButton::mouseReleaseEvent(event);
}

void HotkeySelectButton::updeteModifierKey(int state)
{
    // The box is known only as the signal's sender; a direct call has none and changes nothing.
    // The map is keyed by the stored name, since the box's text is the shown one.
    if (auto *box = qobject_cast<QCheckBox *>(sender()))
        m_modifiers.insert(box->property(keyName).toString(), state != 0);
}

QAction *HotkeySelectButton::addKey(QMenu *menu, const QString &name)
{
    QAction *entry = menu->addAction(HotkeyKeyNames::shown(name));
    // showMenu reads the choice from this data and treats an entry without it as no choice.
    entry->setData(name);
    return entry;
}

void HotkeySelectButton::addHeader(const QString &text)
{
    auto *label = new QLabel(text);
    auto *header = new QWidgetAction(m_menu);
    // The action takes ownership of the label, so clearing the menu deletes both. Being disabled,
    // the header cannot be chosen.
    header->setDefaultWidget(label);
    header->setEnabled(false);
    m_menu->addAction(header);
}

QMenu *HotkeySelectButton::addKeyMenu(const QString &title, const QStringList &keys, int minimumWidth)
{
    QMenu *submenu = m_menu->addMenu(title);
    submenu->setMinimumSize(minimumWidth, 10);
    for (const QString &key : keys) {
        QAction *entry = addKey(submenu, key);
        // The size is 1 only just after the first key is added, so that entry alone gets the icon.
        if (submenu->actions().size() == 1)
            entry->setIcon(m_entryIcon);
    }
    return submenu;
}

void HotkeySelectButton::resetMenu()
{
    // The check boxes are built anew and start unticked, so the map has to go back to false with
    // them. Otherwise a modifier ticked at the last opening would be sent again without showing as
    // ticked.
    m_menu->clear();
    for (const char *name : {"L-Win", "L-Ctrl", "L-Alt", "L-Shift", "R-Win", "R-Ctrl", "R-Alt", "R-Shift", "L-Command",
                             "L-Control", "L-Option", "R-Command", "R-Control", "R-Option"})
        m_modifiers.insert(QString::fromLatin1(name), false);

    addHeader(editorText("SelectHotkeyManually", "手动选择热键"));
    m_menu->addSeparator();
    // The digits 0 to 9 come first, then A to Z: 36 entries in one submenu.
    QStringList lettersAndNumbers = range("%1", 0, 9);
    for (char c = 'A'; c <= 'Z'; ++c)
        lettersAndNumbers << QString(QChar(c));
    addKeyMenu(editorText("LettersAndNumbers", "字母和数字"), lettersAndNumbers, 60);
    m_menu->addSeparator();
    for (const char *key : {"←", "→", "↑", "↓"})
        addKey(m_menu, QString::fromUtf8(key));
    m_menu->addSeparator();
    for (const char *key : {"Tap", "Space", "Esc", "Return", "Backspace", "Home", "End", "PgUp", "PgDown", "Help", "Del"})
        addKey(m_menu, QString::fromLatin1(key));
    m_menu->addSeparator();
    addKeyMenu("NumPad", range("NumPad %1", 0, 9) + QStringList{"NumPad +", "NumPad -", "NumPad *", "NumPad /", "NumPad .",
                                                                "NumPad Clear", "NumPad Enter"},
               140);
    addKeyMenu(editorText("FKey", "F键"), range("F%1", 1, 20), 70);
    m_menu->addSeparator();
    addKeyMenu(editorText("Other", "其它"), {"`", "-", "=", "[", "]", "\\", ";", "'", ",", ".", "/"}, 60);
    m_menu->addSeparator();
    addHeader(editorText("ModifierKeys_HotkeysOnly", "修饰键-仅热键"));
    for (const char *key : {"Shift", "Control", "Option", "Command"})
        addKey(m_menu, QString::fromLatin1(key));
    m_menu->addSeparator();
    for (const char *key : {"R-Shift", "R-Control", "R-Option", "R-Command"})
        addKey(m_menu, QString::fromLatin1(key));

    QMenu *combinations = m_menu->addMenu(editorText("ModifierKeys_Combinations", "修饰键-组合键"));
    combinations->setMinimumSize(90, 10);
    auto *panel = new QWidget;
    panel->setStyleSheet("QWidget {  background-color: #474747;  }QCheckBox {    background-color: #474747;}");
    auto *layout = new QVBoxLayout(panel);
    for (const QString &name : kComboModifiers) {
        // The line goes in before the first right-hand name, which splits the boxes into four left
        // and four right modifiers. Reordering kComboModifiers would move the split.
        if (name == QLatin1String("R-Command")) {
            auto *line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            layout->addWidget(line);
        }
        auto *box = new QCheckBox(HotkeyKeyNames::shown(name));
        box->setProperty(keyName, name);
        connect(box, &QCheckBox::stateChanged, this, &HotkeySelectButton::updeteModifierKey);
        layout->addWidget(box);
    }
    // Wrapping the panel in a widget action puts real check boxes in the menu. A click on one
    // toggles it without closing the menu, so several modifiers can be ticked before a key is
    // chosen.
    auto *panelAction = new QWidgetAction(combinations);
    panelAction->setDefaultWidget(panel);
    combinations->addAction(panelAction);
}

void HotkeySelectButton::showMenu()
{
    resetMenu();
    // Opens at the button's top right corner. The result is null when the menu is dismissed, and
    // ticks made without choosing a key are then dropped.
    QAction *chosen = m_menu->exec(mapToGlobal(QPoint(width(), 0)));
    if (!chosen || chosen->data().toString().isEmpty())
        return;
    QList<QString> keys;
    // QMap runs in key order, not in the order of ticking: L-Shift ticked first, then L-Command,
    // then the key A chosen gives L-Command, L-Shift, A.
    for (auto it = m_modifiers.cbegin(); it != m_modifiers.cend(); ++it) {
        if (it.value())
            keys << it.key();
    }
    keys << chosen->data().toString();
    emit selectHotKeyList(keys);
}
