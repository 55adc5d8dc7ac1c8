#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;
class QWebSocket;

// The main window's left toolbar: store, tutorials and settings buttons; the buttons ask the main
// window for the store and settings windows, and follow the edition's look and visibility rules.
class OVToolbarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OVToolbarWidget(QWidget *parent = nullptr);

    void setStoreButtonHidden(bool hidden);
    void setTutorialsButtonHidden(bool hidden);
    // Hides or shows the store and tutorials buttons for a model and an edition.
    void updateStoreButtonHidden(const QString &deviceUUID, const QString &edition);

    QPushButton *storeButton() const;
    QPushButton *tutorialsButton() const;
    QPushButton *settingButton() const;

    // The section the store opens at for the edition's store button.
    static QString storeSection(const QString &edition);
    static QString storeIcon(const QString &edition);

public slots:
    // A login token: this toolbar has no account button, so nothing takes it here.
    void onGetUserToken(QPointer<QWebSocket> socket, const QString &token);

signals:
    void sigShowOrvaneStoreInterface(const QString &defaultDisplay);
    void sigShowOrvaneSettingInterface();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onTutorialsClicked();

    QPushButton *m_storeButton = nullptr;
    QPushButton *m_tutorialsButton = nullptr;
    QPushButton *m_settingButton = nullptr;
};
