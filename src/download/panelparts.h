#pragma once

#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

// What the download list and the notification panel are made of alike.
namespace PanelParts {

QString translation(const char *key, const char *defaultText);
// A label that shows its text as it stands, never as rich text.
QLabel *plainLabel(const QString &text, const QString &style, QWidget *parent);
// The dark rounded look of a popup panel, for the panel named by its object name.
void applyPanelStyle(QWidget *panel);
// The picture and line shown while a panel has nothing to list.
QWidget *emptyState(const QPixmap &picture, const QString &text, QWidget *parent);

} // namespace PanelParts
