#include "websiteform.h"

#include "inspectortext.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovactionpropertyinspectorlabel.h"
#include "utilities.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QtConcurrent>

namespace {
// How long the address rests before its site is asked for its icon.
constexpr int typingPauseMs = 700;
}

WebsiteForm::WebsiteForm(InspectorFormHost *host, const QString &comboBoxStyleSheet, QWidget *parent)
    : InspectorForm(host, parent)
    , m_address(new QLineEdit(this))
    , m_browser(new QComboBox(this))
{
    setObjectName(QStringLiteral("websiteForm"));
    m_address->setObjectName(QStringLiteral("websiteAddress"));
    m_address->setFixedHeight(24);
    addRow(caption("Url_", "URL："))->addWidget(m_address, 1);
    QLabel *mode = InspectorText::caption(text("OpenMode", "打开方式") + LanguageUtilities::instance()->colon(), this);
    m_browser->setObjectName(QStringLiteral("websiteBrowser"));
    m_browser->setFixedHeight(24);
    m_browser->setStyleSheet(comboBoxStyleSheet);
    addRow(mode)->addWidget(m_browser, 1);

    connect(m_address, &QLineEdit::textEdited, this, &WebsiteForm::webUrlChanged);
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(typingPauseMs);
    connect(&m_typingPause, &QTimer::timeout, this, &WebsiteForm::fetchTypedIcon);
    connect(m_address, &QLineEdit::editingFinished, this, [this] {
        if (m_typingPause.isActive()) {
            m_typingPause.stop();
            fetchTypedIcon();
        }
    });
    connect(m_browser, &QComboBox::currentIndexChanged, this, &WebsiteForm::browserChosen);
    connect(&m_browserSearch, &QFutureWatcher<QMap<QString, QString>>::finished, this, [this] {
        m_browsers = m_browserSearch.result();
        if (OVActionCanvasLabel *key = editedKey(); key && isVisible())
            listBrowsers(key->getSettings(-2).value(QStringLiteral("browser")).toString());
    });
    m_browserSearch.setFuture(QtConcurrent::run([] { return Utilities::getBrowsersFromStartMenuInternet(); }));
}


void WebsiteForm::fill(OVActionCanvasLabel *key)
{
    // Another key shown before typing paused: the icon of the address left behind is not asked.
    if (key != m_typedKey)
        m_typingPause.stop();
    m_address->setText(key->getWebActionUrl());
    listBrowsers(key->getSettings(-2).value(QStringLiteral("browser")).toString());
}

// The default browser first, then the installed ones; a stored browser that is not (yet) listed
// keeps its own entry, so showing the key never changes the choice.
void WebsiteForm::listBrowsers(const QString &stored)
{
    const QSignalBlocker quiet(m_browser);
    m_browser->clear();
    m_browser->addItem(Utilities::getApplicationIcon(Utilities::getDefaultBrowserPath()),
                       text("DefaultBrowser", "默认浏览器"), QString());
    for (auto it = m_browsers.cbegin(); it != m_browsers.cend(); ++it)
        m_browser->addItem(Utilities::getApplicationIcon(it.key()), it.value(), it.key());
    if (!stored.isEmpty() && !m_browsers.contains(stored))
        m_browser->addItem(Utilities::getApplicationIcon(stored), QFileInfo(stored).completeBaseName(), stored);
    const int index = m_browser->findData(stored);
    m_browser->setCurrentIndex(index < 0 ? 0 : index);
}

void WebsiteForm::browserChosen(int index)
{
    if (index < 0)
        return;
    writeSettings({{QStringLiteral("browser"), m_browser->itemData(index).toString()}});
}

void WebsiteForm::webUrlChanged(const QString &newUrl)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key || newUrl == key->getWebActionUrl())
        return;
    writeSettings({{QStringLiteral("path"), newUrl}});
    // A fetch per keystroke would ask every half-typed address and redraw the key each time.
    m_typedKey = key;
    m_typedUrl = newUrl;
    m_typingPause.start();
}

void WebsiteForm::fetchTypedIcon()
{
    if (!m_typedKey || m_typedKey != editedKey())
        return;
    const QUrl url(m_typedUrl);
    if (!url.isValid())
        return;
    // The site's icon is asked where the site is: its scheme, host and port, without a login.
    const QString site =
        url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
    preview()->tryToGetWebUrlIconUseLink(url.host().isEmpty() ? m_typedUrl : site, QString());
}
