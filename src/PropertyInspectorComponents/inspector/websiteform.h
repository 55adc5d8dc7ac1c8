#pragma once

#include "inspectorform.h"

#include <QFutureWatcher>
#include <QMap>
#include <QPointer>
#include <QTimer>

class QComboBox;
class QLineEdit;

// The website action's form: the address as typed and the browser that opens it. The installed
// browsers are read once on a worker; showing a key writes nothing. Every edit of the address is
// stored at once; the site's icon is asked for once typing pauses.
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
    // Asks for the icon of the address typed last, while its key is still the one shown.
    void fetchTypedIcon();

    QLineEdit *m_address;
    QComboBox *m_browser;
    QFutureWatcher<QMap<QString, QString>> m_browserSearch;
    QMap<QString, QString> m_browsers; // application path to name
    QTimer m_typingPause;
    QPointer<OVActionCanvasLabel> m_typedKey; // the key whose address waits for its icon
    QString m_typedUrl;
};
