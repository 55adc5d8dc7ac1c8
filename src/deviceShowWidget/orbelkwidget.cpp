/*
 * Switches the dial pod's panel between the ring page and the dial-pod page. The constructor fills
 * one table with the buttons, builds both pages into it and then emits a button's clicked(), so
 * the first page appears by the same path as a user's click. onClickedBtn() finds the entry, tests
 * whether the ring page may open and announces the mode; switchToPage() does the swap.
 * ShowPageForName() reaches that swap without a selected key.
 */
#include "orbelkwidget.h"

#include "custommessagebox.h"
#include "languageutilities.h"
#include "orbelkbutton.h"
#include "orbelkviewhost.h"
#include "ovactioncanvaslabel.h"
#include "qeltraorbelkactionringwidget.h"
#include "qeltraorbelkdialpodwidget.h"

#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>

namespace {
struct ButtonPictures
{
    const char *name;
    const char *selected;
    const char *normal;
};
// In the order of the button column.
const ButtonPictures buttons[] = {
    {OrbelkWidget::ringPage, ":/images/OrbelkDevices/Orbelk-Action Ring_Select.png",
     ":/images/OrbelkDevices/Orbelk-Action Ring.png"},
    {OrbelkWidget::dialpodPage, ":/images/OrbelkDevices/Orbelk-Dialpod_Select.png",
     ":/images/OrbelkDevices/Orbelk-Dialpod.png"},
    {OrbelkWidget::keyPadPage, ":/images/OrbelkDevices/Orbelk-Keyboard_Select.png",
     ":/images/OrbelkDevices/Orbelk-Keyboard.png"},
};
}

OrbelkWidget::OrbelkWidget(std::unique_ptr<OrbelkViewHost> host, QWidget *parent)
    : QWidget(parent)
    , m_host(std::move(host))
    , m_row(new QHBoxLayout(this))
    , m_buttonColumn(new QVBoxLayout)
{
    m_buttonColumn->setSpacing(10);
    m_row->addLayout(m_buttonColumn);
    // This empty label stays last in the row; switchToPage() inserts the page just before it.
    m_row->addWidget(new QLabel(this));
    for (const ButtonPictures &pictures : buttons) {
        auto *button =
            new OrbelkButton(QString::fromUtf8(pictures.selected), QString::fromUtf8(pictures.normal), this);
        m_pages.insert(QString::fromLatin1(pictures.name), Entry{button, nullptr});
        m_buttonColumn->addWidget(button);
    }
    auto *gap = new QLabel(this);
    gap->setFixedHeight(50);
    // Index 2 puts the gap between the dial-pod button and the key-pad button.
    m_buttonColumn->insertWidget(2, gap);
    // The key-pad button has no receiver: clicking it changes nothing.
    connect(button(ringPage), &OrbelkButton::clicked, this, &OrbelkWidget::onClickedBtn);
    connect(button(dialpodPage), &OrbelkButton::clicked, this, &OrbelkWidget::onClickedBtn);
    // The entries must be in the table by now, since createOrbelkWidget() refuses a name it cannot
    // find there.
    createOrbelkWidget(QString::fromLatin1(ringPage));
    createOrbelkWidget(QString::fromLatin1(dialpodPage));
    if (QeltraOrbelkActionRingWidget *ring = RACtionWidget()) {
        connect(ring, &QeltraOrbelkActionRingWidget::sigShowDialpodPage, this,
                [this] { GoWidgetForWidgetName(QString::fromLatin1(dialpodPage)); });
    }
    setFixedSize(730, 400);
    setAcceptDrops(true);
    // Emitting the signal, rather than calling the slot, gives onClickedBtn() the sender it looks
    // up.
    emit button(dialpodPage)->clicked();
}

// Defined here because deleting the host needs its complete type. The host goes before the QWidget
// base deletes the child pages, so a page's destructor must not use its host pointer.
OrbelkWidget::~OrbelkWidget() = default;

// An unknown name yields a default entry and so a null button.
OrbelkButton *OrbelkWidget::button(const QString &name) const { return m_pages.value(name).button; }

QeltraOrbelkActionRingWidget *OrbelkWidget::RACtionWidget() const
{
    // The cast holds because createOrbelkWidget() stores only this type under the ring name;
    // before that the result is null.
    return static_cast<QeltraOrbelkActionRingWidget *>(m_pages.value(QString::fromLatin1(ringPage)).page);
}

QeltraOrbelkDialpodWidget *OrbelkWidget::dialpodWidget() const
{
    return static_cast<QeltraOrbelkDialpodWidget *>(m_pages.value(QString::fromLatin1(dialpodPage)).page);
}

bool OrbelkWidget::createOrbelkWidget(const QString &name)
{
    const auto found = m_pages.find(name);
    if (found == m_pages.end())
        return false;
    // A page is built once and then kept, so a repeated request succeeds without a second page or
    // signal.
    if (found->page)
        return true;
    if (name == QLatin1String(dialpodPage)) {
        found->page = new QeltraOrbelkDialpodWidget(m_host.get(), this);
        emit signalCreateOrbelkWidget();
        return true;
    }
    if (name == QLatin1String(ringPage)) {
        found->page = new QeltraOrbelkActionRingWidget(m_host.get(), this);
        return true;
    }
    return false;
}

OVActionCanvasLabel *OrbelkWidget::GetNowClickedActionRing() const
{
    const QeltraOrbelkDialpodWidget *dialpod = dialpodWidget();
    if (!dialpod)
        return nullptr;
    for (OVActionCanvasLabel *key : dialpod->RactionV()) {
        if (key->isOnClickStyles() && key->getThisActionUUID() == QLatin1String(actionRingUUID))
            return key;
    }
    return nullptr;
}

void OrbelkWidget::ShowWarringDialog()
{
    const QString text = LanguageUtilities::instance()->getTranslation(
        QStringLiteral("ActionRingNotChosen"), QStringLiteral("您并未选择Action Ring插件!\n\t故无法进入Action Ring配置页面"));
    CustomMessageBox::showWarning(LanguageUtilities::instance(), nullptr, QStringLiteral("Orvane"), text,
                                  QMessageBox::Ok);
}

void OrbelkWidget::onClickedBtn()
{
    // Without a button as sender, as in a direct call, no entry matches and nothing happens.
    const auto *clicked = qobject_cast<const OrbelkButton *>(sender());
    QString name;
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        if (it->button == clicked && createOrbelkWidget(it.key())) {
            name = it.key();
            break;
        }
    }
    if (name.isEmpty())
        return;
    if (name == QLatin1String(ringPage)) {
        OVActionCanvasLabel *key = GetNowClickedActionRing();
        // The test comes before the mode signal, so a refused click leaves the library's mode, the
        // page and the button pictures as they were.
        if (!key) {
            ShowWarringDialog();
            return;
        }
        emit sigSetOnConfigActionRing(true);
        // Emitted on the key's behalf with its own action data, before the ring page is shown.
        emit key->doubleClickedActionRingAction(key->getActionData());
    } else {
        emit sigSetOnConfigActionRing(false);
    }
    switchToPage(name);
}

// Unlike a click, this builds no page: a name without one leaves the current page in place.
void OrbelkWidget::ShowPageForName(const QString &pageName)
{
    if (pageName.isEmpty())
        return;
    emit sigSetOnConfigActionRing(pageName != QLatin1String(dialpodPage));
    const auto found = m_pages.constFind(pageName);
    if (found == m_pages.cend() || !found->page)
        return;
    switchToPage(pageName);
}

// The name must belong to an entry whose page is built, as the page is used without a test; both
// callers check this.
void OrbelkWidget::switchToPage(const QString &name)
{
    const Entry entry = m_pages.value(name);
    if (m_selectedButton)
        m_selectedButton->setisShow(false);
    m_selectedButton = entry.button;
    m_selectedButton->setisShow(true);
    if (m_currentPage) {
        // This takes the page out of the layout only. It remains a hidden child of the panel and
        // keeps its state for the next switch.
        m_row->removeWidget(m_currentPage);
        m_currentPage->hide();
    }
    m_currentPage = entry.page;
    entry.page->setCurrentDevice();
    entry.page->RealseBtnClicked();
    // With the button column and the empty label in the row, count() is 2, so the page goes in at
    // index 1, between them.
    m_row->insertWidget(m_row->count() - 1, entry.page);
    entry.page->show();
    entry.page->setAllActionBtnisShow(false);
}

QWidget *OrbelkWidget::GetCurrentShowWidget() const { return m_currentPage; }

// Goes through the button, so the ring page still needs a selected action-ring key; an unknown
// name does nothing.
void OrbelkWidget::GoWidgetForWidgetName(const QString &name)
{
    if (OrbelkButton *named = button(name))
        emit named->clicked();
}

void OrbelkWidget::setAllActionBtnisShow(bool shown)
{
    // Before the first switch the current page is null, the cast gives null and the call does
    // nothing.
    if (auto *page = qobject_cast<QeltraOrbelkParent *>(m_currentPage))
        page->setAllActionBtnisShow(shown);
}

void OrbelkWidget::onSignalsDragEvent(bool) { setAllActionBtnisShow(false); }

void OrbelkWidget::setActionRingShowPos(QPoint point)
{
    if (QeltraOrbelkActionRingWidget *ring = RACtionWidget())
        ring->setRingShowPos(point);
}

void OrbelkWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // The drop itself lands on a key.
    event->ignore();
    const auto *source = qobject_cast<const QWidget *>(event->source());
    // A drag that starts inside the panel does not bring up the keys. One from another application
    // has a null source and does.
    if (source && (source == this || isAncestorOf(source)))
        return;
    setAllActionBtnisShow(true);
}
