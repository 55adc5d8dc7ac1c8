#pragma once

#include <QIcon>
#include <QPushButton>

class QMenu;

// Picks what a key press does with its sound: play or stop, play or overlap, play or restart, loop
// or stop; the choice is the entry's position, which depends on the edition.
class AudioPlayTypeSelectButton : public QPushButton
{
    Q_OBJECT
public:
    explicit AudioPlayTypeSelectButton(QWidget *parent = nullptr);
    ~AudioPlayTypeSelectButton() override;

    void setCurrentIndex(int index);
    void setCurrentText(const QString &text);
    QMenu *menu() const;
    // Wide enough for whichever entry is chosen, beside the arrow.
    QSize sizeHint() const override;

signals:
    void audioPlayTypeChanged(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showMenu();

    QIcon m_checkIcon;
    QMenu *m_menu;
    int m_currentIndex = 0;
};
