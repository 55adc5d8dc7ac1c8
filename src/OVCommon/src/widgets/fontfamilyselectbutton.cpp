#include "fontfamilyselectbutton.h"

#include "builtinfonttable.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "widgetresources.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QMenu>
#include <QMouseEvent>

QList<FontFamilySelectButton::ExternalFont> FontFamilySelectButton::externalFonts;
int FontFamilySelectButton::defaultFontID = 0;

namespace {
// Registration ids of the fonts registered by initExternalFont, by row; the other rows wait for the
// first list of families.
QHash<int, int> registeredRows;
bool listPending = false;
}

void FontFamilySelectButton::initExternalFont()
{
    externalFonts.clear();
    registeredRows.clear();
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    const int defaultRow = BuiltInFontTable::defaultRow(edition);
    // The default font is the application font, and a file beside the program is known to nothing
    // else: both are registered now. The packaged fonts are in the system's font configuration
    // already, so titles draw the same without them; reading each file (the CJK collections are
    // large) waits until a list of families is asked for.
    for (const BuiltInFontRow &row : BuiltInFontTable::rows(edition)) {
        if (row.row != defaultRow && row.package[0] != '\0')
            continue;
        const int id = QFontDatabase::addApplicationFont(row.file);
        registeredRows.insert(row.row, id);
        if (row.row == defaultRow)
            defaultFontID = id;
    }
    listPending = true;
}

void FontFamilySelectButton::registerListedFonts()
{
    if (!listPending)
        return;
    listPending = false;
    for (const BuiltInFontRow &row : BuiltInFontTable::rows(OVCoreConfiguration::getSoftwareUUID())) {
        const int id = registeredRows.contains(row.row) ? registeredRows.value(row.row)
                                                         : QFontDatabase::addApplicationFont(row.file);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            externalFonts.prepend({id, families.constFirst()});
    }
}

QString FontFamilySelectButton::getDefaultFontFamilyName()
{
    const QStringList families = QFontDatabase::applicationFontFamilies(defaultFontID);
    return families.isEmpty() ? QApplication::font().family() : families.constFirst();
}

int FontFamilySelectButton::getDefaultFontID()
{
    return defaultFontID;
}

QList<FontFamilySelectButton::ExternalFont> FontFamilySelectButton::externalFontList()
{
    registerListedFonts();
    return externalFonts;
}

FontFamilySelectButton::FontFamilySelectButton(QWidget *owner)
    : QPushButton(owner)
    , familyMenu(new QMenu)
{
    initWidgetResources();
    checkIcon = QIcon(QStringLiteral(":/images/selected.png"));
    familyMenu->setStyleSheet(QStringLiteral(
        "QMenu { background-color: rgb(71, 71, 71); padding: 4px; }QMenu::separator { height: 2px; }QMenu::item { "
        "color: rgb(255, 255, 255); background-color: rgb(71, 71, 71); padding: 3px 3px 3px 3px; "
        "}QMenu::item:selected { background-color: rgb(0, 120, 255); }"));
    currentFamily = getDefaultFontFamilyName();
    setStyleSheet(QStringLiteral(
        "QPushButton {    background-color: rgb(61, 61, 61);   background-image: url(:/images/arrow_down_icon.png);   "
        "background-origin: content;   background-position: right;   background-repeat: no-repeat;   border: 1px "
        "solid rgb(122, 122, 122);   padding-right: 4px;   padding-left: 2px;   text-align: left;   font-size: "
        "12px;   color: rgb(255, 255, 255);}QPushButton:hover { background-color: rgb(71, 71, 71); }"));
    setToolTip(LanguageUtilities::instance()->getTranslation(QStringLiteral("FontFamily"), QStringLiteral("字体族")));
    setText(currentFamily);
}

FontFamilySelectButton::~FontFamilySelectButton()
{
    familyMenu->clear();
    delete familyMenu;
}

void FontFamilySelectButton::refreshMenuBar()
{
    if (familyNames.isEmpty()) {
        const QList<ExternalFont> fonts = externalFontList();
        if (fonts.isEmpty())
            familyNames = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        for (const ExternalFont &font : fonts)
            familyNames.append(font.family);
    }
    familyMenu->clear();
    bool marked = false;
    for (const QString &family : std::as_const(familyNames)) {
        QAction *action = familyMenu->addAction(family);
        if (!marked && family == currentFamily) {
            action->setIcon(checkIcon);
            familyMenu->setDefaultAction(action);
            marked = true;
        }
    }
    familyMenu->adjustSize();
    QAction *picked = familyMenu->exec(mapToGlobal(QPoint(0, height())));
    if (picked && picked->text() != currentFamily) {
        currentFamily = picked->text();
        emit selectFontFamily(currentFamily);
    }
    setText(currentFamily);
}

void FontFamilySelectButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (familyMenu->width() != width())
        familyMenu->setMinimumWidth(width());
}

void FontFamilySelectButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    currentFamily = text();
    refreshMenuBar();
}
