/*
 * Turns one checkable button into a pass over the whole action tree: the toggled signal reaches
 * onToggled, which writes the hidden flags of rows and categories itself instead of asking the
 * library to refilter. Both directions rely on the library's actionStateMap, where 1 marks an
 * action to hide, and read the device model afresh on each toggle. Painting stands apart: it reads
 * only m_checked and m_hovered, which the toggle and hover handlers set before they call update().
 */
#include "imagebtnbox.h"

#include "actiondata.h"
#include "actionlibrarymodels.h"
#include "actiontreeroles.h"
#include "controllerrule.h"
#include "languageutilities.h"
#include "ovactiontreewidget.h"
#include "utilities.h"

#include <QPainter>

using namespace ActionTreeRoles;

namespace {
constexpr int switchSize = 20;

bool isSibrowPro(const QString &model)
{
    return ActionLibraryModels::list(ActionLibraryModels::List::SibrowProFamily).contains(model);
}
}

ImagebtnBox::ImagebtnBox(QWidget *parent)
    : QPushButton(parent)
{
    setFixedSize(switchSize, switchSize);
    setCheckable(true);
    connect(this, &QPushButton::toggled, this, &ImagebtnBox::onToggled);
}

void ImagebtnBox::setLibrary(OVActionTreeWidget *library)
{
    m_library = library;
}

void ImagebtnBox::onToggled(bool checked)
{
    // Recorded before the null check, so the button paints its new state even when no library is
    // set or the library has been destroyed and the QPointer reads null.
    m_checked = checked;
    update();
    if (!m_library)
        return;
    if (checked)
        showEveryUsableAction();
    else
        hideUntickedActions();
    const QString model = Utilities::getCurrentDevice();
    // Runs after both branches because showEveryUsableAction can unhide these two categories; on
    // this model family they end hidden either way. The match is on the display name, so it
    // depends on the same translation that named the category rows.
    if (isSibrowPro(model)) {
        LanguageUtilities *language = LanguageUtilities::instance();
        const QString led = language->getTranslation(QStringLiteral("LED"), QStringLiteral("LED"));
        const QString obs = language->getTranslation(QStringLiteral("OBS Studio"), QStringLiteral("OBS Studio"));
        for (int c = 0; c < m_library->topLevelItemCount(); ++c) {
            QTreeWidgetItem *category = m_library->topLevelItem(c);
            const QString name = category->data(0, DisplayNameRole).toString();
            if (name != led && name != obs)
                continue;
            for (int r = 0; r < category->childCount(); ++r)
                category->child(r)->setHidden(true);
            category->setHidden(true);
        }
    }
    emit m_library->sigUpdateMyself();
}

void ImagebtnBox::showEveryUsableAction()
{
    const QString model = Utilities::getCurrentDevice();
    const QString controller = m_library->getCurrentController();
    for (int c = 0; c < m_library->topLevelItemCount(); ++c) {
        QTreeWidgetItem *category = m_library->topLevelItem(c);
        // A category with no stored states is left exactly as it is, rows included.
        if (m_library->actionStateMap.value(category->data(0, DisplayNameRole).toString()).isEmpty())
            continue;
        for (int r = 0; r < category->childCount(); ++r) {
            QTreeWidgetItem *row = category->child(r);
            const ActionData action(row->data(0, ActionJsonRole).toJsonObject());
            const QStringList models = row->data(0, SupportedModelsRole).toStringList();
            // An empty model list means no limit, so such a row passes for any device and only the
            // controller test remains.
            bool shown = models.isEmpty() || models.contains(model);
            if (shown)
                shown = ControllerRule::accepts(action.Controllers, controller);
            if (action.UUID == QLatin1String("com.verrow.orvane.multiactions.delay"))
                shown = false;
            row->setHidden(!shown);
            // One shown row is enough to bring its category back; a category with none keeps the
            // flag it had.
            if (shown)
                category->setHidden(false);
        }
    }
}

void ImagebtnBox::hideUntickedActions()
{
    OVActionTreeWidget::ActionStateMap &states = m_library->actionStateMap;
    for (int c = 0; c < m_library->topLevelItemCount(); ++c) {
        QTreeWidgetItem *category = m_library->topLevelItem(c);
        if (states.value(category->data(0, DisplayNameRole).toString()).isEmpty())
            continue;
        int hidden = 0;
        for (int r = 0; r < category->childCount(); ++r) {
            QTreeWidgetItem *row = category->child(r);
            const QString group = row->data(0, PluginNameRole).toString();
            // value() gives 0 for an unknown group or name and inserts nothing, so an action
            // without a stored state is not touched.
            if (states.value(group).value(row->data(0, DisplayNameRole).toString()) == 1) {
                row->setHidden(true);
                ++hidden;
            }
        }
        // With three rows of which two have state 1, hidden is 2 and the category stays. The
        // childCount test keeps an empty category from matching as 0 == 0.
        if (category->childCount() > 0 && hidden == category->childCount())
            category->setHidden(true);
    }
    Utilities::saveCurrentActionState(Utilities::getCurrentDevice(), states);
}

void ImagebtnBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_checked) {
        QFont font(QStringLiteral("Arial"), 10);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0, 120, 255));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("OK"));
        return;
    }
    painter.drawPixmap(rect(), QPixmap(QString::fromLatin1(m_hovered ? ":/images/treestatenofc.png"
                                                                      : ":/images/treestatefc.png")));
}

void ImagebtnBox::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void ImagebtnBox::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}
