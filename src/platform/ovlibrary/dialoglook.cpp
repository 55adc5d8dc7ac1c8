/*
 * Composes one Qt style sheet for dialogs from fixed text and sets it on a window. The check box
 * rules are a template filled in with a widget type name, the radio button rules are added to
 * them, and the general rules go in front of both. The smaller builders can be called by
 * themselves, so another widget can take the indicators without the rest of the look.
 */
#include "dialoglook.h"

#include <QWidget>

QString DialogLook::styleSheet()
{
    return QStringLiteral(
        "QDialog, QMessageBox { background-color: #2D2D2D; }"
        "QDialog QWidget { color: white; }"
        "QLabel, QCheckBox, QRadioButton { color: white; background-color: transparent; }"
        "QCheckBox:focus { outline: none; }"
        "QPushButton { background-color: #555555; color: white; min-width: 60px; min-height: 22px;"
        " border-radius: 4px; padding: 2px 8px; }"
        "QPushButton:hover { background-color: #45a049; }"
        "QPushButton:pressed { background-color: #388E3C; }"
        "QPushButton:disabled { background-color: #3C3C3C; color: #9A9A9A; }"
        "QLineEdit, QComboBox, QAbstractSpinBox, QAbstractItemView { background-color: #3C3C3C; color: white;"
        " border: 1px solid #555555; selection-background-color: #0078FF; selection-color: white; }"
        "QHeaderView::section { background-color: #3C3C3C; color: white; border: none; padding: 2px 6px; }"
        "QProgressBar { background-color: #3C3C3C; color: white; border: 1px solid #555555; border-radius: 3px;"
        " text-align: center; }"
        "QProgressBar::chunk { background-color: #0078FF; border-radius: 2px; }"
        "QToolButton { background-color: #555555; color: white; border-radius: 4px; padding: 2px; }"
        "QToolButton:hover { background-color: #45a049; }"
        "QMenu { background-color: #474747; color: white; }"
        "QMenu::item:selected { background-color: #0078FF; }")
           + indicatorStyleSheet();
}

QString DialogLook::indicatorStyleSheet()
{
    // A 12-pixel indicator with a 1-pixel border is 14 wide, so radius 7 makes it a circle. The
    // checked gradient draws a white dot that blends into blue between 0.35 and 0.45.
    return checkIndicatorStyleSheet(QStringLiteral("QCheckBox"))
           + QStringLiteral(
               "QRadioButton::indicator { width: 12px; height: 12px; border: 1px solid #AAAAAA; border-radius: 7px;"
               " background-color: #3C3C3C; }"
               "QRadioButton::indicator:checked { border-color: #0078FF; background-color: qradialgradient(cx: 0.5,"
               " cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5, stop: 0 white, stop: 0.35 white, stop: 0.45 #0078FF,"
               " stop: 1 #0078FF); }");
}

QString DialogLook::checkIndicatorStyleSheet(const QString &widget)
{
    // A single arg() call fills in every %1. The rule for checked and disabled together names two
    // states and so outranks the single-state rules, while the picture from the checked rule still
    // applies.
    return QStringLiteral("%1::indicator { width: 14px; height: 14px; border: 1px solid #AAAAAA; border-radius: 2px;"
                          " background-color: #3C3C3C; }"
                          "%1::indicator:checked { background-color: #0078FF; border-color: #0078FF;"
                          " image: url(:/images/selected.png); }"
                          "%1::indicator:disabled { border-color: #666666; background-color: #2D2D2D; }"
                          "%1::indicator:checked:disabled { border-color: #2F4F73; background-color: #2F4F73; }")
        .arg(widget);
}

void DialogLook::apply(QWidget *window)
{
    // Replaces any style sheet set on this window before and reaches its child widgets too; window
    // must not be null.
    window->setStyleSheet(styleSheet());
}
