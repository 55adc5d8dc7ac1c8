#pragma once

#include <QPointer>
#include <QPushButton>

class OVActionTreeWidget;

// The visibility switch of the search panel: while on, the action library shows every action the
// device and tab can use with a tick box; turning it off hides the unticked ones and stores them.
class ImagebtnBox : public QPushButton
{
    Q_OBJECT
public:
    explicit ImagebtnBox(QWidget *parent = nullptr);

    void setLibrary(OVActionTreeWidget *library);
    int checkStripWidth() const { return m_checkStripWidth; }
    void setCheckStripWidth(int width) { m_checkStripWidth = width; }

public slots:
    void onToggled(bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showEveryUsableAction();
    void hideUntickedActions();

    QPointer<OVActionTreeWidget> m_library;
    bool m_checked = false;
    int m_checkStripWidth = 0;
    bool m_hovered = false;
};
