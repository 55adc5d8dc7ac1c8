// The profile editor's sharing: a signed-in user's scene, exported to a temporary archive and handed
// to the marketplace upload dialog.
#include "ovprofileeditor.h"
#include "profilepanelslog.h"

#include "archivefilename.h"
#include "ovcoreconfiguration.h"
#include "ovprofilelistwidget.h"
#include "ovprofilemanager.h"
#include "profileexportbatch.h"
#include "profilepanelprompts.h"
#include "profilepaneltext.h"
#include "sceneuploaddialog.h"
#include "userloginstate.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

// Drives the export combo box instead of exporting itself: entry 2 is selected and handled as if
// chosen there. It needs a current row, and at least three entries so that index 2 exists.
void OVProfileEditor::onShareProfile()
{
    if (OVCoreConfiguration::getSoftwareUUID() != QLatin1String("Verrow") || !profileListWidget->currentItem()
        || exportComboBox->count() < 3)
        return;
    exportComboBox->setCurrentIndex(2);
    onExportProfileComboBox();
    // Index -1 leaves no entry selected, so the box does not keep showing the share choice.
    exportComboBox->setCurrentIndex(-1);
}

void OVProfileEditor::shareProfile(const ProfileInformation &profile)
{
    // Both name and folder must match. Separators are normalised first, so on Windows "C:/a/b" and
    // "C:\a\b" count as the same folder. Without a match nothing happens.
    for (auto it = profileItems.constBegin(); it != profileItems.constEnd(); ++it) {
        if (it.value().profileName == profile.profileName
            && QDir::toNativeSeparators(it.value().profilePath) == QDir::toNativeSeparators(profile.profilePath)) {
            // onShareProfile works on the current row, so the row is made current first.
            profileListWidget->setCurrentItem(it.key());
            onShareProfile();
            return;
        }
    }
}

void OVProfileEditor::shareCurrentRow()
{
    QListWidgetItem *row = profileListWidget->currentItem();
    if (!row)
        return;
    using ProfilePanelText::text;
    if (!UserLoginState::isLoginState) {
        m_prompts->warn(text(QStringLiteral("Warning"), QStringLiteral("警告")), text(QStringLiteral("PleaseLogin"), QStringLiteral("请登录")));
        return;
    }
    // A copy, so it stays usable even if a receiver of sigSwitchProfile rebuilds the rows.
    const ProfileInformation profile = profileItems.value(row);
    if (OVProfileManager::instance()->getCurrentMainOVProfileName() != profile.profileName) {
        if (!m_prompts->confirm(nullptr, text(QStringLiteral("Tips"), QStringLiteral("提示")),
                                text(QStringLiteral("SceneTips1"), QStringLiteral("是否切换到所选场景以继续分享？"))))
            return;
        emit sigSwitchProfile(profile.DeviceUUID, profile.profileName, profile.DeviceSerialNumber);
    }
    // Shared with the lambda below: the folder and the archive in it must outlive this method,
    // which returns before the dialog opens.
    auto folder = std::make_shared<QTemporaryDir>();
    if (!folder->isValid())
        qCCritical(lcProfilePanels) << "The temporary folder for sharing cannot be created:" << folder->errorString();
    const QString fileName = ArchiveFileName::component(profile.Name) + archiveExtension();
    const QString archive = folder->path() + QLatin1Char('/') + fileName;
    // The dialog opens once the archive is complete; the folder goes after the dialog.
    auto *batch = new ProfileExportBatch(this);
    // Connected before add and close, because close can emit finished at once. The queued
    // connection still runs the dialog later from the event loop, not inside close.
    connect(
        batch, &ProfileExportBatch::finished, this,
        [this, batch, folder, fileName, archive](int) {
            batch->deleteLater();
            SceneUploadDialog dialog;
            dialog.setPrompts(m_prompts.get());
            dialog.setSceneName(fileName);
            dialog.setSceneAllName(archive);
            m_prompts->runDialog(dialog);
        },
        Qt::QueuedConnection);
    batch->add(profile.profilePath, archive);
    batch->close();
}
