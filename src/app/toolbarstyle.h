#pragma once

#include <QString>

class QWidget;

// What the two main-window toolbars share: the edition's style sheet and the plain-widget painting
// that lets the sheet's background apply.
namespace ToolbarStyle {

// ":/qss/ToolbarWidget_VENDROSK_DECK.qss", ":/qss/ToolbarWidget_Cavrindo.qss" or ":/qss/ToolbarWidget.qss".
QString styleSheetPath(const QString &edition);
void apply(QWidget *toolbar);
void paint(QWidget *toolbar);

} // namespace ToolbarStyle
