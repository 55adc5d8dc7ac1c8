/*
 * Turns a combo box into a list of check boxes for modifier keys, backed by a map from stored key
 * name to state. Ticking a box updates the map, repaints the closed box and emits the whole map.
 * updatemap() goes the other way and sets the boxes from a given map, which signals through the
 * same connection. The closed box's text is rebuilt from the ticked boxes at each paint.
 */
#include "ovcomboboxwidget.h"

#include "hotkeykeynames.h"
#include "languageutilities.h"
#include "mycheckbox.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QListWidget>
#include <QPainter>

namespace {
// The stored name of the modifier a box stands for; its text is the name the user reads.
const char *const keyName = "keyName";

QString keyOf(const QCheckBox *box)
{
    return box->property(keyName).toString();
}
}

OVComboBoxWidget::OVComboBoxWidget(QWidget *parent)
    : QComboBox(parent)
    , m_listView(new QListWidget)
{
    // The list widget brings its own model, which the combo box must be given before the view.
    // setView() then takes ownership of the list.
    setModel(m_listView->model());
    setView(m_listView);
    m_listView->installEventFilter(this);
    for (const char *name : {"Shift", "Control", "Option", "Command"}) {
        addComboboxItem(QString::fromLatin1(name));
        m_modifierMap.insert(QString::fromLatin1(name), false);
    }
}

void OVComboBoxWidget::addComboboxItem(const QString &text)
{
    auto *item = new QListWidgetItem(m_listView);
    auto *box = new MyCheckBox(HotkeyKeyNames::shown(text), this);
    box->setProperty(keyName, text);
    m_listView->setItemWidget(item, box);
    connect(box, &QCheckBox::stateChanged, this, [this, box](int state) {
        update();
        // Anything but unchecked (0) counts as chosen.
        m_modifierMap[keyOf(box)] = state != 0;
        emit sigUpdateModifierSetting(m_modifierMap);
    });
}

void OVComboBoxWidget::updatemap(const QMap<QString, bool> &map)
{
    // Replaced before the boxes change, because each box that really changes state emits
    // sigUpdateModifierSetting with this map. Boxes already in the right state emit nothing, and a
    // name absent from the map unticks its box.
    m_modifierMap = map;
    for (int i = 0; i < m_listView->count(); ++i) {
        if (auto *box = qobject_cast<QCheckBox *>(m_listView->itemWidget(m_listView->item(i))))
            box->setChecked(map.value(keyOf(box), false));
    }
}

bool OVComboBoxWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Only the list's appearance matters: by then its container has a position that can be
    // corrected. With the container at y 330 and 100 high, and a box 30 high, it moves to 200 and
    // ends at 300, the top of the box.
    if (watched == m_listView && event->type() == QEvent::Show) {
        if (auto *container = findChild<QFrame *>(QString(), Qt::FindDirectChildrenOnly)) {
            // A list placed directly below the box opens directly above it.
            container->move(container->x(), container->y() - height() - container->height());
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void OVComboBoxWidget::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the text lands on top of the frame.
    QComboBox::paintEvent(event);
    m_displayText.clear();
    const QList<QListWidgetItem *> items = m_listView->findItems(QStringLiteral("*"), Qt::MatchWildcard);
    // Names are joined in list order, not in the order of ticking.
    for (QListWidgetItem *item : items) {
        auto *box = qobject_cast<QCheckBox *>(m_listView->itemWidget(item));
        if (!box || !box->isChecked())
            continue;
        m_modifierMap[keyOf(box)] = true;
        if (!m_displayText.isEmpty())
            m_displayText += QStringLiteral(" + ");
        m_displayText += box->text();
    }
    QPainter painter(this);
    painter.setPen(Qt::white);
    const QString shown = m_displayText.isEmpty()
        ? LanguageUtilities::instance()->getTranslation(QStringLiteral("SelectModifiers"), QStringLiteral("选择修饰键"))
        : m_displayText;
    painter.drawText(rect(), Qt::AlignCenter, shown);
}

void OVComboBoxWidget::showPopup()
{
    // This effect setting belongs to the whole application, so it is switched off for this one
    // call and then put back to what it was.
    const bool animated = QApplication::isEffectEnabled(Qt::UI_AnimateCombo);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QComboBox::showPopup();
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, animated);
}
