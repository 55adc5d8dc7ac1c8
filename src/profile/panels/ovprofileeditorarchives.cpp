// The profile editor's archives: exporting the current scene, backing up every listed scene and
// importing archives from a folder or chosen files.
#include "ovprofileeditor.h"
#include "profilepanelslog.h"

#include "archivefilename.h"
#include "ovcoreconfiguration.h"
#include "ovprofilelistwidget.h"
#include "ovprofilemanager.h"
#include "profileexportbatch.h"
#include "profilepanelprompts.h"
#include "profilepaneltext.h"
#include "utilities.h"

#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
// Decides the archive type for the extension and both file filters, so the three have to be
// changed together.
bool isVendroskDeck()
{
    return OVCoreConfiguration::getSoftwareUUID() == QLatin1String("VENDROSK_DECK");
}

QString sceneWord()
{
    return ProfilePanelText::text(QStringLiteral("Scene"), QStringLiteral("场景"));
}

// The pattern must agree with archiveExtension, which supplies the ending of the proposed name.
// arg applies to the bracketed literal only, so a percent sign in the software's name is left
// alone.
QString saveFilter()
{
    return OVCoreConfiguration::getSoftwareName()
           + (isVendroskDeck() ? QStringLiteral(" %1 (*.vendroskdeckProfile)") : QStringLiteral(" %1 (*.OVProfile)")).arg(sceneWord());
}

// Wider than the save filter in the second case: three endings can be opened there, though only
// .OVProfile is written.
QString openFilesFilter()
{
    return OVCoreConfiguration::getSoftwareName()
           + (isVendroskDeck() ? QStringLiteral(" %1 (*.vendroskdeckProfile)")
                               : QStringLiteral(" %1 (*.orvaneProfile *.OVProfile *.gruvelProfile)"))
                 .arg(sceneWord());
}

QString importCaption()
{
    return ProfilePanelText::text(QStringLiteral("ImportScene"), QStringLiteral("导入场景"));
}

// Shared by both imports. The archive's folder is remembered first, and the next import dialog
// starts from it. The ending is not looked at here.
void importArchive(const QString &path)
{
    if (path.isEmpty())
        return;
    Utilities::saveOpenFilePath(QFileInfo(path).path());
    OVProfileManager::instance()->importProfile(path);
}
}

// Includes the dot, so callers append it directly to the file name.
QString OVProfileEditor::archiveExtension() const
{
    return isVendroskDeck() ? QStringLiteral(".vendroskdeckProfile") : QStringLiteral(".OVProfile");
}

void OVProfileEditor::onExportProfile()
{
    exportRow(profileListWidget->currentItem());
}

// Exports one scene to a file the user names. No row or a cancelled dialog ends it without
// changing the remembered folder.
void OVProfileEditor::exportRow(QListWidgetItem *row)
{
    if (!row)
        return;
    const ProfileInformation profile = profileItems.value(row);
    const QString proposed = Utilities::getSaveFilePath() + ArchiveFileName::component(profile.Name) + archiveExtension();
    const QString chosen = m_prompts->saveFileName(ProfilePanelText::text(QStringLiteral("ExportScene"), QStringLiteral("导出场景")),
                                                   proposed, saveFilter());
    if (chosen.isEmpty())
        return;
    Utilities::saveSaveFilePath(QFileInfo(chosen).path());
    OVProfileManager::instance()->exportProfile(profile.profilePath, chosen);
}

// Works on the index of the picked entry, so it has to run before the box is reset to -1; at -1 it
// does nothing.
void OVProfileEditor::onExportProfileComboBox()
{
    if (exportComboBox->currentIndex() == 0) {
        QList<QListWidgetItem *> rows;
        for (int position = 0; position < profileListWidget->count(); ++position)
            rows.append(profileListWidget->item(position));
        exportToFolder(rows);
    } else if (exportComboBox->currentIndex() == 1) {
        // Collected by position, so the scenes are exported in list order, whatever order they
        // were clicked in. One scene gets the save dialog with a free choice of name, several get
        // a folder.
        QList<QListWidgetItem *> selected;
        for (int position = 0; position < profileListWidget->count(); ++position) {
            if (profileListWidget->item(position)->isSelected())
                selected.append(profileListWidget->item(position));
        }
        if (selected.size() == 1)
            exportRow(selected.first());
        else if (selected.size() > 1)
            exportToFolder(selected);
    } else if (exportComboBox->currentIndex() == 2) {
        shareCurrentRow();
    }
}

void OVProfileEditor::exportToFolder(const QList<QListWidgetItem *> &rows)
{
    // Started at the last export's folder, not the working directory a launcher leaves.
    const QString folder = m_prompts->existingDirectory(
        ProfilePanelText::text(QStringLiteral("ExportScene"), QStringLiteral("导出场景")), Utilities::getSaveFilePath());
    if (folder.isEmpty())
        return;
    // One object names the whole run, so it can tell scenes with equal names apart.
    ArchiveFileName names;
    // "Don't ask again" with No leaves the other existing files alone in this run only.
    bool skipExisting = false;
    for (QListWidgetItem *row : rows) {
        const ProfileInformation profile = profileItems.value(row);
        // The name is drawn before any skipping, so a skipped scene still uses up its name and the
        // later ones do not depend on the answers.
        const QString file = names.unique(profile.Name) + archiveExtension();
        const QString target = folder + QLatin1Char('/') + file;
        // A new file is written without a question, and so is an existing one once the overwrite
        // flag is set.
        if (QFileInfo::exists(target) && !Utilities::getOverwriteFilePromptDialogFlag()) {
            if (skipExisting)
                continue;
            bool askNoMore = false;
            const bool replace = m_prompts->confirmReplace(
                OVCoreConfiguration::getSoftwareName(),
                file + QLatin1Char(' ')
                    + ProfilePanelText::text(QStringLiteral("ReplaceFilePrompt"), QStringLiteral("已存在。\n要替换它吗？")),
                ProfilePanelText::text(QStringLiteral("AskNoMore"), QStringLiteral("不再询问")), askNoMore);
            // Yes with "don't ask again" sets the flag kept in Utilities, which ends the questions
            // for the files after this one as well.
            if (askNoMore && replace)
                Utilities::setOverwriteFilePromptDialogFlag(true);
            // Reached only while skipExisting is false, so a true value is never undone. If the
            // first of three existing files gets No with the box ticked, the other two are skipped
            // unasked, while a file not there yet is still written.
            skipExisting = askNoMore && !replace;
            if (!replace)
                continue;
        }
        Utilities::saveSaveFilePath(QFileInfo(target).path());
        OVProfileManager::instance()->exportProfile(profile.profilePath, target);
    }
}

// Writes every listed scene into a new folder under the device's name, called after the current
// time to the second. The exports finish later, so the result is reported from the batch's signal.
void OVProfileEditor::onBackupProfile()
{
    const QString folder = Utilities::getAppDataLocation() + QStringLiteral("/backupProfile/") + Utilities::getCurrentDevice()
                           + QLatin1Char('/') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const bool made = QDir().mkpath(folder);
    if (!made)
        qCWarning(lcProfilePanels) << "Creating the backup folder failed:" << folder;
    auto *batch = new ProfileExportBatch(this);
    ArchiveFileName names;
    int notStarted = 0;
    for (int position = 0; position < profileListWidget->count(); ++position) {
        QListWidgetItem *row = profileListWidget->item(position);
        if (!row)
            continue;
        const ProfileInformation profile = profileItems.value(row);
        if (!made) {
            // Without a folder no export is started, but each scene still counts as failed: four
            // scenes give 0 + 4 in the report.
            ++notStarted;
            continue;
        }
        const QString target = folder + QLatin1Char('/') + names.unique(profile.Name) + archiveExtension();
        Utilities::saveSaveFilePath(QFileInfo(target).path());
        batch->add(profile.profilePath, target);
    }
    // The report waits for every archive, and counts the ones that failed.
    connect(batch, &ProfileExportBatch::finished, this, [this, batch, folder, notStarted](int failed) {
        // The batch is still sending its signal here, so it may only be deleted once control is
        // back in the event loop.
        batch->deleteLater();
        const int failures = failed + notStarted;
        const QString text =
            failures == 0 ? ProfilePanelText::text(QStringLiteral("BackupSuccessful"), QStringLiteral("Backup successful"))
                          : ProfilePanelText::text(QStringLiteral("BackupFailed"), QStringLiteral("%1 个场景备份失败")).arg(failures);
        if (m_prompts->reportBackup(OVCoreConfiguration::getSoftwareName(), text,
                                    ProfilePanelText::text(QStringLiteral("ok"), QStringLiteral("ok")),
                                    ProfilePanelText::text(QStringLiteral("GoAndCheck"), QStringLiteral("去看看"))))
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    });
    // Comes after the last add and after the connection, so the finished signal finds its
    // receiver.
    batch->close();
}

// The argument is ignored; the box's current index decides, and -1 imports nothing.
void OVProfileEditor::onImportProfileComboBox(const QString &)
{
    if (importComboBox->currentIndex() == 0)
        importFolder();
    else if (importComboBox->currentIndex() == 1)
        importFiles();
}

// Takes the files directly in the folder, whatever their ending, and does not go into subfolders.
void OVProfileEditor::importFolder()
{
    const QString chosen = m_prompts->existingDirectory(importCaption(), Utilities::getOpenFilePath());
    if (chosen.isEmpty() || !QDir(chosen).exists())
        return;
    for (const QFileInfo &file : QDir(chosen).entryInfoList(QDir::Files, QDir::NoSort))
        importArchive(file.filePath());
}

// Each chosen file is imported on its own; an empty selection imports nothing.
void OVProfileEditor::importFiles()
{
    for (const QString &path : m_prompts->openFileNames(importCaption(), Utilities::getOpenFilePath(), openFilesFilter()))
        importArchive(path);
}
