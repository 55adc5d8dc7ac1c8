#include "obsdropdownselectbutton.h"

#include "widgetresources.h"

#include <QMenu>
#include <QMouseEvent>

namespace {
const char *const buttonStyle =
        "QPushButton {    background-color: rgb(61, 61, 61);   background-image: url(:/images/arrow_down_icon.png);  "
        " background-origin: content;   background-position: right;   background-repeat: no-repeat;   border: 1px "
        "solid rgb(122, 122, 122);   padding-right: 4px;   padding-left: 2px;   text-align: left;   font-size: 12px;  "
        " color: rgb(255, 255, 255);}QPushButton:hover { background-color: rgb(71, 71, 71); }";
const char *const menuStyle =
        "QMenu { background-color: rgb(71, 71, 71); padding: 4px; }QMenu::spearator { height: 2px; }QMenu::item { "
        "color: rgb(255, 255, 255); background-color: rgb(71, 71, 71); padding: 3px 3px 3px 3px; "
        "}QMenu::item:selected { background-color: rgb(0, 120, 255); }";
}

OBSDropDownSelectButton::OBSDropDownSelectButton(QWidget *parent)
    : QPushButton(parent)
    , menu(new QMenu)
{
    initWidgetResources();
    selectedIcon = QIcon(QStringLiteral(":/images/selected.png"));
    setStyleSheet(QLatin1String(buttonStyle));
    menu->setStyleSheet(QLatin1String(menuStyle));
}

OBSDropDownSelectButton::~OBSDropDownSelectButton()
{
    menu->clear();
    delete menu;
}

void OBSDropDownSelectButton::insertOBSOperation(const QString &text)
{
    operations.append(text);
}

void OBSDropDownSelectButton::insertOBSOperation(const QList<QString> &texts)
{
    operations.append(texts);
}

void OBSDropDownSelectButton::removeOBSOperation(const QString &text)
{
    if (text.isEmpty())
        return;
    operations.removeOne(text);
    if (this->text() == text)
        setText(operations.isEmpty() ? QString() : operations.constFirst());
}

void OBSDropDownSelectButton::clearOBSOperation()
{
    operations.clear();
}

void OBSDropDownSelectButton::mousePressEvent(QMouseEvent *event)
{
    // Swallowed for every button: the button never looks pressed and never emits clicked.
    if (event->button() == Qt::LeftButton && menu->width() != width())
        menu->setMinimumWidth(width());
}

void OBSDropDownSelectButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (operations.isEmpty()) {
        QAbstractButton::mouseReleaseEvent(event);
        return;
    }
    currentText = text();
    refreshMenuBar();
}

void OBSDropDownSelectButton::refreshMenuBar()
{
    menu->clear();
    for (const QString &operation : std::as_const(operations))
        menu->addAction(operation);
    const QList<QAction *> actions = menu->actions();
    if (currentText.isEmpty()) {
        menu->setDefaultAction(actions.value(0));
    } else {
        for (QAction *action : actions) {
            if (action->text() == currentText) {
                action->setIcon(selectedIcon);
                menu->setDefaultAction(action);
                break;
            }
        }
    }
    menu->adjustSize();
    const QAction *chosen = menu->exec(mapToGlobal(QPoint(0, height())));
    if (chosen && chosen->text() != currentText) {
        currentText = chosen->text();
        emit selectChange(currentText);
    }
    setText(currentText);
}
