#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class QtCefViewWidget;
class QVBoxLayout;

// A keyboard's configuration page: the program's web bundle in the data folder, shown in the
// embedded browser with the device's serial number and model in its address, and with the plugin
// server's port and this run's page token, so that it may talk to its device. It answers each query
// of the page with the query's text in upper case and logs load errors.
class SibrowproWebWidget : public QWidget
{
    Q_OBJECT
public:
    SibrowproWebWidget(const QString &deviceUUID, const QString &serialNumber, QWidget *parent);
    ~SibrowproWebWidget() override;

    // The bundle in the data folder is in place; a newer one is looked for once the view is built.
    void updateWebFile();
    // Creates the web view and loads the page.
    void init(const QString &deviceUUID, const QString &serialNumber);
    // The address the page is loaded from (and loaded again after an update).
    QUrl pageUrl() const;
    QtCefViewWidget *webView() const;

public slots:
    void show();
    void hideWidget();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reloadPage();

    QPointer<QtCefViewWidget> m_webView;
    QVBoxLayout *m_layout = nullptr;
    QUrl m_pageUrl;
};
