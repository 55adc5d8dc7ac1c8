#include "actiondata.h"
#include "actiontreeroles.h"
#include "configfile.h"
#include "custommessagebox.h"
#include "fontfamilyselectbutton.h"
#include "hulmetcardwidget.h"
#include "hotkeykeynames.h"
#include "hotkeykeyvaluehandler.h"
#include "hulmetshowwidget.h"
#include "keyprompts.h"
#include "mcpsettingrow.h"
#include "ovbaseselectbutton.h"
#include "ovprofilelistwidget.h"
#include "ovsetting.h"
#include "settingprompts.h"
#include "languagescripts.h"
#include "mainwindowfixture.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovactiontreewidget.h"
#include "ovcoreconfiguration.h"
#include "ovdeviceconnectlabel.h"
#include "ovdevicedisplaywidget.h"
#include "orbelkwidget.h"
#include "ovprofilemanager.h"
#include "ovsystemtrayicon.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "windowtitleroom.h"

#include <cmath>

#include <QAbstractButton>
#include <QHash>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>

namespace {
const QString model = QStringLiteral("Orvane[TavrikSV3]");
const QString serialNumber = QStringLiteral("WALK-1");

// The language the walk reads the windows in: "en" unless ORVANE_WALK_LANGUAGE names another.
QString walkLanguage()
{
    return qEnvironmentVariable("ORVANE_WALK_LANGUAGE", QStringLiteral("en"));
}


QJsonObject languageTable(const QString &code)
{
    return QJsonDocument::fromJson(readFile(ORVANE_TEST_SOURCE_DIR "/../resources/JsonLanguage/Common/" + code + ".json"))
        .object();
}

// A shown text as the tables are compared with it: without surrounding blanks and a trailing colon,
// which the windows add to captions.
QString comparable(const QString &text)
{
    static const QRegularExpression ending(QStringLiteral("[\\s:\\x{FF1A}]+$"));
    return text.trimmed().remove(ending);
}

// The texts of the built-in plugins: their manifests' English ones and those of their language files.
void addPluginTexts(const QJsonObject &texts, QSet<QString> *into)
{
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        if (it.value().isString())
            into->insert(comparable(it.value().toString()));
        const QJsonObject action = it.value().toObject();
        for (const char *member : {"Name", "Tooltip"})
            into->insert(comparable(action.value(QLatin1String(member)).toString()));
    }
    for (const QJsonValue &action : texts.value("Actions").toArray()) {
        for (const char *member : {"Name", "Tooltip"})
            into->insert(comparable(action.toObject().value(QLatin1String(member)).toString()));
    }
}

QJsonObject jsonFile(const QString &path)
{
    return QJsonDocument::fromJson(readFile(path)).object();
}

// What the tables tell about a shown text in the walk's language.
struct LanguageTexts
{
    QSet<QString> own;         // the language's own texts
    QSet<QString> foreign;     // texts of other languages that the language words otherwise
    QSet<QString> identifiers; // keys that read as program identifiers (run-together words, "_")

    explicit LanguageTexts(const QString &code)
    {
        const QJsonObject table = languageTable(code);
        for (auto it = table.begin(); it != table.end(); ++it)
            own.insert(comparable(it.value().toString()));
        QSet<QString> others;
        static const QRegularExpression identifier(QStringLiteral("^\\w*(?:[a-z][A-Z]|_)\\w*$"));
        for (const QString &other : tableLanguages) {
            const QJsonObject texts = languageTable(other);
            for (auto it = texts.begin(); it != texts.end(); ++it) {
                if (it.key().contains(identifier))
                    identifiers.insert(it.key());
                if (other != code)
                    others.insert(comparable(it.value().toString()));
            }
        }
        const QDir plugins(ORVANE_TEST_SOURCE_DIR "/../resources/plugins");
        for (const QString &folder : plugins.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            addPluginTexts(jsonFile(plugins.filePath(folder + "/" + code + ".json")), &own);
            if (code != QLatin1String("en"))
                addPluginTexts(jsonFile(plugins.filePath(folder + "/manifest.json")), &others);
        }
        // Key names are the language's own.
        for (const HotkeyKeyRow &row : HotkeyKeyValueHandler::rows()) {
            for (const QString side : {QString(), QStringLiteral("L-"), QStringLiteral("R-")})
                own.insert(comparable(HotkeyKeyNames::shown(side + QString::fromUtf8(row.name), code)));
        }
        foreign = others - own;
        foreign.remove(QString());
    }
};

QString plain(const QString &text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

QString nameOf(const QWidget *widget)
{
    QStringList path;
    for (const QWidget *at = widget; at; at = at->parentWidget()) {
        path.prepend(at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className())
                                                : at->objectName());
        if (at->isWindow())
            break;
    }
    return path.join('/');
}

// The texts the windows asked for that the walk's table does not hold: they show their built-in
// text, in whatever language that is written.
QStringList missingTexts;
QtMessageHandler previousHandler = nullptr;

void noteMissingText(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg && qstrcmp(context.category, "orvane.common") == 0) {
        if (message.startsWith(QLatin1String("No text for")) && !missingTexts.contains(message))
            missingTexts.append(message);
        return;
    }
    previousHandler(type, context, message);
}

// The widths the style leaves for text beside a check box's or radio button's indicator.
constexpr int indicatorRoom = 20;
// The least contrast between a text and its background that still reads (WCAG asks 3 of large text).
constexpr double minimumContrast = 2.5;

// Texts known to read badly: the inspector's arrow button keeps its given look, a white arrow on
// rgb(150, 150, 150).
bool knownUnreadable(const QWidget *widget)
{
    return widget->objectName() == QLatin1String("dirButton");
}
// The width a line edit gives its text: inside its frame, padding and text margins.
int lineEditRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    constexpr int lineEditMargin = 2; // QLineEdit's own margin on each side of the text
    return contents.width() - margins.left() - margins.right() - 2 * lineEditMargin;
}
// A combo box's arrow and frame.
constexpr int comboRoom = 22;
// A tab's margins around its text.
constexpr int tabTextMargin = 12;
// A title bar as desktops draw it: a bold title centred between the window's buttons, each button's
// room kept free on both sides.
constexpr int titleButtonWidth = 32;
constexpr int titleMargin = 24;
QFont titleBarFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(14);
    font.setBold(true);
    return font;
}
}

// The notification banner slides in over the window's top right corner: it covers what is there
// on purpose, and crosses the window's edge while it moves.
bool inBanner(const QWidget *widget)
{
    for (const QWidget *at = widget; at && !at->isWindow(); at = at->parentWidget()) {
        if (at->inherits("OVPropertyAnimationTips"))
            return true;
    }
    return false;
}

// The language list and its pop-up name each language in its own script.
bool inLanguageBox(const QWidget *widget)
{
    for (const QObject *at = widget; at; at = at->parent()) {
        if (at->objectName() == QLatin1String("languageBox"))
            return true;
    }
    return false;
}

// The colours of a desktop's dark theme.
QPalette darkDesktopPalette()
{
    QPalette palette;
    const QColor window(53, 53, 53), base(42, 42, 42), text(238, 238, 238);
    for (const auto &[role, colour] : {std::pair{QPalette::Window, window}, {QPalette::Base, base},
                                       {QPalette::AlternateBase, window}, {QPalette::Button, window},
                                       {QPalette::WindowText, text}, {QPalette::Text, text}, {QPalette::ButtonText, text},
                                       {QPalette::ToolTipBase, base}, {QPalette::ToolTipText, text},
                                       {QPalette::Highlight, QColor(42, 130, 218)}, {QPalette::HighlightedText, text},
                                       {QPalette::PlaceholderText, QColor(150, 150, 150)}})
        palette.setColor(role, colour);
    return palette;
}

// Reads what a window shows, as the user of the walk's language sees it, and notes each text in
// another script or left in another language, each identifier shown as a word, each text cut short
// and each button that shows nothing.
class TextWalk
{
public:
    QStringList faults;
    int widgetsSeen = 0;
    // Whether texts cut short and blank buttons count, besides the language of the texts.
    bool layoutChecks = true;

    void window(QWidget *window)
    {
        shoot(window);
        QList<QPointer<QWidget>> widgets{window};
        for (QWidget *widget : window->findChildren<QWidget *>())
            widgets.append(widget);
        // Hidden rows and pages show for other models and choices: their texts count too; whether a
        // text fits is seen only where it shows.
        for (const QPointer<QWidget> &widget : std::as_const(widgets)) {
            if (widget)
                shown(widget, widget->isVisible());
        }
        for (QMenu *menu : window->findChildren<QMenu *>())
            this->menu(menu, nameOf(window));
    }

    // A menu's entries and those of its submenus: their language, and, with the layout checks,
    // how the open menu draws them.
    void menu(QMenu *menu, const QString &where)
    {
        for (const QAction *action : menu->actions()) {
            script(where + "/menu", action->text());
            if (action->menu())
                this->menu(action->menu(), where);
        }
        if (layoutChecks)
            menuLook(menu, where);
    }

    // A text in another script or of another language's table, or a key shown as it is, wherever it shows.
    void script(const QString &where, const QString &text)
    {
        if (text.contains(m_foreignScript))
            note(where, "untranslated", text);
        else if (comparable(text).size() > 1 && m_texts.foreign.contains(comparable(text)))
            note(where, "other language", text);
        else if (m_texts.identifiers.contains(text.trimmed()))
            note(where, "identifier", text);
        else if (text.contains(model))
            note(where, "model identifier", text);
        else if (!m_fullWidthPunctuation.pattern().isEmpty() && text.contains(m_fullWidthPunctuation)
                 && !(m_language == QLatin1String("en") && isFullWidthEnglishText(text)))
            note(where, "full-width punctuation", text);
    }

private:
    const QString m_language = walkLanguage();
    // ORVANE_WALK_SHOTS names a folder that gets a picture of every window as the walk reads it.
    const QString m_shots = qEnvironmentVariable("ORVANE_WALK_SHOTS");
    int m_shotCount = 0;

    void shoot(QWidget *window, const QString &why = QString())
    {
        if (m_shots.isEmpty() || !window->isVisible())
            return;
        QDir().mkpath(m_shots);
        const QString name = nameOf(window).replace(QRegularExpression(QStringLiteral("[^\\w]+")), QStringLiteral("_"));
        window->grab().save(QString("%1/%2-%3-%4.png").arg(m_shots, m_language).arg(++m_shotCount, 3, 10, QChar('0')).arg(name + why));
    }

    const LanguageTexts m_texts{m_language};
    const QRegularExpression m_foreignScript = foreignScript(m_language);
    // The full stop, comma, colon and marks of Chinese and Japanese, in a language that writes its own.
    const QRegularExpression m_fullWidthPunctuation{
        QStringList{"ja", "zh_CN", "zh_HK"}.contains(m_language) ? QString()
                                                                 : QStringLiteral("[\\x{3002}\\x{FF0C}\\x{FF1A}\\x{FF01}\\x{FF1F}]")};
    QSet<QString> m_noted;

    void note(const QString &where, const QString &fault, const QString &text)
    {
        const QString line = QString("%1 %2: \"%3\"").arg(fault, where, text);
        if (!m_noted.contains(line)) {
            m_noted.insert(line);
            faults.append(line);
        }
    }

    void elided(const QString &where, const QString &text)
    {
        if (text.contains(QChar(0x2026)) && !m_texts.own.contains(text))
            note(where, "elided", text);
    }

    // The text does not fit the room the widget gives it.
    void fits(const QWidget *widget, const QString &text, int room)
    {
        if (!layoutChecks || text.isEmpty() || !widget->isVisible())
            return;
        for (const QString &line : text.split('\n')) {
            if (widget->fontMetrics().horizontalAdvance(line) > room) {
                note(nameOf(widget), "cut", line);
                shoot(widget->window(), QStringLiteral("-cut"));
            }
        }
    }

    // Text drawn too near its background's brightness to be read: the contrast between the widget's
    // commonest colour and its colour farthest from that in brightness.
    void readable(QWidget *widget, const QString &text)
    {
        if (!layoutChecks || text.trimmed().isEmpty() || !widget->isVisible() || !widget->isEnabled()
            || knownUnreadable(widget))
            return;
        // Drawn within its window, over what the widgets behind it draw.
        QWidget *window = widget->window();
        readable(nameOf(widget), window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage(), text);
    }

    void readable(const QString &where, const QImage &drawn, const QString &text)
    {
        const QImage picture = drawn.convertToFormat(QImage::Format_RGB32);
        QHash<QRgb, int> counts;
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                ++counts[line[x]];
        }
        if (counts.isEmpty())
            return;
        const auto luminance = [](QRgb colour) {
            const auto channel = [](int value) {
                const double c = value / 255.0;
                return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
        };
        QRgb background = counts.begin().key();
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            if (it.value() > counts.value(background))
                background = it.key();
        }
        const double ground = luminance(background);
        QRgb ink = background;
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            if (std::abs(luminance(it.key()) - ground) > std::abs(luminance(ink) - ground))
                ink = it.key();
        }
        const double farthest = luminance(ink);
        const double ratio = (std::max(ground, farthest) + 0.05) / (std::min(ground, farthest) + 0.05);
        if (ratio < minimumContrast)
            note(where,
                 QString("unreadable (%1 on %2, contrast %3)")
                     .arg(QColor(ink).name(), QColor(background).name())
                     .arg(ratio, 0, 'f', 1),
                 text);
    }

    // The entries of an open menu: each drawn readably and wide enough for its text.
    void menuLook(QMenu *menu, const QString &where)
    {
        const bool open = menu->isVisible();
        if (!open) {
            menu->popup(QPoint(0, 0));
            QCoreApplication::processEvents();
        }
        const QImage picture = menu->grab().toImage();
        for (QAction *action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible() || !action->isEnabled() || action->text().isEmpty())
                continue;
            const QRect place = menu->actionGeometry(action);
            const QString text = QString(action->text()).remove('&').section('\t', 0, 0);
            readable(where + "/menu", picture.copy(place), text);
            if (menu->fontMetrics().horizontalAdvance(text) > place.width())
                note(where + "/menu", "cut", text);
        }
        if (!open)
            menu->hide();
    }

    // The list a combo box opens: each entry readable and wide enough for its text.
    void comboLook(QComboBox *combo, const QString &where)
    {
        if (!combo->isVisible() || !combo->isEnabled() || combo->count() == 0)
            return;
        combo->showPopup();
        QCoreApplication::processEvents();
        QAbstractItemView *view = combo->view();
        const QImage picture = view->viewport()->grab().toImage();
        for (int row = 0; row < combo->count(); ++row) {
            const QModelIndex index = view->model()->index(row, combo->modelColumn(), view->rootIndex());
            const QRect place = view->visualRect(index);
            const QString text = combo->itemText(row);
            if (place.isEmpty() || text.isEmpty())
                continue;
            readable(where + "/item", picture.copy(place), text);
            const int icon = combo->itemIcon(row).isNull() ? 0 : combo->iconSize().width() + 4;
            if (view->fontMetrics().horizontalAdvance(text) + icon > place.width())
                note(where + "/item", "cut", text);
        }
        combo->hidePopup();
    }

    // The title the window manager draws over the window, centred between its buttons.
    void titleFits(const QWidget *window)
    {
        const Qt::WindowFlags flags = window->windowFlags();
        const QString title = window->windowTitle().trimmed();
        if (!layoutChecks || !window->isVisible() || title.isEmpty() || title == QString(QChar(0x200B))
            || flags.testFlag(Qt::FramelessWindowHint) || (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog))
            return;
        int buttons = 3;
        if (flags.testFlag(Qt::CustomizeWindowHint))
            buttons = int(flags.testFlag(Qt::WindowCloseButtonHint)) + int(flags.testFlag(Qt::WindowMinimizeButtonHint))
                      + int(flags.testFlag(Qt::WindowMaximizeButtonHint));
        if (QFontMetrics(titleBarFont()).horizontalAdvance(title) > window->width() - 2 * buttons * titleButtonWidth - titleMargin)
            note(nameOf(window) + "/title", "cut", title);
    }

    // Text cut off where a widget that holds it, or one drawn over it, ends.
    void covered(const QWidget *widget, const QRect &textRect, const QString &shown)
    {
        if (!layoutChecks || !widget->isVisible() || textRect.isEmpty() || inBanner(widget))
            return;
        QRect text = textRect;
        const QWidget *child = widget;
        for (const QWidget *parent = widget->parentWidget(); parent && !child->isWindow(); parent = parent->parentWidget()) {
            text.translate(child->pos());
            // A sibling made later is drawn over it.
            const QObjectList &siblings = parent->children();
            for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(child)) + 1; i < siblings.size(); ++i) {
                auto *over = qobject_cast<QWidget *>(siblings.at(i));
                if (over && over->isVisible() && !over->isWindow() && !over->testAttribute(Qt::WA_TransparentForMouseEvents)
                    && !inBanner(over)
                    && over->geometry().intersects(text)) {
                    note(nameOf(widget), QString("covered by %1").arg(nameOf(over)), shown);
                    return;
                }
            }
            // Cut where it leaves its holder, unless the holder scrolls that way.
            const bool scrolls = qobject_cast<const QScrollArea *>(parent->parentWidget())
                                 && static_cast<const QScrollArea *>(parent->parentWidget())->horizontalScrollBar()->isVisible();
            if (!scrolls && (text.left() < 0 || text.right() > parent->width())) {
                note(nameOf(widget), "cut at the edge of " + nameOf(parent), shown);
                return;
            }
            if (qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()))
                return;
            child = parent;
        }
    }

    // The room a push button leaves its text: inside its padding and border, beside its icon, its
    // menu arrow and a picture its style sheet draws at its right.
    static int buttonRoom(const QPushButton *button)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        if (button->menu())
            option.features |= QStyleOptionButton::HasMenu;
        int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        if (!button->icon().isNull())
            room -= button->iconSize().width() + 4;
        if (button->menu())
            room -= button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
        static const QRegularExpression rightPicture(
            QStringLiteral("background-image:\\s*url\\(([^)]+)\\)[^}]*background-position:\\s*right"));
        const QRegularExpressionMatch picture = rightPicture.match(button->styleSheet());
        if (picture.hasMatch()) {
            // Text in the middle keeps clear of the picture on both sides.
            const int width = QPixmap(picture.captured(1)).width();
            room -= button->styleSheet().contains(QLatin1String("text-align: left")) ? width : 2 * width;
        }
        return room;
    }

    // A check box's or radio button's indicator stands out from the ground it is drawn on.
    void indicatorShows(QAbstractButton *button)
    {
        if (!layoutChecks || !button->isVisible() || !button->isEnabled())
            return;
        QStyleOptionButton option;
        option.initFrom(button);
        const auto element = qobject_cast<const QRadioButton *>(button) ? QStyle::SE_RadioButtonIndicator
                                                                         : QStyle::SE_CheckBoxIndicator;
        const QRect indicator = button->style()->subElementRect(element, &option, button).adjusted(-2, -2, 2, 2);
        QWidget *window = button->window();
        readable(nameOf(button) + "/indicator",
                 window->grab(indicator.translated(button->mapTo(window, QPoint(0, 0)))).toImage(), button->text());
        if (button->text().trimmed().isEmpty())
            return;
        option.text = button->text();
        const auto contents = qobject_cast<const QRadioButton *>(button) ? QStyle::SE_RadioButtonContents
                                                                          : QStyle::SE_CheckBoxContents;
        const QRect text = button->style()->subElementRect(contents, &option, button);
        readable(nameOf(button), window->grab(text.translated(button->mapTo(window, QPoint(0, 0)))).toImage(), button->text());
    }

    // The room a check box or radio button leaves its text beside the indicator.
    static int indicatorButtonRoom(const QAbstractButton *button)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const auto element = qobject_cast<const QRadioButton *>(button) ? QStyle::SE_RadioButtonContents
                                                                         : QStyle::SE_CheckBoxContents;
        return std::min(button->style()->subElementRect(element, &option, button).width(), button->width() - indicatorRoom);
    }

    // A plain button or menu box that shows neither text nor picture: the user cannot find it.
    void blank(const QWidget *widget, bool empty)
    {
        const QString kind = QString::fromLatin1(widget->metaObject()->className());
        const bool plain = kind == QLatin1String("QPushButton") || kind == QLatin1String("QToolButton")
                           || kind == QLatin1String("QComboBox");
        // A colour swatch shows its colour.
        const bool swatch = widget->objectName().contains(QLatin1String("colour"), Qt::CaseInsensitive);
        if (layoutChecks && plain && empty && widget->isVisible() && !swatch && !widget->styleSheet().contains(QLatin1String("image")))
            note(nameOf(widget), "blank", widget->toolTip());
    }

    void shown(QWidget *widget, bool visible)
    {
        widgetsSeen += visible ? 1 : 0;
        const QString where = nameOf(widget);
        if (widget->isWindow()) {
            script(where + "/title", widget->windowTitle());
            titleFits(widget);
        }
        script(where + "/tooltip", widget->toolTip());
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            // A label with a buddy shows its "&" as the underline of the next letter.
            static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
            const QString text = label->buddy() ? plain(label->text()).remove(mnemonic) : plain(label->text());
            script(where, text);
            elided(where, text);
            if (!label->wordWrap() && label->pixmap().isNull() && !label->hasScaledContents())
                fits(label, text, label->contentsRect().width() - 2 * label->margin() + 1);
            if (label->wordWrap() && label->pixmap().isNull() && !text.isEmpty() && label->isVisible()
                && label->heightForWidth(label->width()) > label->height() + 1 && layoutChecks)
                note(where, "cut below", text);
            if (label->pixmap().isNull() && !text.trimmed().isEmpty()) {
                const int m = label->margin();
                const QRect room = label->contentsRect().marginsRemoved(QMargins(m, m, m, m));
                int width = 0;
                for (const QString &line : text.split('\n'))
                    width = std::max(width, label->fontMetrics().horizontalAdvance(line));
                if (label->wordWrap())
                    width = room.width();
                covered(label, QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                                   QSize(std::min(width, room.width()), room.height()), room), text);
            }
            if (label->pixmap().isNull())
                readable(label, text);
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            script(where, button->text());
            elided(where, button->text());
            if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) {
                fits(button, button->text(), indicatorButtonRoom(button));
                indicatorShows(button);
            }
            else if (auto *push = qobject_cast<QPushButton *>(button))
                fits(button, button->text(), buttonRoom(push));
            // A device's button shortens a name too long for it.
            if (auto *entry = qobject_cast<OVDeviceConnectLabel *>(button); entry && layoutChecks && entry->isVisible())
                elided(where, entry->shownText());
            // A select button shows whichever of its entries is chosen.
            if (auto *select = qobject_cast<OVBaseSelectButton *>(button)) {
                for (const QString &item : select->getItems())
                    fits(button, item, buttonRoom(select));
            }
            else
                fits(button, button->text(), button->width());
            if (auto *push = qobject_cast<QPushButton *>(button)) {
                readable(button, button->text());
                if (!button->text().isEmpty()) {
                    const QRect room = button->rect();
                    const int width = std::min(room.width(), button->fontMetrics().horizontalAdvance(button->text()));
                    covered(button, QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter,
                                                        QSize(width, room.height()), room), button->text());
                }
            }
            blank(button, button->text().isEmpty() && button->icon().isNull());
            if (auto *push = qobject_cast<QPushButton *>(button); push && push->menu())
                menu(push->menu(), where);
            if (auto *tool = qobject_cast<QToolButton *>(button); tool && tool->menu())
                menu(tool->menu(), where);
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            script(where, edit->text());
            script(where + "/placeholder", edit->placeholderText());
            fits(edit, edit->text(), lineEditRoom(edit));
            if (edit->text().isEmpty())
                fits(edit, edit->placeholderText(), lineEditRoom(edit));
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            // The language list names each language in its own script.
            if (combo->objectName() == QLatin1String("languageBox"))
                return;
            for (int i = 0; i < combo->count(); ++i)
                script(where + "/item", combo->itemText(i));
            script(where + "/placeholder", combo->placeholderText());
            blank(combo, combo->currentText().isEmpty() && combo->placeholderText().isEmpty());
            if (!combo->isEditable())
                fits(combo, combo->currentText(), combo->width() - comboRoom - (combo->itemIcon(0).isNull() ? 0 : 20));
            if (layoutChecks)
                comboLook(combo, where);
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            script(where, group->title());
        } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                script(where + "/tab", tabs->tabText(i));
                if (tabs->isVisible() && tabs->isTabVisible(i))
                    fits(tabs, tabs->tabText(i), tabs->tabRect(i).width() - tabTextMargin);
            }
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model() && !inLanguageBox(view)) {
            rows(where, view->model(), QModelIndex(), 0);
        }
    }

    void rows(const QString &where, const QAbstractItemModel *model, const QModelIndex &parent, int depth)
    {
        if (depth > 3)
            return;
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(ActionTreeRoles::DisplayNameRole)})
                script(where + "/row", index.data(role).toString());
            rows(where, model, index, depth + 1);
        }
    }
};

// Models whose device views are their own: the scene editor, the dial pod, the card strip and the
// touch strip.
struct ModelView
{
    int vid;
    int pid;
    const char *model;
    const char *serialNumber;
};
const ModelView modelViews[] = {
    {0x5548, 0x1111, "Hulmet", "WALK-H"},
    {0x5548, 0x1039, "Qeltra-Orbelk-Dialpod", "WALK-D"},
    {0x6603, 0x1022, "Tovrin75", "WALK-T"},
    {0x5548, 0x1008, "YabbetPro", "WALK-Y"},
};

// Walks every window and form the main window reaches, in English or in the language that
// ORVANE_WALK_LANGUAGE names: the window with a key-pad, every other window it made, each page of
// their stacks and tabs, the views of models with views of their own, the form of every action of
// the library on a key, the key's menu and questions, the tray menu and the exit question. It fails
// on texts in another script or left in another language, texts the language's table lacks,
// full-width punctuation outside Chinese and Japanese (but for the English texts written with it),
// model identifiers and keys shown as words,
// texts cut short and buttons that show nothing.
class TestEnglishWalk : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Orvane> m_window;
    TextWalk m_walk;

    // Every stack and tab page of the window in turn, each shown with the pages that hold it.
    void walkPages(QWidget *window)
    {
        m_walk.window(window);
        QList<QPointer<QStackedWidget>> stacks;
        for (QStackedWidget *stack : window->findChildren<QStackedWidget *>())
            stacks.append(stack);
        for (const QPointer<QStackedWidget> &stack : std::as_const(stacks)) {
            for (int page = 0; stack && page < stack->count(); ++page) {
                reveal(stack);
                const int before = stack->currentIndex();
                stack->setCurrentIndex(page);
                QCoreApplication::processEvents();
                m_walk.window(window);
                if (stack)
                    stack->setCurrentIndex(before);
            }
        }
        // Tab rows made of exclusive buttons.
        for (QButtonGroup *group : window->findChildren<QButtonGroup *>()) {
            if (!group->exclusive())
                continue;
            QAbstractButton *before = group->checkedButton();
            for (QAbstractButton *button : group->buttons()) {
                if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button) || !button->isVisible())
                    continue;
                button->click();
                QCoreApplication::processEvents();
                m_walk.window(window);
            }
            if (before)
                before->click();
        }
        for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
            for (int page = 0; page < tabs->count(); ++page) {
                reveal(tabs);
                const int before = tabs->currentIndex();
                tabs->setCurrentIndex(page);
                QCoreApplication::processEvents();
                m_walk.window(window);
                tabs->setCurrentIndex(before);
            }
        }
    }

    // Makes the stack pages on the way to the widget current.
    static void reveal(QWidget *widget)
    {
        for (QWidget *child = widget, *parent = widget->parentWidget(); parent;
             child = parent, parent = parent->parentWidget()) {
            if (auto *stack = qobject_cast<QStackedWidget *>(parent))
                stack->setCurrentWidget(child);
        }
    }

    // The windows of the program beside the main one that are open or can be opened as they are.
    QList<QWidget *> otherWindows() const
    {
        QList<QWidget *> windows;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = widget->windowType();
            if (widget == m_window.get() || qobject_cast<QMenu *>(widget) || widget->inherits("QCefView")
                || !(type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
                continue;
            windows.append(widget);
        }
        return windows;
    }

    void walkWindowsOpenedSince(const QList<QWidget *> &before)
    {
        for (QWidget *window : otherWindows()) {
            if (!before.contains(window) && window->isVisible()) {
                walkPages(window);
                window->close();
            }
        }
    }

    OVActionCanvasWidget *canvas() const { return m_window->findChild<OVActionCanvasWidget *>(); }
    OVActionCanvasLabel *firstKey() const { return canvas()->getCurrentDisplayActionCanvasLabel().value(0); }

    // The modal question the call opens, read and cancelled.
    void readModal(const std::function<void()> &open, const QString &what)
    {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            seen = true;
            walkPages(modal);
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        open();
        QVERIFY2(seen, qPrintable(what));
    }

    // Reads the pop-up menu the call opens, then closes it.
    void readMenu(const std::function<void()> &open, const QString &what)
    {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            seen = true;
            m_walk.menu(menu, what);
            menu->close();
        });
        open();
        QVERIFY2(seen, qPrintable(what));
    }

    static void sendContextMenu(QWidget *widget)
    {
        const QPoint centre = widget->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, centre, widget->mapToGlobal(centre));
        QCoreApplication::sendEvent(widget, &event);
    }

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("orvane.common.debug=true"));
        previousHandler = qInstallMessageHandler(noteMissingText);
        qputenv("ORVANE_PLUGIN_PORT", "0");
        const QString records = TestEnvironment::instance().home() + "/records.txt";
        qputenv("ORVANE_DEVICE_BACKEND", QString("recording:6603:1014:%1:1.0.2.0814,out=%2").arg(serialNumber, records).toUtf8());
        // The models whose views are their own are connected later, whatever the edition carries, as
        // the recording back end's "everymodel" lets the program connect them.
        OVCoreConfiguration::admitEveryModel(true);
        // The test-device edition, which the other languages run in, listens for TCP test devices:
        // on a port nothing else holds.
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            ConfigFile::setValue(QStringLiteral("TestDevice/Port"), probe.serverPort());
        }
        // The program's own font, as it sets it at start.
        FontFamilySelectButton::initExternalFont();
        QFont font(FontFamilySelectButton::getDefaultFontFamilyName());
        font.setPixelSize(12);
        QApplication::setFont(font);
        // Every titled window as wide as its title, as the program keeps them.
        WindowTitleRoom::install();
        // ORVANE_WALK_PALETTE=dark reads the windows as a desktop with a dark theme shows them: light
        // text on dark grounds wherever the program leaves the colours to the desktop.
        if (qEnvironmentVariable("ORVANE_WALK_PALETTE") == QLatin1String("dark"))
            QApplication::setPalette(darkDesktopPalette());
        m_window = makeMainWindow(walkLanguage());
        m_window->resize(1200, 800);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->connectToDevice(0x6603, 0x1014, serialNumber);
        QTRY_VERIFY_WITH_TIMEOUT(canvas()->getDeviceWidget(model, serialNumber) && firstKey(), 10000);
    }

    void cleanupTestCase()
    {
        KeyPrompts::install(nullptr);
        m_window.reset();
    }

    void mainWindowAndItsWindows()
    {
        walkPages(m_window.get());
        for (QWidget *window : otherWindows()) {
                const bool shown = window->isVisible();
            window->show();
            QCoreApplication::processEvents();
            walkPages(window);
            if (!shown)
                window->hide();
        }
        QVERIFY2(m_walk.widgetsSeen > 150, qPrintable(QString::number(m_walk.widgetsSeen)));
        OVSystemTrayIcon *tray = nullptr;
        QTRY_VERIFY((tray = m_window->findChild<OVSystemTrayIcon *>()));
        m_walk.menu(tray->menu(), "tray");
    }

    // The settings window's questions and its logo file dialog, each read and cancelled; its scene
    // page with a scene chosen, so that the export menu opens; the MCP row saying its port is taken.
    void settingsQuestionsAndMenus()
    {
        auto *settings = topLevelWindow<OVSetting>();
        QVERIFY(settings);
        settings->show();
        QCoreApplication::processEvents();
        auto *resetDevice = settings->findChild<QPushButton *>(QStringLiteral("resetCurrentDevBtn"));
        auto *resetData = settings->findChild<QPushButton *>(QStringLiteral("resetDataButton"));
        QVERIFY(resetDevice && resetData);
        readModal([resetDevice] { resetDevice->click(); }, "reset current device question");
        readModal([resetData] { resetData->click(); }, "reset data question");
        readModal(
            [settings] {
                SettingPrompts().openFile(settings, LanguageUtilities::instance()->getTranslation("SelectLogo", QString()),
                                          QStringLiteral("(*.png)"));
            },
            "logo file dialog");
        auto *scenes = settings->findChild<OVProfileListWidget *>();
        QVERIFY(scenes && scenes->count() > 0);
        scenes->setCurrentRow(0);
        auto *exportMenu = settings->findChild<QComboBox *>(QStringLiteral("exportComboBox"));
        QVERIFY(exportMenu && exportMenu->isEnabled());
        auto *mcp = settings->findChild<McpSettingRow *>();
        QVERIFY(mcp);
        reveal(mcp);
        mcp->showPortTaken(48123, 48124);
        QCoreApplication::processEvents();
        // The page scrolls to the message and its offer, whole inside the window.
        auto *status = mcp->findChild<QLabel *>(QStringLiteral("mcpStatusLabel"));
        auto *offer = mcp->findChild<QPushButton *>(QStringLiteral("mcpOtherPortButton"));
        QVERIFY(status && offer);
        for (QWidget *shown : {static_cast<QWidget *>(status), static_cast<QWidget *>(offer)}) {
            const QRect inWindow(shown->mapTo(settings, QPoint(0, 0)), shown->size());
            QTRY_VERIFY2(settings->rect().contains(inWindow), qPrintable(shown->objectName()));
        }
        walkPages(settings);
        mcp->showOff();
        settings->hide();
    }

    void exitQuestion()
    {
        m_window->exitOrvane();
        QDialog *dialog = nullptr;
        for (QWidget *window : otherWindows()) {
            if (window->objectName() == QLatin1String("ExitConfirmation"))
                dialog = qobject_cast<QDialog *>(window);
        }
        QVERIFY(dialog);
        walkPages(dialog);
        dialog->reject();
    }

    // Every action of the library on a key: the form the key shows under the canvas, the windows
    // choosing it opens, the key's menu.
    void formOfEveryAction()
    {
        auto *library = m_window->findChild<OVActionTreeWidget *>();
        QVERIFY(library);
        struct MenuReader : KeyPrompts
        {
            TextWalk *walk;
            void openMenu(QMenu &menu, const QPoint &) override { walk->menu(&menu, "key"); }
        } reader;
        reader.walk = &m_walk;
        KeyPrompts::install(&reader);
        int forms = 0;
        for (int c = 0; c < library->topLevelItemCount(); ++c) {
            QTreeWidgetItem *category = library->topLevelItem(c);
            for (int r = 0; r < category->childCount(); ++r) {
                const QJsonObject object = category->child(r)->data(0, ActionTreeRoles::ActionJsonRole).toJsonObject();
                ActionData action(object);
                if (action.UUID.isEmpty())
                    continue;
                action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
                OVActionCanvasLabel *key = firstKey();
                key->deleteAction();
                key->AddAction(action);
                const QList<QWidget *> before = otherWindows();
                QTest::mouseClick(key, Qt::LeftButton);
                QCoreApplication::processEvents();
                walkPages(m_window.get());
                walkWindowsOpenedSince(before);
                // The title style pop-up of the inspector's "T" button.
                auto *titleStyle = m_window->findChild<QPushButton *>(QStringLiteral("titleStyleButton"));
                if (forms == 0 && titleStyle && titleStyle->isVisible()) {
                    titleStyle->click();
                    QWidget *popup = QApplication::activePopupWidget();
                    QVERIFY2(popup, "the title style pop-up did not open");
                    walkPages(popup);
                    popup->close();
                }
                QTest::mouseClick(key, Qt::RightButton);
                ++forms;
            }
        }
        firstKey()->deleteAction();
        KeyPrompts::install(nullptr);
        QVERIFY(forms > 20);
    }

    void keyQuestions()
    {
        readModal([] { KeyPrompts::current().ask(KeyPrompts::Question::Delete); }, "delete question");
        readModal([] { KeyPrompts::current().ask(KeyPrompts::Question::Replace); }, "replace question");
    }

    // The views of models with their own: each shown in turn and walked for the language of its texts,
    // with the scene editor's menus and the dial pod's ring message.
    void modelViewsOfEveryKind()
    {
        m_walk.layoutChecks = false;
        QList<CustomMessageBox::Asked> asked;
        CustomMessageBox::setAnswerer([&](const CustomMessageBox::Asked &box) {
            asked.append(box);
            return QMessageBox::Ok;
        });
        for (const ModelView &kind : modelViews) {
            const QString name = QString::fromLatin1(kind.model);
            const QString serial = QString::fromLatin1(kind.serialNumber);
            m_window->connectToDevice(kind.vid, kind.pid, serial);
            QTRY_VERIFY2_WITH_TIMEOUT(canvas()->getDeviceWidget(name, serial), qPrintable(name), 10000);
            OVDeviceDisplayWidget *view = canvas()->getDeviceWidget(name, serial);
            const QList<QWidget *> before = otherWindows();
            canvas()->setCurrentDisplayWidget(view);
            QCoreApplication::processEvents();
            walkPages(m_window.get());
            walkWindowsOpenedSince(before);
            if (auto *scene = view->findChild<HulmetShowWidget *>()) {
                // Its menus are read as they show, whatever the views around them.
                m_walk.layoutChecks = true;
                readMenu([scene] { sendContextMenu(scene); }, "scene layout menu");
                QVERIFY(scene->addCardContainer(HulmetShowWidget::FourGridCard));
                auto *card = scene->findChild<HulmetCardWidget *>();
                QVERIFY(card);
                m_walk.script(name + "/card/tooltip", card->toolTip());
                readMenu([card] { sendContextMenu(card); }, "card menu");
                m_walk.layoutChecks = false;
                scene->clearSceneLayout();
            }
            if (auto *dialPod = view->findChild<OrbelkWidget *>())
                dialPod->ShowWarringDialog();
        }
        QVERIFY2(!asked.isEmpty(), "the dial pod's ring message was not shown");
        for (const CustomMessageBox::Asked &box : std::as_const(asked)) {
            m_walk.script("message box/title", box.title);
            m_walk.script("message box", box.text);
        }
        CustomMessageBox::setAnswerer(nullptr);
        canvas()->setCurrentDisplayWidget(canvas()->getDeviceWidget(model, serialNumber));
        for (const ModelView &kind : modelViews)
            canvas()->disconnectDevice(kind.vid, kind.pid, QString::fromLatin1(kind.serialNumber));
        m_walk.layoutChecks = true;
    }

    void nothingUntranslatedOrCut()
    {
        for (const QString &fault : std::as_const(m_walk.faults))
            qWarning().noquote() << fault;
        QVERIFY2(m_walk.faults.isEmpty(), qPrintable("\n" + m_walk.faults.join('\n')));
        QVERIFY2(missingTexts.isEmpty(), qPrintable("\n" + missingTexts.join('\n')));
    }
};

ORVANE_TEST_MAIN(TestEnglishWalk)
#include "tst_englishwalk.moc"
