/*
 * Picks an application identifier from a popup and shows the choice as the button's text. Two
 * lists carry the state: m_master holds the entries as they were given, and m_current is the copy
 * the popup shows, with the selection inserted and the rows sorted. A left-button release runs
 * showMenu, a click on a row goes through handleItemSelection, and sigOptionsChanged reports the
 * result. The "Other..." row leads to chooseFile, which does nothing until setPrompts has supplied
 * an object. Calling setSelectedItem directly changes the display without a signal.
 */
#include "appidentifierselectbutton.h"

#include "desktopentry.h"
#include "profilepanelprompts.h"
#include "profilepaneltext.h"
#include "utilities.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

QStringList AppIdentifierSelectButton::appsitems;

namespace {
constexpr int itemRole = Qt::UserRole;
constexpr int otherRole = Qt::UserRole + 1;

const QString popupStyle = QStringLiteral(
    "QWidget { background-color: rgb(71, 71, 71); }"
    "QLineEdit { color: white; background-color: rgb(61, 61, 61); border: 1px solid rgb(122, 122, 122); padding: 4px; }"
    "QListWidget { color: white; background-color: rgb(71, 71, 71); border: none; outline: none; }"
    "QListWidget::item { padding: 4px 6px; } QListWidget::item:selected { background-color: rgb(0, 120, 255); }"
    "QScrollBar:vertical { max-width: 10px; background-color: #2D2D2D; }"
    "QScrollBar::handle:vertical { min-height: 30px; background-color: rgb(80, 80, 80); border-radius: 3px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { background-color: rgb(80, 80, 80); }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background-color: #2D2D2D; }");

QString defaultSceneText()
{
    return ProfilePanelText::text(QStringLiteral("DefaultScene"), QStringLiteral("默认场景"));
}

// One sort key per item: an executable sorts by its base name, anything else by its whole text.
QString sortKey(const QString &item)
{
    const QFileInfo info(item);
    // isExecutable asks the file system, so the key depends on the file's present state. baseName
    // stops at the first dot: an executable /opt/Tool.v2.sh sorts as "tool".
    return (info.isExecutable() ? info.baseName() : item).toCaseFolded();
}

// A chosen desktop entry binds the program it starts, as the front-application monitor sees it.
QString boundPath(const QString &chosen)
{
    if (!DesktopEntry::isDesktopFile(chosen))
        return chosen;
    const QString program = DesktopEntry(chosen).executablePath();
    // canonicalFilePath resolves symbolic links and is empty for a file that does not exist; the
    // unresolved program path is returned then. An empty program stays empty, which chooseFile
    // drops.
    const QString canonical = QFileInfo(program).canonicalFilePath();
    return canonical.isEmpty() ? program : canonical;
}
}

AppIdentifierSelectButton::AppIdentifierSelectButton(QWidget *parent)
    : QPushButton(parent)
{
    setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(61, 61, 61); background-image: "
                                 "url(:/images/arrow_down_icon.png); background-position: right; background-repeat: "
                                 "no-repeat; background-origin: content; border: 1px solid rgb(122, 122, 122); padding-right: "
                                 "4px; padding-left: 2px; text-align: left; font-size: 12px; color: white; }"
                                 "QPushButton:hover { background-color: rgb(71, 71, 71); }"));
}

void AppIdentifierSelectButton::setPrompts(ProfilePanelPrompts *prompts)
{
    m_prompts = prompts;
}

void AppIdentifierSelectButton::setItem(QList<QString> items)
{
    // Replaces both lists, so a selection inserted earlier leaves the popup; m_selected and the
    // button text stay as they were until setSelectedItem runs.
    m_current = items;
    m_master = items;
}

void AppIdentifierSelectButton::addItem(QString item)
{
    m_current.append(item);
    m_master.append(item);
}

QStringList AppIdentifierSelectButton::currentItems() const
{
    return m_current;
}

void AppIdentifierSelectButton::setSelectedItem(const QString &item)
{
    if (item.isEmpty())
        return;
    if (m_current.indexOf(item) == 0) {
        m_current = m_master;
        m_selected = item;
        setText(m_current.value(0));
        setToolTip(QString());
        return;
    }
    m_current = m_master;
    // The selection goes right after the first entry: with master [None, *, A], choosing B gives
    // [None, B, *, A]. Starting from m_master drops the selection inserted before. qMin keeps the
    // index valid for an empty list, where the item lands at 0.
    m_current.insert(qMin(1, int(m_current.size())), item);
    m_selected = item;
    if (item == QLatin1String("*")) {
        setText(defaultSceneText());
        setToolTip(QString());
    } else {
        setText(Utilities::getApplicationFileName(item));
        setToolTip(item);
    }
}

void AppIdentifierSelectButton::SortMenuItemList()
{
    // Index 0 stays put, and so does index 1 unless the first entry is the selected one. The last
    // appsitems.size() + 1 entries stay too: with 10 entries, 3 in appsitems and a selection
    // inserted, start is 2 and end is 6, so indexes 2 to 5 are sorted. A list too short for such a
    // range is sorted as a whole.
    const int start = (!m_current.isEmpty() && m_selected == m_current.first()) ? 1 : 2;
    const int end = int(m_current.size()) - int(appsitems.size()) - 1;
    const auto before = [](const QString &a, const QString &b) { return sortKey(a) < sortKey(b); };
    if (end >= 0 && start < end)
        std::stable_sort(m_current.begin() + start, m_current.begin() + end, before);
    else
        std::stable_sort(m_current.begin(), m_current.end(), before);
}

QString AppIdentifierSelectButton::otherOptionText() const
{
    return ProfilePanelText::text(QStringLiteral("Other..."), QStringLiteral("其他..."));
}

bool AppIdentifierSelectButton::isOtherOptionText(const QString &text) const
{
    return text == otherOptionText();
}

QString AppIdentifierSelectButton::displayTextForItem(const QString &item) const
{
    if (item == QLatin1String("*"))
        return defaultSceneText();
    // Only existing paths go through the application-name lookup; a plain word or a path whose
    // file is gone is shown as it stands.
    if (QFileInfo::exists(item))
        return Utilities::getApplicationFileName(item);
    return item;
}

bool AppIdentifierSelectButton::itemMatchesKeyword(const QString &item, const QString &keyword) const
{
    // Matching the raw item as well lets a keyword find a path by a folder that the visible name
    // does not show.
    return keyword.isEmpty() || displayTextForItem(item).contains(keyword, Qt::CaseInsensitive)
           || item.contains(keyword, Qt::CaseInsensitive);
}

void AppIdentifierSelectButton::showMenu()
{
    SortMenuItemList();
    if (m_current.isEmpty())
        return;
    auto *popup = new QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint);
    popup->setObjectName(QStringLiteral("appIdentifierPopup"));
    // The popup has no parent to delete it: closing it is what frees it, along with its child
    // widgets and their connections.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setStyleSheet(popupStyle);
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto *search = new QLineEdit(popup);
    search->setPlaceholderText(ProfilePanelText::text(QStringLiteral("Search"), QStringLiteral("搜索")));
    search->setClearButtonEnabled(true);
    auto *list = new QListWidget(popup);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    const QScreen *screen = this->screen();
    list->setMaximumHeight(screen ? screen->availableGeometry().height() / 2 : 320);
    layout->addWidget(search);
    layout->addWidget(list);
    const int buttonWidth = width();
    const auto fill = [this, popup, list, buttonWidth](const QString &keyword) {
        list->clear();
        QString longest;
        for (const QString &item : std::as_const(m_current)) {
            // The other-option text is skipped here and added after the loop, so it appears once,
            // last, under every keyword, even when nothing matches.
            if (isOtherOptionText(item) || !itemMatchesKeyword(item, keyword))
                continue;
            auto *entry = new QListWidgetItem(displayTextForItem(item), list);
            entry->setIcon(item == QLatin1String("*") ? QIcon(QStringLiteral(":/images/app.png"))
                                                      : QIcon(Utilities::getApplicationIcon(item)));
            entry->setData(itemRole, item);
            entry->setData(otherRole, false);
            if (entry->text().size() > longest.size())
                longest = entry->text();
        }
        auto *other = new QListWidgetItem(otherOptionText(), list);
        other->setData(itemRole, otherOptionText());
        other->setData(otherRole, true);
        if (other->text().size() > longest.size())
            longest = other->text();
        // longest is picked by character count, then measured in pixels: with a 150-pixel button
        // and a 120-pixel text the width is max(150, 120 + 80) = 200.
        popup->setFixedWidth(qMax(buttonWidth, popup->fontMetrics().horizontalAdvance(longest) + 80));
    };
    fill(QString());
    connect(search, &QLineEdit::textChanged, popup, [fill](const QString &text) { fill(text.trimmed()); });
    connect(list, &QListWidget::itemClicked, this, [this, popup](QListWidgetItem *entry) {
        // Both values are copied before close(), since closing schedules the popup and its row
        // entries for deletion.
        const QString item = entry->data(itemRole).toString();
        const bool isOther = entry->data(otherRole).toBool();
        popup->close();
        handleItemSelection(item, isOther);
    });
    popup->adjustSize();
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    search->setFocus();
}

void AppIdentifierSelectButton::handleItemSelection(const QString &item, bool isOther)
{
    if (isOther) {
        // Deferred to the event loop, so the click handler of the closing popup has returned
        // before the file dialog opens.
        QTimer::singleShot(0, this, &AppIdentifierSelectButton::chooseFile);
        return;
    }
    if (item.isEmpty())
        return;
    setSelectedItem(item);
    emit sigOptionsChanged(m_selected);
}

void AppIdentifierSelectButton::chooseFile()
{
    if (!m_prompts)
        return;
    const QString filter = ProfilePanelText::text(QStringLiteral("All"), QStringLiteral("全部")) + QStringLiteral(" (*);;")
                           + QStringLiteral("Desktop (*.desktop)");
    const QString chosen = m_prompts->openFileName(this, ProfilePanelText::text(QStringLiteral("SelectApp"), QStringLiteral("选择应用")),
                                                   Utilities::getOpenFilePath(), filter);
    if (chosen.isEmpty())
        return;
    // The folder is remembered before the choice is resolved, so it is kept even when a desktop
    // entry yields no program.
    Utilities::saveOpenFilePath(QFileInfo(chosen).path());
    const QString path = boundPath(chosen);
    if (path.isEmpty())
        return;
    setSelectedItem(path);
    emit sigOptionsChanged(path);
}

void AppIdentifierSelectButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        showMenu();
}
