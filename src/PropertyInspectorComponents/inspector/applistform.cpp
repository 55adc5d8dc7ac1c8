/*
 * Lets the user choose which application a key runs and rebuild the list it chooses from. The
 * combo box index is the stored "appId", an index into the stored "applications" array, so the two
 * have to keep the same order. A user's choice writes just the index, while a reload collects the
 * applications again, saves their icons and replaces both values. Signals of the combo box are
 * blocked while code refills it, so that applicationChanged() reacts to the user alone.
 */
#include "applistform.h"

#include "datafolders.h"
#include "editedsettingsrecord.h"
#include "ovactioncanvaslabel.h"
#include "utilities.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QMutexLocker>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char *reloadStyle = "QPushButton {    background-color:  rgb(80, 80, 80);    border: 2px solid #2980b9;    "
                          "color: white;    padding: 5px;    border-radius: 5px;}QPushButton:hover {    "
                          "background-color:  rgb(55, 55, 55);    border: 2px solid #1c6691;}QPushButton:pressed {    "
                          "background-color: #1f77b4;    border: 2px solid #1c6691;}";
}

AppListForm::AppListForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_applications(new QComboBox(this))
    , m_reload(new QPushButton(text("ReloadApp", "Reload Apps"), this))
{
    setObjectName(QStringLiteral("appListForm"));
    m_applications->setObjectName(QStringLiteral("appListApplications"));
    m_applications->setFixedHeight(24);
    m_reload->setObjectName(QStringLiteral("appListReload"));
    m_reload->setFixedSize(140, 32);
    m_reload->setStyleSheet(QString::fromLatin1(reloadStyle));
    addRow(caption("AppName_", "Nombre App"))->addWidget(m_applications, 1);
    auto *reloadRow = new QHBoxLayout;
    reloadRow->setContentsMargins(0, 0, 0, 0);
    reloadRow->addStretch();
    reloadRow->addWidget(m_reload);
    reloadRow->addStretch();
    // The cast is not checked at run time: it relies on the base form's layout being a
    // QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->addLayout(reloadRow);
    connect(m_applications, &QComboBox::currentIndexChanged, this, &AppListForm::applicationChanged);
    connect(m_reload, &QPushButton::clicked, this, &AppListForm::reloadApplications);
}


// The list is the one the key runs from, for an item too; showing writes nothing.
void AppListForm::fill(OVActionCanvasLabel *key)
{
    // Without the blocker, adding the first item would make index 0 current and
    // applicationChanged() would write it over the stored choice.
    const QSignalBlocker quiet(m_applications);
    const QJsonObject settings = key->getSettings(-2);
    m_applications->clear();
    for (const QJsonValue &application : settings.value(QStringLiteral("applications")).toArray())
        m_applications->addItem(application.toObject().value(QStringLiteral("name")).toString());
    m_applications->setCurrentIndex(settings.value(QStringLiteral("appId")).toInt(0));
}

void AppListForm::applicationChanged(int index)
{
    OVActionCanvasLabel *key = editedKey();
    // A combo box without a current item reports index -1, which must not be stored as an
    // application.
    if (!key || index < 0)
        return;
    // The picture is refreshed only when the settings were written.
    if (writeSettings({{QStringLiteral("appId"), index}}))
        showChangedPicture(key);
}

// Icons go to <AppData>/images/appsImage under the MD5 of the application's path; the key keeps
// only the new list and its first application.
void AppListForm::reloadApplications()
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    const QString iconFolder = DataFolders::applicationIcons();
    QDir().mkpath(iconFolder);
    Utilities::getApps();
    QJsonArray applications;
    {
        // The lists are shared, so the lock is held from reading them until the images are
        // cleared, and released before the widgets and the key are touched.
        QMutexLocker locker(&Utilities::appListMutex);
        // Names and paths are paired by position, and the loop stops at the shorter list: five
        // names with four paths give four entries.
        for (qsizetype i = 0; i < Utilities::nameList.size() && i < Utilities::pathList.size(); ++i) {
            const QString path = Utilities::pathList.at(i);
            // The hash turns a path into a fixed-length name without separators. The same path
            // gives the same name each time, so a reload overwrites an icon instead of adding
            // another.
            const QString image = iconFolder + QLatin1Char('/')
                                  + QString::fromLatin1(
                                      QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5).toHex());
            const QString imageFile = image + QStringLiteral(".jpg");
            // There can be fewer images than applications, and at() must not be called beyond the
            // end of the list.
            if (i < Utilities::imageList.size())
                Utilities::imageList.at(i).save(imageFile);
            applications.append(QJsonObject{{"name", Utilities::nameList.at(i)}, {"path", path}, {"image", imageFile}});
        }
        Utilities::imageList.clear();
    }
    {
        // The blocker keeps applicationChanged() from writing an index while the key still holds
        // its old list; both values are stored together below.
        const QSignalBlocker quiet(m_applications);
        m_applications->clear();
        for (const QJsonValue &application : std::as_const(applications))
            m_applications->addItem(application.toObject().value(QStringLiteral("name")).toString());
        m_applications->setCurrentIndex(0);
    }
    const QJsonObject settings{{"appId", 0}, {"applications", applications}};
    // The key and the record get the same object, and the picture is refreshed last so that it is
    // drawn from the new settings.
    key->setSettings(settings);
    EditedSettingsRecord::remember(key, settings);
    showChangedPicture(key);
}
