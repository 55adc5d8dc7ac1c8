// The main window's activation messages: files and links a second start, a bundle or the first
// start's command line hand over, and bringing the window back.
#include "orvane.h"

#include "applog.h"
#include "notificationpanelswiring.h"

#include "actiondata.h"
#include "actionlibrarywiring.h"
#include "bundleinstall.h"
#include "bundleparts.h"
#include "bundlereport.h"
#include "custommessagebox.h"
#include "datafolders.h"
#include "handedoverfile.h"
#include "handedoverpackage.h"
#include "languageutilities.h"
#include "ovactiontreewidget.h"
#include "ovdebugger.h"
#include "ovprofilemanager.h"
#include "ovpropertyanimationtips.h"
#include "privateunpack.h"
#include "storeaccountwiring.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>

#include <memory>

namespace {
using Kind = ActivationMessage::FileKind;
constexpr int backgroundHideDelayMs = 500;
constexpr int copiedTipMs = 3000;

}

// Logs each argument redacted up to the first "--RunInBackground". The flag only schedules a hide
// and ends the loop, not the method, so the two halves are independent: {program,
// "--RunInBackground"} sets the timer and nothing else, while {program, file, "--RunInBackground"}
// sets the timer and still passes all three, joined by ";", to restoreWindow.
void Orvane::runInBackground(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        qCInfo(lcApp) << ActivationMessage::redacted(argument);
        if (argument == QLatin1String("--RunInBackground")) {
            // The window is the timer's context, so the hide is dropped if the window is destroyed
            // within the 500 ms.
            QTimer::singleShot(backgroundHideDelayMs, this, &Orvane::hideToBackground);
            break;
        }
    }
    // Without open-file events, a first start's file or link arrives as its argument.
    if (arguments.size() > 1 && arguments.at(1) != QLatin1String("--RunInBackground"))
        restoreWindow(arguments.join(';'));
}

// Closes first and restores full opacity afterwards: in the other order a window that was
// transparent until now would flash up before going. The next show then finds it opaque.
void Orvane::hideToBackground()
{
    close();
    setWindowOpacity(1.0);
}

// Takes the arguments as one string joined by ";". A message without an argument, or one asking
// for the background, only brings the window back. Otherwise the file part and the link part are
// judged separately, so one message can lead to both.
void Orvane::restoreWindow(const QString &arguments)
{
    const QString logged = ActivationMessage::redacted(arguments);
    qCInfo(lcApp) << "restoreWindow" << logged;
    m_debugger->onPrintLog("--------- requestType  " + logged);
    const ActivationMessage message = ActivationMessage::parse(arguments);
    if (!message.hasArgument || message.runInBackground) {
        showOrvane();
        return;
    }
    // A bundle that no longer exists ends the call before the window is shown, so nothing changes
    // on the screen. Other kinds are not checked here.
    if (message.fileKind == Kind::ContentBundle && !QFileInfo(message.file).exists())
        return;
    // The window first, so that a question about the file comes over it.
    showOrvane();
    // A relative path would be resolved against this process's working directory, which need not
    // be that of the start that sent it, so it is turned away before offerFile.
    if (message.relativePath) {
        qCWarning(lcApp).noquote() << "Not opened, its path is not absolute:" << message.argument;
        notice(tr("File not opened"), tr("%1 was not opened: its whole path is needed.").arg(message.argument));
    } else if (message.fileKind != Kind::None) {
        offerFile(message.file, message.fileKind);
    }
    // Stands outside the chain above, so a "?" is acted on even when the file part was refused.
    // Without a store account the link's event is only logged.
    if (message.argument.contains('?')) {
        m_debugger->onPrintLog("-----++++++-" + message.event);
        if (m_storeAccount)
            m_storeAccount->runDeepLink(message);
    }
}

// Works in stages, each started by the callback of the one before: open the file, ask the user,
// take a copy into the cache folder, import that copy. A refusal or a "no" ends the chain, so no
// later stage may be moved ahead of the question.
void Orvane::offerFile(const QString &file, ActivationMessage::FileKind kind)
{
    const QString name = QFileInfo(file).fileName();
    // Shared by the opening and the copying stage. It holds the name by value because it can be
    // called after offerFile has returned.
    const auto refused = [this, name](const QString &reason) {
        notice(tr("File not opened"), tr("%1 was not opened: %2.").arg(name, reason));
    };
    // Plugin and theme packages are put to the user by the action library, with what they hold.
    if (kind == Kind::PluginPackage || kind == Kind::ThemePackage) {
        m_debugger->onPrintLog(file);
        if (!m_actionLibrary) {
            qCWarning(lcApp).noquote() << "package not installed, there is no action library:" << file;
            return;
        }
        // Only the two package kinds get into this branch, so false in the second argument means a
        // plugin.
        HandedOverPackage::offer(file, kind == Kind::ThemePackage, m_actionLibrary->library(), DataFolders::cache(), this,
                                 [this](const QString &title, const QString &text) { notice(title, text); });
        return;
    }
    // A bundle's entry names are read from the opened file on the worker: its question says what it
    // holds, and one that cannot be installed is refused before anything is copied.
    const auto contents = std::make_shared<BundleContents>();
    // Filled by the look and read by the callback after it; shared ownership keeps both alive once
    // this method has returned. An empty text means that the archive could be read.
    const auto unreadable = std::make_shared<QString>();
    HandedOverFile::Look look;
    if (kind == Kind::ContentBundle)
        look = [contents, unreadable](const QString &opened) {
            *contents = BundleContents::fromArchive(opened, unreadable.get());
        };
    HandedOverFile::open(
        file, this, look,
        [this, kind, refused, contents, unreadable](const HandedOverFile &opened) {
            QString holds;
            if (kind == Kind::ContentBundle) {
                // The contents are judged only if reading them reported no failure, so a read
                // error wins over any refusal they would give.
                const QString refusal = unreadable->isEmpty() ? contents->refusal() : *unreadable;
                if (!refusal.isEmpty()) {
                    qCWarning(lcApp).noquote() << "bundle not installed:" << opened.openedPath() << refusal;
                    // Names the file that was opened, whereas refused names the one handed over;
                    // the two differ when a link led to the file.
                    notice(tr("Bundle not installed"),
                           tr("%1 was not installed: %2.").arg(QFileInfo(opened.openedPath()).fileName(), refusal));
                    return;
                }
                holds = BundleReport::holds(*contents);
            }
            // For kinds other than a bundle, holds is still empty here and the question leaves
            // that part out. Returning now means that take, and so the copy, never happens.
            if (!confirmFile(opened, kind, holds)) {
                qCInfo(lcApp).noquote() << "The user declined the handed-over file" << opened.handedPath();
                return;
            }
            // The path to show is captured as its own value, since opened is only a reference that
            // this later callback must not rely on. The import reads the copy, while a bundle's
            // messages name the shown path.
            opened.take(
                DataFolders::cache(), this,
                [this, kind, shown = opened.openedPath()](const HandedOverFile::Copy &copy) {
                    if (kind == Kind::ContentBundle)
                        installBundle(copy.path(), shown);
                    else
                        openArgument(copy.path(), kind);
                },
                refused);
        },
        refused);
}

// Waits for the answer and returns true for Yes alone, so any other way of ending the question
// counts as declining. Package kinds need no wording here because offerFile has already returned
// for them.
bool Orvane::confirmFile(const HandedOverFile &file, ActivationMessage::FileKind kind, const QString &holds)
{
    QString kindName;
    switch (kind) {
    case Kind::ProfileArchive:
        kindName = tr("scene archive");
        break;
    case Kind::IconPack:
    case Kind::OtherLineIconPack:
        kindName = tr("icon pack");
        break;
    case Kind::ExportedAction:
        kindName = tr("exported action");
        break;
    case Kind::ContentBundle:
        kindName = tr("content bundle");
        break;
    default:
        break;
    }
    // The file that was opened, and the path that led to it when that is another.
    const QFileInfo info(file.openedPath());
    // One arg call with three texts fills the places in a single pass. With chained calls, a file
    // named "a%3.zip" would have its own "%3" replaced by the folder.
    QString text = tr("Import the %1 “%2” from the folder %3?")
                       .arg(kindName, info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
    if (file.cameByLink())
        text += '\n' + tr("It was handed over as %1.").arg(QDir::toNativeSeparators(file.handedPath()));
    if (!holds.isEmpty())
        text += '\n' + holds;
    qCInfo(lcApp).noquote() << "Asking before an import:" << text;
    return CustomMessageBox::showQuestion(LanguageUtilities::instance(), this, tr("Import a file"), text)
           == QMessageBox::Yes;
}

// Sends a confirmed file's copy to the import for its kind. The kinds that do nothing are listed
// instead of using a default, so that a compiler can warn when a new kind is not handled.
void Orvane::openArgument(const QString &argument, ActivationMessage::FileKind kind)
{
    switch (kind) {
    case Kind::ProfileArchive:
        if (!OVProfileManager::instance()->importProfile(argument, OVProfileManager::ArchiveOrigin::FromOutside))
            qCWarning(lcApp).noquote() << "profile not imported:" << argument;
        break;
    case Kind::IconPack:
    case Kind::OtherLineIconPack:
        installIconPack(argument);
        break;
    case Kind::ExportedAction:
        importAction(argument);
        break;
    case Kind::ContentBundle: // taken in by offerFile, named as handed over
    case Kind::PluginPackage: // taken in by HandedOverPackage
    case Kind::ThemePackage:
    case Kind::None:
        break;
    }
}

// Only the failure message uses the file's name, without its last suffix: "set.v2.zip" gives
// "set.v2". On success the title reported by the installation is shown.
void Orvane::installIconPack(const QString &archive)
{
    const QString name = QFileInfo(archive).completeBaseName();
    auto *parts = new BundleParts(nullptr, this);
    parts->installIconPack(archive, [this, parts, name](const QString &title, const QString &failure) {
        if (failure.isEmpty())
            notice(tr("Icon pack installed"), tr("%1 was added to the icons.").arg(title));
        else
            notice(tr("Icon pack not installed"), tr("%1 was not installed: %2.").arg(name, failure));
        // Deferred because this callback is called by parts itself, which must not be destroyed
        // while it is still running. If the window goes first, it deletes parts as its child.
        parts->deleteLater();
    });
}

// Makes a handed-over action available for pasting: the archive is unpacked under the window's
// temporary folder, its manifest is turned into an action, and that goes into m_copiedActions. No
// key is changed here.
void Orvane::importAction(const QString &archive)
{
    if (!m_windowTemporaryFolder.isValid())
        qCCritical(lcApp).noquote() << "cannot create the temporary folder:" << m_windowTemporaryFolder.errorString();
    PrivateUnpack::start(
        archive, m_windowTemporaryFolder.path(), this,
        [this](const QString &folder, const QString &) {
            m_debugger->onPrintLog("-----++++++- " + folder);
            const QJsonObject manifest = Utilities::getManifestJsonData(folder);
            const ActionData action = Utilities::QJsonObjectToActionData(manifest);
            // The action replaces whatever was copied before instead of joining it.
            clearCopiedActions();
            MultiMyCopy(&m_copiedActions, action, folder);
            if (manifest.isEmpty() || action.Name.isEmpty())
                return;
            const LanguageUtilities *language = LanguageUtilities::instance();
            const QString title = language->getTranslation(QStringLiteral("TheOperationHasBeenCopiedToTheClipboard"),
                                                           QStringLiteral("\"%1\"操作已拷贝到剪贴板"))
                                      .arg(action.Name);
            // Stays empty for a controller other than "Keypad" or "Knob"; the tip then has its
            // title only.
            QString where;
            if (action.Controller == QLatin1String("Keypad"))
                where = language->getTranslation(QStringLiteral("YouCanPasteThisToAnyKey"), QStringLiteral("你可将此粘贴到任意键"));
            else if (action.Controller == QLatin1String("Knob"))
                where = language->getTranslation(QStringLiteral("YouCanPasteThisToAnyKnob"),
                                                 QStringLiteral("你可将此粘贴到任意旋钮"));
            m_notificationPanels->tips()->showPropertyAnimationTips(title, where, QPixmap(QStringLiteral(":/images/success.png")),
                                                                    copiedTipMs);
        },
        true);
}

void Orvane::installBundle(const QString &archive, const QString &shownPath)
{
    // Reads from archive but reports under shownPath, so the user sees the name of the file they
    // handed over. The library is passed as null when there is no action library.
    auto *install = new BundleInstall(archive, shownPath, m_actionLibrary ? m_actionLibrary->library() : nullptr, this);
    const QString name = QFileInfo(shownPath).fileName();
    // Each archive is installed by its kind once the one before has ended; its path is never read
    // again as a message. The user is told once the last part has ended.
    connect(install, &BundleInstall::partStarted, this,
            [this](const QString &file) { m_debugger->onPrintLog("--------- bundle item  " + file); });
    connect(install, &BundleInstall::ended, this,
            [this, name](const BundleReport &report) { notice(report.title(), report.text(name)); });
    connect(install, &BundleInstall::refused, this, [this, name](const QString &reason) {
        notice(tr("Bundle not installed"), tr("%1 was not installed: %2.").arg(name, reason));
    });
    // Comes last, so that a refusal or an end reported from within start() already finds its
    // handler connected.
    install->start();
}

// Until the notification panels exist, notices are queued in the order they came. Code that runs
// early in the start can therefore call this without checking for the panels.
void Orvane::notice(const QString &title, const QString &text)
{
    if (!m_notificationPanels) {
        m_pendingNotices.append({title, text});
        return;
    }
    m_notificationPanels->notice(title, text);
}

void Orvane::showOrvane()
{
    // A window destroyed since it was hidden reads as null here and is skipped. The main window is
    // left out because its own state and geometry are handled below.
    for (const QPointer<QWidget> &window : std::as_const(m_hiddenWindows)) {
        if (window && window != this)
            window->show();
    }
    // Emptied so that a later call does not bring back windows the user has closed in the
    // meantime.
    m_hiddenWindows.clear();
    // A minimized window returns to its maximized or normal state, and the saved geometry is not
    // applied to it.
    if (isMinimized()) {
        if (m_maximized)
            showMaximized();
        else
            showNormal();
        return;
    }
    // Applied only while hidden, so a visible window keeps the place the user gave it.
    if (isHidden() && m_savedGeometry.isValid())
        setGeometry(m_savedGeometry);
    show();
    // The zero delay puts activation off until control is back in the event loop, after show() has
    // been called.
    QTimer::singleShot(0, this, [this] {
        activateWindow();
        raise();
    });
}
