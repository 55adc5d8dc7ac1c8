#pragma once

#include <QIcon>
#include <QPushButton>

class QMenu;

// Picks the sub-action of the media actions (tracks, volume, pop-up on a key; combined volume or
// play-and-track on a knob) and reports it as the index the action stores.
class MultimediaActionSelectButton : public QPushButton
{
    Q_OBJECT
public:
    explicit MultimediaActionSelectButton(QWidget *parent = nullptr);
    ~MultimediaActionSelectButton() override;

    void setController(const QString &controller, const QString &model, const QString &actionUuid);
    int getPracticalMultimediaActionIndex(int menuIndex) const;
    int getMultimediaMenuActionIndex(int actionIndex) const;
    void setCurrentIndex(int actionIndex);
    void setCurrentText(const QString &text);
    QMenu *menu() const;

signals:
    void multimediaActionChanged(int actionIndex);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showMenu();
    bool isKnob() const;

    QMenu *m_menu;
    QIcon m_checkIcon;
    int m_currentPosition = 0;
    QString m_controller;
    QString m_model;
    QString m_actionUuid;
};
