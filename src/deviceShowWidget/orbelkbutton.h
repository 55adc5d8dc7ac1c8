#pragma once

#include <QLabel>
#include <QPixmap>

// A page button of the dial pod's panel: a 50 x 50 picture, selected or normal, that tells a left press.
class OrbelkButton : public QLabel
{
    Q_OBJECT
public:
    OrbelkButton(const QString &selectedPicture, const QString &normalPicture, QWidget *parent = nullptr);

    // Shows the selected (true) or the normal (false) picture.
    void setisShow(bool selected);
    bool isSelectedShown() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPixmap m_selected;
    QPixmap m_normal;
    bool m_selectedShown = false;
};
