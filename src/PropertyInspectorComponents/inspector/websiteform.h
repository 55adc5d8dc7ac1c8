#pragma once

#include "inspectorform.h"

#include <QFutureWatcher>
#include <QMap>

class QComboBox;
class QLineEdit;

// The website action's form: the address as typed and the browser that opens it. The installed
// browsers are read once on a worker; showing a key writes nothing.
class WebsiteForm : public InspectorForm
{
    Q_OBJECT
public:
    WebsiteForm(InspectorFormHost *host, const QString &comboBoxStyleSheet, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;

private:
    void webUrlChanged(const QString &newUrl);
    void browserChosen(int index);
    void listBrowsers(const QString &stored);

    QLineEdit *m_address;
    QComboBox *m_browser;
    QFutureWatcher<QMap<QString, QString>> m_browserSearch;
    QMap<QString, QString> m_browsers; // application path to name
};
