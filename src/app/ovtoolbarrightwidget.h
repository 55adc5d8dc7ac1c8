#pragma once

#include <QWidget>

class QPushButton;

// The main window's right toolbar. Holds the content-portal button; the download, notification
// and account buttons join it with the account components.
class OVToolbarRightWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OVToolbarRightWidget(QWidget *parent = nullptr);

    QPushButton *portalButton() const;

signals:
    void sigShowOrvaneStoreInterface(const QString &defaultDisplay);
    void sigShowOrvaneSettingInterface();
    void sigShowNotificationWidget();
    void sigHideNotificationWidget();
    void sigShowdownloadprogressWidget(int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_portalButton = nullptr;
};
