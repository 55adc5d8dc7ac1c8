#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Hides a popup panel when the mouse is pressed anywhere outside it or Escape is pressed, as a
// menu goes away; it watches the application only while the panel is shown.
class OutsideClickHide : public QObject
{
    Q_OBJECT
public:
    explicit OutsideClickHide(QWidget *panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_panel;
    bool m_watching = false;
};
