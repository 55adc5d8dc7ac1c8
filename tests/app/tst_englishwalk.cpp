#include "actiondata.h"
#include "actiontreeroles.h"
#include "fontfamilyselectbutton.h"
#include "keyprompts.h"
#include "mainwindowfixture.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovactiontreewidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovprofilemanager.h"
#include "ovsystemtrayicon.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>

namespace {
const QString model = QStringLiteral("Orvane[TavrikSV3]");
const QString serialNumber = QStringLiteral("WALK-1");

// Han characters: Chinese texts.
const QRegularExpression &foreignScript()
{
    static const QRegularExpression pattern(QStringLiteral("(?!\\p{P})\\p{Han}"));
    return pattern;
}

// What the English window may show with an ellipsis: the texts of the English table that end in one.
QSet<QString> englishTexts()
{
    QSet<QString> texts;
    const QJsonObject table =
        QJsonDocument::fromJson(readFile(ORVANE_TEST_SOURCE_DIR "/../resources/JsonLanguage/Common/en.json")).object();
    for (auto it = table.begin(); it != table.end(); ++it)
        texts.insert(it.value().toString());
    return texts;
}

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

// The widths the style leaves for text beside a check box's or radio button's indicator.
constexpr int indicatorRoom = 20;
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
}

// Reads what a window shows, as the English user sees it, and notes each text in another script,
// each text cut short and each button that shows nothing.
class TextWalk
{
public:
    QStringList faults;
    int widgetsSeen = 0;

    void window(QWidget *window)
    {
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

    void menu(const QMenu *menu, const QString &where)
    {
        for (const QAction *action : menu->actions()) {
            script(where + "/menu", action->text());
            if (action->menu())
                this->menu(action->menu(), where);
        }
    }

    // A text in another script, wherever it shows.
    void script(const QString &where, const QString &text)
    {
        if (text.contains(foreignScript()))
            note(where, "untranslated", text);
    }

private:
    QSet<QString> m_english = englishTexts();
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
        if (text.contains(QChar(0x2026)) && !m_english.contains(text))
            note(where, "elided", text);
    }

    // The text does not fit the room the widget gives it.
    void fits(const QWidget *widget, const QString &text, int room)
    {
        if (text.isEmpty() || !widget->isVisible())
            return;
        for (const QString &line : text.split('\n')) {
            if (widget->fontMetrics().horizontalAdvance(line) > room)
                note(nameOf(widget), "cut", line);
        }
    }

    // A plain button or menu box that shows neither text nor picture: the user cannot find it.
    void blank(const QWidget *widget, bool empty)
    {
        const QString kind = QString::fromLatin1(widget->metaObject()->className());
        const bool plain = kind == QLatin1String("QPushButton") || kind == QLatin1String("QToolButton")
                           || kind == QLatin1String("QComboBox");
        if (plain && empty && widget->isVisible() && !widget->styleSheet().contains(QLatin1String("image")))
            note(nameOf(widget), "blank", widget->toolTip());
    }

    void shown(QWidget *widget, bool visible)
    {
        widgetsSeen += visible ? 1 : 0;
        const QString where = nameOf(widget);
        if (widget->isWindow())
            script(where + "/title", widget->windowTitle());
        script(where + "/tooltip", widget->toolTip());
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            const QString text = plain(label->text());
            script(where, text);
            elided(where, text);
            if (!label->wordWrap() && label->pixmap().isNull() && !label->hasScaledContents())
                fits(label, text, label->contentsRect().width() - 2 * label->margin() + 1);
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            script(where, button->text());
            elided(where, button->text());
            const int indicator =
                qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button) ? indicatorRoom : 0;
            fits(button, button->text(), button->width() - indicator);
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
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            script(where, group->title());
        } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                script(where + "/tab", tabs->tabText(i));
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model()) {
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

// Walks every window and form the English main window reaches: the window with a key-pad, every
// other window it made, each page of their stacks and tabs, the form of every action of the library
// on a key, the key's menu and questions, the tray menu and the exit question. It fails on texts in
// another script, texts cut short and buttons that show nothing.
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

private slots:
    void initTestCase()
    {
        qputenv("ORVANE_PLUGIN_PORT", "0");
        // The built-in actions beside the program, as the installed program has them.
        const QString resources = QCoreApplication::applicationDirPath() + "/../Resources";
        QDir().mkpath(resources);
        QFile::link(QDir(ORVANE_TEST_SOURCE_DIR "/../resources/plugins").absolutePath(), resources + "/plugins");
        const QString records = TestEnvironment::instance().home() + "/records.txt";
        qputenv("ORVANE_DEVICE_BACKEND", QString("recording:6603:1014:%1,out=%2").arg(serialNumber, records).toUtf8());
        // The program's own font, as it sets it at start.
        FontFamilySelectButton::initExternalFont();
        QFont font(FontFamilySelectButton::getDefaultFontFamilyName());
        font.setPixelSize(12);
        QApplication::setFont(font);
        m_window = makeMainWindow();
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

    void nothingUntranslatedOrCut()
    {
        for (const QString &fault : std::as_const(m_walk.faults))
            qWarning().noquote() << fault;
        QVERIFY2(m_walk.faults.isEmpty(), qPrintable("\n" + m_walk.faults.join('\n')));
    }
};

ORVANE_TEST_MAIN(TestEnglishWalk)
#include "tst_englishwalk.moc"
